#!/usr/bin/env bash
# Builds the clock and starts it. Without a display it runs the clock under Xvfb with
# openbox and saves a screenshot to ledclock.png. Arguments go to the clock.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
BUILD_TARGET=ledclock configure_and_build >/dev/null
BIN="$(build_dir)/ledclock"

# A desktop to run on: an X display that answers, or a Wayland session.
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null && xdpyinfo >/dev/null 2>&1; then
  exec "$BIN" "$@"
fi
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN" "$@"
fi

ensure_packages "${DISPLAY_PACKAGES[@]}"
trap stop_virtual_display EXIT
start_virtual_display
"$BIN" "$@" &
CLOCK=$!
xdotool search --sync --onlyvisible --name '^frmZegar$' >/dev/null 2>&1 || true
sleep 1.3  # a couple of ticks: live digits and the date line
SHOT="$PWD/ledclock.png"
import -window root "$SHOT"
kill "$CLOCK" 2>/dev/null || true
wait "$CLOCK" 2>/dev/null || true
echo "No display: ran the clock under Xvfb ($DISPLAY) and saved a screenshot to $SHOT"
