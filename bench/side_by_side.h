// Timing contenders side by side in one process. The contenders come in
// groups (one group per benchmark case: the module and its peers on that
// case). In every round each group runs once, in an order shuffled afresh
// for the round, and within a group each contender runs one short batch of
// calls, again in shuffled order: the contenders of a group meet the same
// state of the machine within the round, and every group is sampled over
// the whole run rather than in one stretch of it. A ratio of two contenders
// of a group is taken per round; its median and quartiles over the rounds
// are what the benchmarks report.
#ifndef BENCH_SIDE_BY_SIDE_H
#define BENCH_SIDE_BY_SIDE_H

#include <cstdio>
#include <functional>
#include <vector>

struct Contender {
    const char *name;
    // Runs the contender's call `calls` times; returns a value that depends
    // on every call (kept, so that no call can be optimized away).
    std::function<double(long calls)> batch;
};

// Per-call times in nanoseconds of one group, times[round][contender].
using Times = std::vector<std::vector<double>>;

// The times of every group, over `rounds` rounds after a few untimed
// warm-up rounds. Each contender's batch holds as many calls as take about
// batch_ns (at least one). The shuffles come from a fixed seed: the order
// of the batches is the same in every run.
std::vector<Times> time_side_by_side(const std::vector<std::vector<Contender>> &groups, int rounds,
                                     double batch_ns);

// Median and quartiles (linear interpolation between order statistics).
struct Spread {
    double median, q25, q75;
};
Spread spread(std::vector<double> values);

// times[r][i] / times[r][j] for every round r.
std::vector<double> ratio_per_round(const Times &times, int i, int j);

// The times of contender i, one per round.
std::vector<double> column(const Times &times, int i);

// The options of a side-by-side program, [--rounds N] [--batch-us T] and,
// where it writes a file, [OUTPUT_FILE] (standard output without one):
// false, after a message, on a wrong call or a file that cannot be written.
struct SideBySideOptions {
    int rounds = 301;
    double batch_us = 100;
    std::FILE *out = stdout;
};
bool read_side_by_side_options(int argc, char **argv, bool takes_output_file, SideBySideOptions *options);

#endif  // BENCH_SIDE_BY_SIDE_H
