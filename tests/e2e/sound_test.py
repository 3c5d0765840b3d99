#!/usr/bin/env python3
"""The chart's sound as a person hears it: a private PulseAudio server with a
null sink, whose monitor is recorded (parec) while the program plays. P on the
first chart plays it: the recording gives back the chart's values by pitch,
and its two channels move it from the left to the right along the chart;
Escape and a move (Right, the steps' own tone off) stop it within 100 ms; a
click on the chart while it plays draws the next chart at once and the sound
stops with it. Explored by ear: a step of
the cursor sounds a short tone at its point's pitch, Shift+Home plays the
chart backwards, period plays it faster and S silences the steps. With
`faults`, the faults
instead: no sound server at all, and the server killed while the chart plays:
the program goes on (orca_test.py hears it say "No sound output"), and where
its platform lets the output come back within the process (RECOVERS), a later
P plays once the server is up again.

Run on an X display (xvfb-session.sh), the program started as KIND runs it:
    sound_test.py linux|wayland|wine|chromium|firefox PROGRAM [faults|plays|stops|held|explores|stalls]
(`plays`, `stops`, `held`, `explores` and `stalls` run only those parts, for the mutation check)
where PROGRAM is the Linux program, the Windows program's wine-run.sh and .exe
(as "RUN:EXE"), or the page."""
import math
import os
import pathlib
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

from atspi_test import FAILURES, check, wait_until

from chart_values import chart_values

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 48000
# The first two charts' values; where the picture is in the desktop programs' windows.
FIRST, SECOND = [], []
IMAGE_LEFT, IMAGE_TOP = 16, 20
# A sample louder than this is the tone; the null sink's silence is 0.
LOUD = 0.01
# How soon after its key a stop is heard. The mutation check asks for less:
# the faults it looks for never stop at all.
STOP_WITHIN = float(os.environ.get("RANDOMCHART_STOP_WITHIN", "0.1"))
# The faults after which each kind of program plays again in the same process
# once the server is up again: none at the start, killed while it plays, and
# restarted while it is quiet. The Linux program's each sound has a player of
# its own, which connects anew; the page keeps one audio context and resumes
# it (Chromium makes a new context's output on its dead connection, but
# resumes a failed one on the new server). With no server when a process first
# asks for sound, Wine and Chromium take ALSA instead for the process's life
# (this machine has no sound card), and Firefox never connects again, in any
# of its content processes: minimal programs of their own show each.
RECOVERS = {"linux": {"none", "killed", "quiet"}, "wine": {"killed", "quiet"}, "chromium": {"killed", "quiet"},
            "firefox": {"killed", "quiet"}}


