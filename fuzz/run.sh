#!/usr/bin/env bash
# Builds a fuzzer with clang and runs it.
#
#   fuzz/run.sh [SECONDS] [TARGET]   (default $FUZZ_SECONDS, else 600; TARGET default game)
#
# TARGET game      key sequences through the whole program on the scripted platform
#                  (fuzz/seeds/, fuzz/regressions/)
# TARGET decoder   the terminal's bytes and pauses through the key decoder
#                  (fuzz/decoder_seeds/, fuzz/decoder_regressions/, fuzz/decoder.dict)
# TARGET history   any bytes as a history file through the reader and the analysis' report
#                  (fuzz/history_seeds/, fuzz/history_regressions/)
#
# FUZZ_BUILD_DIR   where it is built (default build-fuzz); its corpus grows there from the
#                  committed seeds and is never committed
# FUZZ_JOBS        parallel fuzzing processes (default 1)
#
# fuzz/corpus holds a committed cut of the game fuzzer's grown corpus, the fewest inputs that
# reach every edge the whole of it reached; the unit tests replay it. To renew it after a
# long run:
#   tombi_key_fuzzer -merge=1 -use_counters=0 NEW fuzz/seeds BUILD/corpus
# and put NEW in place of fuzz/corpus.
#
# Ends non-zero when an input crashes the code under test, hangs it or breaks one of its
# invariants; the input is left in the build dir's artifacts/ to become a regression file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-600}}
target=${2:-game}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-1}
case $build in /*) ;; *) build=$PWD/$build ;; esac

case $target in
  game)
    binary=tombi_key_fuzzer corpus=corpus seeds=seeds regressions=regressions
    saved=("$root/fuzz/corpus")
    options=(-max_len=2048 -timeout=20)
    ;;
  decoder)
    binary=tombi_key_decoder_fuzzer corpus=decoder-corpus seeds=decoder_seeds
    regressions=decoder_regressions saved=()
    options=(-max_len=512 -timeout=5 -dict="$root/fuzz/decoder.dict")
    ;;
  history)
    binary=tombi_history_fuzzer corpus=history-corpus seeds=history_seeds
    regressions=history_regressions saved=()
    options=(-max_len=65536 -timeout=20)
    ;;
  *)
    echo "fuzz/run.sh: unknown target '$target' (game, decoder or history)" >&2
    exit 2
    ;;
esac

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= -DTOMBI_FUZZ=ON -DTOMBI_TESTS=OFF >/dev/null
cmake --build "$build" --target "$binary" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

mkdir -p "$build/$corpus" "$build/artifacts"
options+=(-max_total_time="$seconds" -print_final_stats=1
  -artifact_prefix="$build/artifacts/$target-")
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
log=$build/last-run-$target.log
echo "fuzzing ($target) for ${seconds}s (log: $log)"
status=0
"$build/$binary" "${options[@]}" "$build/$corpus" "$root/fuzz/$seeds" "${saved[@]}" \
  "$root/fuzz/$regressions" >"$log" 2>&1 || status=$?
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
grep -E 'oom/timeout/crash' "$log" | tail -n 1 || true
if [ $status -ne 0 ]; then
  grep -E 'broken invariant|ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -40 "$log" >&2
  echo "the fuzzer found a failing input: copy it from $build/artifacts/ into" \
    "fuzz/$regressions/ and fix the code" >&2
  exit 1
fi
