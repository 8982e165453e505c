#!/usr/bin/env bash
# End-to-end checks of the clock's layer under several window managers: on top of the
# other windows, among them, or on the desktop under them (the settings' Warstwa), the
# menu's stay-on-top item between on top and that layer, and "Show desktop".
# Without -e: a failed check is counted and reported, and the run goes on to the next.
set -uo pipefail
BIN=$(realpath "${1:?usage: layers.sh path/to/ledclock path/to/typed_window}")
TYPED_WINDOW=$(realpath "${2:?usage: layers.sh path/to/ledclock path/to/typed_window}")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
require_tools "${DISPLAY_TOOLS[@]}" wmctrl fluxbox icewm xfwm4 dbus-run-session pgrep
source "$ROOT/tests/e2e/lib.sh"
BIN=$(own_copy "$BIN")
# LEDCLOCK_SHOTS, when set, is a directory the screenshots are kept in, to be looked at.
SHOTS=${LEDCLOCK_SHOTS:-}

WINDOW_PIDS=()
cleanup_more() {
  local p
  for p in "${WINDOW_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  WINDOW_PIDS=()
  return 0
}
# typed_window VAR NAME TYPE GEOMETRY COLOUR: a window of that type; VAR is its id.
typed_window() {
  local var=$1
  shift
  "$TYPED_WINDOW" "$@" >"$WORK/typed.id" &
  WINDOW_PIDS+=($!)
  local id
  id=$(wait_for head -1 "$WORK/typed.id")
  wait_for viewable "$id" >/dev/null
  printf -v "$var" '%s' "$id"
}
viewable() { map_state "$1" | grep -q IsViewable && echo yes; }
unmapped() { map_state "$1" | grep -q IsViewable || echo yes; }
# state_is WANTED: the clock's layer state is WANTED (ABOVE, BELOW or none).
layer_state() {
  local s
  s=$(net_state)
  case $s in
    *_NET_WM_STATE_ABOVE*_NET_WM_STATE_BELOW* | *_NET_WM_STATE_BELOW*_NET_WM_STATE_ABOVE*) echo both ;;
    *_NET_WM_STATE_ABOVE*) echo ABOVE ;;
    *_NET_WM_STATE_BELOW*) echo BELOW ;;
    *) echo none ;;
  esac
}
state_is() { [ "$(layer_state)" == "$1" ] && echo yes; }
# stacked_below A B: A is under B in the window manager's stacking order.
stacked_below() {
  local order=() i a=-1 b=-1
  read -r -a order <<<"$(stacking)"
  for i in "${!order[@]}"; do
    [ "${order[$i]}" == "$1" ] && a=$i
    [ "${order[$i]}" == "$2" ] && b=$i
  done
  [ "$a" -ge 0 ] && [ "$a" -lt "$b" ] || { echo "     $1 is not under $2 in: ${order[*]}"; return 1; }
}
# stacked_as STATE: the clock's place against the normal window and the desktop's, for
# its layer state: on top of the normal window, or under it; over the desktop's always.
stacked_as() {
  local clock
  clock=$(hexid "$CLOCK_WIN")
  stacked_below "$DESK" "$clock" || return 1
  if [ "$1" == ABOVE ]; then stacked_below "$OTHER" "$clock"; else stacked_below "$clock" "$OTHER"; fi
}
no_entries() {  # no taskbar or pager entry, in whichever order the states come
  local s
  s=$(net_state)
  contains "$s" _NET_WM_STATE_SKIP_TASKBAR && contains "$s" _NET_WM_STATE_SKIP_PAGER
}
red_pixels() {  # red_pixels SHOT WxH+X+Y
  count_of "$(colours_in "$1" "$2")" "#FF0000"
}
shot() {  # shot NAME: the screen now, in WORK and in SHOTS when set; prints its path
  import -window root "$WORK/$1.png"
  [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/"
  echo "$WORK/$1.png"
}

DESK_COLOUR=2E8B57
OTHER_COLOUR=FFFFFF
CLOCK_AREA=361x105+100+100
# The normal window covers the clock's left, its hours' digits, and leaves the rest.
OTHER_GEOMETRY=250x200+50+50
RIGHT_PART=150x105+311+100

# window manager, the settings' Warstwa (- for none), the layer state at start and
# after the stay-on-top item, and whether "Show desktop" (wmctrl -k on) is checked: fluxbox
# has no _NET_SHOWING_DESKTOP, and its own ShowDesktop command minimises every window but
# those of a desktop program.
while read -r wm layer start toggled showDesktop; do
  row="$wm ${layer/-/default}"
  stop_clock
  cleanup_more
  stop_virtual_display
  start_virtual_display 1024x768x24 "$wm"
  typed_window DESK desktop desktop 1024x768+0+0 "$DESK_COLOUR"
  rm -f "$WORK/ledclock.ini"
  [ "$layer" != - ] && printf '[ogolne]\r\nWarstwa=%s\r\n' "$layer" >"$WORK/ledclock.ini"
  start_clock 100 100
  typed_window OTHER normal normal "$OTHER_GEOMETRY" "$OTHER_COLOUR"
  read -r lx ly <<<"$(lit_point "$CLOCK_WIN")"

  check "$row: $start at start" equals "$(wait_for state_is "$start" || layer_state)" yes
  check "$row: stacked as $start" stacked_as "$start"
  s=$(shot "layers-$wm-${layer/-/default}")
  if [ "$start" == ABOVE ]; then
    check "$row: over the normal window" equals "$(pixel "$s" "$lx" "$ly")" "#FF0000"
  else
    check "$row: under the normal window" equals "$(pixel "$s" "$lx" "$ly")" "#$OTHER_COLOUR"
  fi
  check "$row: over the desktop's window" test "$(red_pixels "$s" "$RIGHT_PART")" -gt 300
  check "$row: no taskbar or pager entry" no_entries

  if [ "$showDesktop" == yes ]; then
    wmctrl -k on
    check "$row: Show desktop hides the normal window" equals "$(wait_for unmapped "$OTHER")" yes
    check "$row: Show desktop leaves the clock mapped" equals "$(viewable "$CLOCK_WIN")" yes
    check "$row: and not hidden" lacks "$(net_state)" "_NET_WM_STATE_HIDDEN"
    s=$(shot "layers-$wm-${layer/-/default}-show-desktop")
    check "$row: shown after Show desktop" equals "$(pixel "$s" "$lx" "$ly")" "#FF0000"
    check "$row: all of it" test "$(red_pixels "$s" "$CLOCK_AREA")" -gt 1000
    wmctrl -k off
    wait_for viewable "$OTHER" >/dev/null
    check "$row: $start after Show desktop" equals "$(layer_state)" "$start"
  fi

  # The normal window out of the way of the pointer, not of the stacking.
  xdotool windowmove --sync "$OTHER" 600 450
  for want in "$toggled" "$start"; do
    menu_choose 1 "$lx" "$ly"
    check "$row: the stay-on-top item: $want" equals "$(wait_for state_is "$want" || layer_state)" yes
    check "$row: stacked as $want" stacked_as "$want"
    check "$row: $want, no taskbar or pager entry" no_entries
  done
done <<'ROWS'
openbox  -         ABOVE  none   yes
openbox  normalna  none   ABOVE  yes
openbox  pulpit    BELOW  ABOVE  yes
icewm    -         ABOVE  none   yes
icewm    normalna  none   ABOVE  yes
icewm    pulpit    BELOW  ABOVE  yes
xfwm4    -         ABOVE  none   yes
xfwm4    normalna  none   ABOVE  yes
xfwm4    pulpit    BELOW  ABOVE  yes
fluxbox  -         ABOVE  none   no
fluxbox  normalna  none   ABOVE  no
fluxbox  pulpit    BELOW  ABOVE  no
ROWS

echo "e2e layers: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
