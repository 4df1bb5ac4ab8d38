// The reference rows of the accurate entry's regions: both parts of
// J(s, a) = integral from a to infinity of x^(-s) e^(ix) dx, I(s, a) = Im J
// and C(s, a) = Re J, computed with mpmath and checked against an
// independent formula (reference/generate_region_reference_values.py says
// how, and lists the groups).
#ifndef HARNESS_REGION_REFERENCE_VALUES_H
#define HARNESS_REGION_REFERENCE_VALUES_H

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace harness {

struct RegionReference {
    double s, a;
    const char *sine;    // I(s, a), 30 significant digits; +-Inf beyond the largest double
    const char *cosine;  // C(s, a), or "nan" where it diverges
    const char *group;

    double sine_value() const { return std::strtod(sine, nullptr); }
    // The reference to 64 bits, for errors near a unit in the last place of
    // a double (a double reference would carry its own rounding).
    long double sine_long() const { return std::strtold(sine, nullptr); }
    double cosine_value() const { return std::strtod(cosine, nullptr); }
    long double cosine_long() const { return std::strtold(cosine, nullptr); }
    bool in(const char *name) const { return std::strncmp(group, name, std::strlen(name)) == 0; }
};

inline constexpr RegionReference kRegionReferences[] = {
#include "harness/reference/region_values.inc"
};

// The scale of (s, a): max(|a|, 1)^(-s).
inline double scale_of(double s, double a) { return std::pow(std::fmax(std::fabs(a), 1.0), -s); }

}  // namespace harness

#endif  // HARNESS_REGION_REFERENCE_VALUES_H
