// The sine-power routine of an older commit (old_rule.cpp), for before_after.
#ifndef BENCH_OLD_RULE_H
#define BENCH_OLD_RULE_H

#include <vector>

namespace old_rule {

// sine_power_tail_integral(a, s, 1, eps) as that commit computes it.
void integral(double a, double s, double eps, double *value, double *error);

// The points at which it evaluates its integrand, in its order.
std::vector<double> evaluation_points(double a, double s, double eps);

// Its floor: its integrand at those points, in that order.
double floor(const std::vector<double> &points, double s);

}  // namespace old_rule

#endif  // BENCH_OLD_RULE_H
