# Sourced by the shell tests: check DESCRIPTION COMMAND... runs the command
# quietly and counts it as passed or failed (printing "FAIL DESCRIPTION");
# the test prints "$passed passed, $failed failed" at its end.
passed=0 failed=0
check() {
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $what"; fi
}
