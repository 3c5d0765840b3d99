#!/usr/bin/env python3
"""Key to first sound: the program (P on its first chart) against a bare Qt
window that plays the same samples through the same API (bench/bare_sound),
each timed from its recording on a sound server of the bench's own. Blocks of
trials alternate between the two in one run; medians and their ratio printed.
Run on an X display (tests/e2e/xvfb-session.sh), after building the linux preset:
    tests/e2e/xvfb-session.sh bench/sound_latency.py [TRIALS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from sound_test import Recording, SoundServer, key, wait_until  # noqa: E402


def trial(listener):
    pressed = time.monotonic()
    key(None, "p")
    heard = wait_until(lambda: listener.first_sound_after(pressed), 3)
    time.sleep(0.3)
    key(None, "p")  # stops it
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
        trial(listener)  # the first opens the output: not timed
        return [t for t in (trial(listener) for _ in range(trials)) if t is not None]
    finally:
        process.terminate()
        process.wait(10)


def main():
    trials = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    build = os.path.join(ROOT, "build", "linux")
    program, floor = os.path.join(build, "randomchart"), os.path.join(build, "bench", "bare_sound")
    home = tempfile.mkdtemp(prefix="sound-bench-")
    server = SoundServer(home)
    if not server.start():
        sys.exit("sound_latency: the sound server did not start")
    listener = Recording(server, latency_ms=5)
    times = {"program": [], "floor": []}
    try:
        for _ in range(2):
            times["program"] += block([program], True, listener, server, trials // 2)
            times["floor"] += block([floor], False, listener, server, trials // 2)
    finally:
        listener.stop()
        server.kill()
    for name, values in times.items():
        print(f"{name}: key to first sound, median {statistics.median(values) * 1000:.1f} ms "
              f"over {len(values)} (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})")
    print(f"ratio program / floor: {statistics.median(times['program']) / statistics.median(times['floor']):.2f}")


if __name__ == "__main__":
    main()
