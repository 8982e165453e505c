#!/usr/bin/env bash
# The Windows clock (ledclock.exe) under Wine on Xvfb with openbox, against the wall clock
# and the screens: its ticks on the half seconds, the beep of a click on the date line, a
# changed system time (WM_TIMECHANGE), changed screens (WM_DISPLAYCHANGE) and a changed
# scale. What Wine cannot show is said as "not checkable under Wine: ...".
#   wine_timing.sh path/to/ledclock.exe path/to/tick_probe
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TICK_PROBE=${2:+$(realpath "$2")}
set -- "${1:-}"
source "$ROOT/tests/e2e/wine_lib.sh"
[ -x "$TICK_PROBE" ] || { echo "skipped: no tick_probe (the Linux build makes it)"; exit 77; }
require_tools xrandr x86_64-w64-mingw32-g++

# The messages Windows sends every top-level window when the time or the screens change,
# sent by a small program of the tests' own (see broadcast.cpp), which is started ahead of
# time and then sends at once.
mkdir -p "$WORK/bin"
if ! x86_64-w64-mingw32-g++ -O1 -static -o "$WORK/bin/broadcast.exe" "$ROOT/tests/e2e/broadcast.cpp" 2>"$WORK/broadcast.log"; then
  cat "$WORK/broadcast.log" >&2
  echo "broadcast.exe does not build" >&2
  exit 1
fi
declare -A SENDER_FD
# start_sender NAME MESSAGE: the program for MESSAGE, waiting for lines.
start_sender() {
  mkfifo "$WORK/$1.in"
  (cd "$WORK" && exec "$WINE" "$WORK/bin/broadcast.exe" "$2" <"$WORK/$1.in" >"$WORK/$1.out" 2>&1) &
  local fd
  exec {fd}>"$WORK/$1.in"
  SENDER_FD[$1]=$fd
  until_true 200 grep -q ready "$WORK/$1.out"
}
# send NAME [WPARAM LPARAM]: sends NAME's message to every window, and waits until it has.
send() {
  local before
  before=$(grep -c sent "$WORK/$1.out")
  echo "${2:-0} ${3:-0}" >&"${SENDER_FD[$1]}"
  until_true 100 eval "[ \"\$(grep -c sent '$WORK/$1.out')\" -gt $before ]"
}
now_us() { echo "${EPOCHREALTIME/./}"; }

# The clock's parts in its window at 100 %, for tick_probe.
HOURS=hours=0,0,90,60
SECONDS_FIELD=seconds=236,0,90,60
DOTS=(dots=96,17,16,38 dots=214,17,16,38)

echo "# the ticks against the wall clock (${SECONDS}s in)"
# The probe stamps each change of the window's X shape (which Wine rebuilds at each repaint)
# with the time the X server took it, so that its own lateness under load does not count;
# the time of a change includes Wine's path from the timer to the screen.
run_clock LC_ALL=en_US.UTF-8 -- 100 100
"$TICK_PROBE" "$CLOCK_WIN" 8000 "$SECONDS_FIELD" "${DOTS[@]}" >"$WORK/ticks.log"
# late PART PERIOD STATISTIC: over the changes of PART, the milliseconds past the period's
# start (negative: before it): the median, the two-thirds quantile, the earliest; "count"
# the changes, "twice" how many fell in a period that already had one.
late() {
  awk -v part="$1" -v period="$2" -v what="$3" '
    NR == 1 { base = int($1) }  # int() in mawk stops at 2^31
    { for (i = 3; i <= NF; i++) if ($i == part) { t = ($1 - base) * 1000; slot = int(t / period + 0.5);
        l[++n] = t - slot * period; if (seen[slot]++) twice++ } }
    END {
      if (what == "count") { print n + 0; exit }
      if (what == "twice") { print twice + 0; exit }
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (l[j] < l[i]) { x = l[i]; l[i] = l[j]; l[j] = x }
      if (n == 0) { print "none"; exit }
      if (what == "median") printf "%.0f\n", (l[int((n + 1) / 2)] + l[int(n / 2) + 1]) / 2
      else if (what == "two-thirds") printf "%.0f\n", l[int((2 * n + 2) / 3)]
      else if (what == "earliest") printf "%.0f\n", l[1]
    }' "$WORK/ticks.log"
}
echo "     seconds changed $(late seconds 1000 count) times, ms past the second:" \
  "$(awk '/ seconds/ {printf "%.0f ", ($1 - int($1)) * 1000}' "$WORK/ticks.log")"
