#!/usr/bin/env python3
"""Orca with the web page, in a real browser on an X display: the page opens
with the chart focused, and Orca says it and how to use it once (Orca goes
into its focus mode and hands the chart the keys); Space and Return
each draw a chart whose mean Orca says exactly once; the arrows and End move
through the first chart's points, each said once; Escape and a new chart put
the cursor away; "where am I" reads the summary, and on a point the point and
the summary with no percentage; ], [, H and Ctrl+C are said once each, and the
clipboard holds the chart's values and picture; a click on the chart while the
keyboard focus is elsewhere is said once too; and the focus coming back to the
chart reads the latest mean. Orca runs as in
orca_test.py (its debug log read for what it would speak).

With `report`, the page is the test page whose first press fails, in a
browser whose language is German: Orca says the chart and how to use it in
German as the page opens, the error report's title and text when it opens,
and, the report closed, the first mean with its decimal comma and a point, in
German. With `sound`, P on the first
chart finds no sound output, and Orca says "No sound output" once.

Run on an X display inside a private D-Bus session:
    xvfb-session.sh dbus-run-session -- orca_page_test.py chromium|firefox PAGE [report|sound]"""
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import (Atspi, check, children, click, hold_key, press_key,  # noqa: E402
                        start_accessibility_bus, wait_until, FAILURES)
from orca_test import (count, figures_said, keys_said_once, orca_started, spoken,  # noqa: E402
                       start_orca, stop_orca)
from sound_test import SoundServer  # noqa: E402

FIRST, SECOND = "Mean 152.476712328767", "Mean 149.046575342466"
FIRST_SUMMARY = "365 points, lowest 1 at point 199, highest 300 at point 299"
# How to use the chart, heard as the focus comes; the list of its keys.
HINT = "Space draws a chart, arrows move through it, P plays it, H lists the keys"
KEY_LIST = "Keys: Space or Return: a new chart. Right, Left: next, previous point."
FIRST_POINTS = {1: 165, 2: 178, 3: 215, 364: 15, 365: 173}
SECOND_POINT_1 = 210
FIRST_STATISTICS = ("Mean 152.476712328767, median 157, standard deviation 85.5; lowest 1 at point 199, "
                    "highest 300 at point 299; 188 above the mean line, 177 below it, 0 on it; "
                    "the chart crosses it 190 times")
FIRST_TENTH_1 = "Points 1 to 37: mean 169.2, lowest 6 at point 33, highest 290 at point 17"
# Long enough for a second announcement of the same change to arrive: Orca
# queues a polite live region's text for 100 ms, the browsers batch their events.
QUIET = 3.0


def orca_major():
    found = subprocess.run([sys.executable, "-c", "from orca import orca_platform; print(orca_platform.version)"],
                           capture_output=True, text=True).stdout.strip()
    return int(found.split(".")[0]) if found[:1].isdigit() else 0


# Orca 48 leaves the description of a focused widget in a page out of "where
# am I": it takes a description of the object it stood on before (its prior
# context) to be said already (orca/speech_generator.py,
# _generate_accessible_description: priorObj == obj), and every look at where
# the caret is makes the prior context the present one
# (scripts/web/script_utilities.py, getCaretContext ends in setCaretContext),
# so for a focused widget it is the widget itself. Orca 43 reads it. Nothing
# the page can set brings it back without saying the summary at each point,
# so with Orca 48 the check is that it reads the name and the value, and says
# why the summary is missing; Orca 48 shows the summary on its braille line.
WIDGET_DESCRIPTION_LEFT_OUT = orca_major() >= 48


def where_am_i_reads(log, said, what):
    """`what`: "where am I" has said `said` and the summary; on an Orca that
    leaves a widget's description out, `said`."""
    mark = said[1]
    if not WIDGET_DESCRIPTION_LEFT_OUT:
        return check(wait_until(lambda: count(log, said[0], mark) >= 1 and count(log, FIRST_SUMMARY, mark) >= 1, 10),
                     f"'where am I' {what} reads {said[0]!r} and the summary: {spoken(log)[mark:]}")
    return check(wait_until(lambda: count(log, "Chart chart", mark) >= 1 and count(log, said[0], mark) >= 1, 10),
                 f"'where am I' {what} reads the chart and {said[0]!r} (not the summary: Orca {orca_major()} "
                 f"leaves a focused widget's description out of it): {spoken(log)[mark:]}")


