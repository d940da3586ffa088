#!/usr/bin/env bash
# Checks for what the browser build needs (Debian's emscripten, and node-acorn for its
# JavaScript optimiser) and, with "test", what its browser test needs too (Debian's chromium,
# node with npm, and tests/web's npm packages as package-lock.json pins them). Installs the
# missing ones when run as root, otherwise prints the exact command to run.
# Usage: tools/ensure_web.sh [build|test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-build}

packages=(emscripten node-acorn)
[ "$what" = test ] && packages+=(chromium)
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

# The test's packages, again whenever the lock file is newer than what was installed.
if [ "$what" = test ]; then
  web="$root/tests/web"
  installed="$web/node_modules/.package-lock.json"
  if [ ! -f "$installed" ] || [ "$web/package-lock.json" -nt "$installed" ]; then
    echo "Installing the browser test's npm packages (tests/web)"
    (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
fi
