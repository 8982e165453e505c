#!/usr/bin/env bash
# End-to-end checks of what a user makes of the clock: dragged where they want it and
# found there next time, and a look of their own from the settings file. Under Xvfb with
# openbox.
set -uo pipefail
BIN=$(realpath "${1:?usage: yours.sh path/to/ledclock [path/to/shape_probe]}")
SHAPE_PROBE=${2:+$(realpath "$2")}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools "${DISPLAY_TOOLS[@]}" faketime xrandr
source "$ROOT/tests/e2e/lib.sh"
BIN=$(own_copy "$BIN")
SETTINGS=$WORK/ledclock.ini
STATE=$WORK/env/state/ledclock/state.ini


start_virtual_display 1024x768x24

echo "# dragged, and found there next time"
no_settings
start_clock
check "starts at the default place" equals "$(pos)" "643,613"
check "writes no state before a drag" equals "$(ls "$WORK/env/state" 2>/dev/null)" ""
read -r x y <<<"$(lit_point "$CLOCK_WIN")"
xdotool mousemove "$x" "$y" click 1
sleep 0.3
check "a click does not move it" equals "$(pos)" "643,613"
check "nor writes anything" equals "$(ls "$WORK/env/state" 2>/dev/null)" ""
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 2)) "$y" mouseup 1
sleep 0.3
check "nor does a press that moves less than the drag distance" equals "$(pos)" "643,613"
# At once after that click, so that the press comes as a double click.
xdotool mousemove "$x" "$y" click 1 mousedown 1 mousemove $((x - 40)) "$y" mousemove $((x - 100)) "$y" mouseup 1
sleep 0.3
check "a drag that starts as a double click moves it too" equals "$(pos)" "543,613"
drag_clock 100 0
drag_clock -300 -200
check "a drag moves it by the pointer's path" equals "$(pos)" "343,413"
check "the place is kept per monitor" equals "$(tr '\n' ' ' <"$STATE")" "[polozenie] monitor=screen left=343 top=413 "
check "written whole, no temporary file left" equals "$(ls "$WORK/env/state/ledclock")" "state.ini"
check_drag_limits
start_clock
check "restarted, it is found where it was dragged" equals "$(pos)" "$(sed -n 's/^left=//p' "$STATE"),$(sed -n 's/^top=//p' "$STATE")"
check_kept_place_rows "$(cat <<'CASES'
garbled \x00\x01[polozenie\xff\nleft=\n
out-of-range [polozenie]\nmonitor=screen\nleft=99999\ntop=5\n
another-monitor's [polozenie]\nmonitor=HDMI-9\nleft=10\ntop=10\n
CASES
)"
settings "Przesuwanie=0"
start_clock
drag_clock -300 -200
check "Przesuwanie=0 locks it" equals "$(pos)" "643,613"
settings "ZapamietajPolozenie=0"
start_clock
drag_clock -300 -200
check "ZapamietajPolozenie=0 drags" equals "$(pos)" "343,413"
check "without remembering" equals "$(ls "$WORK/env/state/ledclock" 2>/dev/null)" ""
no_settings

echo "# on the monitor it was dragged to"
stop_clock
stop_virtual_display
start_virtual_display 2048x768x24
xrandr --setmonitor LEFT 1024/271x768/203+0+0 screen >/dev/null
xrandr --setmonitor '*RIGHT' 1024/271x600/159+1024+168 none >/dev/null
start_clock
home=$(pos)
check "the default place is on the primary monitor" equals "$home" "$((1024 + 643)),$((168 + 445))"
drag_clock $((-1024 - 300)) -300
check "dragged onto the other monitor" equals "$(pos)" "$((643 - 300)),$((168 + 445 - 300))"
check "kept on that monitor" contains "$(cat "$STATE")" "monitor=LEFT"
start_clock
check "found there after a restart" equals "$(pos)" "$((643 - 300)),$((168 + 445 - 300))"
xrandr --delmonitor LEFT >/dev/null
for i in $(seq 1 40); do [ "$(pos)" == "$home" ] && break; sleep 0.1; done
check "its monitor removed: the default place" equals "$(pos)" "$home"
start_clock
check "and there after a restart" equals "$(pos)" "$home"