REPORT_TITLE, REPORT_TEXT = "Fehler", "cannot create the picture's bitmap (injected)"
# The page in German: its chart's description before a chart, and how to use it.
GERMAN_HINT = ("Noch nichts gezeichnet; Leertaste zeichnet ein Diagramm, die Pfeiltasten gehen "
               "durch die Punkte, P spielt es ab, H nennt die Tasten")
GERMAN_FIRST = ("Mittelwert 152,476712328767; 365 Punkte, niedrigster Wert 1 bei Punkt 199, "
                "höchster Wert 300 bei Punkt 299")
GERMAN_POINT = "Punkt 1 von 365: 165"
# The fault each engine lets the page see: Firefox's context never starts with
# no sound server, and Chromium's reports the server killed while it plays.
# (Chromium with no server at its start plays into ALSA's nothing, this machine
# having no sound card; Firefox with the server killed plays on, on its own
# clock: neither says a word of it.)
SOUND_FAULT = {"chromium": "killed", "firefox": "none"}


def start_browser(engine, page, profile, fragment="", language=None):
    """The browser on `page`; `language`, if given, the one it asks pages in
    (Debian's Chromium honours --accept-lang, not --lang nor LANG)."""
    url = pathlib.Path(page).resolve().as_uri() + fragment
    env = dict(os.environ)
    if engine == "chromium":
        command = ["chromium", "--force-renderer-accessibility", "--no-sandbox", "--disable-gpu",
                   *([f"--accept-lang={language}"] if language else []),
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--password-store=basic",
                   "--window-position=0,0", "--window-size=1200,900",
                   f"--user-data-dir={profile}", url]
    else:
        # A fresh profile with no first-run pages, so that the page is the one tab.
        with open(os.path.join(profile, "user.js"), "w") as f:
            for pref, value in (("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("browser.aboutwelcome.enabled", "false"),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                                ("app.update.auto", "false"),
                                ("browser.tabs.warnOnClose", "false"),
                                *([("intl.accept_languages", f'"{language}"')] if language else [])):
                f.write(f'user_pref("{pref}", {value});\n')
        # Firefox on Linux builds its accessibility tree for AT-SPI only when told to.
        env["GNOME_ACCESSIBILITY"] = "1"
        command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                   "--width", "1200", "--height", "900", url]
    # Its own process group, so that its helper processes end with it.
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)


# The page's nodes lie deep in a browser's tree: breadth first, bounded.
def find_named(root, name, limit=4000):
    queue, seen = [root], 0
    while queue and seen < limit:
        node = queue.pop(0)
        seen += 1
        try:
            if node.get_name() == name and node.get_role() != Atspi.Role.FRAME:
                return node
            queue.extend(children(node))
        except Exception:  # a node the browser dropped while we walked
            continue
    return None


def find_chart(name="Chart"):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() in ("Chromium", "Firefox", "chromium", "firefox-esr", "Firefox ESR"):
            chart = find_named(app, name)
            if chart is not None:
                return chart
    return None


def focused(chart):
    return chart.get_state_set().contains(Atspi.StateType.FOCUSED)


def said_once(log, text, since, what):
    if not check(wait_until(lambda: count(log, text, since) >= 1, 15), f"{what}: Orca says '{text}'"):
        return
    time.sleep(QUIET)
    n = count(log, text, since)
    check(n == 1, f"{what}: Orca says '{text}' once, not {n} times")


def points_said_once(log):
    """Right, Right, Right, End, Left say the first chart's points 1, 2, 3, 365
    and 364, each once; Escape puts the cursor away, and "where am I" reads the
    summary (Firefox has Orca say it twice the first time after a change); the
    next Right says point 1 again."""
    for key, point in (("Right", 1), ("Right", 2), ("Right", 3), ("End", 365), ("Left", 364)):
        mark = len(spoken(log))
        press_key(key)
        said_once(log, f"Point {point} of 365: {FIRST_POINTS[point]}", mark, key)
    press_key("Escape")
    time.sleep(1)
    mark = len(spoken(log))
    press_key("KP_Enter")
    where_am_i_reads(log, ("Chart", mark), "on the chart")
    time.sleep(QUIET)
    mark = len(spoken(log))
    press_key("Right")
    said_once(log, f"Point 1 of 365: {FIRST_POINTS[1]}", mark, "after Escape, Right")


def clipboard(target):
    return subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", target],
                          capture_output=True, text=True).stdout


