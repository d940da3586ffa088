#!/usr/bin/env bash
# Checks for the Debian packages a command needs and installs the missing ones when run as
# root, otherwise prints the exact command to run.
#   run        what the game needs to build and run
#   test       that, and what the tests need too
#   bench      that, and what the benchmarks need (a local sshd for the slow lines over ssh)
#   web        what the browser build needs (emscripten; node-acorn for its optimiser)
#   web-test   that, and chromium for the browser test
set -euo pipefail
what=${1:-test}
case "$what" in
  run) packages=(g++ cmake ninja-build libncurses-dev) ;;
  # man-db and groff render the manual page to check it.
  test) packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux python3
                  clang libclang-rt-dev clang-format man-db groff-base locales) ;;
  bench) packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux python3
                   clang libclang-rt-dev clang-format man-db groff-base locales openssh-server
                   openssh-client) ;;
  web) packages=(emscripten node-acorn) ;;
  web-test) packages=(emscripten node-acorn chromium) ;;
  *) echo "usage: $0 run|test|bench|web|web-test" >&2; exit 2 ;;
esac
case "$what" in
  web*) command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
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
