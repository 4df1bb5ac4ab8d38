// The sine-power routine of an older commit, in a namespace of its own, so
// that before_after can time it beside today's in one process. CMake copies
// that commit's quadrature/ into the build tree (BENCH_OLD_RULE_COMMIT) and
// writes old_quadrature_std_headers.h, the standard headers it includes:
// those are included here first, outside the namespace, so that the copies'
// own includes of them are empty inside it. Only the commit's public entry
// and its integrand SinePowerIntegrand (point by point and in blocks, as it
// is since the rule evaluates blocks) are used, so that any commit builds
// here, before the rule was split into parts and after.
#include "old_rule.h"

#include "old_quadrature_std_headers.h"

namespace old_rule {
#include "old_quadrature/sine_power_tail_integral.cpp"

double integrand_floor(const Points &points, double s, double *values) {
    const SinePowerIntegrand integrand{s};
    const double *x = points.points.data();
    double *y = values;
    for (int count : points.calls) {
        if (count == 1) {
            *y = integrand(*x);
        } else {
            integrand.block(x, y, count);
        }
        x += count;
        y += count;
    }
    double sum = 0.0;
    for (size_t i = 0; i < points.points.size(); ++i) sum += values[i];
    return sum;
}

void integral(double a, double s, double eps, double *value, double *error) {
    sine_power_tail_integral(a, s, 1.0, eps, value, error);
}

}  // namespace old_rule
