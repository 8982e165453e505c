#!/usr/bin/env bash
# The Windows clock under Wine as its user makes it theirs: dragged where they want it
# and found there next time, a look of their own from the settings file beside the exe,
# and its layer among the other windows.
#   wine_yours.sh path/to/ledclock.exe [path/to/linux/ledclock [path/to/shape_probe [path/to/typed_window]]]
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TYPED_WINDOW=${4:+$(realpath "$4")}
source "$ROOT/tests/e2e/wine_lib.sh"
require_tools wmctrl

# The shared rows start the clock so.
start_clock() { run_clock -- "$@"; }
STATE_DIR=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local)/ledclock
STATE=$STATE_DIR/state.ini
SETTINGS=$APP/ledclock.ini
state_files() { ls -A "$STATE_DIR" 2>/dev/null | tr '\n' ' '; }

echo "# dragged, and found there next time (${SECONDS}s in)"
no_settings
rm -rf "$STATE_DIR"
run_clock --
check "starts at the default place" equals "$(pos)" "643,613"
read -r x y <<<"$(lit_point "$CLOCK_WIN")"
xdotool mousemove "$x" "$y" click 1
sleep 0.3
check "a click does not move it" equals "$(pos)" "643,613"
check "nor writes anything" equals "$(state_files)" ""
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 2)) "$y" mouseup 1
sleep 0.3
check "nor does a press that moves less than the drag distance" equals "$(pos)" "643,613"
drag_clock 100 0
drag_clock -300 -200
check "a drag moves it by the pointer's path" equals "$(pos)" "443,413"
check "the place is kept per monitor" equals "$(tr -d '\r' <"$STATE" | tr '\n' ' ')" \
  '[polozenie] monitor=\\.\DISPLAY1 left=443 top=413 '
check "written whole, no temporary file left" equals "$(state_files)" "state.ini "
check_drag_limits
run_clock --
check "restarted, it is found where it was dragged" equals "$(pos)" \
  "$(tr -d '\r' <"$STATE" | sed -n 's/^left=//p'),$(tr -d '\r' <"$STATE" | sed -n 's/^top=//p')"
check_kept_place_rows "$(cat <<'CASES'
garbled \x00\x01[polozenie\xff\nleft=\n
out-of-range [polozenie]\nmonitor=\\\\.\\DISPLAY1\nleft=99999\ntop=5\n
off-its-monitor [polozenie]\nmonitor=\\\\.\\DISPLAY1\nleft=1020\ntop=700\n
another-monitor's [polozenie]\nmonitor=\\\\.\\DISPLAY9\nleft=10\ntop=10\n
CASES
)"
settings "Przesuwanie=0"
run_clock --
drag_clock -300 -200
check "Przesuwanie=0 locks it" equals "$(pos)" "643,613"
settings "ZapamietajPolozenie=0"
run_clock --
drag_clock -300 -200
check "ZapamietajPolozenie=0 drags" equals "$(pos)" "343,413"
check "without remembering" equals "$(state_files)" ""
no_settings

echo "# a look of one's own (${SECONDS}s in)"
AT_1305=(FAKETIME="2012-07-05 13:05:07")

settings "KolorCyfr=clLime" "KolorWygaszonych=#400000" "Zegar12h=1" "Skala=150"
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_1305[@]}" -- 100 100
look_shot
keep_shot "$WORK/look.png" green-12h-150.png
check "150 %: 542x158" equals "$(size)" "542x158"
check "only the two colours and the desktop show" equals "$(colours_of 542x158+100+100)" "#00FF00 #3A6EA5 #400000 "
check "lit bars in the given colour" equals "$(at 156 16 150) $(at 83 16 150)" "#00FF00 #00FF00"
check "12-hour: the first digit dark at 13:05" equals "$(at 22 6 150) $(at 6 16 150) $(at 38 16 150)" \
  "#400000 #400000 #400000"
check "the date line in the given colour" contains "$(colours_of 542x60+100+195)" "#00FF00"
check "unlit bars in their colour take the pointer" equals "$(window_under 133 109)" "$(frame_of "$CLOCK_WIN")"
check "black between the cells still lets it through" equals "$(window_under 166 145)" "$ROOT_WIN"

settings "KolorCyfr=#FFFF00" "KolorWygaszonych=\$00000040"
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
look_shot
cp "$WORK/look.png" "$WORK/win-look.png"
keep_shot "$WORK/win-look.png" yellow.png
check "#RRGGBB and \$00BBGGRR" equals "$(colours_of 361x105+100+100)" "#3A6EA5 #400000 #FFFF00 "
if [ -n "$LINUX_BIN" ]; then
  # The Linux clock reads the same file beside it.
  cp "$LINUX_BIN" "$APP/ledclock"
  LINUX_BIN=$APP/ledclock run_linux_clock LC_ALL=en_US.UTF-8 "${TEST_ENV[@]}" "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
  shot "$WORK/linux-look.png"
  keep_shot "$WORK/linux-look.png" linux-yellow.png
  check "the LED fields in the look's colours as on Linux" led_like_linux "$WORK/win-look.png" "$WORK/linux-look.png" 1
  rm -f "$APP/ledclock"
