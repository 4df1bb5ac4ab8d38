// The continued fraction of power_tail_continued_fraction.h.
#include "power_tail_continued_fraction.h"

#include <cmath>

namespace power_tail {
namespace {

constexpr int kMaxSteps = 1000;
// Stands for a denominator that came out exactly 0 (it then makes the next
// step's ratio large instead of infinite).
constexpr double kNearZero = 1e-300;

struct Complex {
    double re, im;
};

Complex times(Complex x, Complex y) { return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re}; }

// 1/z without overflow of the intermediate products (the smaller part
// divided by the larger first).
Complex reciprocal(Complex z) {
    if (std::fabs(z.re) >= std::fabs(z.im)) {
        const double r = z.im / z.re;
        const double d = 1.0 / (z.re + z.im * r);
        return {d, -r * d};
    }
    const double r = z.re / z.im;
    const double d = 1.0 / (z.re * r + z.im);
    return {r * d, -d};
}

}  // namespace

bool continued_fraction(double s, double a, double stop_eps, TailJ *j) {
    if (!(s > 0.0 && s <= 1e6 && a > 0.0 && a < kInf)) return false;
    const double tolerance = std::fmax(stop_eps / 16.0, 2.0 * kEpsilon);
    // F by the ratios of successive approximations: F_n = F_(n-1) C_n D_n
    // with C_n = b_n - a_n / C_(n-1) and D_n = 1 / (b_n - a_n D_(n-1)).
    const Complex b0{s, -a};
    Complex f = b0, c = b0, d{0.0, 0.0};
    double change = kInf;
    int n = 1;
    for (; n <= kMaxSteps; ++n) {
        const double an = n * (n - 1.0 + s);
        const Complex bn{2.0 * n + s, -a};
        Complex denominator{bn.re - an * d.re, bn.im - an * d.im};
        if (denominator.re == 0.0 && denominator.im == 0.0) denominator.re = kNearZero;
        d = reciprocal(denominator);
        const Complex inverse_c = reciprocal(c);
        c = Complex{bn.re - an * inverse_c.re, bn.im - an * inverse_c.im};
        if (c.re == 0.0 && c.im == 0.0) c.re = kNearZero;
        const Complex ratio = times(c, d);
        f = times(f, ratio);
        change = std::fabs(ratio.re - 1.0) + std::fabs(ratio.im);
        if (change <= tolerance) break;
    }
    if (n > kMaxSteps || !std::isfinite(f.re) || !std::isfinite(f.im)) return false;
    double sine, cosine;
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    const Complex k = reciprocal(f);
    const double power = power_tail::power(a, 1.0 - s);
    const Complex value = times(Complex{power * cosine, power * sine}, k);
    j->re = value.re;
    j->im = value.im;
    const double size = std::fabs(value.re) + std::fabs(value.im);
    j->bound = size * (2.0 * change + n * kEpsilon + 7.0 * kEpsilon) + 2.0 * kTiny;
    j->terms = n;
    return true;
}

}  // namespace power_tail
