#!/usr/bin/env bash
# The quick start: builds the module and calls it in GNU Octave, printing
# the integral and its error estimate for the given S EPS A (default
# 1 1e-15 1, the worked example).
#
# Usage: scripts/run_in_octave.sh [S EPS A]
# Anything else (one, two or more than three arguments, a value that is not
# a finite decimal number, EPS <= 0) is refused with one line on stderr and
# exit status 2, before anything is installed or built.
# Needs only the quick start's packages (scripts/packages.sh): installs the
# missing ones with apt-get when run as root; otherwise prints the sudo
# apt-get line and stops. Builds the modules alone in a tree of its own,
# build/quick_start/octave/ (sine_power_tail.mex, and sine_power_tail_array.m
# with its compiled part in private/), with the tests off and CMake told not
# to look for the test-only libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

# Three arguments or none, each a decimal number (digits with an optional
# point and exponent; no Inf or NaN: the script shows a worked value) whose
# double is finite, and EPS > 0 as a double. awk reads them as Octave does,
# correctly rounded: 1e400 is Inf and refused, 1e-400 is 0. Octave takes
# them from its argv(), never as code.
usage="usage: $0 [S EPS A]  (three finite numbers, EPS > 0; none: the worked example 1 1e-15 1)"
case $# in
  0) set -- 1 1e-15 1 ;;
  3) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
number='^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$'
names=(S EPS A) values=("$@")
for i in 0 1 2; do
  if ! [[ ${values[i]} =~ $number ]] || ! awk -v x="${values[i]}" 'BEGIN {
         x += 0; exit !(x >= -1.7976931348623157e308 && x <= 1.7976931348623157e308) }'; then
    echo "$0: ${names[i]} must be a finite decimal number such as 0.5 or 1e-12; it is '${values[i]}'." >&2
    exit 2
  fi
done
if ! awk -v x="$2" 'BEGIN { exit !(x + 0 > 0) }'; then
  echo "$0: EPS must be greater than 0; it is '$2'." >&2
  exit 2
fi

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
octave-cli -q -f -H --path "$build/octave" /dev/stdin "$@" <<'EOF'
[s, epsilon, a] = argv(){:};
[integral, err] = sine_power_tail(str2double(s), str2double(epsilon), str2double(a));
printf('sine_power_tail(%s, %s, %s)\nintegral = %.17g\nerr      = %.3g\n', s, epsilon, a, integral, err);
EOF
