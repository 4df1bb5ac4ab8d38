// The series and closed forms of the accurate entries (sine_power_tail_regions.h
// chooses among them): J(s, a) at large a and at an integer s <= 0, which both
// tails take as they are, and each tail's own value at a = 0 and power series
// at small a. Each returns its value with the bound of its error
// (power_tail.h). Internal to the core: not installed.
//
// LARGE a. Integrating by parts N times,
//
//     J(s, a) = i e^(ia) a^(-s) sum_{k<N} (-i)^k (s)_k a^(-k) + R_N,
//
// (s)_k = s (s+1) ... (s+k-1) the rising factorial, from
// J(t, a) = i a^(-t) e^(ia) - i t J(t+1, a), and R_N = (-i)^N (s)_N J(s+N, a).
// Since |J(t, a)| <= 2 a^(-t) for t > 0 (the same step: a^(-t) from the
// boundary, and t times the integral of x^(-t-1), which is a^(-t)),
// |R_N| <= 2 |(s)_N| a^(-s-N) when s + N > 0. The terms fall while |s + k| < a and grow after: the series
// gives J to about its smallest term, of order e^(-a) (a/e)^... relative,
// which is below 2.5e-16 from a of about 28 (s = -2.5), 39 (s = 1) and 55
// (s = 6). With c_k = (s)_k a^(-k) and the sums R = c_0 - c_2 + c_4 - ...,
// Q = c_1 - c_3 + ... of the even and odd terms,
//
//     J = a^(-s) e^(ia) (Q + iR):  I = a^(-s) (R cos a + Q sin a),
//                                  C = a^(-s) (Q cos a - R sin a).
//
// INTEGER s <= 0. (s)_k vanishes from k = 1 - s on: the same sum ends by
// itself, and is the exact (Abel) value for every a (s = 0: I = cos a,
// C = -sin a; s = -1: I = a cos a - sin a, C = -a sin a - cos a). At a = 0
// it is i^(1-s) (-s)!, and for a < 0 it follows from a > 0 by the symmetry
// x -> -x of the polynomial: J(s, -a) = (-1)^(1-s) conj(J(s, a)).
//
// a = 0. I(s, 0) = Gamma(1 - s) cos(pi s/2) for s < 2 (the Abel limit for
// s <= 0, pi/2 at s = 1), written for s >= 1/2 as pi / (2 Gamma(s)
// sin(pi s/2)) by the reflection formula, which has no cancellation near
// s = 1 and continues I(s, 0) to every s > 2 but the even ones (its poles).
// C(s, 0) = Gamma(1 - s) sin(pi s/2) for s < 1 (the Abel limit for s <= 0,
// 0 at s = 0), for s >= 1/2 as pi / (2 Gamma(s) cos(pi s/2)), which
// continues it to every s > 1 but the odd ones.
//
// SMALL a. The power series of sin and cos integrated term by term,
//
//     I(s, a) = I(s, 0) - sum_k (-1)^k a^(2k+2-s) / ((2k+1)! (2k+2-s)),
//     C(s, a) = C(s, 0) - sum_k (-1)^k a^(2k+1-s) / ((2k)! (2k+1-s)),
//
// for every s by continuation in s; both are
//
//     T(s, 0) - a^(1+p-s) sum_k (-1)^k a^(2k) / ((2k+p)! (2k+1+p-s))
//
// with p = 1 for I and p = 0 for C. Its terms grow to about
// a^(1+p-s) cosh(a) before they fall, so the rounding costs about u e^a of
// the scale (u the unit roundoff): the series serves small a at every eps
// and larger a at a looser eps, as far as its own bound allows. At
// s = n = 2K + 1 + p (an even s for I, an odd s for C) both T(s, 0) and
// the term k = K have a pole; with d = n - s the two together are
//
//     (-1)^K / (n-1)! * (g(d) - a^d) / d = (-1)^K / (n-1)! * a^d (P - ln a) E(d (P - ln a)),
//
// where g(d) = (n-1)! / Gamma(n-d) * (pi d/2) / sin(pi d/2) = exp(d P_n(d))
// for either part (generate_pole_constants.py derives it and P_n: psi(n) at
// d = 0) and E(z) = expm1(z)/z. It has no cancellation where
// |d (P - ln a)| <= 1, and is used for |d| <= 1/2 there; elsewhere the two
// parts are far enough apart to be taken one by one. At d = 0 it is
// psi(n) - ln a (s = 2 for I: 1 - gamma - ln a; s = 1 for C:
// -gamma - ln a, gamma Euler's constant, as C(1, a) = -Ci(a) gives).
//
// The series stop early where eps allows: a term bound below
// stop_tolerance(eps, value) (power_tail.h) ends the sum.
#ifndef QUADRATURE_POWER_TAIL_SERIES_H
#define QUADRATURE_POWER_TAIL_SERIES_H

#include "power_tail.h"

namespace power_tail {

// J(s, a) for finite s and finite a > 0 by the large-a series, stopped at
// the first N with s + N > 0 whose remainder bound is within
// stop_tolerance(stop_eps, part) of the scale a^(-s). Returns false (and
// leaves *j undefined) where the terms start to grow before the bound is
// within stop_tolerance(accept_eps, part), or after 1000 terms: the series
// cannot give J to accept_eps there.
bool large_a_series(double s, double a, double stop_eps, double accept_eps, Part part,
                    TailJ *j);

// J(s, a) for an integer s with -170 <= s <= 0 and any finite a: the finite
// sum, exact but for rounding. Returns false where a sum overflows (the
// terms exceed the largest double: large -s with a far from 0).
bool integer_s_closed_form(double s, double a, TailJ *j);

// The wanted part of J at a = 0: I(s, 0) (Part::imaginary) for finite
// s < 2 and its continuation to s > 2 (s not an even integer),
// Gamma(1 - s) cos(pi s/2) or pi / (2 Gamma(s) sin(pi s/2)); C(s, 0)
// (Part::real) for finite s < 1 and its continuation to s > 1 (s not an
// odd integer), Gamma(1 - s) sin(pi s/2) or pi / (2 Gamma(s) cos(pi s/2)).
// +-Inf where it exceeds the largest double.
Bounded tail_at_zero(Part part, double s);

// I(s, a) or C(s, a), by part, for finite s and finite a > 0 by the
// small-a series, stopped at the first term bound within
// stop_tolerance(stop_eps, value) of the scale max(a, 1)^(-s). value is
// +-Inf where the exact value exceeds the largest double. Returns false
// where the series did not end within 300 terms.
bool small_a_series(Part part, double s, double a, double stop_eps, Bounded *value);

}  // namespace power_tail

#endif  // QUADRATURE_POWER_TAIL_SERIES_H
