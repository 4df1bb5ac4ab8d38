// sine_power_tail_integral_accurate: the rule of sine_power_tail_integral
// with the integrand at the exact points (sine_power_exact_integrand.h),
// and, where the singular point x = 0 lies just below the lower limit, the
// integral up to 1 by its power series.
#include <cmath>
#include <limits>

#include "fourier_tail_rule.h"
#include "negative_lower_limit.h"
#include "sine_power_exact_integrand.h"
#include "sine_power_tail_integral.h"
#include "sine_power_tail_shared_nodes.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kEpsilon = std::numeric_limits<double>::epsilon();

// The rule at omega 1 with its nodes computed as it goes, or from a table
// (prepared for eps and omega 1).
struct RuleAtExactPoints {
    FourierTailNodeTable *nodes;
    void operator()(double a, double s, double eps, double *integral, double *error) const {
        if (nodes == nullptr) {
            fourier_tail_rule(SinePowerExactIntegrand{s}, a, 1.0, eps, integral, error);
        } else {
            fourier_tail_rule(SinePowerExactIntegrand{s}, a, *nodes, integral, error);
        }
    }
};

// The integral from a to 1 of x^(-s) sin(x), 0 <= a < 1, by the power series
// of sin integrated term by term:
//
//   sum over k of (-1)^k / (2k+1)! * J_k,   J_k = (1 - a^e) / e,  e = 2k + 2 - s,
//
// with J_k = -ln a where e = 0 and 1/e at a = 0 (e > 0 there: the caller
// takes a = 0 only for s < 2). J_k is written without cancellation:
// -expm1(e ln a)/e where |e ln a| is small, (1 - a^e)/e with pow otherwise
// (pow keeps a^e accurate where e ln a is large; e is exact there, since
// e < 0 means 2k + 2 < s). The terms alternate and fall by about
// a^2/((2k+2)(2k+3)) each; the sum stops at the first term below 2^-60 of
// it, which bounds what is left.
struct Series {
    double sum;       // the value
    double abs_sum;   // sum of |terms|, for the rounding
    double omitted;   // bound of the terms left out
    bool overflowed;  // a term or the sum is not finite
};

Series integral_up_to_one(double s, double a) {
    const double log_a = std::log(a);  // -inf at a = 0, unused there
    double inverse_factorial = 1.0;    // 1/(2k+1)!
    Series series{0.0, 0.0, 0.0, false};
    for (int k = 0; k < 100; ++k) {
        if (k > 0) inverse_factorial /= (2.0 * k) * (2.0 * k + 1.0);
        const double e = (2.0 * k + 2.0) - s;
        double J;
        if (e == 0.0) {
            J = -log_a;
        } else if (a == 0.0) {
            J = 1.0 / e;
        } else {
            const double z = e * log_a;
            J = std::fabs(z) < 0.5 ? -std::expm1(z) / e : (1.0 - std::pow(a, e)) / e;
        }
        const double term = (k % 2 == 0 ? inverse_factorial : -inverse_factorial) * J;
        series.sum += term;
        series.abs_sum += std::fabs(term);
        series.omitted = std::fabs(term);
        if (!std::isfinite(series.abs_sum)) {
            // The value exceeds the largest double. Stopping at the first
            // term past it leaves the sum with that term's sign (the terms
            // fall from the first on); a later one would make it NaN.
            series.overflowed = true;
            break;
        }
        if (k > 0 && std::fabs(term) <= 0x1p-60 * std::fabs(series.sum)) break;
    }
    return series;
}

// 0 <= a, or a NaN: the rule alone, except where the singular point x = 0
// lies below a < 1 with s > 1: there the rule from 1 plus the series up to 1.
// s is not +-Inf, and a = 0 comes only with s < 2 (negative_lower_limit.h
// answers s = +-Inf, and a = 0 with s >= 2, before).
void at_or_above_zero(const RuleAtExactPoints &rule_at_exact_points, double a, double s,
                      double eps, double *integral, double *error) {
    if (!(s > 1.0 && a >= 0.0 && a < 1.0)) {
        rule_at_exact_points(a, s, eps, integral, error);
        return;
    }
    double tail, tail_error;
    rule_at_exact_points(1.0, s, eps, &tail, &tail_error);
    const Series head = integral_up_to_one(s, a);
    if (head.overflowed && std::isfinite(tail)) {
        // The first term, a^(2-s)/(s-2) for tiny a, carries the value: it
        // exceeds the largest double.
        *integral = std::copysign(kInf, head.sum);
        *error = -kInf;
        return;
    }
    *integral = tail + head.sum;
    if (!(tail_error >= 0.0)) {  // not converged, or NaN: the rule's status
        *error = tail_error;
        return;
    }
    // The rule's estimate, the terms left out, and the rounding of the
    // terms (a few units each) and of the sums.
    *error = tail_error + head.omitted + 4.0 * kEpsilon * head.abs_sum +
             2.0 * kEpsilon * std::fabs(*integral);
    // A non-negative estimate is finite and comes with a finite integral,
    // as the rule's: the sum of two finite parts, or of their bounds, can
    // still overflow.
    if (!std::isfinite(*integral) || *error == kInf) *error = -kInf;
}

// The sign of a NaN result depends on which operand of an operation the
// compiler happens to name first, which can differ from build to build and
// between the code for single calls and the array function's: the entry
// returns every NaN as the quiet NaN, so that all give the same bits.
void with_one_nan(double *integral, double *error) {
    if (std::isnan(*integral)) *integral = kNaN;
    if (std::isnan(*error)) *error = kNaN;
}

}  // namespace

void sine_power_tail_integral_accurate(double a, double s, double eps, double *integral,
                                       double *error) {
    // The outcomes without a rule call and a < 0 as in the plain routine
    // (negative_lower_limit.h), around the rule-or-series call for a >= 0.
    sine_power_tail_at_lower_limit(
        [=](double lower, double *part_integral, double *part_error) {
            at_or_above_zero(RuleAtExactPoints{nullptr}, lower, s, eps, part_integral,
                             part_error);
        },
        a, s, 1.0, eps, integral, error);
    with_one_nan(integral, error);
}

void sine_power_tail_integral_accurate(double a, double s, double eps,
                                       FourierTailNodeTable &nodes, double *integral,
                                       double *error) {
    nodes.prepare(eps, 1.0);
    sine_power_tail_at_lower_limit(
        [=, &nodes](double lower, double *part_integral, double *part_error) {
            at_or_above_zero(RuleAtExactPoints{&nodes}, lower, s, eps, part_integral,
                             part_error);
        },
        a, s, 1.0, eps, integral, error);
    with_one_nan(integral, error);
}
