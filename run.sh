#!/usr/bin/env bash
# Installs what the program needs, builds it and opens its window.
#   ./run.sh            the Linux program
#   ./run.sh windows    the 64-bit Windows program, under Wine
#   ./run.sh --web      the web page, served on http://127.0.0.1:PORT/ (PORT=8000 unless set)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

target=${1:-linux}
[ "$target" = --web ] && target=web
case "$target" in
  linux) install_missing_packages "${BUILD_PACKAGES[@]}" ;;
  windows) install_missing_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" ;;
  web) install_missing_packages cmake make emscripten nodejs python3 ;;
  *) echo "usage: ./run.sh [linux|windows|--web]" >&2; exit 2 ;;
esac
cmake --preset "$target" -DRANDOMCHART_TESTS=OFF >/dev/null
cmake --build --preset "$target"

if [ "$target" = web ]; then
  port=${PORT:-8000}
  url="http://127.0.0.1:$port/randomchart.html"
  echo "Serving the page at $url (Ctrl+C stops it)"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
    (sleep 1 && xdg-open "$url" >/dev/null 2>&1 &)
  fi
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "On a machine without a desktop, try: xvfb-run -a ./run.sh $*" >&2
  exit 1
fi
if [ "$target" = windows ]; then
  exec ./build/windows/wine-run.sh ./build/windows/randomchart.exe
fi
exec ./build/linux/randomchart
