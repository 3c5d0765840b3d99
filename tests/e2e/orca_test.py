#!/usr/bin/env python3
"""Orca itself, the screen reader Debian ships, with the program: the chart
gets the focus, and Orca says how to use it once; after Space on the focused
chart Orca speaks the new mean and the summary; the arrows and End move
through the chart's points, each said once; Escape and a new chart put the
cursor away; "where am I" reads the chart's summary, and on a point the point
and the chart; ] and [, H, a held S and Ctrl+C are said once each; P with no
sound server, with one killed while the chart plays and with one stalled,
says "No sound output" once. D, Ctrl+Right, V and a typed number are said;
after B Orca's braille line holds the chart's cells with its cursor on the
point's, and a caret moved from outside moves the point, said. Started again in German (LANG), and in French
with a German locale (LANGUAGE first, as gettext reads it), Orca says the
chart, the hint, the first mean with its decimal comma and a point in that
language. Orca runs headless: no
speech server (what it would say is read from its debug log, which is made
line-buffered), its settings in a scratch home, ended with SIGKILL since it
ignores SIGTERM.

Run on an X display inside a private D-Bus session:
    xvfb-session.sh dbus-run-session -- orca_test.py PROGRAM"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import (Atspi, check, children, find, find_application, hold_key, press_key,  # noqa: E402
                        start_accessibility_bus, start_program, wait_until, FAILURES)
from sound_test import SoundServer  # noqa: E402

# Orca's own start-up, with its debug file opened line-buffered so that what it
# would speak can be read while it runs.
ORCA_LAUNCHER = """
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, buffering=1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = open
# Orca's debug output lists each event's source with its description: a read a
# person's Orca (no debug) never makes, and Firefox sends a description's
# change only once something reads it. So the listing leaves it out, in each
# Orca whose listing is known: 43 (orca.debug) and 48 (AXUtilitiesDebugging).
import orca.debug as debug
from gi.repository import Atspi
UNREAD = "(not read by the test)"
if hasattr(debug, "getAccessibleDetails"):
    details = debug.getAccessibleDetails
    def getAccessibleDetails(*args, **kwargs):
        Atspi.Accessible.description = property(lambda self: UNREAD)
        try:
            return details(*args, **kwargs)
        finally:
            Atspi.Accessible.description = property(Atspi.Accessible.get_description)
    debug.getAccessibleDetails = getAccessibleDetails
else:
    try:
        from orca.ax_object import AXObject
        from orca.ax_utilities_debugging import AXUtilitiesDebugging
        listing = AXUtilitiesDebugging.object_details_as_string
        described = AXObject.__dict__["get_description"]
    except (ImportError, AttributeError, KeyError) as e:
        sys.exit(f"orca_test: this Orca lists events in a way the test does not know ({e!r})")
    def object_details_as_string(*args, **kwargs):
        AXObject.get_description = staticmethod(lambda *a, **k: UNREAD)
        try:
            return listing(*args, **kwargs)
        finally:
            AXObject.get_description = described
    AXUtilitiesDebugging.object_details_as_string = staticmethod(object_details_as_string)