echo "     dots changed $(late dots 500 count) times, ms past the half second:" \
  "$(awk '/ dots/ {f = ($1 - int($1)) * 1000; printf "%.0f ", (f >= 500) ? f - 500 : f}' "$WORK/ticks.log")"
check "in 8 s the seconds change at least 7 times" test "$(late seconds 1000 count)" -ge 7
check "the seconds change once a second" equals "$(late seconds 1000 twice)" 0
check "in 8 s the dots change at least 14 times" test "$(late dots 500 count)" -ge 14
check "the dots change once a half second" equals "$(late dots 500 twice)" 0
# The clock aims its ticks 2 ms past the half second, and promises the seconds within 20
# ms of the true second: the median tick keeps that, Wine's path from its timer to the X
# server (a few ms when idle) included. Under load a tick may come later: two thirds of
# them within 20 ms and a margin of 30 ms for a busy machine. None comes before its
# second, beyond the X server's whole milliseconds.
while IFS='|' read -r part period statistic op limit what; do
  value=$(late "$part" "$period" "$statistic")
  check "$part: the $statistic change is $what (${value} ms)" test "$value" != none -a "$value" "$op" "$limit"
done <<'CASES'
seconds|1000|median|-le|20|within 20 ms of the second
seconds|1000|two-thirds|-le|50|within 20 + 30 ms of the second
seconds|1000|earliest|-ge|-2|not before the second
dots|500|median|-le|20|within 20 ms of the half second
dots|500|two-thirds|-le|50|within 20 + 30 ms of the half second
dots|500|earliest|-ge|-2|not before the half second
CASES

echo "# the beep of a click on the date line (${SECONDS}s in)"
# Wine has no sound device: its relay log, limited to MessageBeep, shows the calls.
reg_add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'user32.MessageBeep'
started=$(now_us)
run_clock LC_ALL=en_US.UTF-8 WINEDEBUG=-all,+relay -- 100 100
echo "     the clock started in $(( ($(now_us) - started) / 1000 )) ms with the relay log on"
beeps() { grep -c 'Call user32.MessageBeep' "$WORK/clock.log"; }
# A point in a stroke of the date line: the middle of its first run of three lit pixels.
shot "$WORK/beep.png"
read -r DX DY < <(convert "$WORK/beep.png" -crop 361x40+100+165 +repage txt:- | awk -F'[,: ]+' '
  /#FF0000/ { if ($2 == y && $1 == x + 1) run++; else run = 1; x = $1; y = $2; if (run == 3) { print 100 + x - 1, 165 + y; exit } }')
read -r LX LY < <(lit_point "$CLOCK_WIN")
# Each click is followed by a right click that opens the menu: the clock takes its input
# in order, so once the menu is open, any beep of the click has been logged.
# A drag that starts on the date line is no click.
while IFS='|' read -r name point expected; do
  eval "set -- $point"
  before=$(beeps)
  case $name in
    *drag*) drag "$1" "$2" 60 0 ;;
    *) xdotool mousemove "$1" "$2" click 1 ;;
  esac
  read -r MX MY < <(lit_point "$CLOCK_WIN")
  open_menu "$MX" "$MY"
  xdotool key Escape
  until_true 50 menu_is_closed
  check "$name: $expected beep(s)" equals "$(( $(beeps) - before ))" "$expected"
