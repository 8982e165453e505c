#!/usr/bin/env bash
# Cross-compiles the core and its tests for Windows with mingw-w64 and runs the tests
# under Wine. Skipped, not failed, when the toolchain cannot be installed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

CROSS_PACKAGES=(cmake make g++-mingw-w64-x86-64 wine64 googletest)
if ! ensure_packages "${CROSS_PACKAGES[@]}"; then
  echo "skipped: the Windows cross build needs ${CROSS_PACKAGES[*]}, which could not be installed"
  exit 0
fi

DIR="$ROOT/build-cross"
cmake -S "$ROOT" -B "$DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DLEDCLOCK_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$DIR" -j"$(nproc)" --target core_tests

# Debian's wine64 keeps its loader out of PATH.
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64)
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

# A Wine prefix of its own, made afresh and thrown away: no dialogs offering Mono or
# Gecko, no menu entries, no window and so no X display. The wineserver's socket
# directory goes under TMPDIR, so that too is thrown away with the prefix.
WORK=$(mktemp -d)
mkdir "$WORK/tmp"
export WINEPREFIX="$WORK/prefix" TMPDIR="$WORK/tmp"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Making the prefix takes most of the time, and says things that are not the tests' business.
if ! "$WINE" wineboot --init >"$WORK/wineboot.log" 2>&1; then
  cat "$WORK/wineboot.log" >&2
  echo "wineboot failed: Wine cannot run the tests" >&2
  exit 1
fi
"$WINE" "$DIR/core_tests.exe" --gtest_brief=1
