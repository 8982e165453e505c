#!/usr/bin/env bash
# A real-time soak under Xvfb: the clock runs for SOAK_MINUTES (10) minutes; its
# resident memory is sampled each minute. Not part of the test run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
BUILD_TARGET=ledclock configure_and_build >/dev/null
trap stop_virtual_display EXIT
start_virtual_display
"$(build_dir)/ledclock" &
PID=$!
rss() { awk '/^VmRSS/{print $2}' "/proc/$PID/status"; }
sleep 60
FIRST=$(rss)
echo "minute 1: ${FIRST} kB"
for m in $(seq 2 "${SOAK_MINUTES:-10}"); do
  sleep 60
  kill -0 "$PID" || { echo "the clock died" >&2; exit 1; }
  echo "minute $m: $(rss) kB"
done
LAST=$(rss)
kill "$PID"
echo "growth after the first minute: $((LAST - FIRST)) kB"
[ $((LAST - FIRST)) -lt 1024 ]
