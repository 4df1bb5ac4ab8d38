#!/usr/bin/env bash
# Makes the release folder for MATLAB on 64-bit Windows, and a zip of it
# beside it:
#   sine_power_tail-VERSION-mexw64/
#     sine_power_tail.mexw64  sine_power_tail.m  README.md  LICENSE  CHANGELOG.md
#     sine_power_tail_array.m  private/sine_power_tail_array_kernel.mexw64
#     cosine_power_tail_array.m  private/cosine_power_tail_array_kernel.mexw64
#     private/power_tail_array_checked.m  what the two functions share
#     Contents.m              the name, the version (VERSION) and a line for
#                             each function of the folder (the first line of
#                             its help)
#     source/                 the shipped files of packaging/sources.txt:
#                             gateways, help file, .m function, build
#                             script, core
# with a module NAME.mexw64 for every gateway mex_gateway/NAME.cpp that
# packaging/sources.txt lists (a compiled part NAME_kernel in private/).
# The modules are cross-built with mingw-w64 in build/windows unless
# --modules names the folder of built modules (module/ of a Windows build
# tree, as the build leaves them).
#
# The zip, sine_power_tail-VERSION-mexw64.zip, holds the folder with its
# files in sorted order, modes 644 (folders 755), one fixed time stamp
# (2000-01-01 00:00 UTC, which the folder's files get too) and no extra
# fields: the same bytes from any build folder, umask, time or time zone.
#
# Usage: scripts/make_release.sh [--modules DIR] [OUTPUT_DIR]   (default build/dist)
# Prints the folder's path (the zip is that path with .zip). Needs zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
modules=
if [ "${1:-}" = "--modules" ]; then
  modules=$2; shift 2
fi
out=$(mkdir -p "${1:-$root/build/dist}" && cd "${1:-$root/build/dist}" && pwd)
version=$(tr -d '[:space:]' < "$root/VERSION")
command -v zip >/dev/null || { echo "$0: zip is not installed (Debian: zip)" >&2; exit 1; }
# The modules' files, relative to the modules' folder.
names=$(sed -n 's|^mex_gateway/\([A-Za-z0-9_]*\)\.cpp$|\1|p' "$root/packaging/sources.txt")
files=$(sed -e 's|^\(.*_kernel\)$|private/\1|' -e 's|$|.mexw64|' <<<"$names")

if [ -z "$modules" ]; then
  build=$root/build/windows
  toolchain=()
  [ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake")
  cmake -S "$root" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  # shellcheck disable=SC2046
  cmake --build "$build" --target $(sed 's/$/_windows/' <<<"$names") \
    -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  modules=$build/module
fi

release=$out/sine_power_tail-$version-mexw64
rm -rf "$release"
mkdir -p "$release/private"
while read -r file; do
  cp "$modules/$file" "$release/$file"
done <<<"$files"
cp "$root/LICENSE" "$root/CHANGELOG.md" "$release/"
sed "s/@VERSION@/$version/g" "$root/packaging/release/README.md" > "$release/README.md"
# The shipped files (packaging/sources.txt) into source/, and the help files
# also beside the module (the .m files the functions share, of
# mex_gateway/private/, into private/).
while read -r file; do
  case $file in
    ''|'#'*) continue ;;
    */build_*.m) ;;
    mex_gateway/private/*.m) cp "$root/$file" "$release/private/" ;;
    *.m) cp "$root/$file" "$release/" ;;
  esac
  mkdir -p "$release/source/$(dirname "$file")"
  cp "$root/$file" "$release/source/$file"
done < "$root/packaging/sources.txt"

# Contents.m: one line for each function beside the modules, with the
# summary line of its help ("%NAME  Summary.").
functions=$(cd "$release" && ls -- *.m | LC_ALL=C sort)
width=$(sed 's/\.m$//' <<<"$functions" | awk '{ if (length > n) n = length } END { print n }')
{
  echo "% sine_power_tail  Oscillatory tail integrals, with error estimates."
  echo "% Version $version"
  echo "%"
  echo "% Functions"
  for file in $functions; do
    printf '%%   %-*s - %s\n' "$width" "${file%.m}" "$(sed -n '1s/^%[A-Za-z0-9_]* *//p' "$release/$file")"
  done
  echo "%"
  echo "% The modules are for MATLAB on 64-bit Windows; README.md tells how to"
  echo "% install them and how they were built."
} > "$release/Contents.m"

# The zip, the same bytes from any build: fixed modes and time stamps, the
# entries sorted, no folder entries and no extra fields (-X).
find "$release" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
TZ=UTC0 find "$release" -exec touch -h -d '2000-01-01 00:00:00' {} +
rm -f "$release.zip"
(cd "$out" && find "$(basename "$release")" -type f | LC_ALL=C sort |
   TZ=UTC0 zip -q -X -D -9 "$release.zip" -@)
echo "$release"
