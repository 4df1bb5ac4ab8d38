// The evaluation bound of the sine-power rule (derived in
// quadrature/fourier_tail_method.h): the numbers of its derivation, the
// properties of the math library and the integrand it relies on, and the
// costliest inputs found, by the fuzzers and by searches of the input space.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <algorithm>

#include "harness/counted_rule.h"

namespace {

// The terms of the bound: 1 + offsets * (2 main nodes + continuation nodes
// + end term + cycles * terms per cycle).
constexpr long kOffsets = 128;
constexpr long kMainNodesPerOffset = 883;
constexpr long kContinuationNodesPerOffset = 97;
constexpr long kExtrapolationCycles = 5;
constexpr long kMaxTermsPerCycle = 298;
constexpr long kPerOffset = 2 * kMainNodesPerOffset + kContinuationNodesPerOffset + 1 +
                            kExtrapolationCycles * kMaxTermsPerCycle;
constexpr long kMaxEvaluations = 1 + kOffsets * kPerOffset;
static_assert(kMaxEvaluations == harness::kMaxEvaluations,
              "the harness aborts at the derived bound");
static_assert(quadrature_detail::kMaxCycleTerms >= kMaxTermsPerCycle,
              "the rule's table of extrapolation weights holds every cycle's terms");

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kTiny = std::numeric_limits<double>::denorm_min();  // 2^-1074
const double kHuge = std::numeric_limits<double>::max();
const double kQ = std::atan(1.0);
// Every double below ln(2^-1075) = -745.13321910 has exp 0.
const double kExpUnderflow = -745.1333;

// The smallest eps the rule accepts, and the largest whose 0.1*eps
// underflows (answered with NaN at once).
const double kSmallestEps = 2.4703282292062327e-323;     // 5 * 2^-1074
const double kUnderflowingEps = 1.9762625833649862e-323;  // 4 * 2^-1074

TEST(EvaluationBound, DerivationNumbers) {
    // The largest finite L, and the eps that gives it.
    const double L_max = 1.0 - std::log(kTiny);
    EXPECT_EQ(0.1 * kUnderflowingEps, 0.0);
    EXPECT_EQ(1.0 - std::log(0.1 * kSmallestEps), L_max);
    EXPECT_NEAR(L_max, 745.4401, 1e-4);

    // Terms per extrapolation cycle.
    EXPECT_LE(std::trunc(0.4 * L_max), kMaxTermsPerCycle);

    // Main branch: node k >= 1 only while t + k < L ln(L/q) / 5.8, which
    // grows with L; one node more for the rounding of e+.
    const double main_end = L_max * std::log(L_max / kQ) / 5.8;
    EXPECT_LE(1.0 + std::floor(main_end) + 1.0, kMainNodesPerOffset) << main_end;

    // exp vanishes below kExpUnderflow, and not much above it.
    EXPECT_EQ(std::exp(kExpUnderflow), 0.0);
    EXPECT_GT(std::exp(kExpUnderflow + 1e-4), 0.0);

    // Continuation: x_w > 0 needs e+ < C; node j - 1 < L ln(C/L) / 5.8,
    // whose maximum over L is C / (5.8 e); one node more for rounding.
    const double gamma_max = -0.72 - std::log(kTiny);
    const double C = gamma_max - kExpUnderflow;
    EXPECT_NEAR(C, 1488.853, 1e-3);
    const double j_end = C / (5.8 * std::exp(1.0));
    EXPECT_LE(std::floor(j_end) + 2.0 + 1.0, kContinuationNodesPerOffset) << j_end;
    for (double L = 1.0; L <= L_max; L += 0.5) {
        ASSERT_LE(L * std::log(C / L) / 5.8, j_end) << L;
    }

    // L < 0: one main node, n <= 0, continuation until tau reaches
    // |L| ln(C/q) / 5.8 at the largest |L|: a smaller cost per offset.
    const double L_min = 1.0 - std::log(0.1 * kHuge);
    const double tau_end = -L_min * std::log(C / kQ) / 5.8;
    EXPECT_NEAR(tau_end, 919.32, 1e-2);
    EXPECT_LT(2.0 + (std::floor(tau_end) + 2.0) + 1.0 + 5.0, kPerOffset);
}

// The derivation relies on these: a node at an infinite or NaN point makes
// the integrand NaN, whatever s; so does an x_w of inf at the centre node.
TEST(EvaluationBound, IntegrandIsNaNAtInfiniteAndNaNPoints) {
    for (double s : {-kInf, -kHuge, -1.0, -0.0, 0.0, kTiny, 0.5, 1.0, 2.0, kHuge, kInf, kNaN}) {
        for (double x : {kInf, -kInf, kNaN}) {
            EXPECT_TRUE(std::isnan(sine_power_integrand(x, s))) << "x=" << x << " s=" << s;
        }
    }
}

struct Input {
    const char *name;
    double a, s, omega, eps;
    long evaluations;  // when it was found (any change of the rule's path shows)
};

void PrintTo(const Input &c, std::ostream *os) { *os << c.name; }

class WorstInputTest : public ::testing::TestWithParam<Input> {};

// The harness aborts (with the input) as soon as a call passes the bound.
TEST_P(WorstInputTest, StaysWithinTheBound) {
    const Input &c = GetParam();
    const long evaluations = harness::counted_call(c.a, c.s, c.omega, c.eps).evaluations;
    EXPECT_LE(evaluations, kMaxEvaluations);
    EXPECT_EQ(evaluations, c.evaluations);
    RecordProperty("evaluations", std::to_string(evaluations));
}

// The costliest inputs found, with their counts. The
// costliest run eight passes at the smallest eps (n = 298, 881 or 882 main
// nodes per offset) and extrapolate five cycles at every offset, which
// alone makes 416409; a near-branch continuation adds the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorstInputTest,
    ::testing::Values(
        // A hill-climbing search over (a, s, omega) at the smallest eps:
        // omega tiny makes gamma large, so the continuation runs 49 nodes
        // in an offset before x_w underflows.
        Input{"CostliestFound", 3.5039964320433344e-109, 2.2010497350661353,
              5.8239802516865243e-144, kSmallestEps, 422605},
        Input{"CostliestFoundNearby", 1.7535760268068149e-116, 2.2457803762560227,
              5.5003503259892966e-141, kSmallestEps, 422500},
        // The costliest of random sweeps of the input space; the fuzzers,
        // started from them, found nothing costlier in 930000 core runs.
        Input{"SlowDecay", 1e-100, 1.5, 1e-12, 4.9406564584124654e-323, 416417},
        Input{"CoarseMesh", 1.0, 2.0, 1e-10, 4.9406564584124654e-323, 416416},
        Input{"SmallestEps", 1.0, 1.0, 1.0, kSmallestEps, 303470},
        // The longest continuation found, 71 nodes in one offset (few in
        // all: the sums overflow to NaN early).
        Input{"LongestContinuation", 0.0, 1.8552010822754983, 1.3723011792688925e-152,
              3.9958733588147087e-158, 3152},
        // Pathological transformations at the smallest eps.
        Input{"HugeOmega", 1.0, 1.0, kHuge, kSmallestEps, 263835},
        Input{"SubnormalOmega", 1.0, 1.0, kTiny, kSmallestEps, 1764},
        // The pole x = 0 just below a (at a = 0 with s >= 2 the call is
        // answered before the rule: no evaluation).
        Input{"PoleBelowSubnormalA", 5e-324, 3.0, 1.0, kSmallestEps, 1764},
        Input{"PoleAtZero", 0.0, 3.0, 1.0, kSmallestEps, 0}),
    [](const ::testing::TestParamInfo<Input> &info) { return info.param.name; });

