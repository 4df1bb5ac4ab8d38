// The integrand of sine_power_tail_integral, x^(-s) * sin(x), as the rule
// (fourier_tail_rule.h) takes it. Internal to the core: the routine, the
// tests' harness and the benchmarks include it; it is not installed, and
// sine_power_tail_integral.h, the public header, does not include it.
#ifndef QUADRATURE_SINE_POWER_INTEGRAND_H
#define QUADRATURE_SINE_POWER_INTEGRAND_H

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

#endif  // QUADRATURE_SINE_POWER_INTEGRAND_H
