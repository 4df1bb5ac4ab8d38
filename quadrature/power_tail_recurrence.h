// The recurrence of J(s, a) = integral from a to infinity of x^(-s) e^(ix) dx
// in s (power_tail.h), downwards: integrating by parts,
//
//     J(t - 1, a) = i e^(ia) a^(1-t) - i (t - 1) J(t, a),
//
// so J at s - m comes from J at s by m steps, each a multiple of a^(1-t)
// and (t - 1) times the last value. Where |t - 1| < a the step shrinks the
// error it inherits relative to the scale a^(1-t) of the new value, so
// going down from an s in (0, 1), where the rule is accurate, to an s below
// -1, where the rule's far terms grow like x^(-s) and their rounding with
// them, keeps the accuracy of the start. Internal to the core: not
// installed.
#ifndef QUADRATURE_POWER_TAIL_RECURRENCE_H
#define QUADRATURE_POWER_TAIL_RECURRENCE_H

#include "power_tail.h"

namespace power_tail {

// J(t - steps, a) from start = J(t, a), for finite a > 0 and t, steps >= 0,
// where t - 1, t - 2, ... are exact (as for t in (0, 1] with |t - steps|
// below 2^52): the bound carries start's bound, multiplied by |t - 1| at
// each step, and the rounding of each step. A part that overflows is +-Inf.
TailJ power_tail_recurrence_down(const TailJ &start, double t, int steps, double a);

}  // namespace power_tail

#endif  // QUADRATURE_POWER_TAIL_RECURRENCE_H
