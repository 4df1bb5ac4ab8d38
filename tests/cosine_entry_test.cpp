// cosine_power_tail_integral: its promise on every row of the regions'
// reference table (C(s, a), the real part of its rows: mpmath with its
// generator, harness/reference/), an estimate that bounds the error at
// every eps from 1e-4 to 1e-20 and is no looser than it need be, the cosine
// integral Ci(a) = -C(1, a) and the closed forms at integer s <= 0 against
// formulas of their own, the rule's two uses for C, the method of each
// region on both sides of its crossovers, and the outcomes the header lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "harness/counted_rule.h"
#include "harness/entry_rows.h"
#include "harness/expected_errors.h"
#include "harness/region_reference_values.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

using power_tail::TailRegion;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kU = std::numeric_limits<double>::epsilon();
const double kTiny = harness::expected::kEstimateFloor;

struct Result {
    double integral, error;
};

using harness::same_bits;

Result cosine(double s, double eps, double a) {
    Result r;
    cosine_power_tail_integral(a, s, eps, &r.integral, &r.error);
    return r;
}

using Row = harness::EntryRow;

std::vector<Row> all_rows() {
    std::vector<Row> rows;
    harness::append_region_rows(power_tail::Part::real, &rows);
    return rows;
}

const std::vector<Row> &rows() {
    static const std::vector<Row> all = all_rows();
    return all;
}

// At eps = 1e-15, on every row, the promise (harness::expected): about
// 1e-14 of |exact| and of sigma = max(|a|, 1)^(-s), and about 1e-15
// outside the middle band; +-Inf with err = -Inf where the exact value
// exceeds the largest double; NaN in both where the integral diverges
// (a = 0 with s >= 1).
TEST(CosineEntry, EveryRowWithinThePromise) {
    int finite = 0, overflow = 0, diverging = 0;
    for (const Row &r : rows()) {
        const Result result = cosine(r.s, 1e-15, r.a);
        SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a);
        if (std::isnan(r.exact)) {
            ++diverging;
            EXPECT_TRUE(same_bits(result.integral, kNaN) && same_bits(result.error, kNaN));
            continue;
        }
        if (std::isinf(r.exact)) {
            ++overflow;
            EXPECT_EQ(result.integral, static_cast<double>(r.exact));
            EXPECT_EQ(result.error, -kInf);
            continue;
        }
        ++finite;
        EXPECT_GE(result.error, 0.0);
        const harness::ErrorBound &promise = harness::expected::in_middle_band(r.s, r.a)
                                                 ? harness::expected::kCosine
                                                 : harness::expected::kCosineOutsideTheMiddleBand;
        EXPECT_LE(r.error_of(result.integral), promise.at(r.size(), r.s, r.a, 1e-15))
            << promise.promise << ": " << result.integral << " against " << static_cast<double>(r.exact);
    }
    EXPECT_GT(finite, 1500);
    EXPECT_GT(overflow, 10);
    EXPECT_GT(diverging, 5);
}

// The estimate bounds the error, |C - exact| <= 2 err, on every row at
// every eps from 1e-4 to 1e-20, and every call converges.
TEST(CosineEntry, HonestAtEveryEps) {
    for (double eps : {1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-18, 1e-20}) {
        for (const Row &r : rows()) {
            if (!std::isfinite(r.exact)) continue;
            const Result result = cosine(r.s, eps, r.a);
            SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a << " eps=" << eps);
            ASSERT_GE(result.error, 0.0);
            EXPECT_LE(r.error_of(result.integral), harness::expected::kTimesErr * result.error);
        }
    }
}

// The estimate says whether eps was met: from eps = 1e-12 on,
// err <= eps max(|C|, sigma) on every row (the series stop at eps/4 of
// that, and accept a bound within eps of it); and it lies within the
// envelope of its method at every eps (harness::kCosineEstimates).
TEST(CosineEntry, EstimateWithinItsEnvelope) {
    std::vector<int> served(static_cast<int>(TailRegion::rule) + 1, 0);
    for (double eps : {1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-18, 1e-20}) {
        for (const Row &r : rows()) {
            if (!std::isfinite(r.exact)) continue;
            const harness::CountedAccurateResult c = harness::counted_cosine_call(r.a, r.s, eps);
            SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a << " eps=" << eps);
            if (eps >= 1e-12) {
                EXPECT_LE(c.error, eps * std::fmax(r.size(), r.scale()) + kTiny);
            }
            const harness::EstimateEnvelope *envelope =
                harness::accurate_estimate(c.region, power_tail::Part::real);
            ASSERT_NE(envelope, nullptr) << static_cast<int>(c.region);
            ++served[static_cast<int>(c.region)];
            EXPECT_GE(c.error, envelope->at_least * kU * std::fabs(c.integral)) << envelope->name;
            EXPECT_LE(c.error, envelope->at_most * std::fmax(eps, kU) * (r.size() + r.scale()) + kTiny)
                << envelope->name;
        }
    }
    for (const harness::EstimateEnvelope &envelope : harness::kCosineEstimates) {
        EXPECT_GT(served[static_cast<int>(envelope.region)], 5) << envelope.name;
    }
}