class SoundServer:
    """A PulseAudio server of the test's own, its one sink a null sink."""

    def __init__(self, home):
        self.home = home
        self.socket = os.path.join(home, "pulse-native")
        self.process = None

    def start(self):
        runtime = os.path.join(self.home, "pulse-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=self.home)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1",
             "-L", f"module-null-sink sink_name=out rate={RATE}", "-L", "module-always-sink"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return wait_until(lambda: subprocess.run(["pactl", "info"], env=self.env(),
                                                 capture_output=True).returncode == 0, 10)

    def stop(self):
        """Holds the server still (SIGSTOP), as a server that hangs."""
        if self.process:
            self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        if self.process:
            self.process.send_signal(signal.SIGCONT)

    def kill(self):
        if self.process:
            self.process.kill()
            self.process.wait(10)
            self.process = None

    def env(self):
        return dict(os.environ, PULSE_SERVER=f"unix:{self.socket}")

    def has_client(self, binary):
        clients = subprocess.run(["pactl", "list", "clients"], env=self.env(), capture_output=True, text=True)
        return f'application.process.binary = "{binary}' in clients.stdout


class Recording:
    """The sink's monitor, read as it comes: its samples (the two channels
    added), each channel's, and when each chunk arrived, so that the time a
    sample sounded is known."""

    def __init__(self, server, latency_ms=10):
        self.samples = []
        self.left, self.right = [], []
        self.arrivals = []  # (time the chunk arrived, samples so far)
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["parec", "--device=out.monitor", f"--rate={RATE}", "--channels=2",
             "--format=float32le", "--raw", f"--latency-msec={latency_ms}"], env=server.env(),
            stdout=subprocess.PIPE)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        # Samples flow once the stream is up: silence, from the null sink.
        wait_until(lambda: len(self.samples) > RATE, 10)

    def read(self):
        pending = b""
        while True:
            data = os.read(self.process.stdout.fileno(), 4096)
            if not data:
                return
            now = time.monotonic()
            pending += data
            whole = len(pending) // 8 * 8
            values = struct.unpack(f"{whole // 4}f", pending[:whole])
            pending = pending[whole:]
            with self.lock:
                self.left.extend(values[0::2])
                self.right.extend(values[1::2])
                self.samples.extend(l + r for l, r in zip(values[0::2], values[1::2]))
                self.arrivals.append((now, len(self.samples)))

    def time_of(self, index):
        """When the sample at `index` sounded: its chunk's arrival, less what followed it."""
        with self.lock:
            at, count = next(((at, count) for at, count in self.arrivals if count > index), (None, 0))
        return at - (count - index) / RATE if at is not None else None

    def first_sound_after(self, since):
        """When the first loud sample after the time `since` sounded, or None."""
        with self.lock:
            arrivals, samples = list(self.arrivals), self.samples
        start = next((count for at, count in arrivals if at >= since), None)
        if start is None:
            return None
        # The chunk that arrived first after `since` may hold a little from before it.
        start = max(0, start - RATE // 100)
        loud = next((i for i in range(start, len(samples)) if abs(samples[i]) > LOUD), None)
        return self.time_of(loud) if loud is not None else None

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.reader.join(10)
        with self.lock:
            return list(self.samples)

    def channels(self):
        with self.lock:
            return list(self.left), list(self.right)


def balance(left, right, first, last, parts=10):
    """Where a stretch stands between the ears, part by part: -1 all left, 1
    all right, by each channel's power."""
    places = []
    for k in range(parts):
        a, b = first + (last - first) * k // parts, first + (last - first) * (k + 1) // parts
        lp = sum(v * v for v in left[a:b])
        rp = sum(v * v for v in right[a:b])
        places.append((rp - lp) / (rp + lp) if rp + lp else 0.0)
    return places


def tone(samples, threshold=LOUD):
    """The first and last samples of the tone in a recording, or None."""
    loud = [i for i, s in enumerate(samples) if abs(s) > threshold]
    return (loud[0], loud[-1]) if loud else None


def frequency(s, begin, end):
    crossings = [n - 1 + s[n - 1] / (s[n - 1] - s[n]) for n in range(max(begin, 1), min(end, len(s)))
                 if (s[n - 1] < 0) != (s[n] < 0) and s[n - 1] != s[n]]
    if len(crossings) < 3:
        return None
    return (len(crossings) - 1) * RATE / (2 * (crossings[-1] - crossings[0]))


def without_gaps(samples, shortest=8):
    """The recording with the silences inside its tone taken out: an output
    that broke up (an underrun) went silent and then went on where it was. A
    sine crosses zero in a sample or two; a gap is `shortest` quiet samples."""
    found = tone(samples)
    if not found:
        return samples
    kept, quiet = list(samples[:found[0]]), []
    for s in samples[found[0]:found[1] + 1]:
        if abs(s) <= LOUD:
            quiet.append(s)
            continue
        if len(quiet) < shortest:
            kept.extend(quiet)
        quiet = []
        kept.append(s)
    return kept + list(samples[found[1] + 1:])


def values_heard(s, start, count):
    """The values the tone gives back by pitch, each point's stretch read after
    its glide (as tests/sound_expectations.h reads it); None where unreadable."""
    per_point = 4.0 * RATE / 365
    values = []
    for i in range(count):
        at = start + per_point * i
        f = frequency(s, int(at + per_point * 0.3), int(at + per_point * 0.95))
        values.append(350 * math.log2(f / 261.63) / 2 if f else None)
    return values


def read_back(samples, expected):
    """How many points the recording gives back within 2 of their values, at
    its best alignment (the output's start may lose a few milliseconds)."""
    found = tone(samples)
    if not found:
        return 0, []
    best = (-1, [])
    for shift in range(-600, 61, 20):  # the tone's true start, at most 12.5 ms before the first loud sample
        heard = values_heard(samples, found[0] + shift, len(expected))
        off = [(i + 1, heard[i], v) for i, v in enumerate(expected) if heard[i] is None or abs(heard[i] - v) > 2]
        if len(expected) - len(off) > best[0]:
            best = (len(expected) - len(off), off)
    return best


def values_followed(samples, expected):
    """How many points a recording that broke up gives back within 2 of their
    values, each looked for within a point and a half of where the last was
    found: an output that breaks up delays or drops samples, and the reading
    follows it as it falls behind or skips ahead."""
    found = tone(samples)
    if not found:
        return 0, []
    per_point = 4.0 * RATE / 365

    def good_at(start, count):
        heard = values_heard(samples, start, count)
        return sum(1 for h, v in zip(heard, expected) if h is not None and abs(h - v) <= 2)

    start = max((found[0] + shift for shift in range(-600, 61, 20)), key=lambda s: good_at(s, 20))
    steps = sorted(range(-12, 13), key=abs)  # eighths of a point, the nearest first
    drift, off = 0.0, []
    for i, v in enumerate(expected):
        for step in steps:
            h = values_heard(samples, start + per_point * i + drift + step * per_point / 8, 1)[0]
            if h is not None and abs(h - v) <= 2:
                drift += step * per_point / 8
                break
        else:
            off.append((i + 1, values_heard(samples, start + per_point * i + drift, 1)[0], v))
    return len(expected) - len(off), off


def key(window, name):
    subprocess.run(["xdotool", "key", "--window", window, name] if window else ["xdotool", "key", name],
                   check=False)


def over_chart(window):
    """The pointer over the chart, ready to click."""
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
        text=True).stdout.split())
    x, y = int(geometry["X"]) + IMAGE_LEFT + 100, int(geometry["Y"]) + IMAGE_TOP + 100
    # From outside the window in, as a hand brings it: a nested compositor
    # (weston's X11 backend) learns where the pointer is only as it enters.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=False)
    time.sleep(0.05)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=False)
    time.sleep(0.05)


