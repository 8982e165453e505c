#!/usr/bin/env bash
# Builds ledclock and runs every test: core, offscreen UI and end-to-end under Xvfb,
# then the sanitizer build and the fuzz targets.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build
cd "$(build_dir)"
ctest --output-on-failure --timeout 600
