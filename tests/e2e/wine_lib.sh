# The Windows clock under Wine on Xvfb with openbox, for the scripts that test it: a Wine
# prefix of its own that is thrown away at the end, the exe alone in a folder, and the
# steps the checks share. Sourced, with the script's arguments:
#   SCRIPT path/to/ledclock.exe [path/to/linux/ledclock [path/to/shape_probe]]
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
[ -f "${1:?usage: $(basename "$0") path/to/ledclock.exe [linux-ledclock [shape_probe]]}" ] || {
  echo "skipped: $1 is not built (scripts/build-windows.sh builds it)"
  exit 77
}
EXE_BUILT=$(realpath "$1")
LINUX_BIN=${2:+$(realpath "$2")}
SHAPE_PROBE=${3:+$(realpath "$3")}
source "$ROOT/scripts/deps.sh"

WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64 || true)
if [ -z "$WINE" ]; then
  echo "skipped: Wine is not installed (scripts/test.sh installs wine64)"
  exit 77
fi
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
require_tools "${DISPLAY_TOOLS[@]}" faketime x86_64-w64-mingw32-objdump
BIN=$EXE_BUILT
source "$ROOT/tests/e2e/lib.sh"

# Wine's prefix, its server's socket and its temporary files all inside WORK, which
# lib.sh removes at the end; the server is ended first.
mkdir -p "$WORK/tmp"
export TMPDIR="$WORK/tmp" WINEPREFIX="$WORK/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winebus.sys,wineusb.sys=d"
cleanup_more() {
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
  return 0
}
FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep -m1 'libfaketime.so.1$')
LEDCLOCK_DISPLAY_FROM=${LEDCLOCK_DISPLAY_FROM:-500} start_virtual_display "${WINE_SCREEN:-1024x768x24}"
ROOT_WIN=$(xwininfo -root | awk '/Window id/{print $4}')
DESKTOP='#3A6EA5'

if ! "$WINE" wineboot --init >"$WORK/wineboot.log" 2>&1; then
  cat "$WORK/wineboot.log" >&2
  echo "wineboot failed: Wine cannot run the tests" >&2
  exit 1
