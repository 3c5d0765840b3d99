#!/usr/bin/env python3
"""The program as a screen reader meets it, over AT-SPI: accessibility switched on
the way screen readers switch it on (the bus's IsEnabled status), the window and
the picture area found in the tree by role and name, the picture area's action
drawing the first chart, its description following each chart (in a window
smaller than the picture area too, and Ctrl+C copying that chart's values),
and the keyboard (Tab, Space) reaching it with a visible ring outside the
picture.

Run on an X display inside a private D-Bus session:
    xvfb-session.sh dbus-run-session -- atspi_test.py PROGRAM"""
import os
import struct
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from chart_values import chart_values  # noqa: E402

IMAGE_LEFT, IMAGE_TOP, H = 16, 20, 350
FAILURES = []
# The first two charts as a screen reader reads them: the mean, then a summary.
FIRST = "Mean 152.476712328767; 365 points, lowest 1 at point 199, highest 300 at point 299"
SECOND = "Mean 149.046575342466; 365 points, lowest 0 at point 77, highest 298 at point 3"


def described(values):
    """A chart's description: its mean as the label writes it, then its summary."""
    lowest, highest = min(values), max(values)
    return (f"Mean {sum(values) / 365:.15g}; 365 points, lowest {lowest} at point "
            f"{values.index(lowest) + 1}, highest {highest} at point {values.index(highest) + 1}")


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        FAILURES.append(what)
    return condition


def wait_until(condition, seconds=15.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def start_accessibility_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = Gio.bus_get_sync(Gio.BusType.SESSION)

    def bus_running():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, 1000, None)
        return reply.unpack()[0]

    if not wait_until(bus_running, 10):
        sys.exit("atspi_test: the accessibility bus did not start")
    # What a screen reader does when it starts: no environment variable involved.
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                             GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)
    return launcher


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def find(node, role, name, depth=0):
    if node.get_role() == role and (name is None or node.get_name() == name):
        return node
    if depth > 8:
        return None
    for child in children(node):
        found = find(child, role, name, depth + 1)
        if found:
            return found
    return None


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == name:
            return app
    return None


# The screen, read with xwd: the client window's pixels, by window id.
def capture(window_id):
    data = subprocess.run(["xwd", "-silent", "-id", str(window_id)], check=True,
                          capture_output=True).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    byte_order = header[7]
    if bits_per_pixel != 32:
        sys.exit(f"atspi_test: xwd gave {bits_per_pixel} bits a pixel")
    pixels = data[header_size + ncolors * 12:]

    def at(x, y):
        offset = y * bytes_per_line + x * 4
        word = pixels[offset:offset + 4]
        value = struct.unpack("<I" if byte_order == 0 else ">I", word)[0]
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    return width, height, at


def form_window_id():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True,
                          text=True).stdout
    for line in tree.splitlines():
        if '"Form1"' in line:
            return int(line.split()[0], 16)
    return None


BLUE, RED, WHITE = (0, 0, 255), (255, 0, 0), (255, 255, 255)


def first_chart_shown(at):
    image = lambda x, y: at(IMAGE_LEFT + x, IMAGE_TOP + y)  # noqa: E731
    return (image(0, 185) == BLUE and image(2, 172) == BLUE and image(3, 135) == BLUE and
            all(image(x, y) == RED for x in (0, 150, 364) for y in (197, 198, 199)))


# What each description change carries, as a screen reader reads it: Orca speaks
# the event's any_data, which must be the new text itself.
def description_events(listener_log):
    def on_event(event):
        data = event.any_data
        listener_log.append(data if isinstance(data, str) else repr(data))
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-description")
    return listener


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        context.iteration(False)
        time.sleep(0.01)


KEYSYMS = {"Tab": 0xFF09, "space": 0x20, "Return": 0xFF0D, "Right": 0xFF53, "Left": 0xFF51,
           "Home": 0xFF50, "End": 0xFF57, "Page_Down": 0xFF56, "Page_Up": 0xFF55, "Escape": 0xFF1B,
           "KP_Enter": 0xFF8D, "p": 0x70, "h": 0x68, "s": 0x73, "bracketright": 0x5D,
           "bracketleft": 0x5B, "period": 0x2E, "comma": 0x2C, "d": 0x64, "v": 0x76, "b": 0x62,
           **{str(digit): 0x30 + digit for digit in range(10)}}


def press_key(keysym_name):
    """A key as a person presses it; a chord ("ctrl+c") through xdotool."""
    if "+" in keysym_name:
        subprocess.run(["xdotool", "key", keysym_name], check=False)
        return
    Atspi.generate_keyboard_event(KEYSYMS[keysym_name], None, Atspi.KeySynthType.SYM)


def hold_key(keysym_name, seconds):
    """A key held down, the X server repeating it as for a person."""
    subprocess.run(["xset", "r", "on"], check=False)
    subprocess.run(["xdotool", "keydown", keysym_name], check=False)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", keysym_name], check=False)


