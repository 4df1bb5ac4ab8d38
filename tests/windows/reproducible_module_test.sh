#!/usr/bin/env bash
# Every Windows module is the same file whatever folder it is built in:
# builds the modules again from two copies of the source tree in two other
# folders (of other path lengths, one build tree inside its source tree and
# one outside) with the same toolchain file and build type, and compares
# each module's three files byte for byte. Also checks that every module is
# stripped (no symbols, no debugging sections) and that none of the folders'
# paths occur in it, as they are or as a symbol name made from them (every
# character but letters and digits an underscore, as the import libraries'
# symbols are named). Only the modules' targets (NAME_windows) are built.
# Usage: reproducible_module_test.sh OBJDUMP BUILD_DIR BUILD_TYPE TOOLCHAIN MODULE...
# (BUILD_DIR the modules' build tree, TOOLCHAIN the toolchain file's path
# relative to the source tree, each MODULE a built module in BUILD_DIR).
# Prints "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
objdump=$1 build_dir=$2 build_type=$3 toolchain=$4; shift 4
originals=("$@")
tmp=$(mktemp -d "$build_dir/reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/checks.sh"

targets=() relative=()
for module in "${originals[@]}"; do
  name=$(basename "$module" .mexw64)
  targets+=("${name}_windows")
  relative+=("${module#"$build_dir"/}")
done
sources=("$tmp/a/src" "$tmp/another_folder/with a longer name/sine_power_tail")
builds=("${sources[0]}/build/windows" "$tmp/b")
built=()
for i in 0 1; do
  mkdir -p "${sources[$i]}"
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "${sources[$i]}" -xf -
  if cmake -S "${sources[$i]}" -B "${builds[$i]}" -DCMAKE_BUILD_TYPE="$build_type" \
       -DCMAKE_TOOLCHAIN_FILE="${sources[$i]}/$toolchain" >"$tmp/log" 2>&1 &&
     cmake --build "${builds[$i]}" --target "${targets[@]}" -j 4 >>"$tmp/log" 2>&1; then
    built+=("${builds[$i]}")
  else
    cat "$tmp/log"
    echo "FAIL the build in ${builds[$i]}"
    failed=$((failed + 1))
  fi
done

for k in "${!originals[@]}"; do
  module=${originals[$k]}
  copies=()
  for build in "${built[@]}"; do copies+=("$build/${relative[$k]}"); done
  for copy in "${copies[@]}"; do
    check "$copy is the same file as $module" cmp "$module" "$copy"
  done
  check "$module: no symbol table" bash -c "'$objdump' -t '$module' | grep -q 'no symbols'"
  check "$module: no debugging sections" bash -c "! '$objdump' -h '$module' | grep -q '\.debug'"
  for path in "$root" "$build_dir" "${sources[@]}" "${builds[@]}"; do
    symbol=$(sed 's/[^A-Za-z0-9]/_/g' <<<"$path")
    for copy in "$module" "${copies[@]}"; do
      check "no path $path in $copy" bash -c "! grep -aqF -e '$path' -e '$symbol' '$copy'"
    done
  done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
