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
  history=$(mktemp)
  crafted=$(mktemp -d)
  trap 'rm -rf "$results" "$history" "$crafted"' EXIT
  TOMBI_BENCH_HISTORY=$history TOMBI_BENCH_CRAFTED=$crafted "$build/tombi_bench" \
    --benchmark_min_time=0.2 --benchmark_out="$results" --benchmark_out_format=json

  echo
  echo "== tombi --analyse on the files crafted against the reader (time, most memory) =="
  [ -x /usr/bin/time ] || echo "(no /usr/bin/time: install the time package for these figures)"
  for file in "$crafted"/*.hst; do
    [ -x /usr/bin/time ] || break
    for form in text json; do
      flag=; [ $form = json ] && flag=--json
      /usr/bin/time -f "$(basename "$file" .hst), $form: %e s, %M KiB" \
        "$build/tombi" --analyse "$file" $flag >/dev/null 2>"$crafted/time" || true
      tail -n 1 "$crafted/time"
    done
  done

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
      split("best middle beginner", levels, " ")
      for (level = 0; level <= 2; ++level) {
        given = "BM_givenAwayByLevel/level:" level "/iterations:1"
        printf "points the %s computer gives away in a game, %d games analysed: %.2f ± %.2f\n",
               levels[level + 1], figure[given, "games"], figure[given, "meanCost"],
               figure[given, "halfWidth95"]
      }
      review = "BM_reviewOpens/iterations:5"
      printf "the review of a ten-player game on the screen after its key: %.1f ms (the records page: %.1f ms)\n",
             figure[review, "firstPageMs"], figure[review, "recordsPageMs"]
      unit = figure[inTurn, "time_unit"]; if (unit == "us") unit = "µs"
      printf "one decision: %.2f %s within a turn, %.2f %s with another set of empty rows each time\n",
             figure[inTurn, "real_time"], unit,
             figure[newTurn, "real_time"], unit
    }' "$results"

  # The program itself on the benchmark's file of 10 000 games: its time and its peak memory.
  if [ -s "$history" ]; then
    echo
    echo "== tombi --analyse on the file of 10 000 games =="
    python3 - "$build/tombi" "$history" <<'PY'
import resource, subprocess, sys, time
tombi, history = sys.argv[1:]
for form in ("", "--json", "--html"):
    start = time.monotonic()
    subprocess.run([tombi, "--analyse", *([form] if form else []), history],
                   stdout=subprocess.DEVNULL, check=True)
    seconds = time.monotonic() - start
    # The largest child so far: each form runs after the ones that took less memory.
    rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    print(f"tombi --analyse {form or '(text)':7} {seconds:.2f} s, at most {rss:.1f} MiB max RSS")
PY
  fi
fi
