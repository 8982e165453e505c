# Sourced by the end-to-end scripts: the checks, and the clock started and watched under
# the virtual display. Needs BIN (the clock) and ROOT, and scripts/deps.sh sourced.
# shellcheck shell=bash
WORK=$(mktemp -d)
# A home and configuration directories of the tests' own, empty: no settings file of the
# user's (~/.config/ledclock) or the system's (/etc/xdg/ledclock) changes what they see,
# and no place the user dragged the clock to (~/.local/state/ledclock).
TEST_ENV=(HOME="$WORK/env/home" XDG_CONFIG_HOME="$WORK/env/config" XDG_CONFIG_DIRS="$WORK/env/config-dirs"
  XDG_STATE_HOME="$WORK/env/state")
mkdir -p "$WORK/env/home" "$WORK/env/config" "$WORK/env/config-dirs"
export "${TEST_ENV[@]}"
# A clock that crashes leaves a core in WORK, whose stacks the cleanup prints.
ulimit -c unlimited 2>/dev/null
PASSED=0
FAILED=0
CLOCK_PID=""

check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then
    PASSED=$((PASSED + 1))
    echo "ok   $name"
  else
    FAILED=$((FAILED + 1))
    echo "FAIL $name"
  fi
}
equals() { [ "$1" == "$2" ] || { echo "     expected '$2', got '$1'"; return 1; }; }
contains() { [[ "$1" == *"$2"* ]] || { echo "     '$1' lacks '$2'"; return 1; }; }
lacks() { [[ "$1" != *"$2"* ]] || { echo "     '$1' has '$2'"; return 1; }; }