fi

while read -r scale width height; do
  settings "Skala=$scale"
  run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 0 0
  check "Skala=$scale: ${width}x$height" equals "$(size)" "${width}x$height"
done <<<"$SCALE_SIZES"

settings "Sekundy=0"
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
look_shot
read -r width height <<<"$(size | tr x ' ')"
check "no seconds: narrower, as wide as the date line" equals "$([ "$width" -lt 361 ] && [ "$width" -gt 208 ] && echo yes)" yes
check "no seconds: nothing right of the window" lacks "$(colours_of "20x105+$((100 + width))+100")" "#FF0000"
digits_left=$(((width - 208) / 2))
check "no seconds: hours 09 and minutes 05, centred" equals \
  "$(at $((digits_left + 83)) 16) $(at $((digits_left + 83)) 42) $(at $((digits_left + 201)) 42) $(at $((digits_left + 160)) 29)" \
  "#FF0000 #FF0000 #FF0000 $DESKTOP"
check "no seconds: the date line centred" equals "$(convert "$WORK/look.png" -crop "${width}x40+100+165" +repage -trim -format '%[fx:abs(page.x - (page.width - w - page.x)) <= 1]' info:)" 1

settings "Mruganie=0"
run_clock LC_ALL=en_US.UTF-8 -- 100 100
check "Mruganie=0: a dot sampled in both halves of the second" sample_halves 204 125
check "Mruganie=0: the dots stay lit" equals "$(halves_colours)" "#FF0000"

settings "Krycie=50"
run_clock -- 100 100
opacity=$(xprop -id "$CLOCK_WIN" _NET_WM_WINDOW_OPACITY | awk '/= /{ printf "%.2f", $3 / 4294967295 }')
check "Krycie=50: the window's opacity" equals "$opacity" "0.50"

# The zip's sample settings file, every key at its default: the clock as it always was.
ZIP=$(ls "$(dirname "$EXE_BUILT")"/ledclock-*-windows-x86_64.zip 2>/dev/null | head -1)
if [ -n "$ZIP" ] && command -v unzip >/dev/null; then
  no_settings
  run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
  look_shot
  # The hours, the minutes and the date line: not the dots, which blink.
  parts() { echo "$(size) $(crop "$WORK/look.png" 90x60+100+100) $(crop "$WORK/look.png" 90x60+218+100) $(crop "$WORK/look.png" 361x45+100+160)"; }
  plain=$(parts)
  unzip -o -q -j "$ZIP" '*/ledclock.ini' -d "$APP"
  check "the zip's sample settings hold every key" equals \
    "$(grep -c -E '^(KolorCyfr|Skala|Zegar12h|Sekundy|Mruganie|Krycie|Warstwa|Przesuwanie|ZapamietajPolozenie)=' "$APP/ledclock.ini")" 9
  run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
  look_shot
  check "the zip's sample settings: the clock as it always was" equals "$(parts)" "$plain"
  check "the zip's sample settings: on top" contains "$(net_state)" _NET_WM_STATE_ABOVE
else
  echo "skipped: the zip's sample settings (no zip beside the exe, or no unzip)"
fi

settings "KolorCyfr=#000000" "KolorWygaszonych=clBlack" "Skala=1000" "Zegar12h=2" "Sekundy=x" "Mruganie=" \
  "Krycie=5" "Warstwa=gdzies" "Przesuwanie=-1"
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_1305[@]}" -- 100 100
look_shot
check "bad values: the clock as it always was" equals "$(size) $(at 38 16) $(at 22 6) $(at 319 16)" \
  "361x105 #FF0000 $DESKTOP #FF0000"
check "bad values: no opacity set" lacks "$(xprop -id "$CLOCK_WIN" _NET_WM_WINDOW_OPACITY)" "= "
check "bad values: on top" contains "$(net_state)" _NET_WM_STATE_ABOVE
no_settings

echo "# layers (${SECONDS}s in)"
if [ -z "$TYPED_WINDOW" ]; then
  echo "skipped: layers need the typed_window tool"