def explored(log):
    """On point 1: "where am I" reads the point and the summary, no
    percentage; ] and [ go to the extremes; H says the keys; Ctrl+C says the
    copy, and the clipboard holds the values in order and a picture."""
    time.sleep(1)
    mark = len(spoken(log))
    press_key("KP_Enter")
    where_am_i_reads(log, (f"Point 1 of 365: {FIRST_POINTS[1]}", mark), "on a point")
    time.sleep(QUIET)
    heard = "".join(spoken(log)[mark:])
    check("percent" not in heard, f"and no percentage: {heard}")
    keys_said_once(log, (("bracketright", "Highest, point 299 of 365: 300"),
                         ("bracketleft", "Lowest, point 199 of 365: 1"),
                         ("h", KEY_LIST), ("ctrl+c", "Chart copied, 365 values")), said_once)
    lines = clipboard("text/plain").replace("\r", "").splitlines()
    check(len(lines) == 366 and lines[0] == "Point\tValue" and lines[1] == f"1\t{FIRST_POINTS[1]}" and
          lines[365] == f"365\t{FIRST_POINTS[365]}" and all(l.startswith(f"{i}\t") for i, l in enumerate(lines[1:], 1)),
          f"the clipboard holds the 365 values in order: {lines[:3]} ... ({len(lines)} lines)")
    check("image/png" in clipboard("TARGETS"), f"and the picture: {clipboard('TARGETS').split()}")
    press_key("s")  # the tenth's points unplayed: the cursor stays on its first
    figures_said(log, said_once, FIRST_STATISTICS, FIRST_TENTH_1, {2: FIRST_POINTS[2], 120: 187, 200: 44, 201: 204})


def report_said(log):
    """Space on the chart of the test page whose first press fails: the report
    opens, and Orca says its title and its text."""
    mark = len(spoken(log))
    press_key("space")
    for text in (REPORT_TITLE, REPORT_TEXT):
        check(wait_until(lambda: count(log, text, mark) >= 1, 15),
              f"the report opens and Orca says '{text}': {spoken(log)[mark:]}")


def german_said(log):
    """The report closed with Return, the focus back on the chart (Orca says it
    again, in German): Space says the first chart in German, with its decimal
    comma, and Right its point 1."""
    mark = len(spoken(log))
    hold_key("Return", 0.15)  # as long as a person's press: the dialog closes as it is released
    if not check(wait_until(lambda: count(log, GERMAN_HINT, mark) >= 1, 10),
                 f"the report closed, Orca says the chart again: {spoken(log)[mark:]}"):
        return
    time.sleep(1)
    for key, said in (("space", GERMAN_FIRST), ("Right", GERMAN_POINT)):
        mark = len(spoken(log))
        press_key(key)
        check(wait_until(lambda: count(log, said, mark) >= 1, 15),
              f"in German, after {key} Orca says '{said}': {spoken(log)[mark:]}")


