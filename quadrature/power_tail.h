// What the methods of the accurate entry share (power_tail_series.h,
// power_tail_recurrence.h, sine_power_tail_regions.h): the value they
// compute with the bound of its error, the tolerance of their early stop,
// and the sine and cosine of pi*x/2 by an exact reduction. Internal to the
// core: not installed.
//
// The methods compute
//
//     J(s, a) = integral from a to infinity of x^(-s) * exp(i x) dx,
//
// whose imaginary part is I(s, a), the sine tail, and whose real part is
// C(s, a), the cosine tail (for s <= 0 both as Abel limits: the limits as
// d -> 0+ with the factor exp(-d x) in the integrand). Each bound is an
// upper bound of the error of the double arithmetic (first order in the
// unit roundoff, with the math library's functions within the units in the
// last place measured for them on Linux and Windows: exp, log, log1p, sin
// and cos within 1.5, x^y (power() below) and expm1 2.5, tgamma 5) plus the
// bound of the part of the series it leaves out.
#ifndef QUADRATURE_POWER_TAIL_H
#define QUADRATURE_POWER_TAIL_H

#include <cmath>
#include <limits>

#include "sine_power_exact_integrand.h"

namespace power_tail {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();  // 2^-52
constexpr double kUnit = kEpsilon / 2;                                 // unit roundoff
constexpr double kTiny = std::numeric_limits<double>::denorm_min();   // 2^-1074
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = 1.5707963267948966;  // the double nearest pi/2
// The errors of the library's functions that every bound takes, relative (a
// unit in the last place is at most kEpsilon of the value): exp, log,
// log1p, sin and cos 1.5 units, x^y by power() below 2.5
// (tests/windows/libm_accuracy_test.cpp measures both libraries).
constexpr double kFunctionError = 1.5 * kEpsilon;
constexpr double kPowerError = 2.5 * kEpsilon;

// J(s, a) and the bound of its error: |re - C(s, a)| <= bound and
// |im - I(s, a)| <= bound. A value that exceeds the largest double is
// +-Inf in its part (the bound is then Inf).
struct TailJ {
    double re = 0.0;
    double im = 0.0;
    double bound = 0.0;
    int terms = 0;  // the terms of the series summed (its cost)
};

// A real value (a part of J, or I(s, 0)) with the bound of its error.
struct Bounded {
    double value = 0.0;
    double bound = 0.0;
    int terms = 0;
};

// The part of J a caller wants: a series' early stop judges its error
// against it.
enum class Part { real, imaginary };

// The early stop of a series, in the units of the scale
// sigma = max(a, 1)^(-s) of (s, a): the error it may leave for the request
// eps, given the value v (the wanted part, in those units). eps/4 of |v|
// where |v| >= 1/4, eps/4 of the scale nearer a zero of the value, so that
// a series stops early at a loose eps and its bound then says whether eps
// was met.
inline double stop_tolerance(double eps, double v) {
    const double size = std::fabs(v);
    return 0.25 * eps * (size >= 0.25 ? size : 1.0);
}

// x^y for x > 0, as the accurate entry takes every power. On Windows,
// mingw-w64's pow of an integer y multiplies by repeated squaring and is off
// by about |y| units in the last place (6 at |y| <= 8, 185 at |y| <= 200,
// 8e4 at |y| near 1e5; tests/windows/libm_accuracy_test.cpp): there y is moved
// half a unit towards 0 (exact for |y| < 2^52), which takes its general
// path, and the half power put back with sqrt(x), so that no intermediate
// leaves the range between 1 and the result. Elsewhere, and on every other
// system, the library's pow.
inline double power(double x, double y) {
#if defined(__MINGW32__)
    if (std::floor(y) == y && std::fabs(y) >= 2.0 && std::fabs(y) < 0x1p52) {
        const double root = std::sqrt(x);
        return y > 0.0 ? std::pow(x, y - 0.5) * root : std::pow(x, y + 0.5) / root;
    }
#endif
    return std::pow(x, y);
}

// ln |Gamma(x)|, as the library's lgamma computes it, but without writing
// the global signgam (lgamma's sign of Gamma(x)), on which threads that call
// lgamma at once race (the array functions' workers do): lgamma_r
// (POSIX), or with mingw-w64 the __lgamma_r that its lgamma calls with
// &signgam (mingw-w64's libmingwex; its headers do not declare it). The
// same function, so the same value, bit for bit.
#if defined(__MINGW32__)
extern "C" double __lgamma_r(double x, int *sign);
inline double log_gamma(double x) {
    int sign;
    return __lgamma_r(x, &sign);
}
#elif defined(__unix__) || defined(__APPLE__)
inline double log_gamma(double x) {
    int sign;
    return ::lgamma_r(x, &sign);
}
#else
inline double log_gamma(double x) { return std::lgamma(x); }
#endif

// sin(pi x/2) and cos(pi x/2) for finite x: x = 4m + r with |r| <= 2 (exact:
// x/4 is exact, and x - 4m is exact by Sterbenz's lemma, or 0 for |x| >=
// 2^54, where every double is a multiple of 4), then r = q + f with an
// integer q and |f| <= 1/2 (exact), so that the sine and cosine are those of
// pi f/2 (|pi f/2| <= pi/4) in the quadrant q: within about a unit in the
// last place, and exactly 0 or +-1 at the integers.
inline void sin_cos_half_pi(double x, double *sine, double *cosine) {
    const double r = x - 4.0 * std::nearbyint(0.25 * x);
    const double q = std::nearbyint(r);
    const double f = r - q;
    double sf, cf;
    if (f == 0.0) {
        sf = 0.0;
        cf = 1.0;
    } else {
        quadrature_detail::sine_and_cosine(kHalfPi * f, &sf, &cf);
    }
    switch (static_cast<int>(q) & 3) {
        case 0: *sine = sf; *cosine = cf; break;
        case 1: *sine = cf; *cosine = -sf; break;
        case 2: *sine = -sf; *cosine = -cf; break;
        default: *sine = -cf; *cosine = sf; break;
    }
}

}  // namespace power_tail

#endif  // QUADRATURE_POWER_TAIL_H
