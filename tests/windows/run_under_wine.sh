#!/usr/bin/env bash
# The Windows modules: cross-builds the modules (.mexw64) and the stand-in
# host with mingw-w64 in build/windows, checks the modules' PE export and
# import tables, and runs the case table and the core's test suite under
# Wine, in a fresh Wine prefix that is removed afterwards. Then, where the
# Linux build (build/release) exists, prints how far the Windows results
# differ from the Linux ones, and checks that they agree on the case table
# (whose last rows are there for this: large and tiny a) and the reference
# grid (the same status class, integrals within 1e-13 relative).
#
# JOBS (default: the number of processors) sets the parallel build and test
# jobs. Prints a SKIPPED line for each part the machine lacks the tools for
# (mingw-w64, wine64) and succeeds; fails on any failing test.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/windows
wine=/usr/lib/wine/wine64

if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "SKIPPED: mingw-w64 (x86_64-w64-mingw32-g++) not found; the Windows module was not built or tested"
  exit 0
fi

if [ -x "$wine" ]; then
  # One prefix and one wineserver for the whole run, in one temporary
  # folder that is removed afterwards: the prefix, and (TMPDIR) the server's
  # folder and every other temporary file of the stage. wineboot makes the
  # prefix with a server of its own; once that server has ended, a
  # persistent one is started and Wine's services are brought up under it
  # (their output to a log, not to a test's), so that no test starts while a
  # server of the fresh prefix is shutting down (a program that raced it did
  # not start at all), and the server is stopped at the end. No display, and
  # no offer to install Mono or Gecko.
  wineserver=$(dirname "$wine")/wineserver
  wine_root=$(mktemp -d "${TMPDIR:-/tmp}/sine_power_tail_wine.XXXXXX")
  export WINEPREFIX=$wine_root/prefix TMPDIR=$wine_root WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  stop_wine() {  # stops this prefix's server and its processes, waits for them
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  }
  trap 'stop_wine; rm -rf "$wine_root"' EXIT
  echo "-- Wine prefix $WINEPREFIX"
  log=$wine_root/wineboot.log
  if ! timeout 600 "$wine" wineboot --init >"$log" 2>&1; then
    # Making a prefix has failed here once in a few dozen runs (kernel32.dll
    # not found in the new prefix): said, and made once more from scratch.
    cat "$log"
    echo "-- Wine could not create its prefix; trying once more"
    stop_wine
    rm -rf "$WINEPREFIX"
    if ! timeout 600 "$wine" wineboot --init >"$log" 2>&1; then
      cat "$log"
      echo "Wine could not create its prefix"
      exit 1
    fi
  fi
  "$wineserver" -w
  "$wineserver" -p
  timeout 600 "$wine" wineboot >>"$log" 2>&1 || { cat "$log"; echo "Wine did not start"; exit 1; }
else
  echo "SKIPPED: wine64 ($wine) not found; the Windows programs will not be run"
fi

toolchain=()
[ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64-x86_64.cmake)
cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error

# Windows against Linux: the case table and the reference grid of the core's
# tests as value cases at two requested errors. Prints the differences and
# checks that the builds agree on both (compare_results.py --check).
linux_host=build/release/tests/stand_in_host/gateway_host_test
linux_module=build/release/stand_in/sine_power_tail.mexa64
if [ ! -x "$wine" ]; then
  exit 0
elif [ ! -x "$linux_host" ] || [ ! -f "$linux_module" ]; then
  echo "SKIPPED: the comparison with the Linux results ($linux_host not built)"
  exit 0
fi
echo "== Windows results compared with Linux"
grid=$build/reference_grid_cases.txt
for eps in 1e-15 1e-10; do
  awk -v eps=$eps '/^\{/ { gsub(/[{}",]/, " "); printf "s%s_a%s_eps%s 2 %s %s %s -> value %s\n", $1, $2, eps, $1, eps, $2, $3 }' \
    harness/reference/sine_power_tail_values.inc
done >"$grid"
# The accurate entry on the rows of its regions (every crossover on both
# sides, even s, integer s, tiny and huge a, zeros of I): the builds agree
# to 1e-14 relative there, or within their estimates near a zero of I. The
# plain routine's values of these rows are not compared (the host runs
# them as value cases, whose checks of the plain routine do not apply).
region_grid=$build/region_grid_cases.txt
for eps in 1e-15 1e-10; do
  awk -v eps=$eps '/^\{/ { gsub(/[{}",]/, " "); printf "r%d_s%s_a%s_eps%s 2 %s %s %s -> value 1\n", NR, $1, $2, eps, $1, eps, $2 }' \
    harness/reference/region_values.inc
done >"$region_grid"
disagreements=0
for table in tests/gateway_cases.txt "$grid" "$region_grid"; do
  "$linux_host" "$linux_module" "$table" --values >"$build/linux_values.txt" || true
  "$wine" "$build/stand_in/gateway_host_test.exe" "$build/module/sine_power_tail.mexw64" "$table" \
    --values >"$build/windows_values.txt" || true
  if [ "$table" = "$region_grid" ]; then
    for side in linux windows; do
      grep '^accurate ' "$build/${side}_values.txt" >"$build/${side}_accurate_values.txt" || true
      mv "$build/${side}_accurate_values.txt" "$build/${side}_values.txt"
    done
  fi
  # The grid's large-a rows near a zero of I (a near k*pi + pi/2) differ
  # more than 1e-13 relative, but within the builds' error estimates.
  loose=()
  [ "$table" != tests/gateway_cases.txt ] && loose=(--or-within-estimates)
  python3 tests/windows/compare_results.py "$table" "$build/linux_values.txt" "$build/windows_values.txt" \
    --check "${loose[@]}" || disagreements=$((disagreements + 1))
done
if [ "$disagreements" -ne 0 ]; then
  echo "FAIL: the Windows and Linux results disagree on $disagreements table(s)"
  exit 1
fi
