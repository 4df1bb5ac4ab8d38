// sine_power_tail_integral_accurate: its promise on every row of both
// reference tables (harness/reference/: the core's table and the regions'
// rows, mpmath values with their generators), an estimate that bounds the
// error at every eps from 1e-4 to 1e-20 and is no looser than it need be,
// the method of each region on both sides of its crossovers, the cost
// falling with eps, and the outcomes the header lists, in every region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "harness/counted_rule.h"
#include "harness/entry_rows.h"
#include "harness/expected_errors.h"
#include "harness/reference_values.h"
#include "harness/region_reference_values.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

using power_tail::TailRegion;

const double kPi = 3.14159265358979323846264338327950288;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kTiny = harness::expected::kEstimateFloor;

struct Result {
    double integral, error;
};

using harness::same_bits;

Result accurate(double s, double eps, double a) {
    Result r;
    sine_power_tail_integral_accurate(a, s, eps, &r.integral, &r.error);
    return r;
}

using Row = harness::EntryRow;

std::vector<Row> all_rows() {
    std::vector<Row> rows;
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        rows.push_back({ref.s, ref.a, std::strtold(ref.value, nullptr), "core table"});
    }
    harness::append_region_rows(power_tail::Part::imaginary, &rows);
    return rows;
}

const std::vector<Row> &rows() {
    static const std::vector<Row> all = all_rows();
    return all;
}

// At eps = 1e-15, on every row, the promise (harness::expected): about
// 1e-14 of |exact| and of sigma = max(|a|, 1)^(-s) (the absolute limit near
// a zero of I), and about 1e-15 outside the middle band on the rows the
// header names (the sine's groups; the cosine's, made for its regions,
// are held to the first: with mingw-w64's tgamma the small-a series is
// 2.1e-15 of |I| + sigma at one of them, s = 2.66, a = 1.86); +-Inf with
// err = -Inf where the exact value exceeds the largest double.
TEST(AccurateEntry, EveryRowWithinThePromise) {
    int finite = 0, overflow = 0;
    for (const Row &r : rows()) {
        const Result result = accurate(r.s, 1e-15, r.a);
        SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a);
        if (std::isinf(r.exact)) {
            ++overflow;
            EXPECT_EQ(result.integral, static_cast<double>(r.exact));
            EXPECT_EQ(result.error, -kInf);
            continue;
        }
        ++finite;
        EXPECT_GE(result.error, 0.0);
        const double e = r.error_of(result.integral);
        const bool tighter = !harness::expected::in_middle_band(r.s, r.a) && std::strncmp(r.group, "cosine_", 7) != 0;
        const harness::ErrorBound &promise =
            tighter ? harness::expected::kAccurateOutsideTheMiddleBand : harness::expected::kAccurate;
        EXPECT_LE(e, promise.at(r.size(), r.s, r.a, 1e-15))
            << promise.promise << ": " << result.integral << " against " << static_cast<double>(r.exact);
    }
    EXPECT_GT(finite, 1200);
    EXPECT_GT(overflow, 5);
}

// The estimate bounds the error, |I - exact| <= 2 err, on every row at
// every eps from 1e-4 to 1e-20, and every call converges.
TEST(AccurateEntry, HonestAtEveryEps) {
    for (double eps : {1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-18, 1e-20}) {
        for (const Row &r : rows()) {
            if (std::isinf(r.exact)) continue;
            const Result result = accurate(r.s, eps, r.a);
            SCOPED_TRACE(testing::Message() << r.group << " s=" << r.s << " a=" << r.a << " eps=" << eps);
            ASSERT_GE(result.error, 0.0);
            EXPECT_LE(r.error_of(result.integral), harness::expected::kTimesErr * result.error);
        }
    }
}

// The estimate says whether eps was met: from eps = 1e-12 on,
// err <= eps max(|I|, sigma) on every converged row (the series stop at
// eps/4 of that, and accept a bound within eps of it). (How loose err may
// be at every eps, by method, is ErrorEstimate.WithinItsEnvelopeInEveryRegion;
// the rule's estimate, which serves none of these rows, is its own.)
TEST(AccurateEntry, EstimateNoLooserThanItNeedBe) {
    for (double eps : {1e-4, 1e-6, 1e-8, 1e-10, 1e-12}) {
        for (const Row &r : rows()) {
            if (std::isinf(r.exact)) continue;
            const harness::CountedAccurateResult c = harness::counted_accurate_call(r.a, r.s, eps);
            if (c.region == TailRegion::rule) continue;
            EXPECT_LE(c.error, eps * std::fmax(r.size(), r.scale()) + kTiny)
                << r.group << " s=" << r.s << " a=" << r.a << " eps=" << eps;
        }
    }
}

