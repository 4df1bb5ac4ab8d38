#include "side_by_side.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>

namespace {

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

std::vector<std::vector<double>> time_side_by_side(const std::vector<Contender> &contenders,
                                                   int rounds, double batch_ns) {
    const int n = static_cast<int>(contenders.size());
    std::vector<long> calls(n);
    for (int i = 0; i < n; ++i) {
        double fastest = time_batch(contenders[i], 1);  // also the first, warming call
        for (int k = 0; k < 5; ++k) fastest = std::min(fastest, time_batch(contenders[i], 1));
        calls[i] = std::max(1L, std::lround(batch_ns / fastest));
    }
    std::mt19937 shuffle(20261222);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const int warm_up = 5;
    std::vector<std::vector<double>> times(rounds, std::vector<double>(n));
    for (int r = -warm_up; r < rounds; ++r) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (int i : order) {
            const double ns = time_batch(contenders[i], calls[i]) / calls[i];
            if (r >= 0) times[r][i] = ns;
        }
    }
    return times;
}

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto quantile = [&](double p) {
        if (values.empty()) return std::nan("");
        const double at = p * (values.size() - 1);
        const size_t below = static_cast<size_t>(at);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (at - below) * (values[above] - values[below]);
    };
    return {quantile(0.5), quantile(0.25), quantile(0.75)};
}

std::vector<double> ratio_per_round(const std::vector<std::vector<double>> &times, int i, int j) {
    std::vector<double> ratios;
    for (const auto &round : times) ratios.push_back(round[i] / round[j]);
    return ratios;
}

std::vector<double> column(const std::vector<std::vector<double>> &times, int i) {
    std::vector<double> values;
    for (const auto &round : times) values.push_back(round[i]);
    return values;
}