def no_sound_said(log, engine, server):
    """P on the first chart, and its fault: Orca says "No sound output" once."""
    mark = len(spoken(log))
    press_key("p")
    if SOUND_FAULT[engine] == "killed":
        time.sleep(1)
        server.kill()
    said_once(log, "No sound output", mark,
              "P, the sound server killed while it plays" if SOUND_FAULT[engine] == "killed"
              else "P with no sound server")


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("chromium", "firefox") or \
            sys.argv[3:] not in ([], ["report"], ["sound"]):
        sys.exit("usage: orca_page_test.py chromium|firefox PAGE [report|sound]")
    engine, page, report = sys.argv[1], sys.argv[2], sys.argv[3:] == ["report"]
    sound = sys.argv[3:] == ["sound"]
    launcher = start_accessibility_bus()
    Atspi.init()
    home = tempfile.mkdtemp(prefix="orca-home-")
    log = os.path.join(home, "orca-debug.log")
    profile = os.path.join(home, "browser-profile")
    os.mkdir(profile)
    orca = start_orca(home, log)
    browser = None
    server = SoundServer(home)
    started = time.monotonic()
    try:
        if not check(orca_started(orca, log), "Orca started and listens"):
            return
        if sound:
            # The browser's sound server, the test's own (its socket there or not).
            os.environ["PULSE_SERVER"] = server.env()["PULSE_SERVER"]
            if SOUND_FAULT[engine] == "killed" and not check(server.start(), "the sound server starts"):
                return
        browser = start_browser(engine, page, profile, "#fail-first-press" if report else "",
                                "de" if report else None)
        chart = wait_until(lambda: find_chart("Diagramm" if report else "Chart"), 60)
        if not check(chart is not None, f"{engine} shows the page's chart in the accessibility tree"):
            return
        check(chart.get_role() == Atspi.Role.SLIDER,
              f"the chart is a slider, a widget Orca hands keys to: {chart.get_role_name()}")
        # Tab to the chart (the page may already have given it the focus).
        for _ in range(6):
            if wait_until(lambda: focused(chart), 3):
                break
            press_key("Tab")
        if not check(focused(chart), "Tab brings the focus to the chart"):
            return
        if report:
            check(wait_until(lambda: count(log, GERMAN_HINT) >= 1, 15),
                  f"the page opens in German, its chart said with how to use it: {spoken(log)[-4:]}")
            time.sleep(1)  # the page's load said
            report_said(log)
            german_said(log)
            return
        check(wait_until(lambda: any("Focus mode" in l for l in spoken(log)), 15),
              "Orca hands the focused chart the keys (its focus mode)")
        check(wait_until(lambda: count(log, HINT) >= 1, 15),
              f"the page opens with the chart focused, and Orca says it with how to use it: {spoken(log)[-4:]}")
        time.sleep(1)  # the focus's own speech done

        mark = len(spoken(log))
        press_key("space")
        said_once(log, FIRST, mark, "Space on the focused chart")
        if sound:
            no_sound_said(log, engine, server)
            return
        check(count(log, FIRST) == 1, f"the first mean said once in the whole run: {count(log, FIRST)}")
        points_said_once(log)
        explored(log)
        mark = len(spoken(log))
        press_key("Return")
        said_once(log, SECOND, mark, "Return on the focused chart, the cursor out")
        mark = len(spoken(log))
        press_key("Right")
        said_once(log, f"Point 1 of 365: {SECOND_POINT_1}", mark, "after a new chart, Right")
        check(count(log, HINT) == 1, f"the hint said once while the chart kept the focus: {count(log, HINT)}")

        # The focus elsewhere: Tab on past the chart, the page's one control, to the
        # browser's own. (A click on the page beside the form would put the caret on
        # the first text of the page, which Orca reads.) No mean is said.
        mark = len(spoken(log))
        press_key("Tab")
        if not check(wait_until(lambda: not focused(chart), 10), "Tab takes the focus from the chart"):
            return
        time.sleep(QUIET)
        check(count(log, "Mean ", mark) == 0,
              f"moving the focus away says no mean: {spoken(log)[mark:]}")

        position, size = chart.get_position(Atspi.CoordType.SCREEN), chart.get_size()
        mark = len(spoken(log))
        click(position.x + size.x // 2, position.y + size.y // 2)
        if check(wait_until(lambda: count(log, "Mean ", mark) >= 1, 15),
                 "a click on the chart while the focus is elsewhere is announced"):
            time.sleep(QUIET)
            means = [l for l in spoken(log)[mark:] if "Mean " in l]
            check(len(means) == 1 and FIRST not in means[0] and SECOND not in means[0],
                  f"once, with the third chart's mean: {means}")
            third = means[0][means[0].index("Mean "):].split("'")[0].strip() if means else ""
            check(not focused(chart), "the click left the focus where it was")

            # The focus back on the chart, given as Orca gives it when its browse
            # mode reaches a control: what a screen reader reads of it is the
            # latest chart. (Read last: Firefox says a description's change
            # once something has read it.)
            chart.get_component_iface().grab_focus()
            wait_until(lambda: focused(chart), 10)
            if check(focused(chart), "the focus comes back to the chart"):
                check(chart.get_description() == third + "; " + HINT,
                      f"its description is the latest chart, and how to use it: '{chart.get_description()}'")
        check(not any("bad content sent to speak" in l for l in open(log)),
              "Orca was never sent anything it cannot speak")
    finally:
        if browser:
            try:
                os.killpg(browser.pid, signal.SIGTERM)
                browser.wait(15)
            except subprocess.TimeoutExpired:
                os.killpg(browser.pid, signal.SIGKILL)
                browser.wait(10)
            except ProcessLookupError:
                pass
        server.kill()
        stop_orca(orca)
        launcher.terminate()
        print(f"Orca's speech ({time.monotonic() - started:.0f} s):\n" + "".join(spoken(log)[-30:]))
        if os.environ.get("RANDOMCHART_KEEP_ORCA_LOG"):
            shutil.copy(log, os.environ["RANDOMCHART_KEEP_ORCA_LOG"])
        shutil.rmtree(home, ignore_errors=True)
    print(f"{0 if FAILURES else 1} passed, {1 if FAILURES else 0} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if FAILURES else 0)
