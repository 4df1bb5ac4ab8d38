#!/usr/bin/env bash
# Makes the release folder for MATLAB on 64-bit Windows:
#   sine_power_tail-VERSION-mexw64/
#     sine_power_tail.mexw64  sine_power_tail.m  README.md  LICENSE  CHANGELOG.md
#     sine_power_tail_array.m  private/sine_power_tail_array_kernel.mexw64
#     source/                 the shipped files of packaging/sources.txt:
#                             gateways, help file, .m function, build
#                             script, core
# The modules are cross-built with mingw-w64 in build/windows unless
# --module names a built sine_power_tail.mexw64, with the compiled part of
# sine_power_tail_array in private/ beside it (as the build leaves them).
#
# Usage: scripts/make_release.sh [--module FILE] [OUTPUT_DIR]   (default build/dist)
# Prints the folder's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
module=
if [ "${1:-}" = "--module" ]; then
  module=$2; shift 2
fi
out=$(mkdir -p "${1:-$root/build/dist}" && cd "${1:-$root/build/dist}" && pwd)
version=$(tr -d '[:space:]' < "$root/VERSION")

if [ -z "$module" ]; then
  build=$root/build/windows
  toolchain=()
  [ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake")
  cmake -S "$root" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target sine_power_tail_windows sine_power_tail_array_kernel_windows \
    -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  module=$build/module/sine_power_tail.mexw64
fi

release=$out/sine_power_tail-$version-mexw64
rm -rf "$release"
mkdir -p "$release/private"
cp "$module" "$release/sine_power_tail.mexw64"
cp "$(dirname "$module")/private/sine_power_tail_array_kernel.mexw64" "$release/private/"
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
