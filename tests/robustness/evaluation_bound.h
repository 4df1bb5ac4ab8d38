// The most integrand evaluations one call of the sine-power rule can take,
// whatever the doubles (a, s, omega, eps), and a counting run of the rule.
// evaluation_bound_test.cpp checks the derivation's numbers and the worst
// inputs found; the core fuzz target aborts any call that passes the bound.
//
// Derivation (fourier_tail_rule.h; ln is the natural logarithm).
//
// Inputs. eps = 0, or 0.1*eps = 0 (underflow), makes L = +inf; the rule
// answers that at once, with no evaluation. Otherwise 0.1*eps is NaN,
// +inf, negative or at least the smallest subnormal 2^-1074, so L is NaN,
// -inf, or finite with L <= L_max = 1 + 1074 ln 2 = 745.4401. Finite L is
// also at least 1 - ln(0.1 * largest double) = -706.48.
//
// Passes and offsets. At most eight passes (m = 1, 2, ..., 128). Pass 1 has
// the offset t = 1, pass k >= 2 has 2^(k-2) offsets: 128 offsets in all.
// Every offset costs: 2 per main-branch node, 1 per continuation node, 1
// for the end term, at most 5 extrapolation cycles of max(n, 1) points each
// (n points when n >= 1; the end point again when n <= 0). One more
// evaluation for the centre node. With
//   N_m  main-branch nodes of an offset,
//   N_c  continuation nodes of an offset,
// a call costs at most 1 + 128 * (2 N_m + N_c + 1 + 5 max(n, 1)).
//
// Main branch, L > 0. beta = 2.9/L > 0 and e+ = q exp(2 beta tau), q = pi/4,
// tau = t + k, k = 0, 1, ...: node k >= 1 runs only while e+ < L, that is
// t + k < L ln(L/q) / 5.8, which grows with L and is 881.10 at L_max. So
// k <= 881 and N_m <= 882, whatever a, s and omega (they do not enter e+).
// e+ is stepped by products with rho = exp(2 beta), whose rounding (relative
// 1e-13 after a thousand steps) can move that boundary by at most one node:
// N_m <= 883 is used.
//
// Continuation, L > 0. It runs while the last near term t- satisfies
// |t-| > E, where E >= 0 or NaN (eps > 0 here; E is the sum of |terms| times
// eps, only ever raised afterwards). So node j >= 1 runs only if node j-1
// had t- != 0, hence a near weight != 0, hence x_w = exp(gamma - e+ - e-)
// > 0, which needs e+ < gamma + 745.1332 (exp of anything below
// -745.1332 is 0). gamma = -0.72 - ln(beta^2 F): either beta^2 F underflows
// to 0 and gamma = +inf, or beta^2 F >= 2^-1074 and gamma <= 743.72. With
// gamma = +inf (omega tiny or subnormal) the centre node is x_w = inf, its
// point is a + inf and sin(inf) makes f0, I and E NaN: no continuation and
// no extrapolation run at all, in any pass. So gamma <= 743.72 and
// e+ < C = 1488.86. The continuation's e+ starts at >= L (the main branch
// ended on e+ >= L) and grows by rho per node: node j-1 has e+ >=
// L rho^(j-1), so j - 1 < L ln(C/L) / 5.8 <= C/(5.8 e) = 94.43 (the maximum
// is at L = C/e). Hence j <= 95 and N_c <= 96; with one node for rounding,
// N_c <= 97. The near values g may be infinite (a near a pole, s >= 2):
// g * (a zero weight) is NaN and stops the loop all the same.
//
// L < 0 (eps > 10e = 27.18). beta < 0, e+ shrinks and is > 0 > L: the main
// branch has one node (N_m = 1) and n = trunc(0.4 L) <= 0. The growing term
// is now e- >= q exp(2|beta| tau), and x_w > 0 needs e- < C, so nodes stop
// by tau < |L| ln(C/q) / 5.8 <= 919.32: N_c <= 921. Per offset
// 2 + 921 + 1 + 5 = 929, far below the L > 0 case.
//
// L NaN (eps negative or NaN), L = -inf (eps = +inf), L = 0 (0.1*eps = e):
// beta is NaN, -0 or inf, and the first node's x_w, x_a or weight is NaN
// or its point is infinite, so E (or the last near term) is NaN: one main
// node, no continuation, at most 5 extrapolation cycles of one point.
//
// n <= trunc(0.4 L_max) = 298.
//
// Bound: 1 + 128 * (2*883 + 97 + 1 + 5*298) = 1 + 128 * 3354 = 429313.
// The costliest input found takes 422605 (evaluation_bound_test.cpp): the
// smallest eps, all eight passes, five extrapolation cycles at every
// offset, and up to 49 continuation nodes per offset.
#ifndef TESTS_ROBUSTNESS_EVALUATION_BOUND_H
#define TESTS_ROBUSTNESS_EVALUATION_BOUND_H

#include <cstdio>
#include <cstdlib>

#include "quadrature/fourier_tail_rule.h"
#include "quadrature/sine_power_tail_integral.h"

namespace evaluation_bound {

constexpr long kOffsets = 128;
constexpr long kMainNodesPerOffset = 883;
constexpr long kContinuationNodesPerOffset = 97;
constexpr long kExtrapolationCycles = 5;
constexpr long kMaxTermsPerCycle = 298;
constexpr long kPerOffset = 2 * kMainNodesPerOffset + kContinuationNodesPerOffset + 1 +
                            kExtrapolationCycles * kMaxTermsPerCycle;
constexpr long kMaxEvaluations = 1 + kOffsets * kPerOffset;
static_assert(kMaxEvaluations == 429313, "the documented bound");

// Runs the rule on the sine-power integrand, as sine_power_tail_integral
// does, and returns the number of integrand evaluations. If a call passes
// kMaxEvaluations the bound is broken (or the call would not end): it
// aborts at once, so a fuzzer reports the input as a crash, not a hang.
inline long counted_call(double a, double s, double omega, double eps, double *integral,
                         double *error) {
    long evaluations = 0;
    fourier_tail_rule(
        [&](double x) {
            if (++evaluations > kMaxEvaluations) {
                std::fprintf(stderr,
                             "more than %ld evaluations at a=%.17g s=%.17g omega=%.17g eps=%.17g\n",
                             kMaxEvaluations, a, s, omega, eps);
                std::abort();
            }
            return sine_power_integrand(x, s);
        },
        a, omega, eps, integral, error);
    return evaluations;
}

}  // namespace evaluation_bound

#endif  // TESTS_ROBUSTNESS_EVALUATION_BOUND_H