sys.argv = ["orca", "--debug", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def spoken(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return [line for line in f if "SPEECH OUTPUT:" in line]
    except FileNotFoundError:
        return []


# Orca says this once it has registered for the accessibility events: a program
# started before that may never send it any (its bridge can miss the registration).
def orca_listens(log):
    return any("Screen reader on" in line for line in spoken(log))


def orca_started(orca, log):
    """Whether Orca listens; if it ended first, why (its own words)."""
    if wait_until(lambda: orca_listens(log) or orca.poll() is not None, 30) and orca_listens(log):
        return True
    try:
        with open(log + ".stderr", encoding="utf-8", errors="replace") as f:
            why = f.read()[-2000:]
    except FileNotFoundError:
        why = ""
    state = "ended" if orca.poll() is not None else "is silent"
    print(f"Orca {state} before it listened{': ' + why if why else ''}", flush=True)
    return False


def start_orca(home, log):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               # No speech server: Orca must not start one and wait for audio.
               SPEECHD_ADDRESS="unix_socket:" + os.path.join(home, "no-speech-dispatcher"))
    with open(log + ".stderr", "w") as errors:
        return subprocess.Popen([sys.executable, "-c", ORCA_LAUNCHER, log], env=env,
                                stdout=errors, stderr=errors)


def stop_orca(orca):
    if orca.poll() is None:
        os.kill(orca.pid, signal.SIGKILL)  # Orca ignores SIGTERM
    orca.wait(10)


def said_once(log, text, since, what):
    if not check(wait_until(lambda: count(log, text, since) >= 1, 10), f"{what}: Orca says '{text}'"):
        return
    time.sleep(1)
    n = count(log, text, since)
    check(n == 1, f"{what}: Orca says '{text}' once, not {n} times")


def count(log, text, since=0):
    """How often Orca said `text` since line `since`: in its words only, as
    its log's time stamps hold digits too ("71" in "04:53:07.371")."""
    return sum(line.split("SPEECH OUTPUT:", 1)[1].count(text) for line in spoken(log)[since:])


# The first two charts: what Orca says of them, and some of their points.
FIRST = "Mean 152.476712328767; 365 points, lowest 1 at point 199, highest 300 at point 299"
SECOND_MEAN = "Mean 149.046575342466"
SECOND = SECOND_MEAN + "; 365 points, lowest 0 at point 77, highest 298 at point 3"
# How to use the chart, heard as the focus comes; the list of its keys.
HINT = "Space draws a chart, arrows move through it, P plays it, H lists the keys"
KEY_LIST = "Keys: Space or Return: a new chart. Right, Left: next, previous point."
FIRST_POINTS = {1: 165, 2: 178, 3: 215, 364: 15, 365: 173}
SECOND_POINT_1 = 210


def points_said_once(log):
    """Space has drawn the first chart: Right, Right, Right, End, Left say its
    points 1, 2, 3, 365 and 364, each once; Escape puts the cursor away, and
    "where am I" reads the summary; the next Right says point 1 again; Return
    draws the second chart, said with the cursor out, and Right says its
    point 1."""
    for key, point in (("Right", 1), ("Right", 2), ("Right", 3), ("End", 365), ("Left", 364)):
        mark = len(spoken(log))
        press_key(key)
        said_once(log, f"Point {point} of 365: {FIRST_POINTS[point]}", mark, key)
    press_key("Escape")
    time.sleep(1)
    mark = len(spoken(log))
    press_key("KP_Enter")
    check(wait_until(lambda: count(log, FIRST, mark) >= 1, 10),
          f"'where am I' on the chart reads the mean and the summary: {spoken(log)[mark:]}")
    time.sleep(1)
    mark = len(spoken(log))
    press_key("Right")
    said_once(log, f"Point 1 of 365: {FIRST_POINTS[1]}", mark, "after Escape, Right")
    mark = len(spoken(log))
    press_key("Return")
    said_once(log, SECOND_MEAN, mark, "Return with the cursor out")
    mark = len(spoken(log))
    press_key("Right")
    said_once(log, f"Point 1 of 365: {SECOND_POINT_1}", mark, "after a new chart, Right")


def where_am_i(log, point, chart, quiet):
    """Orca's "where am I" on a point reads the point and the chart; what it
    said, once it has had `quiet` seconds to say all of it."""
    time.sleep(1)
    mark = len(spoken(log))
    press_key("KP_Enter")
    check(wait_until(lambda: count(log, point, mark) >= 1 and count(log, chart, mark) >= 1, 10),
          f"'where am I' on a point reads the point and the chart: {spoken(log)[mark:]}")
    time.sleep(quiet)
    return "".join(spoken(log)[mark:])


def keys_said_once(log, keys, said_once):
    """Each key in turn, and what it says said once."""
    for key, said in keys:
        mark = len(spoken(log))
        press_key(key)
        said_once(log, said, mark, key)


def explored(log):
    """On the second chart's point 1: "where am I" reads the point and the
    chart, as a chart and not a list item; ] and [ go to the extremes; H says
    the keys; S held turns the step tones off once; Ctrl+C says the copy."""
    heard = where_am_i(log, f"Point 1 of 365: {SECOND_POINT_1}", SECOND, 1)
    check("list item" not in heard and "1 of 1" not in heard, f"and no list item, no '1 of 1': {heard}")
    keys_said_once(log, (("bracketright", "Highest, point 3 of 365: 298"),
                         ("bracketleft", "Lowest, point 77 of 365: 0"),
                         ("h", KEY_LIST), ("ctrl+c", "Chart copied, 365 values")), said_once)
    mark = len(spoken(log))
    hold_key("s", 1.5)
    said_once(log, "Tones off", mark, "S held")
    check(count(log, "Tones on", mark) == 0, "a held S turns the tones off once, not on again")
    check(count(log, HINT) == 1, f"the hint was said once in the whole run, as the focus came: {count(log, HINT)}")
    figures_said(log, said_once)


# The second chart's figures (tests/e2e/chart_values.py works them out).
SECOND_STATISTICS = ("Mean 149.046575342466, median 146, standard deviation 86.4; lowest 0 at point 77, "
                     "highest 298 at point 3; 175 above the mean line, 188 below it, 2 on it; "
                     "the chart crosses it 183 times")
SECOND_TENTH_1 = "Points 1 to 37: mean 152.5, lowest 16 at point 33, highest 298 at point 3"
SECOND_POINTS = {2: 71, 120: 155, 200: 185, 201: 232}


def figures_said(log, said_once, statistics=SECOND_STATISTICS, tenth=SECOND_TENTH_1, points=SECOND_POINTS):
    """D says the statistics, Ctrl+Right the first tenth; V says the next point
    by its value alone, V again in full; 1, 2, 0 typed go to point 120; then
    the braille line (braille_shown)."""
    press_key("Escape")  # the cursor put away: Ctrl+Right goes to the first tenth
    keys_said_once(log, (("d", statistics), ("ctrl+Right", tenth), ("v", "Values alone"),
                         ("Right", str(points[2])), ("v", "Points in full")), said_once)
    mark = len(spoken(log))
    # A person's pace, well within the second that joins them: typed faster,
    # the browser can hand Orca two changes at once, each read as the last.
    for digit in "120":
        press_key(digit)
        time.sleep(0.3)
    said_once(log, f"Point 120 of 365: {points[120]}", mark, "1, 2, 0 typed")
    braille_shown(log, said_once, points)


def braille_lines(log, since=0):
    """Orca's braille line each time it showed one since line `since` of its
    log: the line, and the cursor's offset in it (-1: none)."""
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()[since:]
    shown = []
    for i, line in enumerate(lines):
        if "BRAILLE: Line " not in line or "focusOffset" not in line:
            continue
        text = line.split("'", 1)[1].rsplit("' focusOffset", 1)[0]
        cursor = -1
        for after in lines[i + 1:i + 3]:
            if "Cursor offset in line string is:" in after:
                cursor = int(after.rsplit(":", 1)[1])
        shown.append((text, cursor))
    return shown


def log_length(log):
    with open(log, encoding="utf-8", errors="replace") as f:
        return sum(1 for _ in f)


def braille_cursor_on(log, since, cells, cell):
    """Whether Orca's braille line has shown `cells` with its cursor on `cell`."""
    return any(cells in text and cursor - text.index(cells) == cell
               for text, cursor in braille_lines(log, since))


def find_braille_line(node=None, depth=0):
    """The braille line, a text named for it, in any program (a page's is deep)."""
    if node is None:
        node = Atspi.get_desktop(0)
    elif node.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY) and node.get_name() == "Chart in braille":
        return node
    if depth > 40:
        return None
    for child in children(node):
        found = find_braille_line(child, depth + 1)
        if found:
            return found
    return None


