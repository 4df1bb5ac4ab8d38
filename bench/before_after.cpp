// The sine-power routine of an older commit (old_rule.h) against today's,
// side by side in one process (side_by_side.h): for every benchmark case at
// eps 1e-10 and 1e-15, the old module, its floor (its points in its order),
// today's module and today's floor (Floor) run in interleaved batches, and
// per round: old/old floor, new/new floor and new/old module time.
//
// Build: cmake -DBENCH_OLD_RULE_COMMIT=<commit> ... --target before_after
// Usage: before_after [--rounds N] [--batch-us T]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "old_rule.h"
#include "quadrature/sine_power_tail_integral.h"
#include "side_by_side.h"

int main(int argc, char **argv) {
    int rounds = 301;
    double batch_us = 100;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 < argc && std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "--batch-us") == 0) {
            batch_us = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--batch-us T]\n", argv[0]);
            return 2;
        }
    }
    std::printf("s\ta\teps\told_ns\tnew_ns\told/old_floor [q25-q75]\tnew/new_floor [q25-q75]\tnew/old [q25-q75]\n");
    for (const BenchCase &c : bench_cases()) {
        for (double eps : {1e-10, 1e-15}) {
            const std::vector<double> old_points = old_rule::evaluation_points(c.a, c.s, eps);
            Floor floor(c, eps);
            const auto module_batch = [&](void (*integral)(double, double, double, double, double *, double *)) {
                return [&c, eps, integral](long calls) {
                    double sum = 0.0, value, error;
                    for (long k = 0; k < calls; ++k) {
                        integral(c.a, c.s, 1.0, eps, &value, &error);
                        sum += value;
                    }
                    return sum;
                };
            };
            const std::vector<Contender> contenders = {
                {"old", module_batch([](double a, double s, double, double e, double *v, double *r) {
                     old_rule::integral(a, s, e, v, r);
                 })},
                {"old floor",
                 [&](long calls) {
                     double sum = 0.0;
                     for (long k = 0; k < calls; ++k) sum += old_rule::floor(old_points, c.s);
                     return sum;
                 }},
                {"new", module_batch(&sine_power_tail_integral)},
                {"new floor",
                 [&](long calls) {
                     double sum = 0.0;
                     for (long k = 0; k < calls; ++k) sum += floor.run();
                     return sum;
                 }},
            };
            const auto times = time_side_by_side(contenders, rounds, batch_us * 1e3);
            std::printf("%g\t%g\t%g\t%.0f\t%.0f", c.s, c.a, eps, spread(column(times, 0)).median,
                        spread(column(times, 2)).median);
            for (const auto &pair : {std::pair<int, int>{0, 1}, {2, 3}, {2, 0}}) {
                const Spread r = spread(ratio_per_round(times, pair.first, pair.second));
                std::printf("\t%.3f [%.3f-%.3f]", r.median, r.q25, r.q75);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
