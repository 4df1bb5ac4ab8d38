#!/usr/bin/env bash
# Checks built modules' dynamic symbol tables: each defines mexFunction and
# nothing else; with --imports NAME..., each imports the host operations
# (its undefined mx* and mex* symbols) under those names only, and every
# NAME is imported by one of the modules at least (the list holds no
# operation that no module uses).
# Usage: check_module_symbols.sh [--imports NAME... --] MODULE...
set -euo pipefail
names=()
if [ "${1:-}" = "--imports" ]; then
  shift
  while [ "$1" != "--" ]; do names+=("$1"); shift; done
  shift
fi
status=0
used=""
for module in "$@"; do
  exports=$(nm -D --defined-only "$module" | awk '{print $3}' | sort -u)
  if [ "$exports" != "mexFunction" ]; then
    echo "FAIL $module exports: $(echo $exports)"; status=1
  fi
  [ ${#names[@]} -gt 0 ] || continue
  imports=$(nm -D --undefined-only "$module" | awk '{print $2}' | sed 's/@.*//' | grep -E '^(mx|mex)' || true)
  for name in $imports; do
    printf '%s\n' "${names[@]}" | grep -qx "$name" || { echo "FAIL $module imports $name, not a host operation"; status=1; }
  done
  used+=" $imports"
done
for name in "${names[@]}"; do
  grep -qw -- "$name" <<<"$used" || { echo "FAIL no module imports the host operation $name"; status=1; }
done
[ $status -eq 0 ] && echo "$*: export only mexFunction${names[*]:+; import the host operations ${names[*]} and no other}"
exit $status
