# Sourced by the CI script and the shell tests: the worked example of the
# README and the help, [I, err] = sine_power_tail(1, 1e-15, 1), with
# I = pi/2 - Si(1), and what every check of it accepts, stated once:
#   the integral within 2e-15 relative of the reference table's row {1, 1}
#   (harness/reference/sine_power_tail_values.inc), and a converged error
#   estimate, 0 <= err < 1e-13.
#
#   worked_example_call                  the call, as Octave code
#   worked_example_reference             the reference value (30 digits)
#   worked_example_check INTEGRAL ERR    succeeds if the two printed values
#                                        pass; otherwise prints why
#   worked_example_octave INTEGRAL ERR   the same test as an Octave
#                                        expression over two variables
worked_example_call='sine_power_tail(1, 1e-15, 1)'
worked_example_reference=$(sed -n 's/^{1, 1, "\([^"]*\)"},$/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../harness/reference/sine_power_tail_values.inc")
worked_example_check() {
  awk -v integral="$1" -v err="$2" -v reference="$worked_example_reference" 'BEGIN {
    difference = integral - reference; if (difference < 0) difference = -difference
    if (!(reference != "" && integral != "" && err != "" &&
          difference <= 2e-15 * reference && err + 0 >= 0 && err + 0 < 1e-13)) {
      printf "worked example: got %s %s, expected within 2e-15 relative of %s and 0 <= err < 1e-13\n",
             integral, err, reference
      exit 1
    }
  }'
}
worked_example_octave() {
  echo "(abs($1 - $worked_example_reference) <= 2e-15 * $worked_example_reference && $2 >= 0 && $2 < 1e-13)"
}
