// The sign of the error estimate is its status: a non-negative estimate says
// the integral is within about that estimate of the true value. Checked on
// every row of the reference table (harness/reference/, mpmath values with their
// generator), at requested errors from 1e-4 to 1e-15. Its rows at large a,
// at tiny a with s > 1 and at a = 0 are where the estimate used to claim
// more than the rule delivered: the rounding of the nodes a + x, the
// singular point x = 0 just below a tiny lower limit, and sums that carry
// the integral beyond the part the estimate is scaled from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "harness/counted_rule.h"
#include "harness/expected_errors.h"
#include "harness/figure_reference_values.h"
#include "harness/reference_values.h"
#include "harness/region_reference_values.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

const double kRequestedErrors[] = {1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-13, 1e-14, 1e-15};

TEST(ErrorEstimate, NonNegativeEstimateBoundsTheTrueError) {
    int calls = 0, converged = 0;
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        const double expected = ref.number();
        for (double eps : kRequestedErrors) {
            double integral, error;
            sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &integral, &error);
            ++calls;
            if (!(error >= 0.0)) continue;  // not converged: claims nothing
            ++converged;
            // Twice the estimate, or the factor the help documents for the row.
            const double factor = std::fmax(harness::expected::kTimesErr, ref.estimate_factor);
            EXPECT_LE(std::fabs(integral - expected), factor * error)
                << "s=" << ref.s << " a=" << ref.a << " eps=" << eps << ": integral " << integral
                << ", estimate " << error << ", reference " << ref.value;
        }
    }
    // The check is not vacuous: most calls converge.
    EXPECT_GT(converged, calls * 8 / 10) << converged << " of " << calls;
}

// The accurate entry, down to eps = 1e-20, far below what double precision
// gives: its floors (rounding of the values, of the sums and of the
// weighted far sums, the series below 1) keep the estimate honest.
TEST(ErrorEstimate, AccurateEntryBoundsTheTrueErrorDownTo1e20) {
    int calls = 0, converged = 0;
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        const double expected = ref.number();
        for (double eps : kRequestedErrors) {
            for (double smaller : {1.0, 1e-1, 1e-3, 1e-5}) {
                if (smaller != 1.0 && eps != 1e-15) continue;  // 1e-16, 1e-18, 1e-20
                double integral, error;
                sine_power_tail_integral_accurate(ref.a, ref.s, eps * smaller, &integral, &error);
                ++calls;
                if (!(error >= 0.0)) continue;
                ++converged;
                EXPECT_LE(std::fabs(integral - expected), harness::expected::kTimesErr * error)
                    << "s=" << ref.s << " a=" << ref.a << " eps=" << eps * smaller << ": integral "
                    << integral << ", estimate " << error << ", reference " << ref.value;
            }
        }
    }
    EXPECT_GT(converged, calls * 9 / 10) << converged << " of " << calls;
}

// The same on the rows behind the texts' figures (harness/reference/
// figure_values.inc: the accuracy diagram's s at 60 points per decade of a,
// large a for s from -0.5 to 4, a zero of I, random points): the plain
// call's err from eps = 1e-4 to 1e-15 (where the help says it may
// understate, s < 0 at 1e-14 and 1e-15, by the factor it gives), the
// accurate entry's down to eps = 1e-20.
TEST(ErrorEstimate, BoundsTheTrueErrorOnTheFigureRows) {
    int calls = 0, converged = 0;
    for (const harness::FigureReference &ref : harness::kFigureReferences) {
        const long double expected = ref.sine_long();
        for (double eps : kRequestedErrors) {
            const double factor = ref.s < 0.0 && eps <= 1e-14 ? harness::expected::kPlainNegativeSTimesErr
                                                                : harness::expected::kTimesErr;
            double integral, error;
            sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &integral, &error);
            ++calls;
            if (error >= 0.0) {
                ++converged;
                EXPECT_LE(std::fabs(integral - expected), factor * error)
                    << "plain: s=" << ref.s << " a=" << ref.a << " eps=" << eps << ": integral " << integral
                    << ", estimate " << error << ", reference " << ref.sine;
            }
            for (double smaller : {1.0, 1e-5}) {
                if (smaller != 1.0 && eps != 1e-15) continue;  // 1e-20
                sine_power_tail_integral_accurate(ref.a, ref.s, eps * smaller, &integral, &error);
                ++calls;
                if (!(error >= 0.0)) continue;
                ++converged;
                EXPECT_LE(std::fabs(integral - expected), harness::expected::kTimesErr * error)
                    << "accurate: s=" << ref.s << " a=" << ref.a << " eps=" << eps * smaller << ": integral "
                    << integral << ", estimate " << error << ", reference " << ref.sine;
            }
        }
    }
    EXPECT_GT(converged, calls * 8 / 10) << converged << " of " << calls;
}

