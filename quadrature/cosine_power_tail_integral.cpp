// cosine_power_tail_integral: each (s, a, eps) by the method of its region
// (sine_power_tail_regions.h, the accurate entry's choice for the cosine
// tail), the rule's calls at the exact points on the sine's integrand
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

void cosine_power_tail_integral(double a, double s, double eps, double *integral, double *error) {
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    cosine_power_tail_integral(a, s, eps, nodes, integral, error);
}

void cosine_power_tail_integral(double a, double s, double eps, FourierTailNodeTable &nodes,
                                double *integral, double *error) {
    cosine_power_tail_integral_with(exact_integrand, a, s, eps, nodes, integral, error);
}
