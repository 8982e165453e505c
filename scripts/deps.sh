# Sourced by the scripts: installs the Debian packages they need when missing. The tests
# install nothing: they ask for their commands (require_tools), which scripts/test.sh
# installs.
# shellcheck shell=bash

BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland libgl-dev libgtest-dev
  libxcb1-dev libxcb-shape0-dev libxcb-randr0-dev libfontconfig-dev fonts-dejavu-core fonts-wine)
DISPLAY_PACKAGES=(xvfb openbox x11-utils x11-xserver-utils xdotool imagemagick procps)
# The commands of those packages that every end-to-end test uses.
DISPLAY_TOOLS=(Xvfb openbox xdpyinfo xprop xwininfo xmessage xsetroot xdotool convert import compare identify pkill)
# Other desktops the end-to-end tests run the clock on: window managers, a compositor,
# a Wayland compositor; and the checkers of the installed and the packaged files.
TEST_PACKAGES=(faketime tzdata clang libclang-rt-14-dev wmctrl fluxbox icewm xfwm4 dbus-daemon picom hsetroot weston
  desktop-file-utils appstream man-db lintian clang-format gdb unzip)

ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing Debian packages; as root, run: apt-get install -y ${missing[*]}" >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

# require_tools COMMAND...: without one of its commands a test is skipped, with the status
# ctest counts as a skip, saying which are missing.
require_tools() {
  local missing=()
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null || missing+=("$t")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "skipped: not installed: ${missing[*]} (scripts/test.sh installs what the tests use)" >&2
  exit 77
}

build_dir() { echo "${LEDCLOCK_BUILD:-$ROOT/build}"; }

# configure_and_build [CMAKE_OPTION...]: BUILD_TARGET, when set, builds that target only.
configure_and_build() {
  local dir
  dir=$(build_dir)
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

# Starts Xvfb with a window manager on a free display and a slate-blue desktop; sets
# DISPLAY and XVFB_PID / WM_PID. Arguments: the screen size (default 1024x768x24) and the
# window manager (openbox, the default; fluxbox, icewm, xfwm4; none). The server keeps
# its settings when its last client leaves (-noreset), so that xrdb and xrandr stick.
start_virtual_display() {
  local size=${1:-1024x768x24} wm=${2:-openbox}
  local n from=${LEDCLOCK_DISPLAY_FROM:-90}
  for n in $(seq "$from" $((from + 50))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "$size" -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  # Window managers keep their settings in a home of their own, not the user's (nor the
  # tests' empty one): their defaults come from the system's directory.
  WM_HOME=$(mktemp -d)
  start_window_manager "$wm"
  xsetroot -solid '#3a6ea5'
}

# start_window_manager WM [ARG...]: WM (as start_virtual_display takes it) on the display,
# with its home in WM_HOME; sets WM_NAME, WM_PID and, for xfwm4, WM_SESSION_PID; waits
# until it manages the screen. Also once one has ended or while one runs (--replace). It
# runs in its home, where a core it leaves goes with the home.
start_window_manager() {
  local wm=$1 i
  shift
  local wm_env=(HOME="$WM_HOME" XDG_CONFIG_HOME="$WM_HOME/.config" XDG_CONFIG_DIRS=/etc/xdg)
  WM_NAME=$wm
  WM_PID=""
  WM_SESSION_PID=""
  # A window manager that ended leaves its mark on the root: the new one's is awaited.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  case $wm in
    none) ;;
    xfwm4)  # wants a session bus for its settings
      (cd "$WM_HOME" && exec env "${wm_env[@]}" NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable "$@" >/dev/null 2>&1) &
      WM_SESSION_PID=$!
      for i in $(seq 1 100); do WM_PID=$(pgrep -P "$WM_SESSION_PID" xfwm4) && break; sleep 0.05; done ;;
    fluxbox)  # takes commands from fluxbox-remote, which the tests send it
      mkdir -p "$WM_HOME/.fluxbox"
      echo 'session.screen0.allowRemoteActions: true' >"$WM_HOME/.fluxbox/init"
      (cd "$WM_HOME" && exec env "${wm_env[@]}" fluxbox "$@" >/dev/null 2>&1) &
      WM_PID=$! ;;
    *) (cd "$WM_HOME" && exec env "${wm_env[@]}" "$wm" "$@" >/dev/null 2>&1) &
      WM_PID=$! ;;
  esac
  if [ "$wm" != none ]; then
    for i in $(seq 1 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
  fi
}

# await_end PID: gives a process asked to end two seconds, then ends it; reaps it.
await_end() {
  local i
  for i in $(seq 1 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Stops each process start_virtual_display started, whichever of them has already ended,
# also under set -e.
stop_virtual_display() {
  local p
  # A session bus ends with the window manager it was started for; without one, by itself.
  for p in ${WM_PID:-${WM_SESSION_PID:-}} ${XVFB_PID:-}; do
    kill "$p" 2>/dev/null || true
  done
  for p in ${WM_PID:-} ${WM_SESSION_PID:-} ${XVFB_PID:-}; do await_end "$p"; done
  if [ -n "${WM_HOME:-}" ]; then rm -rf "$WM_HOME" || true; fi
  WM_PID=""
  WM_SESSION_PID=""
  XVFB_PID=""
  return 0
}