// On the benchmark table (s uniform in [0.1, 3], a log-uniform in [1e-2,
// 1e3]) at eps = 1e-12, err <= eps |I| on at least 80 % of the values:
// err says whether eps was met wherever |I| is not far below the scale.
TEST(AccurateEntry, ErrorMeetsEpsOnMostOfTheBenchmarkTable) {
    const double percent = harness::percent_meeting_eps(
        [](double a, double s, double eps, double *value, double *err) { sine_power_tail_integral_accurate(a, s, eps, value, err); },
        1e-12, 20000);
    RecordProperty("share_met_percent", std::to_string(percent));
    EXPECT_GE(percent, 80.0);
}

// The method on either side of each fixed crossover, and on either side of
// a crossover the series find for themselves: the small-a span ends at
// a = 2 (2.5 for s < 0); the large-a series serves from about 39.4 at
// s = 1 and eps = 1e-15 (27.9 at 1e-10), and the small-a series up to
// about 10.6 at 1e-10.
TEST(AccurateEntry, MethodsOnBothSidesOfTheCrossovers) {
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
        {-2.5, 2.5, 1e-15, TailRegion::small_a},
        {-2.5, above_2_5, 1e-15, TailRegion::recurrence},
        {1.0, 39.0, 1e-15, TailRegion::continued_fraction},
        {1.0, 40.5, 1e-15, TailRegion::large_a},
        {1.0, 27.0, 1e-10, TailRegion::continued_fraction},
        {1.0, 28.5, 1e-10, TailRegion::large_a},
        {1.0, 10.0, 1e-10, TailRegion::small_a},
        {1.0, 12.0, 1e-10, TailRegion::continued_fraction},
        {-2.0, 1.0, 1e-15, TailRegion::integer_s},
        {-2.0, 10.0, 1e-15, TailRegion::integer_s},
        {-3.0, 1.0, 1e-15, TailRegion::small_a},  // odd s near 0: the series
        {-3.0, 3.0, 1e-15, TailRegion::integer_s},
        {1.5, 0.0, 1e-15, TailRegion::at_zero},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(static_cast<int>(harness::counted_accurate_call(c.a, c.s, c.eps).region),
                  static_cast<int>(c.region))
            << "s=" << c.s << " a=" << c.a << " eps=" << c.eps;
    }
}

// The counting harness runs the entry's own choice: the same two doubles
// on every row. No series, closed form or continued fraction evaluates the
// integrand; where the rule serves, it is the rule at exact points, with
// never more evaluations than the plain routine.
TEST(AccurateEntry, CountedCallIsTheEntry) {
    for (double eps : {1e-4, 1e-10, 1e-15}) {
        for (const Row &r : rows()) {
            const harness::CountedAccurateResult counted = harness::counted_accurate_call(r.a, r.s, eps);
            const Result entry = accurate(r.s, eps, r.a);
            SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a << " eps=" << eps);
            EXPECT_TRUE(same_bits(counted.integral, entry.integral));
            EXPECT_TRUE(same_bits(counted.error, entry.error));
            if (counted.region == TailRegion::rule) {
                EXPECT_EQ(counted.rule_calls, 1);
                EXPECT_LE(counted.evaluations, harness::counted_call(r.a, r.s, 1.0, eps).evaluations);
            } else if (counted.region != TailRegion::rule_recurrence) {
                EXPECT_EQ(counted.evaluations, 0);
            }
        }
    }
}

// The series and the continued fraction stop early at a loose eps: on
// every row a method serves at both 1e-15 and a looser eps, it takes no
// more terms at the looser one, and far fewer in all.
TEST(AccurateEntry, CostFallsWithEps) {
    for (double loose : {1e-10, 1e-4}) {
        long tight_terms = 0, loose_terms = 0;
        for (const Row &r : rows()) {
            const harness::CountedAccurateResult tight = harness::counted_accurate_call(r.a, r.s, 1e-15);
            const harness::CountedAccurateResult early = harness::counted_accurate_call(r.a, r.s, loose);
            if (tight.region != early.region || tight.region == TailRegion::integer_s ||
                tight.region == TailRegion::at_zero) {
                continue;
            }
            EXPECT_LE(early.terms, tight.terms) << "s=" << r.s << " a=" << r.a << " eps=" << loose;
            tight_terms += tight.terms;
            loose_terms += early.terms;
        }
        EXPECT_LT(loose_terms, 0.75 * tight_terms) << loose;
    }
}

