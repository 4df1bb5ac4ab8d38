// sine_power_tail_integral_accurate: the rule of sine_power_tail_integral
// with the integrand at the exact points (sine_power_exact_integrand.h),
// and, where the singular point x = 0 lies just below the lower limit, the
// integral up to 1 by its power series (here; the entry's code is in
// sine_power_tail_entries.h).
#include <cmath>

#include "sine_power_exact_integrand.h"
#include "sine_power_tail_entries.h"
#include "sine_power_tail_integral.h"
#include "sine_power_tail_worker_table.h"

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
quadrature_detail::Series quadrature_detail::integral_up_to_one(double s, double a) {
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

void sine_power_tail_integral_accurate(double a, double s, double eps, double *integral,
                                       double *error) {
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    sine_power_tail_integral_accurate(a, s, eps, nodes, integral, error);
}

void sine_power_tail_integral_accurate(double a, double s, double eps,
                                       FourierTailNodeTable &nodes, double *integral,
                                       double *error) {
    sine_power_tail_integral_accurate_with(SinePowerExactIntegrand{s}, a, s, eps, nodes,
                                           integral, error);
}