class Program:
    """The program of KIND, started as a person starts it, its window found."""

    def __init__(self, kind, path, server, home):
        env = server.env()
        if kind == "wine":
            # A stream's buffer of its own size: with the server's default, Wine's
            # stream loses its start and breaks up (a plain waveOut program's too).
            env["PULSE_LATENCY_MSEC"] = "100"
        if kind in ("linux", "wayland"):
            command = [path] if kind == "linux" else [os.path.join(HERE, "weston-session.sh"), path]
            title = "Form1"
        elif kind == "wine":
            run, exe = path.split(":")
            command, title = [run, exe], "Form1"
        else:
            url = pathlib.Path(path).resolve().as_uri()
            profile = os.path.join(home, "browser")
            os.makedirs(profile, exist_ok=True)
            if kind == "chromium":
                command = ["chromium", "--no-sandbox", "--test-type", "--disable-gpu", "--no-first-run",
                           "--disable-background-networking", "--disable-component-update",
                           "--disable-sync", "--password-store=basic", "--window-position=0,0",
                           "--window-size=900,700", "--autoplay-policy=user-gesture-required",
                           f"--user-data-dir={profile}", f"--app={url}"]
            else:
                # In the C locale (as the tests run) Firefox titles its window
                # "Form1 — Mozilla Firefox" in a form xdotool cannot search.
                env["LC_ALL"] = "C.UTF-8"
                with open(os.path.join(profile, "user.js"), "w") as f:
                    f.write('user_pref("browser.shell.checkDefaultBrowser", false);\n'
                            'user_pref("browser.aboutwelcome.enabled", false);\n'
                            'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
                command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                           "--width", "900", "--height", "700", url]
            title = "Form1"
        self.kind = kind
        self.log = os.path.join(home, "program.log")
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(self.log, "wb"), start_new_session=True)
        # Weston's window is found by its class (xdotool reads no name of it).
        search = ["--class", "weston"] if kind == "wayland" else ["--onlyvisible", "--name", title]
        self.window = wait_until(lambda: (subprocess.run(
            ["xdotool", "search", *search], capture_output=True,
            text=True).stdout.split() or [None])[-1], 60)

    def ready(self):
        """The window in front with the chart focused, as Tab (or the page) leaves it."""
        if not self.window:
            return False
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], check=False,
                       capture_output=True)
        time.sleep(2 if self.kind in ("chromium", "firefox", "wine") else 1)
        if self.kind in ("linux", "wayland", "wine"):
            key(None, "Tab")
        time.sleep(0.5)
        return True

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(15)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def mean_line_rows(window):
    """The rows of the window (xwd) that the chart's mean line crosses: red
    over most of the picture's width, as no other row is."""
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    if len(dump) < 100:
        return []
    header = struct.unpack(">25I", dump[:100])
    header_size, width, height, bytes_per_line, ncolors = header[0], header[4], header[5], header[12], header[19]
    pixels = dump[header_size + ncolors * 12:]

    def reds(row):  # pixels as BGRX, X anything
        return sum(1 for b, g, r in zip(row[0::4], row[1::4], row[2::4]) if (b, g, r) == (0, 0, 255))
    return [y for y in range(height) if reds(pixels[y * bytes_per_line:y * bytes_per_line + width * 4]) >= 300]


