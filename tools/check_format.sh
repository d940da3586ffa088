#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the tree differs from its clang-format form.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${1:-clang-format}
git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs "$format" --dry-run --Werror
