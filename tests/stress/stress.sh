#!/usr/bin/env bash
# Stress run: the real clock started, worked and closed again and again under Xvfb with
# openbox, each cycle in another way, to catch crashes, sanitizer reports and hangs.
#
#   tests/stress/stress.sh [-n CYCLES] [-t SECONDS] [-s SEED] [-f FIRST] [-o DIR] [LEDCLOCK [SHAPE_PROBE]]
#
#   -n / STRESS_CYCLES    cycles at most (default 300)
#   -t / STRESS_SECONDS   wall time at most (default 1800): no cycle starts after it
#   -s / STRESS_SEED      seed of the choices (default: from the time; always printed)
#   -f / STRESS_FIRST     number of the first cycle (default 1); a cycle's recipe depends
#                         only on the seed and its number, so `-s SEED -f N -n 1` replays
#                         cycle N of a run
#   -o / STRESS_OUT       where failed cycles are kept (default: DIR-OF-LEDCLOCK/stress)
#   LEDCLOCK, SHAPE_PROBE default to build/ledclock and the shape_probe beside it.
#
# A cycle: a start (Xft.dpi 96/144/192 or QT_SCALE_FACTOR 1.5/2; the real time, a wall
# clock that stands still, or one running across midnight or a DST change; with or without
# position arguments; a valid, garbled, missing or FIFO settings file), zero to three things
# done while it runs (the calendar opened, keys pressed in it, and closed by its close
# button, the window manager's close, Alt+F4 or minimising; the menu dismissed; monitors
# added and removed; openbox replaced or killed and started again; the settings file
# rewritten, garbled, deleted or made a FIFO), and a close (the menu's close item, Alt+F4,
# wmctrl -c, SIGTERM, SIGINT, or Xvfb killed under it). The faked times lie in the year
# after next, and only the wall clock is faked: the monotonic clock never stands still.
# fontconfig takes its caches for stale under a faked time and writes them anew; a clock
# on a faked time keeps its font caches apart, so that the others are not slowed by them.
# The clock is expected to end with status 0 after the menu, Alt+F4 and wmctrl; by the
# signal itself after SIGTERM and SIGINT (it keeps their default action); with status 1
# after losing its X server (Qt's "X11 connection broke"). Anything else fails the cycle:
# another status or signal, a sanitizer report in its output, no window within the start
# time, or no exit within the close time. A failed cycle's recipe, output, core and every
# thread's stack (gdb on the core; gdb attached for a hang) are kept in the output folder,
# and the run goes on; it exits 1 if any cycle failed, 77 if a tool is missing.
# Cores land in the clock's working folder (one a cycle) when the kernel's core_pattern
# names a plain file; with a piped core_pattern the clock runs under gdb instead.
# HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS are empty temporary folders; displays are
# taken from LEDCLOCK_DISPLAY_FROM (default 300) on.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

CYCLES=${STRESS_CYCLES:-300}
LIMIT=${STRESS_SECONDS:-1800}
SEED=${STRESS_SEED:-$(($(date +%s%N) / 1000 % 1000000))}
FIRST=${STRESS_FIRST:-1}
OUT=${STRESS_OUT:-}
while getopts "n:t:s:f:o:" opt; do
  case $opt in
    n) CYCLES=$OPTARG ;;
    t) LIMIT=$OPTARG ;;
    s) SEED=$OPTARG ;;
    f) FIRST=$OPTARG ;;
    o) OUT=$OPTARG ;;
    *) sed -n '4,5p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
BIN=$(realpath "${1:-$ROOT/build/ledclock}")
SHAPE_PROBE=$(realpath "${2:-$(dirname "$BIN")/shape_probe}")
OUT=${OUT:-$(dirname "$BIN")/stress}

