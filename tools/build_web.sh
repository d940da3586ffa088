#!/usr/bin/env bash
# Builds the browser version into a folder that is then the whole site (index.html, the
# page's script and style, tombi.js, tombi.wasm). Usage: tools/build_web.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web}
# emscripten's JavaScript optimiser finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# emcmake names the command it runs on standard error; only cmake's own words are kept.
emcmake cmake -S "$root" -B "$out" "${generator[@]}" -DTOMBI_WEB=ON -DTOMBI_TESTS=OFF \
  2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)"
