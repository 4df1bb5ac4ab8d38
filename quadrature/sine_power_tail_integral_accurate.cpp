// sine_power_tail_integral_accurate: each (s, a, eps) by the method of its
// region (sine_power_tail_regions.h), the rule's calls at the exact points
// (sine_power_rule_at_exact_points.h), with or without the caller's node
// table.
#include "sine_power_rule_at_exact_points.h"
#include "sine_power_tail_integral.h"
#include "sine_power_tail_regions.h"
#include "sine_power_tail_shared_nodes.h"

void sine_power_tail_integral_accurate(double a, double s, double eps, double *integral,
                                       double *error) {
    power_tail::sine_power_tail_by_regions(SinePowerRuleAtExactPoints{nullptr}, a, s, eps,
                                           integral, error);
}

void sine_power_tail_integral_accurate(double a, double s, double eps,
                                       FourierTailNodeTable &nodes, double *integral,
                                       double *error) {
    power_tail::sine_power_tail_by_regions(SinePowerRuleAtExactPoints{&nodes}, a, s, eps,
                                           integral, error);
}