missing=()
for tool in Xvfb openbox xdotool xwininfo xprop xrdb xrandr xdpyinfo xsetroot wmctrl gdb timeout mkfifo; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketime.so.1$')
[ -n "$FAKETIME_LIB" ] || missing+=(libfaketime)
[ -x "$BIN" ] || missing+=("$BIN")
[ -x "$SHAPE_PROBE" ] || missing+=("$SHAPE_PROBE")
if [ ${#missing[@]} -gt 0 ]; then
  echo "stress: skipped, missing: ${missing[*]}" >&2
  exit 77
fi

export LEDCLOCK_DISPLAY_FROM=${LEDCLOCK_DISPLAY_FROM:-300}
source "$ROOT/scripts/deps.sh"
source "$ROOT/tests/e2e/lib.sh"  # WORK, the EXIT trap (clock, display, WORK), wait_for, client_pos
trap 'echo "stress: interrupted" >&2; exit 130' INT
trap 'echo "stress: terminated" >&2; exit 143' TERM
cleanup_more() {
  [ -n "${HELPER_PID:-}" ] && kill "$HELPER_PID" 2>/dev/null
  HELPER_PID=""
  return 0
}
mkdir -p "$OUT"

SANITIZED=no
grep -q __asan_init "$BIN" && SANITIZED=yes
# The sanitizer's runtime must come first among the preloaded libraries.
PRELOAD=$FAKETIME_LIB
[ $SANITIZED == yes ] && PRELOAD="$(ldd "$BIN" | awk '/libasan/ {print $3}'):$FAKETIME_LIB"
START_TIMEOUT=10
CLOSE_TIMEOUT=10
if [ $SANITIZED == yes ]; then
  START_TIMEOUT=30
  CLOSE_TIMEOUT=20
fi
UNDER_GDB=no
[[ "$(cat /proc/sys/kernel/core_pattern)" == '|'* ]] && UNDER_GDB=yes
ulimit -c unlimited

# An empty home and configuration for the clock; the settings file is written per cycle.
HOME_DIR=$WORK/home
EMPTY_DIR=$WORK/empty
INI=$HOME_DIR/config/ledclock/ledclock.ini
mkdir -p "$HOME_DIR/config/ledclock" "$EMPTY_DIR" "$WORK/runtime"
chmod 700 "$WORK/runtime"

# The faked times: the year after next, and its last Sundays of March and October, when
# Europe/Warsaw changes to and from summer time (at 02:00 and 03:00 local time).
FAKED_YEAR=$(($(date +%Y) + 2))
last_sunday() { date -d "$1 -$(date -d "$1" +%w) days" +%F; }
DST_SPRING=$(last_sunday "$FAKED_YEAR-03-31")
DST_AUTUMN=$(last_sunday "$FAKED_YEAR-10-31")

# Every command that talks to the X server or the window manager is bounded.
X() { timeout 5 "$@"; }

# pick SLOT N: a number below N, from the seed, the cycle number and SLOT alone.
pick() {
  local x=$(((SEED * 2654435761 + CYCLE * 40503 + $1 * 2246822519) & 0x7fffffff))
  x=$(((x ^ (x >> 15)) * 2246822519 & 0x7fffffff))
  x=$(((x ^ (x >> 13)) * 3266489917 & 0x7fffffff))
  echo $(((x ^ (x >> 16)) % $2))
}

DENSITIES=(dpi96 dpi144 dpi192 scale1.5 scale2)
TIMES=(real frozen-wall midnight dst-spring dst-autumn)
POSITIONS=("" "100 100" "-20 -10" "40 abc")
START_INIS=(valid valid garbled none fifo)
ACTIONS=(calendar-keys calendar-button calendar-wmclose calendar-altf4 calendar-minimise calendar-often
  menu-dismiss monitors wm-replace wm-restart settings-rewrite settings-garble settings-delete settings-fifo)
CLOSES=(menu altf4 wm-close sigterm sigint x-gone)
# Escape goes to the calendar's date (back to the one it held), not to the window.
CALENDAR_CLOSES=(button wmclose altf4 minimise)
declare -A EXPECTED=([menu]=0 [altf4]=0 [wm-close]=0 [sigterm]=143 [sigint]=130 [x-gone]=1)

# The display: Xvfb and openbox, started again when a cycle killed them.
ensure_display() {
  if [ -z "${XVFB_PID:-}" ] || ! kill -0 "$XVFB_PID" 2>/dev/null || ! X xdpyinfo >/dev/null 2>&1; then
    stop_virtual_display
    start_virtual_display 1600x1200x24 openbox
  fi
  if [ -z "${WM_PID:-}" ] || ! kill -0 "$WM_PID" 2>/dev/null; then start_wm; fi
  local m
  for m in $(X xrandr --listmonitors 2>/dev/null | awk '/STRESS/{print $2}' | tr -d '+*'); do X xrandr --delmonitor "$m" 2>/dev/null; done
}
start_wm() {  # start_wm [--replace]
  local was=${WM_PID:-}
  WM_HOME=${WM_HOME:-$WORK}
  start_window_manager openbox "$@"
  [ -n "$was" ] && end_wm "$was"
  return 0
}
# end_wm PID: a window manager asked to end, and ended after two seconds if it has not
# (openbox may hang in its own exit, inside libX11).
end_wm() {
  kill "$1" 2>/dev/null
  await_end "$1"
}

write_ini() {  # write_ini valid|other|garbled|none|fifo
  rm -f "$INI"
  case $1 in
    valid) printf '[ogolne]\nFormatDaty=dddd, dd.mm.yyyy\n[english]\ncalendar=Calendar\nclose=Close\nstay_on_top=Stay on top\n' >"$INI" ;;
    other) printf '[ogolne]\r\nFormatDaty=hh:nn:ss am/pm "x" yyyy\r\n[english]\r\ncalendar=Cal\r\n' >"$INI" ;;
    garbled) head -c $((1 + $(pick 90 8192))) /dev/urandom >"$INI" ;;
    fifo) mkfifo "$INI" ;;
    none) ;;
  esac
}

