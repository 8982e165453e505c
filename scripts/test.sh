#!/usr/bin/env bash
# Builds ledclock and runs every test: core, offscreen UI and end-to-end under Xvfb,
# then the sanitizer build and the fuzz targets.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# The sources as .clang-format lays them out.
echo "== format"
(cd "$ROOT" && git ls-files -z -- '*.cpp' '*.h' 2>/dev/null || find src tests tools fuzz bench \( -name '*.cpp' -o -name '*.h' \) -print0) |
  (cd "$ROOT" && xargs -0 clang-format --dry-run --Werror)
configure_and_build -DBUILD_TESTING=ON
# The Windows clock, which ctest runs under Wine (e2e.wine); skipped where mingw-w64 or
# Wine cannot be installed.
echo "== Windows build"
"$ROOT/scripts/build-windows.sh"
ensure_packages wine64 || echo "Wine could not be installed: the Windows clock's tests are skipped"
cd "$(build_dir)"
ctest --output-on-failure --timeout 600

# The core and UI tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
echo "== sanitizer build"
SAN_DIR="$ROOT/build-sanitize"
cmake -S "$ROOT" -B "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DLEDCLOCK_SANITIZE=ON >/dev/null
cmake --build "$SAN_DIR" -j"$(nproc)" --target core_tests ui_tests ledclock
# Qt and fontconfig keep caches for the life of the process: leaks are checked in the core only.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$SAN_DIR/core_tests" --gtest_brief=1
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen LC_ALL=en_US.UTF-8 LEDCLOCK_SOAK_HOURS=2 \
  "$SAN_DIR/ui_tests" --gtest_brief=1
# The real clock started, worked and closed over and over, in both builds, for a minute each.
echo "== stress (${STRESS_SECONDS:-60} s a build)"
"$ROOT/tests/stress/stress.sh" -t "${STRESS_SECONDS:-60}" -n 100000 "$(build_dir)/ledclock"
"$ROOT/tests/stress/stress.sh" -t "${STRESS_SECONDS:-60}" -n 100000 "$SAN_DIR/ledclock" "$(build_dir)/shape_probe"

# Fuzz the core's parsers and arithmetic for a bounded time each.
if command -v clang++ >/dev/null; then
  echo "== fuzzing (${FUZZ_SECONDS:-20} s a target)"
  FUZZ_DIR="$ROOT/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_DIR" -DLEDCLOCK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$FUZZ_DIR" -j"$(nproc)"
  for target in intconv cmdline ini format ledlayout calendar; do
    corpus=$(mktemp -d)
    cp "$ROOT/fuzz/corpus/$target/"* "$corpus/"
    "$FUZZ_DIR/fuzz_$target" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=5 -rss_limit_mb=2048 \
      -artifact_prefix="$FUZZ_DIR/$target-" "$corpus" >"$FUZZ_DIR/$target.log" 2>&1 || {
      tail -n 40 "$FUZZ_DIR/$target.log"
      echo "fuzz_$target found a fault; the input is in $FUZZ_DIR" >&2
      exit 1
    }
    echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$FUZZ_DIR/$target.log")"
    rm -rf "$corpus"
  done
else
  echo "clang++ not found: fuzzing skipped"
fi
# The core has no platform of its own: its tests run on Windows too.
echo "== core on Windows (mingw-w64, Wine)"
"$ROOT/scripts/cross-core.sh"
# The Debian package: built from a copy of the tree, checked without installing it.
echo "== Debian package"
PKG_DIR=$(mktemp -d)
DEB=$("$ROOT/scripts/package.sh" "$PKG_DIR")
"$ROOT/tests/package/check.sh" "$DEB"
rm -rf "$PKG_DIR"
echo "all tests passed"
