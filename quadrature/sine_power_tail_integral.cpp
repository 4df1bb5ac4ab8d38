#include "sine_power_tail_integral.h"

#include "fourier_tail_rule.h"
#include "negative_lower_limit.h"
#include "sine_power_integrand.h"
#include "sine_power_tail_shared_nodes.h"

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error) {
    sine_power_tail_at_lower_limit(
        [=](double lower, double *rule_integral, double *rule_error) {
            fourier_tail_rule(SinePowerIntegrand{s}, lower, omega, eps, rule_integral,
                              rule_error);
        },
        a, s, omega, eps, integral, error);
}

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              FourierTailNodeTable &nodes, double *integral, double *error) {
    nodes.prepare(eps, omega);
    sine_power_tail_at_lower_limit(
        [s, &nodes](double lower, double *rule_integral, double *rule_error) {
            fourier_tail_rule(SinePowerIntegrand{s}, lower, nodes, rule_integral, rule_error);
        },
        a, s, omega, eps, integral, error);
}
