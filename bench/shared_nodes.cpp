// The node table (FourierTailNodeTable, quadrature/fourier_tail_node_table.h)
// against an older commit's routine (old_rule.h), side by side in one
// process on one thread:
//   table     n random elements (s uniform in [0.1, 3], a log-uniform in
//             [1e-2, 1e3], one eps), the older routine element by element
//             against today's with one table for all of them, as a worker of
//             the array function keeps it: old time / new time per round is
//             the speed-up of the rate;
//   one call  batches of 2000 of those elements, the older routine against
//             today's without a table: new time / old time per round.
// The two contenders alternate which runs first from round to round. Per
// line: the median and quartiles of the ratio over the rounds, and how many
// elements gave the same two doubles, bit for bit.
//
// Build: cmake -DBENCH_OLD_RULE_COMMIT=<commit> ... --target shared_nodes
// Usage: shared_nodes [--rounds N] [--elements N]  (pin it to one CPU, e.g.
// with taskset -c 3, for steadier figures)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "old_rule.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void print(const char *what, double eps, std::vector<double> ratio, long same, long total) {
    std::sort(ratio.begin(), ratio.end());
    const std::size_t n = ratio.size();
    std::printf("%s\t%g\t%zu\t%.4f\t%.4f\t%.4f\t%ld/%ld\n", what, eps, n, ratio[n / 2],
                ratio[n / 4], ratio[(3 * n) / 4], same, total);
}

}  // namespace

int main(int argc, char **argv) {
    int rounds = 11;
    long elements = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--elements") == 0) {
            elements = std::atol(argv[i + 1]);
        }
    }
    if (rounds < 1 || elements < 2000) {
        std::fprintf(stderr, "usage: %s [--rounds N >= 1] [--elements N >= 2000]\n", argv[0]);
        return 2;
    }
    const std::size_t n = static_cast<std::size_t>(elements);
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> s(n), a(n), old_value(n), old_error(n), new_value(n), new_error(n);
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = 0.1 + 2.9 * uniform(generator);
        a[i] = std::pow(10.0, -2.0 + 5.0 * uniform(generator));
    }
    const auto same_bits = [&](std::size_t begin, std::size_t end) {
        long same = 0;
        for (std::size_t i = begin; i < end; ++i) {
            same += std::memcmp(&old_value[i], &new_value[i], sizeof(double)) == 0 &&
                    std::memcmp(&old_error[i], &new_error[i], sizeof(double)) == 0;
        }
        return same;
    };
    std::printf("what\teps\trounds\tratio_median\tratio_q25\tratio_q75\tsame_bits\n");
    for (const double eps : {1e-10, 1e-15}) {
        std::vector<double> ratio;
        long same = 0;
        for (int r = 0; r < rounds; ++r) {
            double old_time = 0.0, new_time = 0.0;
            for (int k = 0; k < 2; ++k) {
                const double start = seconds();
                if ((r + k) % 2 == 0) {
                    for (std::size_t i = 0; i < n; ++i) {
                        old_rule::integral(a[i], s[i], eps, &old_value[i], &old_error[i]);
                    }
                    old_time = seconds() - start;
                } else {
                    FourierTailNodeTable nodes;
                    for (std::size_t i = 0; i < n; ++i) {
                        sine_power_tail_integral(a[i], s[i], 1.0, eps, nodes, &new_value[i],
                                                 &new_error[i]);
                    }
                    new_time = seconds() - start;
                }
            }
            ratio.push_back(old_time / new_time);
            same = same_bits(0, n);
        }
        print("table_speedup", eps, ratio, same, elements);
    }
    const std::size_t batch = 2000;
    for (const double eps : {1e-10, 1e-15}) {
        std::vector<double> ratio;
        long same = 0, total = 0;
        for (int r = 0; r < 10 * rounds; ++r) {
            const std::size_t begin = (static_cast<std::size_t>(r) * batch) % (n - batch + 1);
            double old_time = 0.0, new_time = 0.0;
            for (int k = 0; k < 2; ++k) {
                const double start = seconds();
                if ((r + k) % 2 == 0) {
                    for (std::size_t i = begin; i < begin + batch; ++i) {
                        old_rule::integral(a[i], s[i], eps, &old_value[i], &old_error[i]);
                    }
                    old_time = seconds() - start;
                } else {
                    for (std::size_t i = begin; i < begin + batch; ++i) {
                        sine_power_tail_integral(a[i], s[i], 1.0, eps, &new_value[i],
                                                 &new_error[i]);
                    }
                    new_time = seconds() - start;
                }
            }
            ratio.push_back(new_time / old_time);
            same += same_bits(begin, begin + batch);
            total += static_cast<long>(batch);
        }
        print("one_call_time", eps, ratio, same, total);
    }
    return 0;
}
