#!/usr/bin/env bash
# Checks for what the browser build needs (Debian's emscripten, and node-acorn for its
# JavaScript optimiser) and, with "test", what its browser test needs too (Debian's chromium,
# node with npm, and tests/web's npm packages as package-lock.json pins them). Installs the
# missing ones when run as root, otherwise prints the exact command to run.
# Usage: tools/ensure_web.sh [build|test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-build}

bash "$root/tools/ensure_packages.sh" "$([ "$what" = test ] && echo web-test || echo web)"

# The test's packages, again whenever the lock file is newer than what was installed.
if [ "$what" = test ]; then
  web="$root/tests/web"
  installed="$web/node_modules/.package-lock.json"
  if [ ! -f "$installed" ] || [ "$web/package-lock.json" -nt "$installed" ]; then
    echo "Installing the browser test's npm packages (tests/web)"
    (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
fi
