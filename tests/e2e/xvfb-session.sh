#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager and
# stops both on every path. Usage: xvfb-session.sh COMMAND [ARGS...]
# With RANDOMCHART_E2E_DPI=192 the screen is at 200 %: Xft.dpi for Qt, and the
# Wine prefix at that DPI (wine-run.sh) for Windows programs.
set -euo pipefail

dir=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Bounded wait for a condition, polling.
wait_for() {
  local what=$1 tries=$2
  shift 2
  for ((i = 0; i < tries; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "xvfb-session: timed out waiting for $what" >&2
  return 1
}

# A screen at 200 % has twice the pixels, so that the window placed at the
# stored (301, 150) still lies wholly on it.
size=1280x1024
[ -n "${RANDOMCHART_E2E_DPI:-}" ] && size=2560x2048
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
wait_for "Xvfb to start" 100 test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"

openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for "openbox to manage the screen" 100 wm_ready || { cat "$dir/openbox.log" >&2; exit 1; }

if [ -n "${RANDOMCHART_E2E_DPI:-}" ]; then
  echo "Xft.dpi: $RANDOMCHART_E2E_DPI" | xrdb -merge
  export RANDOMCHART_WINE_DPI="$RANDOMCHART_E2E_DPI"
fi

export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
