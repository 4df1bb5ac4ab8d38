#!/usr/bin/env bash
# Builds the module and calls it in GNU Octave, printing the integral and
# its error estimate for the given S EPS A (default 1 1e-15 1).
#
# Usage: scripts/run_in_octave.sh [S EPS A]
# Installs Octave and the build tools with apt-get when they are missing and
# this runs as root; otherwise prints the apt-get line to run.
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

packages="build-essential cmake octave liboctave-dev"
if ! command -v octave-cli >/dev/null || ! command -v mkoctfile >/dev/null ||
   ! command -v cmake >/dev/null || ! command -v g++ >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends $packages
  else
    echo "Octave or the build tools are missing; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $packages" >&2
    exit 1
  fi
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target sine_power_tail_octave -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
octave-cli -q -f -H --eval "
  addpath('build/release/octave');
  [integral, err] = sine_power_tail(str2double('$s'), str2double('$eps'), str2double('$a'));
  printf('sine_power_tail(%s, %s, %s)\nintegral = %.17g\nerr      = %.3g\n', '$s', '$eps', '$a', integral, err);"
