#!/usr/bin/env bash
# stop_virtual_display (scripts/deps.sh), called under set -e as the scripts' cleanups
# call it, stops what start_virtual_display started when one of the processes has
# already ended by itself.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools Xvfb openbox xdpyinfo xprop xsetroot
source "$ROOT/tests/e2e/lib.sh"

# stopped_after_end VAR: starts a display, ends the process VAR names, stops the display
# under set -e; prints stop's status and whatever of the display is left (then ended).
stopped_after_end() {
  (
    set -e
    start_virtual_display 320x240x24 openbox
    echo "$XVFB_PID $WM_PID $WM_HOME" >"$WORK/started"
    kill -9 "${!1}"
    wait "${!1}" 2>/dev/null || true
    stop_virtual_display
  )
  local status=$? xvfb wm home left="" p
  read -r xvfb wm home <"$WORK/started"
  for p in $xvfb $wm; do
    if kill -0 "$p" 2>/dev/null; then
      left+=" process $p"
      kill -9 "$p"
    fi
  done
  [ ! -e "$home" ] || left+=" $home"
  echo "status $status, left:${left:- nothing}"
}

check "window manager ended first" equals "$(stopped_after_end WM_PID)" "status 0, left: nothing"
check "X server ended first" equals "$(stopped_after_end XVFB_PID)" "status 0, left: nothing"

echo "virtual display: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
