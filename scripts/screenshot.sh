#!/usr/bin/env bash
# Makes the README's pictures: docs/screenshot.png, the clock over a desktop, and
# docs/calendar.png, the calendar opened from the clock's menu. The clock runs under
# Xvfb with openbox, in English, at a fixed time (10:09:30 on the day of 1.0.0), so the
# pictures come out the same on every run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" faketime
# A build of its own, without the tests, so that it does not disturb the one the tests use.
export LEDCLOCK_BUILD=${LEDCLOCK_BUILD:-$ROOT/build-shot}
BUILD_TARGET=ledclock configure_and_build -DBUILD_TESTING=OFF >/dev/null
BIN="$(build_dir)/ledclock"

AT='2026-12-16 10:09:30'
SCREEN=640x800x24
CLOCK_LEFT=24
CLOCK_TOP=672    # low enough for the calendar to open above the clock
MARGIN=20        # desktop shown around the windows
TIMEOUT=60       # seconds for each wait; a clock under faketime starts slowly
OUT="$ROOT/docs"

WORK=$(mktemp -d)
CLOCK_PID=""
cleanup() {
  local status=$?
  set +e  # everything is cleaned up, whatever has already ended
  if [ -n "$CLOCK_PID" ]; then
    kill "$CLOCK_PID" 2>/dev/null
    wait "$CLOCK_PID" 2>/dev/null
  fi
  stop_virtual_display
  rm -rf "$WORK"
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "screenshot.sh: $*" >&2
  [ -s "$WORK/clock.log" ] && sed 's/^/  clock: /' "$WORK/clock.log" >&2
  exit 1
}
# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false after SECONDS.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# geometry WINDOW: "X Y W H" of the window on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# frame WINDOW: the window manager's frame around a client window.
frame() { xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}'; }
# colour X Y: the screen's colour at a point, as #RRGGBB.
colour() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
is_red() { [ "$(colour "$1" "$2")" == "#FF0000" ]; }
# grab FILE X Y W H: that part of the screen, without the pointer in it.
grab() { import -window root -crop "$4x$5+$2+$3" +repage "$1"; }
# save FROM TO: the picture as kept in docs: 64 colours at most, which leaves the LED red
# and the desktop's blue exact and the calendar's text as sharp, and no time stamps.
save() { convert "$1" +dither -colors 64 -strip -define png:exclude-chunks=date,time "$2"; }

start_virtual_display "$SCREEN" openbox
read -r SCREEN_W SCREEN_H < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

# The wall clock stands still at AT; the monotonic one, which drives Qt's timers, runs on.
# libfaketime goes straight into the clock, so that CLOCK_PID is the clock's own.
FAKETIME_LIB=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$') || fail "libfaketime is not installed"
env TZ=UTC LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 LANGUAGE='' QT_SCALE_FACTOR=1 \
  LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$AT" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$BIN" "$CLOCK_LEFT" "$CLOCK_TOP" >"$WORK/clock.log" 2>&1 &
CLOCK_PID=$!

# openbox 3.6 may leave a new window's map request unhandled until some other event
# reaches it (about every other start of the clock under a stopped wall clock, which
# sends nothing more); a change to a property of the root window is such an event.
WAKES=0
wake_wm() {
  WAKES=$((WAKES + 1))
  xprop -root -format _LEDCLOCK_SCREENSHOT 32c -set _LEDCLOCK_SCREENSHOT "$WAKES" 2>/dev/null || true
}
clock_window() {
  kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended"
  CLOCK_WIN=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^frmZegar$' 2>/dev/null | head -1)
  [ -n "$CLOCK_WIN" ] || { wake_wm; return 1; }
}
poll "$TIMEOUT" clock_window || fail "the clock did not show within $TIMEOUT s"
read -r CX CY CW CH < <(geometry "$CLOCK_WIN")
[ "$CX,$CY" == "$CLOCK_LEFT,$CLOCK_TOP" ] || fail "the clock is at $CX,$CY, not at $CLOCK_LEFT,$CLOCK_TOP"
xdotool mousemove "$((SCREEN_W - 1))" "$((SCREEN_H - 1))"

