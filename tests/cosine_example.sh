# Sourced by the distribution tests: the cosine tail at s = 1, a = 1,
# C(1, 1) = -Ci(1) = -0.337403922900968134662646203889 (mpmath's ci(1)),
# stated once: cosine_power_tail_array(1, 1e-15, 1) within 1e-15 of it,
# with a converged error estimate (err >= 0).
#
#   cosine_example_octave C ERR   the test as an Octave expression over the
#                                 values (all of them at a = 1) and their
#                                 estimates
cosine_example_octave() {
  echo "(all(abs($1(:) + 0.337403922900968134662646203889) < 1e-15) && all($2(:) >= 0))"
}
