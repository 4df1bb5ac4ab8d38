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
mkdir -p "$pkg/inst" "$pkg/src/mex_gateway" "$pkg/src/quadrature"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" \
  "$root/packaging/octave/DESCRIPTION.in" > "$pkg/DESCRIPTION"
cp "$root/packaging/octave/INDEX" "$pkg/INDEX"
cp "$root/LICENSE" "$pkg/COPYING"
cp "$root/CHANGELOG.md" "$pkg/NEWS"
cp "$root/mex_gateway/sine_power_tail.m" "$root/mex_gateway/sine_power_tail_array.m" "$pkg/inst/"
cp "$root/packaging/octave/Makefile" "$pkg/src/Makefile"
cp "$root/mex_gateway/sine_power_tail.cpp" "$root/mex_gateway/sine_power_tail_array_kernel.cpp" \
   "$pkg/src/mex_gateway/"
cp "$root/quadrature/sine_power_tail_integral.h" "$root/quadrature/fourier_tail_rule.h" \
   "$root/quadrature/sine_power_tail_integral.cpp" "$pkg/src/quadrature/"

tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$out/$name.tar.gz" "$name"
echo "$out/$name.tar.gz"
