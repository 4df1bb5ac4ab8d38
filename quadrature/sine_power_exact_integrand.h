// x^(-s) * sin(x) at the exact points of the rule (fourier_tail_rule.h;
// the third shape of integrand of fourier_tail_integrand.h),
// for sine_power_tail_integral_accurate. Internal: not installed.
//
// The rule names each point by a pair (x, tau), the real number
// a + x + P*tau, with P the double nearest pi (omega = 1). Rounding that
// number to a double before taking its sine moves it by up to half the
// spacing of the doubles near it, which is what limits the plain routine
// for large a, and rounding x + P*tau alone (up to about 300 in the
// extrapolation) does the same for moderate a. Here the power is taken of
// the rounded point ((a + x) + P*tau, as the plain routine has it: pow of
// a point within one or two roundings is within about (|s| + 1) units in
// the last place of the exact power), but the sine is never taken of a
// large argument:
//
//   P = P_hi + P_lo, P_hi with 44 significant bits, so that P_hi*t is
//   exact for the fractional parts t of tau (the rule's offsets are
//   multiples of 1/128); with tau = j + t (j an integer),
//
//     sin(a + x + P*tau) = (-1)^j sin(A_t + x + delta),
//     A_t = a + P_hi*t,  delta = P_lo*t + j*(P - pi)   (|delta| < 1e-13),
//
//   and sin(A_t + x + delta) = S + delta*C to within delta^2, where
//   S = sin(A_t + x) and C = cos(A_t + x) come from sin and cos of A_t and
//   of x by the addition formulas. sin a and cos a are taken once per call;
//   sin and cos of A_t once per distinct t (one per offset of the rule),
//   from those of a and of the small P_hi*t; sin and cos of the small x
//   once per node, shared by its near point (x, 0) and its far point
//   (x, tau). End and extrapolation points have x = 0 and need none.
//
// On glibc the sine and cosine of one argument come from sincos (a GNU
// extension); elsewhere from sin and cos.
#ifndef QUADRATURE_SINE_POWER_EXACT_INTEGRAND_H
#define QUADRATURE_SINE_POWER_EXACT_INTEGRAND_H

#include <cmath>
#include <cstdint>
#include <limits>

namespace quadrature_detail {

inline void sine_and_cosine(double x, double *sine, double *cosine) {
#if defined(__GLIBC__)
    ::sincos(x, sine, cosine);
#else
    *sine = std::sin(x);
    *cosine = std::cos(x);
#endif
}

// sin x and cos x for |x| < 2^-4 by their Taylor polynomials, without a
// call: the first omitted terms are below x^10/11! relative to sin x and
// x^10/10! relative to cos x (both below 2^-61), and the correction to x and
// to 1 is at most 2^-9, so its own rounding stays far below that of the
// last addition: within about half a unit in the last place, as sincos.
// About a third of the rule's nodes have such an offset x.
inline void small_sine_and_cosine(double x, double *sine, double *cosine) {
    const double z = x * x;
    *sine = x + x * z * (-1.0 / 6.0 + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0))));
    *cosine = 1.0 + z * (-0.5 + z * (1.0 / 24.0 + z * (-1.0 / 720.0 + z * (1.0 / 40320.0))));
}

// pi - P, P the double nearest pi: the leading digits of the remainder.
constexpr double kPiMinusDoublePi = 1.2246467991473532e-16;

// The evaluator of one call: lower limit a, mesh spacing P (the double
// nearest pi), exponent s.
class SinePowerExactPoints {
public:
    SinePowerExactPoints(double a, double P, double s) : a_(a), P_(P), s_(s) {
        // Split P: P_hi keeps its leading 44 bits (a Veltkamp split).
        const double split = P * 513.0;  // 2^9 + 1
        P_hi_ = split - (split - P);
        P_lo_ = P - P_hi_;
        sine_and_cosine(a, &sin_a_, &cos_a_);
    }

    double operator()(double x, double tau) {
        return std::pow((a_ + x) + P_ * tau, -s_) * sine(x, tau);
    }

    // The same values at (x[i], tau[i]), i < count: all the powers first,
    // then the sines and products.
    void block(const double *x, const double *tau, double *y, int count) {
        for (int i = 0; i < count; ++i) y[i] = std::pow((a_ + x[i]) + P_ * tau[i], -s_);
        for (int i = 0; i < count; ++i) y[i] = y[i] * sine(x[i], tau[i]);
    }

private:
    // sin(a + x + P*tau). Inlined into the block loop (as a call, it costs
    // more than the polynomial below saves).
    [[gnu::always_inline]] double sine(double x, double tau) {
        if (!(x == last_x_)) {
            if (std::fabs(x) < 0x1p-27) {
                // sin x rounds to x there and cos x to 1 (the near points
                // crowding to the lower limit, and x = 0 itself).
                sin_x_ = x;
                cos_x_ = 1.0;
            } else if (std::fabs(x) < 0x1p-4) {
                small_sine_and_cosine(x, &sin_x_, &cos_x_);
            } else {
                sine_and_cosine(x, &sin_x_, &cos_x_);
            }
            last_x_ = x;
        }
        if (tau == 0.0) return sin_a_ * cos_x_ + cos_a_ * sin_x_;
        // tau = j + t; the rule's tau are non-negative and far below 2^52,
        // where j comes from an integer conversion.
        bool odd;
        double j;
        if (tau >= 0.0 && tau < 0x1p52) {
            const std::int64_t integer = static_cast<std::int64_t>(tau);
            j = static_cast<double>(integer);
            odd = (integer & 1) != 0;
        } else {
            j = std::floor(tau);
            odd = std::fmod(j, 2.0) != 0.0;
        }
        const double t = tau - j;
        if (!(t == last_t_)) {
            if (t == 0.0) {
                sin_t_ = sin_a_;
                cos_t_ = cos_a_;
            } else {
                double sine_t, cosine_t;
                sine_and_cosine(P_hi_ * t, &sine_t, &cosine_t);
                sin_t_ = sin_a_ * cosine_t + cos_a_ * sine_t;
                cos_t_ = cos_a_ * cosine_t - sin_a_ * sine_t;
            }
            last_t_ = t;
        }
        const double delta = P_lo_ * t - j * kPiMinusDoublePi;
        const double S = sin_t_ * cos_x_ + cos_t_ * sin_x_;
        const double C = cos_t_ * cos_x_ - sin_t_ * sin_x_;
        const double value = S + delta * C;
        return odd ? -value : value;
    }

    double a_, P_, s_;
    double P_hi_, P_lo_;
    double sin_a_, cos_a_;
    // The last x and fractional part t of tau, with sin and cos of x and of
    // a + P_hi*t (NaN: none yet).
    double last_x_ = std::numeric_limits<double>::quiet_NaN(), sin_x_ = 0.0, cos_x_ = 1.0;
    double last_t_ = std::numeric_limits<double>::quiet_NaN(), sin_t_ = 0.0, cos_t_ = 1.0;
};

}  // namespace quadrature_detail

// The integrand as the rule takes it at exact points: f.at(a, P) gives the
// evaluator of one call.
struct SinePowerExactIntegrand {
    double s;
    quadrature_detail::SinePowerExactPoints at(double a, double P) const {
        return quadrature_detail::SinePowerExactPoints(a, P, s);
    }
};

#endif  // QUADRATURE_SINE_POWER_EXACT_INTEGRAND_H
