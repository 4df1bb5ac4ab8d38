// The outcomes of I(s, a) = integral from a to inf of x^(-s) sin(x) dx
// that are decided before a rule call, and lower limits a < 0, around that
// call: the plain entry runs its rule through
// sine_power_tail_at_lower_limit, and the accurate entry
// (sine_power_tail_regions.h) takes the same outcomes and the same mirror
// at s = 1, so that both answer these inputs alike, whatever their methods
// would give there.
//
// Without a rule call:
//
//   s = +-Inf   x^(-s) is 0, 1 or Inf at every x. s = -Inf: x^(-s) is Inf
//               beyond 1, and the integral has no value: both outputs NaN.
//               s = +Inf: x^(-s) is 0 beyond 1 and Inf below it, where
//               sin(x) > 0: for 1 <= a < Inf the integral is 0, exactly
//               (error 0); for 0 <= a < 1 it is +Inf, with the error -Inf
//               of a value beyond the largest double; for a < 0 both
//               outputs are NaN. A request outside the rule's domain (eps
//               <= 0, NaN or Inf, or 0.1*eps zero; omega zero or NaN) gives
//               NaN here too, as a rule call does.
//   a < 0, s not an integer
//               x^(-s) is not real for x < 0: both outputs NaN. (Left to
//               the rule, its nodes below 0 give NaN, but for a tiny |a|
//               every node a call evaluates may lie above 0, and a large
//               eps takes so few nodes that none may lie below it: values
//               with a non-negative estimate.)
//   a = 0 (or -0), s >= 2
//               x^(-s) sin(x) behaves like x^(1-s) at 0: the integral
//               diverges. Both outputs NaN at every eps (a rule call gives
//               NaN only where its sums overflow, at small eps).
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
// Every other input (a > 0; a = 0 with s < 2; a < 0 with an integer
// s <= 0; a NaN s; a NaN) runs the rule at a as it is. So a call of the
// plain entry makes at most one rule call, and the rule's evaluation bound
// holds for the entry as well.
//
// The cosine tail C(s, a) = integral from a to inf of x^(-s) cos(x) dx
// (cosine_power_tail_integral, sine_power_tail_regions.h) has outcomes of
// the same kind, decided before any method, with its own pole: cos(x) is 1
// at x = 0, so x^(-s) cos(x) behaves like x^(-s) there, and the integral
// from 0, or across 0, diverges from s = 1 on (at s = 1 too: cos(x)/x is
// not integrable at 0, and across 0 has a principal value alone). After
// the requests every entry refuses
// (eps invalid, s NaN, a NaN or infinite):
//
//   s = +-Inf   s = -Inf: NaN in both outputs (x^(-s) is Inf beyond 1).
//               s = +Inf: x^(-s) is 0 beyond 1 and Inf below it, where
//               cos(x) > 0: for 1 <= a < Inf the integral is 0 (error 0);
//               for 0 < a < 1 it is +Inf, with the error -Inf of a value
//               beyond the largest double; for a <= 0 both outputs are
//               NaN, as at a = 0 for every s >= 1 (the integral from 0
//               diverges).
//   a < 0, s not an integer, or an integer s >= 1
//               NaN in both outputs (x^(-s) not real for x < 0, or the pole
//               x = 0 inside the interval).
//   a = 0 (or -0), s >= 1
//               the integral diverges: NaN in both outputs.
#ifndef QUADRATURE_NEGATIVE_LOWER_LIMIT_H
#define QUADRATURE_NEGATIVE_LOWER_LIMIT_H

#include <cmath>
#include <limits>

// The outcomes without a rule call (the list above): true where (a, s,
// omega, eps) is one of them, with both outputs written.
inline bool sine_power_tail_outcome_before_rule(double a, double s, double omega, double eps,
                                                double *integral, double *error) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(s) == inf) {
        // The rule's domain: L = 1 - ln(0.1*eps) finite, omega neither 0 nor NaN.
        const double tenth = 0.1 * eps;
        const bool in_domain = tenth > 0.0 && tenth < inf && omega != 0.0 && omega == omega;
        if (s > 0.0 && in_domain && a >= 0.0 && a < inf) {
            *integral = a < 1.0 ? inf : 0.0;
            *error = a < 1.0 ? -inf : 0.0;
        } else {
            *integral = nan;
            *error = nan;
        }
        return true;
    }
    const bool not_real = a < 0.0 && s == s && (std::floor(s) != s || s >= 2.0);
    if (not_real || (a == 0.0 && s >= 2.0)) {
        *integral = nan;
        *error = nan;
        return true;
    }
    return false;
}

// The cosine tail's outcomes without a method (the list above): true where
// (a, s) is one of them, with both outputs written. Asked only for a valid
// eps, a number s and a finite a.
inline bool cosine_power_tail_outcome_before_method(double a, double s, double *integral,
                                                    double *error) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(s) == inf) {
        if (s > 0.0 && a > 0.0) {
            *integral = a < 1.0 ? inf : 0.0;
            *error = a < 1.0 ? -inf : 0.0;
        } else {
            *integral = nan;
            *error = nan;
        }
        return true;
    }
    const bool not_real = a < 0.0 && (std::floor(s) != s || s >= 1.0);
    if (not_real || (a == 0.0 && s >= 1.0)) {
        *integral = nan;
        *error = nan;
        return true;
    }
    return false;
}

// I(1, a) for a < 0 from I(1, |a|) in *integral and its estimate in *error:
// pi - I(1, |a|), the estimate raised by the rounding of the subtraction and
// of pi (DBL_EPSILON times the result bounds both); a negative or NaN
// estimate stays as it is.
inline void sine_power_tail_mirror_at_s_one(double *integral, double *error) {
    const double pi = 3.141592653589793;  // the double nearest pi
    *integral = pi - *integral;
    if (*error >= 0.0) {
        *error += std::numeric_limits<double>::epsilon() * std::fabs(*integral);
        // A non-negative estimate is finite (see the rule's outputs).
        if (*error == std::numeric_limits<double>::infinity()) {
            *error = -std::numeric_limits<double>::infinity();
        }
    }
}

// rule(lower, integral, error) runs the rule over [lower, inf) for this s,
// omega and eps, writing its two outputs through the pointers (distinct
// locations).
template <class Rule>
void sine_power_tail_at_lower_limit(Rule &&rule, double a, double s, double omega, double eps,
                                    double *integral, double *error) {
    if (sine_power_tail_outcome_before_rule(a, s, omega, eps, integral, error)) return;
    if (a < 0.0 && s == 1.0) {
        rule(-a, integral, error);
        sine_power_tail_mirror_at_s_one(integral, error);
        return;
    }
    rule(a, integral, error);
}

#endif  // QUADRATURE_NEGATIVE_LOWER_LIMIT_H
