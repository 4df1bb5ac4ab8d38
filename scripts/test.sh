#!/usr/bin/env bash
# The test command: builds everything and runs every test: the release
# build, a benchmark smoke run, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine, then the fuzz
# targets with clang's libFuzzer for FUZZ_SECONDS (default 60) each.
# First installs the test packages it lacks (scripts/packages.sh) with
# apt-get when run as root; otherwise prints the sudo apt-get line and
# stops. Each ctest run fails if it finds no tests.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

. scripts/packages.sh
require_packages "${test_packages[@]}"

run_suite() {  # build-dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error
}

echo "== release build"
run_suite build/release -DCMAKE_BUILD_TYPE=Release
echo "== benchmark smoke run (scripts/bench.sh --quick; timings are not checked)"
if [ -x build/release/bench/sine_power_tail_bench ] && command -v octave-cli >/dev/null &&
   command -v gnuplot >/dev/null && command -v valgrind >/dev/null; then
  scripts/bench.sh --quick
else
  echo "SKIPPED: the benchmarks need Google Benchmark, GSL, Octave, gnuplot and valgrind"
fi
echo "== sanitizer build (address, undefined)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
echo "== Windows build (mingw-w64; tests under Wine)"
tests/windows/run_under_wine.sh
echo "== fuzz build (clang, libFuzzer): each fuzz target runs for ${FUZZ_SECONDS:-60} s"
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ_SECONDS="${FUZZ_SECONDS:-60}" >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzz_targets
  ctest --test-dir build/fuzz -j "$jobs" --output-on-failure --no-tests=error -R '^fuzz\.'
else
  echo "SKIPPED: clang not found; the fuzz targets did not run"
fi
