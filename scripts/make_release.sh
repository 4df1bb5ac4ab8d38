#!/usr/bin/env bash
# Makes the release folder for MATLAB on 64-bit Windows:
#   sine_power_tail-VERSION-mexw64/
#     sine_power_tail.mexw64  sine_power_tail.m  README.md  LICENSE  CHANGELOG.md
#     sine_power_tail_array.m  private/sine_power_tail_array_kernel.mexw64
#     source/                 the shipped files of packaging/sources.txt:
#                             gateways, help file, .m function, build
#                             script, core
# with a module NAME.mexw64 for every gateway mex_gateway/NAME.cpp that
# packaging/sources.txt lists (a compiled part NAME_kernel in private/).
# The modules are cross-built with mingw-w64 in build/windows unless
# --modules names the folder of built modules (module/ of a Windows build
# tree, as the build leaves them).
#
# Usage: scripts/make_release.sh [--modules DIR] [OUTPUT_DIR]   (default build/dist)
# Prints the folder's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
modules=
if [ "${1:-}" = "--modules" ]; then
  modules=$2; shift 2
fi
out=$(mkdir -p "${1:-$root/build/dist}" && cd "${1:-$root/build/dist}" && pwd)
version=$(tr -d '[:space:]' < "$root/VERSION")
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
# also beside the module.
while read -r file; do
  case $file in
    ''|'#'*) continue ;;
    */build_*.m) ;;
    *.m) cp "$root/$file" "$release/" ;;
  esac
  mkdir -p "$release/source/$(dirname "$file")"
  cp "$root/$file" "$release/source/$file"
done < "$root/packaging/sources.txt"
echo "$release"
