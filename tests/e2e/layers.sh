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
  rm -f "$WORK/typed.id"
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
# state_is WANTED: the clock's layer state is WANTED (normal: none).
state_is() { [ "$(layer_state)" == "${1/normal/none}" ] && echo yes; }
# top_level_of WINDOW: its ancestor that is a child of the root (the frame the window
# manager put it in, however deep), as xwininfo writes ids.
top_level_of() {
  local w=$1 parent
  for _ in 1 2 3 4 5 6 7 8; do
    parent=$(xwininfo -tree -id "$w" | grep 'Parent window id') || return 1
    [[ "$parent" == *"(the root window)"* ]] && { printf '0x%x\n' "$w"; return 0; }
    w=$(awk '{print $4}' <<<"$parent")
  done
  return 1
}
# stacked_below A B: A's frame is under B's among the root's children (their order on
# screen; the window managers' _NET_CLIENT_LIST_STACKING leaves their layers out in some).
stacked_below() {
  local a b order
  a=$(top_level_of "$1") && b=$(top_level_of "$2") || return 1
  # xwininfo lists the root's children from the top down.
  order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | tac | tr '\n' ' ')
  awk -v a="$a" -v b="$b" -v o="$order" 'BEGIN {
    n = split(o, w, " "); for (i = 1; i <= n; i++) { if (w[i] == a) ia = i; if (w[i] == b) ib = i }
    exit !(ia && ib && ia < ib) }' || { echo "     frame $a is not under $b"; return 1; }
}
# stacked_as STATE: the clock's place against the normal window and the desktop's, for
# its layer: ABOVE on top of the normal window; none (behind every window) and BELOW
# under it; normal (among the windows, where it happens to be) either; over the desktop's
# always.
stacked_as() {
  stacked_below "$DESK" "$CLOCK_WIN" || return 1
  case $1 in
    ABOVE) stacked_below "$OTHER" "$CLOCK_WIN" ;;
    none | BELOW) stacked_below "$CLOCK_WIN" "$OTHER" ;;
  esac
}
# stacked_so STATE: yes once the clock is stacked as STATE (the window manager may restack
# it after it has written its state).
stacked_so() { stacked_as "$1" >/dev/null && echo yes; }
is_clock() { [ "$1" == "$(hexid "$CLOCK_WIN")" ] || [ "$1" == "$(top_level_of "$CLOCK_WIN")" ] || { echo "     $1 is not the clock"; return 1; }; }
not_clock() { ! is_clock "$1" >/dev/null || { echo "     $1 is the clock"; return 1; }; }
not_hidden() { lacks "$(net_state)" _NET_WM_STATE_HIDDEN >/dev/null && echo yes; }
# show_desktop HOW on|off: "Show desktop" and back, as the window manager offers it:
# ewmh, _NET_SHOWING_DESKTOP (wmctrl -k); fluxbox, which has none, its own ShowDesktop
# command, which minimises every window but a desktop program's; the normal window is
# then brought back by activating it.
show_desktop() {
  case $1-$2 in
    ewmh-*) wmctrl -k "$2" ;;
    fluxbox-on) HOME=$WM_HOME fluxbox-remote ShowDesktop ;;
    fluxbox-off) wmctrl -i -a "$OTHER" ;;
  esac
}
showing_desktop() { xprop -root _NET_SHOWING_DESKTOP | sed 's/.* = //'; }
window_types() { xprop -id "$CLOCK_WIN" _NET_WM_WINDOW_TYPE; }
types_are() { [ "$(window_types)" == "$1" ] && echo "$1"; }
at_place() { [ "$(client_pos "$CLOCK_WIN")" == "$1" ] && echo "$1"; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
active_is() { [ "$(active)" == "$(hexid "$1")" ] && echo yes; }
active_other_than() {
  local a
  a=$(active)
  [ "$a" != "$(hexid "$1")" ] && [ "$a" != 0x0 ] && echo "$a"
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
# after the stay-on-top item, how "Show desktop" is asked for (see show_desktop) and
# whether the clock stays shown through it, and whether Alt+Tab reaches it (in) or not
# (out): a clock on top is the clock as it always was, in icewm's and fluxbox's switcher.
# Every clock stays shown through "Show desktop": openbox hides one on top with the other
# windows, and the clock maps itself again at once as a splash screen, at its place, until
# the desktop is shown no more; fluxbox minimises it, and the clock shows itself again at
# once, as whenever it is minimised.
layer_row() {  # layer_row WM LAYER START TOGGLED SHOW-DESKTOP THROUGH SWITCHER: as below
  local wm=$1 layer=$2 start=$3 toggled=$4 showDesktop=$5 through=$6 switcher=$7
  stop_clock
  cleanup_more
  stop_virtual_display
  start_virtual_display 1024x768x24 "$wm"
  typed_window DESK desktop desktop 1024x768+0+0 "$DESK_COLOUR"
  rm -f "$WORK/ledclock.ini"
  [ "$layer" != - ] && printf '[ogolne]\r\nWarstwa=%s\r\n' "$layer" >"$WORK/ledclock.ini"
  start_clock 100 100
  read -r lx ly <<<"$(lit_point "$CLOCK_WIN")"
  # The window made anew for its layer keeps its shape: the pointer reaches the clock on
  # a lit pixel, and what is under it on a dark one inside its box.
  check "$row: shaped, lit" is_clock "$(window_under "$lx" "$ly")"
  check "$row: shaped, dark" not_clock "$(window_under 144 130)"
  typed_window OTHER normal normal "$OTHER_GEOMETRY" "$OTHER_COLOUR"

  check "$row: $start at start" equals "$(wait_for state_is "$start" || layer_state)" yes
  check "$row: stacked as $start" equals "$(wait_for stacked_so "$start" || stacked_as "$start")" yes
  s=$(shot "layers-$wm-${layer/-/default}")
  if [ "$start" == ABOVE ]; then
    check "$row: over the normal window" equals "$(pixel "$s" "$lx" "$ly")" "#FF0000"
  else
    check "$row: under the normal window" equals "$(pixel "$s" "$lx" "$ly")" "#$OTHER_COLOUR"
  fi
  check "$row: over the desktop's window" test "$(red_pixels "$s" "$RIGHT_PART")" -gt 300
  check "$row: no taskbar or pager entry" no_entries

  types=$(window_types)
  place=$(client_pos "$CLOCK_WIN")
  show_desktop "$showDesktop" on
  check "$row: Show desktop hides the normal window" equals "$(wait_for unmapped "$OTHER")" yes
  if [ "$through" == shown ]; then
    check "$row: Show desktop leaves the clock mapped" equals "$(wait_for viewable "$CLOCK_WIN")" yes
    check "$row: and not hidden" equals "$(wait_for not_hidden)" yes
    check "$row: at its place" equals "$(client_pos "$CLOCK_WIN")" "$place"
    check "$row: $start through Show desktop" equals "$(state_is "$start" || layer_state)" yes
    check "$row: no taskbar or pager entry through Show desktop" no_entries
    [ "$showDesktop" == ewmh ] && check "$row: the desktop still shown" equals "$(showing_desktop)" 1
    s=$(shot "layers-$wm-${layer/-/default}-show-desktop")
    check "$row: shown after Show desktop" equals "$(pixel "$s" "$lx" "$ly")" "#FF0000"
    check "$row: all of it" test "$(red_pixels "$s" "$CLOCK_AREA")" -gt 1000
  else
    check "$row: Show desktop hides the clock too" equals "$(wait_for unmapped "$CLOCK_WIN")" yes
  fi
  show_desktop "$showDesktop" off
  check "$row: the normal window back" equals "$(wait_for viewable "$OTHER")" yes
  check "$row: the clock back" equals "$(wait_for viewable "$CLOCK_WIN")" yes
  check "$row: $start after Show desktop" equals "$(state_is "$start" || layer_state)" yes
  check "$row: its type as before Show desktop" equals "$(wait_for types_are "$types" || window_types)" "$types"

  # The normal window out of the way of the pointer, not of the stacking.
  xdotool windowmove --sync "$OTHER" 600 450
  for want in "$toggled" "$start"; do
    menu_choose 1 "$lx" "$ly"
    check "$row: the stay-on-top item: $want" equals "$(wait_for state_is "$want" || layer_state)" yes
    check "$row: stacked as $want" equals "$(wait_for stacked_so "$want" || stacked_as "$want")" yes
    check "$row: $want, no taskbar or pager entry" no_entries
  done

  # The window switcher: from the normal window, Alt+Tab goes to the window active before
  # it, the clock, where the clock is in the switcher, and to a third window otherwise.
  typed_window THIRD third normal 200x100+700+100 "$OTHER_COLOUR"
  xdotool windowactivate "$CLOCK_WIN" 2>/dev/null
  check "$row: the clock active when asked for" equals "$(wait_for active_is "$CLOCK_WIN")" yes
  wmctrl -i -a "$OTHER"
  wait_for active_is "$OTHER" >/dev/null
  xdotool key alt+Tab
  switched=$(wait_for active_other_than "$OTHER")
  if [ "$switcher" == in ]; then
    check "$row: Alt+Tab reaches the clock (as it always did)" equals "$switched" "$(hexid "$CLOCK_WIN")"
  else
    check "$row: Alt+Tab passes the clock by" equals "$switched" "$(hexid "$THIRD")"
  fi
}
while read -r wm layer start toggled showDesktop through switcher; do
  row="$wm ${layer/-/default}"
  wm_row "$row" layer_row "$wm" "$layer" "$start" "$toggled" "$showDesktop" "$through" "$switcher"
done <<'ROWS'
openbox  -         ABOVE  none   ewmh     shown  out
openbox  normalna  normal ABOVE  ewmh     shown  out
openbox  pulpit    BELOW  ABOVE  ewmh     shown  out
icewm    -         ABOVE  none   ewmh     shown  in
icewm    normalna  normal ABOVE  ewmh     shown  out
icewm    pulpit    BELOW  ABOVE  ewmh     shown  out
xfwm4    -         ABOVE  none   ewmh     shown  out
xfwm4    normalna  normal ABOVE  ewmh     shown  out
xfwm4    pulpit    BELOW  ABOVE  ewmh     shown  out
fluxbox  -         ABOVE  none   fluxbox  shown  in
fluxbox  normalna  normal ABOVE  fluxbox  shown  out
fluxbox  pulpit    BELOW  ABOVE  fluxbox  shown  out
ROWS

# openbox maps the clock it keeps through "Show desktop" anew, and puts a window mapped as
# a splash screen wholly on the screen: a clock placed partly above the screen comes back
# to its place, shaped and on top, and has its type back once the desktop is shown no more.
row="openbox at 100,-5"
stop_clock
cleanup_more
stop_virtual_display
start_virtual_display 1024x768x24 openbox
rm -f "$WORK/ledclock.ini"
start_clock 100 -5
place=$(client_pos "$CLOCK_WIN")
types=$(window_types)
check "$row: placed" equals "$place" "100,-5 361x105"
wmctrl -k on
check "$row: Show desktop leaves the clock mapped" equals "$(wait_for viewable "$CLOCK_WIN")" yes
check "$row: at its place" equals "$(wait_for at_place "$place" || client_pos "$CLOCK_WIN")" "$place"
read -r lx ly <<<"$(lit_point "$CLOCK_WIN")"
check "$row: shaped, lit" is_clock "$(window_under "$lx" "$ly")"
check "$row: shaped, dark" not_clock "$(window_under 144 25)"
check "$row: ABOVE through Show desktop" equals "$(state_is ABOVE || layer_state)" yes
check "$row: no taskbar or pager entry through Show desktop" no_entries
s=$(shot "layers-openbox-above-the-screen-show-desktop")
check "$row: shown after Show desktop" test "$(red_pixels "$s" 361x100+100+0)" -gt 1000
check "$row: the desktop still shown" equals "$(showing_desktop)" 1
wmctrl -k off
check "$row: its type as before Show desktop" equals "$(wait_for types_are "$types" || window_types)" "$types"
check "$row: still at its place" equals "$(client_pos "$CLOCK_WIN")" "$place"

echo "e2e layers: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
