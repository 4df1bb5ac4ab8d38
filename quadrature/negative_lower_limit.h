// Lower limits a < 0 of I(s, a) = integral from a to inf of x^(-s) sin(x)
// dx, around a rule call: every entry that computes I(s, a) with a rule
// over [a, inf) runs its rule through sine_power_tail_at_lower_limit, so
// that all of them treat a < 0 alike.
//
// With a < 0 the interval holds x = 0, and the far branch's mesh a + P k
// starts below it: the extrapolation of the far sum takes the stretch
// around 0 for smooth, which x^(-s) sin(x) is not there for s >= 1, and
// the rule returns wrong values with a non-negative estimate. So, for an
// integer s (the only s for which x^(-s) is real at x < 0):
//
//   s = 1   sin(x)/x is even and finite at 0, so the integral over [a, 0]
//           equals that over [0, |a|], which is I(1, 0) - I(1, |a|), and
//           I(1, 0) = pi/2: I(1, a) = pi - I(1, |a|). One rule call at |a|
//           and a subtraction; the estimate is that call's plus the
//           rounding of the subtraction and of pi (DBL_EPSILON times the
//           result bounds both), and a call that did not converge keeps
//           its negative estimate.
//   s >= 2  x^(-s) sin(x) behaves like x^(1-s) at 0: the integral diverges
//           (odd s), or exists only as a principal value (even s). Both
//           outputs are NaN, as for a non-integer s, without a rule call.
//   s <= 0  the integrand is smooth at 0 (a polynomial times sin): the rule
//           runs at a as it is.
//
// Every other input (a >= 0, including -0; a non-integer, infinite or NaN
// s; a NaN) runs the rule at a as it is. So a call makes at most one rule
// call, and the rule's evaluation bound holds for the entry as well.
#ifndef QUADRATURE_NEGATIVE_LOWER_LIMIT_H
#define QUADRATURE_NEGATIVE_LOWER_LIMIT_H

#include <cmath>
#include <limits>

// rule(lower, integral, error) runs the rule over [lower, inf) for this s,
// writing its two outputs through the pointers (distinct locations).
template <class Rule>
void sine_power_tail_at_lower_limit(Rule &&rule, double a, double s, double *integral,
                                    double *error) {
    if (!(a < 0.0) || !(std::fabs(s) < std::numeric_limits<double>::infinity()) ||
        std::floor(s) != s || s <= 0.0) {
        rule(a, integral, error);
        return;
    }
    if (s >= 2.0) {
        *integral = std::numeric_limits<double>::quiet_NaN();
        *error = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // s = 1.
    const double pi = 3.141592653589793;  // the double nearest pi
    rule(-a, integral, error);
    *integral = pi - *integral;
    if (*error >= 0.0) {
        *error += std::numeric_limits<double>::epsilon() * std::fabs(*integral);
        // A non-negative estimate is finite (see the rule's outputs).
        if (*error == std::numeric_limits<double>::infinity()) {
            *error = -std::numeric_limits<double>::infinity();
        }
    }
}

#endif  // QUADRATURE_NEGATIVE_LOWER_LIMIT_H