def plays_the_chart(program, server, home, chart=None, which="the first chart", least=362, broken=False):
    recording = Recording(server)
    key(None, "p")
    time.sleep(5)
    samples = recording.stop()
    left, right = recording.channels()
    # The end's cue first, from the recording as it is: its pause is a gap.
    _, cue = chart_and_cue(samples)
    if cue:
        samples = samples[:cue[0]]
    if broken:
        samples = without_gaps(samples)
    good, off = (values_followed if broken else read_back)(samples, chart or FIRST)
    check(good >= least, f"P plays {which}: {good} of its 365 values given back by pitch "
                         f"within 2 (the output's start may lose a few): first off {off[:5]}")
    found = tone(samples)
    check(found is not None and abs((found[1] - found[0]) / RATE - 4.0) < 0.1,
          f"in about 4 seconds: {(found[1] - found[0]) / RATE if found else None} s")
    check(cue is not None, "and, played to the last point, the end's cue after it")
    if found and not broken:  # the gaps taken out, its samples are no longer the channels'
        places = balance(left, right, *found)
        check(places[0] < -0.6 and places[-1] > 0.6 and -0.3 < places[5] < 0.5 and
              all(b > a - 0.05 for a, b in zip(places, places[1:])),
              "from the left to the right along the chart, tenth by tenth: " +
              " ".join(f"{p:+.2f}" for p in places))


