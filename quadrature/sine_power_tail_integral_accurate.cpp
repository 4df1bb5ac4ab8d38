// sine_power_tail_integral_accurate: each (s, a, eps) by the method of its
// region (sine_power_tail_regions.h), the rule's calls at the exact points
// (sine_power_exact_integrand.h) with the nodes from a table: the caller's,
// or for a single call one of its own (the entry's code is in
// sine_power_tail_entries.h).
#include "sine_power_exact_integrand.h"
#include "sine_power_tail_entries.h"
#include "sine_power_tail_integral.h"
#include "sine_power_tail_worker_table.h"

namespace {

SinePowerExactIntegrand exact_integrand(double s) { return SinePowerExactIntegrand{s}; }

}  // namespace

void sine_power_tail_integral_accurate(double a, double s, double eps, double *integral,
                                       double *error) {
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    sine_power_tail_integral_accurate(a, s, eps, nodes, integral, error);
}

void sine_power_tail_integral_accurate(double a, double s, double eps,
                                       FourierTailNodeTable &nodes, double *integral,
                                       double *error) {
    sine_power_tail_integral_accurate_with(exact_integrand, a, s, eps, nodes, integral, error);
}
