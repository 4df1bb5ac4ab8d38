// The points of the older commit's routine (old_rule.h), recorded through
// its public entry: its quadrature/ (copied by CMake, as for old_rule.cpp)
// compiled once more, in a namespace of its own, with its integrand
// SinePowerIntegrand replaced by one that records each call and hands it on
// to the commit's own. The commit's header of the integrand is included
// first, inside a namespace below, so that the entry's own include of it
// (the same include guard) is empty and its SinePowerIntegrand is the
// recording one; a commit whose header had another guard would define the
// name twice and not build, rather than record nothing.
#include "old_rule.h"

#include "old_quadrature_std_headers.h"

namespace old_rule_points {

namespace original {
#include "old_quadrature/sine_power_integrand.h"
}

// Where the calls of the integrand go, for the one call of the entry that
// evaluation_points makes at a time (a benchmark's single thread).
old_rule::Points *recording = nullptr;

struct SinePowerIntegrand {
    double s;
    double operator()(double x) const {
        recording->points.push_back(x);
        recording->calls.push_back(1);
        return original::SinePowerIntegrand{s}(x);
    }
    void block(const double *x, double *y, int count) const {
        recording->points.insert(recording->points.end(), x, x + count);
        recording->calls.push_back(count);
        original::SinePowerIntegrand{s}.block(x, y, count);
    }
};

#include "old_quadrature/sine_power_tail_integral.cpp"

}  // namespace old_rule_points

old_rule::Points old_rule::evaluation_points(double a, double s, double eps) {
    Points points;
    old_rule_points::recording = &points;
    double value, error;
    old_rule_points::sine_power_tail_integral(a, s, 1.0, eps, &value, &error);
    old_rule_points::recording = nullptr;
    return points;
}