# The clock's window and popups.
clock_windows() { X xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^frmZegar$' 2>/dev/null | head -1; }
calendar_window() { X xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Kalendarz$' 2>/dev/null | head -1; }
calendar_shown() { [ -n "$CAL" ] && X xwininfo -id "$CAL" 2>/dev/null | grep -q IsViewable; }
active_is() { [ "$(X xdotool getactivewindow 2>/dev/null)" == "$1" ]; }
popup_window() { X xdotool search --all --onlyvisible --pid "$CLOCK_PID" 2>/dev/null | grep -v -x -e "$CLOCK_WIN" -e "${CAL:-none}"; }
alive() { kill -0 "$CLOCK_PID" 2>/dev/null; }
# click_point bar|probe: a point the clock lights: the one it always lights (lit_point), or
# a point inside its shape as the server holds it.
click_point() {
  [ "$1" == bar ] && { lit_point "$CLOCK_WIN"; return; }
  local pos inside
  pos=$(client_pos "$CLOCK_WIN" 2>/dev/null | cut -d' ' -f1) || return 1
  inside=$(X "$SHAPE_PROBE" "$CLOCK_WIN" 2>/dev/null | awk '{print $5, $6}')
  [ -n "$pos" ] && [ -n "$inside" ] || return 1
  awk -v p="$pos" -v i="$inside" 'BEGIN { split(p, a, ","); split(i, b, " "); print a[1] + b[1], a[2] + b[2] }'
}
# open_menu: right-click a lit point until the popup shows (twice at most); 0 if it shows.
open_menu() {
  local how point
  for how in bar probe; do
    point=$(click_point "$how") || continue
    # shellcheck disable=SC2086
    X xdotool mousemove $point click 3
    wait_for popup_window >/dev/null && { sleep 0.1; return 0; }
    alive || return 1
  done
  note "the menu did not open"
  return 1
}
menu_item() {  # menu_item N: the Nth item of the open menu
  local i
  for i in $(seq 1 "$1"); do X xdotool key Down; done
  X xdotool key Return
}
open_calendar() {
  CAL=""
  open_menu || return 1
  menu_item 2
  CAL=$(wait_for calendar_window) || { note "the calendar did not open"; CAL=""; return 1; }
  sleep 0.2
}
close_calendar() {  # close_calendar HOW
  [ -n "$CAL" ] || return 0
  case $1 in
    button)  # openbox's close button: the rightmost of the title bar
      local pos size top
      read -r pos size <<<"$(client_pos "$(frame_of "$CAL")")"
      top=$(X xprop -id "$CAL" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')
      X xdotool mousemove $((${pos%,*} + ${size%x*} - ${top:-20} / 2 - 2)) $((${pos#*,} + ${top:-20} / 2)) click 1 ;;
    wmclose) X wmctrl -i -c "$CAL" ;;
    altf4)
      X xdotool windowactivate --sync "$CAL" 2>/dev/null
      if active_is "$CAL"; then X xdotool key alt+F4; else note "the calendar could not be made active"; fi ;;
    minimise) X xdotool windowminimize "$CAL" ;;
  esac
  local i
  for i in $(seq 1 60); do
    calendar_shown || { CAL=""; return 0; }
    alive || return 1
    sleep 0.05
  done
  note "the calendar stayed open after $1: closed with wmctrl"
  X wmctrl -i -c "$CAL"
  sleep 0.3
  CAL=""
}

do_action() {  # do_action NAME SLOT
  case $1 in
    calendar-often)
      local round
      for round in 1 2 3 4 5; do
        open_calendar || return 0
        close_calendar "${CALENDAR_CLOSES[$(pick $(($2 * 10 + round)) ${#CALENDAR_CLOSES[@]})]}"
      done ;;
    calendar-keys)
      open_calendar || return 0
      X xdotool key Next Right Escape Return Home
      calendar_shown || note "the calendar closed on Escape or Return"
      close_calendar "${CALENDAR_CLOSES[$(pick $(($2 * 10)) ${#CALENDAR_CLOSES[@]})]}" ;;
    calendar-*)
      open_calendar || return 0
      sleep 0.$(pick $(($2 * 10)) 10)
      close_calendar "${1#calendar-}" ;;
    menu-dismiss) open_menu && X xdotool key Escape ;;
    monitors)
      X xrandr --setmonitor STRESS1 800/211x1200/317+0+0 screen >/dev/null
      X xrandr --setmonitor '*STRESS2' 800/211x900/238+800+300 none >/dev/null
      sleep 0.5
      X xrandr --delmonitor STRESS1 >/dev/null
      sleep 0.3
      X xrandr --delmonitor STRESS2 >/dev/null ;;
    wm-replace) start_wm --replace ;;
    wm-restart)
      end_wm "$WM_PID"
      WM_PID=""
      sleep 0.3
      start_wm ;;
    settings-rewrite) write_ini other ;;
    settings-garble) write_ini garbled ;;
    settings-delete) rm -f "$INI" ;;
    settings-fifo) write_ini fifo ;;
  esac
  sleep 0.2
}

