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
# The shipped files (packaging/sources.txt): help files into inst/, the
# sources into src/; the package builds with its Makefile, not the
# in-host build script.
while read -r file; do
  case $file in
    ''|'#'*|*/build_*.m) ;;
    *.m) cp "$root/$file" "$pkg/inst/" ;;
    *) mkdir -p "$pkg/src/$(dirname "$file")"; cp "$root/$file" "$pkg/src/$file" ;;
  esac
done < "$root/packaging/sources.txt"

tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$out/$name.tar.gz" "$name"
echo "$out/$name.tar.gz"
