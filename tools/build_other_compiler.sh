#!/usr/bin/env bash
# Builds every target (the game, the tests, the benchmarks) with the other compiler: clang++
# when the test build uses g++, g++ when it uses clang++, so that both keep building it.
#
#   tools/build_other_compiler.sh BUILD_DIR COMPILER_ID
#
# A plain build without sanitizers, warnings as errors; BUILD_DIR is kept, so a second run
# only rebuilds what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
case $2 in
  *Clang*) compiler=g++ ;;
  *) compiler=clang++ ;;
esac
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "$compiler is missing: tools/ensure_packages.sh test installs it" >&2
  exit 1
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE= -DTOMBI_WERROR=ON -DTOMBI_BENCH=ON -DTOMBI_FUZZ_TEST=OFF \
  -DTOMBI_WEB_TEST=OFF >/dev/null
echo "building every target with $compiler in $build"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
