// The sine-power routine of an older commit (old_rule.cpp), for before_after.
#ifndef BENCH_OLD_RULE_H
#define BENCH_OLD_RULE_H

#include <vector>

namespace old_rule {

// sine_power_tail_integral(a, s, 1, eps) as that commit computes it.
void integral(double a, double s, double eps, double *value, double *error);

// The points at which it evaluates its integrand, in its order, and the
// sizes of its successive calls of the integrand (1 for a single point,
// the block's size for a block).
struct Points {
    std::vector<double> points;
    std::vector<int> calls;
};
Points evaluation_points(double a, double s, double eps);

// Its floor: its integrand at those points with the same calls, in that
// order (a single point as one value, a block as one block); the sum of the
// values. values holds points.size() doubles.
double floor(const Points &points, double s, double *values);

}  // namespace old_rule

#endif  // BENCH_OLD_RULE_H
