# Sourced by the shell tests: check DESCRIPTION COMMAND... runs the command
# and counts it as passed or failed; a failure prints "FAIL DESCRIPTION"
# and the command's output. The output of the last check is in
# $check_output either way. The test prints "$passed passed, $failed
# failed" at its end.
passed=0 failed=0 check_output=
check() {
  local what=$1; shift
  if check_output=$("$@" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAIL $what"
    [ -z "$check_output" ] || printf '%s\n' "$check_output"
  fi
}
