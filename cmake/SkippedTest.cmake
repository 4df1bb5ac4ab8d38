# add_skipped_test(NAME MESSAGE) adds the test NAME for a check that cannot
# run in this build (a tool or package is missing): it prints
# "SKIPPED: MESSAGE" and exits with 77, which ctest reports as skipped.
include_guard(GLOBAL)

function(add_skipped_test name message)
  add_test(NAME ${name} COMMAND sh -c "echo 'SKIPPED: ${message}'; exit 77")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
