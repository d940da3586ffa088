#!/usr/bin/env bash
# Builds the game as `make run` does (Release, no tests), with warnings as errors, with g++
# and with clang++, so that a player's first build prints no warning whichever compiler it
# finds.
#
#   tools/build_release.sh BUILD_DIR
#
# BUILD_DIR/g++ and BUILD_DIR/clang++ are kept, so a second run only rebuilds what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
for compiler in g++ clang++; do
  if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "$compiler is missing: tools/ensure_packages.sh test installs it" >&2
    exit 1
  fi
  cmake -S "$root" -B "$build/$compiler" "${generator[@]}" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release -DTOMBI_TESTS=OFF -DTOMBI_WERROR=ON >/dev/null
  echo "building the Release game with $compiler in $build/$compiler"
  cmake --build "$build/$compiler" -j "$(nproc 2>/dev/null || echo 2)" --target tombi
done
