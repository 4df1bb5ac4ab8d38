// Accuracy, evaluation counts and special-value paths of the sine-power
// tail integral. Reference values come from closed forms or from the mpmath
// table in harness/reference/ (see its generator script), never from this code; only
// the evaluation counts and the pinned worked calls record the rule's own
// results, to show any change of its arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <iterator>
#include <limits>
#include <ostream>
#include <vector>

#include "harness/counted_rule.h"
#include "harness/expected_errors.h"
#include "harness/reference_values.h"
#include "quadrature/fourier_tail_rule.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_integrand.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

const double kPi = 3.14159265358979323846264338327950288;
const double kSi1 = 0.946083070367183014941353313823;  // Si(1), mpmath
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The rule on the sine-power integrand, counting its evaluations.
harness::CountedResult run(double s, double eps, double a, double omega = 1.0) {
    return harness::counted_call(a, s, omega, eps);
}

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool same_result(double x, double y) { return (std::isnan(x) && std::isnan(y)) || same_bits(x, y); }

double relative_error(double value, double reference) {
    return std::fabs(value - reference) / std::fabs(reference);
}

// ---------------------------------------------------------------------------
// Accuracy against values that do not come from this code.

using harness::kReferenceValues;
using harness::ReferenceValue;
using harness::reference_value;

struct ClosedForm {
    const char *name;
    double s, eps, a;
    double expected;
    double tolerance;  // relative
};

void PrintTo(const ClosedForm &c, std::ostream *os) { *os << c.name; }

class ClosedFormTest : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(ClosedFormTest, MatchesClosedForm) {
    const ClosedForm &c = GetParam();
    double integral, error;
    sine_power_tail_integral(c.a, c.s, 1.0, c.eps, &integral, &error);
    EXPECT_LE(relative_error(integral, c.expected), c.tolerance) << integral;
    EXPECT_GT(error, 0.0);
    EXPECT_LE(std::fabs(integral - c.expected), error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedFormTest,
    ::testing::Values(
        // Gamma(1 - s) cos(pi s / 2) over [0, inf), from the table.
        ClosedForm{"HalfPi", 1.0, 1e-15, 0.0, kPi / 2.0, 2e-15},
        ClosedForm{"RootHalfPi", 0.5, 1e-12, 0.0, std::sqrt(kPi / 2.0), 1e-13},
        ClosedForm{"GammaQuarter", 0.25, 1e-15, 0.0, reference_value(0.25, 0.0), 2e-15},
        ClosedForm{"GammaThreeQuarters", 0.75, 1e-15, 0.0, reference_value(0.75, 0.0), 2e-15},
        ClosedForm{"GammaThreeHalves", 1.5, 1e-15, 0.0, reference_value(1.5, 0.0), 2e-15},
        ClosedForm{"HalfPiMinusSi1", 1.0, 1e-15, 1.0, kPi / 2.0 - kSi1, 1e-15},
        ClosedForm{"HalfPiPlusSi1", 1.0, 1e-15, -1.0, kPi / 2.0 + kSi1, 1e-15},
        ClosedForm{"AbelLimitAtZero", 0.0, 1e-15, 0.0, 1.0, 1e-14},
        ClosedForm{"AbelLimitAtOne", 0.0, 1e-15, 1.0, std::cos(1.0), 1e-13}),
    [](const ::testing::TestParamInfo<ClosedForm> &info) { return info.param.name; });

// Every stored value at three requested errors: the estimate is positive and
// bounds the true error, and for convergent integrals (s > 0) and the Abel
// limit s = 0 the relative error is within its expected bound
// (harness::expected::kPlainGrid: ten times the request, and the rounding
// of the sums at the finest request).
TEST(ReferenceTable, ErrorMeetsRequestAndIsBoundedByEstimate) {
    for (double eps : {1e-6, 1e-10, 1e-15}) {
        for (const ReferenceValue &ref : kReferenceValues) {
            // The grid a = 0.5, 1, 2, 5, 10, 100; larger a are limited by
            // node rounding (below), and the other rows show the limits of
            // the estimate (error_estimate_test.cpp): tiny a, a = 0, and the
            // accuracy diagram's points, some near a zero of I, where the
            // relative error exceeds this test's limit.
            const double grid[] = {0.5, 1.0, 2.0, 5.0, 10.0, 100.0};
            if (std::find(std::begin(grid), std::end(grid), ref.a) == std::end(grid)) continue;
            const double expected = ref.number();
            double integral, error;
            sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &integral, &error);
            SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a << " eps=" << eps);
            EXPECT_GT(error, 0.0);
            EXPECT_LE(std::fabs(integral - expected), std::fmax(1.0, ref.estimate_factor) * error);
            if (ref.s >= 0.0) {
                EXPECT_LE(std::fabs(integral - expected),
                          harness::expected::kPlainGrid.at(expected, ref.s, ref.a, eps));
            }
        }
    }
}

