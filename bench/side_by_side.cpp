/*
 * Calibrates a batch size for each contender, times the batches in shuffled rounds, and turns the
 * per-round times into ratios and quartiles for the benchmark drivers. The tables are indexed by
 * round and then by the contender's position in its group, so the ratio and column helpers can
 * pick contenders by index whatever order they ran in. The option reader supplies the round count,
 * batch length and output stream.
 */
#include "side_by_side.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// Being volatile, it forces each batch's result to be computed and stored, so the compiler cannot
// drop the work being timed.
volatile double sink;  // where the batches' values go

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double time_batch(const Contender &c, long calls) {
    const auto start = std::chrono::steady_clock::now();
    sink = sink + c.batch(calls);
    return seconds_since(start) * 1e9;
}

}  // namespace

std::vector<Times> time_side_by_side(const std::vector<std::vector<Contender>> &groups, int rounds,
                                     double batch_ns) {
    std::vector<std::vector<long>> calls;
    for (const auto &group : groups) {
        calls.emplace_back();
        for (const Contender &c : group) {
            double fastest = time_batch(c, 1);  // also the first, warming call
            for (int k = 0; k < 5; ++k) fastest = std::min(fastest, time_batch(c, 1));
            // The fastest of six single calls sets the size: with batch_ns 100000, a 250 ns call
            // gets 400 calls per batch, while a 300000 ns call rounds to 0 and is raised to 1.
            calls.back().push_back(std::max(1L, std::lround(batch_ns / fastest)));
        }
    }
    std::mt19937 shuffle(20261222);
    std::vector<int> group_order(groups.size());
    std::iota(group_order.begin(), group_order.end(), 0);
    std::vector<Times> times;
    for (const auto &group : groups) times.emplace_back(rounds, std::vector<double>(group.size()));
    const int warm_up = 5;
    // Negative rounds are the warm-up: they run and draw from the shuffle like the others, but
    // their times are not stored.
    for (int r = -warm_up; r < rounds; ++r) {
        std::shuffle(group_order.begin(), group_order.end(), shuffle);
        for (int g : group_order) {
            std::vector<int> order(groups[g].size());
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), shuffle);
            for (int i : order) {
                const double ns = time_batch(groups[g][i], calls[g][i]) / calls[g][i];
                if (r >= 0) times[g][r][i] = ns;
            }
        }
    }
    return times;
}

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto quantile = [&](double p) {
        // Must come before size() - 1, which would wrap around for an empty vector.
        if (values.empty()) return std::nan("");
        const double at = p * (values.size() - 1);
        const size_t below = static_cast<size_t>(at);
        // Clamped so that a single value, or p = 1, does not read past the end. With four values
        // and p = 0.25, at is 0.75, giving v0 + 0.75 * (v1 - v0).
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (at - below) * (values[above] - values[below]);
    };
    return {quantile(0.5), quantile(0.25), quantile(0.75)};
}

std::vector<double> ratio_per_round(const Times &times, int i, int j) {
    std::vector<double> ratios;
    for (const auto &round : times) ratios.push_back(round[i] / round[j]);
    return ratios;
}

std::vector<double> column(const Times &times, int i) {
    std::vector<double> values;
    for (const auto &round : times) values.push_back(round[i]);
    return values;
}

bool read_side_by_side_options(int argc, char **argv, bool takes_output_file, SideBySideOptions *options) {
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            options->rounds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--batch-us") == 0 && i + 1 < argc) {
            options->batch_us = std::atof(argv[++i]);
        } else if (takes_output_file && argv[i][0] != '-' && !path) {
            path = argv[i];
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--batch-us T]%s\n", argv[0],
                         takes_output_file ? " [OUTPUT_FILE]" : "");
            return false;
        }
    }
    if (options->rounds < 1) {
        std::fprintf(stderr, "%s: --rounds must be at least 1\n", argv[0]);
        return false;
    }
    // Opened only after the arguments pass, since mode "w" truncates: a rejected call leaves an
    // existing file untouched.
    options->out = path ? std::fopen(path, "w") : stdout;
    if (!options->out) std::perror(path);
    return options->out != nullptr;
}
