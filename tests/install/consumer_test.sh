#!/usr/bin/env bash
# Installs the core from a build tree with `cmake --install` into a
# temporary prefix and checks it as a C++ user meets it: exactly the
# expected files; the program consumer/main.cpp built against the prefix
# with find_package(sine_power_tail) (CMake) and with pkg-config (with
# -std=c++11: the header needs no newer standard); both print the worked
# example, pi/2 - Si(1), by each entry, as tests/worked_example.sh accepts
# it.
#
# Usage: consumer_test.sh BUILD_DIR LIBDIR CMAKE CXX PKG_CONFIG
# Prints "N passed, M failed"; exits 77 (skipped) after the CMake checks
# when PKG_CONFIG is not an executable.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 libdir=$2 cmake=$3 cxx=$4 pkg_config=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
. "$root/tests/checks.sh"
version=$(tr -d '[:space:]' < "$root/VERSION")
. "$root/tests/worked_example.sh"
worked_example() {  # program: runs it; it prints two lines (the entries), the integral and err
  local output line
  output=$("$1") || return 1
  [ "$(wc -l <<<"$output")" -eq 2 ] || { echo "expected two lines: $output"; return 1; }
  while read -r line; do
    worked_example_check $line || return 1
  done <<<"$output"
}

check "cmake --install" "$cmake" --install "$build" --prefix "$prefix"
expected="$libdir/cmake/sine_power_tail/sine_power_tailConfig.cmake
$libdir/cmake/sine_power_tail/sine_power_tailConfigVersion.cmake
$libdir/cmake/sine_power_tail/sine_power_tailTargets-BUILD_TYPE.cmake
$libdir/cmake/sine_power_tail/sine_power_tailTargets.cmake
$libdir/libsine_power_tail.a
$libdir/pkgconfig/sine_power_tail.pc
include/sine_power_tail/quadrature/sine_power_tail_integral.h
share/doc/sine_power_tail/LICENSE"
# The per-configuration targets file is named for the build type.
actual=$(cd "$prefix" && find . -type f | sed -e 's|^\./||' -e 's|Targets-[a-z]*\.cmake$|Targets-BUILD_TYPE.cmake|' | LC_ALL=C sort)
check "exactly the expected files installed" test "$actual" = "$(echo "$expected" | LC_ALL=C sort)"
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] || diff <(echo "$expected" | LC_ALL=C sort) <(echo "$actual")
check "the header as in the tree" cmp "$root/quadrature/sine_power_tail_integral.h" \
  "$prefix/include/sine_power_tail/quadrature/sine_power_tail_integral.h"

# CMake: find_package from the prefix alone, with the version in VERSION.
check "consumer configures with find_package" "$cmake" -S "$root/tests/install/consumer" -B "$tmp/cmake_build" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
configure_output=$check_output
check "find_package finds version $version in the prefix" \
  grep -qx -- "-- sine_power_tail $version in $prefix/$libdir/cmake/sine_power_tail" <<<"$configure_output"
check "consumer builds with find_package" "$cmake" --build "$tmp/cmake_build"
check "consumer (find_package) computes the worked example" worked_example "$tmp/cmake_build/consumer"

if [ ! -x "$pkg_config" ]; then
  echo "$passed passed, $failed failed"
  echo "SKIPPED: pkg-config not found; the pkg-config build was not checked"
  [ "$failed" -eq 0 ] && exit 77
  exit 1
fi
# pkg-config: the prefix's .pc file alone (PKG_CONFIG_LIBDIR replaces the
# default search path).
export PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig
unset PKG_CONFIG_PATH
check "pkg-config reports version $version" test "$("$pkg_config" --modversion sine_power_tail)" = "$version"
check "consumer builds with pkg-config" bash -c \
  "'$cxx' -std=c++11 -Wall -Wextra -o '$tmp/consumer_pc' '$root/tests/install/consumer/main.cpp' \$('$pkg_config' --cflags --libs sine_power_tail)"
check "consumer (pkg-config) computes the worked example" worked_example "$tmp/consumer_pc"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