// The accurate entry: at most two rule calls per value (two only on the
// recurrence from the rule, where the continued fraction does not
// converge), so at most 2 x 429313 evaluations, and a bounded number of
// terms of its series, continued fraction and recurrence (sine_power_tail_regions.h,
// EVALUATIONS). The harness aborts past the bound.
constexpr long kMaxAccurateTerms = 1000 + 2 * 300 + 1000 + 1000 + 171;
static_assert(harness::kMaxAccurateEvaluations == 858626, "two rule calls");

struct AccurateInput {
    const char *name;
    double a, s, eps;
    long evaluations;  // when it was found
    bool cosine;       // the cosine entry, otherwise the accurate entry
};

void PrintTo(const AccurateInput &c, std::ostream *os) { *os << c.name; }

class AccurateWorstInputTest : public ::testing::TestWithParam<AccurateInput> {};

TEST_P(AccurateWorstInputTest, StaysWithinTheBound) {
    const AccurateInput &c = GetParam();
    const harness::CountedAccurateResult r = c.cosine ? harness::counted_cosine_call(c.a, c.s, c.eps)
                                                      : harness::counted_accurate_call(c.a, c.s, c.eps);
    EXPECT_LE(r.evaluations, harness::kMaxAccurateEvaluations);
    EXPECT_LE(r.rule_calls, harness::kMaxAccurateRuleCalls);
    EXPECT_LE(r.terms, kMaxAccurateTerms);
    EXPECT_EQ(r.evaluations, c.evaluations);
    RecordProperty("evaluations", std::to_string(r.evaluations));
}