// At a = 1000 the nodes a + x are rounded to the spacing of doubles near
// 1000 (1.1e-13), which caps what any evaluation there can achieve at about
// 1e-12 relative, whatever eps asks for.
TEST(ReferenceTable, LargeLowerLimitIsLimitedByNodeRounding) {
    for (const ReferenceValue &ref : kReferenceValues) {
        if (ref.a != 1000.0) continue;
        const double expected = ref.number();
        double integral, error;
        sine_power_tail_integral(ref.a, ref.s, 1.0, 1e-15, &integral, &error);
        SCOPED_TRACE(testing::Message() << "s=" << ref.s);
        EXPECT_GT(error, 0.0);
        EXPECT_LE(std::fabs(integral - expected),
                  harness::expected::kPlainLargeA.at(expected, ref.s, ref.a, 1e-15));
    }
}

// At s <= -1 with a near k*pi the far mesh lies on the zeros of sin(x): the
// far terms are the rounding of the points, growing like x^(-s), and the
// extrapolation cannot close their sum. The estimate takes that rounding
// in; without it the error was about twice the estimate on these rows.
TEST(ReferenceTable, RoundingOfTheFarSumIsInTheEstimate) {
    const double rows[][2] = {{-1.0, 0.0}, {-2.0, 0.0}, {-2.0, 3.0}};
    for (const auto &row : rows) {
        const double s = row[0], a = row[1];
        SCOPED_TRACE(testing::Message() << "s=" << s << " a=" << a);
        double integral, error;
        sine_power_tail_integral(a, s, 1.0, 1e-15, &integral, &error);
        EXPECT_GE(error, 0.0);
        EXPECT_LE(std::fabs(integral - reference_value(s, a)), error) << integral;
    }
}

// ---------------------------------------------------------------------------
// Lower limits a < 0, where the interval holds x = 0.

// s = 1: the table's values pi/2 + Si(|a|) (mpmath) down to a = -1e6; the
// rule run from a itself was off by about pi below a = -44 to -184 (by
// eps) with a non-negative estimate. One rule call at |a|: the same
// evaluations as the call at |a|, so the evaluation bound holds.
TEST(NegativeLowerLimit, SOneIsWithinItsEstimateOfTheTable) {
    int rows = 0;
    for (const ReferenceValue &ref : kReferenceValues) {
        if (ref.s != 1.0 || !(ref.a < 0.0)) continue;
        ++rows;
        for (double eps : {1e-4, 1e-10, 1e-15}) {
            SCOPED_TRACE(testing::Message() << "a=" << ref.a << " eps=" << eps);
            const harness::CountedResult r = run(1.0, eps, ref.a);
            EXPECT_GE(r.error, 0.0);
            EXPECT_LE(std::fabs(r.integral - ref.number()), r.error) << r.integral;
            EXPECT_LE(std::fabs(r.integral - ref.number()),
                      harness::expected::kPlainNegativeA.at(ref.number(), ref.s, ref.a, eps));
            EXPECT_EQ(r.evaluations, run(1.0, eps, -ref.a).evaluations);
        }
    }
    EXPECT_GE(rows, 8);
}

