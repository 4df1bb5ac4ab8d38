#include "sine_power_tail_integral.h"

#include "fourier_tail_rule.h"
#include "negative_lower_limit.h"

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error) {
    sine_power_tail_at_lower_limit(
        [=](double lower, double *rule_integral, double *rule_error) {
            fourier_tail_rule(SinePowerIntegrand{s}, lower, omega, eps, rule_integral,
                              rule_error);
        },
        a, s, integral, error);
}
