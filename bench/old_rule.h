// The sine-power routine of an older commit (old_rule.cpp and
// old_rule_points.cpp), for before_after and shared_nodes.
#ifndef BENCH_OLD_RULE_H
#define BENCH_OLD_RULE_H

#include <vector>

namespace old_rule {

// sine_power_tail_integral(a, s, 1, eps) as that commit computes it.
void integral(double a, double s, double eps, double *value, double *error);

// The points at which that call evaluates its integrand, in its order, and
// the sizes of its successive calls of the integrand (1 for a single point,
// the block's size for a block).
struct Points {
    std::vector<double> points;
    std::vector<int> calls;
};
Points evaluation_points(double a, double s, double eps);

// The commit's integrand at those points with the same calls, in that order
// (a single point as one value, a block as one block): the work of its
// integrand in its calls, with nothing of the rule around it. Returns the
// sum of the values; values holds points.size() doubles.
double integrand_floor(const Points &points, double s, double *values);

}  // namespace old_rule

#endif  // BENCH_OLD_RULE_H
