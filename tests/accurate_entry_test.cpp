// sine_power_tail_integral_accurate: its accuracy on every row of the
// reference table (harness/reference/, mpmath values with their
// generator), its evaluations against the plain routine, and its outcomes
// for the inputs the header lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "harness/counted_rule.h"
#include "harness/expected_errors.h"
#include "harness/reference_values.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

const double kPi = 3.14159265358979323846264338327950288;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Result {
    double integral, error;
};

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

Result accurate(double s, double eps, double a) {
    Result r;
    sine_power_tail_integral_accurate(a, s, eps, &r.integral, &r.error);
    return r;
}

// The promise at eps = 1e-15 on every row (harness::expected): about 1e-14
// relative where |I| is about the integrand's scale max(a, 1)^(-s), and
// that scale times a constant near a zero of I; at s = -2 (rows from a = 0
// to 10) the far terms grow like x^2, and the rounding of the far sums
// leaves an error of that scale times its own constant.
TEST(AccurateEntry, EveryReferenceRowWithinItsPromise) {
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        const double exact = ref.number();
        const harness::ErrorBound &promise = ref.s < -1.0 ? harness::expected::kAccurateGrowingFarTerms
                                                          : harness::expected::kAccurate;
        const Result r = accurate(ref.s, 1e-15, ref.a);
        SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a << ": " << promise.promise);
        EXPECT_GE(r.error, 0.0);
        EXPECT_LE(std::fabs(r.integral - exact), promise.at(exact, ref.s, ref.a, 1e-15))
            << r.integral << " against " << ref.value;
    }
}

// The same rule at exact points: never more evaluations than the plain
// routine from a, or, below a = 1 (where the entry may take the part below
// 1 by its series and run the rule from 1), than the plain routine from 1;
// and far fewer at large a, where the plain routine's rounded points keep
// its passes from agreeing. Counted through the entry's own code.
TEST(AccurateEntry, NoMoreEvaluationsThanThePlainRoutine) {
    for (double eps : {1e-10, 1e-15}) {
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            const harness::CountedResult counted = harness::counted_accurate_call(ref.a, ref.s, eps);
            const Result entry = accurate(ref.s, eps, ref.a);
            const harness::CountedResult plain = harness::counted_call(ref.a, ref.s, 1.0, eps);
            const harness::CountedResult plain_from_one =
                harness::counted_call(std::fmax(ref.a, 1.0), ref.s, 1.0, eps);
            SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a << " eps=" << eps);
            EXPECT_TRUE(same_bits(counted.integral, entry.integral)) << counted.integral;
            EXPECT_TRUE(same_bits(counted.error, entry.error)) << counted.error;
            EXPECT_LE(counted.evaluations, std::max(plain.evaluations, plain_from_one.evaluations));
            if (ref.a == 1e12 && eps == 1e-15) {
                EXPECT_EQ(counted.evaluations, 133);
                EXPECT_GT(plain.evaluations, 9000);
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
        // a < 0, s not an integer: x^(-s) is not real, at every a < 0 and
        // every eps (the rule gave values with a non-negative estimate
        // where its nodes all lay above 0, or were few).
        Outcome{"NegativeLimitNonInteger", 1.5, 1e-15, -1.0, kNaN, kNaN, true},
        Outcome{"TinyNegativeLimit", 0.5, 1e-15, -1e-300, kNaN, kNaN, true},
        Outcome{"TinyNegativeLimitEps1e10", 0.5, 1e-10, -1e-12, kNaN, kNaN, true},
        Outcome{"TinyNegativeLimitMinusHalf", -0.5, 1e-10, -1e-12, kNaN, kNaN, true},
        Outcome{"SubnormalNegativeLimit", 0.5, 1e-10, -5e-324, kNaN, kNaN, true},
        Outcome{"NegativeLimitHugeEps", 0.5, 1e300, -1.0, kNaN, kNaN, true},
        // a < 0, integer s <= 0: the rule's value, the Abel limit cos(a).
        Outcome{"NegativeLimitAbel", 0.0, 1e-15, -1.0, std::cos(1.0), 0.0},
        // a = 0 (or -0), s >= 2: the integral diverges, at every eps.
        Outcome{"ZeroLimitDiverges", 2.0, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesFurther", 3.5, 1e-15, 0.0, kNaN, kNaN, true},
        Outcome{"MinusZeroLimitDiverges", 2.0, 1e-15, -0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesUnitEps", 2.0, 1.0, 0.0, kNaN, kNaN, true},
        Outcome{"ZeroLimitDivergesHugeEps", 1e5, 1e300, 0.0, kNaN, kNaN, true},
        // s = -Inf: x^(-s) is Inf beyond 1; s = +Inf: Inf below 1 (where
        // sin(x) > 0) and 0 beyond it. The series below 1 gave -Inf at
        // a = 0.5.
        Outcome{"MinusInfiniteS", -kInf, 1e-10, 2.0, kNaN, kNaN, true},
        Outcome{"MinusInfiniteSBelowOne", -kInf, 1e-10, 0.5, kNaN, kNaN, true},
        Outcome{"InfiniteSNegativeLimit", kInf, 1e-10, -1.0, kNaN, kNaN, true},
        Outcome{"InfiniteSBelowOne", kInf, 1e-10, 0.5, kInf, -kInf, true},
        Outcome{"InfiniteSAtZero", kInf, 1e-10, 0.0, kInf, -kInf, true},
        Outcome{"InfiniteSAtOne", kInf, 1e-300, 1.0, 0.0, 0.0, true},
        Outcome{"InfiniteSLargeLimit", kInf, 1e-15, 1e300, 0.0, 0.0, true},
        Outcome{"InfiniteSInvalidEps", kInf, -1.0, 0.5, kNaN, kNaN, true},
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
