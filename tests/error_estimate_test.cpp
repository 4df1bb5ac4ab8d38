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

#include "harness/reference_values.h"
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
            const double factor = std::fmax(2.0, ref.estimate_factor);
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
                EXPECT_LE(std::fabs(integral - expected), 2.0 * error)
                    << "s=" << ref.s << " a=" << ref.a << " eps=" << eps * smaller << ": integral "
                    << integral << ", estimate " << error << ", reference " << ref.value;
            }
        }
    }
    EXPECT_GT(converged, calls * 9 / 10) << converged << " of " << calls;
}

}  // namespace