def bursts(samples, gap=RATE // 100):
    """The loud stretches of a recording, as (first, last) samples, apart by
    at least `gap` quiet samples."""
    found, start, last = [], None, None
    for i, v in enumerate(samples):
        if abs(v) <= LOUD:
            continue
        if start is not None and i - last > gap:
            found.append((start, last))
            start = None
        if start is None:
            start = i
        last = i
    if start is not None:
        found.append((start, last))
    return found


def pitchless(samples, first, last):
    """Whether a stretch has no pitch: the gaps between its zero crossings
    vary as a note's never do (the end's cue is a noise)."""
    crossings = [n for n in range(first + 1, last + 1) if (samples[n - 1] < 0) != (samples[n] < 0)]
    gaps = [b - a for a, b in zip(crossings, crossings[1:])]
    if len(gaps) < 10:
        return False
    mean = sum(gaps) / len(gaps)
    return math.sqrt(sum((g - mean) ** 2 for g in gaps) / len(gaps)) / mean > 0.3


def is_cue(samples, part):
    return pitchless(samples, *part) and 0.03 <= (part[1] - part[0]) / RATE <= 0.1


def chart_and_cue(samples):
    """A play's tone, its first to its last loud sample before the end's cue,
    and the cue (a last short burst of noise), None where there is none."""
    parts = bursts(samples)
    if len(parts) >= 2 and is_cue(samples, parts[-1]):
        return (parts[0][0], parts[-2][1]), parts[-1]
    return ((parts[0][0], parts[-1][1]) if parts else None), None


def value_of(samples, first, last):
    """The value a stretch of steady tone gives back by its pitch."""
    f = frequency(samples, first + (last - first) // 4, last - (last - first) // 4)
    return 350 * math.log2(f / 261.63) / 2 if f else None


def explores(program, server, home):
    """The chart explored by ear: each step of the cursor sounds a short tone
    at its point's pitch; Shift+Home plays the chart backwards; period makes
    the play faster; S silences the steps."""
    recording = Recording(server)
    for _ in range(3):
        key(None, "Right")
        time.sleep(0.4)
    time.sleep(0.4)
    steps = bursts(recording.stop())
    heard = [value_of(recording.samples, a, b) for a, b in steps]
    check(len(steps) == 3 and all(h is not None and abs(h - v) <= 2 for h, v in zip(heard, FIRST[:3])) and
          all(0.04 <= (b - a) / RATE <= 0.12 for a, b in steps),
          f"three steps sound three short tones at points 1 to 3's pitches: {FIRST[:3]}, heard "
          f"{[None if h is None else round(h, 1) for h in heard]} for "
          f"{[round((b - a) / RATE, 3) for a, b in steps]} s")

    recording = Recording(server)
    key(None, "m")
    time.sleep(1.2)
    parts = bursts(recording.stop())
    heard = [value_of(recording.samples, a, b) for a, b in parts]
    check(len(parts) == 2 and None not in heard and abs(heard[0] - 152) <= 2 and abs(heard[1] - FIRST[2]) <= 2,
          f"M sounds the mean line's pitch, at 152, then point 3's, at {FIRST[2]}: heard "
          f"{[None if h is None else round(h, 1) for h in heard]}")

    key(None, "End")
    time.sleep(0.5)
    recording = Recording(server)
    key(None, "Right")
    time.sleep(0.5)
    parts = bursts(recording.stop())
    check(len(parts) == 1 and is_cue(recording.samples, parts[0]),
          f"Right on the last point sounds the end's cue, a short noise: "
          f"{[(round((b - a) / RATE, 3), pitchless(recording.samples, a, b)) for a, b in parts]}")
    recording = Recording(server)
    key(None, "shift+Home")
    time.sleep(5)
    good, off = read_back(recording.stop(), FIRST[::-1])
    check(good >= 362, f"Shift+Home from the last point plays the chart backwards: {good} of its 365 "
                       f"values given back by pitch from the last, first off {off[:5]}")

    key(None, "Escape")
    key(None, "period")
    time.sleep(0.3)
    recording = Recording(server)
    key(None, "p")
    time.sleep(3)
    found, _ = chart_and_cue(recording.stop())
    check(found is not None and abs((found[1] - found[0]) / RATE - 2.0) < 0.1,
          f"after period P plays the chart in 2 seconds: {(found[1] - found[0]) / RATE if found else None} s")
    key(None, "comma")

    key(None, "s")
    time.sleep(0.3)
    recording = Recording(server)
    key(None, "Right")
    key(None, "Right")
    time.sleep(0.6)
    check(tone(recording.stop()) is None, "after S the steps sound no tone")
    key(None, "s")
    key(None, "Escape")  # the cursor away again: P plays the chart from its first point


def held_back(program, server, home):
    """The program held back 0.4 s while it plays, as a busy machine may hold
    it: what the output holds ahead carries the sound over, unbroken."""
    recording = Recording(server)
    key(None, "p")
    time.sleep(1.5)
    os.killpg(program.process.pid, signal.SIGSTOP)  # the program and its sound player
    time.sleep(0.4)
    os.killpg(program.process.pid, signal.SIGCONT)
    time.sleep(4)
    good, off = read_back(recording.stop(), FIRST)
    check(good >= 362, f"held back 0.4 s, the program still plays the chart whole: {good} of its "
                       f"365 values given back, first off {off[:5]}")


def stops(program, server, home, how):
    """P, then a second after the tone is heard `how` (Escape, Right, or a
    click on the chart): the tone falls silent within 100 ms of the key, read
    from when its last loud sample sounded. Before Right, S turns the steps'
    own tone off (and after, on again), so that what is heard is the stop."""
    if how == "Right":
        key(None, "s")
        time.sleep(0.5)
    recording = Recording(server)
    if how == "click":
        over_chart(program.window)
    pressed = time.monotonic()
    key(None, "p")
    heard = wait_until(lambda: recording.first_sound_after(pressed), 3)
    time.sleep(max(0.0, heard + 1.0 - time.monotonic()) if heard else 1.0)
    stopped = time.monotonic()
    if how in ("Escape", "Right"):
        key(None, how)
    else:
        subprocess.run(["xdotool", "click", "1"], check=False)
    time.sleep(1.5)
    samples = recording.stop()
    if how == "Right":
        key(None, "s")
        key(None, "Escape")
        time.sleep(0.5)
    found = tone(samples)
    silent = recording.time_of(found[1]) if found else None
    late = silent - stopped if silent is not None else None
    check(heard is not None and late is not None and -0.02 <= late <= STOP_WITHIN,
          f"{how} stops the sound at once: silent {late if late is None else round(late, 3)} s "
          f"after the key, {None if heard is None else round(heard - pressed, 3)} s from P to the first sound")


def goes_on(program, what):
    """The program alive and answering: Space draws the next chart (its mean
    line 3 rows below the first's)."""
    before = mean_line_rows(program.window)
    key(None, "space")
    after = [row + 3 for row in before]
    check(program.alive() and len(before) == 3 and
          wait_until(lambda: mean_line_rows(program.window) == after, 3),
          f"{what}, the program goes on: Space draws the next chart ({before} to {after})")


def on_first_chart(kind, path, server, home, shown, then):
    """A program of its own, its first chart drawn, then `then(program)`."""
    program = Program(kind, path, server, home)
    try:
        if check(program.ready(), f"the {kind} program shows its window{shown}"):
            key(None, "space")
            time.sleep(1)
            then(program)
    finally:
        program.stop()


def stalls_told(kind, path, server, home):
    """The server held still while the chart plays: the output's own count
    stands still, the program takes the output for lost and stops the sound,
    so nothing more of it plays once the server goes on."""
    def stalled(program):
        key(None, "p")
        time.sleep(1)
        server.stop()
        time.sleep(2.5)
        server.resume()
        recording = Recording(server)
        time.sleep(1.5)
        found = tone(recording.stop())
        check(found is None, "the server held still while the chart plays: the sound is stopped, "
                             f"none of it plays once the server goes on ({found})")
        goes_on(program, "the server held still while the chart played")

    if server.process or check(server.start(), "the sound server starts"):
        on_first_chart(kind, path, server, home, "", stalled)


def faults_told(kind, path, server, home):
    """No sound server at all, then (on Linux, where the sound's progress is
    the output's own count) the server held still, then killed, while the chart plays:
    each time P is told it has no sound (Orca's tests hear the words) and the
    program goes on; where its platform lets the output come back within the
    process (RECOVERS), a later P plays once the server is up again."""
    recovers = RECOVERS.get(kind, set())

    def plays_once_it_is_back(program, fault, when):
        if fault in recovers and check(server.start(), f"the sound server starts again {when}"):
            if kind == "firefox":
                # It connects again by itself, a few seconds on; a P before that
                # plays into an output that is made anew under it and breaks up.
                check(wait_until(lambda: server.has_client("firefox"), 15),
                      f"Firefox connects to the server again {when}")
            # A browser's output made anew may break up while it settles, more so
            # on a busy machine (Chromium's lost a few points of its first half
            # second, or skipped ahead; Firefox's fell behind after a gap): it
            # plays, the chart known, read with its gaps taken out and followed.
            plays_the_chart(program, server, home, SECOND, f"the second chart {when}, in the same run",
                            least=330, broken=True)

    def no_server(program):
        key(None, "p")
        time.sleep(1)
        goes_on(program, "with no sound server, after P")
        plays_once_it_is_back(program, "none", "after the program started without it")
        server.kill()

    def server_killed(program):
        key(None, "p")
        time.sleep(1)
        server.kill()
        time.sleep(1)
        goes_on(program, "the server killed while the chart plays")
        plays_once_it_is_back(program, "killed", "after it was killed")
        server.kill()  # while the program is quiet, as a restart of the desktop's server
        plays_once_it_is_back(program, "quiet", "after it was restarted while quiet")

    on_first_chart(kind, path, server, home, ", with no sound server", no_server)
    if check(server.start(), "the sound server starts"):
        if kind in ("linux", "wayland"):
            stalls_told(kind, path, server, home)
        on_first_chart(kind, path, server, home, "", server_killed)


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("linux", "wayland", "wine", "chromium", "firefox") \
            or sys.argv[3:] not in ([], ["faults"], ["stops"], ["held"], ["explores"], ["stalls"], ["plays"]):
        sys.exit(__doc__)
    kind, path, part = sys.argv[1], sys.argv[2], (sys.argv[3:] or ["all"])[0]
    first, second = chart_values(2)
    FIRST.extend(first)
    SECOND.extend(second)
    home = tempfile.mkdtemp(prefix="sound-test-")
    server = SoundServer(home)
    program = None
    try:
        if part == "faults":
            return faults_told(kind, path, server, home)
        if part == "stalls":
            return stalls_told(kind, path, server, home)
        if not check(server.start(), "the sound server starts"):
            return
        program = Program(kind, path, server, home)
        if not check(program.ready(), f"the {kind} program shows its window"):
            return
        key(None, "space")
        time.sleep(1)
        first_line = mean_line_rows(program.window)
        check(len(first_line) == 3, f"Space drew the first chart: its mean line on rows {first_line}")
        if part in ("all", "plays"):
            plays_the_chart(program, server, home)
        if part == "plays":
            return
        # (On Wayland the same program, its keys and sound as on X11: left out.)
        if part in ("all", "explores") and kind != "wayland":
            explores(program, server, home)
        if part == "explores":
            return
        if kind == "linux" and part in ("all", "held"):  # its own process, to hold back
            held_back(program, server, home)
        if part == "held":
            return
        stops(program, server, home, "Escape")
        stops(program, server, home, "Right")
        stops(program, server, home, "click")
        # The second chart's mean is 3 below the first's (152 and 149).
        second_line = [row + 3 for row in first_line]
        check(wait_until(lambda: mean_line_rows(program.window) == second_line, 3),
              f"the click drew the second chart: its mean line on rows {second_line}")
        check(program.alive(), "the program goes on")
    finally:
        if program:
            program.stop()
            if FAILURES:  # what the program said, to tell why
                print(pathlib.Path(program.log).read_text(errors="replace")[-3000:])
        server.kill()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{0 if FAILURES else 1} passed, {1 if FAILURES else 0} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if FAILURES else 0)
