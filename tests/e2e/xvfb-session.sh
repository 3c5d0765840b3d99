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
# stored (301, 150) still lies wholly on it. With RANDOMCHART_E2E_MONITORS=two,
# one screen holds two monitors side by side: A (1280 x 1024 at 100 %) and B
# (2560 x 2048 at 200 %), as RandR monitors, the only way Qt 6.4 on X11 sees
# two screens of one display.
size=1280x1024
[ -n "${RANDOMCHART_E2E_DPI:-}" ] && size=2560x2048
[ "${RANDOMCHART_E2E_MONITORS:-}" = two ] && size=3840x2100
# RANDOMCHART_E2E_SCREEN=WxH: a screen of that size, for a window larger than
# the default (a browser at a device pixel ratio of 3).
[ -n "${RANDOMCHART_E2E_SCREEN:-}" ] && size=$RANDOMCHART_E2E_SCREEN
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
wait_for "Xvfb to start" 100 test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"

if [ "${RANDOMCHART_E2E_MONITORS:-}" = two ]; then
  xrandr --setmonitor A 1280/339x1024/271+0+0 none >/dev/null
  xrandr --setmonitor B 2560/339x2048/271+1280+0 screen >/dev/null
  two_monitors() { [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ]; }
  wait_for "two RandR monitors" 50 two_monitors || exit 1
  export QT_SCREEN_SCALE_FACTORS="A=1;B=2"
fi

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
