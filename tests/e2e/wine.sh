#!/usr/bin/env bash
# The Windows clock (ledclock.exe) under Wine on Xvfb with openbox, in a Wine prefix of
# its own that is thrown away: the shape, the digits and the date line at a fixed time
# under two locales, the settings file beside the exe, the menu, stay on top, the
# calendar window, placement, the text mode and the imports; its LED pixels beside the
# Linux clock's at the same time and scale.
#   wine.sh path/to/ledclock.exe [path/to/linux/ledclock [path/to/shape_probe]]
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tests/e2e/wine_lib.sh"

echo "# the executable (${SECONDS}s in)"
imports=$(x86_64-w64-mingw32-objdump -p "$EXE_BUILT" | awk '/DLL Name:/{print toupper($3)}' | sort -u | tr '\n' ' ')
check "imports only Windows' own DLLs ($imports)" test -z "$(tr ' ' '\n' <<<"$imports" |
  grep -v -x -E 'KERNEL32.DLL|USER32.DLL|GDI32.DLL|SHELL32.DLL|MSVCRT.DLL|API-MS-WIN-CRT-[A-Z0-9-]+.DLL|UCRTBASE.DLL|' )"
check "imports the four it needs" equals "$(tr ' ' '\n' <<<"$imports" | grep -c -E '^(KERNEL32|USER32|GDI32|SHELL32).DLL$')" 4

echo "# text mode (${SECONDS}s in)"
check "--version" equals "$(text "$WINE" "$EXE" --version)" "ledclock $(sed -n 's/^project(ledclock VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
check "--help shows the usage" contains "$(text "$WINE" "$EXE" --help)" "usage: ledclock [LEFT [TOP]]"
while IFS='|' read -r locale args expected; do
  eval "set -- $args"
  check "--date-line $locale $*" equals "$(text LC_ALL="$locale" "$WINE" "$EXE" --date-line "$@")" "$expected"
done <<'CASES'
en_US.UTF-8|--at 2012-07-05T14:05:09|Thursday, 05.07.2012
pl_PL.UTF-8|--at 2012-07-05T14:05:09|czwartek, 05.07.2012
en_US.UTF-8|--format 'h:mm am/pm' --at 2012-07-05T14:05:09|2:05 pm
en_US.UTF-8|--format t --at 2012-07-05T00:30:00|12:30 AM
en_US.UTF-8|--format 'dddddd' --at 2012-07-05T00:30:00|Thursday, July 5, 2012
pl_PL.UTF-8|--format 'mmmm yyyy hh:nn' --at 2012-07-05T14:05:09|lipiec 2012 14:05
CASES
check "--date-line reads the clock" equals "$(text LC_ALL=en_US.UTF-8 LD_PRELOAD="$FAKETIME_LIB" NO_FAKE_STAT=1 \
  FAKETIME="2012-07-05 09:05:07" "$WINE" "$EXE" --date-line --format 'dddd hh:nn:ss')" "Thursday 09:05:07"