// The same two doubles with a node table (the array function's), on every
// row at three eps.
TEST(AccurateEntry, SameBitsWithANodeTable) {
    FourierTailNodeTable nodes;
    for (double eps : {1e-4, 1e-10, 1e-15}) {
        for (const Row &r : rows()) {
            const Result single = accurate(r.s, eps, r.a);
            Result table;
            sine_power_tail_integral_accurate(r.a, r.s, eps, nodes, &table.integral, &table.error);
            EXPECT_TRUE(same_bits(single.integral, table.integral) && same_bits(single.error, table.error))
                << "s=" << r.s << " a=" << r.a << " eps=" << eps;
        }
    }
}

// The requests the header answers with NaN in both results, in every
// region, for the accurate entry and the cosine entry alike: eps negative,
// zero, NaN, Inf or below about 2e-323; s NaN; a NaN or infinite.
TEST(AccurateEntry, RefusedRequestsInEveryRegionOfBothEntries) {
    const double points[][2] = {{0.5, 0.0},   {-2.0, 10.0}, {0.5, 1.0},  {1.0, 100.0},  {1.0, 10.0},   {-1.5, 10.0},
                                {2e6, 10.0},  {1.0, -1.0},  {-1.0, -1.0}, {-2.0, -3.0}, {4.0, 1e-300}};
    using Entry = void (*)(double a, double s, double eps, double *integral, double *error);
    const Entry entries[] = {sine_power_tail_integral_accurate, cosine_power_tail_integral};
    for (const Entry entry : entries) {
        auto call = [entry](double s, double eps, double a) {
            Result r;
            entry(a, s, eps, &r.integral, &r.error);
            return r;
        };
        const char *name = entry == entries[1] ? "cosine" : "accurate";
        for (const auto &p : points) {
            const double s = p[0], a = p[1];
            for (double eps : {kNaN, -1e-10, -0.0, 0.0, 1e-323, 1.9762625833649862e-323, kInf, -kInf}) {
                const Result r = call(s, eps, a);
                EXPECT_TRUE(same_bits(r.integral, kNaN) && same_bits(r.error, kNaN))
                    << name << " s=" << s << " a=" << a << " eps=" << eps;
            }
            for (double bad_a : {kNaN, kInf, -kInf}) {
                const Result r = call(s, 1e-10, bad_a);
                EXPECT_TRUE(same_bits(r.integral, kNaN) && same_bits(r.error, kNaN))
                    << name << " s=" << s << " a=" << bad_a;
            }
            const Result r = call(kNaN, 1e-10, a);
            EXPECT_TRUE(same_bits(r.integral, kNaN) && same_bits(r.error, kNaN)) << name << " s=NaN a=" << a;
        }
    }
}

