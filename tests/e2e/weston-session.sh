#!/usr/bin/env bash
# Runs a command with a Wayland compositor to talk to: weston, nested in the
# current X display (x11 backend, so X input reaches it), with the kiosk shell,
# which shows each window from the output's top-left corner. Qt programs started
# by the command are Wayland clients. Stops weston on every path.
# Usage (on an X display): weston-session.sh COMMAND [ARGS...]
set -euo pipefail

: "${XDG_RUNTIME_DIR:?needs XDG_RUNTIME_DIR, as xvfb-session.sh sets it}"
socket="weston-$$"
log=$(mktemp)
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

weston --backend=x11-backend.so --shell=kiosk-shell.so --socket="$socket" --use-pixman \
  --width=1000 --height=900 >"$log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "weston-session: weston did not start" >&2
  cat "$log" >&2
  exit 1
fi

export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
env -u DISPLAY "$@"
