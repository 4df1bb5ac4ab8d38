// The distance between two doubles in units in the last place, for the
// accuracy tests of the math functions (sine_accuracy_test.cpp,
// libm_accuracy_test.cpp).
#ifndef TESTS_WINDOWS_ULP_DISTANCE_H
#define TESTS_WINDOWS_ULP_DISTANCE_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The doubles in the order of their values, as integers: neighbours differ
// by 1, and +0 and -0 are the same.
inline std::int64_t ordered(double x) {
    std::int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits >= 0 ? bits : -(bits & INT64_MAX);
}

// Distance in doubles; a NaN counts as infinitely far.
inline double ulps(double value, double reference) {
    if (std::isnan(value)) return std::numeric_limits<double>::infinity();
    const std::int64_t d = ordered(value) - ordered(reference);
    return static_cast<double>(d < 0 ? -d : d);
}

#endif  // TESTS_WINDOWS_ULP_DISTANCE_H
