#!/usr/bin/env bash
# Start-up time and peak memory of the program against a bare Qt window of the
# same size, measured in one run over alternating launches on a private Xvfb
# with a session bus, as a desktop has: to the window mapped (the program's
# work before it shows) and to its first paint.
# Goals: start-up ratio <= 1.05 by both, memory ratio <= 1.02. Build with the linux preset first.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/linux
for f in "$build/randomchart" "$build/bench/bare_window" "$build/bench/startup_probe"; do
  [ -x "$f" ] || { echo "error: $f is missing; build with: cmake --build --preset linux" >&2; exit 1; }
done
exec tests/e2e/xvfb-session.sh dbus-run-session -- "$build/bench/startup_probe" "${1:-15}" \
  "$PWD/$build/randomchart" "$PWD/$build/bench/bare_window"