// The rule serves the middle band only where the continued fraction does
// not (s above 1e6), where x^(-s) underflows from the first nodes on: one
// short call. The rule's costliest inputs for the plain routine cost the
// entry nothing: a series or the continued fraction serves them. The
// cosine entry has the same bound, derived in the same place (two rule
// calls of at most 429313 evaluations each and 3771 terms); its rule
// calls, where the continued fraction does not serve, are at s + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccurateWorstInputTest,
    ::testing::Values(AccurateInput{"RuleAtLargeS", 10.0, 2e6, kSmallestEps, 3527, false},
                      AccurateInput{"RuleAtLargeSLooseEps", 10.0, 2e6, 1e-4, 25, false},
                      AccurateInput{"SlowDecayBySeries", 1e-100, 1.5, 4.9406564584124654e-323, 0, false},
                      AccurateInput{"CoarseMeshBySeries", 1.0, 2.0, 4.9406564584124654e-323, 0, false},
                      AccurateInput{"MiddleBandSmallestEps", 5.0, -2.5, kSmallestEps, 0, false},
                      AccurateInput{"CosineRuleAtLargeS", 10.0, 2e6, kSmallestEps, 3527, true},
                      AccurateInput{"CosineRuleAtLargeSLooseEps", 10.0, 2e6, 1e-4, 25, true},
                      AccurateInput{"CosineSlowDecayBySeries", 1e-100, 1.5, 4.9406564584124654e-323, 0, true},
                      AccurateInput{"CosineCoarseMeshBySeries", 1.0, 2.0, 4.9406564584124654e-323, 0, true},
                      AccurateInput{"CosineMiddleBandSmallestEps", 5.0, -2.5, kSmallestEps, 0, true}),
    [](const ::testing::TestParamInfo<AccurateInput> &info) { return info.param.name; });

// Random inputs over the whole range of doubles, from every region: never
// more than two rule calls, and never past the bound (the harness aborts),
// for both entries.
TEST(EvaluationBound, AccurateEntryOnRandomInputs) {
    std::mt19937_64 generator(29);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    long worst = 0;
    for (int i = 0; i < 3000; ++i) {
        const double sign = uniform(generator) < 0.2 ? -1.0 : 1.0;
        const double a = sign * std::pow(10.0, -300.0 + 600.0 * uniform(generator));
        const double s = uniform(generator) < 0.5 ? -10.0 + 20.0 * uniform(generator)
                                                  : std::pow(10.0, -3.0 + 10.0 * uniform(generator));
        const double eps = std::pow(10.0, -320.0 + 320.0 * uniform(generator));
        for (power_tail::Part part : {power_tail::Part::imaginary, power_tail::Part::real}) {
            const harness::CountedAccurateResult r = harness::counted_by_regions(part, a, s, eps);
            EXPECT_LE(r.terms, kMaxAccurateTerms) << "a=" << a << " s=" << s << " eps=" << eps;
            worst = std::max(worst, r.evaluations);
        }
    }
    RecordProperty("worst_evaluations", std::to_string(worst));
}

}  // namespace