// Integer s <= 0: the integrand is smooth at 0 and the rule runs from a
// itself, with its own results (the Abel limits cos a and a cos a - sin a).
TEST(NegativeLowerLimit, IntegerSAtMostZeroRunsTheRuleFromA) {
    struct Case {
        double s, a, expected;
    };
    const Case cases[] = {{0.0, -1.0, std::cos(1.0)},
                          {0.0, -100.0, std::cos(100.0)},
                          {-1.0, -3.0, -3.0 * std::cos(3.0) + std::sin(3.0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "s=" << c.s << " a=" << c.a);
        double integral, error;
        sine_power_tail_integral(c.a, c.s, 1.0, 1e-10, &integral, &error);
        double rule_integral, rule_error;
        fourier_tail_rule(SinePowerIntegrand{c.s}, c.a, 1.0, 1e-10, &rule_integral, &rule_error);
        EXPECT_TRUE(same_bits(integral, rule_integral));
        EXPECT_TRUE(same_bits(error, rule_error));
        EXPECT_GE(error, 0.0);
        EXPECT_LE(std::fabs(integral - c.expected), error);
    }
}

// ---------------------------------------------------------------------------
// Evaluation counts and the path of a call.

TEST(EvaluationCount, CountingIntegrandComputesTheSameResult) {
    for (double s : {0.5, 1.0, 2.0, 3.0, -1.0}) {
        for (double a : {0.0, 1.0, 10.0, -1.0, -1000.0}) {
            double integral, error;
            sine_power_tail_integral(a, s, 1.0, 1e-12, &integral, &error);
            const harness::CountedResult r = run(s, 1e-12, a);
            EXPECT_TRUE(same_result(integral, r.integral)) << "s=" << s << " a=" << a;
            EXPECT_TRUE(same_result(error, r.error)) << "s=" << s << " a=" << a;
        }
    }
}

// (s, eps, a) = (1, 1e-15, 1): 67 evaluations in each of two passes. After
// two passes the estimate is 2*E, with E = eps times the sum of |terms| of
// pass 1, about 3e-15.
TEST(EvaluationCount, RoadOfOneCall) {
    const harness::CountedResult r = run(1.0, 1e-15, 1.0);
    EXPECT_EQ(r.evaluations, 134);
    EXPECT_GT(r.error, 5e-15);
    EXPECT_LT(r.error, 8e-15);
    EXPECT_LE(relative_error(r.integral, kPi / 2.0 - kSi1), 1e-15);
}

// More worked calls, one per kind of path, of the plain call and of the
// accurate entry. The integral (to the bit) and the number of evaluations
// are those the entry gave when these were recorded, so a change of its
// arithmetic or of the order of its evaluations and sums shows here; the
// estimate is pinned to its value, and the integral is checked against the
// table's mpmath value. The bits are those of glibc's math functions (the
// Linux build); the Windows build's pow and sin are other functions, whose
// integrals agree to 1e-13 relative.
struct PinnedCall {
    const char *name;
    bool accurate;  // the accurate entry, or the plain call
    double s, eps, a;
    long evaluations;
    double integral;
    double estimate;
};

void PrintTo(const PinnedCall &c, std::ostream *os) { *os << c.name; }

class PinnedCallTest : public ::testing::TestWithParam<PinnedCall> {};

TEST_P(PinnedCallTest, SameEvaluationsIntegralAndEstimate) {
    const PinnedCall &c = GetParam();
    const harness::CountedResult r =
        c.accurate ? harness::counted_accurate_call(c.a, c.s, c.eps) : run(c.s, c.eps, c.a);
    EXPECT_EQ(r.evaluations, c.evaluations);
#if defined(__GLIBC__)
    EXPECT_TRUE(same_bits(r.integral, c.integral)) << std::hexfloat << r.integral;
    EXPECT_DOUBLE_EQ(r.error, c.estimate);
#else
    EXPECT_LE(relative_error(r.integral, c.integral), 1e-13) << std::hexfloat << r.integral;
    EXPECT_NEAR(r.error, c.estimate, 1e-12 * std::fabs(c.estimate));
#endif
    EXPECT_LE(std::fabs(r.integral - reference_value(c.s, c.a)), r.error);
}

const bool kPlain = false;
const bool kAccurate = true;

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedCallTest,
    ::testing::Values(
        // Two passes with the far sum extrapolated; the estimate is 2*eps
        // times the pass-1 sum of |terms|.
        PinnedCall{"ModerateA", kPlain, 0.5, 1e-10, 10.0, 86, -0x1.165533962fed6p-2,
                   1.1890793787393833e-09},
        // Large a: two passes; the estimate is the floor for the rounding of
        // the nodes a + x, DBL_EPSILON*a times the pass-1 sum of |terms|
        // (true error 3e-16).
        PinnedCall{"LargeA", kPlain, 1.0, 1e-15, 1e6, 148, 0x1.f6ea2f15b1c1fp-21,
                   7.2331249367179049e-15},
        // The singular point x = 0 just below a: two passes and the
        // near-branch continuation past a; the estimate is the floor for the
        // slow convergence this causes (true error 8e-11).
        PinnedCall{"TinyA", kPlain, 1.5, 1e-15, 1e-15, 125, 0x1.40d93177644ap+1,
                   7.1249401864746433e-09},
        // s > 2, tiny a: the integral, about a^(1-s)/(s-1), lies in the
        // near-branch continuation; seven passes, and the estimate is the
        // floor for the rounding of the sums, 32*DBL_EPSILON*|integral|
        // (true error 4e-3).
        PinnedCall{"TinyAFastGrowth", kPlain, 2.5, 1e-13, 1e-25, 4109, 0x1.702337e303c55p+42,
                   0.044938668397769867},
        // The order of the far end term and the near-branch continuation,
        // when the extrapolation is entered, and the raising of E to its
        // estimate each change one of these three (and nothing above).
        PinnedCall{"AbelLimit", kPlain, 0.0, 1e-10, 1.0, 86, 0x1.14a280fb62d89p-1,
                   7.8509318497298652e-09},
        PinnedCall{"SlowFarSum", kPlain, 0.25, 1e-10, 0.0, 85, 0x1.21d3c1df67c02p+0,
                   1.4957271126279327e-09},
        PinnedCall{"FarSumAtLargeA", kPlain, 1.0, 1e-15, 1e4, 193, -0x1.8f602f03b48d3p-14,
                   8.1933192298487356e-15},
        // The accurate entry, one call of each of its methods (none
        // evaluates the integrand): the small-a series (at tiny a its first
        // term, about a^(2-s)/(s-2), carries the value), also at a = 1 and
        // at an even s there; the closed form at a = 0; the continued
        // fraction at a = 10, and mirrored for a = -10 (pi - I(1, 10)); the
        // large-a series; the finite sum of an integer s <= 0.
        PinnedCall{"AccurateSeries", kAccurate, 1.5, 1e-15, 0.5, 0, 0x1.1aa77f8dcc5f7p+0,
                   2.7734125276558432e-15},
        PinnedCall{"AccurateSeriesTinyA", kAccurate, 2.5, 1e-15, 1e-25, 0,
                   0x1.702337e303c5ap+42, 0.0070216669371561844},
        PinnedCall{"AccurateSeriesAtOne", kAccurate, 1.5, 1e-15, 1.0, 0, 0x1.249825bce6c78p-1,
                   1.4481099146501183e-15},
        PinnedCall{"AccurateSeriesAtOneEvenS", kAccurate, 2.0, 1e-15, 1.0, 0,
                   0x1.021513f3c31afp-1, 1.2257195494232344e-15},
        PinnedCall{"AccurateFromZero", kAccurate, 1.0, 1e-15, 0.0, 0, 0x1.921fb54442d18p+0,
                   1.7439342490043159e-16},
        PinnedCall{"AccurateMiddleBand", kAccurate, 0.5, 1e-15, 10.0, 0, -0x1.165533962b69dp-2,
                   2.5768427274614631e-15},
        PinnedCall{"AccurateMirror", kAccurate, 1.0, 1e-15, -10.0, 0, 0x1.9d5496876a69cp+1,
                   1.5734896127024997e-15},
        PinnedCall{"AccurateLargeA", kAccurate, 1.0, 1e-15, 1e12, 0, 0x1.bd8b6ec1b7779p-41,
                   1.4432899360144799e-27},
        PinnedCall{"AccurateIntegerS", kAccurate, -2.0, 1e-15, 3.0, 0, -0x1.f1b4ebb477119p+2,
                   2.3092638912203256e-14}),
    [](const ::testing::TestParamInfo<PinnedCall> &info) { return info.param.name; });

