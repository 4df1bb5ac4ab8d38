// The accurate entry with its blocks' powers by glibc's vector pow against
// the same entry with std::pow, and against the plain routine, as ratios
// measured side by side (side_by_side.h): for every benchmark case and
// timed eps (one group each, all groups in every round), the three run in
// short interleaved batches over many rounds, and the ratios are taken per
// round. On a processor without the vector pow both accurate contenders
// take std::pow, and the driver says so.
//
// Writes one tab-separated line per case and eps (the median time per call
// of each contender, the median and quartiles of each ratio), then one
// summary line per ratio: the median of the case medians at eps 1e-10 and
// 1e-15 (18 cases), with the smallest and largest of them.
//
// Usage: vector_power_driver [--rounds N] [--batch-us T] [OUTPUT_FILE]
//   N rounds (default 101), batches of about T microseconds (default 100)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/vector_power.h"
#include "side_by_side.h"

namespace {

using quadrature_detail::PowerPath;

Contender accurate(const char *name, PowerPath powers, BenchCase c, double eps) {
    return {name, [=](long calls) {
                double sum = 0.0, value, error;
                for (long k = 0; k < calls; ++k) {
                    quadrature_detail::sine_power_tail_integral_accurate_on(powers, c.a, c.s, eps,
                                                                            &value, &error);
                    sum += value;
                }
                return sum;
            }};
}

}  // namespace

int main(int argc, char **argv) {
    int rounds = 101;
    double batch_us = 100;
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--batch-us") == 0 && i + 1 < argc) {
            batch_us = std::atof(argv[++i]);
        } else if (argv[i][0] != '-' && !path) {
            path = argv[i];
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--batch-us T] [OUTPUT_FILE]\n", argv[0]);
            return 2;
        }
    }
    std::FILE *out = path ? std::fopen(path, "w") : stdout;
    if (!out || rounds < 1) {
        std::perror(path ? path : "rounds");
        return 1;
    }
    const bool vector = quadrature_detail::vector_power_available();
    std::fprintf(out, "# vector pow %s on this processor\n", vector ? "available" : "NOT available");
    std::fprintf(out, "s\ta\teps\trounds\tmodule_ns\tvector_ns\tscalar_ns\tscalar_vector\tscalar_vector_q25\t"
                      "scalar_vector_q75\tvector_module\tvector_module_q25\tvector_module_q75\n");
    std::vector<std::pair<BenchCase, double>> measured;
    std::vector<std::vector<Contender>> groups;
    for (const BenchCase &c : bench_cases()) {
        for (double eps : timed_eps()) {
            measured.push_back({c, eps});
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
                accurate("accurate_vector", vector ? PowerPath::vector : PowerPath::scalar, c, eps),
                accurate("accurate_scalar", PowerPath::scalar, c, eps),
            });
        }
    }
    const std::vector<Times> times = time_side_by_side(groups, rounds, batch_us * 1e3);
    std::vector<double> gains, to_module;  // case medians at eps 1e-10 and 1e-15
    for (size_t g = 0; g < groups.size(); ++g) {
        const BenchCase &c = measured[g].first;
        const double eps = measured[g].second;
        const Spread gain = spread(ratio_per_round(times[g], 2, 1));
        const Spread ratio = spread(ratio_per_round(times[g], 1, 0));
        if (eps == 1e-10 || eps == 1e-15) {
            gains.push_back(gain.median);
            to_module.push_back(ratio.median);
        }
        std::fprintf(out, "%g\t%g\t%g\t%d\t%.1f\t%.1f\t%.1f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\n", c.s, c.a, eps,
                     rounds, spread(column(times[g], 0)).median, spread(column(times[g], 1)).median,
                     spread(column(times[g], 2)).median, gain.median, gain.q25, gain.q75, ratio.median,
                     ratio.q25, ratio.q75);
    }
    const auto summary = [&](const char *name, std::vector<double> medians) {
        const Spread s = spread(medians);
        std::fprintf(out, "# %s: median of %zu case medians (eps 1e-10, 1e-15) %.4f [quartiles %.4f %.4f; range %.4f %.4f]\n",
                     name, medians.size(), s.median, s.q25, s.q75,
                     *std::min_element(medians.begin(), medians.end()),
                     *std::max_element(medians.begin(), medians.end()));
    };
    summary("accurate scalar/vector (gain)", gains);
    summary("accurate vector/module", to_module);
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
