// The one table of expected errors for the tests: one row per promise of
// the headers and help texts (quadrature/sine_power_tail_integral.h,
// mex_gateway/sine_power_tail.m, sine_power_tail_array.m) and of the
// README's accuracy lines, each with the bound a test checks it at, and
// the measured envelope of the error estimates by region of (s, a). A test
// takes its bound from here, never from a literal of its own, so that a
// promise changes in one place with its text.
#ifndef HARNESS_EXPECTED_ERRORS_H
#define HARNESS_EXPECTED_ERRORS_H

#include <cmath>
#include <limits>

namespace harness {

// |I - exact| <= max(times_eps * eps, relative) * |exact|
//                + scaled * max(a, 1)^(-s)   (the integrand's scale there)
struct ErrorBound {
    const char *promise;  // the line it checks, and where it stands
    double times_eps;
    double relative;
    double scaled;

    double at(double exact, double s, double a, double eps) const {
        return std::fmax(times_eps * eps, relative) * std::fabs(exact) +
               scaled * std::pow(std::fmax(a, 1.0), -s);
    }
};

namespace expected {

// The plain call (sine_power_tail_integral, sine_power_tail).
inline constexpr ErrorBound kPlainGrid{
    "README, Accuracy: the relative error follows eps, and grows from a = 1 on to about "
    "1e-13 at a = 100 where eps asks for more (checked for s >= 0, a from 0.5 to 100)",
    10.0, 1e-13, 0.0};
inline constexpr ErrorBound kPlainLargeA{
    "header and help, Limits, large a: about 1e-12 relative at a = 1e3, whatever eps asks for",
    0.0, 2e-12, 0.0};
inline constexpr ErrorBound kPlainNegativeA{
    "header and help: a < 0, s = 1 gives pi - I(1, |a|): within 10 eps, and a unit of pi "
    "where eps asks for more",
    10.0, 1e-15, 0.0};

// The accurate entry (sine_power_tail_integral_accurate, the 'accurate'
// option of sine_power_tail_array).
inline constexpr ErrorBound kAccurate{
    "header and array help: I is accurate to about 1e-14: |I - exact| <= 2e-14*|exact| + "
    "5e-14*max(a, 1)^(-s) at eps = 1e-15 on every row with s from -1 to 4",
    0.0, 2e-14, 5e-14};
inline constexpr ErrorBound kAccurateGrowingFarTerms{
    "header and array help: at s = -2 (a from 0 to 10) the rounding of the far sums leaves "
    "up to 9.1e-12*max(a, 1)^2",
    0.0, 0.0, 9.1e-12};

// A non-negative estimate bounds the error: |I - exact| <= times_err * err
// (header and help of both entries, and the README; the reference table's
// rows may allow more where the help documents it, estimate_factor).
inline constexpr double kTimesErr = 2.0;

}  // namespace expected

// The regions of (s, a) by which the entries' estimates are measured: the
// accurate entry takes the part below 1 by a series where s > 1 and
// 0 <= a < 1 (its header), a < 0 is the mirror of s = 1 or the rule from a
// (negative_lower_limit.h), and the rule alone runs elsewhere.
enum class Region { kSBelowOne, kSOne, kSAboveOneABelowOne, kSAboveOneAFromOne, kANegative };

inline Region region_of(double s, double a) {
    if (a < 0.0) return Region::kANegative;
    if (s < 1.0) return Region::kSBelowOne;
    if (s == 1.0) return Region::kSOne;
    return a < 1.0 ? Region::kSAboveOneABelowOne : Region::kSAboveOneAFromOne;
}

inline const char *region_name(Region region) {
    switch (region) {
        case Region::kSBelowOne: return "s < 1";
        case Region::kSOne: return "s = 1";
        case Region::kSAboveOneABelowOne: return "s > 1, 0 <= a < 1";
        case Region::kSAboveOneAFromOne: return "s > 1, a >= 1";
        case Region::kANegative: return "a < 0";
    }
    return "";
}

// How large a non-negative estimate err of the accurate entry is, on the
// reference table's rows at eps from 1e-4 to 1e-20, by region:
//
//   at_least * DBL_EPSILON * |I|  <=  err  <=  at_most * max(eps, DBL_EPSILON) * scale,
//   scale = |exact| + max(a, 1)^(-s).
//
// The lower bound is the rounding of the value that err covers: a few
// units where the rule's points or the series' terms each carry a few
// roundings (4 units), one unit of pi - I(1, |a|) for a < 0. The upper
// bound is the envelope measured on the table, with a margin of about 2:
// err that grows past it has become loose (e.g. a series stopped early).
// Measured (the smallest at_least, the largest at_most): s < 1: 12.9 and
// 2.7e6 (the rounding of the far sums at s = -2, where err is 30 to 70
// times the error); s = 1: 8.5 and 390; s > 1, 0 <= a < 1: 6.0 and 7.1;
// s > 1, a >= 1: 4.5 and 390; a < 0: 1.0 and 4.7.
struct EstimateEnvelope {
    Region region;
    double at_least;
    double at_most;
};

inline constexpr EstimateEnvelope kAccurateEstimates[] = {
    {Region::kSBelowOne, 4.0, 5e6},
    {Region::kSOne, 4.0, 800.0},
    {Region::kSAboveOneABelowOne, 4.0, 16.0},
    {Region::kSAboveOneAFromOne, 4.0, 800.0},
    {Region::kANegative, 1.0, 10.0},
};

// The plain call's estimate covers at least one unit of its value (the
// rounding of its sums) wherever it converges, in every region.
inline constexpr double kPlainEstimateAtLeast = 1.0;

inline const EstimateEnvelope &accurate_estimate(Region region) {
    for (const EstimateEnvelope &e : kAccurateEstimates) {
        if (e.region == region) return e;
    }
    return kAccurateEstimates[0];  // every region has a row
}

}  // namespace harness

#endif  // HARNESS_EXPECTED_ERRORS_H