// Where the far end of the sum dominates, the extrapolation runs; the points
// it evaluates after the end term a + P*tau_end show n, the number of terms
// per cycle. exp(3x) grows fast enough that the end term and every cycle's
// estimate exceed E.
std::vector<double> extrapolation_points(double eps) {
    std::vector<double> points;
    double integral, error;
    fourier_tail_rule(
        [&](double x) {
            points.push_back(x);
            return std::exp(3.0 * x);
        },
        0.0, 1.0, eps, &integral, &error);
    // Pass 1, offset 1: centre node, one main-branch node pair (e+ passes L
    // at once for these eps), the end term at P*2, then the extrapolation.
    return std::vector<double>(points.begin() + 3, points.end());
}

TEST(EvaluationCount, OneTermPerCycleAtUnitEps) {
    // L = 1 + ln 10, n = 1: five cycles of one new mesh point each.
    const std::vector<double> p = extrapolation_points(1.0);
    ASSERT_GE(p.size(), 6u);
    for (int k = 0; k <= 5; ++k) EXPECT_DOUBLE_EQ(p[k], kPi * (2 + k)) << k;
}

TEST(EvaluationCount, NoTermsPerCycleForModerateEps) {
    // For eps between about 2.24 and 331, n = 0: the one cycle evaluates the
    // end point again, its estimate is 0 and it adds nothing.
    for (double eps : {2.3, 10.0, 330.0}) {
        const std::vector<double> p = extrapolation_points(eps);
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(p[0], p[1]) << eps;
        EXPECT_NE(p[2], p[1]) << eps;  // pass 2 begins
    }
}

// ---------------------------------------------------------------------------
// The integrand's shapes (fourier_tail_integrand.h): the compiler takes the
// three and refuses anything else, with the rule's message.

struct PairsWithoutBlock {
    struct Evaluator {
        double operator()(double, double) { return 0.0; }
    };
    Evaluator at(double, double) const { return {}; }
};
struct NotAValue {
    const char *operator()(double) const { return ""; }
};
static_assert(fourier_tail_integrand<SinePowerIntegrand>, "point by point and in blocks");
static_assert(fourier_tail_integrand<double (*)(double)>, "point by point");
static_assert(fourier_tail_integrand<SinePowerExactIntegrand>, "at pairs");
static_assert(fourier_tail_integrand<harness::CountingExactIntegrand &>, "at pairs, counted");
static_assert(!fourier_tail_integrand<PairsWithoutBlock>, "an evaluator without its block form");
static_assert(!fourier_tail_integrand<NotAValue>, "a value that is not a number");
static_assert(!fourier_tail_integrand<int>, "not an integrand");

// ---------------------------------------------------------------------------
// Blocks of points: the rule evaluates the integrand in blocks where it has
// a block form, point by point otherwise; both must give the same call.

