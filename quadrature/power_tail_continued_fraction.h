// J(s, a) = integral from a to infinity of x^(-s) e^(ix) dx (power_tail.h)
// by a continued fraction, for s > 0 in the middle band of a, where neither
// series of power_tail_series.h reaches double precision. Internal to the
// core: not installed.
//
// Turning the path of integration to the imaginary axis makes J an
// incomplete gamma function of imaginary argument, J = i^(1-s) Gamma(1-s,
// -ia), and the fraction of the incomplete gamma function Gamma(alpha, z)
// for z off the negative axis (the continued form of the large-a series,
// which converges where the series does not) gives, with alpha = 1 - s and
// z = -ia,
//
//     J(s, a) = e^(ia) a^(1-s) / F,
//     F = b_0 - a_1/(b_1 - a_2/(b_2 - ...)),  b_n = 2n + s - ia,  a_n = n (n - 1 + s).
//
// It converges for every a > 0: in about 10 to 20 steps from a = 20 up, 20
// to 70 at a from 3 to 10, up to about 150 at a = 2. F is evaluated from the
// front, as the product of the ratios of successive approximations (each
// kept as the ratio of two short recurrences, so that no approximation's
// numerator or denominator is formed), until a ratio is within
// max(eps/16, 2 u) of 1 (u = DBL_EPSILON).
//
// The bound. For s > 0 the fraction belongs to a Stieltjes function of z
// (a positive measure over the cut along the negative axis), and on the
// imaginary axis its approximations close in on the value so that the last
// step's change bounds what remains; it is taken twice, 2 |ratio - 1| of
// |J|. The rounding of the steps grows with their number: measured at most
// 0.55 n u of |J| after n steps (the 257 rows of the regions' reference
// table with s > 0 and a from 2 to 60, against mpmath; 0.49 n u over 400
// random (s, a) with s up to 60), taken as n u. The prefactor (pow, sin, cos, the
// complex quotient) adds 7 u. Since |J| <= 2 a^(-s) for s > 0, a relative
// error of eps/8 is within eps/4 of the scale, and the early stop at
// eps/16 (doubled for the bound) meets stop_tolerance (power_tail.h) for
// either part.
#ifndef QUADRATURE_POWER_TAIL_CONTINUED_FRACTION_H
#define QUADRATURE_POWER_TAIL_CONTINUED_FRACTION_H

#include "power_tail.h"

namespace power_tail {

// J(s, a) for 0 < s <= 1e6 and finite a > 0 by the continued fraction,
// stopped early for stop_eps. Returns false where it has not converged
// after 1000 steps.
bool continued_fraction(double s, double a, double stop_eps, TailJ *j);

}  // namespace power_tail

#endif  // QUADRATURE_POWER_TAIL_CONTINUED_FRACTION_H