// The large-a limit the help states: at a = 1e8 the plain call converges
// at eps = 1e-15 for every s of the rows (-0.5, -0.25, ..., 4), within the
// relative error the rounding of its points allows there.
TEST(ErrorEstimate, PlainCallConvergesAtLargeAWithinItsLimit) {
    int rows = 0;
    for (const harness::FigureReference &ref : harness::kFigureReferences) {
        if (!ref.in("large_a") || ref.a != 1e8) continue;
        ++rows;
        const long double expected = ref.sine_long();
        double integral, error;
        sine_power_tail_integral(ref.a, ref.s, 1.0, 1e-15, &integral, &error);
        SCOPED_TRACE(testing::Message() << "s=" << ref.s << " a=" << ref.a);
        EXPECT_GE(error, 0.0);
        EXPECT_LE(std::fabs(integral - expected),
                  harness::expected::kPlainAt1e8.at(static_cast<double>(expected), ref.s, ref.a, 1e-15));
    }
    EXPECT_EQ(rows, 19);
}

// How large the estimate is, by the method that served the call
// (harness/expected_errors.h): on every converged row of both reference
// tables, from eps = 1e-4 to 1e-20, the accurate entry's err covers at
// least the roundings of its value and is no looser than the envelope
// measured for its method; the plain call's covers at least one rounding
// of its value. Each method has converged rows, so no bound is checked
// vacuously.
TEST(ErrorEstimate, WithinItsEnvelopeInEveryRegion) {
    const double unit = std::numeric_limits<double>::epsilon();
    const double tiny = harness::expected::kEstimateFloor;
    std::map<power_tail::TailRegion, int> converged;
    auto check = [&](double s, double a, double exact, bool plain_too) {
        if (!std::isfinite(exact)) return;
        const double scale = std::fabs(exact) + harness::scale_of(s, a);
        for (double eps : kRequestedErrors) {
            for (double smaller : {1.0, 1e-1, 1e-3, 1e-5}) {
                if (smaller != 1.0 && eps != 1e-15) continue;  // 1e-16, 1e-18, 1e-20
                const double e = eps * smaller;
                const harness::CountedAccurateResult r = harness::counted_accurate_call(a, s, e);
                const harness::EstimateEnvelope *envelope = harness::accurate_estimate(r.region);
                if (envelope != nullptr && r.error >= 0.0) {
                    SCOPED_TRACE(testing::Message() << envelope->name << ": s=" << s << " a=" << a
                                                    << " eps=" << e);
                    ++converged[r.region];
                    EXPECT_GE(r.error, envelope->at_least * unit * std::fabs(r.integral)) << r.integral;
                    EXPECT_LE(r.error, envelope->at_most * std::fmax(e, unit) * scale + tiny)
                        << r.integral;
                }
                if (smaller != 1.0 || !plain_too) continue;
                double integral, error;
                sine_power_tail_integral(a, s, 1.0, e, &integral, &error);
                if (error >= 0.0) {
                    EXPECT_GE(error, harness::kPlainEstimateAtLeast * unit * std::fabs(integral))
                        << "plain: s=" << s << " a=" << a << " eps=" << e << ": " << integral;
                }
            }
        }
    };
    for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
        check(ref.s, ref.a, ref.number(), true);
    }
    for (const harness::RegionReference &ref : harness::kRegionReferences) {
        check(ref.s, ref.a, ref.sine_value(), false);
    }
    for (const harness::EstimateEnvelope &envelope : harness::kAccurateEstimates) {
        EXPECT_GT(converged[envelope.region], 5) << envelope.name;
    }
}

// The requests outside the rule's domain give NaN in both results, at
// points served by every method of the accurate entry and from both entries
// (the accurate entry's are the quiet NaN), whichever path the call takes
// there.
TEST(ErrorEstimate, InvalidRequestGivesNaNInEveryRegion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double rows[][2] = {{0.5, 1.0},  {0.0, 0.0},   {1.0, 0.5},   {1.0, 0.0},  {1.5, 0.5},
                              {2.5, 1e-10}, {1.5, 0.0},  {3.0, 2.0},   {2.0, 1.0},  {1.0, -1.0},
                              {1.0, -1e6},  {0.0, -2.0}, {-1.0, -3.0}, {0.5, 10.0}, {-1.5, 10.0},
                              {1.0, 100.0}, {2e6, 10.0}};
    std::map<power_tail::TailRegion, int> rows_in;
    for (const auto &row : rows) {
        const double s = row[0], a = row[1];
        const power_tail::TailRegion region = harness::counted_accurate_call(a, s, 1e-15).region;
        ++rows_in[region];
        for (double eps : {nan, -nan, -1e-10, -inf, 0.0, -0.0, inf, 1e-323}) {
            SCOPED_TRACE(testing::Message() << "region " << static_cast<int>(region) << ": s=" << s
                                            << " a=" << a << " eps=" << eps);
            double integral, error;
            sine_power_tail_integral_accurate(a, s, eps, &integral, &error);
            EXPECT_EQ(std::memcmp(&integral, &nan, sizeof nan), 0) << integral;
            EXPECT_EQ(std::memcmp(&error, &nan, sizeof nan), 0) << error;
            sine_power_tail_integral(a, s, 1.0, eps, &integral, &error);
            EXPECT_TRUE(std::isnan(integral)) << "plain: " << integral;
            EXPECT_TRUE(std::isnan(error)) << "plain: " << error;
        }
    }
    for (const harness::EstimateEnvelope &envelope : harness::kAccurateEstimates) {
        EXPECT_GE(rows_in[envelope.region], 1) << envelope.name;
    }
    EXPECT_GE(rows_in[power_tail::TailRegion::rule], 1) << "the rule";
}

}  // namespace
