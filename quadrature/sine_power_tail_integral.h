// I(s, a) = integral from a to infinity of x^(-s) * sin(x) dx, by the
// double-exponential rule for Fourier-type integrals (fourier_tail_rule.h).
//
// sine_power_tail_integral(a, s, omega, eps, integral, error) writes the
// approximation of I to *integral and an estimate of its absolute error to
// *error, aiming at the relative error eps. omega only sets the mesh of the
// transformation (spacing pi/|omega|); the integrand is always
// x^(-s)*sin(x), so omega = 1 is the value whose mesh matches the spacing
// of its zeros (what another omega gives is at the end of the lines below).
// For the integral from a to infinity of x^(-s)*sin(w*x), w > 0, take
// w^(s-1) I(s, w*a), with omega = 1 (x = y/w).
//
// In the lines below, integral is *integral and err is *error; the
// module's help text (mex_gateway/sine_power_tail.m) has the same lines,
// with the names in capitals. A name in brackets is the line of
// bench/accuracy --figures that measures the figures before it, against
// mpmath values and closed forms (Linux, glibc's math; a deterministic
// run, kept in bench/results/data/figures.tsv).
//
//   The sign of err is the status of the call:
//   err >= 0  the refinement converged: err estimates the absolute error,
//             and |integral - exact| is within about err. It includes the
//             rounding of the points a + x and of the sums, and the slow
//             convergence where the singular point x = 0 lies just below a
//             tiny a > 0.
//   err <  0  it stopped after its eight passes without converging; the
//             magnitude is its last convergence measure and integral is the
//             last pass's value. -Inf means its sums or its bound
//             overflowed.
//   err NaN   the sums overflowed or became NaN; integral is then NaN or
//             Inf, not a usable value.
//   err >= 0 is always finite, and always comes with a finite integral.
//   Both results are NaN when eps is negative, zero, NaN, Inf or below
//   about 2e-323, when s is NaN or -Inf, or when a is Inf or -Inf; and,
//   at every eps, when a < 0 and s is not an integer (x^(-s) is not real
//   there; s = Inf included), when a < 0 and s is an integer of 2 or more
//   (x^(-s)*sin(x) behaves like x^(1-s) at 0: the integral diverges for
//   odd s and exists only as a principal value for even s), and when
//   a = 0 and s >= 2 (the integral diverges). For s = Inf, x^(-s) is 0
//   beyond 1 and Inf below it: integral is 0 with err 0 (exact) for
//   a >= 1, and Inf with err -Inf (beyond the largest double) for
//   0 <= a < 1. For a < 0 and s = 1 the value is pi - I(1, |a|) (sin(x)/x
//   is even), from one rule call at |a|; for a < 0 and an integer s <= 0
//   the integrand is smooth at 0 and the rule runs from a. At a = 0 the
//   sums overflow already for s a little below 2, where the nodes come so
//   close to 0 that x^(-s) overflows: from s = 1.892 at eps = 1e-15 (1.887
//   at 1e-16, 1.955 at 1e-4; lower at smaller eps, 1.812 at 1e-30 and
//   1.499 at 1e-100) [plain.zero_a]. Both results are then NaN (at eps
//   below about 1e-154, for the larger s, integral is Inf and err -Inf); a
//   larger eps avoids it.
//
//   eps is aimed at the integral of |x^(-s)*sin(x)|, not at |integral|:
//   where |integral| is much smaller (s near 0, or a near a zero of the
//   integral) the relative error can exceed eps while err stays honest,
//   e.g. about 50*eps for s = 0, a = 1, eps = 1e-15, and a relative
//   error of about 190 at s = 0, a = 3*pi/2, where the integral, cos(a),
//   is about -1.8e-16 and integral 3.5e-14 (err, 1.4e-13, covers it)
//   [plain.cancelling].
//
//   Limits, measured against mpmath values and closed forms:
//   eps below about 1e-15 asks for more than double precision; err may
//     then understate the error, mostly at a below 1, by factors that grow
//     with the number of points tried: the largest found at eps = 1e-16
//     to 1e-20, at 20 random a in [1e-3, 1e3] for each s = -2, -1.96,
//     ..., 4, are 7.7 for s >= 1, 60 for 0 < s < 1 and 430 for s <= 0,
//     and at s = 0 over 1e5 random a, 110 [plain.below_eps].
//   s < 0 at eps = 1e-14 and 1e-15: the far terms grow like x^(-s), and
//     the rounding of the points a + x then weighs in the far sum: err
//     includes it where the far sum's extrapolation cannot close it, but
//     may still understate the error by up to about 4 times for a from 0
//     to 10 (the largest ratios over a = 0, 0.01, ..., 10 at both eps, by
//     the closed forms, at s = -1, -2, -3, -4: 2.8, 4.1, 1.8, 2.3; over 20
//     random a in [1e-3, 1e3] at each s = -0.96, -0.92, ..., -0.04, 4.3 at
//     eps = 1e-15 and 0.37 at 1e-14), and at rare a by up to about 16
//     times for s <= -1 (the largest over 20000 random a in [0, 100] at
//     eps = 1e-15: 3.7, 4.7, 6.4, 15; at 1e-14: 0.65, 4.0, 3.0, 8.4)
//     [plain.negative_s].
//   Large a: the points a + x are rounded to the doubles near a, which
//     limits the relative accuracy, whatever eps asks for, to about 1e-12
//     at a = 1e3, 3e-10 at a = 1e6 and 1.2e-7 at a = 1e8 (the worst over
//     s = -0.5, -0.25, ..., 4); err includes this. At eps = 1e-15 the call
//     converges at every a up to about 2.4e9, at some a (as the points
//     happen to round) up to about 1.6e10, and at none beyond (1.3e11 and
//     8.4e11 at eps = 1e-12, 8.9e12 and 5.6e17 at 1e-8, 1.4e15 and 1.1e18
//     at 1e-4, on a grid of 40 a per decade); at eps = 1e-4 and a = 1e15
//     its relative errors reach 0.023, which err covers [plain.large_a].
//   Tiny a > 0 with 1 < s < 2: the singular point x = 0 lies closer below
//     a than the rule resolves, and its passes agree before its value is
//     accurate: integral may be good to only about 4e-9 relative at
//     eps = 1e-15 (s = 1.85, a = 1e-50); err includes this [plain.tiny_a].
//   Very large s at a = 1: from s of about 1e5, err understates the error
//     at eps = 1e-15, by 130 times at s = 1e5 up to 2e4 times at s = 1e8
//     (relative errors from 1e-12 to 4e-10); from s of about 1e8, integral
//     can be 0 with err = 0, every node's x^(-s) having underflowed
//     (eps >= 1e-4 at s = 1e8, up to eps >= 1e-11 at s = 1e15)
//     [plain.large_s].
//   For about 15 digits at every a (14 in a middle band of a; near a zero
//     of the integral, an error of order 1e-14*max(|a|, 1)^(-s)), at tiny
//     a and below eps = 1e-15, and for a = 0 with s up to 2:
//     sine_power_tail_array(s, eps, a), whose default is the accurate
//     entry (below) since version 0.2.0.
//
//   For s <= 0 the integral does not converge; the value returned is its
//   Abel limit, the limit as d -> 0+ of the integral of
//   exp(-d*x)*x^(-s)*sin(x) (cos(a) for s = 0).
//
// Both outputs are also NaN when omega is zero or NaN. The lines above are
// the module's, at omega = 1. At another omega their outcomes hold but for
// a NaN s (below), and their figures do not: the mesh no longer follows
// the zeros of sin(x), and the rule converges slowly or not at all. At
// s = 1, a = 1 with omega = 2 it does not converge at eps = 1e-15 (err
// -1.6e-6), and at eps = 1e-10 it reports convergence with err 0.33 for an
// error of 1.9e-4 [plain.omega_2]: err still covers the error there, far
// above eps*|integral|. Keep omega = 1, and take a frequency w > 0 by
// w^(s-1) I(s, w*a) (above). With |omega| above about 1e17 the mesh is so
// fine that every point a + x of a = 1 rounds to 1, where x^(-s) is 1 even
// for a NaN s, and the outputs are then numbers (that mesh sees nothing of
// the integrand but its value at a, whatever s is).
//
// No global or static state: the routine is re-entrant. *integral and
// *error must be distinct locations.
#ifndef QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H
#define QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error);

