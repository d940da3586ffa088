#!/usr/bin/env bash
# Checks for the Debian packages a command needs: `run` what the game needs to build and
# run, `test` that and what the tests need too. Installs the missing ones when run as root,
# otherwise prints the exact command to run.
set -euo pipefail
run_packages=(g++ cmake ninja-build libncurses-dev)
# man-db and groff render the manual page to check it.
test_packages=(libgtest-dev libbenchmark-dev tmux python3 clang libclang-rt-dev clang-format man-db groff-base)
packages=("${run_packages[@]}")
[ "${1:-test}" = run ] || packages+=("${test_packages[@]}")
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
