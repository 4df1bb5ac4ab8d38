#!/usr/bin/env bash
# The quick start: builds the module and calls it in GNU Octave, printing
# the integral and its error estimate for the given S EPS A (default
# 1 1e-15 1, the worked example).
#
# Usage: scripts/run_in_octave.sh [S EPS A]
# Needs only the quick start's packages (scripts/packages.sh): installs the
# missing ones with apt-get when run as root; otherwise prints the sudo
# apt-get line and stops. Builds the modules alone in a tree of its own,
# build/quick_start/octave/ (sine_power_tail.mex, and sine_power_tail_array.m
# with its compiled part in private/), with the tests off and CMake told not
# to look for the test-only libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

s=${1:-1} eps=${2:-1e-15} a=${3:-1}
number='^[-+]?(([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?|Inf|NaN)$'
for value in "$s" "$eps" "$a"; do
  if ! [[ $value =~ $number ]]; then
    echo "not a number: '$value' (usage: $0 [S EPS A])" >&2
    exit 2
  fi
done

. scripts/packages.sh
require_packages "${quick_start_packages[@]}"

build=build/quick_start
disabled=()
for package in "${test_only_cmake_packages[@]}"; do
  disabled+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
done
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${disabled[@]}" \
  --no-warn-unused-cli >/dev/null
cmake --build $build --target octave_modules -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
octave-cli -q -f -H --path "$build/octave" --eval "
  [integral, err] = sine_power_tail(str2double('$s'), str2double('$eps'), str2double('$a'));
  printf('sine_power_tail(%s, %s, %s)\nintegral = %.17g\nerr      = %.3g\n', '$s', '$eps', '$a', integral, err);"
