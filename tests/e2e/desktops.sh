#!/usr/bin/env bash
# End-to-end checks of the real clock on the desktops people have: screen densities,
# several monitors, screens that change, workspaces under several window managers, a
# compositor, Wayland sessions and no display at all.
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
BIN=$(realpath "${1:?usage: desktops.sh path/to/ledclock path/to/shape_probe}")
SHAPE_PROBE=$(realpath "${2:?usage: desktops.sh path/to/ledclock path/to/shape_probe}")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools "${DISPLAY_TOOLS[@]}" xrandr xrdb wmctrl fluxbox icewm xfwm4 dbus-run-session pgrep picom hsetroot weston
source "$ROOT/tests/e2e/lib.sh"
BIN=$(own_copy "$BIN")

# E2E_SECTIONS picks some of: density monitors calendar changes resolution workspaces compositor wayland nodisplay
SECTIONS=" ${E2E_SECTIONS:-density monitors calendar changes resolution workspaces compositor wayland nodisplay} "
want() { [[ "$SECTIONS" == *" $1 "* ]]; }

EXTRA_PIDS=()
cleanup_more() {
  local p
  for p in "${EXTRA_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  if [ -n "${WESTON_PID:-}" ]; then
    kill "$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null  # before its X display goes, when it runs on one
  fi
  EXTRA_PIDS=()
  WESTON_PID=""
  return 0
}
restart_display() {  # restart_display SIZE [WM]
  stop_clock
  cleanup_more
  stop_virtual_display
  start_virtual_display "$@"
}

