// The one table of expected errors for the tests: one row per promise of
// the headers and help texts (quadrature/sine_power_tail_integral.h,
// mex_gateway/sine_power_tail.m, sine_power_tail_array.m,
// cosine_power_tail_array.m) and of the README's accuracy paragraph, each
// with the bound a test checks it at, and
// the measured envelope of the error estimates by region of (s, a). A test
// takes its bound from here, never from a literal of its own, so that a
// promise changes in one place with its text.
#ifndef HARNESS_EXPECTED_ERRORS_H
#define HARNESS_EXPECTED_ERRORS_H

#include <cmath>
#include <limits>

#include "harness/region_reference_values.h"
#include "quadrature/sine_power_tail_regions.h"

namespace harness {

// |I - exact| <= max(times_eps * eps, relative) * |exact|
//                + scaled * max(|a|, 1)^(-s)   (the integrand's scale there)
struct ErrorBound {
    const char *promise;  // the line it checks, and where it stands
    double times_eps;
    double relative;
    double scaled;

    double at(double exact, double s, double a, double eps) const {
        return std::fmax(times_eps * eps, relative) * std::fabs(exact) + scaled * scale_of(s, a);
    }
};

namespace expected {

// The floor of every estimate and bound (four of the smallest subnormal):
// an err or a series bound is never below it.
inline constexpr double kEstimateFloor = 4.0 * std::numeric_limits<double>::denorm_min();

// The plain call (sine_power_tail_integral, sine_power_tail).
inline constexpr ErrorBound kPlainGrid{
    "README and help, accuracy: about 1e-14 relative up to a = 1 at eps = 1e-15, growing "
    "beyond with the rounding of the points a + x (checked for s >= 0, a from 0.5 to 100)",
    10.0, 1e-13, 0.0};
inline constexpr ErrorBound kPlainLargeA{
    "header and help, Limits, large a: about 1e-12 relative at a = 1e3, whatever eps asks for",
    0.0, 2e-12, 0.0};
inline constexpr ErrorBound kPlainAt1e8{
    "header and help, Limits, large a: 1.2e-7 relative at a = 1e8 over s = -0.5, -0.25, ..., 4, "
    "whatever eps asks for",
    0.0, 2e-7, 0.0};
inline constexpr ErrorBound kPlainNegativeA{
    "header and help: a < 0, s = 1 gives pi - I(1, |a|): within 10 eps, and a unit of pi "
    "where eps asks for more",
    10.0, 1e-15, 0.0};

// The accurate entry (sine_power_tail_integral_accurate, the default and
// 'accurate' of sine_power_tail_array), at eps = 1e-15 wherever the exact
// value is a double.
inline constexpr ErrorBound kAccurate{
    "header and array help: I is accurate to about 1e-14 in the middle band: "
    "|I - exact| <= 2e-14*|exact| + 5e-14*max(|a|, 1)^(-s)",
    0.0, 2e-14, 5e-14};
inline constexpr ErrorBound kAccurateOutsideTheMiddleBand{
    "header and array help: I is accurate to about 1e-15: |I - exact| <= "
    "2e-15*(|exact| + max(|a|, 1)^(-s)) where |a| <= 2, |a| >= 60 or s is an integer <= 0",
    0.0, 2e-15, 2e-15};

// The cosine entry (cosine_power_tail_integral, cosine_power_tail_array),
// at eps = 1e-15 wherever the exact value is a double: the accurate
// entry's promises, for C.
inline constexpr ErrorBound kCosine{
    "header and cosine array help: C is accurate to about 1e-14 in the middle band: "
    "|C - exact| <= 2e-14*|exact| + 5e-14*max(|a|, 1)^(-s)",
    0.0, 2e-14, 5e-14};
inline constexpr ErrorBound kCosineOutsideTheMiddleBand{
    "header and cosine array help: C is accurate to about 1e-15: |C - exact| <= "
    "2e-15*(|exact| + max(|a|, 1)^(-s)) where |a| <= 2, |a| >= 60 or s is an integer <= 0",
    0.0, 2e-15, 2e-15};

// The middle band of those promises: (s, a) not in |a| <= 2, |a| >= 60 or
// an integer s <= 0.
inline bool in_middle_band(double s, double a) {
    return !(std::fabs(a) <= 2.0 || std::fabs(a) >= 60.0 || (std::floor(s) == s && s <= 0.0));
}

// A non-negative estimate bounds the error: |I - exact| <= times_err * err
// (header and help of every entry, and the README; the reference table's
// rows may allow more where the help documents it, estimate_factor).
inline constexpr double kTimesErr = 2.0;
// Where the plain call's err may understate (header and help, Limits:
// s < 0 at eps = 1e-14 and 1e-15, "at rare a by up to about 16 times").
inline constexpr double kPlainNegativeSTimesErr = 16.0;

}  // namespace expected

// How large a non-negative estimate err of the accurate entry is, on the
// rows of both reference tables at eps from 1e-4 to 1e-20, by the method
// that served the call (power_tail::TailRegion, as the counting harness
// reports it):
//
//   at_least * DBL_EPSILON * |I|  <=  err  <=  at_most * max(eps, DBL_EPSILON) * scale,
//   scale = |exact| + max(|a|, 1)^(-s).
//
// The lower bound is the rounding of the value that err covers (0 for the
// closed form at a = 0, exact at an integer s <= 0); the upper bound the
// envelope measured on the tables with a margin of 2 to 3: err that grows
// past it has become loose (a series stopped early, a bound taken from the
// wrong term). Measured (the smallest at_least, the largest at_most): the
// closed form 0 and 11.3, the finite sums 4.5 and 20.8, the small-a series
// 1.0 and 95.5, the large-a series 1.0 and 17.9, the continued fraction 2.2
// and 83.3, with the recurrence 5.5 and 19.7. The rule (s above 1e6, or
// where the fraction does not converge) serves no row; its estimate is the
// plain call's.
struct EstimateEnvelope {
    power_tail::TailRegion region;
    const char *name;
    double at_least;
    double at_most;
};

inline constexpr EstimateEnvelope kAccurateEstimates[] = {
    {power_tail::TailRegion::at_zero, "closed form at a = 0", 0.0, 32.0},
    {power_tail::TailRegion::integer_s, "finite sum, integer s <= 0", 2.0, 64.0},
    {power_tail::TailRegion::small_a, "small-a series", 0.5, 256.0},
    {power_tail::TailRegion::large_a, "large-a series", 0.5, 64.0},
    {power_tail::TailRegion::continued_fraction, "continued fraction", 1.0, 256.0},
    {power_tail::TailRegion::recurrence, "continued fraction and recurrence", 2.0, 64.0},
};

// The same for the cosine entry, on the rows of the regions' table at eps
// from 1e-4 to 1e-20 (C and its scale in place of I): measured the closed
// form 0 and 11.3, the finite sums 4.5 and 25.4, the small-a series 5.0 and
// 73.8, the large-a series 6.5 and 15.7, the continued fraction 15.6 and
// 60.7, with the recurrence 5.4 and 20.3.
inline constexpr EstimateEnvelope kCosineEstimates[] = {
    {power_tail::TailRegion::at_zero, "closed form at a = 0", 0.0, 32.0},
    {power_tail::TailRegion::integer_s, "finite sum, integer s <= 0", 2.0, 64.0},
    {power_tail::TailRegion::small_a, "small-a series", 2.0, 256.0},
    {power_tail::TailRegion::large_a, "large-a series", 2.0, 64.0},
    {power_tail::TailRegion::continued_fraction, "continued fraction", 4.0, 256.0},
    {power_tail::TailRegion::recurrence, "continued fraction and recurrence", 2.0, 64.0},
};

// The plain call's estimate covers at least one unit of its value (the
// rounding of its sums) wherever it converges, in every region.
inline constexpr double kPlainEstimateAtLeast = 1.0;

// The envelope of the method that served a call of the accurate entry (the
// cosine entry's with part real), or null for one with no row (the rule, an
// outcome of the list).
inline const EstimateEnvelope *accurate_estimate(power_tail::TailRegion region,
                                                 power_tail::Part part = power_tail::Part::imaginary) {
    const auto in = [region](const auto &table) -> const EstimateEnvelope * {
        for (const EstimateEnvelope &e : table) {
            if (e.region == region) return &e;
        }
        return nullptr;
    };
    return part == power_tail::Part::imaginary ? in(kAccurateEstimates) : in(kCosineEstimates);
}

}  // namespace harness

#endif  // HARNESS_EXPECTED_ERRORS_H
