#!/usr/bin/env bash
# The Debian packages the project's commands need, named here once.
# scripts/run_in_octave.sh, scripts/test.sh and .ci/run source this file;
# run alone it prints a list, e.g. for a user without root:
#
#   sudo apt-get install -y --no-install-recommends $(scripts/packages.sh test)
#
# Usage: scripts/packages.sh quick-start|test
#
#   quick_start_packages  what scripts/run_in_octave.sh needs to build the
#                         module and call it in GNU Octave. Nothing only the
#                         tests use belongs here.
#   test_packages         what scripts/test.sh needs to run every test: the
#                         quick start's packages and the test-only ones.

quick_start_packages=(
  build-essential cmake         # the compiler, make and CMake
  octave liboctave-dev          # octave-cli, and mkoctfile with Octave's mex.h
)
test_only_packages=(
  libgtest-dev                  # the GoogleTest suites
  python3                       # the Windows comparison and the benchmark report
  pkg-config                    # the C++ consumer test of the installed core
  octave-parallel               # Octave tests that call parallel's functions
  iproute2 procps               # the cluster test: ip and ss in its network, pgrep
  mingw-w64 wine64              # the Windows module, built and tested under Wine
  zip unzip                     # the release folder's zip, made and checked
  libbenchmark-dev libgsl-dev   # the benchmarks (smoke run)
  gnuplot-nox fonts-dejavu-core valgrind
  fonts-freefont-otf            # the font of Octave's text renderer: the demo's figures
  clang libclang-rt-dev         # the fuzz targets (libFuzzer)
)
test_packages=("${quick_start_packages[@]}" "${test_only_packages[@]}")

# The CMake package names of the test-only libraries. The quick start tells
# CMake not to look for them, so its build cannot come to depend on them,
# whatever else the machine has installed.
test_only_cmake_packages=(GTest benchmark GSL)

# require_packages PACKAGE...: installs the packages that are not installed
# (apt-get update, then apt-get install) when run as root; otherwise prints
# the sudo line to install them and returns 1. Without dpkg and apt-get (not
# Debian) it only names the packages and returns 0.
require_packages() {
  local package missing=()
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "note: not a Debian system; this needs (Debian names): $*" >&2
    return 0
  fi
  for package in "$@"; do
    case $(dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null) in
      ?i*) ;;  # installed
      *) missing+=("$package") ;;
    esac
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages: ${missing[*]}; install them with" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "and run this command again." >&2
    return 1
  fi
  echo "-- installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case ${1:-} in
    quick-start) echo "${quick_start_packages[*]}" ;;
    test) echo "${test_packages[*]}" ;;
    *) echo "usage: $0 quick-start|test" >&2; exit 2 ;;
  esac
fi