# Kept with a failed cycle: every thread's stack, from the core or from the live process.
stacks_from_core() {
  local stacks
  stacks=$(core_stacks "$CDIR") || return 1
  echo "$stacks" >"$CDIR/stacks.txt"
}
stacks_of_live() {
  timeout 120 gdb -batch -nx -p "$CLOCK_PID" -ex 'set pagination off' -ex 'thread apply all bt' >"$CDIR/stacks.txt" 2>&1
}

NOTES=""
note() { NOTES+="; $*"; echo "     note: $*"; NOTE_COUNT=$((NOTE_COUNT + 1)); }

start_clock_cycle() {  # start_clock_cycle DENSITY TIME POSITIONS
  local env=(env --default-signal=INT,QUIT -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u TZ
    HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_CONFIG_DIRS="$EMPTY_DIR" XDG_RUNTIME_DIR="$WORK/runtime" LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1)
  case $1 in
    dpi*) echo "Xft.dpi: ${1#dpi}" | X xrdb -nocpp -load ;;
    scale*) echo "Xft.dpi: 96" | X xrdb -nocpp -load
      env+=(QT_SCALE_FACTOR="${1#scale}") ;;
  esac
  local faked=(LD_PRELOAD="$PRELOAD" FONTCONFIG_FILE="$FAKED_TIME_FONTS" FAKETIME_DONT_FAKE_MONOTONIC=1)
  case $2 in
    frozen-wall) env+=("${faked[@]}" FAKETIME="$FAKED_YEAR-12-17 23:59:58") ;;
    midnight) env+=("${faked[@]}" FAKETIME="@$FAKED_YEAR-12-31 23:59:57") ;;
    dst-spring) env+=("${faked[@]}" TZ=Europe/Warsaw FAKETIME="@$DST_SPRING 01:59:57") ;;
    dst-autumn) env+=("${faked[@]}" TZ=Europe/Warsaw FAKETIME="@$DST_AUTUMN 02:59:57") ;;
  esac
  local run=("$BIN")
  if [ $UNDER_GDB == yes ]; then
    run=(gdb -batch -nx -return-child-result -ex 'set pagination off' -ex run -ex 'thread apply all bt' --args "$BIN")
  fi
  # shellcheck disable=SC2086
  (cd "$CDIR" && exec "${env[@]}" "${run[@]}" $3 >"$CDIR/clock.log" 2>&1) &
  CLOCK_PID=$!
  CLOCK_WIN=""
  CAL=""
  local i deadline=$(($(date +%s) + START_TIMEOUT))
  for i in $(seq 1 $((START_TIMEOUT * 10))); do
    [ "$(date +%s)" -lt $deadline ] || break
    CLOCK_WIN=$(clock_windows)
    [ -n "$CLOCK_WIN" ] && break
    alive || return 1
    wake_window_manager
    sleep 0.1
  done
  [ -n "$CLOCK_WIN" ] || return 2
  sleep 0.$((3 + $(pick 91 7)))
}