done <<CASES
a click on a digit|$LX $LY|0
a click on black between the digits|144 130|0
a click on the date line|$DX $DY|1
a drag from the date line|$DX $DY|0
CASES
echo "     the relay log: $(wc -c <"$WORK/clock.log") bytes, $(grep -c '^[0-9a-f]*:Call user32' "$WORK/clock.log") traced calls;" \
  "the clock used $(ps -o cputime= -p "$CLOCK_PID") of CPU"
stop_clock
reg_add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d ''

echo "# a changed system time (${SECONDS}s in)"
# The clock runs on a faked wall clock that the test jumps by hours (libfaketime reading
# its offset from a file at each call). Its timer runs on the wine server's own monotonic
# clock, which is not faked: a jump shows at the next tick anyway, within half a second.
# So each jump is made just after a tick, and WM_TIMECHANGE has caught it up at once when
# the new hours show before the next tick could have shown them.
echo "+0" >"$WORK/offset"
run_clock LC_ALL=en_US.UTF-8 "${FAKED[@]}" FAKETIME_TIMESTAMP_FILE="$WORK/offset" FAKETIME_NO_CACHE=1 -- 100 100
start_sender timechange 0x001E
shot "$WORK/hours-before.png"
hour_before=$(date +%H)
"$TICK_PROBE" "$CLOCK_WIN" 60000 "$HOURS" "$SECONDS_FIELD" "${DOTS[@]}" >"$WORK/jumps.log" &
PROBE_PID=$!
until_true 50 test -s "$WORK/jumps.log"
# jump OFFSET SEND: once this half second's tick has shown and at most 200 ms have passed
# since it, the faked time goes to OFFSET (and WM_TIMECHANGE is sent when SEND is yes);
# prints when the hours changed: "at-once" before the next tick, "at-tick" with it (within
# 50 ms after its half second), "late" after it, "none" within 3 s.
jump() {
  local i us half last jumped seen
  for i in $(seq 1 300); do
    us=$(now_us)
    half=$(( us - us % 500000 ))
    last=$(awk 'NF > 2 {t = $1} END {printf "%.0f\n", t * 1000000}' "$WORK/jumps.log")
    [ $(( us - half )) -ge 40000 ] && [ $(( us - half )) -le 200000 ] && [ "$last" -ge "$half" ] && break
    sleep 0.01
  done
  jumped=$(now_us)
  echo "$1" >"$WORK/offset"
  [ "$2" == yes ] && send timechange
  for i in $(seq 1 30); do
    seen=$(awk -v after="$jumped" '/ hours/ && $1 * 1000000 > after {printf "%.0f\n", $1 * 1000000; exit}' "$WORK/jumps.log")
    [ -n "$seen" ] && break
    sleep 0.1
  done
  local next=$(( jumped - jumped % 500000 + 500000 ))
  if [ -z "$seen" ]; then echo none
  elif [ "$seen" -lt "$next" ]; then echo "at-once $(( (seen - jumped) / 1000 )) ms after the jump"
  elif [ "$seen" -le $(( next + 50000 )) ]; then echo "at-tick $(( (seen - next) / 1000 )) ms past the half second"
  else echo "late $(( (seen - next) / 1000 )) ms past the half second"
  fi
}
# Nothing but WM_TIMECHANGE can show the new hours before the next tick, so one try at
# once of three shows the catch-up; on a busy machine, sending it may take longer than the
# time left to the tick, and the try is made again from the offset before.
previous=+0
while IFS='|' read -r offset sent expected name; do
  for try in 1 2 3; do
    [ "$try" -gt 1 ] && jump "$previous" yes >/dev/null
    result=$(jump "$offset" "$sent")
    [ "$sent" == no ] || [ "${result%% *}" == at-once ] && break
  done
  check "$name: the hours change $expected ($result, try $try)" equals "${result%% *}" "$expected"
  previous=$offset
