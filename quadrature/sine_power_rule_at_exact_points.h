// The accurate entry's one use of the rule (fourier_tail_rule.h): I(s, a)
// by the rule at omega 1 with the integrand at the exact points
// (sine_power_exact_integrand.h), its nodes computed as it goes or taken
// from a table the caller keeps (prepared here for eps and omega 1, when
// the rule is first needed). Internal to the core: not installed.
#ifndef QUADRATURE_SINE_POWER_RULE_AT_EXACT_POINTS_H
#define QUADRATURE_SINE_POWER_RULE_AT_EXACT_POINTS_H

#include "fourier_tail_rule.h"
#include "sine_power_exact_integrand.h"

struct SinePowerRuleAtExactPoints {
    FourierTailNodeTable *nodes;  // null: nodes computed as the rule goes

    void operator()(double a, double s, double eps, double *integral, double *error) const {
        if (nodes == nullptr) {
            fourier_tail_rule(SinePowerExactIntegrand{s}, a, 1.0, eps, integral, error);
        } else {
            nodes->prepare(eps, 1.0);
            fourier_tail_rule(SinePowerExactIntegrand{s}, a, *nodes, integral, error);
        }
    }
};

#endif  // QUADRATURE_SINE_POWER_RULE_AT_EXACT_POINTS_H
