#!/usr/bin/env bash
# Installs what the program needs, builds it and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}"
cmake --preset linux -DRANDOMCHART_TESTS=OFF >/dev/null
cmake --build --preset linux

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "On a machine without a desktop, try: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec ./build/linux/randomchart