// On the benchmark table (s uniform in [0.1, 3], a log-uniform in [1e-2,
// 1e3]) at eps = 1e-12, err <= eps |C| on at least 80 % of the values.
TEST(CosineEntry, ErrorMeetsEpsOnMostOfTheBenchmarkTable) {
    const double percent = harness::percent_meeting_eps(
        [](double a, double s, double eps, double *value, double *err) { cosine_power_tail_integral(a, s, eps, value, err); },
        1e-12, 20000);
    RecordProperty("share_met_percent", std::to_string(percent));
    EXPECT_GE(percent, 80.0);
}

// The cosine integral: C(1, a) = -Ci(a), with Ci(a) = gamma + ln a +
// sum_{k >= 1} (-1)^k a^(2k) / (2k (2k)!) summed here in long double (its
// terms fall from the first for a <= 2: no cancellation), and the rows at
// s = 1 (mpmath's ci) for large a: within 2e-15 of |Ci| + max(a, 1)^(-1).
TEST(CosineEntry, CosineIntegral) {
    const long double euler = 0.577215664901532860606512090082402431L;
    for (double a : {1e-300, 1e-100, 1e-20, 1e-8, 1e-3, 0.1, 0.5, 0.6165054856207162, 1.0, 1.5, 2.0}) {
        long double sum = 0.0L, term = 1.0L;
        for (int k = 1; k <= 40; ++k) {
            term *= -static_cast<long double>(a) * a / ((2.0L * k - 1.0L) * (2.0L * k));
            sum += term / (2.0L * k);
        }
        const long double ci = euler + std::log(static_cast<long double>(a)) + sum;
        for (double eps : {1e-15, 1e-10}) {
            const Result r = cosine(1.0, eps, a);
            const double size = static_cast<double>(std::fabs(ci)) + 1.0;
            SCOPED_TRACE(testing::Message() << "a=" << a << " eps=" << eps);
            EXPECT_LE(std::fabs(-r.integral - ci), eps == 1e-15 ? 2e-15 * size : 2.0 * r.error);
        }
    }
    int served = 0;
    for (const harness::RegionReference &ref : harness::kRegionReferences) {
        if (ref.s != 1.0 || !(ref.a > 2.0)) continue;
        ++served;
        const Result r = cosine(1.0, 1e-15, ref.a);
        const long double ci = -ref.cosine_long();
        EXPECT_LE(std::fabs(-r.integral - ci), 2e-15 * (static_cast<double>(std::fabs(ci)) + 1.0 / ref.a))
            << "a=" << ref.a;
    }
    EXPECT_GT(served, 10);
}

// Integer s <= 0: the closed forms of repeated integration by parts, from
// formulas of their own (in long double), at a of every size and sign:
// C(0, a) = -sin a, C(-1, a) = -a sin a - cos a,
// C(-2, a) = -(a^2 - 2) sin a - 2a cos a, C(-3, a) = -(a^3 - 6a) sin a
// - (3a^2 - 6) cos a; for a < 0 the same formulas (the symmetry of the
// polynomial: C(s, -a) = (-1)^(1-s) C(s, a)); at a = 0, (-s)! sin(pi s/2).
TEST(CosineEntry, ClosedFormsAtIntegerS) {
    // sin and cos of the double a (the library's, within a unit; long
    // double's of a large argument are off on some systems, mingw-w64's).
    const auto closed_form = [](int n, double x) {
        const long double a = x, s = std::sin(x), c = std::cos(x);
        switch (n) {
            case 0: return -s;
            case 1: return -a * s - c;
            case 2: return -(a * a - 2.0L) * s - 2.0L * a * c;
            default: return -(a * a * a - 6.0L * a) * s - (3.0L * a * a - 6.0L) * c;
        }
    };
    for (int n = 0; n <= 3; ++n) {
        for (double a : {0.0, 1e-300, 1e-8, 0.5, 1.0, 2.5, 3.0, 10.0, 100.0, 1e5, 1e20}) {
            for (double sign : {1.0, -1.0}) {
                const double x = sign * a;
                const long double exact = closed_form(n, x);
                const Result r = cosine(-n, 1e-15, x);
                const double size = static_cast<double>(std::fabs(exact)) + harness::scale_of(-n, x);
                EXPECT_LE(std::fabs(r.integral - exact), harness::expected::kCosineOutsideTheMiddleBand.relative * size)
                    << "s=" << -n << " a=" << x << ": " << r.integral << " against " << static_cast<double>(exact);
                EXPECT_LE(std::fabs(r.integral - exact), harness::expected::kTimesErr * r.error + 1e-19L * size)
                    << "s=" << -n << " a=" << x;
            }
        }
    }
}