def braille_shown(log, said_once, points):
    """On point 120, B: the chart is Orca's braille line, 365 cells, with its
    cursor on point 120's cell. The caret moved from outside (as a routing key
    moves it) to cell 200 moves the point there, said, and the braille cursor
    with it; Right goes on to point 201, both ways. B twice more: the whole chart in 40 cells, then braille off."""
    mark, at = len(spoken(log)), log_length(log)
    press_key("b")
    said_once(log, "Braille: a cell each point", mark, "B")
    line = wait_until(find_braille_line, 10)
    if not check(line is not None, "the braille line is in the accessibility tree"):
        return
    cells = Atspi.Text.get_text(line, 0, -1)
    check(len(cells) == 365 and all("\u2800" <= c <= "\u28ff" for c in cells),
          f"a braille cell each point: {len(cells)} characters, {cells[:5]!r}...")
    check(wait_until(lambda: braille_cursor_on(log, at, cells, 119), 10),
          f"Orca's braille line holds the cells, its cursor on point 120's: {braille_lines(log, at)[-1:]}")
    mark, at = len(spoken(log)), log_length(log)
    Atspi.Text.set_caret_offset(line, 199)
    said_once(log, f"Point 200 of 365: {points[200]}", mark, "the braille caret routed to cell 200")
    check(wait_until(lambda: braille_cursor_on(log, at, cells, 199), 10),
          f"and the braille cursor is there: {braille_lines(log, at)[-1:]}")
    mark, at = len(spoken(log)), log_length(log)
    press_key("Right")
    said_once(log, f"Point 201 of 365: {points[201]}", mark, "Right with braille on")
    check(wait_until(lambda: braille_cursor_on(log, at, cells, 200), 10),
          f"and the braille cursor with it: {braille_lines(log, at)[-1:]}")
    keys_said_once(log, (("b", "Braille: the whole chart in 40 cells"), ("b", "Braille off")),
                   said_once)


def stalled_said(log, server):
    """The sound server stopped (SIGSTOP) while the chart plays: its position
    stands still, and "No sound output" is said once."""
    if not check(server.start(), "the sound server starts for the stall"):
        return
    mark = len(spoken(log))
    press_key("p")
    time.sleep(1)
    server.stop()
    said_once(log, "No sound output", mark, "the sound server stalled while the chart plays")
    server.resume()


