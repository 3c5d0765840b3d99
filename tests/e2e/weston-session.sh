#!/usr/bin/env bash
# Runs a command with a Wayland compositor to talk to: weston, nested in the
# current X display (x11 backend, so X input reaches it), with the kiosk shell,
# which shows each window from the output's top-left corner; with --desktop, the
# desktop shell instead, on black and without a panel, which places each window
# where it likes and leaves its title bar to the program, with no animation
# (weston 14 drops a click made while its start-up fade runs, some 0.8 s after
# the first window shows). Qt programs started
# by the command are Wayland clients. Weston ends with the command, however that
# ends (it is killed when its parent dies; the command takes this script's place).
# Usage (on an X display): weston-session.sh [--desktop] COMMAND [ARGS...]
set -euo pipefail

: "${XDG_RUNTIME_DIR:?needs XDG_RUNTIME_DIR, as xvfb-session.sh sets it}"
socket="weston-$$"
log="$XDG_RUNTIME_DIR/$socket.log"

shell=(--shell=kiosk-shell.so)
if [ "${1:-}" = --desktop ]; then
  shift
  config="$XDG_RUNTIME_DIR/$socket.ini"
  printf '%s\n' '[shell]' panel-position=none background-color=0xff000000 animation=none \
    startup-animation=none close-animation=none focus-animation=none >"$config"
  shell=(--shell=desktop-shell.so --config="$config")
fi

setpriv --pdeathsig KILL weston --backend=x11-backend.so "${shell[@]}" \
  --socket="$socket" --use-pixman --width=1000 --height=900 >"$log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "weston-session: weston did not start" >&2
  cat "$log" >&2
  kill "$weston_pid" 2>/dev/null || true
  exit 1
fi

export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
exec env -u DISPLAY "$@"
