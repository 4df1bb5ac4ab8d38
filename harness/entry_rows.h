// What the tests of the accurate entry and of the cosine entry share: a
// reference row with its exact value to 64 bits, the rows of the regions'
// table for either part of J(s, a), the benchmark table's random points,
// and the comparison of doubles bit for bit.
#ifndef HARNESS_ENTRY_ROWS_H
#define HARNESS_ENTRY_ROWS_H

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "harness/region_reference_values.h"
#include "quadrature/power_tail.h"

namespace harness {

inline bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// A row: s, a, the exact value to 64 bits (+-Inf beyond the largest
// double, NaN where the integral diverges) and the row's group.
struct EntryRow {
    double s, a;
    long double exact;
    const char *group;
    double scale() const { return scale_of(s, a); }
    double size() const { return static_cast<double>(std::fabs(exact)); }
    double error_of(double value) const { return static_cast<double>(std::fabs(value - exact)); }
};

// The rows of the regions' table for I (Part::imaginary) or C
// (Part::real), appended to *rows.
inline void append_region_rows(power_tail::Part part, std::vector<EntryRow> *rows) {
    const bool sine = part == power_tail::Part::imaginary;
    for (const RegionReference &ref : kRegionReferences) {
        const double value = sine ? ref.sine_value() : ref.cosine_value();
        const long double exact = !std::isfinite(value) ? value : sine ? ref.sine_long() : ref.cosine_long();
        rows->push_back({ref.s, ref.a, exact, ref.group});
    }
}

// The benchmark table's distribution (bench/regions.cpp): s uniform in
// [0.1, 3], a log-uniform in [1e-2, 1e3], from the generator's seed 11.
// The share, in percent, of n of its points at which the entry
// f(a, s, eps, &value, &err) meets eps: err >= 0 and err <= eps |value|.
template <class Entry>
double percent_meeting_eps(Entry f, double eps, int n) {
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    int met = 0;
    for (int i = 0; i < n; ++i) {
        const double s = 0.1 + 2.9 * uniform(generator);
        const double a = std::pow(10.0, -2.0 + 5.0 * uniform(generator));
        double value, err;
        f(a, s, eps, &value, &err);
        if (err >= 0.0 && err <= eps * std::fabs(value)) ++met;
    }
    return 100.0 * met / n;
}

}  // namespace harness

#endif  // HARNESS_ENTRY_ROWS_H
