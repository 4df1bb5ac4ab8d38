#include "sine_power_tail_integral.h"

#include "fourier_tail_rule.h"
#include "sine_power_integrand.h"

void sine_power_tail_integral(double a, double s, double omega, double eps,
                              double *integral, double *error) {
    fourier_tail_rule(SinePowerIntegrand{s}, a, omega, eps, integral, error);
}