stop_clock() {
  if [ -n "$CLOCK_PID" ]; then
    kill -CONT "$CLOCK_PID" 2>/dev/null  # in case a check stopped it
    kill "$CLOCK_PID" 2>/dev/null
    wait "$CLOCK_PID" 2>/dev/null
  fi
  CLOCK_PID=""
}
cleanup() {
  stop_clock
  pkill -P $$ xmessage 2>/dev/null
  declare -F cleanup_more >/dev/null && cleanup_more
  stop_virtual_display
  local stacks
  if stacks=$(core_stacks "$WORK"); then
    echo "the clock crashed; its stacks:"
    grep -E '^(#|Thread)' <<<"$stacks" | head -n 120
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
# core_stacks DIR: every thread's stack in the core the clock left in DIR; 1 if none.
core_stacks() {
  local core
  for core in "$1"/core*; do
    [ -e "$core" ] || continue
    timeout 120 gdb -batch -nx -ex 'set pagination off' -ex 'thread apply all bt' "$BIN" "$core" 2>&1
    return 0
  done
  return 1
}

# A font configuration for a clock on a faked time: fontconfig takes the shared caches for
# stale under a faked time and writes them anew, slowing every clock started after it; with
# this one it keeps its caches apart. FONTCONFIG_FILE="$FAKED_TIME_FONTS" in its environment.
FAKED_TIME_FONTS=$WORK/faked-time-fonts.conf
cat >"$FAKED_TIME_FONTS" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$WORK/faked-time-font-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
EOF

# own_copy PROGRAM: prints the path of a copy of PROGRAM in WORK. The clock reads the
# settings file beside itself before any other: beside the copy there is none.
own_copy() { cp "$1" "$WORK/" && echo "$WORK/${1##*/}"; }

# start_clock [ARGS...]: the clock in the background; CLOCK_WIN is its window.
start_clock() {
  stop_clock
  (cd "$WORK" && exec "${CLOCK_PREFIX[@]}" "$BIN" "$@" >"$WORK/clock.log" 2>&1) &
  CLOCK_PID=$!
  CLOCK_WIN=""
  local i
  for i in $(seq 1 100); do
    CLOCK_WIN=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^frmZegar$' 2>/dev/null | head -1)
    [ -n "$CLOCK_WIN" ] && break
    wake_window_manager
    sleep 0.05
  done
  sleep 0.7  # the first tick
}
CLOCK_PREFIX=()

# openbox 3.6 may leave a map request unhandled until another event reaches it, which on
# an idle virtual display may be never: a change to a root window property is one.
wake_window_manager() { xprop -root -format _LEDCLOCK_TEST 32c -set _LEDCLOCK_TEST "$RANDOM" 2>/dev/null; }
# Without a window id, xwininfo would wait for a click: these fail at once instead.
client_pos() { [ -n "$1" ] || { echo "no window"; return 1; }; xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}'; }
map_state() { [ -n "$1" ] || { echo "no window"; return 1; }; xwininfo -id "$1" | grep 'Map State'; }
frame_of() { [ -n "$1" ] || return 1; xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}'; }
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'; }
window_under() {  # window_under X Y: the top-level or root that takes the pointer there
  xdotool mousemove "$1" "$2"
  sleep 0.1
  eval "$(xdotool getmouselocation --shell)"
  hexid "$WINDOW"
}
net_state() { xprop -id "$CLOCK_WIN" _NET_WM_STATE; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
hexid() { printf '0x%x' "$1"; }
# wait_for CMD...: polls CMD until it prints something, for up to 3 s; prints that.
wait_for() {
  local i out
  for i in $(seq 1 60); do
    out=$("$@" 2>/dev/null)
    [ -n "$out" ] && { echo "$out"; return 0; }
    wake_window_manager
    sleep 0.05
  done
  return 1
}
# lit_point WINDOW: a point of the screen where the clock always shows a lit pixel: the
# upper right bar of the hours' first digit, which 0, 1 and 2 all light (the dots blink,
# so a point of theirs may be dark by the time it is clicked).
lit_point() {
  local pos size
  read -r pos size <<<"$(client_pos "$1" 2>/dev/null)" || return 1
  [ -n "$size" ] || return 1
  awk -v p="$pos" -v w="${size%x*}" 'BEGIN {
    split(p, a, ","); s = w / 361; printf "%d %d\n", a[1] + int(38 * s + 0.5), a[2] + int(16 * s + 0.5) }'
}
colours_in() {  # colours_in SHOT WxH+X+Y: "count colour" lines of the crop
  convert "$1" -crop "$2" +repage -format %c histogram:info:- | awk '{ sub(":", "", $1); print $1, $3 }'
}
count_of() { awk -v c="$2" '$2 == c { n += $1 } END { print n + 0 }' <<<"$1"; }
popup_of_clock() { xdotool search --onlyvisible --pid "$CLOCK_PID" 2>/dev/null | grep -v -x "$CLOCK_WIN"; }
menu_choose() {  # menu_choose N X Y: right-click at X,Y and choose the Nth item
  xdotool mousemove "$2" "$3" click 3
  wait_for popup_of_clock >/dev/null
  sleep 0.1
  local i
  for i in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 0.6
}

# Position arguments and where they put the clock on a 1024x768 screen, a case a line:
# the expected LEFT,TOP and the arguments as a shell would take them.
PLACEMENT_CASES=$(cat <<'CASES'
100,200 100 200
10,613 abc
100,613 100 xyz
100,-5 '$64' -5
16,7 0x10 +7
300,613 "" 300
50,613 " 50"
10,613 "50 "
10,613 1e3
10,613 2147483648
1,2 1 2 3
CASES
)
# drag X Y DX DY: the left button pressed at X,Y, moved there in steps, released.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 i
  xdotool mousemove "$x" "$y" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do xdotool mousemove $((x + dx * i / 8)) $((y + dy * i / 8)); sleep 0.02; done
  xdotool mouseup 1
  sleep 0.3
}
# drag_clock DX DY: dragged by the upper right bar of its first digit.
drag_clock() {
  local x y
  read -r x y <<<"$(lit_point "$CLOCK_WIN")"
  drag "$x" "$y" "$1" "$2"
}
# third_on: whether at least a third of the clock lies on the 1024 x 768 screen.
third_on() {
  client_pos "$CLOCK_WIN" | tr ',x' '  ' | awk '{
    w = ($1 + $3 < 1024 ? $1 + $3 : 1024) - ($1 > 0 ? $1 : 0)
    h = ($2 + $4 < 768 ? $2 + $4 : 768) - ($2 > 0 ? $2 : 0)
    print (w > 0 && h > 0 && 3 * w * h >= $3 * $4) ? "yes" : "no " $0 }'
}
# check_drag_limits: a clock 361 wide at y 413 on a 1024 x 768 screen, dragged off it to
# the right and the top right, keeps a third on it; near the left edge it snaps to it,
# farther it does not.
check_drag_limits() {
  local before
  drag_clock 2000 0
  check "dragged off the right edge it keeps a third on" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "$((1024 - 121)),413"
  drag_clock 0 -2000
  check "and off the top right corner a third of it stays" equals "$(third_on)" yes
  drag_clock -600 300
  before=$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)
  drag_clock $((-${before%,*} - 7)) 0
  check "near the left edge it snaps to it" equals "$(client_pos "$CLOCK_WIN" | cut -d, -f1)" "0"
  drag_clock 100 0
  check "farther than the snap distance it does not" equals "$(client_pos "$CLOCK_WIN" | cut -d, -f1)" "100"
}
# check_kept_place_rows CASES: with STATE the state file and start_clock [ARGS] the clock
# started, and the clock dragged before (STATE holds its place): position arguments win
# and remember nothing; each of CASES (a name and the file's bytes) is the default place
# and nothing written until a drag; a state file that is a directory is no place either,
# and the drag still moves the clock.
check_kept_place_rows() {
  local kept what content
  kept=$(state_sum)
  start_clock 40 50
  check "position arguments win" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "40,50"
  drag_clock 100 100
  check "a clock placed by arguments can be dragged" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "140,150"
  check "but remembers nothing" equals "$(state_sum)" "$kept"
  while read -r what content; do
    printf '%b' "$content" >"$STATE"
    start_clock
    check "$what state: the default place" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "643,613"
    check "$what state: nothing written until a drag" equals "$(printf '%b' "$content" | md5sum | cut -c1-32)" "$(state_sum)"
  done <<<"$1"
  rm -f "$STATE"
  mkdir "$STATE"
  start_clock
  check "a state file that is a directory: the default place" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "643,613"
  drag_clock -100 0
  check "and the drag still moves it" equals "$(client_pos "$CLOCK_WIN" | cut -d' ' -f1)" "543,613"
  check "the clock lives on" equals "$(kill -0 "$CLOCK_PID" && echo alive)" "alive"
  rmdir "$STATE"
}
state_sum() { md5sum "$STATE" 2>/dev/null | cut -c1-32; }
# The clock's size (361x105 at 100 %) at the settings' Skala: percent, width, height.
SCALE_SIZES="50 181 53
150 542 158
400 1444 420"