# A real click of the first button at a point of the screen (XTest, as keys).
def click(x, y):
    Atspi.generate_mouse_event(x, y, "b1c")


# The program as a person starts it: no variable that would switch Qt's
# accessibility on behind the bus's back.
def start_program(program, language=None):
    """The program; `language`, if given, replaces the locale variables of the
    environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) with its own."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY"))}
    if language is not None:
        env = {k: v for k, v in env.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
        env.update(language)
    return subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: atspi_test.py PROGRAM")
    program = sys.argv[1]
    launcher = start_accessibility_bus()
    Atspi.init()
    app_process = start_program(program)
    try:
        name = os.path.basename(program)
        app = wait_until(lambda: find_application(name), 30)
        if not check(app is not None, f"the program '{name}' is in the accessibility tree"):
            return
        frame = wait_until(lambda: find(app, Atspi.Role.FRAME, "Form1"))
        check(frame is not None, "its window is a frame named Form1")
        chart = wait_until(lambda: find(app, Atspi.Role.CHART, "Chart"))
        if not check(chart is not None, "its picture area is a chart named Chart"):
            return
        check("no" in chart.get_description().lower() or "nothing" in chart.get_description().lower(),
              f"before a chart its description says so: '{chart.get_description()}'")

        log = []
        listener = description_events(log)
        action = chart.get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())]
        if not check("Press" in names or "press" in names, f"it offers the action Press: {names}"):
            return
        action.do_action(names.index("Press") if "Press" in names else names.index("press"))
        # With the focus elsewhere, how to use the chart follows it in the description.
        check(wait_until(lambda: chart.get_description().startswith(FIRST)),
              f"after Press the description holds the mean and the summary: '{chart.get_description()}'")
        check(wait_until(lambda: pump(0.05) or FIRST in log, 5),
              f"the description's change was announced with the new text: {log}")

        window = form_window_id()
        check(window is not None, "the window is on the X display")
        check(wait_until(lambda: first_chart_shown(capture(window)[2])),
              "the screen shows the first chart")

        before = capture(window)
        press_key("Tab")
        check(wait_until(lambda: chart.get_state_set().contains(Atspi.StateType.FOCUSED)),
              "Tab gives the picture area the focused state")
        after = wait_until(lambda: (lambda c: c if c[2](IMAGE_LEFT - 2, 100) != before[2](IMAGE_LEFT - 2, 100) else None)(capture(window)), 5)
        check(after is not None, "a ring shows just outside the picture area")
        if after:
            same = all(after[2](IMAGE_LEFT + x, IMAGE_TOP + y) == before[2](IMAGE_LEFT + x, IMAGE_TOP + y)
                       for x in range(0, 372, 7) for y in range(0, 350, 7))
            check(same, "the picture's pixels are unchanged by the ring")

        press_key("space")
        check(wait_until(lambda: chart.get_description() == SECOND),
              f"Space draws the second chart and the description follows: '{chart.get_description()}'")
        check(wait_until(lambda: pump(0.05) or SECOND in log, 5),
              f"and its change was announced with the new text: {log}")

        # In a window smaller than the picture area each chart is drawn over what
        # the fill leaves of the last; its description, and the values Ctrl+C
        # copies, are still each chart's own, however many came before.
        expected = chart_values(15)
        first, second = expected[0], expected[1]
        check(described(first) == FIRST and described(second) == SECOND,
              "the test's own charts are the program's first two")
        subprocess.run(["xdotool", "windowsize", str(window), "200", "150"], check=False)
        small = wait_until(lambda: (lambda e: e if e.width < 372 and e.height < 350 else None)(
            frame.get_extents(Atspi.CoordType.SCREEN)), 5)
        check(small is not None, "the window is smaller than the picture area")
        pump(0.3)
        wrong = []
        for number in range(3, 16):
            values = expected[number - 1]
            press_key("space")
            if not wait_until(lambda: chart.get_description() == described(values), 5):
                wrong.append(f"chart {number}: '{chart.get_description()}', not '{described(values)}'")
        check(not wrong, f"in a small window each of 13 more charts is described as itself: {wrong[:2]}")
        press_key("ctrl+c")
        pump(0.3)
        copied = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-target", "UTF8_STRING"],
                                capture_output=True, text=True).stdout.splitlines()
        check([line.split("\t")[1] for line in copied[1:]] == [str(v) for v in values],
              f"Ctrl+C copies the fifteenth chart's values: {copied[:3]}")
        listener.deregister("object:property-change:accessible-description")
    finally:
        app_process.terminate()
        app_process.wait(10)
        launcher.terminate()
    print(f"{0 if FAILURES else 1} passed, {1 if FAILURES else 0} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if FAILURES else 0)