// sine_power_tail_integral_accurate(a, s, eps, integral, error): the same
// integral, with omega = 1, each (s, a, eps) by the cheapest of these
// methods that meets its promise, each with its own error bound
// (quadrature/sine_power_tail_regions.h chooses; the methods are described
// in power_tail_series.h, power_tail_continued_fraction.h and
// power_tail_recurrence.h):
//
//   a = 0          the closed form Gamma(1 - s) cos(pi s/2) (s < 2);
//   integer s <= 0 the finite sum that repeated integration by parts ends
//                  in (the exact Abel value, s = -1: a cos a - sin a);
//   small a        the power series of sin integrated term by term, with
//                  the pole of I(s, 0) at an even s taken together with its
//                  term: up to a = 2 (2.5 for s < 0) at every eps, and
//                  further where eps is loose and its bound allows (to
//                  about 10.6 at 1e-10);
//   large a        the series of repeated integration by parts, from where
//                  it reaches (a from about 28 to 55 for s from -2.5 to 6 at
//                  eps = 1e-15, 18 to 42 at 1e-10: bench/accuracy
//                  --crossovers);
//   the middle band (between them) the continued fraction of the
//                  incomplete gamma function Gamma(1 - s, -ia), for s < 0 at
//                  s - floor(s) and then the recurrence in s down to s; the
//                  rule with the integrand at the exact points only where
//                  the fraction does not converge (s above 1e6).
//
// Worst error at eps = 1e-15 relative to |exact| + max(|a|, 1)^(-s), on
// the rows each method serves of both reference tables (harness/reference/;
// bench/accuracy --regions, a deterministic run; Linux, glibc), with the
// plain call's on the same rows: closed form at a = 0 1.9e-16 (plain: NaN
// from s = 1.92), finite sums 3.1e-16 (plain 7.9e-12 median), small-a series
// 1.6e-15, large-a series 2.5e-16 (plain 1.4e-13 median, not converged from
// about a = 1e10), continued fraction 2.6e-15 (plain 3.1e-14), with the
// recurrence 2.9e-16 (plain 3.7e-8). Each takes from 1 to 89 terms or
// steps on those rows at eps from 1e-4 to 1e-20, and no integrand
// evaluation [accurate.terms]. On the benchmark table (1e5 values,
// s uniform in [0.1, 3], a log-uniform in [1e-2, 1e3]) a call takes 0.079
// of the plain call's time at eps = 1e-10 and 0.083 at 1e-15, 6.3 and 9.5
// times the least any method needs (one pow and one sincos per value)
// (bench/regions.cpp in the recorded benchmark run, bench/results/
// report.md, the first rows of its section on the accurate entry by
// regions: medians of 1001 interleaved rounds on one core of an AMD EPYC,
// load average 1.1).
//
// In the lines below, I is *integral and err is *error; the help text of
// the array function (mex_gateway/sine_power_tail_array.m) has the same
// lines, with the names in capitals.
//
//   The accurate entry's outcomes:
//   I is accurate to about 1e-15, and to about 1e-14 in the middle band:
//     at eps = 1e-15, wherever the exact value is a double,
//     |I - exact| <= 2e-14*|exact| + 5e-14*max(|a|, 1)^(-s), and
//     |I - exact| <= 2e-15*(|exact| + max(|a|, 1)^(-s)) where |a| <= 2,
//     |a| >= 60 or s is an integer <= 0 (on every reference row: s from -4
//     to 6, a from 0 and 1e-300 to 1e300); the second term is the absolute
//     limit near a zero of the integral.
//   The sign of err is the status, as for the plain call, and err >= 0
//     bounds the error (|I - exact| <= 2*err) at every eps from 1e-4 to
//     1e-20. At a loose eps a series stops early, once its bound is below
//     eps/4 of |I| (of max(|a|, 1)^(-s) where |I| is below a quarter of
//     that): err <= eps*|I| then says that eps was met, as it does at
//     eps = 1e-12 on 96 % of the benchmark table [accurate.meets_eps].
//   Both results are NaN when eps is negative, zero, NaN, Inf or below
//     about 2e-323, when s is NaN or -Inf, or when a is NaN, Inf or -Inf;
//     and, at every eps, when a < 0 and s is not an integer (s = Inf
//     included, however small |a|), when a < 0 and s is an integer >= 2
//     (the pole x = 0 lies inside the interval), and at a = 0 with s >= 2
//     (the integral diverges). a < 0 with s = 1 gives pi - I(1, |a|), with
//     that call's err plus the rounding of the difference; a < 0 with an
//     integer s <= 0 gives (-1)^s I(s, |a|), the Abel value, by the closed
//     form (for odd s and |a| <= 2.5 by the small-a series, where the sum
//     cancels).
//   s = Inf: I is 0 with err 0 (exact) for a >= 1, and Inf with err -Inf
//     for 0 <= a < 1 (as for the plain call).
//   Where the exact value exceeds the largest double (tiny a with s > 2,
//     e.g. s = 4, a = 1e-300; huge a with s < 0, e.g. s = -2, a = 1e155),
//     I is +-Inf with the value's sign and err = -Inf; where it is a double
//     (s = -2, a = 1.5e153: about 1.5e306), I is that double.
//   Each call makes at most two calls of the rule, each of at most 429313
//     integrand evaluations (858626 in all), and at most 3771 terms of its
//     series and steps of its continued fraction and recurrence.
//   s above 1e6 in the middle band, and the Abel limit for s <= 0: as for
//     the plain call.
//
// The plain call is sine_power_tail_integral above, with omega = 1.
void sine_power_tail_integral_accurate(double a, double s, double eps, double *integral,
                                       double *error);

