// The sine-power routine of an older commit, in a namespace of its own, so
// that before_after can time it beside today's in one process. CMake copies
// that commit's quadrature/ headers and sources into the build tree
// (BENCH_OLD_RULE_COMMIT) and writes old_quadrature_std_headers.h, the
// standard headers they include: those are included here first, outside
// the namespace, so that the copies' own includes of them are empty inside
// it. The commit's integrand must be SinePowerIntegrand (point by point and
// in blocks), as it is since the rule evaluates blocks.
#include "old_rule.h"

#include "old_quadrature_std_headers.h"

namespace old_rule {
#include "old_quadrature/sine_power_tail_integral.cpp"

namespace {

// The commit's integrand, recording the points and the calls.
struct Recorder {
    SinePowerIntegrand integrand;
    Points *out;
    double operator()(double x) {
        out->points.push_back(x);
        out->calls.push_back(1);
        return integrand(x);
    }
    void block(const double *x, double *y, int count) {
        out->points.insert(out->points.end(), x, x + count);
        out->calls.push_back(count);
        integrand.block(x, y, count);
    }
};

}  // namespace

Points evaluation_points(double a, double s, double eps) {
    Points points;
    double value, error;
    fourier_tail_rule(Recorder{SinePowerIntegrand{s}, &points}, a, 1.0, eps, &value, &error);
    return points;
}

double floor(const Points &points, double s, double *values) {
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
