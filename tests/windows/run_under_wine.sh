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
#
# With Wine, the stage runs in a process namespace of its own (unshare; as
# a user other than root in a user namespace too) that ends when this
# script ends, however it ends: the kernel kills unshare when the script
# dies (setpriv --pdeathsig), and with it every process of the namespace:
# the build, the tests, the Wine server and Wine's services. Where no
# namespace can be made, it runs in a child process and says so. After the
# stage, it fails if any process whose environment names its prefix is
# left. The temporary folder is removed at the end, on SIGTERM, SIGINT and
# SIGHUP too; its name carries this script's pid
# (sine_power_tail_wine.PID.*), and each run first removes the folders
# (and their Wine processes) of earlier runs no longer alive, left by a
# SIGKILL (tests/stale_runs.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
. tests/stale_runs.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/windows
wine=/usr/lib/wine/wine64
wineserver=$(dirname "$wine")/wineserver

build_and_test() {  # cross-builds the Windows build and runs its tests
  local toolchain=()
  [ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64-x86_64.cmake)
  cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error
}

# Windows against Linux: the case table and the reference grid of the core's
# tests as value cases at two requested errors. Prints the differences and
# checks that the builds agree on both (compare_results.py --check).
compare_with_linux() {
  linux_host=build/release/tests/stand_in_host/gateway_host_test
  linux_module=build/release/stand_in/sine_power_tail.mexa64
  if [ ! -x "$linux_host" ] || [ ! -f "$linux_module" ]; then
    echo "SKIPPED: the comparison with the Linux results ($linux_host not built)"
    return 0
  fi
  echo "== Windows results compared with Linux"
  grid=$build/reference_grid_cases.txt
  for eps in 1e-15 1e-10; do
    awk -v eps=$eps '/^\{/ { gsub(/[{}",]/, " "); printf "s%s_a%s_eps%s 2 %s %s %s -> value %s\n", $1, $2, eps, $1, eps, $2, $3 }' \
      harness/reference/sine_power_tail_values.inc
  done >"$grid"
  # The accurate entry and the cosine entry on the rows of their regions
  # (every crossover on both sides, even and odd s, integer s, tiny and huge
  # a, zeros of I and of C): the builds agree to 1e-14 relative there, or
  # within their estimates near a zero. The plain routine's values of these
  # rows are not compared (the host runs them as value cases, whose checks
  # of the plain routine do not apply).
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
        grep -e '^accurate ' -e '^cosine ' "$build/${side}_values.txt" >"$build/${side}_accurate_values.txt" || true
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
    return 1
  fi
}

# ---- The stage with Wine (run by the script below, in its namespace). ----
if [ "${1:-}" = --inside ]; then
  wine_root=$2
  # One prefix and one wineserver for the whole run, in one temporary
  # folder that is removed afterwards: the prefix, and (TMPDIR) the server's
  # folder and every other temporary file of the stage. wineboot makes the
  # prefix with a server of its own; once that server has ended, a
  # persistent one is started and Wine's services are brought up under it
  # (their output to a log, not to a test's), so that no test starts while a
  # server of the fresh prefix is shutting down (a program that raced it did
  # not start at all), and the server is stopped at the end. No display, and
  # no offer to install Mono or Gecko.
  export WINEPREFIX=$wine_root/prefix TMPDIR=$wine_root WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  stop_wine() {  # stops this prefix's server and its processes, waits for them
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  }
  trap stop_wine EXIT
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
  build_and_test
  compare_with_linux
  exit
fi

if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "SKIPPED: mingw-w64 (x86_64-w64-mingw32-g++) not found; the Windows module was not built or tested"
  exit 0
fi
if [ ! -x "$wine" ]; then
  echo "SKIPPED: wine64 ($wine) not found; the Windows programs will not be run"
  build_and_test
  exit 0
fi

# prefix_processes PREFIX: the processes whose environment names the Wine
# prefix PREFIX: its server, Wine's services and programs, and whatever
# else the stage started. end_prefix_processes PREFIX kills them.
prefix_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}; pid=${pid%/environ}
    grep -qzxF "WINEPREFIX=$1" "$environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
end_prefix_processes() {
  local pids tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do  # until none is left: one may start another
    pids=$(prefix_processes "$1")
    [ -n "$pids" ] || return 0
    kill -KILL $pids 2>/dev/null || true
    sleep 0.2
  done
}

# Earlier runs' folders, by the pids in their names; a live run's stay.
tmp_root=${TMPDIR:-/tmp}
for folder in "$tmp_root"/sine_power_tail_wine.*; do
  [[ ${folder##*/} =~ ^sine_power_tail_wine\.([0-9]+)\.[A-Za-z0-9]{6}$ ]] || continue
  [ -d "$folder" ] && [ ! -L "$folder" ] && [ -O "$folder" ] && stale_run "${BASH_REMATCH[1]}" || continue
  echo "-- removing what an earlier run (pid ${BASH_REMATCH[1]}) left: $folder and its processes"
  end_prefix_processes "$folder/prefix"
  rm -rf "$folder"
done

wine_root=$(mktemp -d "$tmp_root/sine_power_tail_wine.$$.XXXXXX")
runner=
cleanup() {
  if [ -n "$runner" ]; then kill -KILL "$runner" 2>/dev/null || true; wait "$runner" 2>/dev/null || true; fi
  end_prefix_processes "$wine_root/prefix"
  rm -rf "$wine_root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# In the background, so that a signal reaches the trap at once; with the
# prefix in its environment from the start, so that the stage's own script
# is one of the prefix's processes too.
namespace=(unshare --pid --fork --kill-child --mount-proc)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-current-user --pid --fork --kill-child --mount-proc)
if timeout 10 setpriv --pdeathsig KILL -- "${namespace[@]}" true 2>/dev/null; then
  WINEPREFIX=$wine_root/prefix setpriv --pdeathsig KILL -- "${namespace[@]}" "$here/${0##*/}" --inside "$wine_root" &
else
  echo "-- no process namespace can be made here: the stage runs without one; killed with SIGKILL, it leaves its processes to the next run"
  WINEPREFIX=$wine_root/prefix "$here/${0##*/}" --inside "$wine_root" &
fi
runner=$!
status=0
wait "$runner" || status=$?
runner=

survivors=$(prefix_processes "$wine_root/prefix")
if [ -n "$survivors" ]; then
  ps -o pid,args -p "$(paste -sd, <<<"$survivors")" || true
  echo "FAIL: processes of the stage's Wine prefix are left after it"
  status=1
fi
exit $status
