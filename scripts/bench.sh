#!/usr/bin/env bash
# Runs every benchmark of the module against its peers in one run and writes
# the report: OUT_DIR/report.md (targets with their measured figures, tables,
# the machine and its load), OUT_DIR/work_precision.png, OUT_DIR/accuracy.png
# and the raw data in OUT_DIR/data/.
#
# Usage: scripts/bench.sh [--quick] [OUT_DIR]
#   OUT_DIR  default bench/results (build/bench_smoke with --quick)
#   --quick  a smoke test of the whole chain in well under a minute:
#            minimal benchmark time, a few rounds of the ratio driver and of
#            the before/after comparison with the previous commit, the
#            instruction counts of one case, one timed call per Octave case,
#            a table of 300 elements for the array function, three rounds
#            of one-element calls and of small tables, two rounds of the
#            node table against the starting commit on 2000 elements.
#            Its times mean nothing; it never fails on a timing.
# JOBS (default 8) sets the parallel build jobs.
# Needs: cmake and g++, Google Benchmark (libbenchmark-dev), GSL
# (libgsl-dev), GNU Octave with mkoctfile (octave, liboctave-dev), gnuplot
# (gnuplot-nox, fonts-dejavu-core), valgrind and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
out=
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    -*) echo "usage: $0 [--quick] [OUT_DIR]" >&2; exit 2 ;;
    *) out=$arg ;;
  esac
done
if [ -z "$out" ]; then
  if [ $quick -eq 1 ]; then out=build/bench_smoke; else out=bench/results; fi
fi

for tool in cmake g++ octave-cli mkoctfile gnuplot python3 valgrind; do
  if ! command -v $tool >/dev/null; then
    echo "bench: $tool not found (see the Needs line in $0)" >&2
    exit 1
  fi
done

build=build/release
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! cmake --build $build -j "${JOBS:-8}" \
     --target sine_power_tail_bench ratio_driver regions work_precision instruction_count accuracy octave_modules \
     >/dev/null; then
  echo "bench: build failed; are Google Benchmark and GSL installed (libbenchmark-dev, libgsl-dev)?" >&2
  exit 1
fi

data=$out/data
mkdir -p "$data"

# Before/after: this commit's routine against the previous commit's (the
# first parent of HEAD: main's previous commit on main), built from the
# clone's history. Skipped with a message where there is none (no git, a
# shallow clone, the first commit).
# build_against COMMIT TARGET: builds the benchmark TARGET against the
# routine of COMMIT (BENCH_OLD_RULE_COMMIT) and prints its path; exits the
# script where it does not build.
build_against() {
  if cmake -S . -B $build -DBENCH_OLD_RULE_COMMIT="$1" >/dev/null &&
     cmake --build $build -j "${JOBS:-8}" --target "$2" >/dev/null; then
    echo "$build/bench/$2"
  else
    echo "bench: $2 did not build against $1" >&2
    exit 1
  fi
}

before=$(git rev-parse --verify --quiet 'HEAD^1^{commit}' 2>/dev/null || true)
if [ -z "$before" ]; then
  before_after="SKIPPED: before/after: no previous commit in this tree's git history; the routine was not compared with an earlier version"
else
  before_after=$(build_against "$before" before_after)
fi

# Shared nodes: the node table against the routine of start_commit, the
# last commit before the node table, the short path for one-element calls
# and the thread counts for small tables (the merge of the accurate entry),
# built from the clone's history like before/after (bench/shared_nodes.cpp).
# The one place that names that commit: it goes into the data file, and the
# report reads it from there. Skipped with a message where the commit is not
# in the clone's history (a shallow clone).
start_commit=134dc53
if ! git cat-file -e "$start_commit^{commit}" 2>/dev/null; then
  shared_nodes="SKIPPED: shared nodes: commit $start_commit is not in this tree's git history (a shallow clone?); the node table was not compared with its routine"
else
  shared_nodes=$(build_against "$start_commit" shared_nodes)
fi

{
  echo "date: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
  echo "CPU: $(lscpu | sed -n 's/^Model name: *//p' | head -1)"
  echo "cores: $(nproc) online ($(lscpu | sed -n 's/^Core(s) per socket: *//p') per socket, $(lscpu | sed -n 's/^Thread(s) per core: *//p') thread(s) per core, $(lscpu | sed -n 's/^Socket(s): *//p') socket(s))"
  hypervisor=$(lscpu | sed -n 's/^Hypervisor vendor: *//p')
  echo "virtualization: ${hypervisor:-none reported}"
  echo "memory: $(free -h | awk '/^Mem:/ {print $2}')"
  echo "OS: $(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)"
  echo "compiler: $(g++ --version | head -1), flags $(sed -n 's/^CXX_FLAGS = //p' $build/quadrature/CMakeFiles/quadrature.dir/flags.make)"
  echo "GSL: $(gsl-config --version 2>/dev/null || echo unknown)"
  echo "Google Benchmark: $(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || echo unknown)"
  echo "Octave: $(octave-cli --version | head -1)"
  echo "gnuplot: $(gnuplot --version)"
  echo "python: $(python3 --version 2>&1)"
  echo "mode: $([ $quick -eq 1 ] && echo 'quick smoke run (times mean nothing)' || echo 'full run')"
  echo "load at start (/proc/loadavg): $(cat /proc/loadavg)"
} > "$data/machine.txt"

if [ $quick -eq 1 ]; then
  bench_args=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
  ratio_args=(--rounds 3 --batch-us 5)
  octave_quick=true
  shared_args=(--rounds 2 --elements 2000)
