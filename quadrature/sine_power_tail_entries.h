// The code of the sine-power entries and of the cosine entry
// (sine_power_tail_integral.h), once each, over their integrand and with the
// nodes from a table. Each entry's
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
// lower limits and exponents it needs); its single call, which makes a
// one-call table (FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall),
// no storage) and calls its table form; and its table form (declared in
// sine_power_tail_worker_table.h), which runs the template with the core's
// integrand. The harness then counts it by running the same template.
#ifndef QUADRATURE_SINE_POWER_TAIL_ENTRIES_H
#define QUADRATURE_SINE_POWER_TAIL_ENTRIES_H

#include "fourier_tail_rule.h"
#include "negative_lower_limit.h"
#include "sine_power_tail_regions.h"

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

// The rule over [lower, inf) at omega 1 on the integrand x^(-s) sin(x) at
// the exact points, for whichever s the accurate entry needs, with the
// nodes from a table: integrand(s) makes that integrand
// (SinePowerExactIntegrand{s}, sine_power_exact_integrand.h, or one that
// gives its values). How the accurate entry runs the rule, wherever it
// does (sine_power_tail_regions.h).
template <class ExactIntegrandOf>
struct RuleAtExactPoints {
    ExactIntegrandOf integrand;
    FourierTailNodeTable &nodes;
    void operator()(double lower, double s, double eps, double *integral, double *error) const {
        fourier_tail_rule(integrand(s), lower, 1.0, eps, nodes, integral, error);
    }
};

}  // namespace quadrature_detail

// sine_power_tail_integral_accurate with integrand(s) the integrand
// x^(-s) sin(x) at the exact points: each (s, a, eps) by the method of its
// region, the rule's calls on that integrand with the nodes from the table.
template <class ExactIntegrandOf>
power_tail::TailRegionReport sine_power_tail_integral_accurate_with(
    ExactIntegrandOf integrand, double a, double s, double eps, FourierTailNodeTable &nodes,
    double *integral, double *error) {
    const quadrature_detail::RuleAtExactPoints<ExactIntegrandOf> rule{integrand, nodes};
    return power_tail::sine_power_tail_by_regions(rule, a, s, eps, integral, error);
}

// cosine_power_tail_integral with integrand(s) the sine's integrand
// x^(-s) sin(x) at the exact points, which the cosine's choice of method
// runs the rule on where it takes the rule (C from I at s + 1, or J from
// two calls): each (s, a, eps) by the method of its region, with the nodes
// from the table.
template <class ExactIntegrandOf>
power_tail::TailRegionReport cosine_power_tail_integral_with(
    ExactIntegrandOf integrand, double a, double s, double eps, FourierTailNodeTable &nodes,
    double *integral, double *error) {
    const quadrature_detail::RuleAtExactPoints<ExactIntegrandOf> rule{integrand, nodes};
    return power_tail::cosine_power_tail_by_regions(rule, a, s, eps, integral, error);
}

#endif  // QUADRATURE_SINE_POWER_TAIL_ENTRIES_H
