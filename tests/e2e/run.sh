#!/usr/bin/env bash
# End-to-end checks of the real clock under Xvfb with openbox: placement, window
# states, the transparency shape, the live digits, the menu, the calendar window,
# the close command and the text mode.
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
BIN=$(realpath "${1:?usage: run.sh path/to/ledclock [path/to/shape_probe]}")
SHAPE_PROBE=${2:+$(realpath "$2")}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools "${DISPLAY_TOOLS[@]}" faketime
source "$ROOT/tests/e2e/lib.sh"
BIN=$(own_copy "$BIN")

start_virtual_display 1024x768x24
ROOT_WIN=$(xwininfo -root | awk '/Window id/{print $4}')

echo "# placement"
start_clock
check "default place 643,613 and size 361x105" equals "$(client_pos "$CLOCK_WIN")" "643,613 361x105"
check "states: above, no taskbar, no pager" contains "$(net_state)" "_NET_WM_STATE_ABOVE"
check "skip taskbar" contains "$(net_state)" "_NET_WM_STATE_SKIP_TASKBAR"
check "skip pager" contains "$(net_state)" "_NET_WM_STATE_SKIP_PAGER"
check "_NET_WM_PID" contains "$(xprop -id "$CLOCK_WIN" _NET_WM_PID)" "= $CLOCK_PID"
# The X server draws the clock from the pixels it keeps, so the toolkit never flushes it
# and would never answer a window manager's sync request: none is offered.
protocols=$(xprop -id "$CLOCK_WIN" WM_PROTOCOLS)
check "closes on request, offers no sync request" \
  equals "$([[ "$protocols" == *WM_DELETE_WINDOW* && "$protocols" != *_NET_WM_SYNC_REQUEST* ]] && echo yes)" yes
check "managed by the window manager" contains "$(xprop -root _NET_CLIENT_LIST)" "$(hexid "$CLOCK_WIN")"
while read -r expected args; do
  eval "start_clock $args"
  check "arguments $args" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "$expected"
done <<<"$PLACEMENT_CASES"

echo "# shape and digits at a faked time"
# libfaketime preloaded straight into the clock, so the clock keeps its own pid
FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep -m1 'libfaketime.so.1$')
CLOCK_PREFIX=(env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2012-07-05 09:05:07" FAKETIME_DONT_FAKE_MONOTONIC=1
  FONTCONFIG_FILE="$FAKED_TIME_FONTS")
