// I(s, a) = integral from a to infinity of x^(-s) * sin(x) dx, by the
// double-exponential rule for Fourier-type integrals (fourier_tail_rule.h).
//
// sine_power_tail_integral(a, s, omega, eps, integral, error) writes the
// approximation of I to *integral and an estimate of its absolute error to
// *error, aiming at the relative error eps. omega only sets the mesh of the
// transformation (spacing pi/|omega|); the integrand is always
// x^(-s)*sin(x), so omega = 1 is the value that matches its zeros.
//
//   *error >= 0   the refinement converged; |integral - I| is about *error.
//   *error <  0   it stopped after eight passes without converging (the
//                 magnitude is its last convergence measure), or the sums
//                 overflowed (-inf); *integral is the last pass's value.
//   NaN in both   eps negative, zero, NaN, infinite or below about 2e-323;
//                 s NaN; a infinite; omega zero or NaN; a < 0 with a
//                 non-integer s (the integrand is undefined there).
//   *error NaN    the sums overflowed or became NaN (e.g. a = 0 with s >= 2,
//                 where the integral diverges at 0); *integral is then NaN
//                 or infinite, not a usable value.
//
// A non-negative *error always comes with a finite *integral.
//
// For s <= 0 the integral diverges and the value is its Abel limit
// (cos(a) for s = 0).
//
// Accuracy limit for large a: the nodes a + x are rounded to the spacing of
// doubles near a, so no evaluation at those points can do better than about
// 1e-12 relative at a = 1e3 or 3e-10 at a = 1e6, whatever eps asks for.
//
// No global or static state: the routine is re-entrant. *integral and
// *error must be distinct locations.
#ifndef QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H
#define QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H

#include <cmath>

// x^(-s) * sin(x): the power first, then the sine, then their product.
inline double sine_power_integrand(double x, double s) {
    const double power = std::pow(x, -s);
    return power * std::sin(x);
}

// The same values at x[0], ..., x[count - 1], written to y (not overlapping
// x): all the powers first, then the sines and products. Evaluating a block
// in this order keeps the cost of the math functions steady.
inline void sine_power_integrand_block(const double *x, double *y, int count, double s) {
    for (int i = 0; i < count; ++i) y[i] = std::pow(x[i], -s);
    for (int i = 0; i < count; ++i) y[i] = y[i] * std::sin(x[i]);
}

// The integrand as the rule takes it (fourier_tail_rule.h): point by point
// and in blocks.
struct SinePowerIntegrand {
    double s;
    double operator()(double x) const { return sine_power_integrand(x, s); }
    void block(const double *x, double *y, int count) const {
        sine_power_integrand_block(x, y, count, s);
    }
};

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error);

#endif  // QUADRATURE_SINE_POWER_TAIL_INTEGRAL_H
