// The code of the two sine-power entries (sine_power_tail_integral.h), once
// each, over their integrand and with the nodes from a table. Each entry's
// .cpp runs it with the core's integrand, for a single call with a table of
// its own (FourierTailNodeTable::kOneCall) and for a caller's table
// (sine_power_tail_worker_table.h); the counting harness
// (harness/counted_rule.h) runs the same code with an integrand that counts
// its evaluations. Internal to the core: not installed.
//
// An entry of this kind is three pieces: its code here, a template over
// its integrand that takes the nodes from a table (and runs the rule
// through fourier_tail_rule(f, lower, omega, eps, nodes, ...), or at the
// exact points through quadrature_detail::RuleAtExactPoints, at whichever
// lower limits it needs); its single call, which makes a one-call table
// (FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall), no storage)
// and calls its table form; and its table form (declared in
// sine_power_tail_worker_table.h), which runs the template with the core's
// integrand. The harness then counts it by running the same template.
#ifndef QUADRATURE_SINE_POWER_TAIL_ENTRIES_H
#define QUADRATURE_SINE_POWER_TAIL_ENTRIES_H

#include <cmath>
#include <limits>
#include <type_traits>

#include "fourier_tail_rule.h"
#include "negative_lower_limit.h"

// sine_power_tail_integral with f the integrand x^(-s) sin(x) at rounded
// points (SinePowerIntegrand{s}, sine_power_integrand.h, or one that
// gives its values).
template <class Integrand>
void sine_power_tail_integral_with(Integrand &&f, double a, double s, double omega, double eps,
                                   FourierTailNodeTable &nodes, double *integral,
                                   double *error) {
    sine_power_tail_at_lower_limit(
        [&](double lower, double *rule_integral, double *rule_error) {
            fourier_tail_rule(f, lower, omega, eps, nodes, rule_integral, rule_error);
        },
        a, s, omega, eps, integral, error);
}

namespace quadrature_detail {

// The rule over [lower, inf) at omega 1 on an integrand f at the exact
// points (SinePowerExactIntegrand{s}, sine_power_exact_integrand.h, or one
// that gives its values), with the nodes from a table: how the accurate
// entry runs the rule, wherever it does.
template <class ExactIntegrand>
struct RuleAtExactPoints {
    ExactIntegrand &f;
    double eps;
    FourierTailNodeTable &nodes;
    void operator()(double lower, double *integral, double *error) const {
        fourier_tail_rule(f, lower, 1.0, eps, nodes, integral, error);
    }
};

// The integral from a to 1 of x^(-s) sin(x), 0 <= a < 1, s < 2 at a = 0,
// by the power series of sin integrated term by term
// (sine_power_tail_integral_accurate.cpp).
struct Series {
    double sum;       // the value
    double abs_sum;   // sum of |terms|, for the rounding
    double omitted;   // bound of the terms left out
    bool overflowed;  // a term or the sum is not finite
};
Series integral_up_to_one(double s, double a);

// 0 <= a, or a NaN: the rule alone, except where the singular point x = 0
// lies below a < 1 with s > 1: there the rule from 1 plus the series up to 1.
// s is not +-Inf, and a = 0 comes only with s < 2 (negative_lower_limit.h
// answers s = +-Inf, and a = 0 with s >= 2, before).
template <class Rule>
void accurate_at_or_above_zero(const Rule &rule, double a, double s, double *integral,
                               double *error) {
    const double kInf = std::numeric_limits<double>::infinity();
    const double kEpsilon = std::numeric_limits<double>::epsilon();
    if (!(s > 1.0 && a >= 0.0 && a < 1.0)) {
        rule(a, integral, error);
        return;
    }
    double tail, tail_error;
    rule(1.0, &tail, &tail_error);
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
// between the code for single calls and the array function's: the accurate
// entry returns every NaN as the quiet NaN, so that all give the same bits.
inline void with_one_nan(double *integral, double *error) {
    if (std::isnan(*integral)) *integral = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(*error)) *error = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace quadrature_detail

// sine_power_tail_integral_accurate with f the integrand x^(-s) sin(x) at
// the exact points: the outcomes without a rule call and a < 0 as in the
// plain routine (negative_lower_limit.h), around the rule-or-series call
// for a >= 0.
template <class ExactIntegrand>
void sine_power_tail_integral_accurate_with(ExactIntegrand &&f, double a, double s, double eps,
                                            FourierTailNodeTable &nodes, double *integral,
                                            double *error) {
    const quadrature_detail::RuleAtExactPoints<std::remove_reference_t<ExactIntegrand>> rule{
        f, eps, nodes};
    sine_power_tail_at_lower_limit(
        [&](double lower, double *part_integral, double *part_error) {
            quadrature_detail::accurate_at_or_above_zero(rule, lower, s, part_integral,
                                                         part_error);
        },
        a, s, 1.0, eps, integral, error);
    quadrature_detail::with_one_nan(integral, error);
}

#endif  // QUADRATURE_SINE_POWER_TAIL_ENTRIES_H