# scaled V S: V logical pixels at scale S, halves away from zero (as Qt sizes windows)
scaled() { awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", v * s + 0.5 }'; }
others_than() {  # others_than HISTOGRAM COLOUR...: pixels of any other colour
  local h=$1
  shift
  awk -v keep="$*" 'BEGIN { split(keep, k, " "); for (i in k) ok[k[i]] = 1 } !($2 in ok) { n += $1 } END { print n + 0 }' <<<"$h"
}

# What the window shows is what its shape says: every pixel in the shape is red, the rest
# shows the desktop, and no black anywhere. The clock is stopped while both are read.
shown_is_shape() {
  local shot=$WORK/shape.png geometry rects area box size
  read -r geometry <<<"$(client_pos "$CLOCK_WIN" | awk '{ split($1, p, ","); print $2 "+" p[1] "+" p[2] }')"
  kill -STOP "$CLOCK_PID"
  import -window root "$shot"
  read -r rects area box size _ <<<"$("$SHAPE_PROBE" "$CLOCK_WIN")"
  kill -CONT "$CLOCK_PID"
  local hist red
  hist=$(colours_in "$shot" "$geometry")
  red=$(count_of "$hist" "#FF0000")
  [ "$red" -gt 1000 ] || { echo "     only $red red pixels"; return 1; }
  [ "$red" -eq "$area" ] || { echo "     $red red pixels, the shape holds $area ($rects rectangles)"; return 1; }
  [ "$(others_than "$hist" "#FF0000" "#3A6EA5")" -eq 0 ] || { echo "     other colours shown:"; echo "$hist" | sed 's/^/     /'; return 1; }
}

# launch VAR ARGS...: another clock beside the one start_clock watches; VAR is its window.
launch() {
  local var=$1
  shift
  "${CLOCK_PREFIX[@]}" "$BIN" "$@" >/dev/null 2>&1 &
  local pid=$! i win=""
  EXTRA_PIDS+=("$pid")
  for i in $(seq 1 100); do
    win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^frmZegar$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.05
  done
  printf -v "$var" '%s' "$win"
}
place_of() { client_pos "$1" | cut -d' ' -f1; }
# place_becomes WINDOW PLACE: polls, for up to 3 s, until the window is at PLACE; prints
# where it is then. The screens' change takes a moment to reach the clocks.
place_becomes() {
  local i at
  for i in $(seq 1 60); do
    at=$(place_of "$1")
    [ "$at" == "$2" ] && break
    sleep 0.05
  done
  echo "$at"
}
settle() { sleep 0.6; }  # long enough for a clock that stays to have moved if it were to
two_monitors() {  # 1024 x 768 on the left, the primary 1024 x 600 on the right and lower
  restart_display 2048x768x24
  xrandr --setmonitor LEFT 1024/271x768/203+0+0 screen >/dev/null
  xrandr --setmonitor '*RIGHT' 1024/271x600/159+1024+168 none >/dev/null
}

if want density; then
# What another window uncovers is drawn by the X server from the clock's own pixels: the
# clock is stopped meanwhile, so it cannot repaint.
uncovered_drawn_by_server() {
  local geometry
  geometry=$(client_pos "$CLOCK_WIN" | awk '{ split($1, p, ","); print $2 "+" p[1] "+" p[2] }')
  wmctrl -i -r "$CLOCK_WIN" -b remove,above  # so that the other window can cover it
  sleep 0.2
  kill -STOP "$CLOCK_PID"
  import -window root -crop "$geometry" "$WORK/before.png"
  xmessage -geometry "$geometry" "over the clock" &
  local other=$!
  sleep 0.6
  kill "$other"
  wait "$other" 2>/dev/null
  sleep 0.3
  import -window root -crop "$geometry" "$WORK/after.png"
  kill -CONT "$CLOCK_PID"
  wmctrl -i -r "$CLOCK_WIN" -b add,above
  local differ
  differ=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)
  [ "$differ" == 0 ] || { echo "     $differ pixels differ"; return 1; }
}

echo "# density: the window drawn at the screen's scale, in device pixels"
# label        screen     Xft.dpi  environment          size     default     top for the calendar
while read -r label screen dpi environment size place calendarTop; do
  restart_display "${screen}x24"
  [ "$dpi" != 96 ] && echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  env=()
  [ "$environment" != - ] && env=("$environment")
  read -r w h <<<"${screen/x/ }"
  s=$(awk -v d="$dpi" -v e="$environment" 'BEGIN { s = d / 96; if (e ~ /QT_SCALE_FACTOR=/) { sub(/.*=/, "", e); s = e } print s }')
  CLOCK_PREFIX=(env "${env[@]}")
  # The window's shape sampled every 2 ms for its first second on the screen, from the
  # moment it comes into view: the lit digits from the first, never nothing nor the
  # whole box.
  "$SHAPE_PROBE" --watch frmZegar 1000 >"$WORK/first-map" 2>&1 &
  watch=$!
  start_clock
  wait "$watch"
  check "$label: shaped from the first map on" contains "$(cat "$WORK/first-map")" "empty 0 whole 0"
  check "$label: size and default place" equals "$(client_pos "$CLOCK_WIN")" "$place $size"
  check "$label: what shows is exactly the shape, no black" shown_is_shape
  read -r x y <<<"$(client_pos "$CLOCK_WIN" | awk '{ split($1, p, ","); print p[1], p[2] }')"
  check "$label: a lit pixel takes the pointer" equals "$(window_under $(lit_point "$CLOCK_WIN"))" "$(frame_of "$CLOCK_WIN")"
  check "$label: black between the digits lets it through" equals "$(window_under $((x + $(scaled 44 "$s"))) $((y + $(scaled 30 "$s"))))" "$(xwininfo -root | awk '/Window id/{print $4}')"
  # A dot comes into view twice a second: drawn at once by the X server.
  check "$label: a dot sampled in both halves of the second" sample_halves $((x + $(scaled 104 "$s"))) $((y + $(scaled 25 "$s")))
  check "$label: a dot shows red or the desktop, never black" lacks "$HALVES" "#000000"
  check "$label: the dots blink" blinked
  check "$label: what another window uncovers is drawn at once" uncovered_drawn_by_server
  start_clock 100 "$calendarTop"
  check "$label: arguments are screen coordinates" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "100,$calendarTop"
  menu_choose 2 $(lit_point "$CLOCK_WIN")
  CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
  if [ -n "$CAL" ]; then
    read -r pos csize <<<"$(client_pos "$(frame_of "$CAL")")"
    check "$label: calendar frame on the clock's left" equals "${pos%,*}" "100"
    check "$label: calendar frame bottom 10 above the clock" equals "$(( ${pos#*,} + ${csize#*x} ))" "$((calendarTop - 10))"
    check "$label: calendar drawn at the scale" equals "$(client_pos "$CAL" | cut -d' ' -f2)" "$(scaled 244 "$s")x$(scaled 600 "$s")"
  else
    check "$label: calendar opens" false
  fi
done <<'CASES'
96            1024x768   96   -                    361x105  643,613    700
Xft.dpi-144   1536x1152  144  -                    542x158  964,920    1000
Xft.dpi-192   2048x1536  192  -                    722x210  1286,1226  1300
scale-1.5     1536x1152  96   QT_SCALE_FACTOR=1.5  542x158  964,920    1000
scale-2       2048x1536  96   QT_SCALE_FACTOR=2    722x210  1286,1226  1300
CASES

# 1366 / 1.5 is 910.67: Qt's logical screen is 911 wide, 1366.5 scaled back.
restart_display 1366x1152x24
CLOCK_PREFIX=(env QT_SCALE_FACTOR=1.5)
start_clock
check "a width the scale does not divide: default place" equals "$(client_pos "$CLOCK_WIN")" "795,920 542x158"
start_clock 1200 1000
menu_choose 2 $(lit_point "$CLOCK_WIN")
CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
read -r pos csize <<<"$(client_pos "$(frame_of "$CAL")")"
check "a width the scale does not divide: the calendar ends at the screen's edge" equals "$(( ${pos%,*} + ${csize%x*} ))" "1366"
xdotool key alt+F4
restart_display 1366x1152x24 none  # no window manager to pull the clock onto the screen
launch EDGE 1366 100
xrandr --newmode 1366x1100 10 1366 1367 1368 1369 1100 1101 1102 1103 2>/dev/null
xrandr --addmode screen 1366x1100
xrandr --output screen --mode 1366x1100 --fb 1366x1100
check "a width the scale does not divide: a clock just right of the screen comes back" equals "$(place_becomes "$EDGE" 795,867)" "795,867"
CLOCK_PREFIX=()

fi

if want monitors; then
echo "# two monitors, the primary on the right and lower"
two_monitors
start_clock
check "default place on the primary monitor" equals "$(place_of "$CLOCK_WIN")" "1667,613"
menu_choose 2 $(lit_point "$CLOCK_WIN")
CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
read -r pos csize <<<"$(client_pos "$(frame_of "$CAL")")"
# Taller than the monitor, it fits nowhere beside the clock: the monitor's top-left.
check "calendar on the clock's monitor" equals "$pos" "1024,168"
xdotool key alt+F4
CLOCK_PREFIX=(env -u DISPLAY)
start_clock -display "$DISPLAY"
CLOCK_PREFIX=()
check "-display is the toolkit's: the default place" equals "$(place_of "$CLOCK_WIN")" "1667,613"
fi

if want calendar; then
echo "# the calendar window under several window managers"
# frame_rect WINDOW: "X,Y WxH" of the frame the window manager says it draws around it
frame_rect() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  client_pos "$1" | awk -v e="$extents" '{
    split(e, m, " "); split($1, p, ","); split($2, s, "x")
    print p[1] - m[1] "," p[2] - m[3], s[1] + m[1] + m[2] "x" s[2] + m[3] + m[4] }'
}
# open_calendar: from the clock's menu; CAL is its window, CAL_FRAME "X,Y WxH" its frame.
open_calendar() {
  menu_choose 2 $(lit_point "$CLOCK_WIN")
  CAL=$(wait_for xdotool search --onlyvisible --name '^Kalendarz$' | head -1)
  sleep 0.3  # a place corrected once the frame is known
  CAL_FRAME=$(frame_rect "$CAL")
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
# apart "X,Y WxH" "X,Y WxH": the two rectangles do not overlap
apart() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    split(a, p, "[, x]"); split(b, q, "[, x]")
    exit !(p[1] + p[3] <= q[1] || q[1] + q[3] <= p[1] || p[2] + p[4] <= q[2] || q[2] + q[4] <= p[2]) }' ||
    { echo "     $1 overlaps $2"; return 1; }
}
inside() {  # inside "X,Y WxH" W H: the rectangle lies on a W x H screen
  awk -v a="$1" -v w="$2" -v h="$3" 'BEGIN {
    split(a, p, "[, x]"); exit !(p[1] >= 0 && p[2] >= 0 && p[1] + p[3] <= w && p[2] + p[4] <= h) }' ||
    { echo "     $1 leaves the ${2}x$3 screen"; return 1; }
}
calendar_row() {  # calendar_row WM
  local wm=$1
  restart_display 1024x768x24 "$wm"
  start_clock
  CLOCK_RECT=$(client_pos "$CLOCK_WIN")
  open_calendar
  check "$wm 1024x768: calendar beside the clock, not over it" apart "$CAL_FRAME" "$CLOCK_RECT"
  check "$wm 1024x768: calendar inside the screen" inside "$CAL_FRAME" 1024 768
  check "$wm 1024x768: to the clock's left, 10 px apart, at the top" equals \
    "$(awk -v f="$CAL_FRAME" 'BEGIN { split(f, p, "[, x]"); print p[1] + p[3] ",", p[2] }')" "633, 0"
  check "$wm: the calendar is active" equals "$(active_window)" "$(hexid "$CAL")"
  if [ "$wm" == openbox ]; then
    # No minimise and no maximise asked for, in each form window managers read.
    mwm=$(xprop -id "$CAL" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    read -r mwm_flags mwm_functions mwm_decorations _ <<<"$mwm"
    check "Motif hints: functions without minimise and maximise" \
      test $((mwm_flags & 1)) -eq 1 -a $((mwm_functions & 0x19)) -eq 0
    check "Motif hints: no minimise and maximise buttons" test $((mwm_decorations & 0x61)) -eq 0
    check "a dialog window" contains "$(xprop -id "$CAL" _NET_WM_WINDOW_TYPE)" "_NET_WM_WINDOW_TYPE_DIALOG"
    hints=$(xprop -id "$CAL" WM_NORMAL_HINTS)
    check "a fixed size" equals "$(grep -o 'minimum size: .*' <<<"$hints" | cut -d: -f2)" \
      "$(grep -o 'maximum size: .*' <<<"$hints" | cut -d: -f2)"
    check "placed by its frame's corner" contains "$hints" "window gravity: NorthWest"
  fi
  xdotool key alt+F4
  for i in $(seq 1 40); do [ "$(active_window)" == "$(hexid "$CLOCK_WIN")" ] && break; sleep 0.05; done
  check "$wm: closed with Alt+F4, the clock is active again" equals "$(active_window)" "$(hexid "$CLOCK_WIN")"
  check "$wm: and still on top" contains "$(net_state)" "_NET_WM_STATE_ABOVE"
  # A minimise request as a window manager's button sends it.
  open_calendar
  # Sent once the calendar is up and active, as a click on the button would be.
  for i in $(seq 1 40); do [ "$(active_window)" == "$(hexid "$CAL")" ] && break; sleep 0.05; done
  xdotool windowminimize "$CAL"
  for i in $(seq 1 60); do
    [ -z "$(xdotool search --onlyvisible --name '^Kalendarz$')" ] &&
      [ "$(active_window)" == "$(hexid "$CLOCK_WIN")" ] && break
    sleep 0.05
  done
  check "$wm: minimised, the calendar is closed" equals "$(xdotool search --onlyvisible --name '^Kalendarz$')" ""
  check "$wm: minimised, the clock stays shown" contains "$(map_state "$CLOCK_WIN")" "IsViewable"
  check "$wm: minimised, the clock is not hidden" lacks "$(net_state)" "_NET_WM_STATE_HIDDEN"
  check "$wm: minimised, the clock is active" equals "$(active_window)" "$(hexid "$CLOCK_WIN")"
  read -r lx ly <<<"$(lit_point "$CLOCK_WIN")"
  xdotool mousemove "$lx" "$ly" click 3
  check "$wm: after a minimise the clock's menu opens" test -n "$(wait_for popup_of_clock | grep -v -x "$CAL")"
  xdotool key Escape

  restart_display 1920x1080x24 "$wm"
  start_clock
  read -r cpos csize <<<"$(client_pos "$CLOCK_WIN")"
  open_calendar
  read -r fpos fsize <<<"$CAL_FRAME"
  check "$wm 1920x1080: left edges equal" equals "${fpos%,*}" "${cpos%,*}"
  check "$wm 1920x1080: 10 px above the clock" equals "$(( ${fpos#*,} + ${fsize#*x} + 10 ))" "${cpos#*,}"
  xdotool key alt+F4
}
for wm in openbox fluxbox; do
  wm_row "$wm: the calendar" calendar_row "$wm"
done
fi

if want changes; then
echo "# the monitors change"
two_monitors
start_clock
launch STAYS 100 200
launch LOST 1500 300
xrandr --delmonitor RIGHT >/dev/null
settle
check "primary gone: the default follows to the new primary" equals "$(place_becomes "$CLOCK_WIN" 643,613)" "643,613"
check "primary gone: arguments on the other monitor stay" equals "$(place_of "$STAYS")" "100,200"
check "primary gone: a clock left on no monitor comes back" equals "$(place_becomes "$LOST" 643,613)" "643,613"
xrandr --setmonitor '*RIGHT' 1024/271x600/159+1024+100 none >/dev/null
settle
check "a new primary: the default follows" equals "$(place_becomes "$CLOCK_WIN" 1667,545)" "1667,545"
check "a new primary: arguments stay" equals "$(place_of "$STAYS")" "100,200"
fi

if want resolution; then
echo "# the resolution drops"
restart_display 2048x1536x24
start_clock
check "default place on the large screen" equals "$(place_of "$CLOCK_WIN")" "1667,1381"
launch STAYS 100 100
launch LOST 1500 1300
xrandr --newmode 1024x768 10 1024 1025 1026 1027 768 769 770 771 2>/dev/null
xrandr --addmode screen 1024x768
xrandr --output screen --mode 1024x768 --fb 1024x768
settle
check "smaller screen: the default follows" equals "$(place_becomes "$CLOCK_WIN" 643,613)" "643,613"
check "smaller screen: arguments still on it stay" equals "$(place_of "$STAYS")" "100,100"
check "smaller screen: a clock off it comes back" equals "$(place_becomes "$LOST" 643,613)" "643,613"
fi

if want workspaces; then
echo "# every workspace"
workspace_row() {  # workspace_row WM
  local wm=$1
  restart_display 1024x768x24 "$wm"
  wmctrl -n 2 2>/dev/null
  start_clock 100 100
  xmessage -geometry +500+300 "only on the first workspace" &
  EXTRA_PIDS+=($!)
  OTHER=$(wait_for xdotool search --onlyvisible --name '^xmessage$' | head -1)
  wmctrl -s 1
  for i in $(seq 1 40); do map_state "$OTHER" | grep -q IsViewable || break; sleep 0.05; done
  check "$wm: switched to the second workspace" contains "$(xprop -root _NET_CURRENT_DESKTOP)" "= 1"
  check "$wm: another window is left behind" lacks "$(map_state "$OTHER")" "IsViewable"
  check "$wm: the clock is on the second workspace" contains "$(map_state "$CLOCK_WIN")" "IsViewable"
  import -window root "$WORK/workspace.png"
  check "$wm: shown there" test "$(count_of "$(colours_in "$WORK/workspace.png" 361x105+100+100)" "#FF0000")" -gt 1000
}
for wm in openbox fluxbox icewm xfwm4; do
  wm_row "$wm: every workspace" workspace_row "$wm"
done
fi

if want compositor; then
echo "# a compositor with shadows"
restart_display 1024x768x24
hsetroot -solid '#ffffff' >/dev/null
picom --backend xrender -c --config /dev/null >/dev/null 2>&1 &
EXTRA_PIDS+=($!)
sleep 0.5
start_clock 100 100
sleep 0.3
import -window root "$WORK/picom.png"
hist=$(colours_in "$WORK/picom.png" 421x165+70+70)
check "no shadow around the lit pixels" equals "$(others_than "$hist" "#FF0000" "#FFFFFF")" "0"
check "the digits show" test "$(count_of "$hist" "#FF0000")" -gt 1000
fi

if want wayland; then
echo "# Wayland sessions"
restart_display 1024x768x24
WL_RUNTIME=$WORK/runtime
mkdir -p "$WL_RUNTIME" && chmod 700 "$WL_RUNTIME"
WL_NAME=wayland-ledclock-test
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff3a6ea5\nstartup-animation=none\nanimation=none\nclose-animation=none\nfocus-animation=none\n' >"$WORK/weston.ini"
# weston may abort as it is stopped; its core is no finding of these tests.
(ulimit -c 0; XDG_RUNTIME_DIR=$WL_RUNTIME exec weston --backend=headless-backend.so --socket="$WL_NAME" --width=1024 \
  --height=768 --use-pixman --idle-time=0 --debug --config="$WORK/weston.ini" --log="$WORK/weston.log" >/dev/null 2>&1) &
WESTON_PID=$!
for i in $(seq 1 100); do [ -S "$WL_RUNTIME/$WL_NAME" ] && break; sleep 0.05; done
WL=(XDG_RUNTIME_DIR="$WL_RUNTIME" WAYLAND_DISPLAY="$WL_NAME")
wl_shot() {  # wl_shot FILE: the compositor's output
  local d
  d=$(mktemp -d "$WORK/shot.XXXX")
  (cd "$d" && env "${WL[@]}" timeout 10 weston-screenshooter >/dev/null 2>&1) && convert "$d"/*.png -alpha off "$1"
  rm -rf "$d"
}
for i in $(seq 1 40); do  # the desktop is drawn a moment after the compositor starts
  wl_shot "$WORK/desktop.png" && [ "$(convert "$WORK/desktop.png" -format '%[hex:p{0,0}]' info:)" == "3A6EA5" ] && break
  sleep 0.1
done
CLOCK_PREFIX=(env "${WL[@]}")
start_clock
check "X and Wayland displays: the clock runs on X" equals "$(place_of "$CLOCK_WIN")" "643,613"
CLOCK_PREFIX=(env "${WL[@]}" QT_QPA_PLATFORM=wayland)
start_clock
check "Wayland chosen by the user: no X window" equals "$CLOCK_WIN" ""
check "Wayland chosen by the user: it runs" kill -0 "$CLOCK_PID"
stop_clock
env -u DISPLAY "${WL[@]}" "$BIN" >"$WORK/wl.out" 2>"$WORK/wl.err" &
WL_CLOCK=$!
EXTRA_PIDS+=("$WL_CLOCK")
red=0
for i in $(seq 1 30); do
  sleep 0.2
  wl_shot "$WORK/wayland.png" || continue
  red=$(colours_in "$WORK/wayland.png" 1024x768+0+0 | awk '$2 == "#FF0000" { print $1 }')
  [ "${red:-0}" -gt 1000 ] && break
done
check "Wayland only: it runs" kill -0 "$WL_CLOCK"
check "Wayland only: says the compositor places it" equals "$(cat "$WORK/wl.err")" \
  "ledclock: on Wayland the compositor decides where the clock goes and whether it stays on top"
check "Wayland only: the digits show" test "${red:-0}" -gt 1000
changed=$(compare -metric AE "$WORK/desktop.png" "$WORK/wayland.png" null: 2>&1)
check "Wayland only: black is transparent (only the lit pixels differ from the desktop)" equals "$changed" "${red:-0}"
wl_sum() { wl_shot "$WORK/wayland2.png" && crop "$WORK/wayland2.png" 1024x768+0+0; }
check "Wayland only: it ticks" changes_within 3 wl_sum
CLOCK_PREFIX=()

# Clicks: weston's X11 back end in a bare X display takes the pointer from xdotool. The
# back end moves its own pointer by how far the X pointer moved since the last enter or
# motion it heard. Where the X pointer was already inside its window when the window was
# mapped, it may never hear an enter, and its pointer then lands off by where it started
# (100,100). So its window (at 0,0, no window manager) is WL_X11_HEIGHT tall, leaving a
# strip of the root window below it, and the pointer is taken out to the strip and brought
# in again before the clicks.
WL_X11_HEIGHT=760
kill "$WL_CLOCK" "$WESTON_PID" 2>/dev/null
wait "$WL_CLOCK" "$WESTON_PID" 2>/dev/null
restart_display 1024x768x24 none
(ulimit -c 0; DISPLAY=$DISPLAY XDG_RUNTIME_DIR=$WL_RUNTIME exec weston --backend=x11-backend.so --socket="$WL_NAME" \
  --width=1024 --height="$WL_X11_HEIGHT" --use-pixman --idle-time=0 --config="$WORK/weston.ini" \
  --log="$WORK/weston-x11.log" \
  >/dev/null 2>&1) &
WESTON_PID=$!
for i in $(seq 1 100); do [ -S "$WL_RUNTIME/$WL_NAME" ] && break; sleep 0.05; done
sleep 0.5
env -u DISPLAY "${WL[@]}" "$BIN" >/dev/null 2>&1 &
WL_CLOCK=$!
EXTRA_PIDS+=("$WL_CLOCK")
box=""
for i in $(seq 1 30); do
  sleep 0.2
  import -window root "$WORK/wl-x11.png"
  box=$(convert "$WORK/wl-x11.png" -fill black +opaque '#FF0000' -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "${box%% *}" -gt 100 ] 2>/dev/null && break
done
sleep 1  # past the first tick: the digits of the time, not the first 88:88:88
import -window root "$WORK/wl-x11.png"
box=$(convert "$WORK/wl-x11.png" -fill black +opaque '#FF0000' -trim -format '%w %h %X %Y' info: 2>/dev/null)
read -r bw bh bx by <<<"$box"
# A point inside the lit pixels' box with no lit pixel within 3 pixels of it.
read -r blackX blackY <<<"$(convert "$WORK/wl-x11.png" -crop "${bw}x${bh}${bx}${by}" +repage -fill white -opaque '#FF0000' \
  -fill black +opaque white -morphology Dilate Square:3 txt:- | awk -F'[,: ]+' '/#000000/ && $1 > 20 && $2 > 20 { print $1, $2; exit }')"
# The leftmost point inside a bar of the hours, left of the dots, which blink. The black
# border keeps a lit pixel on the box's edge from passing for one inside a bar.
read -r litX litY <<<"$(convert "$WORK/wl-x11.png" -crop "${bw}x${bh}${bx}${by}" +repage -fill white -opaque '#FF0000' \
  -fill black +opaque white -bordercolor black -border 1 -morphology Erode Square:1 txt:- |
  awk -F'[,: ]+' -v band="$((bh / 2))" '/#FFFFFF/ && $2 <= band && (!found || $1 < x) { x = $1; y = $2; found = 1 }
    END { print x - 1, y - 1 }')"
menu_pixels() { import -window root "$WORK/menu.png"; count_of "$(colours_in "$WORK/menu.png" 1024x768+0+0)" "#FFFFFF"; }
xdotool mousemove 512 $((WL_X11_HEIGHT + 4))
sleep 0.2
xdotool mousemove $((bx + blackX)) $((by + blackY)) click 3
sleep 0.8
check "Wayland only: a right click on black goes through, no menu" test "$(menu_pixels)" -lt 1000
xdotool mousemove $((bx + litX)) $((by + litY)) click 3
sleep 0.8
check "Wayland only: a right click on a lit pixel opens the menu" test "$(menu_pixels)" -gt 3000
xdotool key Escape
for i in $(seq 1 20); do [ "$(menu_pixels)" -lt 1000 ] && break; sleep 0.1; done
# A drag on a lit pixel asks the compositor to move the window: it follows the pointer,
# and nothing is remembered, as the program cannot tell where it went.
lit_box() { import -window root "$WORK/wl-x11.png"; convert "$WORK/wl-x11.png" -fill black +opaque '#FF0000' -trim -format '%X %Y' info:; }
read -r bx by <<<"$(lit_box)"
drag $((bx + litX)) $((by + litY)) -200 150
moved=""
for i in $(seq 1 20); do
  read -r nx ny <<<"$(lit_box)"
  moved="$((nx - bx)),$((ny - by))"
  [ "$moved" == "-200,150" ] && break
  sleep 0.1
done
check "Wayland only: a drag moves it by the pointer's path" equals "$moved" "-200,150"
check "Wayland only: and nothing is remembered" equals "$(ls "$WORK/env/state" 2>/dev/null)" ""
fi

if want nodisplay; then
echo "# no display"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$BIN" >/dev/null 2>"$WORK/err"
check "neither display: status 1" equals "$?" "1"
check "neither display: one line" equals "$(cat "$WORK/err")" "ledclock: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:239 timeout 10 "$BIN" >/dev/null 2>"$WORK/err"
check "a display that does not answer: status 1" equals "$?" "1"
check "a display that does not answer: names it" equals "$(cat "$WORK/err")" "ledclock: cannot open display \":239\""
fi

echo "e2e desktops: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
