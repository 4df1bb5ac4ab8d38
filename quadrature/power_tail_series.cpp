// The series and closed forms of power_tail_series.h, with the bounds of
// their rounding. A bound is first order in the unit roundoff kUnit: a
// product, quotient or sum of doubles is off by at most kUnit of its value
// (and a sum by at most its smaller operand), and each of exp, log, log1p,
// sin and cos is taken as off by at most 1.5 units in the last place, x^y
// (power_tail.h) and expm1 by 2.5, tgamma by 5 and lgamma by 10: what glibc
// and mingw-w64 were measured to keep (tests/windows/libm_accuracy_test.cpp;
// glibc's x^y 1.5, expm1 1.5 and tgamma 4.5, mingw-w64's 2.5, 2.5 and 4.5;
// the Windows build's sin and cos are its own, within 1 unit).
#include "power_tail_series.h"

#include <algorithm>
#include <cmath>

#include "pole_constants.h"

namespace power_tail {
namespace {

constexpr int kMaxAsymptoticTerms = 1000;
constexpr int kMaxSmallATerms = 300;
// Up to this pole n the pole's P_n is summed term by term; above it P_n is
// taken as psi(n) with a bound (the pole's part is then far below the
// value: a^(1+p-s) (n-1)! is huge wherever the small-a series serves).
constexpr int kSummedPoleOrder = 64;
// The errors of the library functions, relative (a unit in the last place
// is at most kEpsilon of the value).
constexpr double kExpm1 = 2.5 * kEpsilon;
constexpr double kGamma = 5.0 * kEpsilon;

// The sum of the large-a series in units of a^(-s): R and Q, the remainder
// bound and the rounding bound of R and Q.
struct AsymptoticSum {
    double R = 0.0, Q = 0.0;
    double remainder = kInf;
    double rounding = 0.0;
    int terms = 0;
    bool reached = false;
};

AsymptoticSum asymptotic_sum(double s, double a, double sine, double cosine, double stop_eps,
                             double accept_eps, Part part) {
    AsymptoticSum sum;
    double c = 1.0;  // c_k = (s)_k a^(-k), relative error at most 3k kUnit
    for (int k = 0; k < kMaxAsymptoticTerms;) {
        double *target = (k & 1) == 0 ? &sum.R : &sum.Q;
        const double signed_term = (k & 2) == 0 ? c : -c;
        *target += signed_term;
        sum.rounding += std::fabs(c) * (3.0 * k) * kUnit +
                        std::min(kUnit * std::fabs(*target), std::fabs(c));
        const double next = c * (s + k) / a;
        ++k;
        sum.terms = k;
        if (next == 0.0) {  // an integer s <= 0: the sum has ended, exactly
            sum.remainder = 0.0;
            sum.reached = true;
            return sum;
        }
        if (!std::isfinite(next)) return sum;
        if (s + k > 0.0) {  // the remainder bound holds from here on
            const double value = part == Part::imaginary ? sum.R * cosine + sum.Q * sine
                                                          : sum.Q * cosine - sum.R * sine;
            sum.remainder = 2.0 * std::fabs(next);
            if (sum.remainder <= stop_tolerance(stop_eps, value)) {
                sum.reached = true;
                return sum;
            }
            if (std::fabs(next) >= std::fabs(c)) {  // past the smallest term
                sum.reached = sum.remainder <= stop_tolerance(accept_eps, value);
                return sum;
            }
        }
        c = next;
    }
    return sum;
}

// J = a^(-s) e^(ia) (Q + iR) from the sums, with the bound of its error:
// the remainder and rounding of the sums, the errors of the power (2.5
// units), sin and cos (1.5 each), and of the products and the sum (4 half
// units): at most 6 kEpsilon of |R| + |Q|, 8 with the power split. Where a^(-s) overflows it is taken as h*h with
// h = a^(-s/2), so that a value below the largest double stays finite.
TailJ scaled_sum(const AsymptoticSum &sum, double s, double a, double sine, double cosine) {
    const double re = sum.Q * cosine - sum.R * sine;
    const double im = sum.R * cosine + sum.Q * sine;
    const double sums = std::fabs(sum.R) + std::fabs(sum.Q);
    const double bound = sum.remainder + sum.rounding + 6.0 * kEpsilon * sums;
    TailJ j;
    const double scale = power(a, -s);
    if (scale < kInf) {
        j.re = scale * re;
        j.im = scale * im;
        j.bound = scale * bound + 2.0 * kTiny;
    } else {
        const double half = power(a, -0.5 * s);
        j.re = (half * re) * half;
        j.im = (half * im) * half;
        j.bound = (half * (bound + 2.0 * kEpsilon * sums)) * half + 2.0 * kTiny;
    }
    j.terms = sum.terms;
    return j;
}

// n! for 0 <= n <= 170 by its product (exact up to 22!), with the bound of
// its rounding.
Bounded factorial(int n) {
    Bounded f{1.0, 0.0, 0};
    for (int j = 2; j <= n; ++j) f.value *= j;
    f.bound = f.value * (n > 22 ? (n - 22) * kUnit : 0.0);
    return f;
}

// P_n(d) for an integer n >= 1 and |d| <= 1/2 (power_tail_series.h), with
// the bound of its error.
Bounded pole_p(int n, double d) {
    Bounded p;
    if (n > kSummedPoleOrder) {
        // psi(n) = ln n - 1/(2n) - 1/(12 n^2) + (below 1/(120 n^4)), and
        // |P_n(d) - psi(n)| <= 2 |d| (its derivative: at most 1 from U,
        // and sum_j L'(d/j)/j^2 <= 1 with L' <= 1.3 at |d/j| <= 1/4).
        const double m = n;
        p.value = std::log(m) - 0.5 / m - 1.0 / (12.0 * m * m);
        p.bound = 2.0 * std::fabs(d) + 1.0 / (120.0 * m * m * m * m) + 4.0 * kEpsilon * p.value;
        return p;
    }
    double u = kPolePolynomial[0];
    for (int i = 1; i <= kPoleDegree; ++i) u = u * d + kPolePolynomial[i];
    // Horner on terms that fall by at least half each (|d| <= 1/2): within
    // two roundings of |U|, and the polynomial within 2.1e-17 of U.
    double sum = u;
    double terms = 0.0;
    for (int j = 2; j < n; ++j) {
        // -log(1 - d/j)/d = L(x)/j with x = d/j and L(x) = -log1p(-x)/x > 0:
        // log1p and three roundings, and one for the sum.
        const double x = d / j;
        const double L = x == 0.0 ? 1.0 : -std::log1p(-x) / x;
        const double term = L / j;
        sum += term;
        terms += term;
    }
    if (n == 1) {
        // P_1 = U - L(d), Gamma(1 - d) being Gamma(2 - d) / (1 - d): log1p
        // and a rounding, and one for the difference.
        const double L = d == 0.0 ? 1.0 : -std::log1p(-d) / d;
        sum -= L;
        terms += L;
    }
    p.value = sum;
    p.bound = (2.0 * kUnit + 2.1e-17) * std::fabs(u) + (4.0 * kUnit + kFunctionError) * terms +
              kUnit * std::fabs(sum);
    return p;
}

// The pole's part at s = n - d: T(s, 0) minus the term k = K = (n-1)/2 of
// the series together (power_tail_series.h), where |d (P - ln a)| <= 1.
// Returns false where that is not so (the two parts are then apart). The
// same for either part; a template on it only so that each tail's series
// has its own copy, which the compiler then puts inline in it.
template <Part>
bool pole_part(int n, double d, double log_a, Bounded *t) {
    const Bounded p = pole_p(n, d);
    const double gap = p.value - log_a;
    const double z = d * gap;
    if (!(std::fabs(z) <= 1.0)) return false;
    const double e = z == 0.0 ? 1.0 : std::expm1(z) / z;
    // a^d = exp(d ln a), with |d ln a| <= 1 + |d| P <= 4 for n up to 64
    // (the rounding of d ln a, relative kUnit, and of ln a move a^d by
    // |d ln a| 2 kUnit).
    const double d_log_a = d * log_a;
    const double power = std::exp(d_log_a);
    // 1/(n-1)!: 0 where (n-1)! overflows, far below every value it joins.
    const double inverse_factorial = n - 1 <= 170 ? 1.0 / factorial(n - 1).value : 0.0;
    const int K = (n - 1) / 2;
    const double sign = (K % 2 == 0) ? 1.0 : -1.0;
    t->value = sign * inverse_factorial * power * gap * e;
    // The products and quotients (8 roundings), exp, expm1, the rounding of
    // z (E moves by at most |z| kUnit relative), of d ln a and of (n-1)!;
    // and the errors of P and ln a, whose effect is at most e^|z| <=
    // 1 + 2|z| times C a^d (the derivative of a^d (P - ln a) E with respect
    // to P is C a^d e^z).
    const double relative = 8.0 * kUnit + kFunctionError + kExpm1 + (std::fabs(d_log_a) + 1.0) * 2.0 * kUnit +
                            (n - 1 > 22 ? (n - 23) * kUnit : 0.0);
    t->bound = std::fabs(t->value) * relative +
               (1.0 + 2.0 * std::fabs(z)) * inverse_factorial * power *
                   (p.bound + kUnit * std::fabs(log_a)) +
               kTiny;
    return true;
}

// The part's tail at a = 0 (tail_at_zero), for either part. With
// p = 1 (I) the factor of Gamma(1 - s) is cos(pi s/2) and that of the
// reflected form sin(pi s/2); with p = 0 (C) the other way round.
template <Part part>
Bounded tail_at_zero_of(double s) {
    constexpr bool sine_tail = part == Part::imaginary;
    Bounded r;
    r.terms = 1;
    if (sine_tail && s == 1.0) {
        r.value = kHalfPi;
        r.bound = kUnit * kHalfPi;
        return r;
    }
    double sine, cosine;
    sin_cos_half_pi(s, &sine, &cosine);
    const double low = sine_tail ? cosine : sine;    // Gamma(1 - s)'s factor
    const double high = sine_tail ? sine : cosine;   // the reflected form's
    if (s <= 0.0 && s >= -170.0 && std::floor(s) == s) {  // (-s)! times 0 or +-1
        const Bounded f = factorial(static_cast<int>(-s));
        r.value = f.value * low;
        r.bound = f.bound;
        return r;
    }
    if (s < 0.5) {
        const double x = 1.0 - s;
        const double gamma = std::tgamma(x);
        // The rounding of 1 - s moves Gamma by x |psi(x)| kUnit relative,
        // below x (|ln x| + 1) kUnit.
        const double argument = x * (std::fabs(std::log(x)) + 1.0) * kUnit;
        if (gamma < kInf) {
            r.value = gamma * low;
            r.bound = std::fabs(r.value) * (kGamma + kFunctionError + kUnit + argument);
            return r;
        }
        // Gamma(1 - s) overflows (1 - s > 171.6): the product by way of
        // logarithms, with lgamma (log_gamma, power_tail.h; within 10 units
        // of its value there): the error of the logarithm, relative to it,
        // is that of the value.
        const double log_size = log_gamma(x) + std::log(std::fabs(low));
        const double size = std::exp(log_size);
        r.value = std::copysign(size, low);
        r.bound = size * ((std::fabs(log_size) + 1.0) * 12.0 * kEpsilon + argument);
        return r;
    }
    // pi / (2 Gamma(s) sin(pi s/2)) (I), pi / (2 Gamma(s) cos(pi s/2)) (C);
    // Gamma(s) overflows from s = 171.6 on, where the value is below 1e-300
    // and is taken as 0.
    const double gamma = std::tgamma(s);
    r.value = gamma < kInf ? kHalfPi / (gamma * high) : 0.0;
    r.bound = std::fabs(r.value) * (kGamma + kFunctionError + 3.0 * kUnit) + kTiny;
    return r;
}

// The small-a series of the part (small_a_series), with p = 1 for I and
// p = 0 for C (power_tail_series.h): the poles at s = 2K + 1 + p, the terms
// a^(2k) / (2k+p)! over 2k + 1 + p - s, times a^(1+p-s).
template <Part part>
bool small_a_series_of(double s, double a, double stop_eps, Bounded *i) {
    constexpr bool sine_tail = part == Part::imaginary;
    constexpr double p = sine_tail ? 1.0 : 0.0;
    // a^(1+p-s), taken as h*h with h = a^((1+p)/2 - s/2) where it overflows
    // (tiny a, s > 1 + p).
    const double full = power(a, (1.0 + p) - s);
    const bool split = !(full < kInf);
    const double half = split ? power(a, (0.5 + 0.5 * p) - 0.5 * s) : 0.0;
    auto times_power = [&](double x) { return split ? (half * x) * half : full * x; };
    // The scale max(a, 1)^(-s), for the early stop only.
    double scale = 1.0;
    if (a >= 1.0) scale = sine_tail ? full / (a * a) : full / a;

    // The pole at s = n = 2K + 1 + p near s (|n - s| <= 1/2): combined with
    // its term k = K where that avoids cancellation. From n = 172 on, (n-1)!
    // exceeds the largest double and the pole's part, (g(d) - a^d) / (d
    // (n-1)!) in size, at most max(e^(d P), a^d) |P - ln a| / (n-1)! with
    // P <= ln n + 1 and e^(d P) <= 3 sqrt(n), is taken as 0 with that bound
    // (far below the value, which is at least a^(1-s)/s there), and its term
    // is left out of the sum (it lies beyond the sum's reach from n = 600)
    // and of the remainder's bound.
    Bounded head;  // T(s, 0), or the pole's part
    int skipped = -1;        // the term taken with the pole
    double pole = kNaN;      // its s, where there is one
    bool far_pole = false;   // n > 171: the sum may stop before the term
    const double n_double = sine_tail ? 2.0 * std::nearbyint(0.5 * s)
                                      : 2.0 * std::nearbyint(0.5 * (s - 1.0)) + 1.0;
    const double d = n_double - s;
    if (n_double >= 1.0 + p && std::fabs(d) <= kPoleHalfWidth) {
        if (n_double > 171.0) {
            const double log_a = std::fabs(std::log(a));
            head.value = 0.0;
            head.bound = 3.0 * std::exp(-log_gamma(n_double)) * (3.0 * std::sqrt(n_double) + std::pow(a, d)) *
                             (std::log(n_double) + 1.0 + log_a) +
                         kTiny;
            pole = n_double;
            far_pole = true;
            if (n_double < 2.0 * kMaxSmallATerms) skipped = (static_cast<int>(n_double) - 1) / 2;
        } else {
            const int n = static_cast<int>(n_double);
            if (pole_part<part>(n, d, std::log(a), &head)) {
                skipped = (n - 1) / 2;
                pole = n_double;
            }
        }
    }
    if (std::isnan(pole)) head = tail_at_zero_of<part>(s);

    const double a2 = a * a;
    double q = 1.0;  // a^(2k) / (2k+p)!, relative error at most 3k kUnit
    double sum = 0.0, rounding = 0.0, remainder = kInf;
    int k = 0;
    for (; k < kMaxSmallATerms; ++k) {
        if (k != skipped) {
            const double e = (2.0 * k + (1.0 + p)) - s;
            const double term = ((k & 1) == 0 ? q : -q) / e;
            sum += term;
            rounding += std::fabs(term) * (3.0 * k + 2.0) * kUnit +
                        std::min(kUnit * std::fabs(sum), std::fabs(term));
        }
        const double next_q = q * a2 / ((2.0 * k + (1.0 + p)) * (2.0 * k + (2.0 + p)));
        const double next_e = (2.0 * k + (3.0 + p)) - s;
        const double step = (2.0 * k + (3.0 + p)) * (2.0 * k + (4.0 + p));
        if ((k > skipped || far_pole) && a2 < step) {
            // The terms after k: where every later exponent is positive they
            // alternate and fall (a^2 < step, the least ratio of a later
            // term's denominator to the one before), and the first bounds
            // the rest. Otherwise (s > 2k + 3 + p) their sizes q_j/|e_j| are
            // at most q_j/m, m the least |e_j| of the terms left (at the
            // poles nearest s), and the q_j fall at least by the ratio
            // a^2/step.
            if (next_e > 0.0) {
                remainder = next_q / next_e;
            } else {
                const double low = sine_tail ? 2.0 * std::floor(0.5 * s)
                                             : 2.0 * std::floor(0.5 * (s - 1.0)) + 1.0;
                double m = next_e < 0.0 ? std::fabs(next_e) : 0.0;
                for (double nearest : {low, low + 2.0}) {
                    if (nearest >= 2.0 * k + (3.0 + p) && nearest != pole) {
                        m = std::fmin(m, std::fabs(nearest - s));
                    }
                }
                remainder = next_q / ((1.0 - a2 / step) * m);
            }
            const double value = head.value - times_power(sum);
            if (times_power(remainder) <= stop_tolerance(stop_eps, value / scale) * scale ||
                next_q == 0.0) {
                ++k;
                break;
            }
        }
        q = next_q;
    }
    if (k >= kMaxSmallATerms) return false;
    i->value = head.value - times_power(sum);
    i->terms = k;
    if (!std::isfinite(i->value)) {
        i->bound = kInf;
        return true;
    }
    // The head's error, the remainder, the sum's rounding, a^(1+p-s) (2.5
    // units, twice that and a product split), the product and the
    // difference.
    i->bound = head.bound + times_power(remainder + rounding + std::fabs(sum) * (split ? 6.0 : 3.0) * kEpsilon) +
               kUnit * std::fabs(i->value) + 2.0 * kTiny;
    return true;
}

}  // namespace

bool large_a_series(double s, double a, double stop_eps, double accept_eps, Part part,
                    TailJ *j) {
    double sine, cosine;
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    const AsymptoticSum sum = asymptotic_sum(s, a, sine, cosine, stop_eps, accept_eps, part);
    if (!sum.reached) return false;
    *j = scaled_sum(sum, s, a, sine, cosine);
    return true;
}

bool integer_s_closed_form(double s, double a, TailJ *j) {
    if (!(s <= 0.0 && s >= -170.0 && std::floor(s) == s)) return false;
    const int n = static_cast<int>(-s);
    if (a == 0.0) {
        // i^(n+1) n!
        const Bounded f = factorial(n);
        *j = TailJ{};
        const double values[4] = {f.value, 0.0, -f.value, 0.0};
        j->re = values[(n + 1) & 3];
        j->im = values[n & 3];
        j->bound = f.bound;
        j->terms = 1;
        return std::isfinite(f.value);
    }
    const double x = std::fabs(a);
    double sine, cosine;
    quadrature_detail::sine_and_cosine(x, &sine, &cosine);
    if (x < 1.0) {
        // The terms d_k = (s)_k x^(n-k) from the last, d_n = (-1)^n n!, down
        // (d_(k-1) = d_k x / (s+k-1)), which neither overflow nor underflow
        // before they fall below the value: J = e^(ix) (Q + iR) with R and Q
        // the even and odd sums as above.
        const Bounded f = factorial(n);
        double d = (n % 2 == 0) ? f.value : -f.value;  // relative error 3(n-k) kUnit, and n!'s
        double R = 0.0, Q = 0.0, rounding = 0.0;
        for (int k = n; k >= 0; --k) {
            double *target = (k & 1) == 0 ? &R : &Q;
            *target += (k & 2) == 0 ? d : -d;
            rounding += std::fabs(d) * (3.0 * (n - k) * kUnit + (f.value > 0.0 ? f.bound / f.value : 0.0)) +
                        std::min(kUnit * std::fabs(*target), std::fabs(d));
            if (k > 0) d = d * x / (s + (k - 1));
        }
        *j = TailJ{};
        j->re = Q * cosine - R * sine;
        j->im = R * cosine + Q * sine;
        j->bound = rounding + 4.0 * kEpsilon * (std::fabs(R) + std::fabs(Q)) + 2.0 * kTiny;
        j->terms = n + 1;
    } else {
        const AsymptoticSum sum = asymptotic_sum(s, x, sine, cosine, 0.0, 0.0, Part::imaginary);
        if (!sum.reached) return false;
        *j = scaled_sum(sum, s, x, sine, cosine);
    }
    if (!(std::isfinite(j->bound))) return false;
    if (a < 0.0) {  // J(s, -x) = (-1)^(1-s) conj(J(s, x)), -s = n
        if (n % 2 == 0) {
            j->re = -j->re;
        } else {
            j->im = -j->im;
        }
    }
    return true;
}

Bounded tail_at_zero(Part part, double s) {
    return part == Part::imaginary ? tail_at_zero_of<Part::imaginary>(s) : tail_at_zero_of<Part::real>(s);
}

bool small_a_series(Part part, double s, double a, double stop_eps, Bounded *value) {
    return part == Part::imaginary ? small_a_series_of<Part::imaginary>(s, a, stop_eps, value)
                                   : small_a_series_of<Part::real>(s, a, stop_eps, value);
}

}  // namespace power_tail