// The rule's two uses for C, wherever they stand: C(s, a) = s I(s + 1, a)
// - a^(-s) sin a from one rule call at s + 1 (the middle band above
// s = 1e6, and where the fraction does not converge), and J from two rule
// calls and the recurrence (s < -1); here on the middle band's rows, where
// the continued fraction serves the entry: both within the promise, and
// within twice their estimates.
TEST(CosineEntry, RuleFallbacksGiveC) {
    FourierTailNodeTable nodes;
    const auto integrand = [](double s) { return SinePowerExactIntegrand{s}; };
    const quadrature_detail::RuleAtExactPoints<decltype(integrand)> rule{integrand, nodes};
    int by_rule = 0, by_recurrence = 0;
    for (const Row &r : rows()) {
        if (!(r.a > 2.0 && r.a < 60.0) || !std::isfinite(r.exact) || std::floor(r.s) == r.s || r.s > 6.0) continue;
        Result result;
        if (r.s > -1.0) {
            power_tail::detail::by_rule<power_tail::Part::real>(rule, r.a, r.s, 1e-15, &result.integral,
                                                                 &result.error);
            ++by_rule;
        } else {
            power_tail::detail::by_recurrence<power_tail::Part::real>(rule, r.a, r.s, 1e-15, &result.integral,
                                                                       &result.error);
            ++by_recurrence;
        }
        SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a);
        ASSERT_GE(result.error, 0.0);
        EXPECT_LE(r.error_of(result.integral), harness::expected::kCosine.at(r.size(), r.s, r.a, 1e-15));
        EXPECT_LE(r.error_of(result.integral), harness::expected::kTimesErr * result.error);
    }
    EXPECT_GT(by_rule, 100);
    EXPECT_GT(by_recurrence, 50);
}

// The method on either side of each fixed crossover: the small-a span ends
// at a = 2 (2.5 for s < 0); the large-a series from about 39.4 at s = 1 and
// eps = 1e-15; at an even s < 0 the small-a series near a = 0, where the
// finite sum cancels, and the sum beyond (at an odd s < 0 the sum
// everywhere); the rule above s = 1e6 in the middle band.
TEST(CosineEntry, MethodsOnBothSidesOfTheCrossovers) {
    struct Case {
        double s, a, eps;
        TailRegion region;
    };
    const double above_2 = std::nextafter(2.0, 3.0), above_2_5 = std::nextafter(2.5, 3.0);
    const Case cases[] = {
        {0.5, 2.0, 1e-15, TailRegion::small_a},
        {0.5, above_2, 1e-15, TailRegion::continued_fraction},
        {-0.5, 2.5, 1e-15, TailRegion::small_a},
        {-0.5, above_2_5, 1e-15, TailRegion::recurrence},
        {1.0, 39.0, 1e-15, TailRegion::continued_fraction},
        {1.0, 41.0, 1e-15, TailRegion::large_a},
        {1.0, 27.0, 1e-10, TailRegion::continued_fraction},
        {1.0, 28.5, 1e-10, TailRegion::large_a},
        {1.0, 10.0, 1e-10, TailRegion::small_a},
        {-2.0, 1.0, 1e-15, TailRegion::small_a},   // even s near 0: the series
        {-2.0, 10.0, 1e-15, TailRegion::integer_s},
        {-3.0, 1.0, 1e-15, TailRegion::integer_s},  // odd s: the sum
        {0.0, 1.0, 1e-15, TailRegion::integer_s},
        {0.5, 0.0, 1e-15, TailRegion::at_zero},
        {2e6, 10.0, 1e-15, TailRegion::rule},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(static_cast<int>(harness::counted_cosine_call(c.a, c.s, c.eps).region),
                  static_cast<int>(c.region))
            << "s=" << c.s << " a=" << c.a << " eps=" << c.eps;
    }
}

