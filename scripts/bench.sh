#!/usr/bin/env bash
# Measures ledclock side by side with dclock, the Qt floor (an empty frameless window of
# the clock's size with a 500 ms timer that does nothing), the Qt text floor (that window
# showing the date line in the clock's face, once), the replay floor (the clock's
# own shapes and changed pixels sent by a bare X client) and the bare beat (that client
# showing the first picture and then only waking on the beat), in one sitting, at
# 100 % and at 200 % (a 2048x1536 screen at Xft.dpi 192), and writes the figures with
# their budgets, how late each new second is shown, and the micro-benchmarks to
# docs/performance.md.
#   [RUNS=3] [WINDOW=40] [DELAY_SECONDS=60] scripts/bench.sh
# RUNS runs of WINDOW seconds a program; DELAY_SECONDS of watching the seconds change.
#   STARTUP_ONLY=1 [RUNS=3] [TRIALS=5] scripts/bench.sh
# measures only start-up (to the mapped window and to the first pixel seen) of the clock,
# dclock and the two Qt floors, TRIALS launches a run, and prints the two tables without
# touching docs/performance.md.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" libbenchmark-dev dclock gcc libx11-dev libxext-dev \
  procps x11-xserver-utils
LEDCLOCK_BUILD="$ROOT/build-bench" configure_and_build -DLEDCLOCK_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
B="$ROOT/build-bench"
RUNS=${RUNS:-3}
WINDOW=${WINDOW:-40}
DELAY_SECONDS=${DELAY_SECONDS:-60}
OUT=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$OUT"' EXIT

STARTUP_ONLY=${STARTUP_ONLY:-0}
TRIALS=${TRIALS:-5}
[ "$STARTUP_ONLY" = 1 ] || QT_QPA_PLATFORM=offscreen "$B/ledclock_bench" --benchmark_min_time=0.5 | tee "$OUT/bench.txt"
# shellcheck disable=SC2046 # pkg-config gives several words
cc -std=c11 -O2 -o "$B/replayfloor" "$ROOT/bench/replayfloor.c" $(pkg-config --cflags --libs xcb xcb-shape)

