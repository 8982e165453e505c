#!/usr/bin/env bash
# Cross-builds the Windows clock with mingw-w64 and packs it:
#   build-windows/ledclock.exe                          one file, statically linked
#   build-windows/ledclock-VERSION-windows-x86_64.zip   the exe, a sample ledclock.ini,
#                                                       the licence and a short readme
# Skipped, not failed, when the toolchain cannot be installed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 zip)
if ! ensure_packages "${WINDOWS_PACKAGES[@]}"; then
  echo "skipped: the Windows build needs ${WINDOWS_PACKAGES[*]}, which could not be installed"
  exit 0
fi

OUT="$ROOT/build-windows"
DIR="$OUT/cmake"
cmake -S "$ROOT" -B "$DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DLEDCLOCK_WIN32=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$DIR" -j"$(nproc)" --target ledclock
x86_64-w64-mingw32-strip -o "$OUT/ledclock.exe" "$DIR/ledclock.exe"

VERSION=$(sed -n 's/^project(ledclock VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
PACK="$STAGE/ledclock-$VERSION"
mkdir "$PACK"
cp "$OUT/ledclock.exe" "$PACK/"
# Windows-1250 with CRLF line ends, as Notepad on a Central European system keeps it.
sed 's/$/\r/' "$ROOT/data/windows/ledclock.ini" | iconv -f UTF-8 -t WINDOWS-1250 >"$PACK/ledclock.ini"
sed 's/$/\r/' "$ROOT/LICENSE" >"$PACK/LICENSE.txt"
sed 's/$/\r/' "$ROOT/data/windows/README.txt" >"$PACK/README.txt"
ZIP="$OUT/ledclock-$VERSION-windows-x86_64.zip"
rm -f "$ZIP"
(cd "$STAGE" && zip -q -X -r "$ZIP" "ledclock-$VERSION")
echo "$OUT/ledclock.exe"
echo "$ZIP"
