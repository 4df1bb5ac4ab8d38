/*
 * Both forms of the plain call end in one template over the rounded-point integrand, differing
 * only in who owns the node table.
 */
#include "sine_power_tail_integral.h"

#include "sine_power_integrand.h"
#include "sine_power_tail_entries.h"
#include "sine_power_tail_worker_table.h"

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error) {
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    sine_power_tail_integral(a, s, omega, eps, nodes, integral, error);
}

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              FourierTailNodeTable &nodes, double *integral, double *error) {
    // The two s values must agree: the integrand computes with its own copy, the lower-limit
    // handling with the argument.
    sine_power_tail_integral_with(SinePowerIntegrand{s}, a, s, omega, eps, nodes, integral,
                                  error);
}
