// A C++ user's program: calls the installed core's two entries as the
// README shows and prints, for each, the integral and its error estimate.
#include <cstdio>

#include "quadrature/sine_power_tail_integral.h"

// The header declares the two entries alone: a user's own names that the
// core uses internally (its integrand's) do not collide with them.
static const int sine_power_integrand = 1, sine_power_integrand_block = 2;
struct SinePowerIntegrand {};

int main() {
    double integral, error;
    sine_power_tail_integral(/*a=*/1.0, /*s=*/1.0, /*omega=*/1.0, /*eps=*/1e-15,
                             &integral, &error);
    (void)SinePowerIntegrand{};
    (void)(sine_power_integrand + sine_power_integrand_block);
    std::printf("%.17g %.17g\n", integral, error);
    sine_power_tail_integral_accurate(/*a=*/1.0, /*s=*/1.0, /*eps=*/1e-15, &integral, &error);
    std::printf("%.17g %.17g\n", integral, error);
    return 0;
}
