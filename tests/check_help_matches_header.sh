#!/usr/bin/env bash
# The host's help text and the C++ header describe the same outcomes to two
# audiences: every line of the help's outcome block (from "The sign of ERR
# is the status of the call:" to the Abel-limit sentence) must stand in the
# header, in the same order, as a // comment with the argument names S, EPS,
# A, INTEGRAL and ERR in lower case.
# FIRST and LAST (sed patterns) mark another block, as the accurate
# entry's outcomes in the array function's help.
# Usage: check_help_matches_header.sh HELP.m HEADER.h [FIRST LAST]   Prints "N passed, M failed".
set -euo pipefail
help=$1 header=$2
first=${3:-The sign of ERR is the status of the call:}
last=${4:-(cos(A) for S = 0)\.}
block=$(sed -n "/$first/,/$last/p" "$help" |
        sed -E 's/^%//; s/\<(S|EPS|A|INTEGRAL|ERR)\>/\L\1/g')
comments=$(sed -n 's|^//||p' "$header")
passed=0 failed=0 at=0
while IFS= read -r line; do
  [ -n "${line// /}" ] || continue
  # The first occurrence after the previous line's.
  found=$(tail -n +$((at + 1)) <<<"$comments" | grep -n -x -F -e "$line" | head -1 | cut -d: -f1 || true)
  if [ -n "$found" ]; then
    passed=$((passed + 1)); at=$((at + found))
  else
    failed=$((failed + 1)); echo "FAIL not in $header (in this order): //$line"
  fi
done <<<"$block"
[ $passed -gt 0 ] || { echo "FAIL no outcome block found in $help"; failed=$((failed + 1)); }
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