// cosine_power_tail_integral(a, s, eps, integral, error): the cosine tail
//
//     C(s, a) = integral from a to infinity of x^(-s) * cos(x) dx,
//
// the real part of J(s, a) = integral of x^(-s) exp(ix) dx (whose imaginary
// part is I above), each (s, a, eps) by the method of its region that the
// accurate entry chooses for I (quadrature/sine_power_tail_regions.h, the
// same choice for both parts), with the cosine tail's own forms at a = 0
// and at small a (power_tail_series.h):
//
//   a = 0          the closed form Gamma(1 - s) sin(pi s/2) (s < 1);
//   integer s <= 0 the finite sum that repeated integration by parts ends
//                  in (the exact Abel value; s = 0: -sin a, s = -1:
//                  -a sin a - cos a);
//   small a        the power series of cos integrated term by term, with
//                  the pole of C(s, 0) at an odd s taken together with its
//                  term (s = 1: -Ci(a) = -gamma - ln a + ...): up to a = 2
//                  (2.5 for s < 0) at every eps, and further where eps is
//                  loose and its bound allows;
//   large a        the series of repeated integration by parts, as for I;
//   the middle band the continued fraction, for s < 0 at s - floor(s) and
//                  then the recurrence in s, as for I; where the fraction
//                  does not converge (s above 1e6), the rule on
//                  x^(-s-1) sin(x) at the exact points and
//                  C(s, a) = s I(s + 1, a) - a^(-s) sin a.
//
// Worst error at eps = 1e-15 relative to |exact| + max(|a|, 1)^(-s), on
// the rows each method serves of the regions' reference table
// (harness/reference/region_values.inc; bench/accuracy --cosine-regions, a
// deterministic run; Linux, glibc): closed form at a = 0 1.5e-16, finite
// sums 1.3e-16, small-a series 1.7e-15, large-a series 3.3e-16, continued
// fraction 2.4e-15, with the recurrence 7.5e-16. Each takes from 1 to about
// 150 terms or steps and no integrand evaluation. On the benchmark table
// (1e5 values, s uniform in [0.1, 3], a log-uniform in [1e-2, 1e3]) a call
// takes 1.02 of the accurate entry's time at eps = 1e-10 and at 1e-15;
// taking C from one call of the accurate entry by the identity above
// would take 1.17 and 1.14 (bench/regions.cpp in the recorded benchmark
// run, bench/results/report.md, its table of the cosine entry: medians of
// 1001 interleaved rounds on one core of an AMD EPYC, load average 1.1).
//
// In the lines below, C is *integral and err is *error; the help text of
// cosine_power_tail_array (mex_gateway/cosine_power_tail_array.m) has the
// same lines, with the names in capitals.
//
//   The cosine entry's outcomes:
//   C is accurate to about 1e-15, and to about 1e-14 in the middle band:
//     at eps = 1e-15, wherever the exact value is a double,
//     |C - exact| <= 2e-14*|exact| + 5e-14*max(|a|, 1)^(-s), and
//     |C - exact| <= 2e-15*(|exact| + max(|a|, 1)^(-s)) where |a| <= 2,
//     |a| >= 60 or s is an integer <= 0 (on every row of the regions'
//     reference table: s from -6 to 6, a from 0 and 1e-300 to 1e300); the
//     second term is the absolute limit near a zero of the integral.
//   The sign of err is the status: err >= 0 bounds the error
//     (|C - exact| <= 2*err) at every eps from 1e-4 to 1e-20; err < 0 only
//     where the rule serves and did not converge, NaN with a NaN C. At a
//     loose eps a series stops early, once its bound is below eps/4 of |C|
//     (of max(|a|, 1)^(-s) where |C| is below a quarter of that):
//     err <= eps*|C| then says that eps was met, as it does at
//     eps = 1e-12 on 96 % of the benchmark table [cosine.meets_eps].
//   Both results are NaN when eps is negative, zero, NaN, Inf or below
//     about 2e-323, when s is NaN or -Inf, or when a is NaN, Inf or -Inf;
//     and, at every eps, when a < 0 and s is not an integer (s = Inf
//     included, however small |a|), when a < 0 and s is an integer >= 1
//     (the pole x = 0 lies inside the interval), and at a = 0 with s >= 1
//     (the integral diverges; s = Inf included). a < 0 with an integer
//     s <= 0 gives (-1)^(1-s) C(s, |a|), the Abel value, by the closed form
//     (for even s and |a| <= 2.5 by the small-a series, where the sum
//     cancels).
//   s = Inf: C is 0 with err 0 (exact) for a >= 1, and Inf with err -Inf
//     for 0 < a < 1.
//   Where the exact value exceeds the largest double (tiny a with s > 1,
//     e.g. s = 3, a = 5e-155; huge a with s < 0, e.g. s = -2, a = 1e155),
//     C is +-Inf with the value's sign and err = -Inf; where it is a double
//     (s = 2, a = 1e-308: about 1e308), C is that double.
//   Each call makes at most two calls of the rule, each of at most 429313
//     integrand evaluations (858626 in all), and at most 3771 terms of its
//     series and steps of its continued fraction and recurrence.
//   For s <= 0 the integral does not converge; the value returned is its
//     Abel limit, the limit as d -> 0+ of the integral of
//     exp(-d*x)*x^(-s)*cos(x) (-sin(a) for s = 0). For s above 1e6 in the
//     middle band the value comes from the rule, as for the accurate entry.
void cosine_power_tail_integral(double a, double s, double eps, double *integral, double *error);

#endif  // QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H
