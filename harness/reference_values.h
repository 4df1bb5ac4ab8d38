// The one table of core reference values, for the tests and the benchmarks:
// I(s, a) computed with mpmath and checked against an independent value
// (reference/generate_reference_values.py says how, row by row).
#ifndef HARNESS_REFERENCE_VALUES_H
#define HARNESS_REFERENCE_VALUES_H

#include <cstdlib>
#include <limits>

namespace harness {

struct ReferenceValue {
    double s, a;
    const char *value;  // I(s, a), 30 significant digits
    // Where the help documents that the error estimate may understate the
    // error (s <= -1 near eps = 1e-15), by up to this factor; 0 elsewhere.
    double estimate_factor = 0.0;

    double number() const { return std::strtod(value, nullptr); }
};

inline constexpr ReferenceValue kReferenceValues[] = {
#include "harness/reference/sine_power_tail_values.inc"
};

// The table's I(s, a) as a double, or NaN (which fails every comparison) if
// the table has no such row.
inline double reference_value(double s, double a) {
    for (const ReferenceValue &ref : kReferenceValues) {
        if (ref.s == s && ref.a == a) return ref.number();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace harness

#endif  // HARNESS_REFERENCE_VALUES_H