# The upper dot between hours and minutes blinks; the picture is taken while it is lit,
# once two such pictures agree (the first ticks have drawn the time and the date line).
DOT_X=$((CX + 104))
DOT_Y=$((CY + 25))
SHOT_X=$((CX - MARGIN)) SHOT_Y=$((CY - MARGIN))
SHOT_W=$((CW + 2 * MARGIN)) SHOT_H=$((CH + 2 * MARGIN))
steady_clock() {
  is_red "$DOT_X" "$DOT_Y" || return 1
  grab "$WORK/clock.png" "$SHOT_X" "$SHOT_Y" "$SHOT_W" "$SHOT_H"
  is_red "$DOT_X" "$DOT_Y" || return 1  # went dark while the picture was taken
  if [ -f "$WORK/clock-before.png" ] &&
    [ "$(compare -metric AE "$WORK/clock.png" "$WORK/clock-before.png" null: 2>&1)" == "0" ]; then
    return 0
  fi
  mv "$WORK/clock.png" "$WORK/clock-before.png"
  return 1
}
poll "$TIMEOUT" steady_clock || fail "the clock did not settle within $TIMEOUT s"
save "$WORK/clock.png" "$OUT/screenshot.png"

# The menu, from a right click on a lit segment of the hours (the right side of the 1),
# then its second item, Calendar.
MENU_X=$((CX + 38))
MENU_Y=$((CY + 16))
is_red "$MENU_X" "$MENU_Y" || fail "no lit segment at $MENU_X,$MENU_Y to click"
xdotool mousemove "$MENU_X" "$MENU_Y" click 3
menu_open() { xdotool search --onlyvisible --pid "$CLOCK_PID" 2>/dev/null | grep -q -v -x "$CLOCK_WIN"; }
poll "$TIMEOUT" menu_open || fail "the menu did not open"
sleep 0.2
xdotool key Down Down Return
calendar_window() {
  CAL_WIN=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Kalendarz$' 2>/dev/null | head -1)
  [ -n "$CAL_WIN" ] || { wake_wm; return 1; }
}
poll "$TIMEOUT" calendar_window || fail "the calendar did not open"
xdotool mousemove "$((SCREEN_W - 1))" "$((SCREEN_H - 1))"

# The calendar and the clock together, once the calendar has stopped moving and the
# clock's dots are lit again.
CAL_AT=""
calendar_placed() {
  local now
  now=$(geometry "$(frame "$CAL_WIN")")
  [ "$now" == "$CAL_AT" ] && return 0
  CAL_AT=$now
  sleep 0.2
  return 1
}
poll "$TIMEOUT" calendar_placed || fail "the calendar did not come to rest"
read -r FX FY FW FH <<<"$CAL_AT"
[ $((FY + FH)) -le "$CY" ] || fail "the calendar opened at ${FX},${FY} ${FW}x${FH}, not above the clock"
LEFT=$(( (FX < CX ? FX : CX) - MARGIN ))
TOP=$(( (FY < CY ? FY : CY) - MARGIN ))
RIGHT=$(( (FX + FW > CX + CW ? FX + FW : CX + CW) + MARGIN ))
BOTTOM=$(( (FY + FH > CY + CH ? FY + FH : CY + CH) + MARGIN ))
if [ "$LEFT" -lt 0 ] || [ "$TOP" -lt 0 ] || [ "$RIGHT" -gt "$SCREEN_W" ] || [ "$BOTTOM" -gt "$SCREEN_H" ]; then
  fail "the calendar at ${FX},${FY} ${FW}x${FH} leaves no room for the picture"
fi
SHOT_X=$LEFT SHOT_Y=$TOP SHOT_W=$((RIGHT - LEFT)) SHOT_H=$((BOTTOM - TOP))
rm -f "$WORK/clock-before.png"
poll "$TIMEOUT" steady_clock || fail "the calendar did not settle within $TIMEOUT s"
save "$WORK/clock.png" "$OUT/calendar.png"

echo "Saved $OUT/screenshot.png and $OUT/calendar.png (the clock at $AT)"
