#!/usr/bin/env bash
# How often a clock wakes and how much processor time it takes, over a minute under Xvfb
# with openbox, after it has settled:
#   bench/wakeups.sh [SECONDS] -- COMMAND [ARGS...]
# Prints the wakeups per minute (voluntary context switches of all its threads: each is
# a sleep the process woke from) and the processor time per minute, in ms.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${DISPLAY_PACKAGES[@]}"
SECONDS_RUN=60
if [ "${1:-}" != "--" ]; then SECONDS_RUN=$1; shift; fi
[ "${1:-}" == "--" ] && shift
start_virtual_display 1024x768x24 openbox
PID=""
cleanup() {
  if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
  stop_virtual_display
}
trap cleanup EXIT
"$@" >/dev/null 2>&1 &
PID=$!
sleep 5  # start-up done, caches warm
counts() {  # voluntary switches and clock ticks of processor time, all threads
  local switches=0 ticks=0 t n
  for t in /proc/"$PID"/task/*; do
    n=$(awk '/^voluntary_ctxt_switches/{print $2}' "$t/status")
    switches=$((switches + n))
    read -r -a stat <<<"$(sed 's/.*) //' "$t/stat")"
    ticks=$((ticks + stat[11] + stat[12]))
  done
  echo "$switches $ticks"
}
read -r s0 t0 <<<"$(counts)"
sleep "$SECONDS_RUN"
read -r s1 t1 <<<"$(counts)"
hz=$(getconf CLK_TCK)
awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v hz="$hz" -v secs="$SECONDS_RUN" 'BEGIN {
  printf "wakeups per minute: %.0f\nprocessor per minute: %.0f ms\n", s * 60 / secs, t * 1000 / hz * 60 / secs }'