// a < 0 with s not an integer is NaN at every eps, however small |a|; so
// is every a < 0 with s >= 2.
TEST(AccurateEntry, NegativeLimitWithNonIntegerSIsNaNAtEveryEps) {
    for (double s : {0.5, -0.5, 1.5, -2.5, 1e-9}) {
        for (double a : {-1e-300, -5e-324, -1e-12, -1.0, -1e6}) {
            for (double eps : {1e-20, 1e-15, 1e-10, 1e-4, 1.0, 1e300}) {
                const Result r = accurate(s, eps, a);
                EXPECT_TRUE(same_bits(r.integral, kNaN) && same_bits(r.error, kNaN))
                    << "s=" << s << " a=" << a << " eps=" << eps;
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
    bool before_the_rule = false;  // answered without evaluations, error to the bit
};

void PrintTo(const Outcome &c, std::ostream *os) { *os << c.name; }

class AccurateOutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(AccurateOutcomeTest, AsTheHeaderStates) {
    const Outcome &c = GetParam();
    const Result r = accurate(c.s, c.eps, c.a);
    // The same bits with the nodes from a table, which the array function
    // uses, NaNs included: each is the quiet NaN.
    FourierTailNodeTable nodes;
    Result t;
    sine_power_tail_integral_accurate(c.a, c.s, c.eps, nodes, &t.integral, &t.error);
    EXPECT_TRUE(same_bits(t.integral, r.integral)) << t.integral << " " << r.integral;
    EXPECT_TRUE(same_bits(t.error, r.error)) << t.error << " " << r.error;
    if (std::isnan(c.integral)) {
        EXPECT_TRUE(same_bits(r.integral, kNaN)) << r.integral;
    } else if (std::isinf(c.integral)) {
        EXPECT_EQ(r.integral, c.integral);
    } else {
        EXPECT_LE(std::fabs(r.integral - c.integral),
                  harness::expected::kAccurate.relative * std::fabs(c.integral));
    }
    if (std::isnan(c.error)) {
        EXPECT_TRUE(same_bits(r.error, kNaN)) << r.error;
    } else if (c.error == -kInf) {
        EXPECT_EQ(r.error, -kInf);
    } else {
        EXPECT_GE(r.error, 0.0);
        EXPECT_LE(std::fabs(r.integral - c.integral), harness::expected::kTimesErr * r.error);
    }
    if (c.before_the_rule) {
        EXPECT_EQ(harness::counted_accurate_call(c.a, c.s, c.eps).evaluations, 0);
        EXPECT_TRUE(same_bits(r.integral, c.integral)) << r.integral;
        EXPECT_TRUE(same_bits(r.error, c.error)) << r.error;
    }
}

const double kSi1 = 0.946083070367183014941353313823;  // Si(1), mpmath
const double kSi10 = 1.65834759421887404933704605857;  // Si(10), mpmath

INSTANTIATE_TEST_SUITE_P(
    Cases, AccurateOutcomeTest,
    ::testing::Values(
        // a < 0, integer s = 1: pi - I(1, |a|) = pi/2 + Si(|a|).
        Outcome{"NegativeLimitSOne", 1.0, 1e-15, -1.0, kPi / 2 + kSi1, 0.0},
        Outcome{"NegativeLimitSOneFar", 1.0, 1e-15, -10.0, kPi / 2 + kSi10, 0.0},
        // a < 0, integer s >= 2: the pole x = 0 inside the interval.
        Outcome{"NegativeLimitPole", 2.0, 1e-15, -1.0, kNaN, kNaN, true},
        Outcome{"NegativeLimitPoleOdd", 3.0, 1e-15, -0.5, kNaN, kNaN, true},
        // a < 0, s not an integer: x^(-s) is not real.
        Outcome{"NegativeLimitNonInteger", 1.5, 1e-15, -1.0, kNaN, kNaN, true},
        // ... at every eps, however small |a| (the rule alone gave values
        // with a non-negative estimate there).
        Outcome{"TinyNegativeLimit", 0.5, 1e-15, -1e-300, kNaN, kNaN, true},
        Outcome{"TinyNegativeLimitEps1e10", 0.5, 1e-10, -1e-12, kNaN, kNaN, true},
        Outcome{"TinyNegativeLimitMinusHalf", -0.5, 1e-10, -1e-12, kNaN, kNaN, true},
        Outcome{"SubnormalNegativeLimit", 0.5, 1e-10, -5e-324, kNaN, kNaN, true},
        Outcome{"NegativeLimitHugeEps", 0.5, 1e300, -1.0, kNaN, kNaN, true},
        // a < 0, integer s <= 0: (-1)^s I(s, |a|), the closed form (the
        // Abel limits): cos(a) for s = 0, a cos a - sin a for s = -1.
        Outcome{"NegativeLimitAbel", 0.0, 1e-15, -1.0, std::cos(1.0), 0.0},
        Outcome{"NegativeLimitAbelOdd", -1.0, 1e-15, -2.0, -2.0 * std::cos(2.0) + std::sin(2.0), 0.0},
        Outcome{"NegativeLimitAbelFar", -2.0, 1e-15, -1e6, 1e12 * std::cos(1e6) - 2e6 * std::sin(1e6) - 2.0 * std::cos(1e6), 0.0},
        // s = +-Inf: x^(-s) is Inf below 1 and 0 above it.
        Outcome{"InfiniteSBelowOne", kInf, 1e-15, 0.5, kInf, -kInf, true},
        Outcome{"InfiniteSAtOne", kInf, 1e-15, 1.0, 0.0, 0.0, true},
        Outcome{"InfiniteSAtOneTinyEps", kInf, 1e-300, 1.0, 0.0, 0.0, true},
        Outcome{"InfiniteSAboveOne", kInf, 1e-15, 1e3, 0.0, 0.0, true},
        Outcome{"InfiniteSLargeLimit", kInf, 1e-15, 1e300, 0.0, 0.0, true},
        Outcome{"InfiniteSAtZero", kInf, 1e-15, 0.0, kInf, -kInf, true},
        Outcome{"InfiniteSNegativeA", kInf, 1e-15, -0.5, kNaN, kNaN, true},
        Outcome{"InfiniteSInvalidEps", kInf, -1.0, 0.5, kNaN, kNaN, true},
        Outcome{"MinusInfiniteS", -kInf, 1e-15, 2.0, kNaN, kNaN, true},
        Outcome{"MinusInfiniteSBelowOne", -kInf, 1e-10, 0.5, kNaN, kNaN, true},
        Outcome{"MinusInfiniteSNegativeA", -kInf, 1e-15, -2.0, kNaN, kNaN, true},
        // Huge a with s < 0: the value a^2 cos a - 2a sin a - 2 cos a exceeds
        // the largest double at a = 1e155 (the regions' rows have the values
        // just below it).
        Outcome{"OverflowLargeA", -2.0, 1e-15, 1e155, -kInf, -kInf},
        // a = 0, s >= 2: the integral diverges.
        Outcome{"ZeroLimitDiverges", 2.0, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesFurther", 3.5, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"MinusZeroLimitDiverges", 2.0, 1e-15, -0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesUnitEps", 2.0, 1.0, 0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesHugeEps", 1e5, 1e300, 0.0, kNaN, kNaN, true},
        // Just below s = 2 at a = 0, where the plain routine's sums
        // overflow: Gamma(1 - s) cos(pi s/2) (mpmath, 30 digits).
        Outcome{"ZeroLimitNearTwo", 1.999, 1e-15, 0.0, 1000.42296245775883882817699739, 0.0},
        // The exact value exceeds the largest double: about a^(2-s)/(s-2).
        Outcome{"Overflow", 4.0, 1e-15, 1e-300, kInf, -kInf},
        Outcome{"OverflowLargeS", 50.0, 1e-15, 1e-10, kInf, -kInf},
        // s = 2 at a = 0.5: the -ln a term of the series.
        Outcome{"EvenS", 2.0, 1e-15, 0.5, harness::reference_value(2.0, 0.5), 0.0},
        // Invalid requests.
        Outcome{"NegativeEps", 1.0, -1e-10, 1.0, kNaN, kNaN},
        Outcome{"ZeroEps", 1.0, 0.0, 1.0, kNaN, kNaN},
        Outcome{"NaNEps", 1.0, kNaN, 0.5, kNaN, kNaN},
        Outcome{"InfEps", 1.0, kInf, 1.0, kNaN, kNaN},
        Outcome{"NaNS", kNaN, 1e-10, 1.0, kNaN, kNaN},
        Outcome{"InfiniteA", 1.0, 1e-10, kInf, kNaN, kNaN}),
    [](const ::testing::TestParamInfo<Outcome> &info) { return info.param.name; });

// The polynomials for sin and cos of a small node offset, against the long
// double sinl and cosl: within one unit in the last place over the whole
// range where the integrand takes them, 2^-27 <= |x| < 2^-4.
TEST(AccurateEntry, SmallOffsetSineAndCosineWithinOneUnit) {
    std::mt19937_64 generator(5);
    std::uniform_real_distribution<double> exponent(-27.0, -4.0);
    double worst_sine = 0.0, worst_cosine = 0.0;
    for (int i = 0; i < 100000; ++i) {
        double x = std::exp2(exponent(generator));
        if (i % 2 == 1) x = -x;
        double sine, cosine;
        quadrature_detail::small_sine_and_cosine(x, &sine, &cosine);
        const long double exact_sine = sinl(static_cast<long double>(x));
        const long double exact_cosine = cosl(static_cast<long double>(x));
        const double ulp_sine = std::nextafter(std::fabs(sine), kInf) - std::fabs(sine);
        const double ulp_cosine = std::nextafter(cosine, 0.0) - cosine;  // below 1: the finer spacing
        worst_sine = std::fmax(worst_sine, static_cast<double>(std::fabs(sine - exact_sine)) / ulp_sine);
        worst_cosine = std::fmax(worst_cosine,
                                 static_cast<double>(std::fabs(cosine - exact_cosine)) / std::fabs(ulp_cosine));
    }
    EXPECT_LE(worst_sine, 1.0);
    EXPECT_LE(worst_cosine, 1.0);
    RecordProperty("worst_sine_ulps", std::to_string(worst_sine));
    RecordProperty("worst_cosine_ulps", std::to_string(worst_cosine));
}

}  // namespace
