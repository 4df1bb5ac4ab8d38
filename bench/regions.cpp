// The accurate entry by regions (quadrature/sine_power_tail_regions.h)
// against the plain routine, per call, side by side in one process
// (side_by_side.h: interleaved batches, the ratio taken per round), and the
// cosine entry against the accurate entry:
//
//   target rows  for each input set of the regions' targets and eps = 1e-10
//                and 1e-15, the accurate entry, sine_power_tail_integral(a,
//                s, 1, eps), the floor (one pow and one sincos per value,
//                the least any method needs), the cosine entry
//                cosine_power_tail_integral(a, s, eps) and the cosine by
//                the identity C(s, a) = s I(s + 1, a) - a^(-s) sin a with
//                one call of the accurate entry (the other way the cosine
//                could take its values) on the same 2000 random points: the
//                median time per call of each and the median and quartiles
//                of accurate/plain, accurate/floor, cosine/accurate and
//                identity/accurate;
//   region rows  the benchmark table (1e5 values, s uniform in [0.1, 3], a
//                log-uniform in [1e-2, 1e3], seed 11) at both eps: each
//                region's share of the values, its series terms and rule
//                evaluations per value, and the same ratios on (up to 2000 of)
//                its values: by the accurate entry's regions ("region"), and
//                by the cosine entry's ("cosine region").
//
// Writes one tab-separated table with a header line; the column table says
// which kind a row is.
//
// Usage: regions [--rounds N] [--batch-us T] [OUTPUT_FILE]
//   N rounds (default 301), batches of about T microseconds (default 100)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "harness/counted_rule.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "side_by_side.h"

namespace {

struct Point {
    double s, a;
};

// An input set: s uniform in [s_low, s_high], a uniform or log-uniform in
// [a_low, a_high].
struct InputSet {
    const char *name;
    double s_low, s_high, a_low, a_high;
    bool log_a;
};

const InputSet kSets[] = {
    {"benchmark table: s in [0.1, 3], a log-uniform in [1e-2, 1e3]", 0.1, 3.0, 1e-2, 1e3, true},
    {"s in [0.1, 3], a log-uniform in [1e-3, 1]", 0.1, 3.0, 1e-3, 1.0, true},
    {"s in [-3, 6], a log-uniform in [60, 1e6]", -3.0, 6.0, 60.0, 1e6, true},
    {"s in [-0.9, 6], a in [3, 30] (the middle band)", -0.9, 6.0, 3.0, 30.0, false},
    {"s in [-3, -1], a in [3, 30]", -3.0, -1.0, 3.0, 30.0, false},
};

std::vector<Point> draw(const InputSet &set, std::size_t n, unsigned seed) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<Point> points(n);
    for (Point &p : points) {
        p.s = set.s_low + (set.s_high - set.s_low) * uniform(generator);
        const double u = uniform(generator);
        p.a = set.log_a ? set.a_low * std::pow(set.a_high / set.a_low, u) : set.a_low + (set.a_high - set.a_low) * u;
    }
    return points;
}

// The five contenders on a set of points, each call taking the next point.
std::vector<Contender> contenders(const std::vector<Point> *points, double eps) {
    auto cycling = [points, eps](int which) {
        return [points, eps, which, next = std::size_t{0}](long calls) mutable {
            double sum = 0.0;
            const std::size_t n = points->size();
            for (long c = 0; c < calls; ++c) {
                const Point &p = (*points)[next];
                next = next + 1 == n ? 0 : next + 1;
                double value, error;
                if (which == 0) {
                    sine_power_tail_integral_accurate(p.a, p.s, eps, &value, &error);
                } else if (which == 1) {
                    sine_power_tail_integral(p.a, p.s, 1.0, eps, &value, &error);
                } else if (which == 2) {
                    double cosine;
                    quadrature_detail::sine_and_cosine(p.a, &value, &cosine);
                    error = std::pow(p.a, -p.s) * cosine;
                } else if (which == 3) {
                    cosine_power_tail_integral(p.a, p.s, eps, &value, &error);
                } else {
                    cosine_by_identity(p.a, p.s, eps, &value, &error);
                }
                sum += value + error;
            }
            return sum;
        };
    };
    return {Contender{"accurate", cycling(0)}, Contender{"plain", cycling(1)}, Contender{"floor", cycling(2)},
            Contender{"cosine", cycling(3)}, Contender{"identity", cycling(4)}};
}

