#!/usr/bin/env bash
# A Windows module whose gateway starts no thread (neither its source nor a
# header of the gateway folder that it includes has <thread>) carries neither winpthreads nor libstdc++'s exception machinery,
# which the compiler's static runtime would bring in with the core's nothrow
# new[] (packaging/windows/array_new_without_exceptions.cpp replaces it):
# neither text of theirs may stand in the file.
# Usage: check_module_runtime.sh GATEWAY_DIR MODULE.mexw64...   Prints "N passed, M failed".
set -euo pipefail
gateways=$1; shift
passed=0 failed=0
for module in "$@"; do
  name=$(basename "$module" .mexw64)
  sources=("$gateways/$name.cpp")
  for header in $(sed -n 's/^#include "\([^"/]*\)"$/\1/p' "$gateways/$name.cpp"); do
    [ -f "$gateways/$header" ] && sources+=("$gateways/$header")
  done
  if grep -q '#include <thread>' "${sources[@]}"; then
    echo "-- $name starts threads: not checked"
    continue
  fi
  found=$(grep -a -o -E 'winpthreads|terminate called after throwing' "$module" | sort -u | tr '\n' ' ' || true)
  if [ -n "$found" ]; then
    failed=$((failed + 1)); echo "FAIL $module carries the runtime's thread or exception parts: $found"
  else
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