TEST(BlockEvaluation, BlockFormGivesTheIntegrandValues) {
    const double kSmallest = std::numeric_limits<double>::denorm_min();
    const std::vector<double> x = {1.0, 0.5,  1e-300, kSmallest, 0.0,  -0.0, -1.0,
                                   -2.5, 1e6, 1e300,  kInf,    -kInf, kNaN};
    for (double s : {1.0, 0.5, 2.0, 0.0, -1.0, 3.0, kNaN}) {
        std::vector<double> y(x.size());
        sine_power_integrand_block(x.data(), y.data(), static_cast<int>(x.size()), s);
        for (size_t i = 0; i < x.size(); ++i) {
            EXPECT_TRUE(same_result(y[i], sine_power_integrand(x[i], s)))
                << "x=" << x[i] << " s=" << s << ": " << y[i];
        }
    }
}

// The counting harness takes the block form; a plain lambda is called point
// by point. Both runs must see the same points in the same order and give
// the same results, and the harness's calls must account for every point
// (and include full blocks).
TEST(BlockEvaluation, BlocksAndSinglePointsGiveTheSameCall) {
    struct Input {
        double a, s, omega, eps;
    };
    const Input inputs[] = {
        {1.0, 1.0, 1.0, 1e-15},   {0.0, 0.5, 1.0, 1e-10},  {1000.0, 1.0, 1.0, 1e-15},
        {1.0, 1.0, 1.0, 1e-300},  // n = 277: cycles of several blocks
        {1.0, 1.0, 0.5, 1e-15},   // all eight passes
        {0.0, 1.9, 1.0, 1e-100},  {0.0, 1.95, 1.0, 1e-15},  // sums overflow
        {1.0, 1.0, 1.0, 1.0},     {1.0, 1.0, 1.0, 10.0},   {1.0, 1.0, 1.0, 1e300},  // n = 1, 0, < 0
        {-1.0, -1.0, 1.0, 1e-15},  // points below 0
        {1.0, kNaN, 1.0, 1e-15},  {1.0, 1.0, kNaN, 1e-15},  // NaN values
    };
    int largest_call = 0;
    for (const Input &in : inputs) {
        SCOPED_TRACE(testing::Message() << "a=" << in.a << " s=" << in.s << " omega=" << in.omega
                                        << " eps=" << in.eps);
        std::vector<double> plain_points;
        double plain_integral, plain_error;
        fourier_tail_rule(
            [&](double x) {
                plain_points.push_back(x);
                return sine_power_integrand(x, in.s);
            },
            in.a, in.omega, in.eps, &plain_integral, &plain_error);

        std::vector<double> points;
        std::vector<int> calls;
        double integral, error;
        const long evaluations =
            harness::counted_rule(in.a, in.s, in.omega, in.eps, &integral, &error, &points, &calls);
        EXPECT_TRUE(same_result(integral, plain_integral)) << integral << " " << plain_integral;
        EXPECT_TRUE(same_result(error, plain_error)) << error << " " << plain_error;
        ASSERT_EQ(points.size(), plain_points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            ASSERT_TRUE(same_result(points[i], plain_points[i])) << "point " << i;
        }
        EXPECT_EQ(evaluations, static_cast<long>(points.size()));
        long in_calls = 0;
        for (int count : calls) {
            EXPECT_GE(count, 1);
            EXPECT_LE(count, quadrature_detail::kBlockPoints);
            in_calls += count;
            largest_call = std::max(largest_call, count);
        }
        EXPECT_EQ(in_calls, evaluations);
    }
    EXPECT_EQ(largest_call, quadrature_detail::kBlockPoints);
}

// ---------------------------------------------------------------------------
// Special values: no input is rejected; IEEE arithmetic runs its course.

struct SpecialCase {
    const char *name;
    double s, eps, a, omega;
    long max_evaluations;
};

void PrintTo(const SpecialCase &c, std::ostream *os) { *os << c.name; }

class NaNOutputsTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(NaNOutputsTest, BothOutputsAreNaN) {
    const SpecialCase &c = GetParam();
    const harness::CountedResult r = run(c.s, c.eps, c.a, c.omega);
    EXPECT_TRUE(std::isnan(r.integral)) << r.integral;
    EXPECT_TRUE(std::isnan(r.error)) << r.error;
    EXPECT_LE(r.evaluations, c.max_evaluations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NaNOutputsTest,
    ::testing::Values(
        // eps outside the rule's domain: one node of pass 1, then pass 2.
        SpecialCase{"NaNEps", 1.0, kNaN, 1.0, 1.0, 4},
        SpecialCase{"NegativeEps", 1.0, -1e-10, 1.0, 1.0, 4},
        SpecialCase{"InfiniteEps", 1.0, kInf, 1.0, 1.0, 4},
        // eps = 0 or so small that 0.1*eps underflows: the main branch would
        // never end; answered at once.
        SpecialCase{"ZeroEps", 1.0, 0.0, 1.0, 1.0, 0},
        SpecialCase{"NegativeZeroEps", 1.0, -0.0, 1.0, 1.0, 0},
        SpecialCase{"UnderflowingEps", 1.0, 1e-323, 1.0, 1.0, 0},
        SpecialCase{"InfiniteA", 1.0, 1e-15, kInf, 1.0, 200},
        SpecialCase{"MinusInfiniteA", 1.0, 1e-15, -kInf, 1.0, 200},
        SpecialCase{"MinusInfiniteAIntegerS", -1.0, 1e-15, -kInf, 1.0, 200},
        SpecialCase{"NaNS", kNaN, 1e-15, 1.0, 1.0, 200},
        SpecialCase{"NaNSNegativeA", kNaN, 1e-15, -1.0, 1.0, 200},
        SpecialCase{"ZeroOmega", 1.0, 1e-15, 1.0, 0.0, 200},
        SpecialCase{"NaNOmega", 1.0, 1e-15, 1.0, kNaN, 200},
        // The sums overflow to NaN just below s = 2, where the integral
        // still converges: the estimate must not claim convergence.
        SpecialCase{"DivergentAtZeroJustBelowTwo", 1.9, 1e-100, 0.0, 1.0, 2000},
        SpecialCase{"SumsOverflowJustBelowTwo", 1.95, 1e-15, 0.0, 1.0, 200}),
    [](const ::testing::TestParamInfo<SpecialCase> &info) { return info.param.name; });

// The outcomes decided before the rule is called (negative_lower_limit.h):
// a < 0 with a non-integer s, at every a < 0 and every eps; a < 0 with an
// integer s >= 2; a = 0 with s >= 2, at every eps; s = +-Inf. No
// evaluation, and the same two doubles with a node table. Left to the rule,
// the first rows below gave values with a non-negative estimate: every node
// lay above 0 for the tiny a (and a huge eps takes few nodes), and at a = 0
// the sums did not overflow at a large eps.
struct Answered {
    const char *name;
    double s, eps, a;
    double integral, error;  // to the bit; NaN: the quiet NaN
};

void PrintTo(const Answered &c, std::ostream *os) { *os << c.name; }

class AnsweredBeforeTheRuleTest : public ::testing::TestWithParam<Answered> {};

TEST_P(AnsweredBeforeTheRuleTest, WithoutEvaluations) {
    const Answered &c = GetParam();
    const harness::CountedResult r = run(c.s, c.eps, c.a);
    EXPECT_EQ(r.evaluations, 0);
    EXPECT_TRUE(same_bits(r.integral, c.integral)) << r.integral;
    EXPECT_TRUE(same_bits(r.error, c.error)) << r.error;
    double integral, error;
    sine_power_tail_integral(c.a, c.s, 1.0, c.eps, &integral, &error);
    EXPECT_TRUE(same_bits(integral, c.integral)) << integral;
    EXPECT_TRUE(same_bits(error, c.error)) << error;
    FourierTailNodeTable nodes;
    sine_power_tail_integral(c.a, c.s, 1.0, c.eps, nodes, &integral, &error);
    EXPECT_TRUE(same_bits(integral, c.integral)) << integral;
    EXPECT_TRUE(same_bits(error, c.error)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsweredBeforeTheRuleTest,
    ::testing::Values(
        // a < 0, s not an integer: x^(-s) is not real below 0.
        Answered{"TinyNegativeAEps1e10", 0.5, 1e-10, -1e-12, kNaN, kNaN},
        Answered{"TinyNegativeAMinusHalf", -0.5, 1e-10, -1e-12, kNaN, kNaN},
        Answered{"TinyNegativeAEps1e15", 0.5, 1e-15, -2e-16, kNaN, kNaN},
        Answered{"VeryTinyNegativeA", 0.5, 1e-15, -1e-300, kNaN, kNaN},
        Answered{"SubnormalNegativeA", 0.5, 1e-10, -5e-324, kNaN, kNaN},
        Answered{"NegativeAHugeEps", 0.5, 1e300, -1.0, kNaN, kNaN},
        Answered{"TinyNegativeA", 0.5, 1e-15, -1e-10, kNaN, kNaN},
        Answered{"NegativeANonIntegerS", 0.5, 1e-15, -1.0, kNaN, kNaN},
        // a < 0 and an integer s >= 2: the integral diverges at 0 (odd s)
        // or is only a principal value (even s).
        Answered{"NegativeASTwo", 2.0, 1e-15, -1.0, kNaN, kNaN},
        Answered{"NegativeASThree", 3.0, 1e-15, -1000.0, kNaN, kNaN},
        Answered{"NegativeASFourTinyA", 4.0, 1e-4, -1e-10, kNaN, kNaN},
        // a = 0 (or -0) and s >= 2: the integral diverges, at every eps.
        Answered{"DivergentAtZero", 2.0, 1e-15, 0.0, kNaN, kNaN},
        Answered{"DivergentAtMinusZero", 2.0, 1e-15, -0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroUnitEps", 2.0, 1.0, 0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroSThreeUnitEps", 3.0, 1.0, 0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroHugeEps", 1e5, 1e300, 0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroLargeS", 1e5, 1e-10, 0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroTinyEps", 2.0, 1e-200, 0.0, kNaN, kNaN},
        Answered{"DivergentAtZeroInvalidEps", 3.0, -1.0, 0.0, kNaN, kNaN},
        // s = -Inf: x^(-s) is Inf beyond 1.
        Answered{"MinusInfiniteSNegativeA", -kInf, 1e-10, -1.0, kNaN, kNaN},
        Answered{"MinusInfiniteSBelowOne", -kInf, 1e-10, 0.5, kNaN, kNaN},
        Answered{"MinusInfiniteSAboveOne", -kInf, 1e-10, 2.0, kNaN, kNaN},
        // s = +Inf: x^(-s) is Inf below 1 and 0 beyond it.
        Answered{"InfiniteSNegativeA", kInf, 1e-10, -1.0, kNaN, kNaN},
        Answered{"InfiniteSAtZero", kInf, 1e-10, 0.0, kInf, -kInf},
        Answered{"InfiniteSBelowOne", kInf, 1e-10, 0.5, kInf, -kInf},
        Answered{"InfiniteSBelowOneHugeEps", kInf, 1e300, 0.5, kInf, -kInf},
        Answered{"InfiniteSAtOne", kInf, 1e-10, 1.0, 0.0, 0.0},
        Answered{"InfiniteSAtOneTinyEps", kInf, 1e-300, 1.0, 0.0, 0.0},
        Answered{"InfiniteSLargeA", kInf, 1e-15, 1e300, 0.0, 0.0},
        // ... but an eps outside the rule's domain, or an infinite or NaN
        // a, gives NaN as a rule call does.
        Answered{"InfiniteSInvalidEps", kInf, -1.0, 0.5, kNaN, kNaN},
        Answered{"InfiniteSZeroEps", kInf, 0.0, 2.0, kNaN, kNaN},
        Answered{"InfiniteSInfiniteA", kInf, 1e-10, kInf, kNaN, kNaN},
        Answered{"InfiniteSNaNA", kInf, 1e-10, kNaN, kNaN, kNaN}),
    [](const ::testing::TestParamInfo<Answered> &info) { return info.param.name; });

// The rule's domain of omega holds for the outcomes decided before it too.
TEST(SpecialValues, InfiniteSWithZeroOrNaNOmegaIsNaN) {
    for (double omega : {0.0, -0.0, kNaN}) {
        const harness::CountedResult r = run(kInf, 1e-10, 2.0, omega);
        EXPECT_TRUE(same_bits(r.integral, kNaN)) << omega;
        EXPECT_TRUE(same_bits(r.error, kNaN)) << omega;
        EXPECT_EQ(r.evaluations, 0);
    }
}

TEST(SpecialValues, SmallestEpsThatStillWorksIsAccepted) {
    // 0.1*eps is the smallest subnormal: L is finite and the rule runs.
    const harness::CountedResult r = run(1.0, 5e-323, 1.0);
    EXPECT_LE(relative_error(r.integral, kPi / 2.0 - kSi1), 1e-12);
}

TEST(SpecialValues, OverflowingThresholdIsNotConvergence) {
    // At a tiny eps the threshold itself overflows and pass 2 never runs;
    // the integral is +inf and the estimate says it failed. (At s = 2 the
    // integral diverges and the call is answered before the rule.)
    const harness::CountedResult r = run(1.9, 1e-200, 0.0);
    EXPECT_EQ(r.integral, kInf);
    EXPECT_EQ(r.error, -kInf);
    EXPECT_GT(r.evaluations, 0);
}

TEST(SpecialValues, OverflowingEstimateIsNotConvergence) {
    // Huge |a| with s < 0: the floor for the rounding of the nodes,
    // DBL_EPSILON*|a| times the sum of |terms|, overflows. The estimate
    // would be +inf; it says the call failed instead.
    const harness::CountedResult r = run(-1.0, 0.0377, -2.6305292346345092e258);
    EXPECT_TRUE(std::isfinite(r.integral));
    EXPECT_EQ(r.error, -kInf);
}

// Over a grid of ordinary and awkward inputs: a non-negative estimate is
// finite and only ever comes with a finite integral.
TEST(SpecialValues, NonNegativeEstimateOnlyWithFiniteIntegral) {
    for (double s : {-1.0, 0.0, 0.5, 1.0, 1.5, 1.9, 2.0, 3.0, 10.0}) {
        for (double a : {-1e300, -1e-10, 0.0, 1e-300, 1e-10, 1.0, 1e6, 1e300}) {
            for (double eps : {1e-300, 1e-200, 1e-100, 1e-15, 1e-6, 1.0, 10.0, 1e300}) {
                const harness::CountedResult r = run(s, eps, a);
                if (r.error >= 0.0) {
                    EXPECT_TRUE(std::isfinite(r.integral))
                        << "s=" << s << " a=" << a << " eps=" << eps;
                    EXPECT_TRUE(std::isfinite(r.error)) << "s=" << s << " a=" << a << " eps=" << eps;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Frequency of the transformation, and non-convergence.

TEST(Frequency, NegativeOmegaEqualsItsAbsoluteValue) {
    for (double omega : {1.0, 0.5, 2.0}) {
        const harness::CountedResult plus = run(1.0, 1e-15, 1.0, omega);
        const harness::CountedResult minus = run(1.0, 1e-15, 1.0, -omega);
        EXPECT_TRUE(same_bits(plus.integral, minus.integral));
        EXPECT_TRUE(same_bits(plus.error, minus.error));
        EXPECT_EQ(plus.evaluations, minus.evaluations);
    }
}

TEST(NonConvergence, MeshOffTheZerosRunsAllPasses) {
    // With omega != 1 the far mesh misses the zeros of sin(x).
    for (double omega : {0.5, 2.0}) {
        const harness::CountedResult r = run(1.0, 1e-15, 1.0, omega);
        EXPECT_GT(r.evaluations, 10000) << omega;
        EXPECT_LT(r.error, 0.0) << omega;
    }
}

TEST(NonConvergence, TinyEpsStillGivesAnAccurateValue) {
    // eps = 1e-300, n = 277: all eight passes, a few hundred thousand
    // evaluations; the value is still right to about 13 digits.
    const harness::CountedResult r = run(1.0, 1e-300, 1.0);
    EXPECT_LT(r.error, 0.0);
    EXPECT_GT(r.evaluations, 100000);
    EXPECT_LE(relative_error(r.integral, kPi / 2.0 - kSi1), 1e-12);
}

// The node table: one table kept over many calls gives every call the two
// doubles of the call without it, for both entries, where the calls keep one
// eps (the table's nodes reused, its continuation nodes filled as calls
// need them) and where eps changes from call to call (rebuilt each time).
TEST(NodeTable, ManyCallsWithOneTableGiveTheBitsOfSingleCalls) {
    struct Call {
        double a, s, omega, eps;
    };
    std::vector<Call> calls;
    for (const double eps : {1e-15, 1e-6}) {  // one eps over all rows, then the next
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            calls.push_back({ref.a, ref.s, 1.0, eps});
        }
    }
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {  // eps alternating
        calls.push_back({ref.a, ref.s, 1.0, 1e-10});
        calls.push_back({ref.a, ref.s, 1.0, 1e-12});
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Long continuations (beyond the nodes a table keeps per offset), the
    // smallest eps, omega != 1, and the inputs outside the rule's domain.
    calls.push_back({0.0, 1.8552010822754983, 1.3723011792688925e-152, 3.9958733588147087e-158});
    calls.push_back({1e-300, 1.5, 1.0, 1e-15});
    calls.push_back({1e-300, 1.5, 1.0, 1e-15});
    calls.push_back({1.0, 1.0, 1.0, 5e-324});
    calls.push_back({1.0, 1.0, 2.0, 1e-10});
    calls.push_back({-2.5, 1.0, 1.0, 1e-10});
    for (const double eps : {0.0, -1e-10, nan, inf, 30.0}) calls.push_back({1.0, 1.0, 1.0, eps});
    for (const double a : {nan, inf, 0.0}) calls.push_back({a, 0.5, 1.0, 1e-10});
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    FourierTailNodeTable plain_nodes, accurate_nodes;
    long differ = 0;
    for (const Call &c : calls) {
        double i0, e0, i1, e1;
        sine_power_tail_integral(c.a, c.s, c.omega, c.eps, &i0, &e0);
        sine_power_tail_integral(c.a, c.s, c.omega, c.eps, plain_nodes, &i1, &e1);
        if (!same(i0, i1) || !same(e0, e1)) {
            ++differ;
            ADD_FAILURE() << "plain a=" << c.a << " s=" << c.s << " omega=" << c.omega
                          << " eps=" << c.eps << ": " << i1 << " " << e1 << " against " << i0
                          << " " << e0;
        }
        if (c.omega != 1.0) continue;
        sine_power_tail_integral_accurate(c.a, c.s, c.eps, &i0, &e0);
        sine_power_tail_integral_accurate(c.a, c.s, c.eps, accurate_nodes, &i1, &e1);
        if (!same(i0, i1) || !same(e0, e1)) {
            ++differ;
            ADD_FAILURE() << "accurate a=" << c.a << " s=" << c.s << " eps=" << c.eps << ": "
                          << i1 << " " << e1 << " against " << i0 << " " << e0;
        }
        if (differ > 10) break;
    }
    // The table is bounded: at most 3.66 MB whatever the eps (5e-324 above).
    EXPECT_LE(plain_nodes.bytes(), 3660000u);
    EXPECT_GT(plain_nodes.bytes(), 0u);
}

}  // namespace
