#!/usr/bin/env python3
"""Key to first sound: the program (P on its first chart, and Right for the
step's tone at its first point) against a bare Qt window that plays the same
samples through the same API, connected since its start (bench/bare_sound),
each timed from its recording on a sound server of the bench's own. Blocks of
trials alternate between the two in one run; medians and their ratios printed.
With --page, the page's first sound in Chromium instead: each trial a fresh
browser, Space, then P.
Run on an X display (tests/e2e/xvfb-session.sh), after building the linux preset:
    tests/e2e/xvfb-session.sh bench/sound_latency.py [TRIALS]
    tests/e2e/xvfb-session.sh bench/sound_latency.py --page build/web/randomchart.html [TRIALS]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from sound_test import Recording, SoundServer, key, wait_until  # noqa: E402


def trial(listener, what):
    """P (stopped by P again), or Right (its tone, then Escape to start again)."""
    pressed = time.monotonic()
    key(None, "p" if what == "P" else "Right")
    heard = wait_until(lambda: listener.first_sound_after(pressed), 3)
    time.sleep(0.3)
    key(None, "p" if what == "P" else "Escape")
    time.sleep(0.5)
    return heard - pressed if heard else None


def block(command, is_program, listener, server, trials):
    process = subprocess.Popen(command, env=server.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = wait_until(lambda: (subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "Form1"], capture_output=True,
            text=True).stdout.split() or [None])[-1], 30)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
        time.sleep(1)
        if is_program:
            key(None, "Tab")
            key(None, "space")
            time.sleep(1)
        trial(listener, "P")  # the first opens the output (the program's player): not timed
        return {what: [t for t in (trial(listener, what) for _ in range(trials)) if t is not None]
                for what in ("P", "Right")}
    finally:
        process.terminate()
        process.wait(10)


def page_first_sounds(page, trials, listener, server, home):
    """The page's first sound in a fresh Chromium each time: the page opened,
    Space (a key: the browser lets the page make its audio context then), and
    a second on P, timed from P to the first sound."""
    from sound_test import Program
    times = []
    for _ in range(trials):
        program = Program("chromium", page, server, home)
        try:
            if not program.ready():
                continue
            key(None, "space")
            time.sleep(1)
            pressed = time.monotonic()
            key(None, "p")
            heard = wait_until(lambda: listener.first_sound_after(pressed), 3)
            if heard:
                times.append(heard - pressed)
        finally:
            program.stop()
            shutil.rmtree(os.path.join(home, "browser"), ignore_errors=True)
    return times


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--page":
        page, trials = sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 10
        home = tempfile.mkdtemp(prefix="sound-bench-")
        server = SoundServer(home)
        if not server.start():
            sys.exit("sound_latency: the sound server did not start")
        listener = Recording(server, latency_ms=5)
        try:
            values = page_first_sounds(page, trials, listener, server, home)
        finally:
            listener.stop()
            server.kill()
        print(f"the page in Chromium, its first sound: median {statistics.median(values) * 1000:.1f} ms "
              f"over {len(values)} (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})")
        return
    trials = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    build = os.path.join(ROOT, "build", "linux")
    program, floor = os.path.join(build, "randomchart"), os.path.join(build, "bench", "bare_sound")
    home = tempfile.mkdtemp(prefix="sound-bench-")
    server = SoundServer(home)
    if not server.start():
        sys.exit("sound_latency: the sound server did not start")
    listener = Recording(server, latency_ms=5)
    times = {(who, what): [] for who in ("program", "floor") for what in ("P", "Right")}
    try:
        for _ in range(2):
            for who, command in (("program", [program]), ("floor", [floor])):
                for what, values in block(command, who == "program", listener, server, trials // 2).items():
                    times[(who, what)] += values
    finally:
        listener.stop()
        server.kill()
    for (who, what), values in times.items():
        print(f"{who}, {what}: key to first sound, median {statistics.median(values) * 1000:.1f} ms "
              f"over {len(values)} (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})")
    for what in ("P", "Right"):
        ratio = statistics.median(times[("program", what)]) / statistics.median(times[("floor", what)])
        print(f"ratio program / floor, {what}: {ratio:.2f}")


if __name__ == "__main__":
    main()