struct Line {
    std::string table, inputs, region;
    double eps, share, terms, evaluations;
    std::size_t group;  // the group of the timing rounds
};

}  // namespace

int main(int argc, char **argv) {
    SideBySideOptions options;
    if (!read_side_by_side_options(argc, argv, true, &options)) return 2;
    const int rounds = options.rounds;
    const double batch_us = options.batch_us;
    std::FILE *out = options.out;
    const double epsilons[] = {1e-10, 1e-15};
    std::deque<std::vector<Point>> point_sets;  // stable addresses for the contenders
    std::vector<std::vector<Contender>> groups;
    std::vector<Line> lines;
    unsigned seed = 1;
    for (const InputSet &set : kSets) {
        point_sets.push_back(draw(set, 2000, seed++));
        for (double eps : epsilons) {
            groups.push_back(contenders(&point_sets.back(), eps));
            lines.push_back({"target", set.name, "", eps, 1.0, 0.0, 0.0, groups.size() - 1});
        }
    }
    // The benchmark table, split by region: the accurate entry's, then the
    // cosine entry's.
    const std::vector<Point> table = draw(kSets[0], 100000, 11);
    for (power_tail::Part part : {power_tail::Part::imaginary, power_tail::Part::real}) {
        for (double eps : epsilons) {
            std::vector<Point> by_region[kTailRegions];
            double terms[kTailRegions] = {}, evaluations[kTailRegions] = {};
            for (const Point &p : table) {
                const harness::CountedAccurateResult r = harness::counted_by_regions(part, p.a, p.s, eps);
                const int m = static_cast<int>(r.region);
                by_region[m].push_back(p);
                terms[m] += r.terms;
                evaluations[m] += r.evaluations;
            }
            for (int m = 0; m < kTailRegions; ++m) {
                if (by_region[m].empty()) continue;
                const double n = static_cast<double>(by_region[m].size());
                if (by_region[m].size() > 2000) by_region[m].resize(2000);
                point_sets.push_back(by_region[m]);
                groups.push_back(contenders(&point_sets.back(), eps));
                lines.push_back({part == power_tail::Part::imaginary ? "region" : "cosine region", kSets[0].name,
                                 tail_region_name(static_cast<power_tail::TailRegion>(m)), eps, n / table.size(),
                                 terms[m] / n, evaluations[m] / n, groups.size() - 1});
            }
        }
    }
    const std::vector<Times> times = time_side_by_side(groups, rounds, batch_us * 1e3);
    std::fprintf(out, "table\tinputs\tregion\teps\tshare\tterms_per_value\tevaluations_per_value\trounds\tbatch_us\t"
                      "accurate_ns\tplain_ns\tfloor_ns\taccurate_plain\taccurate_plain_q25\taccurate_plain_q75\t"
                      "accurate_floor\taccurate_floor_q25\taccurate_floor_q75\tcosine_ns\tidentity_ns\t"
                      "cosine_accurate\tcosine_accurate_q25\tcosine_accurate_q75\t"
                      "identity_accurate\tidentity_accurate_q25\tidentity_accurate_q75\n");
    for (const Line &line : lines) {
        const Times &t = times[line.group];
        const Spread plain = spread(ratio_per_round(t, 0, 1));
        const Spread floor = spread(ratio_per_round(t, 0, 2));
        const Spread cosine = spread(ratio_per_round(t, 3, 0));
        const Spread identity = spread(ratio_per_round(t, 4, 0));
        std::fprintf(out, "%s\t%s\t%s\t%g\t%.4f\t%.2f\t%.2f\t%d\t%g\t%.1f\t%.1f\t%.1f\t%.4f\t%.4f\t%.4f\t%.3f\t%.3f\t%.3f"
                          "\t%.1f\t%.1f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\n",
                     line.table.c_str(), line.inputs.c_str(), line.region.c_str(), line.eps, line.share, line.terms,
                     line.evaluations, rounds, batch_us, spread(column(t, 0)).median, spread(column(t, 1)).median,
                     spread(column(t, 2)).median, plain.median, plain.q25, plain.q75, floor.median, floor.q25,
                     floor.q75, spread(column(t, 3)).median, spread(column(t, 4)).median, cosine.median, cosine.q25,
                     cosine.q75, identity.median, identity.q25, identity.q75);
    }
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
