// The sine-power routine of an older commit (old_rule.h) against today's,
// side by side in one process (side_by_side.h): for every benchmark case at
// eps 1e-10 and 1e-15 (one group each, all groups in every round), the old
// module, its floor (its points in its order), today's module and today's
// floor (Floor) run in interleaved batches, and per round: old/old floor,
// new/new floor and new/old module time. The floors are the same work for
// both: each rule's integrand at its own points, with its own calls (single
// points and blocks). Last, a line saying on how many of the cases the two
// give the same two doubles, bit for bit (a check of "no change of
// results", not of speed), and the cases where they differ.
//
// Build: cmake -DBENCH_OLD_RULE_COMMIT=<commit> ... --target before_after
// (scripts/bench.sh does, against the previous commit)
// Usage: before_after [--rounds N] [--batch-us T]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "old_rule.h"
#include "quadrature/sine_power_tail_integral.h"
#include "side_by_side.h"

int main(int argc, char **argv) {
    SideBySideOptions options;
    if (!read_side_by_side_options(argc, argv, false, &options)) return 2;
    const int rounds = options.rounds;
    const double batch_us = options.batch_us;
    std::printf("s\ta\teps\told_ns\tnew_ns\told/old_floor [q25-q75]\tnew/new_floor [q25-q75]\tnew/old [q25-q75]\n");
    struct Measured {
        BenchCase c;
        double eps;
        old_rule::Points old_points;
        std::vector<double> old_values;
    };
    std::deque<Measured> measured;  // stable addresses for the contenders
    std::deque<Floor> floors;
    std::vector<std::vector<Contender>> groups;
    using Integral = void (*)(double, double, double, double, double *, double *);
    const auto module_batch = [](const Measured &m, Integral integral) {
        return [&m, integral](long calls) {
            double sum = 0.0, value, error;
            for (long k = 0; k < calls; ++k) {
                integral(m.c.a, m.c.s, 1.0, m.eps, &value, &error);
                sum += value;
            }
            return sum;
        };
    };
    for (const BenchCase &c : bench_cases()) {
        for (double eps : {1e-10, 1e-15}) {
            Measured &m = measured.emplace_back(Measured{c, eps, old_rule::evaluation_points(c.a, c.s, eps), {}});
            m.old_values.resize(m.old_points.points.size());
            Floor &floor = floors.emplace_back(c, eps);
            groups.push_back({
                {"old", module_batch(m, [](double a, double s, double, double e, double *v, double *r) {
                     old_rule::integral(a, s, e, v, r);
                 })},
                {"old floor",
                 [&m](long calls) {
                     double sum = 0.0;
                     for (long k = 0; k < calls; ++k) {
                         sum += old_rule::integrand_floor(m.old_points, m.c.s, m.old_values.data());
                     }
                     return sum;
                 }},
                {"new", module_batch(m, &sine_power_tail_integral)},
                {"new floor",
                 [&floor](long calls) {
                     double sum = 0.0;
                     for (long k = 0; k < calls; ++k) sum += floor.run();
                     return sum;
                 }},
            });
        }
    }
    const std::vector<Times> times = time_side_by_side(groups, rounds, batch_us * 1e3);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::printf("%g\t%g\t%g\t%.0f\t%.0f", measured[g].c.s, measured[g].c.a, measured[g].eps,
                    spread(column(times[g], 0)).median, spread(column(times[g], 2)).median);
        for (const auto &pair : {std::pair<int, int>{0, 1}, {2, 3}, {2, 0}}) {
            const Spread r = spread(ratio_per_round(times[g], pair.first, pair.second));
            std::printf("\t%.3f [%.3f-%.3f]", r.median, r.q25, r.q75);
        }
        std::printf("\n");
    }
    // The same two doubles (NaN matching NaN), bit for bit.
    const auto same = [](double x, double y) {
        return std::memcmp(&x, &y, sizeof x) == 0 || (x != x && y != y);
    };
    int identical = 0;
    std::string differing;
    for (const Measured &m : measured) {
        double old_value, old_error, new_value, new_error;
        old_rule::integral(m.c.a, m.c.s, m.eps, &old_value, &old_error);
        sine_power_tail_integral(m.c.a, m.c.s, 1.0, m.eps, &new_value, &new_error);
        if (same(old_value, new_value) && same(old_error, new_error)) {
            ++identical;
        } else {
            char text[160];
            std::snprintf(text, sizeof text, " (s=%g a=%g eps=%g: %.17g %.3g -> %.17g %.3g)", m.c.s, m.c.a,
                          m.eps, old_value, old_error, new_value, new_error);
            differing += text;
        }
    }
    std::printf("# results: %d of %zu cases the same to the bit%s%s\n", identical, measured.size(),
                differing.empty() ? "" : "; differing:", differing.c_str());
    return 0;
}
