#!/usr/bin/env bash
# How late the clock shows each new second, over a minute under Xvfb with openbox:
#   bench/seconds_delay.sh LEDCLOCK [SECONDS [SCALE]]
# SCALE 2 runs it on a 2048x1536 screen at Xft.dpi 192, as a density of 200 %.
# Prints two lines of figures (median, 95th percentile, maximum, in ms):
#   screen: the seconds' last digit changing on the screen, after the true second
#   ticks:  each tick's own reading of the clock, after its half second
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${DISPLAY_PACKAGES[@]}" gcc libxcb1-dev pkg-config
CLOCK=$1
SECONDS_RUN=${2:-60}
SCALE=${3:-1}
WIDTH=$((1024 * SCALE))
HEIGHT=$((768 * SCALE))
WORK=$(mktemp -d)
cc -std=c11 -O2 -o "$WORK/seconds_delay" "$ROOT/bench/seconds_delay.c" $(pkg-config --cflags --libs xcb)

start_virtual_display "${WIDTH}x${HEIGHT}x24" openbox
echo "Xft.dpi: $((96 * SCALE))" | xrdb -merge
CLOCK_PID=""
cleanup() {
  if [ -n "$CLOCK_PID" ]; then kill "$CLOCK_PID" 2>/dev/null || true; fi
  stop_virtual_display
  rm -rf "$WORK"
}
trap cleanup EXIT
QT_LOGGING_RULES="ledclock.ticks.debug=true" "$CLOCK" >"$WORK/ticks.log" 2>&1 &
CLOCK_PID=$!
for _ in $(seq 1 100); do xdotool search --name '^frmZegar$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2  # past the first ticks
: >"$WORK/ticks.log"
# The seconds' last digit: the right half of the seconds' field, as the clock's layout
# has it, at the window's place on the screen, scaled.
# The seconds' field, the last of the layout's three (left, top, right, bottom).
read -r fx fy fr fb <<<"$(sed -n 's/.*kClockFields{.*TRect{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}};.*/\1 \2 \3 \4/p' \
  "$ROOT/src/core/ClockLayout.h")"
[ -n "$fx" ] || { echo "seconds_delay.sh: no seconds' field found in src/core/ClockLayout.h" >&2; exit 1; }
fw=$((fr - fx))
fh=$((fb - fy))
read -r wx wy <<<"$(xwininfo -id "$(xdotool search --name '^frmZegar$' | head -1)" |
  awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')"
"$WORK/seconds_delay" $((wx + (fx + fw / 2) * SCALE)) $((wy + fy * SCALE)) $((fw / 2 * SCALE)) $((fh * SCALE)) \
  "$SECONDS_RUN" >"$WORK/screen.txt"
stats() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) {print "none"; exit}
  p95 = int((NR - 1) * 0.95 + 0.5) + 1; printf "n %d  p50 %.1f ms  p95 %.1f ms  max %.1f ms\n", NR, v[int((NR - 1) / 2) + 1], v[p95], v[NR]}'; }
echo "screen: $(awk '$1 == "change" {print $2}' "$WORK/screen.txt" | stats)"
echo "ticks:  $(sed -n 's/.*tick \([0-9]*\) ms past the half second.*/\1/p' "$WORK/ticks.log" | stats)"
echo "ticks, pixels handed over: $(sed -n 's/.*tick \([0-9]*\) ms past.*handed over \([0-9-]*\) ms later.*/\1 \2/p' "$WORK/ticks.log" | awk '{print $1 + $2}' | stats)"