fi
reg_add() { "$WINE" reg add "$@" /f >/dev/null 2>&1; }
# A crash ends the program with a status, instead of waiting in a dialog.
reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d ''
set_scale() { reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1"; }
# The server stays between the programs, so that each starts in about half a second; so do
# the services wineboot started. A program on a stopped (faked) clock must find them
# running: started under it, their start-up waits on that clock and never ends.
"$WINESERVER" -p

# The exe alone in a folder of its own: no settings file beside it unless a check puts one.
APP="$WORK/app"
mkdir -p "$APP"
cp "$EXE_BUILT" "$APP/ledclock.exe"
EXE="$APP/ledclock.exe"

# run_clock [ENV=VALUE...] -- [ARGS...]: the Windows clock in the background; CLOCK_WIN is
# its window once it shows its first tick.
run_clock() {
  local env=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  stop_clock
  (cd "$WORK" && exec env "${env[@]}" "$WINE" "$EXE" "$@" >"$WORK/clock.log" 2>&1) &
  CLOCK_PID=$!
  await_window "$CLOCK_PID"
}
# run_linux_clock [ENV=VALUE...] -- [ARGS...]: the Linux build, the same way.
run_linux_clock() {
  local env=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  stop_clock
  (cd "$WORK" && exec env "${env[@]}" "$LINUX_BIN" "$@" >"$WORK/clock.log" 2>&1) &
  CLOCK_PID=$!
  await_window "$CLOCK_PID"
}
# Waits (up to 20 s: a loaded machine) for the clock's window and then for its first
# drawn pixel that is not the desktop's.
await_window() {
  CLOCK_WIN=""
  local i
  for i in $(seq 1 400); do
    CLOCK_WIN=$(xdotool search --all --onlyvisible --pid "$1" --name '^frmZegar$' 2>/dev/null | head -1)
    [ -n "$CLOCK_WIN" ] && break
    kill -0 "$1" 2>/dev/null || return 1
    wake_window_manager
    sleep 0.05
  done
  [ -n "$CLOCK_WIN" ] || return 1
  for i in $(seq 1 200); do
    read -r x y < <(lit_point "$CLOCK_WIN")
    shot "$WORK/await.png"
    case "$(pixel "$WORK/await.png" "$x" "$y" 2>/dev/null)" in "" | "$DESKTOP" | "#000000") ;; *) return 0 ;; esac
    sleep 0.05
  done
  return 1
}
shot() { import -window root "$1" 2>/dev/null; }
# until_true TRIES CMD...: runs CMD until it succeeds, 0.1 s apart.
until_true() {
  local n=$1 i
  shift
  for i in $(seq 1 "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
menu_is_open() { [ -n "$(popup_of_clock)" ]; }
menu_is_closed() { [ -z "$(popup_of_clock)" ]; }
# open_menu X Y: a right click there, and the menu shown.
open_menu() { xdotool mousemove "$1" "$2" click 3; until_true 50 menu_is_open; }
# menu_at X Y: "LEFT,TOP WxH" of the menu opened at X,Y: its left edge there, and the
# point on its height (at its top unless the screen has no room below).
menu_at() {
  local menu geometry pos size
  for menu in $(popup_of_clock); do
    geometry=$(client_pos "$menu" 2>/dev/null) || continue
    pos=${geometry% *} size=${geometry#* }
    [ "${pos%,*}" == "$1" ] || continue
    if [ "${pos#*,}" -le "$2" ] && [ $((${pos#*,} + ${size#*x})) -ge "$2" ]; then
      echo "$geometry"
      return 0
    fi
  done
  return 1
}
# choose N X Y: the Nth of the three items of the menu opened at X,Y, clicked (the
# pointer rests on the menu's corner, where it may already mark the first item, so the
# keys would start from either).
choose() {
  open_menu "$2" "$3" || return 1
  local geometry
  geometry=$(menu_at "$2" "$3") || return 1
  local pos=${geometry% *} size=${geometry#* }
  xdotool mousemove $((${pos%,*} + ${size%x*} / 2)) $((${pos#*,} + ${size#*x} * (2 * $1 - 1) / 6)) click 1
  until_true 50 menu_is_closed
}
# differing A.png B.png AREA: the pixels of AREA that are not alike in both, as x,y
# relative to the area, on one line.
differing() {
  convert "$1" -crop "$3" +repage "$WORK/a.png"
  convert "$2" -crop "$3" +repage "$WORK/b.png"
  compare "$WORK/a.png" "$WORK/b.png" -compose src -highlight-color white -lowlight-color black "$WORK/d.png" 2>/dev/null
  convert "$WORK/d.png" txt:- | awk -F: '!/^#/ && !/#000000/ {printf "%s ", $1}'
}
# led_like_linux WIN.png LINUX.png SCALE: the clock's three fields (at 100,100) alike in
# both but for the pixel at the lower tip of each lit right-hand bar, which GDI's one-pixel
# outline lights and Qt's cosmetic pen leaves out: x 41 of a cell, y 27 or 53 (scaled).
# The dots blink, and are left out.
led_like_linux() {
  local s=$3 off
  off=$(differing "$1" "$2" "$((361 * s))x$((60 * s))+100+100")
  awk -v s="$s" -v list="$off" 'BEGIN {
    for (f = 0; f < 3; f++) for (c = 0; c < 2; c++) ok[s * (f * 118 + c * 45 + 41)] = 1
    n = split(list, p, " ")
    for (i = 1; i <= n; i++) {
      split(p[i], xy, ",")
      if ((xy[1] >= 96 * s && xy[1] < 112 * s) || (xy[1] >= 214 * s && xy[1] < 230 * s)) continue  # the dots
      if (ok[xy[1]] && (xy[2] == 27 * s || xy[2] == 53 * s)) { tips++; continue }
      print "     differs at " p[i]; bad = 1
    }
    print "     the bars\047 lower tips: " tips + 0 " pixels"
    exit bad
  }'
}

# Screenshots worth looking at go to LEDCLOCK_WINE_SHOTS when it names a folder.
keep_shot() { [ -n "${LEDCLOCK_WINE_SHOTS:-}" ] && mkdir -p "$LEDCLOCK_WINE_SHOTS" && cp "$1" "$LEDCLOCK_WINE_SHOTS/$2"; return 0; }
FAKED=(LD_PRELOAD="$FAKETIME_LIB" NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 FONTCONFIG_FILE="$FAKED_TIME_FONTS")
AT_0905=(FAKETIME="2012-07-05 09:05:07")
# text CMD...: what a text mode writes, without a display and with Unix line ends.
text() { env -u DISPLAY "$@" 2>&1 | tr -d '\r'; }