start_clock 100 100
CLOCK_PREFIX=()
import -window root "$WORK/fake.png"
# Interior points of the seven bars of a cell at x (clock field cells are 45 wide).
lit_bars() {  # lit_bars CELL_X DIGIT: each bar lit as the digit is drawn, the desktop elsewhere
  local x=$1 y=100 g=$2 out="" shot=${SHOT:-$WORK/fake.png}
  # The digits these checks show, as a seven-segment display draws them.
  local -A lit=([0]="top ul ur ll lr bottom" [5]="top ul mid lr bottom" [7]="top ur lr" [9]="top ul ur mid lr")
  local bars=("top 22 6" "ul 6 16" "ur 38 16" "mid 22 29" "ll 6 42" "lr 38 42" "bottom 22 52")
  local b name dx dy want got
  for b in "${bars[@]}"; do
    read -r name dx dy <<<"$b"
    want="#3A6EA5"; [[ " ${lit[$g]} " == *" $name "* ]] && want="#FF0000"
    got=$(pixel "$shot" $((x + dx)) $((y + dy)))
    [ "$got" == "$want" ] || out+=" $name=$got"
  done
  [ -z "$out" ] || { echo "     digit $g at $x:$out"; return 1; }
}
digits_at() {  # digits_at CELL_X GLYPH [CELL_X GLYPH ...]: each digit drawn in full
  while [ $# -ge 2 ]; do
    lit_bars "$1" "$2" || return 1
    shift 2
  done
}
check "hours 09" digits_at 100 0 145 9
check "minutes 05" digits_at 218 0 263 5
check "seconds 07" digits_at 336 0 381 7
check "black between the digits shows the desktop" equals "$(pixel "$WORK/fake.png" 144 130)" "#3A6EA5"
check "a lit point takes the pointer" equals "$(window_under 122 106)" "$(frame_of "$CLOCK_WIN")"
check "a black point lets it through" equals "$(window_under 144 130)" "$ROOT_WIN"
check "the date line is seen" contains "$(convert "$WORK/fake.png" -crop 361x30+100+165 -format %c histogram:info:- )" "#FF0000"

all_digits() {  # all_digits SHOT: 09:05:07 drawn in full on SHOT
  SHOT=$1 digits_at 100 0 145 9 218 0 263 5 336 0 381 7
}

echo "# what comes into view is drawn at once"
check "a dot sampled in both halves of the second" sample_halves 204 125
check "a dot shows red or the desktop, never black" lacks "$HALVES" "#000000"
check "the dots light up" contains "$HALVES" "#FF0000"
check "the dots go out" contains "$HALVES" "#3A6EA5"
xdotool mousemove 122 106 click 3
wait_for popup_of_clock >/dev/null
xdotool key Escape
sleep 0.1  # well within one tick
import -window root "$WORK/uncovered.png"
check "the menu closed: the digits beneath are whole" all_digits "$WORK/uncovered.png"
check "the menu closed: no black shows" lacks "$(convert "$WORK/uncovered.png" -crop 361x105+100+100 -format %c histogram:info:-)" "#000000"
start_clock 100 100  # the real time from here
xdotool windowunmap "$CLOCK_WIN"
sleep 0.3
xdotool windowmap "$CLOCK_WIN"
sleep 0.8
check "unmapped and mapped again: it keeps ticking" changes_within 3 screen_sum 90x60+336+100
import -window root "$WORK/remapped2.png"
check "unmapped and mapped again: the digits are seen" contains "$(convert "$WORK/remapped2.png" -crop 361x60+100+100 -format %c histogram:info:- )" "#FF0000"
check "unmapped and mapped again: no black shows" lacks "$(convert "$WORK/remapped2.png" -crop 361x105+100+100 -format %c histogram:info:-)" "#000000"

echo "# the ticks keep to the wall clock's half seconds"
echo "+0" >"$WORK/faketime"
CLOCK_PREFIX=(env LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$WORK/faketime" FAKETIME_NO_CACHE=1
  FAKETIME_DONT_FAKE_MONOTONIC=1 QT_LOGGING_RULES=ledclock.ticks.debug=true FONTCONFIG_FILE="$FAKED_TIME_FONTS")
start_clock 100 100
CLOCK_PREFIX=()
sleep 1.5
echo "+0.25" >"$WORK/faketime"  # the wall clock jumps a quarter of a second ahead
sleep 2.5
tick_times() { sed -n 's/.*tick \([0-9]*\) ms past the half second.*/\1/p' "$WORK/clock.log"; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR ? v[int((NR + 1) / 2)] : "none")}'; }
at_most() { [ "$1" != none ] && [ "$1" -le "$2" ] || { echo "     $1 is over $2"; return 1; }; }
before=$(tick_times | awk '$1 >= 200 {exit} {print}' | tail -n +2 | median)
after=$(tick_times | awk 'seen {print} $1 >= 200 {seen = 1}' | median)
check "the ticks come just after the half seconds" at_most "$before" 15
check "a jump of the wall clock is seen" test -n "$(tick_times | awk '$1 >= 200')"
check "after the jump the ticks are back on the half seconds" at_most "$after" 15

echo "# stay on top"
xmessage -geometry 300x200+150+50 "another window" &
sleep 0.8
start_clock 100 100
OTHER=$(xdotool search --name '^xmessage$' | head -1)
menu_choose 1 138 116
check "off: ABOVE removed" lacks "$(net_state)" "_NET_WM_STATE_ABOVE"
check "off: clock at the bottom of the stacking order" equals "$(stacking | awk '{print $1}')" "$(hexid "$CLOCK_WIN")"
check "off: still mapped where it was" equals "$(client_pos "$CLOCK_WIN")" "100,100 361x105"
check "off: the other window covers it" equals "$(window_under 200 110)" "$(frame_of "$OTHER")"
xdotool mousemove 138 116 click 3  # not covered at this point: the other window starts at x 150
sleep 0.3; xdotool key Escape
check "off: clicking it does not raise it above again" lacks "$(net_state)" "_NET_WM_STATE_ABOVE"
# What the clock was told stays: under a window manager started anew, and minimised (it
# shows itself again at once).
old_wm=$(xprop -root _NET_SUPPORTING_WM_CHECK)
HOME=$WM_HOME openbox --replace >/dev/null 2>&1 &
for _ in $(seq 1 100); do
  now_wm=$(xprop -root _NET_SUPPORTING_WM_CHECK)
  [[ "$now_wm" == *"window id"* && "$now_wm" != "$old_wm" ]] && break
  sleep 0.05
done
WM_PID=$!
sleep 0.3
check "off: a new window manager keeps it off" lacks "$(net_state)" "_NET_WM_STATE_ABOVE"
xdotool windowminimize "$CLOCK_WIN"
sleep 0.5
check "off: minimised, it shows itself again" contains "$(map_state "$CLOCK_WIN")" "IsViewable"
check "off: and is still not on top" lacks "$(net_state)" "_NET_WM_STATE_ABOVE"
menu_choose 1 138 116
check "on: ABOVE again" contains "$(net_state)" "_NET_WM_STATE_ABOVE"
check "on: clock last in the stacking order" equals "$(stacking | awk '{print $NF}')" "$(hexid "$CLOCK_WIN")"
check "on: shape survives" equals "$(window_under 144 130)" "$ROOT_WIN"
pkill -P $$ xmessage 2>/dev/null