# A median over the rounds (each round's summary holds one run).
value() { # value NAME KEY SCALE
  cat "$OUT/$3"/round*/"$1.summary.tsv" 2>/dev/null | awk -F'\t' -v k="$2" '$1 == k {print $2}' | tr '/' '\n' |
    awk '$1 != "NA" && $1 != "" {v[++n] = $1 + 0} END {if (!n) {print "NA"; exit}
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) {t = v[i]; v[i] = v[j]; v[j] = t}
      printf "%.1f", (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2}'
}
total() { awk -v a="$(value "$1" oncpu_ms_per_min "$2")" -v b="$(value "$1" xserver_oncpu_ms_per_min "$2")" \
  -v c="$(value "$1" wm_oncpu_ms_per_min "$2")" 'BEGIN{printf "%.1f", a + b + c}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
verdict() { awk -v v="$1" -v lim="$2" 'BEGIN{ print (v != "n/a" && v <= lim) ? "met" : "**not met**" }'; }

# The programs' medians of one figure, as table cells.
PROGRAMS=(ledclock dclock qtfloor qttextfloor replayfloor barebeat)
cells() { # cells KEY SCALE
  local name line=""
  for name in "${PROGRAMS[@]}"; do line+=" $(value "$name" "$1" "$2") |"; done
  echo "$line"
}
totals() { # totals SCALE
  local name line=""
  for name in "${PROGRAMS[@]}"; do line+=" $(total "$name" "$1") |"; done
  echo "$line"
}

sitting() { # sitting SCALE: measures the programs on one server at that scale
  local scale=$1 dir="$OUT/$1" w=$((361 * $1)) h=$((105 * $1))
  mkdir -p "$dir"
  start_virtual_display "$((1024 * scale))x$((768 * scale))x24" openbox
  echo "Xft.dpi: $((96 * scale))" | xrdb -merge
  local disp=$DISPLAY
  # measure.sh finds the server and the window manager by these.
  export XVFB_PID WM_PID
  local runs=("ledclock:$B/ledclock" "dclock:dclock -seconds -geometry ${w}x${h}" "qtfloor:$B/qtfloor"
    "qttextfloor:$B/qttextfloor" "replayfloor:$B/replayfloor $dir/clock-minute.shapes" "barebeat:$B/replayfloor --idle $dir/clock-minute.shapes")
  local measure=(--window "$WINDOW")
  if [ "$STARTUP_ONLY" = 1 ]; then
    runs=("${runs[@]:0:4}")
    measure=(--window 1 --settle 1 --trials "$TRIALS")
  fi
  local round k run name
  # One run of each program a round, each round starting one program further on, so that
  # a server and machine that change over the sitting weigh on every program alike.
  for round in $(seq "$RUNS"); do
    for k in "${!runs[@]}"; do
      run=${runs[$(((k + round - 1) % ${#runs[@]}))]}
      name=${run%%:*}
      # The replay shows the minute that starts now, in the locale measure.sh runs programs
      # in: the digits and the date line a clock shows at this time of day, as the clock
      # measured in the same round does, for a 1 takes fewer rectangles than an 8.
      if [ "$name" = replayfloor ] || [ "$name" = barebeat ]; then
        LC_ALL=C QT_SCALE_FACTOR=$scale "$B/record_shapes" --now "$dir/clock-minute.shapes" >/dev/null
      fi
      # shellcheck disable=SC2086
      bash "$ROOT/bench/measure/measure.sh" --name "$name" --display "$disp" --runs 1 "${measure[@]}" \
        --out "$dir/round$round" --no-shot -- ${run#*:} >/dev/null
    done
  done
  stop_virtual_display
  [ "$STARTUP_ONLY" = 1 ] && return
  LEDCLOCK_DISPLAY_FROM=110 "$ROOT/bench/seconds_delay.sh" "$B/ledclock" "$DELAY_SECONDS" "$scale" >"$dir/seconds.txt"
}

table() { # table SCALE
  local s=$1
  local lt rt lp dp lc dc lr fr tr ls fs ts
  lt=$(total ledclock "$s"); rt=$(total replayfloor "$s")
  lp=$(value ledclock oncpu_ms_per_min "$s"); dp=$(value dclock oncpu_ms_per_min "$s")
  lc=$(value ledclock vol_ctx_per_min "$s"); dc=$(value dclock vol_ctx_per_min "$s")
  lr=$(value ledclock rss_mb "$s"); fr=$(value qtfloor rss_mb "$s"); tr=$(value qttextfloor rss_mb "$s")
  ls=$(value ledclock startup_ms_median "$s"); fs=$(value qtfloor startup_ms_median "$s")
  ts=$(value qttextfloor startup_ms_median "$s")
  local lv tv
  lv=$(value ledclock visible_ms_median "$s"); tv=$(value qttextfloor visible_ms_median "$s")
  local rss text
  rss=$(awk -v a="$lr" -v b="$fr" 'BEGIN{printf "%.1f", a - b}')
  text=$(awk -v a="$lr" -v b="$tr" 'BEGIN{printf "%+.1f", a - b}')
  echo "| figure | ledclock | dclock | Qt floor | Qt text floor | replay floor | bare beat | against | budget | |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  echo "| total on-CPU ms/min (program + X server + WM) |$(totals "$s") $(ratio "$lt" "$rt") x replay floor |" \
    "<= 1.1 | $(verdict "$(ratio "$lt" "$rt")" 1.1) |"
  echo "| program's own on-CPU ms/min |$(cells oncpu_ms_per_min "$s") $(ratio "$lp" "$dp") x dclock | <= 1.5 |" \
    "$(verdict "$(ratio "$lp" "$dp")" 1.5) |"
  echo "| X server on-CPU ms/min |$(cells xserver_oncpu_ms_per_min "$s") | | |"
  echo "| window manager on-CPU ms/min |$(cells wm_oncpu_ms_per_min "$s") | | |"
  echo "| voluntary context switches/min |$(cells vol_ctx_per_min "$s") $(ratio "$lc" "$dc") x dclock | <= 2.0 |" \
    "$(verdict "$(ratio "$lc" "$dc")" 2.0) |"
  echo "| RSS MB |$(cells rss_mb "$s") Qt floor + $rss MB (Qt text floor $text MB) | <= + 4 | $(verdict "$rss" 4) |"
  echo "| start-up to mapped window, ms |$(cells startup_ms_median "$s") $(ratio "$ls" "$fs") x Qt floor" \
    "($(ratio "$ls" "$ts") x Qt text floor) | <= 1.2 | $(verdict "$(ratio "$ls" "$fs")" 1.2) |"
  echo "| start-up to the first pixel seen, ms |$(cells visible_ms_median "$s") $(ratio "$lv" "$tv") x Qt text floor" \
    "| <= 1.2 | $(verdict "$(ratio "$lv" "$tv")" 1.2) |"
  echo
  echo "How late the clock shows each new second, over a minute (ms after the true second):"
  echo
  echo '```'
  cat "$OUT/$s/seconds.txt"
  echo '```'
}

startup_rows() { # startup_rows SCALE
  local s=$1
  echo "| figure | ledclock | dclock | Qt floor | Qt text floor | against | budget | |"
  echo "|---|---|---|---|---|---|---|---|"
  PROGRAMS=(ledclock dclock qtfloor qttextfloor)
  local ls fs lv tv
  ls=$(value ledclock startup_ms_median "$s"); fs=$(value qtfloor startup_ms_median "$s")
  lv=$(value ledclock visible_ms_median "$s"); tv=$(value qttextfloor visible_ms_median "$s")
  echo "| start-up to mapped window, ms |$(cells startup_ms_median "$s") $(ratio "$ls" "$fs") x Qt floor | <= 1.2 |" \
    "$(verdict "$(ratio "$ls" "$fs")" 1.2) |"
  echo "| start-up to the first pixel seen, ms |$(cells visible_ms_median "$s") $(ratio "$lv" "$tv") x Qt text floor" \
    "| <= 1.2 | $(verdict "$(ratio "$lv" "$tv")" 1.2) |"
}

sitting 1
sitting 2
if [ "$STARTUP_ONLY" = 1 ]; then
  echo "Start-up at $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown), $RUNS rounds of $TRIALS launches" \
    "a program, each figure the median of the rounds' medians:"
  for s in 1 2; do
    echo
    echo "$((s * 100)) %:"
    echo
    startup_rows "$s"
  done
  exit 0
fi
{
  echo "# Performance"
  echo
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"
  echo "Xvfb with openbox, the ${#PROGRAMS[@]} programs in one sitting of $RUNS rounds (each round one run of $WINDOW s of every"
  echo "program, each round starting with the next program), each figure the median of the $RUNS runs."
  echo "Reproduce from a clean clone with \`RUNS=$RUNS WINDOW=$WINDOW scripts/bench.sh\` (about" \
    "$((RUNS * (WINDOW + 25) * 2 * ${#PROGRAMS[@]} / 60 + 5)) minutes), at commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)."
  echo
  echo "## 100 % (1024x768, 96 dpi)"
  echo
  table 1
  echo
  echo "## 200 % (2048x1536, Xft.dpi 192)"
  echo
  table 2
  echo
  echo "## Micro-benchmarks (offscreen)"
  echo
  echo '```'
  grep -E '^(BM_|Benchmark|-)' "$OUT/bench.txt"
  echo '```'
} >"$OUT/performance.md"
# The notes below the generated part are kept.
if [ -f "$ROOT/docs/performance.md" ] && grep -q '^## Notes' "$ROOT/docs/performance.md"; then
  { echo; sed -n '/^## Notes/,$p' "$ROOT/docs/performance.md"; } >>"$OUT/performance.md"
fi
mv "$OUT/performance.md" "$ROOT/docs/performance.md"
echo "wrote docs/performance.md"
