// sine_power_tail_integral_accurate: its accuracy on every row of the
// reference table (harness/reference/, mpmath values with their
// generator), its evaluations against the plain routine, and its outcomes
// for the inputs the header lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "harness/counted_rule.h"
#include "harness/reference_values.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_shared_nodes.h"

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

// The promise at eps = 1e-15 on every row with s from -1 up: 2e-14
// relative where |I| is about the integrand's scale max(a, 1)^(-s), and
// that absolute bound near a zero of I. At s = -2 (rows from a = 0 to 10)
// the header promises 2e-11 of that scale: the far terms grow like x^2,
// and the rounding of the far sums is of that order.
TEST(AccurateEntry, EveryReferenceRowWithinItsPromise) {
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        const double exact = ref.number();
        const double scale = std::pow(std::fmax(ref.a, 1.0), -ref.s);
        if (ref.s < -1.0) {
            const Result r = accurate(ref.s, 1e-15, ref.a);
            SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a);
            EXPECT_GE(r.error, 0.0);
            EXPECT_LE(std::fabs(r.integral - exact), 2e-11 * scale) << r.integral << " against " << ref.value;
            continue;
        }
        const Result r = accurate(ref.s, 1e-15, ref.a);
        const double bound = 2e-14 * std::fabs(exact) + 5e-14 * scale;
        SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a);
        EXPECT_GE(r.error, 0.0);
        EXPECT_LE(std::fabs(r.integral - exact), bound) << r.integral << " against " << ref.value;
    }
}

// The counting harness runs the entry's own choice: the same two doubles on
// every row. Where the rule serves (the middle band), it is the rule at
// exact points, with never more evaluations than the plain routine; where a
// series or a closed form serves, no evaluation at all.
TEST(AccurateEntry, CountedCallIsTheEntryAndCostsNoMoreThanThePlainRoutine) {
    for (double eps : {1e-10, 1e-15}) {
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            const harness::CountedAccurateResult counted = harness::counted_accurate_call(ref.a, ref.s, eps);
            Result entry = accurate(ref.s, eps, ref.a);
            const harness::CountedResult plain = harness::counted_call(ref.a, ref.s, 1.0, eps);
            SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a << " eps=" << eps);
            EXPECT_TRUE(same_bits(counted.integral, entry.integral));
            EXPECT_TRUE(same_bits(counted.error, entry.error));
            if (counted.region == power_tail::SineRegion::rule) {
                EXPECT_EQ(counted.rule_calls, 1);
                EXPECT_LE(counted.evaluations, plain.evaluations);
            } else if (counted.region != power_tail::SineRegion::recurrence) {
                EXPECT_EQ(counted.evaluations, 0);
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
        EXPECT_NEAR(r.integral, c.integral, 2e-14 * std::fabs(c.integral));
    }
    if (std::isnan(c.error)) {
        EXPECT_TRUE(same_bits(r.error, kNaN)) << r.error;
    } else if (c.error == -kInf) {
        EXPECT_EQ(r.error, -kInf);
    } else {
        EXPECT_GE(r.error, 0.0);
        EXPECT_LE(std::fabs(r.integral - c.integral), 2.0 * r.error);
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
        Outcome{"NegativeLimitPole", 2.0, 1e-15, -1.0, kNaN, kNaN},
        Outcome{"NegativeLimitPoleOdd", 3.0, 1e-15, -0.5, kNaN, kNaN},
        // a < 0, s not an integer: x^(-s) is not real.
        Outcome{"NegativeLimitNonInteger", 1.5, 1e-15, -1.0, kNaN, kNaN},
        // a < 0, integer s <= 0: the rule's value, the Abel limit cos(a).
        Outcome{"NegativeLimitAbel", 0.0, 1e-15, -1.0, std::cos(1.0), 0.0},
        // a = 0, s >= 2: the integral diverges.
        Outcome{"ZeroLimitDiverges", 2.0, 1e-15, 0.0, kNaN, kNaN},
        Outcome{"ZeroLimitDivergesFurther", 3.5, 1e-15, 0.0, kNaN, kNaN},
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