// The counting harness runs the entry's own choice: the same two doubles
// on every row; no series, closed form or continued fraction evaluates the
// integrand. The same bits with a node table (the array function's).
TEST(CosineEntry, CountedCallAndNodeTableAreTheEntry) {
    FourierTailNodeTable nodes;
    for (double eps : {1e-4, 1e-10, 1e-15}) {
        for (const Row &r : rows()) {
            const harness::CountedAccurateResult counted = harness::counted_cosine_call(r.a, r.s, eps);
            const Result entry = cosine(r.s, eps, r.a);
            Result table;
            cosine_power_tail_integral(r.a, r.s, eps, nodes, &table.integral, &table.error);
            SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a << " eps=" << eps);
            EXPECT_TRUE(same_bits(counted.integral, entry.integral) && same_bits(counted.error, entry.error));
            EXPECT_TRUE(same_bits(table.integral, entry.integral) && same_bits(table.error, entry.error));
            EXPECT_EQ(counted.evaluations, 0);
        }
    }
}

// The requests refused in every region: with the accurate entry's, in
// accurate_entry_test.cpp (RefusedRequestsInEveryRegionOfBothEntries).

// a < 0 with s not an integer, or an integer s >= 1, and a = 0 with
// s >= 1, are NaN at every eps, however small |a|, without a rule call.
TEST(CosineEntry, PolesAndNonRealPowersAreNaNAtEveryEps) {
    for (double s : {0.5, -0.5, 1.0, 1.5, 2.0, 3.0, -2.5, 1e-9, 1e5, kInf}) {
        for (double a : {-1e-300, -5e-324, -1e-12, -1.0, -1e6, 0.0, -0.0}) {
            if (a == 0.0 && s < 1.0) continue;
            for (double eps : {1e-20, 1e-15, 1e-10, 1e-4, 1.0, 1e300}) {
                const harness::CountedAccurateResult r = harness::counted_cosine_call(a, s, eps);
                EXPECT_TRUE(same_bits(r.integral, kNaN) && same_bits(r.error, kNaN))
                    << "s=" << s << " a=" << a << " eps=" << eps;
                EXPECT_EQ(r.rule_calls, 0);
            }
        }
    }
}

// Every outcome the header lists, with the value it gives.
struct Outcome {
    const char *name;
    double s, eps, a;
    double integral;  // NaN: NaN expected
    double error;     // NaN: NaN; -Inf: -Inf; otherwise a bound of |integral - exact|
    bool exact = false;  // both results to the bit
};

void PrintTo(const Outcome &c, std::ostream *os) { *os << c.name; }

class CosineOutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(CosineOutcomeTest, AsTheHeaderStates) {
    const Outcome &c = GetParam();
    const Result r = cosine(c.s, c.eps, c.a);
    if (std::isnan(c.integral)) {
        EXPECT_TRUE(same_bits(r.integral, kNaN)) << r.integral;
    } else if (std::isinf(c.integral)) {
        EXPECT_EQ(r.integral, c.integral);
    } else {
        EXPECT_LE(std::fabs(r.integral - c.integral),
                  harness::expected::kCosineOutsideTheMiddleBand.relative * std::fabs(c.integral));
    }
    if (std::isnan(c.error)) {
        EXPECT_TRUE(same_bits(r.error, kNaN)) << r.error;
    } else if (c.error == -kInf) {
        EXPECT_EQ(r.error, -kInf);
    } else {
        EXPECT_GE(r.error, 0.0);
        EXPECT_LE(std::fabs(r.integral - c.integral), harness::expected::kTimesErr * r.error);
    }
    if (c.exact) {
        EXPECT_TRUE(same_bits(r.integral, c.integral)) << r.integral;
        EXPECT_TRUE(same_bits(r.error, c.error)) << r.error;
    }
}

// Values from mpmath at 30 digits: Ci(1) and Gamma(1 - s) sin(pi s/2) at
// s = 0.5 (sqrt(pi/2)) and s = 0.999.
const double kCi1 = 0.337403922900968134662646203889;
const double kHalfRootPi = 1.25331413731550025120788264241;
const double kNearOne = 999.422539495190167840388558146;

