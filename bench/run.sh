#!/usr/bin/env bash
# Prints the performance figures of a Release build: the real binary in a pseudo-terminal,
# then the micro-benchmarks when there are any. Usage: bench/run.sh BUILD_DIR [IDLE_SECONDS]
set -euo pipefail
build=${1:-build-bench}
idle=${2:-5}
[ -x "$build/tombi" ] || { echo "no $build/tombi: build with -DTOMBI_BENCH=ON first" >&2; exit 1; }

echo "== the terminal =="
"$build/tombi_pty_probe" "$build/tombi" "$idle"

if [ -x "$build/tombi_bench" ]; then
  echo
  echo "== micro-benchmarks =="
  "$build/tombi_bench" --benchmark_min_time=0.2
fi