env -u DISPLAY "$WINE" "$EXE" --date-line --at 2012-13-05T00:00:00 >/dev/null 2>&1
check "malformed --at exits 2" equals "$?" "2"
env -u DISPLAY "$WINE" "$EXE" --frobnicate >/dev/null 2>"$WORK/err"
check "unknown option exits 2 with the usage on stderr" equals "$?:$(grep -c usage "$WORK/err")" "2:1"
check "--settings-path without a file" equals "$(text "$WINE" "$EXE" --settings-path)" \
  "$(printf 'none\ntried: Z:%s' "${APP//\//\\}\\ledclock.ini")"

# Settings files beside the exe, in the bytes a Windows editor would keep.
ini() { printf '%b' "$1" >"$APP/ledclock.ini"; }
while IFS='|' read -r name bytes locale expected; do
  ini "$bytes"
  check "settings: $name" equals "$(text LC_ALL="$locale" "$WINE" "$EXE" --date-line --at 2012-07-05T14:05:09)" "$expected"
done <<'CASES'
format, CRLF|[ogolne]\r\nFormatDaty = hh:nn\r\n|en_US.UTF-8|14:05
quoted, other case|[OGOLNE]\r\nformatdaty="dd mmmm"\r\n|pl_PL.UTF-8|05 lipiec
empty value: short date and long time|[ogolne]\r\nFormatDaty=\r\n|en_US.UTF-8|7/5/2012 2:05:09 PM
Windows-1250 literal text|[ogolne]\r\nFormatDaty=dd 'pa\x9fdziernik'\r\n|pl_PL.UTF-8|05 październik
UTF-8 literal text|[ogolne]\r\nFormatDaty=dd 'pa\xc5\xbadziernik'\r\n|pl_PL.UTF-8|05 październik
broken: no sections|\x00\xff\xfe garbage = \x01\r\n[ogolne\r\n|en_US.UTF-8|Thursday, 05.07.2012
CASES
check "--settings-path with a file" equals "$(text "$WINE" "$EXE" --settings-path)" "Z:${APP//\//\\}\\ledclock.ini"
rm -f "$APP/ledclock.ini"

echo "# placement (${SECONDS}s in)"
run_clock --
check "default place 643,613, 361x105" equals "$(client_pos "$CLOCK_WIN")" "643,613 361x105"
check "on top, no taskbar, no pager" equals "$(net_state | grep -o '_NET_WM_STATE_[A-Z_]*' | sort | tr '\n' ' ')" \
  "_NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_SKIP_TASKBAR "
check "_NET_WM_PID is the clock's" contains "$(xprop -id "$CLOCK_WIN" _NET_WM_PID)" "= $CLOCK_PID"
while read -r expected args; do
  eval "run_clock -- $args"
  check "arguments $args" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "$expected"
done <<<"$PLACEMENT_CASES"


echo "# shape, digits and date line at a fixed time (${SECONDS}s in)"
desktop_count() {  # pixels of the desktop's colour in a part of a screenshot
  convert "$1" -crop "$2" +repage -format %c histogram:info:- | awk -v c="$DESKTOP" 'index($0, c) {print $1+0; f=1} END {if (!f) print 0}'
}
# The window's X shape covers exactly its lit pixels: the shape's area equals the count of
# pixels that are not the desktop, the same before and after the screenshot.
shape_is_lit_pixels() {
  local before after lit
  before=$("$SHAPE_PROBE" "$CLOCK_WIN" | awk '{print $2}')
  shot "$WORK/shape.png"
  after=$("$SHAPE_PROBE" "$CLOCK_WIN" | awk '{print $2}')
  [ "$before" == "$after" ] || return 1
  lit=$(( 361 * 105 - $(desktop_count "$WORK/shape.png" 361x105+100+100) ))
  [ "$lit" -eq "$after" ] && [ "$lit" -gt 1000 ]
}
for locale in en_US.UTF-8 pl_PL.UTF-8; do
  run_clock LC_ALL="$locale" "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
  shot "$WORK/win-$locale.png"
  keep_shot "$WORK/win-$locale.png" "clock-$locale.png"
  check "$locale: no black shows" lacks "$(convert "$WORK/win-$locale.png" -crop 361x105+100+100 -format %c histogram:info:-)" "#000000"
  check "$locale: only red and the desktop show" equals "$(convert "$WORK/win-$locale.png" -crop 361x105+100+100 -format %c histogram:info:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')" "#3A6EA5 #FF0000 "
  check "$locale: the date line is seen" contains "$(convert "$WORK/win-$locale.png" -crop 361x40+100+165 -format %c histogram:info:-)" "#FF0000"
  if [ -n "$SHAPE_PROBE" ]; then
    check "$locale: the X shape is exactly the lit pixels" until_true 20 shape_is_lit_pixels
  fi
  if [ -n "$LINUX_BIN" ]; then
    run_linux_clock LC_ALL="$locale" "${TEST_ENV[@]}" "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
    shot "$WORK/linux-$locale.png"
    keep_shot "$WORK/linux-$locale.png" "linux-clock-$locale.png"
    check "$locale: the LED fields as on Linux, but for the bars' lower tips" led_like_linux "$WORK/win-$locale.png" "$WORK/linux-$locale.png" 1
  fi
done
check "the date line follows the locale" test "$(crop "$WORK/win-en_US.UTF-8.png" 361x40+100+165)" != \
  "$(crop "$WORK/win-pl_PL.UTF-8.png" 361x40+100+165)"
for area in 90x60+100+100 90x60+218+100 90x60+336+100; do
  check "the digits do not ($area)" equals "$(crop "$WORK/win-en_US.UTF-8.png" $area)" "$(crop "$WORK/win-pl_PL.UTF-8.png" $area)"
done

echo "# the dots, the menu, clicks (${SECONDS}s in)"
run_clock LC_ALL=en_US.UTF-8 -- 100 100
check "a dot sampled in both halves of the second" sample_halves 204 125
check "the dots light up and go out" blinked
check "a dot shows red or the desktop, never black" lacks "$HALVES" "#000000"
read -r LX LY < <(lit_point "$CLOCK_WIN")
check "a lit point takes the pointer" equals "$(window_under "$LX" "$LY")" "$(frame_of "$CLOCK_WIN")"
check "a black point lets it through" equals "$(window_under 144 130)" "$ROOT_WIN"
check "a right click on a lit point opens the menu" open_menu "$LX" "$LY"
shot "$WORK/menu.png"
keep_shot "$WORK/menu.png" menu.png
xdotool key Escape
check "Escape closes it" until_true 50 menu_is_closed
check "a right click on black opens no menu" equals "$(xdotool mousemove 144 130 click 3; sleep 0.3; popup_of_clock)" ""
xdotool key Escape  # the window manager's own menu, which the click opened
above() { [[ "$(net_state)" == *_NET_WM_STATE_ABOVE* ]]; }
not_above() { ! above; }
choose 1 "$LX" "$LY"
check "stay on top off: ABOVE removed" until_true 30 not_above
check "stay on top off: the clock at the bottom of the stacking order" equals "$(stacking | awk '{print $1}')" "$(hexid "$CLOCK_WIN")"
choose 1 "$LX" "$LY"
check "stay on top on: ABOVE again" until_true 30 above
choose 3 "$LX" "$LY"
for _ in $(seq 1 100); do kill -0 "$CLOCK_PID" 2>/dev/null || break; sleep 0.05; done
wait "$CLOCK_PID"
check "Close ends the program with status 0" equals "$?" "0"
CLOCK_PID=""

echo "# menu captions from the settings file under pl-PL (${SECONDS}s in)"
menu_shot() {  # the menu opened on the clock at 100,100, cut out of a screenshot
  run_clock LC_ALL=pl_PL.UTF-8 -- 100 100
  read -r LX LY < <(lit_point "$CLOCK_WIN")
  open_menu "$LX" "$LY" || return 1
  local geometry
  shot "$WORK/m.png"
  geometry=$(menu_at "$LX" "$LY")
  xdotool key Escape
  until_true 50 menu_is_closed
  [ -n "$geometry" ] || return 1
  local pos=${geometry% *}
  convert "$WORK/m.png" -crop "${geometry#* }+${pos%,*}+${pos#*,}" +repage "$1"
}
rm -f "$APP/ledclock.ini"
menu_shot "$WORK/menu-default.png"
keep_shot "$WORK/menu-default.png" menu-pl.png
while IFS='|' read -r name bytes same; do
  ini "$bytes"
  menu_shot "$WORK/menu-file.png"
  if [ "$same" == same ]; then
    check "captions: $name show as the defaults" equals "$(crop "$WORK/menu-file.png" 1000x1000+0+0)" "$(crop "$WORK/menu-default.png" 1000x1000+0+0)"
  else
    check "captions: $name change the menu" test "$(crop "$WORK/menu-file.png" 1000x1000+0+0)" != "$(crop "$WORK/menu-default.png" 1000x1000+0+0)"
  fi
done <<'CASES'
the defaults in Windows-1250|[polski]\r\nkoniec=Zamknij aplikacj\xea\r\nkalendarz=Kalendarz\r\nna_wierzchu=Na wierzchu\r\n|same
the defaults in UTF-8|[polski]\r\nkoniec=Zamknij aplikacj\xc4\x99\r\n|same
an english section only|[english]\r\nclose=Quit\r\ncalendar=Days\r\n|same
a broken file|\xff\xfe\x00[polski\r\nkoniec\r\n=x\r\n|same
Koniec|[polski]\r\nkoniec=Koniec\r\n|other
CASES
rm -f "$APP/ledclock.ini"
mkdir "$APP/ledclock.ini"
menu_shot "$WORK/menu-file.png"
check "captions: a folder in the file's place gives the defaults" equals "$(crop "$WORK/menu-file.png" 1000x1000+0+0)" "$(crop "$WORK/menu-default.png" 1000x1000+0+0)"
rmdir "$APP/ledclock.ini"

echo "# calendar (${SECONDS}s in)"
calendar_window() { xdotool search --onlyvisible --name '^Kalendarz$' 2>/dev/null | head -1; }
no_calendar() { [ -z "$(calendar_window)" ]; }
cal_crop() { shot "$WORK/cal.png"; read -r pos size <<<"$(client_pos "$CAL")"; crop "$WORK/cal.png" "${size}+${pos%,*}+${pos#*,}"; }
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" FAKETIME="2013-01-15 12:00:00" -- 300 700
read -r LX LY < <(lit_point "$CLOCK_WIN")
choose 2 "$LX" "$LY"
CAL=$(wait_for calendar_window)
check "the calendar opens" test -n "$CAL"
if [ -n "$CAL" ]; then
  read -r pos size <<<"$(client_pos "$(frame_of "$CAL")")"
  check "client 244x600" equals "$(client_pos "$CAL" | cut -d' ' -f2)" "244x600"
  # The window manager's frame is not Windows' (whose outer edge the rule places), so the
  # frame seen lies within Windows' border of the place.
  check "above the clock, on its left edge" test "${pos%,*}" -ge 297 -a "${pos%,*}" -le 303
  check "its frame ends above the clock" test $(( ${pos#*,} + ${size#*x} )) -le 700 -a $(( ${pos#*,} + ${size#*x} )) -ge 680
  check "the calendar is active" equals "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')" "$(hexid "$CAL")"
  shot "$WORK/calendar.png"
  keep_shot "$WORK/calendar.png" calendar.png
  base=$(cal_crop)
  xdotool key Right
  check "Right moves the date" until_true 20 eval 'test "$(cal_crop)" != "$base"'
  xdotool key Left
  check "Left moves it back" until_true 20 eval 'test "$(cal_crop)" == "$base"'
  xdotool key Tab Tab
  until_true 20 eval 'test "$(cal_crop)" != "$base"'  # the focus shows on the middle calendar
  focused=$(cal_crop)
  xdotool key Next Next
  check "Page Down in the middle calendar" until_true 20 eval 'test "$(cal_crop)" != "$focused"'
  xdotool key Escape
  check "Esc goes back to the date it had when it got the focus" until_true 20 eval 'test "$(cal_crop)" == "$focused"'
  check "Esc does not close the window" test -n "$(calendar_window)"
  xdotool mousemove "$LX" "$LY" click 3
  check "the clock takes no input meanwhile" equals "$(sleep 0.3; popup_of_clock | grep -v -x "$CAL")" ""
  xdotool key alt+F4
  check "Alt+F4 closes it" until_true 30 no_calendar
  check "the clock takes input again" open_menu "$LX" "$LY"
  xdotool key Escape
  choose 2 "$LX" "$LY"
  CAL=$(wait_for calendar_window)
  check "it opens again where it was" equals "$(client_pos "$(frame_of "$CAL")")" "$pos $size"
  xdotool key alt+F4
  until_true 30 no_calendar
fi
run_clock LC_ALL=en_US.UTF-8 -- 100 20
read -r LX LY < <(lit_point "$CLOCK_WIN")
choose 2 "$LX" "$LY"
CAL=$(wait_for calendar_window)
read -r pos size <<<"$(client_pos "$(frame_of "$CAL")")"
check "a clock near the top: the calendar below it, on the screen" \
  test "${pos#*,}" -ge 125 -a $(( ${pos#*,} + ${size#*x} )) -le 768
xdotool key alt+F4
until_true 30 no_calendar

echo "# 200 % (${SECONDS}s in)"
set_scale 192
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
check "the window is 722x210 at 200 %" equals "$(client_pos "$CLOCK_WIN")" "100,100 722x210"
shot "$WORK/win-200.png"
keep_shot "$WORK/win-200.png" clock-200.png
check "200 %: no black shows" lacks "$(convert "$WORK/win-200.png" -crop 722x210+100+100 -format %c histogram:info:-)" "#000000"
if [ -n "$LINUX_BIN" ]; then
  run_linux_clock LC_ALL=en_US.UTF-8 QT_SCALE_FACTOR=2 "${TEST_ENV[@]}" "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
  shot "$WORK/linux-200.png"
  keep_shot "$WORK/linux-200.png" linux-clock-200.png
  check "200 %: the LED fields as on Linux, but for the bars' lower tips" led_like_linux "$WORK/win-200.png" "$WORK/linux-200.png" 2
fi
run_clock LC_ALL=en_US.UTF-8 -- 300 700
read -r LX LY < <(lit_point "$CLOCK_WIN")
choose 2 "$LX" "$LY"
CAL=$(wait_for calendar_window)
check "200 %: the calendar's client is 488x1200" equals "$(client_pos "$CAL" | cut -d' ' -f2)" "488x1200"
shot "$WORK/calendar-200.png"
keep_shot "$WORK/calendar-200.png" calendar-200.png
xdotool key alt+F4
until_true 30 no_calendar
stop_clock
set_scale 96

echo "e2e wine: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
