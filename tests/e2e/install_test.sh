#!/usr/bin/env bash
# The install: cmake --install of the build that made tombi ($1) puts the game, its manual
# page and its README under a prefix (and under DESTDIR when given), and the page renders
# without a warning.
set -euo pipefail
tombi=$(realpath "$1")
build=$(dirname "$tombi")
work=$(mktemp -d "${TMPDIR:-/tmp}/tombi-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expectInstalled() {
  local root=$1
  [ -x "$root/bin/tombi" ] || fail "no bin/tombi under $root"
  [ -f "$root/share/man/man6/tombi.6" ] || fail "no share/man/man6/tombi.6 under $root"
  [ -f "$root/share/doc/tombi/README.md" ] || fail "no share/doc/tombi/README.md under $root"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expectInstalled "$work/prefix"
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/tombi >/dev/null
expectInstalled "$work/stage/opt/tombi"

# The installed game is the game, and its page names the same version.
version=$("$work/prefix/bin/tombi" --version)
[ "$version" = "Tombi 1.0" ] || fail "the installed tombi says \"$version\""
page=$work/prefix/share/man/man6/tombi.6
grep -q "^\.TH TOMBI 6 .*\"$version\"" "$page" || fail "the page's title line does not name $version"

# Every option that --help lists, short and long, and the names a user looks for.
mapfile -t options < <(LC_ALL=C.UTF-8 "$work/prefix/bin/tombi" --help |
  grep -oE -- '(^|[ ,[])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[ ,[]//' | sort -u)
[ "${#options[@]}" -ge 2 ] || fail "no options found in --help"

# Rendered as a reader gets it, in a UTF-8 locale and in plain ASCII: no warning of man or
# groff, and every option on the page as a word of its own.
for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings=all -l "$page" >"$work/page.txt" 2>"$work/warnings"
  [ ! -s "$work/warnings" ] || fail "man -l ($locale) warns: $(cat "$work/warnings")"
  for option in "${options[@]}"; do
    grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" "$work/page.txt" ||
      fail "the page ($locale) does not have $option of --help"
  done
  for word in NO_COLOR tombi.hst; do
    grep -qF -- "$word" "$work/page.txt" || fail "the page ($locale) does not mention $word"
  done
done
LC_ALL=C.UTF-8 groff -ww -k -man -Tutf8 -z "$page" 2>"$work/warnings"
[ ! -s "$work/warnings" ] || fail "groff -ww warns: $(cat "$work/warnings")"
echo "install: ok"
