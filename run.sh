#!/usr/bin/env bash
# Installs what the program needs, builds it and opens its window.
#   ./run.sh            the Linux program
#   ./run.sh windows    the 64-bit Windows program, under Wine
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

target=${1:-linux}
case "$target" in
  linux) install_missing_packages "${BUILD_PACKAGES[@]}" ;;
  windows) install_missing_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" ;;
  *) echo "usage: ./run.sh [linux|windows]" >&2; exit 2 ;;
esac
cmake --preset "$target" -DRANDOMCHART_TESTS=OFF >/dev/null
cmake --build --preset "$target"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "On a machine without a desktop, try: xvfb-run -a ./run.sh $*" >&2
  exit 1
fi
if [ "$target" = windows ]; then
  exec ./build/windows/wine-run.sh ./build/windows/randomchart.exe
fi
exec ./build/linux/randomchart