echo "# calendar"
start_clock 300 700
for round in 1 2; do
  menu_choose 2 338 716
  CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
  check "calendar $round opens" test -n "$CAL"
  [ -n "$CAL" ] || continue
  FRAME=$(frame_of "$CAL")
  read -r pos size <<<"$(client_pos "$FRAME")"
  check "calendar $round: frame left on the clock's left" equals "${pos%,*}" "300"
  check "calendar $round: frame bottom 10 above the clock" equals "$(( ${pos#*,} + ${size#*x} ))" "690"
  check "calendar $round: active" equals "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" "$(hexid "$CAL")"
  check "calendar $round: above the clock" equals "$(stacking | awk '{print $NF}')" "$(hexid "$CAL")"
  check "calendar $round: the seconds go on changing" changes_within 3 screen_sum 90x60+536+700
  xdotool mousemove 338 716 click 3
  sleep 0.3
  OTHERS=$(xdotool search --onlyvisible --pid "$CLOCK_PID" 2>/dev/null | grep -v -x -e "$CLOCK_WIN" -e "$CAL")
  check "calendar $round: the clock's menu does not open" equals "$OTHERS" ""
  xdotool windowactivate --sync "$CAL" key alt+F4 2>/dev/null
  sleep 0.5
  check "calendar $round: closes" test -z "$(xdotool search --onlyvisible --name '^Kalendarz$')"
  check "calendar $round: the clock goes on" kill -0 "$CLOCK_PID"
done
start_clock 100 20
menu_choose 2 138 36
CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
read -r pos size <<<"$(client_pos "$(frame_of "$CAL")")"
check "calendar of a clock near the top stays on the screen" test "${pos#*,}" -ge 0 -a $(( ${pos#*,} + ${size#*x} )) -le 768
xdotool key alt+F4
sleep 0.3

echo "# close command"
start_clock 100 100
menu_choose 3 138 116
for i in $(seq 1 20); do kill -0 "$CLOCK_PID" 2>/dev/null || break; sleep 0.05; done
wait "$CLOCK_PID"
check "close ends the program with status 0" equals "$?" "0"
CLOCK_PID=""

echo "# close request"
start_clock 100 100
xdotool windowactivate --sync "$CLOCK_WIN" key alt+F4 2>/dev/null
for i in $(seq 1 40); do kill -0 "$CLOCK_PID" 2>/dev/null || break; sleep 0.05; done
wait "$CLOCK_PID"
check "closing the window ends the program with status 0" equals "$?" "0"
CLOCK_PID=""

echo "# text mode"
dl() { env -u DISPLAY LC_ALL="$1" "$BIN" --date-line "${@:2}"; }
check "default format" equals "$(dl en_US.UTF-8 --at 2012-07-05T14:05:09)" "Thursday, 05.07.2012"
check "Polish day name" equals "$(dl pl_PL.UTF-8 --at 2012-07-05T14:05:09)" "czwartek, 05.07.2012"
check "format option" equals "$(dl en_US.UTF-8 --format 'h:mm am/pm' --at 2012-07-05T14:05:09)" "2:05 pm"
for locale in "" C POSIX xx_YY.UTF-8 en_US.UTF-8; do
  check "locale '$locale' reads in English" equals \
    "$(env -i PATH="$PATH" "${TEST_ENV[@]}" ${locale:+LANG=$locale} "$BIN" --date-line --at 2012-07-05T14:05:09 2>/dev/null)" "Thursday, 05.07.2012"
done
check "12-hour locale" equals "$(dl en_US.UTF-8 --format t --at 2012-07-05T00:30:00)" "12:30 AM"
check "time zone change kept out of the text" equals "$(TZ=Europe/Warsaw dl pl_PL.UTF-8 --format 'dddd hh:nn' --at 2012-03-25T03:00:00)" "niedziela 03:00"
mkdir -p "$WORK/app" && cp "$BIN" "$WORK/app/clock"
printf '[ogolne]\r\nFormatDaty = hh:nn\r\n' >"$WORK/app/clock.ini"
check "settings file beside the program" equals "$(env -u DISPLAY LC_ALL=en_US.UTF-8 "$WORK/app/clock" --date-line --at 2012-07-05T14:05:09)" "14:05"
env -u DISPLAY "$BIN" --date-line --at 2012-13-05T00:00:00 >/dev/null 2>&1
check "malformed --at exits 2" equals "$?" "2"
env -u DISPLAY "$BIN" --frobnicate >/dev/null 2>"$WORK/err"
check "unknown option exits 2 with usage" equals "$?:$(grep -c usage "$WORK/err")" "2:1"

echo "e2e: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