done <<'CASES'
+5h|no|at-tick|5 hours on, not told
+0|yes|at-once|5 hours back, WM_TIMECHANGE
+7h|yes|at-once|7 hours on, WM_TIMECHANGE
+0|no|at-tick|7 hours back, not told
CASES
shot "$WORK/hours-after.png"
if [ "$(date +%H)" == "$hour_before" ]; then
  check "back on the true time, the hours are as before the jumps" equals \
    "$(crop "$WORK/hours-after.png" 90x60+100+100)" "$(crop "$WORK/hours-before.png" 90x60+100+100)"
else
  echo "     the hour changed meanwhile: the hours are not compared"
fi
kill "$PROBE_PID" 2>/dev/null
wait "$PROBE_PID" 2>/dev/null
stop_clock

echo "# changed region settings (${SECONDS}s in)"
# The short date picture of the user's region settings changed, and the windows told so
# (WM_SETTINGCHANGE "intl"): the date line is to show it at once, without a restart.
INTL='HKCU\Control Panel\International'
printf '[ogolne]\r\nFormatDaty=ddddd\r\n' >"$APP/ledclock.ini"
date_line_text() { text LC_ALL=en_US.UTF-8 "$WINE" "$EXE" --date-line --at 2012-07-05T09:05:07; }
date_line_now() { shot "$WORK/intl.png"; crop "$WORK/intl.png" 361x40+100+165; }
check "the short date as the locale gives it" equals "$(date_line_text)" "7/5/2012"
# Wine's message log shows the message reach the clock, and its relay log, limited to
# GetLocaleInfoW, each read of the short date picture (LOCALE_SSHORTDATE, 0x1F) and the
# length of what Wine answered.
reg_add 'HKCU\Software\Wine\Debug' /v SpyInclude /t REG_SZ /d 'WM_WININICHANGE'
reg_add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'GetLocaleInfoW'
run_clock LC_ALL=en_US.UTF-8 WINEDEBUG=-all,+message,+relay "${FAKED[@]}" "${AT_0905[@]}" -- 100 100
start_sender settingchange 0x001A
# short_date_reads: a line a read of the short date picture: what Wine answered, its length
# with the closing nul.
short_date_reads() {
  awk '/:Call .*GetLocaleInfoW\([0-9a-f]+,0*1f,/ { asked = 1; next }
    asked && /:Ret .*GetLocaleInfoW\(\) retval=/ { sub(/.*retval=/, ""); print $1; asked = 0 }' "$WORK/clock.log" |
    while read -r length; do echo $((16#$length)); done
}
before=$(date_line_now)
reads_before=$(short_date_reads | wc -l)
reg_add "$INTL" /v sShortDate /t REG_SZ /d 'yyyy-MM-dd'
check "a program started now reads the user's own short date" equals "$(date_line_text)" "2012-07-05"
check "the clock shows the old one until it is told" equals "$(date_line_now)" "$before"
send settingchange 0 intl
told=$(grep -c 'WM_WININICHANGE\|WM_SETTINGCHANGE' "$WORK/clock.log")
check "the clock is told" test "$told" -gt 0
check "told, it reads the short date picture again" until_true 20 eval '[ "$(short_date_reads | wc -l)" -gt "$reads_before" ]'
# yyyy-MM-dd and its nul: 11; where Wine answers the picture it read first, M/d/yyyy (9),
# the clock cannot show the new one.
if [ "$(short_date_reads | tail -1)" == 11 ]; then
  check "told, it shows the new one at once" until_true 20 eval '[ "$(date_line_now)" != "$before" ]'
else
  echo "not checkable under Wine: Wine answers a running program with the region settings it first read" \
    "(the picture read again after the message is $(short_date_reads | tail -1) characters with its nul, the old one's);" \
    "a program started after the change reads them"
fi
"$WINE" reg delete "$INTL" /v sShortDate /f >/dev/null 2>&1
reg_add 'HKCU\Software\Wine\Debug' /v SpyInclude /t REG_SZ /d ''
reg_add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d ''
stop_clock
rm -f "$APP/ledclock.ini"

echo "# changed screens (${SECONDS}s in)"
# Xvfb cannot grow past the size it started with: the screen goes down to 800x600 and back.
xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 2>/dev/null
xrandr --addmode screen 800x600
screen_size() { xrandr --output screen --mode "$1" && until_true 50 eval "xdpyinfo | grep -q 'dimensions: *$1 '"; }
start_sender displaychange 0x007E
display_change() {  # display_change WxH: the screen made so, and the clock told as Windows would
  screen_size "$1"
  send displaychange 32 $(( ${1#*x} << 16 | ${1%x*} ))
}
position() { client_pos "$CLOCK_WIN" | cut -d' ' -f1; }
at_place() { [ "$(position)" == "$1" ]; }
# Wine's message log, limited to these two, shows whether Wine sends them itself.
reg_add 'HKCU\Software\Wine\Debug' /v SpyInclude /t REG_SZ /d 'WM_DISPLAYCHANGE;WM_DPICHANGED'
run_clock LC_ALL=en_US.UTF-8 WINEDEBUG=-all,+message --
check "the default place on 1024x768" equals "$(position)" 643,613
screen_size 800x600
# Where Wine tells the clock of the change itself, the clock is to follow; where it does
# not, the test tells it as Windows would.
displaychanges() { grep -c '] WM_DISPLAYCHANGE' "$WORK/clock.log"; }
if until_true 30 eval '[ "$(displaychanges)" -gt 0 ]'; then
  check "told by Wine, the clock follows the screen by itself" until_true 30 at_place 419,445
else
  echo "not checkable under Wine: Wine sends no WM_DISPLAYCHANGE when the X screen changes size" \
    "(none in its message log; openbox put the clock at $(position)); the test sends it as Windows does"
fi
send displaychange 32 $(( 600 << 16 | 800 ))
check "told, at its default place, the clock follows to 800x600's" until_true 30 at_place 419,445
check "Wine's message log shows the WM_DISPLAYCHANGE sent" test "$(grep -c '] WM_DISPLAYCHANGE' "$WORK/clock.log")" -gt 0
# 200 % at run time: Wine would have to send WM_DPICHANGED.
set_scale 192
display_change 1024x768
check "at its default place, the clock follows to 1024x768's" until_true 30 at_place 643,613
window_size_is() { [ "$(client_pos "$CLOCK_WIN" | cut -d' ' -f2)" == "$1" ]; }
if [ "$(grep -c '] WM_DPICHANGED' "$WORK/clock.log")" -gt 0 ]; then
  check "told of 200 % at run time (WM_DPICHANGED): the window doubles" until_true 30 window_size_is 722x210
else
  echo "not checkable under Wine: a new scale takes effect only when a program starts (LogPixels is" \
    "read once, and no WM_DPICHANGED in the message log): wine.sh checks a start at 200 %"
fi
set_scale 96
display_change 800x600
check "at its default place, the clock follows to 800x600's" until_true 30 at_place 419,445
display_change 1024x768
stop_clock
run_clock LC_ALL=en_US.UTF-8 -- 100 100
display_change 800x600
check "placed by arguments and still shown: it stays at 100,100" equals "$(position)" 100,100
display_change 1024x768
check "and stays when the screen grows" equals "$(position)" 100,100
stop_clock
# openbox itself pulls a window that a smaller screen leaves out back onto it, before the
# clock hears of the change: this one runs without a window manager.
kill "$WM_PID" && await_end "$WM_PID"
WM_PID=""
run_clock LC_ALL=en_US.UTF-8 -- 850 650
check "placed by arguments at 850,650 on 1024x768" equals "$(position)" 850,650
display_change 800x600
check "no screen shows it: it goes to 800x600's default place" until_true 30 at_place 419,445
display_change 1024x768
check "placed by arguments, it stays there when the screen grows" equals "$(position)" 419,445
stop_clock

echo "e2e wine timing: $PASSED passed, $FAILED failed (${SECONDS}s)"
[ "$FAILED" -eq 0 ]
