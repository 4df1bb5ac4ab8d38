// Many threads call the core at once, each on the whole table of inputs in
// its own order; every result must be bit-identical to the one the same
// input gives on a single thread. The core keeps no state, so any
// difference would come from shared state or from the math library.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "quadrature/sine_power_tail_integral.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Input {
    double a, s, omega, eps;
};

struct Output {
    double integral, error;
};

// Ordinary calls, non-convergence, every special-value path, and a few
// costly calls so that threads overlap for long stretches.
const Input kInputs[] = {
    {1.0, 1.0, 1.0, 1e-15},      {0.0, 1.0, 1.0, 1e-15},     {0.0, 0.5, 1.0, 1e-12},
    {1.0, 0.0, 1.0, 1e-15},      {10.0, 2.0, 1.0, 1e-10},    {1e6, 1.5, 1.0, 1e-15},
    {-1.0, 1.0, 1.0, 1e-15},     {1.0, 1.0, 0.5, 1e-15},     {1.0, 1.0, -2.0, 1e-15},
    {1.0, 1.0, 1.0, 1e-300},     {0.0, 1.9, 1.0, 1e-100},    {0.0, 2.0, 1.0, 1e-200},
    {1.0, 1.0, 1.0, 1.0},        {1.0, 1.0, 1.0, 10.0},      {1.0, 1.0, 1.0, 331.0},
    {1.0, 1.0, 1.0, 1e300},      {1.0, 1.0, 1.0, -1e-10},    {1.0, 1.0, 1.0, kNaN},
    {1.0, 1.0, 1.0, kInf},       {1.0, 1.0, 1.0, 0.0},       {1.0, 1.0, 1.0, 1e-323},
    {kInf, 1.0, 1.0, 1e-15},     {1.0, kNaN, 1.0, 1e-15},    {-1.0, 0.5, 1.0, 1e-15},
    {1.0, 1.0, 0.0, 1e-15},      {1.0, 1.0, kNaN, 1e-15},    {1.0, 1.0, 5e-324, 1e-15},
    {1.0, 1.0, 1e300, 1e-15},    {0.0, 1.85, 1.4e-152, 4e-158},
};
const size_t kCount = sizeof kInputs / sizeof kInputs[0];

Output call(const Input &in) {
    Output out;
    sine_power_tail_integral(in.a, in.s, in.omega, in.eps, &out.integral, &out.error);
    return out;
}

bool same_bits(const Output &x, const Output &y) {
    return std::memcmp(&x.integral, &y.integral, sizeof x.integral) == 0 &&
           std::memcmp(&x.error, &y.error, sizeof x.error) == 0;
}

TEST(Concurrency, ThreadsGetTheSingleThreadedResultsBitForBit) {
    std::vector<Output> expected;
    for (const Input &in : kInputs) expected.push_back(call(in));

    const int threads = 16;
    const int rounds = 3;
    std::vector<std::vector<Output>> results(threads, std::vector<Output>(rounds * kCount));
    std::atomic<int> waiting{threads};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            // All threads start together, each at its own place in the table.
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();
            for (size_t k = 0; k < rounds * kCount; ++k) {
                results[t][k] = call(kInputs[(k + 7 * t) % kCount]);
            }
        });
    }
    for (std::thread &thread : pool) thread.join();

    for (int t = 0; t < threads; ++t) {
        for (size_t k = 0; k < rounds * kCount; ++k) {
            const size_t i = (k + 7 * t) % kCount;
            const Input &in = kInputs[i];
            EXPECT_TRUE(same_bits(results[t][k], expected[i]))
                << "thread " << t << ", a=" << in.a << " s=" << in.s << " omega=" << in.omega
                << " eps=" << in.eps << ": " << results[t][k].integral << ", "
                << results[t][k].error << " instead of " << expected[i].integral << ", "
                << expected[i].error;
        }
    }
}

}  // namespace
