#!/usr/bin/env bash
# Makes the Octave package sine_power_tail-VERSION.tar.gz from this tree,
# for `pkg install`. The package's sources are the tree's own files, copied
# at the time the tarball is made; VERSION comes from the file VERSION.
#
# Usage: scripts/make_octave_package.sh [OUTPUT_DIR]   (default build/dist)
# Prints the tarball's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/dist}" && cd "${1:-$root/build/dist}" && pwd)
version=$(tr -d '[:space:]' < "$root/VERSION")
# The date of the last commit, so the same tree gives the same DESCRIPTION.
date=$(git -C "$root" log -1 --format=%cs 2>/dev/null || date -u +%F)
name=sine_power_tail-$version

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pkg=$stage/$name
mkdir -p "$pkg/inst" "$pkg/src"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" \
  "$root/packaging/octave/DESCRIPTION.in" > "$pkg/DESCRIPTION"
cp "$root/packaging/octave/INDEX" "$pkg/INDEX"
cp "$root/LICENSE" "$pkg/COPYING"
cp "$root/CHANGELOG.md" "$pkg/NEWS"
cp "$root/packaging/octave/Makefile" "$pkg/src/Makefile"
# The shipped sources (packaging/sources.txt) into src/, with the .m files
# the functions share (mex_gateway/private/, which the Makefile puts beside
# the compiled parts); the package builds with its Makefile, not the
# in-host build script.
while read -r file; do
  case $file in
    ''|'#'*) continue ;;
    mex_gateway/private/*.m) ;;
    *.m) continue ;;
  esac
  mkdir -p "$pkg/src/$(dirname "$file")"
  cp "$root/$file" "$pkg/src/$file"
done < "$root/packaging/sources.txt"

# The package's functions are those INDEX lists (its indented lines). Each
# one's help file mex_gateway/NAME.m, with the tests of
# packaging/octave/tests/NAME.tst appended (where `pkg test` and `test NAME`
# find them). A compiled function's help file goes with its gateway
# mex_gateway/NAME.cpp (or, for a function with a compiled part,
# mex_gateway/NAME_kernel.cpp) in src/mex_gateway/, where the Makefile
# builds the module and puts the two side by side; any other function's goes
# to inst/.
functions=$(awk '/^[ \t]/ { for (i = 1; i <= NF; i++) print $i }' "$root/packaging/octave/INDEX")
for fn in $functions; do
  if [ -f "$pkg/src/mex_gateway/$fn.cpp" ] || [ -f "$pkg/src/mex_gateway/${fn}_kernel.cpp" ]; then
    help=$pkg/src/mex_gateway/$fn.m
  else
    help=$pkg/inst/$fn.m
  fi
  cp "$root/mex_gateway/$fn.m" "$help"
  tests=$root/packaging/octave/tests/$fn.tst
  if [ -f "$tests" ]; then
    printf '\n' >> "$help"
    cat "$tests" >> "$help"
  fi
done

tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$out/$name.tar.gz" "$name"
echo "$out/$name.tar.gz"
