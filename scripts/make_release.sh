#!/usr/bin/env bash
# Makes the release folder for MATLAB on 64-bit Windows:
#   sine_power_tail-VERSION-mexw64/
#     sine_power_tail.mexw64  sine_power_tail.m  README.md  LICENSE  CHANGELOG.md
#     source/mex_gateway/     the gateway, the help file, the build script
#     source/quadrature/      the core
# The module is cross-built with mingw-w64 in build/windows unless --module
# names a built one.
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
  cmake --build "$build" --target sine_power_tail_windows -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  module=$build/module/sine_power_tail.mexw64
fi

release=$out/sine_power_tail-$version-mexw64
rm -rf "$release"
mkdir -p "$release/source/mex_gateway" "$release/source/quadrature"
cp "$module" "$release/sine_power_tail.mexw64"
cp "$root/mex_gateway/sine_power_tail.m" "$release/"
cp "$root/LICENSE" "$root/CHANGELOG.md" "$release/"
sed "s/@VERSION@/$version/g" "$root/packaging/release/README.md" > "$release/README.md"
cp "$root/mex_gateway/sine_power_tail.cpp" "$root/mex_gateway/sine_power_tail.m" \
   "$root/mex_gateway/build_sine_power_tail.m" "$release/source/mex_gateway/"
cp "$root/quadrature/sine_power_tail_integral.h" "$root/quadrature/fourier_tail_rule.h" \
   "$root/quadrature/sine_power_tail_integral.cpp" "$release/source/quadrature/"
echo "$release"