else
  OTHER_PIDS=()
  # other_window COLOUR: a normal window over the clock's hours, the rest left clear.
  # The minutes' first digit, 0 all through a row on the faked clock, is clicked at its
  # upper right bar (CX,CY).
  other_window() {
    rm -f "$WORK/typed.id"
    "$TYPED_WINDOW" other normal 180x200+50+50 "$1" >"$WORK/typed.id" &
    OTHER_PIDS+=($!)
    OTHER=$(wait_for head -1 "$WORK/typed.id")
    until_true 50 viewable "$OTHER"
  }
  close_others() { for p in "${OTHER_PIDS[@]}"; do kill "$p" 2>/dev/null; done; OTHER_PIDS=(); }
  viewable() { map_state "$1" | grep -q IsViewable; }
  state() { if [[ "$(net_state)" == *_NET_WM_STATE_ABOVE* ]]; then echo ABOVE; else echo none; fi; }
  # seen_at_hours: what shows at the hours' lit point: the clock (red) or the window over it.
  seen_at_hours() { shot "$WORK/layer.png"; pixel "$WORK/layer.png" "$LX" "$LY"; }
  seen_is() { [ "$(seen_at_hours)" == "$1" ]; }
  seen_becomes() { until_true 30 seen_is "$1"; seen_at_hours; }
  state_is() { [ "$(state)" == "$1" ]; }
  clock_active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" == "$(hexid "$CLOCK_WIN")" ]; }
  # Warstwa (- for none), the state at start, after the stay-on-top item and after it
  # again, and what a click on the clock (its minutes, clear of the window) does to it
  # under a normal window: brings it up (over), or nothing Wine can show (-: openbox
  # raises the window it is clicked in, and Wine restacks its windows in X only ever
  # upwards, so a clock on the desktop cannot go back under a window not Wine's own).
  while read -r layer start toggled clicked; do
    row="Warstwa ${layer/-/default}"
    if [ "$layer" == - ]; then no_settings; else settings "Warstwa=$layer"; fi
    run_clock "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
    read -r LX LY < <(lit_point "$CLOCK_WIN")
    CX=$((100 + 118 + 38)) CY=116
    check "$row: $start at start" equals "$(state)" "$start"
    check "$row: no taskbar or pager entry" equals \
      "$(net_state | grep -o '_NET_WM_STATE_SKIP_[A-Z]*' | sort | tr '\n' ' ')" "_NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_SKIP_TASKBAR "
    other_window FFFFFF
    if [ "$start" == ABOVE ]; then
      check "$row: over a new window" equals "$(seen_becomes '#FF0000')" "#FF0000"
    else
      check "$row: under a new window" equals "$(seen_becomes '#FFFFFF')" "#FFFFFF"
    fi
    xdotool mousemove "$CX" "$CY" click 1
    check "$row: a click on it makes it the active window" until_true 50 clock_active
    if [ "$clicked" == over ]; then
      check "$row: and brings it up" equals "$(seen_becomes '#FF0000')" "#FF0000"
    else
      echo "     not checkable under Wine: whether a click leaves the clock under the window"
    fi
    choose 1 "$CX" "$CY"
    check "$row: the stay-on-top item: $toggled" equals "$(until_true 30 state_is "$toggled"; state)" "$toggled"
    choose 1 "$CX" "$CY"
    check "$row: and again: $start" equals "$(until_true 30 state_is "$start"; state)" "$start"
    if [ "$start" != ABOVE ]; then
      xdotool windowactivate "$OTHER" 2>/dev/null
      check "$row: under the window it activates" equals "$(seen_becomes '#FFFFFF')" "#FFFFFF"
    fi
    # openbox hides every window Wine makes through "Show desktop": Wine gives a program
    # no say in the window's type, which is what openbox goes by.
    wmctrl -k on
    until_true 30 eval '! viewable "$CLOCK_WIN"'
    echo "     not checkable under Wine: the clock through Show desktop ($(map_state "$CLOCK_WIN" | sed 's/.*: //'))"
    wmctrl -k off
    check "$row: back after Show desktop" until_true 30 viewable "$CLOCK_WIN"
    check "$row: $start after Show desktop" equals "$(state)" "$start"
    close_others
  done <<'ROWS'
-        ABOVE none  over
normalna none  ABOVE over
pulpit   none  ABOVE -
ROWS
  no_settings
fi

echo "# on the monitor it was dragged to (${SECONDS}s in)"
# A display of two monitors, the primary on the right: Wine's server and programs start
# again on it.
stop_clock
cleanup_more
stop_virtual_display
start_virtual_display 2048x768x24
"$WINESERVER" -p
xrandr --setmonitor LEFT 1024/271x768/203+0+0 screen >/dev/null
xrandr --setmonitor '*RIGHT' 1024/271x600/159+1024+168 none >/dev/null
no_settings
rm -rf "$STATE_DIR"
run_clock --
check "the default place is on the primary monitor" equals "$(pos)" "$((1024 + 643)),$((168 + 445))"
drag_clock $((-1024 - 300)) -300
check "dragged onto the other monitor" equals "$(pos)" "$((643 - 300)),$((168 + 445 - 300))"
# The state file is written when the clock hears of the release, which may come after the
# pointer's: it is awaited.
state_has() { [[ "$(tr -d '\r' <"$STATE" 2>/dev/null | tr '\n' ' ')" == *"$1"* ]]; }
check "kept on that monitor, from its corner" until_true 30 state_has "left=343 top=313"
run_clock --
check "found there after a restart" equals "$(pos)" "$((643 - 300)),$((168 + 445 - 300))"
shot "$WORK/monitors.png"
keep_shot "$WORK/monitors.png" dragged-to-the-left-monitor.png

echo "passed $PASSED, failed $FAILED"
[ "$FAILED" -eq 0 ]