echo "# a look of one's own"
stop_clock
stop_virtual_display
start_virtual_display 1600x1000x24
FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep -m1 'libfaketime.so.1$')
at_time() {  # at_time "YYYY-MM-DD HH:MM:SS" [ARGS...]: the clock on a frozen wall clock
  local when=$1
  shift
  CLOCK_PREFIX=(env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$when" FAKETIME_DONT_FAKE_MONOTONIC=1
    FONTCONFIG_FILE="$FAKED_TIME_FONTS")
  start_clock "$@"
  CLOCK_PREFIX=()
  look_shot
}

settings "KolorCyfr=clLime" "KolorWygaszonych=#400000" "Zegar12h=1"
at_time "2012-07-05 13:05:07" 100 100
check "lit bars in the given colour" equals "$(at 156 16)" "#00FF00"
check "the date line too" contains "$(colours_of 361x30+100+165)" "#00FF00"
check "and no red left" lacks "$(colours_of 361x105+100+100)" "#FF0000"
check "12-hour: the first digit dark at 13:05" equals "$(at 22 6) $(at 6 16) $(at 38 16)" "#400000 #400000 #400000"
check "12-hour: 1 in the second digit" equals "$(at 83 16) $(at 67 6)" "#00FF00 #400000"
check "unlit bars in their colour take the pointer" equals "$(window_under 122 106)" "$(frame_of "$CLOCK_WIN")"
check "black between the cells still lets it through" equals "$(window_under 144 130)" \
  "$(xwininfo -root | awk '/Window id/{print $4}')"

while read -r scale width height; do
  settings "Skala=$scale"
  at_time "2012-07-05 09:05:07" 100 100
  check "Skala=$scale: ${width}x$height" equals "$(size)" "${width}x$height"
done <<<"$SCALE_SIZES"
check "Skala=400: bars lit at four times their place" equals "$(at 38 16 400) $(at 22 29 400)" "#FF0000 #3A6EA5"

settings "Sekundy=0"
at_time "2012-07-05 09:05:07" 100 100
read -r width _ <<<"$(size | tr x ' ')"
check "no seconds: narrower" equals "$([ "$width" -lt 361 ] && [ "$width" -ge 208 ] && echo yes)" yes
shot_colours=$(colours_of "1x40+$((100 + width))+100")
check "no seconds: nothing right of the window" lacks "$shot_colours" "#FF0000"
digits_left=$(( (width - 208) / 2 ))
check "no seconds: hours 09 and minutes 05, centred" equals \
  "$(at $((digits_left + 83)) 16) $(at $((digits_left + 83)) 42) $(at $((digits_left + 201)) 42)" "#FF0000 #FF0000 #FF0000"

settings "Mruganie=0"
start_clock 100 100
check "Mruganie=0: a dot sampled in both halves of the second" sample_halves 204 125
check "Mruganie=0: the dots stay lit" equals "$(halves_colours)" "#FF0000"

settings "Krycie=50"
start_clock 100 100
opacity=$(xprop -id "$CLOCK_WIN" _NET_WM_WINDOW_OPACITY | awk '/= /{ printf "%.2f", $3 / 4294967295 }')
check "Krycie=50: the window's opacity" equals "$opacity" "0.50"

settings "KolorCyfr=#000000" "KolorWygaszonych=clBlack" "Skala=1000" "Zegar12h=2" "Sekundy=x" "Mruganie=" \
  "Krycie=5" "Warstwa=gdzies" "Przesuwanie=-1"
at_time "2012-07-05 13:05:07" 100 100
# 13:05:07 in 24 hours: the first digit 1 lights its upper right bar; the seconds are there.
check "bad values: the clock as it always was" equals "$(size) $(at 38 16) $(at 22 6) $(at 319 16)" \
  "361x105 #FF0000 #3A6EA5 #FF0000"
check "bad values: no opacity set" lacks "$(xprop -id "$CLOCK_WIN" _NET_WM_WINDOW_OPACITY)" "= "

echo "passed $PASSED, failed $FAILED"
[ "$FAILED" -eq 0 ]
