// The module's speed against the floor and against QAWF, and the accurate
// entry's against the module, as ratios measured side by side
// (side_by_side.h): for every benchmark case and timed eps (one group each,
// all groups in every round), the module, the floor, the accurate entry and
// QAWF run in short interleaved batches over many rounds, and the ratios
// module/floor, module/QAWF and accurate/module are taken per round.
// QAWF is timed only where it reports success; where it fails, the report
// gives its error instead of a speed ratio.
//
// Writes one tab-separated line per case and eps: the median time per call
// of each contender, and the median and quartiles of each ratio.
//
// Usage: ratio_driver [--rounds N] [--batch-us T] [OUTPUT_FILE]
//   N rounds (default 301), batches of about T microseconds (default 100)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include <gsl/gsl_errno.h>

#include "bench_support.h"
#include "quadrature/sine_power_tail_integral.h"
#include "side_by_side.h"

int main(int argc, char **argv) {
    SideBySideOptions options;
    if (!read_side_by_side_options(argc, argv, true, &options)) return 2;
    const int rounds = options.rounds;
    const double batch_us = options.batch_us;
    std::FILE *out = options.out;
    std::fprintf(out, "s\ta\teps\trounds\tbatch_us\tmodule_ns\tfloor_ns\tqawf_ns\tmodule_floor\tmodule_floor_q25\t"
                      "module_floor_q75\tmodule_qawf\tmodule_qawf_q25\tmodule_qawf_q75\taccurate_ns\t"
                      "accurate_module\taccurate_module_q25\taccurate_module_q75\n");
    Qawf qawf;
    struct Measured {
        BenchCase c;
        double eps;
        bool qawf_timed;
    };
    std::vector<Measured> measured;
    std::deque<Floor> floors;  // stable addresses for the contenders
    std::vector<std::vector<Contender>> groups;
    for (const BenchCase &c : bench_cases()) {
        for (double eps : timed_eps()) {
            measured.push_back({c, eps, qawf.outcome(c, eps).status == GSL_SUCCESS});
            Floor &floor = floors.emplace_back(c, eps);
            groups.push_back({
                {"module",
                 [c, eps](long calls) {
                     double sum = 0.0, value, error;
                     for (long k = 0; k < calls; ++k) {
                         sine_power_tail_integral(c.a, c.s, 1.0, eps, &value, &error);
                         sum += value;
                     }
                     return sum;
                 }},
                {"floor",
                 [&floor](long calls) {
                     double sum = 0.0;
                     for (long k = 0; k < calls; ++k) sum += floor.run();
                     return sum;
                 }},
                {"accurate",
                 [c, eps](long calls) {
                     double sum = 0.0, value, error;
                     for (long k = 0; k < calls; ++k) {
                         sine_power_tail_integral_accurate(c.a, c.s, eps, &value, &error);
                         sum += value;
                     }
                     return sum;
                 }},
            });
            if (measured.back().qawf_timed) {
                groups.back().push_back({"qawf", [c, eps, &qawf](long calls) {
                                             double sum = 0.0, value, abserr;
                                             for (long k = 0; k < calls; ++k) {
                                                 qawf.run(c, eps, &value, &abserr);
                                                 sum += value;
                                             }
                                             return sum;
                                         }});
            }
        }
    }
    const std::vector<Times> times = time_side_by_side(groups, rounds, batch_us * 1e3);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Measured &m = measured[g];
        const Spread to_floor = spread(ratio_per_round(times[g], 0, 1));
        const Spread to_qawf = m.qawf_timed ? spread(ratio_per_round(times[g], 0, 3)) : Spread{NAN, NAN, NAN};
        const double qawf_ns = m.qawf_timed ? spread(column(times[g], 3)).median : NAN;
        const Spread accurate = spread(ratio_per_round(times[g], 2, 0));
        std::fprintf(out,
                     "%g\t%g\t%g\t%d\t%g\t%.1f\t%.1f\t%.1f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.1f\t%.4f\t%.4f\t"
                     "%.4f\n",
                     m.c.s, m.c.a, m.eps, rounds, batch_us, spread(column(times[g], 0)).median,
                     spread(column(times[g], 1)).median, qawf_ns, to_floor.median, to_floor.q25, to_floor.q75,
                     to_qawf.median, to_qawf.q25, to_qawf.q75, spread(column(times[g], 2)).median,
                     accurate.median, accurate.q25, accurate.q75);
    }
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