INSTANTIATE_TEST_SUITE_P(
    Cases, CosineOutcomeTest,
    ::testing::Values(
        // a = 0, s < 1: Gamma(1 - s) sin(pi s/2); s = 0 its Abel limit 0.
        Outcome{"ZeroLimit", 0.5, 1e-15, 0.0, kHalfRootPi, 0.0},
        Outcome{"ZeroLimitNearOne", 0.999, 1e-15, 0.0, kNearOne, 0.0},
        Outcome{"ZeroLimitAbel", 0.0, 1e-15, 0.0, 0.0, 0.0},
        Outcome{"ZeroLimitAbelOdd", -3.0, 1e-15, 0.0, 6.0, 0.0},
        // a = 0, s >= 1: the integral diverges.
        Outcome{"ZeroLimitDiverges", 1.0, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesFurther", 2.5, 1e-4, 0.0, kNaN, kNaN, true},
        Outcome{"MinusZeroLimitDiverges", 1.0, 1e-15, -0.0, kNaN, kNaN, true},
        // s = 1: -Ci(a).
        Outcome{"CosineIntegral", 1.0, 1e-15, 1.0, -kCi1, 0.0},
        // a < 0, integer s <= 0: (-1)^(1-s) C(s, |a|), the Abel values:
        // sin(1) for s = 0 at a = -1, a sin a - cos a... at s = -1.
        Outcome{"NegativeLimitAbel", 0.0, 1e-15, -1.0, std::sin(1.0), 0.0},
        Outcome{"NegativeLimitAbelOdd", -1.0, 1e-15, -2.0, -2.0 * std::sin(2.0) - std::cos(2.0), 0.0},
        // a < 0 with s not an integer, or an integer s >= 1.
        Outcome{"NegativeLimitNonInteger", 0.5, 1e-15, -1.0, kNaN, kNaN, true},
        Outcome{"NegativeLimitPole", 1.0, 1e-15, -1.0, kNaN, kNaN, true},
        Outcome{"NegativeLimitPoleEven", 2.0, 1e-10, -0.5, kNaN, kNaN, true},
        // s = +-Inf.
        Outcome{"InfiniteSBelowOne", kInf, 1e-15, 0.5, kInf, -kInf, true},
        Outcome{"InfiniteSTinyA", kInf, 1e-15, 5e-324, kInf, -kInf, true},
        Outcome{"InfiniteSAtOne", kInf, 1e-15, 1.0, 0.0, 0.0, true},
        Outcome{"InfiniteSAboveOne", kInf, 1e-300, 1e300, 0.0, 0.0, true},
        Outcome{"InfiniteSAtZero", kInf, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"InfiniteSNegativeA", kInf, 1e-15, -0.5, kNaN, kNaN, true},
        Outcome{"InfiniteSInvalidEps", kInf, -1.0, 0.5, kNaN, kNaN, true},
        Outcome{"MinusInfiniteS", -kInf, 1e-15, 2.0, kNaN, kNaN, true},
        Outcome{"MinusInfiniteSBelowOne", -kInf, 1e-10, 0.5, kNaN, kNaN, true},
        // Beyond the largest double: about a^(1-s)/(s-1), and
        // -(a^2 - 2) sin a - 2a cos a at s = -2 (3.5e308 at a = 1e155).
        Outcome{"Overflow", 3.0, 1e-15, 5e-155, kInf, -kInf},
        Outcome{"OverflowLargeS", 50.0, 1e-15, 1e-10, kInf, -kInf},
        Outcome{"OverflowLargeA", -2.0, 1e-15, 1e155, kInf, -kInf},
        // Just below it: 1e308 (mpmath: 1.00000000000000009067e308).
        Outcome{"JustBelowOverflow", 2.0, 1e-15, 1e-308, 1.00000000000000009067337466275e308, 0.0},
        // Invalid requests.
        Outcome{"NegativeEps", 1.0, -1e-10, 1.0, kNaN, kNaN, true},
        Outcome{"NaNEps", 1.0, kNaN, 0.5, kNaN, kNaN, true},
        Outcome{"NaNS", kNaN, 1e-10, 1.0, kNaN, kNaN, true},
        Outcome{"InfiniteA", 0.5, 1e-10, kInf, kNaN, kNaN, true}),
    [](const ::testing::TestParamInfo<Outcome> &info) { return info.param.name; });

}  // namespace
