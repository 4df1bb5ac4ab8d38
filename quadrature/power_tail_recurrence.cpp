// The downward recurrence of power_tail_recurrence.h, with the bound of its
// rounding (first order in the unit roundoff; the power within 2.5 units in
// the last place, sin and cos within 1.5, as in power_tail_series.cpp).
#include "power_tail_recurrence.h"

#include <cmath>

namespace power_tail {

TailJ power_tail_recurrence_down(const TailJ &start, double t, int steps, double a) {
    double sine, cosine;
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    TailJ j = start;
    // a^(1-t) for the step from t, then a^(2-t), ...: the first from pow,
    // each next by one product (relative error kPowerError, then one kUnit
    // more per step).
    double power = power_tail::power(a, 1.0 - t);
    double power_error = kPowerError;
    for (int step = 0; step < steps; ++step) {
        const double factor = t - 1.0;  // exact
        // i e^(ia) a^(1-t) = a^(1-t) (-sin a + i cos a); -i (t-1) (X + iY)
        // = (t-1) Y - i (t-1) X.
        const double boundary_re = -power * sine;
        const double boundary_im = power * cosine;
        const double carried_re = factor * j.im;
        const double carried_im = -factor * j.re;
        const double re = boundary_re + carried_re;
        const double im = boundary_im + carried_im;
        // The inherited error times |t - 1|; the power's error and the
        // rounding of sin, cos and the products (kEpsilon relative to the
        // boundary term, kUnit to the carried one) and of the sums.
        const double boundary = std::fabs(power) * (power_error + kFunctionError + kUnit);
        j.bound = std::fabs(factor) * j.bound + boundary +
                  kUnit * std::fmax(std::fabs(carried_re), std::fabs(carried_im)) +
                  kUnit * std::fmax(std::fabs(re), std::fabs(im));
        j.re = re;
        j.im = im;
        power *= a;
        power_error += kUnit;
        t = factor;
    }
    j.terms = start.terms + steps;
    return j;
}

}  // namespace power_tail