else
  bench_args=(--benchmark_min_time=0.2 --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
              --benchmark_report_aggregates_only=true)
  ratio_args=(--rounds 1001 --batch-us 100)
  octave_quick=false
  shared_args=(--rounds 11 --elements 100000)
fi

echo "== C++ benchmarks (module, floor, QAWF)"
$build/bench/sine_power_tail_bench "${bench_args[@]}" \
  --benchmark_out="$data/benchmark.json" --benchmark_out_format=json > "$data/sine_power_tail_bench.txt" 2>&1
echo "== ratios side by side (module, floor, QAWF)"
$build/bench/ratio_driver "${ratio_args[@]}" "$data/ratios.tsv"
echo "== before/after (the previous commit's routine against this one's)"
if [ -x "$before_after" ]; then
  echo "# before: $before $(git log -1 --format=%s "$before")" > "$data/before_after.tsv"
  "$before_after" "${ratio_args[@]}" >> "$data/before_after.tsv"
  tail -1 "$data/before_after.tsv"
else
  echo "$before_after"
fi
echo "== shared nodes (the node table against the routine of $start_commit, one thread)"
if [ -x "$shared_nodes" ]; then
  # One CPU of this process's affinity mask (the last), where taskset exists.
  pin=() pinned=none
  if command -v taskset >/dev/null; then
    cpu=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
    pin=(taskset -c "$cpu") pinned="taskset -c $cpu"
  fi
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  measured=$(${pin[@]+"${pin[@]}"} "$shared_nodes" "${shared_args[@]}")
  load_after=$(cut -d' ' -f1 /proc/loadavg)
  processor="$(lscpu | sed -n 's/^Model name: *//p' | head -1) ($(nproc) cores)"
  awk -F '\t' -v OFS='\t' -v commit="$start_commit" -v cpu="$processor" -v pinned="$pinned" \
      -v before="$load_before" -v after="$load_after" -v date="$(date -u +%Y-%m-%dT%H:%MZ)" '
    NR == 1 { print $0, "before_commit", "cpu", "pinned", "load_before", "load_after", "date"; next }
    { print $0, commit, cpu, pinned, before, after, date }' <<< "$measured" > "$data/shared_nodes.tsv"
  cut -f1-7 "$data/shared_nodes.tsv"
else
  echo "$shared_nodes" | tee "$data/shared_nodes.tsv"
fi
echo "== the accurate entry by regions (against the plain routine and the floor, per input set and region)"
load_before=$(cut -d' ' -f1 /proc/loadavg)
measured=$($build/bench/regions "${ratio_args[@]}")
load_after=$(cut -d' ' -f1 /proc/loadavg)
awk -F '\t' -v OFS='\t' -v before="$load_before" -v after="$load_after" '
  NR == 1 { print $0, "load_before", "load_after"; next } { print $0, before, after }' <<< "$measured" > "$data/regions.tsv"
cut -f1,3,4,13 "$data/regions.tsv"
$build/bench/accuracy --regions "$data/accuracy_regions.tsv"
$build/bench/accuracy --crossovers "$data/crossovers.tsv"
$build/bench/accuracy --figures "$data/figures.tsv"
echo "== work-precision data (module, QAWF)"
$build/bench/work_precision "$data/work_precision.tsv"
echo "== instruction counts (callgrind)"
count_list=$($build/bench/instruction_count --list)
[ $quick -eq 1 ] && count_list=$(echo "$count_list" | head -2)
callgrind_out=$(mktemp)
{
  printf 'method\ts\ta\teps\tinstructions\n'
  while read -r method s a eps; do
    valgrind --tool=callgrind --callgrind-out-file="$callgrind_out" --toggle-collect='*measured_call*' \
      $build/bench/instruction_count "$method" "$s" "$a" "$eps" >/dev/null 2>&1
    printf '%s\t%s\t%s\t%s\t%s\n' "$method" "$s" "$a" "$eps" "$(awk '/^totals:/ {print $2}' "$callgrind_out")"
  done <<< "$count_list"
} > "$data/instructions.tsv"
rm -f "$callgrind_out"
echo "== Octave benchmarks (module, integral, quadgk)"
# The output folder reaches Octave in the environment, never inside its code.
export BENCH_DATA=$data
octave_bench() { octave-cli -q -f -H --path bench/octave --path "$build/octave" --eval "$1"; }
octave_bench "bench_in_octave('bench/bench_cases.inc', 'harness/reference/sine_power_tail_values.inc', getenv('BENCH_DATA'), $octave_quick)"
echo "== Octave throughput of a table (loop, arrayfun, sine_power_tail_array on 1 ... all cores)"
octave_bench "bench_array_in_octave(getenv('BENCH_DATA'), $octave_quick)"
echo "== Octave one-element calls (sine_power_tail_array against sine_power_tail)"
octave_bench "bench_one_element_in_octave(getenv('BENCH_DATA'), $octave_quick)"
echo "== Octave small tables (sine_power_tail_array on all usable cores against one thread)"
octave_bench "bench_small_tables_in_octave(getenv('BENCH_DATA'), $octave_quick)"
echo "== accuracy diagram (achieved and reported relative error against a)"
$build/bench/accuracy "$data/accuracy.tsv"
gnuplot -c bench/accuracy.gp "$data/accuracy.tsv" "$out/accuracy.png"
echo "load at end (/proc/loadavg): $(cat /proc/loadavg)" >> "$data/machine.txt"
echo "== report"
python3 bench/make_report.py "$data" "$out/report.md" "$out/work_precision.png"
echo "wrote $out/report.md, $out/work_precision.png and $out/accuracy.png"
