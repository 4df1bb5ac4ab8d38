// A C++ user's program: calls the installed core as the README shows and
// prints the integral and its error estimate.
#include <cstdio>

#include "quadrature/sine_power_tail_integral.h"

int main() {
    double integral, error;
    sine_power_tail_integral(/*a=*/1.0, /*s=*/1.0, /*omega=*/1.0, /*eps=*/1e-15,
                             &integral, &error);
    std::printf("%.17g %.17g\n", integral, error);
    return 0;
}
