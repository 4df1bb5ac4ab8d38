#!/usr/bin/env bash
# The Windows module is the same file whatever folder it is built in: builds
# it again from two copies of the source tree in two other folders (of other
# path lengths, one build tree inside its source tree and one outside) with
# the same toolchain file and build type, and compares the three modules
# byte for byte. Also checks that the module is stripped (no symbols, no
# debugging sections) and that none of the folders' paths occur in it, as
# they are or as a symbol name made from them (every character but letters
# and digits an underscore, as the import libraries' symbols are named).
# Only the module's target is built.
# Usage: reproducible_module_test.sh OBJDUMP MODULE BUILD_DIR BUILD_TYPE TOOLCHAIN
# (BUILD_DIR the module's build tree, TOOLCHAIN the toolchain file's path
# relative to the source tree). Prints "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
objdump=$1 module=$2 build_dir=$3 build_type=$4 toolchain=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/checks.sh"

sources=("$tmp/a/src" "$tmp/another_folder/with a longer name/sine_power_tail")
builds=("${sources[0]}/build/windows" "$tmp/b")
modules=()
for i in 0 1; do
  mkdir -p "${sources[$i]}"
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "${sources[$i]}" -xf -
  if cmake -S "${sources[$i]}" -B "${builds[$i]}" -DCMAKE_BUILD_TYPE="$build_type" \
       -DCMAKE_TOOLCHAIN_FILE="${sources[$i]}/$toolchain" >"$tmp/log" 2>&1 &&
     cmake --build "${builds[$i]}" --target sine_power_tail_windows -j 4 >>"$tmp/log" 2>&1; then
    modules+=("${builds[$i]}/module/sine_power_tail.mexw64")
  else
    cat "$tmp/log"
    echo "FAIL the build in ${builds[$i]}"
    failed=$((failed + 1))
  fi
done

for copy in "${modules[@]}"; do
  check "$copy is the same file as $module" cmp "$module" "$copy"
done
[ ${#modules[@]} -eq 2 ] && check "the two new builds are the same file" cmp "${modules[@]}"

check "no symbol table" bash -c "'$objdump' -t '$module' | grep -q 'no symbols'"
check "no debugging sections" bash -c "! '$objdump' -h '$module' | grep -q '\.debug'"
for path in "$root" "$build_dir" "${sources[@]}" "${builds[@]}"; do
  symbol=$(sed 's/[^A-Za-z0-9]/_/g' <<<"$path")
  for copy in "$module" "${modules[@]}"; do
    check "no path $path in $copy" bash -c "! grep -aqF -e '$path' -e '$symbol' '$copy'"
  done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
