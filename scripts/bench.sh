#!/usr/bin/env bash
# Runs the micro-benchmarks and the side-by-side measurement of ledclock, dclock, an empty
# Qt window and the replay floor (the clock's own X traffic sent by a bare client), and
# writes the figures to docs/performance.md.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" libbenchmark-dev dclock gcc libx11-dev libxext-dev procps
LEDCLOCK_BUILD="$ROOT/build-bench" configure_and_build -DLEDCLOCK_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
B="$ROOT/build-bench"
MEASURE="${MEASURE:-$ROOT/bench/measure/measure.sh}"
OUT=$(mktemp -d)

QT_QPA_PLATFORM=offscreen "$B/ledclock_bench" --benchmark_min_time=0.5 | tee "$OUT/bench.txt"

# The floor under the clock's look: a bare X client sending one minute of the clock's own
# shapes and changed pixels, recorded offscreen from the clock's code, and nothing else. The
# recording is made in the locale the measured clock runs in (measure.sh sets LC_ALL=C), so
# that its date line is the same.
LC_ALL=C "$B/record_shapes" "$B/clock-minute.shapes"
# shellcheck disable=SC2046 # pkg-config gives several words
cc -std=c11 -O2 -o "$B/replayfloor" "$ROOT/bench/replayfloor.c" $(pkg-config --cflags --libs xcb xcb-shape)

for run in "ledclock:$B/ledclock" "dclock:dclock -seconds" "qtfloor:$B/qtfloor" \
  "replayfloor:$B/replayfloor $B/clock-minute.shapes"; do
  name=${run%%:*}
  # shellcheck disable=SC2086
  bash "$MEASURE" --name "$name" --runs 1 --out "$OUT/measure" -- ${run#*:}
done

value() { awk -F'\t' -v k="$2" '$1 == k {print $2}' "$OUT/measure/$1.summary.tsv"; }
total() { awk -v a="$(value "$1" oncpu_ms_per_min)" -v b="$(value "$1" xserver_oncpu_ms_per_min)" -v c="$(value "$1" wm_oncpu_ms_per_min)" 'BEGIN{printf "%.1f", a+b+c}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a/b; else print "n/a" }'; }

L_TOTAL=$(total ledclock); D_TOTAL=$(total dclock)
L_CTX=$(value ledclock vol_ctx_per_min); D_CTX=$(value dclock vol_ctx_per_min)
L_RSS=$(value ledclock rss_mb); F_RSS=$(value qtfloor rss_mb)
L_START=$(value ledclock startup_ms_median); F_START=$(value qtfloor startup_ms_median)
ok() { awk -v v="$1" -v lim="$2" 'BEGIN{ print (v <= lim) ? "met" : "NOT met" }'; }

{
  echo "# Performance"
  echo
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"
  echo "Xvfb 1024x768x24 with openbox, all four programs in one sitting. Reproduce with \`scripts/bench.sh\`."
  echo
  echo "| figure | ledclock | dclock -seconds | Qt floor | replay floor | ratio | budget |"
  echo "|---|---|---|---|---|---|---|"
  echo "| on-CPU ms/min, program + X server + WM | $L_TOTAL | $D_TOTAL | $(total qtfloor) | $(total replayfloor) | $(ratio "$L_TOTAL" "$D_TOTAL") x dclock (replay floor $(ratio "$(total replayfloor)" "$D_TOTAL") x) | <= 1.0: $(ok "$(ratio "$L_TOTAL" "$D_TOTAL")" 1.0) |"
  echo "| program on-CPU ms/min | $(value ledclock oncpu_ms_per_min) | $(value dclock oncpu_ms_per_min) | $(value qtfloor oncpu_ms_per_min) | $(value replayfloor oncpu_ms_per_min) | | |"
  echo "| X server on-CPU ms/min | $(value ledclock xserver_oncpu_ms_per_min) | $(value dclock xserver_oncpu_ms_per_min) | $(value qtfloor xserver_oncpu_ms_per_min) | $(value replayfloor xserver_oncpu_ms_per_min) | | |"
  echo "| window manager on-CPU ms/min | $(value ledclock wm_oncpu_ms_per_min) | $(value dclock wm_oncpu_ms_per_min) | $(value qtfloor wm_oncpu_ms_per_min) | $(value replayfloor wm_oncpu_ms_per_min) | | |"
  echo "| voluntary context switches/min | $L_CTX | $D_CTX | $(value qtfloor vol_ctx_per_min) | $(value replayfloor vol_ctx_per_min) | $(ratio "$L_CTX" "$D_CTX") x dclock | <= 2.5: $(ok "$(ratio "$L_CTX" "$D_CTX")" 2.5) |"
  echo "| RSS MB | $L_RSS | $(value dclock rss_mb) | $F_RSS | $(value replayfloor rss_mb) | floor + $(awk -v a="$L_RSS" -v b="$F_RSS" 'BEGIN{printf "%.1f", a-b}') MB | <= floor + 4: $(ok "$L_RSS" "$(awk -v b="$F_RSS" 'BEGIN{print b+4}')") |"
  echo "| start-up to mapped window, ms (median) | $L_START | $(value dclock startup_ms_median) | $F_START | $(value replayfloor startup_ms_median) | $(ratio "$L_START" "$F_START") x floor | <= 1.2: $(ok "$(ratio "$L_START" "$F_START")" 1.2) |"
  echo "| visible / input share of the window, % | $(value ledclock visible_pct) / $(value ledclock input_pct) | $(value dclock visible_pct) / $(value dclock input_pct) | | $(value replayfloor visible_pct) / $(value replayfloor input_pct) | | |"
  echo
  echo "Micro-benchmarks (offscreen):"
  echo
  echo '```'
  grep -E '^(BM_|Benchmark|-)' "$OUT/bench.txt"
  echo '```'
} >"$ROOT/docs/performance.new.md"
# Keep the notes below the generated table.
if [ -f "$ROOT/docs/performance.md" ] && grep -q '^## Notes' "$ROOT/docs/performance.md"; then
  sed -n '/^## Notes/,$p' "$ROOT/docs/performance.md" >"$OUT/notes.md"
  { echo; cat "$OUT/notes.md"; } >>"$ROOT/docs/performance.new.md"
fi
mv "$ROOT/docs/performance.new.md" "$ROOT/docs/performance.md"
echo "wrote docs/performance.md"
