#!/usr/bin/env bash
# Checks a built module's dynamic symbol tables: it defines mexFunction and
# nothing else, and (with --imports NAME...) it imports each host operation
# under exactly that name.
# Usage: check_module_symbols.sh MODULE [--imports NAME...]
set -euo pipefail
module=$1; shift
status=0
exports=$(nm -D --defined-only "$module" | awk '{print $3}' | sort -u)
if [ "$exports" != "mexFunction" ]; then
  echo "FAIL $module exports: $(echo $exports)"; status=1
fi
if [ "${1:-}" = "--imports" ]; then
  shift
  imports=$(nm -D --undefined-only "$module" | awk '{print $2}' | sed 's/@.*//')
  for name in "$@"; do
    grep -qx "$name" <<<"$imports" || { echo "FAIL $module does not import $name"; status=1; }
  done
fi
[ $status -eq 0 ] && echo "$module: exports only mexFunction${1:+; imports $*}"
exit $status