# What Orca says of the program started in another language: its chart's name,
# the hint, the first chart (a decimal comma), and point 1.
IN_LANGUAGES = (
    ({"LANG": "de_DE.UTF-8"}, "Diagramm",
     "Leertaste zeichnet ein Diagramm, die Pfeiltasten gehen durch die Punkte, P spielt es ab, "
     "H nennt die Tasten",
     "Mittelwert 152,476712328767; 365 Punkte, niedrigster Wert 1 bei Punkt 199, höchster Wert "
     "300 bei Punkt 299", "Punkt 1 von 365: 165"),
    ({"LANGUAGE": "fr", "LANG": "de_DE.UTF-8"}, "Graphique",
     "Espace trace un graphique, les flèches le parcourent, P le joue, H liste les touches",
     "Moyenne 152,476712328767\u00a0; 365 points, minimum 1 au point 199, maximum 300 au point 299",
     "Point 1 sur 365\u00a0: 165"),
)


def said_in(log, program, language, name, hint, first, point):
    """The program started with `language` for its locale: Orca says its chart
    `name` and the `hint` as the focus comes, `first` after Space, and `point`
    after Right."""
    where = " ".join(f"{k}={v}" for k, v in language.items())
    mark = len(spoken(log))
    process = start_program(program, language)
    try:
        check(wait_until(lambda: count(log, hint, mark) >= 1 and count(log, name, mark) >= 1, 20),
              f"{where}: Orca says the chart's name '{name}' and '{hint}': {spoken(log)[mark:]}")
        for key, said in (("space", first), ("Right", point)):
            at = len(spoken(log))
            press_key(key)
            check(wait_until(lambda: count(log, said, at) >= 1, 10),
                  f"{where}: after {key} Orca says '{said}': {spoken(log)[at:]}")
    finally:
        process.terminate()
        process.wait(10)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: orca_test.py PROGRAM")
    program = sys.argv[1]
    launcher = start_accessibility_bus()
    Atspi.init()
    home = tempfile.mkdtemp(prefix="orca-home-")
    log = os.path.join(home, "orca-debug.log")
    orca = start_orca(home, log)
    server = SoundServer(home)
    app_process = None
    try:
        if not check(orca_started(orca, log), "Orca started and listens"):
            return
        # No sound server yet where the program looks for one: P is told so.
        os.environ["PULSE_SERVER"] = "unix:" + server.socket
        app_process = start_program(program)
        name = os.path.basename(program)
        app = wait_until(lambda: find_application(name), 30)
        if not check(app is not None, f"the program '{name}' is in the accessibility tree"):
            return
        chart = wait_until(lambda: find(app, Atspi.Role.CHART, "Chart"))
        if not check(chart is not None, "its picture area is a chart named Chart"):
            return
        check(wait_until(lambda: chart.get_state_set().contains(Atspi.StateType.FOCUSED), 15),
              "the chart has the focus once the window is active")
        check(wait_until(lambda: any("Chart" in l for l in spoken(log)), 15),
              "Orca announces the chart when it gets the focus")
        check(wait_until(lambda: count(log, HINT) >= 1, 10),
              f"and how to use it, after its description: {spoken(log)[-3:]}")
        press_key("space")
        check(wait_until(lambda: any(FIRST in l for l in spoken(log)), 15),
              f"after Space Orca says '{FIRST}'")
        time.sleep(1)
        points_said_once(log)
        explored(log)
        mark = len(spoken(log))
        press_key("p")
        said_once(log, "No sound output", mark, "P with no sound server")
        if check(server.start(), "the sound server starts"):
            mark = len(spoken(log))
            press_key("p")
            time.sleep(1)
            check(count(log, "No sound output", mark) == 0, "P with a sound server says no fault")
            mark = len(spoken(log))
            server.kill()
            said_once(log, "No sound output", mark, "the sound server killed while the chart plays")
            stalled_said(log, server)
        check(app_process.poll() is None, "the program goes on")
        app_process.terminate()
        app_process.wait(10)
        for language, *said in IN_LANGUAGES:
            said_in(log, program, language, *said)
        check(not any("bad content sent to speak" in l for l in open(log)),
              "Orca was never sent anything it cannot speak")
    finally:
        if app_process:
            app_process.terminate()
            app_process.wait(10)
        server.kill()
        stop_orca(orca)
        launcher.terminate()
        if FAILURES:
            print("Orca's speech:\n" + "".join(spoken(log)[-20:]))
        if os.environ.get("RANDOMCHART_KEEP_ORCA_LOG"):
            shutil.copy(log, os.environ["RANDOMCHART_KEEP_ORCA_LOG"])
        shutil.rmtree(home, ignore_errors=True)
    print(f"{0 if FAILURES else 1} passed, {1 if FAILURES else 0} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if FAILURES else 0)