# What the settings file SETTINGS holds: [ogolne] and the KEY=VALUE lines given, with CRLF.
settings() { { printf '[ogolne]\r\n'; printf '%s\r\n' "$@"; } >"$SETTINGS"; }
no_settings() { rm -f "$SETTINGS"; }
pos() { client_pos "$CLOCK_WIN" | cut -d' ' -f1; }
size() { client_pos "$CLOCK_WIN" | cut -d' ' -f2; }
# look_shot: the screen, for at and colours_of.
look_shot() { import -window root "$WORK/look.png" 2>/dev/null; }
# at X Y [SCALE%]: the colour of the last look_shot at the clock's design point X,Y, of a
# clock at 100,100.
at() { pixel "$WORK/look.png" $((100 + $1 * ${3:-100} / 100)) $((100 + $2 * ${3:-100} / 100)); }
# crop SHOT AREA: a sum of the pixels of AREA (WxH+X+Y) of SHOT, alike where they are.
crop() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum | cut -c1-32; }
# screen_sum AREA: crop of the screen as it is now.
screen_sum() { import -window root "$WORK/now.png" 2>/dev/null && crop "$WORK/now.png" "$1"; }
colours_of() { convert "$WORK/look.png" -crop "$1" -format %c histogram:info:- | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '; }

# Something that blinks with the clock's ticks shows one phase from a half second to the
# next: samples a fixed time apart can all fall in the same half (screenshots that each
# take half a second under load did). sample_halves X Y: the screen's pixel at X,Y,
# sampled every 20 ms for 1.2 s by SHAPE_PROBE, each sample stamped, and sampled again
# until at least three samples lie wholly inside each half of the second, clear of the
# tick that starts it, or for 15 s. HALVES holds a line a sample, "HALF COLOUR" (0 from
# the second, 1 from the half second); 1 if the halves were not both covered.
sample_halves() {
  [ -n "${SHAPE_PROBE:-}" ] || { echo "     no shape_probe to sample with"; return 1; }
  local deadline=$((SECONDS + 15)) asked answered colour
  HALVES=""
  while :; do
    while read -r asked answered colour; do
      ((asked / 500000 == answered / 500000 && asked % 500000 >= 60000)) || continue
      HALVES+="$((asked / 500000 % 2)) $colour"$'\n'
    done < <("$SHAPE_PROBE" --pixel "$1" "$2" 1200)
    [ "$(grep -c '^0 ' <<<"$HALVES")" -ge 3 ] && [ "$(grep -c '^1 ' <<<"$HALVES")" -ge 3 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
  done
  echo "     the samples did not cover both halves of a second: $(grep -c '^0 ' <<<"$HALVES") and $(grep -c '^1 ' <<<"$HALVES")"
  return 1
}
# halves_colours: the colours HALVES holds, sorted, each once.
halves_colours() { awk 'NF == 2 { print $2 }' <<<"$HALVES" | sort -u | tr '\n' ' ' | sed 's/ $//'; }
# blinked: HALVES holds both lit red and the desktop.
blinked() {
  [[ "$HALVES" == *'#FF0000'* && "$HALVES" == *'#3A6EA5'* ]] || { echo "     seen: $(halves_colours)"; return 1; }
}

# changes_within SECONDS CMD...: what CMD prints changes within SECONDS. Of something that
# changes every second, two samples a second apart may fall either side of a late tick:
# this samples until it changes, for more than one period.
changes_within() {
  local limit=$1 first="" now
  shift
  local deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
  while [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do
    now=$("$@")  # nothing when a sample could not be taken
    [ -z "$first" ] && first=$now
    [ -n "$now" ] && [ "$now" != "$first" ] && return 0
    sleep 0.1
  done
  echo "     unchanged for $limit s"
  return 1
}

# wm_row NAME CMD...: runs CMD, a row of checks that drives the window manager. A window
# manager may crash under it (icewm has, under load): if it ended during the row, that is
# reported, it is started again, and the row tried once more, its checks counted in place
# of the first try's; a crash in the second try fails.
wm_row() {
  local name=$1 passed=$PASSED failed=$FAILED
  shift
  "$@"
  wm_alive && return 0
  echo "     the window manager $WM_NAME ended during \"$name\" ($(wm_end)): started again, the row tried once more"
  PASSED=$passed FAILED=$failed
  start_window_manager "$WM_NAME"
  "$@"
  check "$name: the window manager lives through the row" wm_alive
}
wm_alive() { [ "${WM_NAME:-none}" == none ] || kill -0 "${WM_PID:-0}" 2>/dev/null; }
# wm_end: how the window manager that ended did, where it is a child of this shell.
wm_end() {
  local status=0
  wait "$WM_PID" 2>/dev/null || status=$?
  if [ "$status" -eq 127 ]; then echo "its status unknown"
  elif [ "$status" -gt 128 ]; then echo "killed by SIG$(kill -l $((status - 128)))"
  else echo "status $status"
  fi
}
