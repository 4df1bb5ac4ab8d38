// The sine-power routine of an older commit, in a namespace of its own, so
// that before_after can time it beside today's in one process. CMake copies
// that commit's quadrature/ sources into the build tree (BENCH_OLD_RULE_COMMIT).
#include "old_rule.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace old_rule {
#include "old_quadrature/sine_power_tail_integral.cpp"

std::vector<double> evaluation_points(double a, double s, double eps) {
    std::vector<double> points;
    double integral, error;
    fourier_tail_rule(
        [&](double x) {
            points.push_back(x);
            return sine_power_integrand(x, s);
        },
        a, 1.0, eps, &integral, &error);
    return points;
}

double floor(const std::vector<double> &points, double s) {
    double sum = 0.0;
    for (double x : points) sum += sine_power_integrand(x, s);
    return sum;
}

void integral(double a, double s, double eps, double *value, double *error) {
    sine_power_tail_integral(a, s, 1.0, eps, value, error);
}

}  // namespace old_rule
