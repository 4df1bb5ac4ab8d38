# Sourced by the distribution tests: the array function's default at large
# a, where the accurate entry and the plain rule part (the plain rule is
# off by about 3e-10 relative at a = 1e6 and does not converge at 1e12),
# stated once: sine_power_tail_array(1, 1e-15, A) at A = 1e6 and 1e12,
# each integral within 1e-13 relative of the reference table's rows
# {1, 1000000} and {1, 1e12} (harness/reference/sine_power_tail_values.inc,
# pi/2 - Si(a) from mpmath), with a converged error estimate (err >= 0).
#
#   large_a_limits                     the two lower limits, as Octave code
#   large_a_octave I1 I2 ERR           the test as an Octave expression over
#                                      the two integrals (Octave expressions)
#                                      and the estimates
large_a_limits='[1e6, 1e12]'
large_a_reference() {  # A as written in the table
  sed -n "s/^{1, $1, \"\([^\"]*\)\"},\$/\1/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../harness/reference/sine_power_tail_values.inc" | head -1
}
large_a_octave() {
  local near_1e6=$(large_a_reference 1000000) near_1e12=$(large_a_reference 1e12)
  echo "(all(abs($1 - $near_1e6) <= 1e-13 * $near_1e6) && all(abs($2 - $near_1e12) <= 1e-13 * $near_1e12) && all($3(:) >= 0))"
}
