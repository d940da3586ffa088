#!/usr/bin/env bash
# Prints the performance figures of a Release build: the real binary in a pseudo-terminal,
# then the micro-benchmarks when there are any. Usage: bench/run.sh BUILD_DIR [IDLE_SECONDS]
set -euo pipefail
build=${1:-build-bench}
idle=${2:-5}
[ -x "$build/tombi" ] || { echo "no $build/tombi: build with -DTOMBI_BENCH=ON first" >&2; exit 1; }

echo "== the terminal =="
"$build/tombi_pty_probe" "$build/tombi" "$idle"

echo
echo "== slow lines =="
"$build/tombi_line_probe" "$build/tombi"

if [ -x "$build/tombi_bench" ]; then
  echo
  echo "== micro-benchmarks =="
  results=$(mktemp)
  trap 'rm -f "$results"' EXIT
  "$build/tombi_bench" --benchmark_min_time=0.2 --benchmark_out="$results" --benchmark_out_format=json

  echo
  echo "== the computer players' strategy =="
  # The figures from the strategy's benchmarks, read back from their JSON record.
  awk '
    /"name":/ { name = $2; gsub(/[",]/, "", name) }
    /^ *"[A-Za-z_0-9]+": / { key = $1; value = $2; gsub(/[":,]/, "", key); gsub(/[",]/, "", value)
                             figure[name, key] = value }
    END {
      table = "BM_strategyTable"; games = "BM_strategyGames/level:0/iterations:1"
      inTurn = "BM_strategyDecision/newTurn:0"; newTurn = "BM_strategyDecision/newTurn:1"
      printf "time to build the table of all 1024 sets of empty rows: %.1f %s (one core)\n",
             figure[table, "real_time"], figure[table, "time_unit"]
      printf "expected total of a one-player game under the best play, from the table: %.3f\n",
             figure[table, "expectedTotal"]
      mean = figure[games, "meanTotal"]; half = figure[games, "halfWidth95"]
      printf "mean total of %d simulated one-player games: %.3f, 95 %% interval %.3f to %.3f\n",
             figure[games, "games"], mean, mean - half, mean + half
      split("middle beginner", names, " ")
      for (level = 1; level <= 2; ++level) {
        weaker = "BM_strategyGames/level:" level "/iterations:1"
        mean = figure[weaker, "meanTotal"]; half = figure[weaker, "halfWidth95"]
        printf "the %s computer, the same games: %.3f, 95 %% interval %.3f to %.3f\n",
               names[level], mean, mean - half, mean + half
      }
      analysis = "BM_analyseHistory/iterations:1"
      printf "analysing a history file of %d games (%.1f MB): %.2f s (one core)\n",
             figure[analysis, "games"], figure[analysis, "megabytes"], figure[analysis, "seconds"]
      unit = figure[inTurn, "time_unit"]; if (unit == "us") unit = "µs"
      printf "one decision: %.2f %s within a turn, %.2f %s with another set of empty rows each time\n",
             figure[inTurn, "real_time"], unit,
             figure[newTurn, "real_time"], unit
    }' "$results"
fi