close_clock() {  # close_clock HOW: asks the clock to close; the caller waits
  case $1 in
    menu)
      if open_menu; then
        menu_item 3
      else
        note "closed with wmctrl instead"
        X wmctrl -i -c "$CLOCK_WIN"
      fi ;;
    altf4)
      X xdotool windowactivate --sync "$CLOCK_WIN" 2>/dev/null
      if active_is "$CLOCK_WIN"; then
        X xdotool key alt+F4
      else
        note "the clock could not be made active for Alt+F4: closed with wmctrl instead"
        X wmctrl -i -c "$CLOCK_WIN"
      fi ;;
    wm-close) X wmctrl -i -c "$CLOCK_WIN" ;;
    sigterm) kill -TERM "$CLOCK_PID" ;;
    sigint) kill -INT "$CLOCK_PID" ;;
    x-gone) kill "$XVFB_PID" ;;
  esac
}

# The outcome of one cycle: "" if it passed, else why not.
FAILED_CYCLES=0
NOTE_COUNT=0
RUN=0
declare -A EXITS=()
run_cycle() {
  local density=${DENSITIES[$(pick 1 ${#DENSITIES[@]})]}
  local time=${TIMES[$(pick 2 ${#TIMES[@]})]}
  local positions=${POSITIONS[$(pick 3 ${#POSITIONS[@]})]}
  local ini=${START_INIS[$(pick 4 ${#START_INIS[@]})]}
  local close=${CLOSES[$(pick 5 ${#CLOSES[@]})]}
  local keep_calendar=$(pick 6 2)
  local count=$(pick 7 4) actions=() i
  for i in $(seq 1 "$count"); do actions+=("${ACTIONS[$(pick $((10 + i)) ${#ACTIONS[@]})]}"); done
  case $close in sigterm | sigint | x-gone) ;; *) keep_calendar=0 ;; esac
  # The sanitizer's allocator reads the monotonic clock holding its lock, and libfaketime,
  # set up at that first read, reads the time zone, which with TZ=Europe/Warsaw allocates
  # (the zone file's path): the clock hangs before main. A sanitizer build takes the
  # DST starts on the real time.
  [[ $SANITIZED == yes && $time == dst-* ]] && time=real
  local recipe="start $density time=$time args='$positions' ini=$ini; actions: ${actions[*]:-none}"
  recipe+="; close: $close$([ "$keep_calendar" == 1 ] && echo ' (calendar open)')"
  echo "cycle $CYCLE: $recipe"
  NOTES=""
  CDIR=$WORK/cycle-$CYCLE
  mkdir -p "$CDIR"
  local t0 failure="" status="" step="start"
  t0=$(date +%s%N)
  ensure_display
  write_ini "$ini"
  start_clock_cycle "$density" "$time" "$positions"
  case $? in
    1) wait "$CLOCK_PID"; status=$?; failure="ended at start with status $status" ;;
    2) failure="no window within $START_TIMEOUT s" ;;
  esac
  if [ -z "$failure" ]; then
    local n=0
    for i in "${actions[@]}"; do
      n=$((n + 1))
      step="action $i"
      do_action "$i" "$n"
      alive || break
    done
    if alive; then
      step="close $close"
      [ "$keep_calendar" == 1 ] && { open_calendar || true; }
      [ "$keep_calendar" == 1 ] || close_calendar wmclose
      close_clock "$close"
      for i in $(seq 1 $((CLOSE_TIMEOUT * 20))); do alive || break; sleep 0.05; done
      if alive; then
        failure="no exit within $CLOSE_TIMEOUT s after $close"
      fi
    fi
    if [ -z "$failure" ]; then
      wait "$CLOCK_PID"
      status=$?
      [ "$step" == "close $close" ] && EXITS[$close]+=" $status"
      if [ "$step" != "close $close" ]; then
        failure="ended during $step with status $status"
      elif [ "$status" != "${EXPECTED[$close]}" ]; then
        failure="status $status after $close, expected ${EXPECTED[$close]}"
      fi
    fi
  fi
  if grep -q -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$CDIR/clock.log" 2>/dev/null; then
    failure+="${failure:+; }sanitizer report"
  fi
  if [ -n "$failure" ]; then
    if alive; then
      stacks_of_live
      kill -9 "$CLOCK_PID" 2>/dev/null
      wait "$CLOCK_PID" 2>/dev/null
    else
      stacks_from_core
    fi
    [ -n "$status" ] && [ "$status" -gt 128 ] && failure+=" (signal $(kill -l $((status - 128)) 2>/dev/null))"
    FAILED_CYCLES=$((FAILED_CYCLES + 1))
    echo "FAIL cycle $CYCLE: $failure"
    printf 'seed %s cycle %s\n%s\n%s%s\nreplay: %s -s %s -f %s -n 1 %s\n' "$SEED" "$CYCLE" "$recipe" "$failure" "$NOTES" \
      "$0" "$SEED" "$CYCLE" "$BIN" >"$CDIR/recipe.txt"
    rm -rf "${OUT:?}/cycle-$CYCLE"
    mv "$CDIR" "$OUT/cycle-$CYCLE"
    echo "     kept in $OUT/cycle-$CYCLE"
    [ -s "$OUT/cycle-$CYCLE/stacks.txt" ] && grep -E '^(Thread|#)' "$OUT/cycle-$CYCLE/stacks.txt" | head -n 60 | sed 's/^/     /'
    [ -s "$OUT/cycle-$CYCLE/clock.log" ] && tail -n 30 "$OUT/cycle-$CYCLE/clock.log" | sed 's/^/     | /'
  else
    rm -rf "$CDIR"
  fi
  CLOCK_PID=""
  [ "$close" == x-gone ] && stop_virtual_display
  echo "     $(( ($(date +%s%N) - t0) / 1000000 )) ms"
}

echo "stress: seed $SEED, cycles $FIRST..$((FIRST + CYCLES - 1)), at most $LIMIT s; $BIN (sanitized: $SANITIZED, under gdb: $UNDER_GDB)"
START=$(date +%s)
for CYCLE in $(seq "$FIRST" $((FIRST + CYCLES - 1))); do
  [ $(($(date +%s) - START)) -lt "$LIMIT" ] || { echo "stress: the time is up"; break; }
  run_cycle
  RUN=$((RUN + 1))
done
ELAPSED=$(($(date +%s) - START))
echo "stress: $RUN cycles in $ELAPSED s ($(awk -v e="$ELAPSED" -v n="$RUN" 'BEGIN { printf "%.1f", n ? e / n : 0 }') s a cycle), seed $SEED, $FAILED_CYCLES failed, $NOTE_COUNT notes"
for close in "${CLOSES[@]}"; do
  [ -n "${EXITS[$close]:-}" ] || continue
  echo "  exits after $close:$(tr ' ' '\n' <<<"${EXITS[$close]}" | sed '/^$/d' | sort | uniq -c | awk '{printf " %s x%s", $2, $1}')"
done
[ "$FAILED_CYCLES" -eq 0 ]
