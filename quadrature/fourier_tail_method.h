// The double-exponential rule for Fourier-type integrals over [a, inf):
// the method in outline, its constants and the bound of its evaluations.
// The rule is written once over its integrand, so that the sine-power
// entries and the tests (which count evaluations) run exactly the same
// arithmetic. Its parts, each beside the derivation of its code:
//
//   fourier_tail_method.h      this outline, the constants, TERMINATION
//   fourier_tail_nodes.h       the map: the nodes, their weights, their blocks
//   fourier_tail_node_table.h  the nodes of one eps and omega, kept between calls
//   fourier_tail_integrand.h   the three shapes of integrand the rule takes
//   fourier_tail_rule.h        the passes, the far sum's extrapolation,
//                              convergence and the error estimate; the
//                              header its users include
//
// THE METHOD
//
// The integral of f over [a, inf) is written as an integral over the whole
// real line of a new variable tau, through a map whose points crowd
// double-exponentially towards the lower limit as tau -> -inf (the near
// branch) and settle double-exponentially fast onto the mesh a + P tau,
// P = pi/|omega| the spacing of the zeros of sin(omega x), as tau -> +inf
// (the far branch): fourier_tail_nodes.h. The rule is the trapezoidal sum
// of f(x(tau)) dx/dtau over a grid of tau. A pass whose offsets are spaced
// h evaluates the nodes tau = t, t + 1, t + 2, ... for each of its offsets
// t = h/2, 3h/2, ... below 1, so after it the sum covers the grid of
// spacing h/2 and is scaled by that spacing. Every pass halves h and
// evaluates only its new offsets: the sums carry the earlier passes. For an
// analytic integrand the error of such a sum falls double-exponentially
// with the inverse of the spacing, so each halving roughly squares the
// relative error. The far branch ends in a slowly converging sum over the
// mesh, which an Euler-type extrapolation closes, and two passes that agree
// end the refinement (fourier_tail_rule.h).
//
// The constants. L = 1 - ln(0.1 eps) is how far the growth term goes: the
// neglected part of the main branch is below 0.1 eps relative (one decimal
// digit of margin, the factor 0.1, which also sets eta = sqrt(0.1 eps)).
// beta = 2.9 / L sets the rate of the transformation, so that a branch has
// about L ln(L/q) / 5.8 nodes per offset at unit spacing: more digits, a
// longer and slower map. gamma = -0.72 - ln(beta^2 F) places the bend of
// the map, where the near and far branches part, relative to the mesh; the
// constants 2.9 and -0.72 are tuning values of this family of maps.
// n = trunc(0.4 L): the n-th difference gains a factor of about 2 per term
// on smooth alternating terms, and 5 cycles give 5 * 0.4 ln 2 = 1.39 > 1
// times the digits asked for. The initial step 2 makes pass 1 the unit grid
// (the single offset 1, with the centre node); the pass limit 256 stops the
// refinement after eight passes (spacing 1/128); the extrapolation stops
// after 5 cycles. None of them depends on the integrand.
//
// TERMINATION
//
// Every input is accepted, and whatever the doubles (a, s, omega, eps) a
// call ends after at most 429313 integrand evaluations: eight passes, a
// main branch that ends once its growth term passes a finite bound, a
// near-branch continuation whose terms vanish double-exponentially, and at
// most five extrapolation cycles. The derivation (ln is the natural
// logarithm; tests/robustness/evaluation_bound_test.cpp checks its numbers
// and the costliest inputs found):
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
// Continuation, L > 0. It runs while the last near term term_near
// satisfies |term_near| > E, where E >= 0 or NaN (eps > 0 here; E is the sum of |terms| times
// eps, only ever raised afterwards). So node j >= 1 runs only if node j-1
// had term_near != 0, hence a near weight != 0, hence x_w = exp(gamma - e+ - e-)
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
// The costliest input found takes 422605: the smallest eps, all eight
// passes, five extrapolation cycles at every offset, and up to 49
// continuation nodes per offset.
//
// The accurate entry and the cosine entry call this rule at most twice per
// value (the recurrence from two rule calls; every other region calls it
// once or not at all, the cosine's at s + 1 for its identity with I,
// sine_power_tail_regions.h): at most 2 * 429313 = 858626 evaluations, plus
// the terms of their series and steps of their continued fraction and
// recurrence (at most 1000 each, 300 for the small-a series, tried twice,
// and 171 for the finite sums: 3771 in all), which evaluate no integrand.
#ifndef QUADRATURE_FOURIER_TAIL_METHOD_H
#define QUADRATURE_FOURIER_TAIL_METHOD_H

#include <cmath>
#include <cstdint>

namespace quadrature_detail {

// trunc(x) as a signed 32-bit integer; 0 where that is not representable
// (NaN, infinities, huge values). Finite requested errors only give |x| below
// about 300; the others never reach the extrapolation that uses the result.
inline std::int32_t trunc_to_int32(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(x);
}

// The most points of an extrapolation cycle, n = trunc(0.4 L): L is at
// most 1 - ln(2^-1074) = 745.44 (a smaller 0.1 eps underflows and is
// answered at once).
constexpr int kMaxCycleTerms = 298;

// The number of offsets of all passes together: 1 in pass 1, 2^(p-2) in
// pass p = 2 .. 8.
constexpr int kOffsets = 128;

// The most main-branch nodes the rule takes in one block, and so the most
// points it passes to one block evaluation of its integrand: two per node.
constexpr int kBlockNodes = 16;
constexpr int kBlockPoints = 2 * kBlockNodes;

// What the node formulas use (fourier_tail_nodes.h): q = pi/4 (from the
// math library's arctangent), the end L of the main branch, the rate beta,
// the frequency factor F = 2/P, the offset gamma and the factors rho =
// exp(2 beta) and 1/rho by which the growth terms are stepped.
struct NodeConstants {
    double q, L, beta, F, gamma, rho, rho_inv;
};

// The constants of the transformation for one eps and omega, in the order
// the rule computes them, and the extrapolation's weights: C(n, k) and
// C(n, 0) + ... + C(n, k) for 0 < k < n, and nu = P/2^n for n >= 1, 0 for
// n = 0. nu is computed as P n / (W n + c), from the sums of the loop
// (W = 2^n - 1 and c = n after it; W = c = 1 for n <= 1): that is 0 for
// n = 0 without a branch, and these are the bits the results have always
// had (P * 2^-n can differ from it in the last bit).
struct RuleConstants {
    double eps, omega;
    NodeConstants node;
    double eta;
    std::int32_t n;
    double Omega, P;
    double nu;
    double centre_x_w;  // x_w at tau = 0
    double binomial[kMaxCycleTerms];
    double cumulative[kMaxCycleTerms];
};

inline void compute_rule_constants(RuleConstants &k, double eps, double omega) {
    NodeConstants &c = k.node;
    k.eps = eps;
    k.omega = omega;
    c.q = std::atan(1.0);  // pi/4
    c.L = 1.0 - std::log(0.1 * eps);
    k.eta = std::sqrt(0.1 * eps);
    c.beta = 2.9 / c.L;
    k.n = trunc_to_int32(0.4 * c.L);
    k.Omega = std::fabs(omega);
    c.F = k.Omega / (2.0 * c.q);
    k.P = 4.0 * c.q / k.Omega;
    c.gamma = -0.72 - std::log(c.beta * c.beta * c.F);
    c.rho = std::exp(2.0 * c.beta);
    c.rho_inv = 1.0 / c.rho;
    double binomial = 1.0;
    double cumulative = 1.0;
    for (std::int32_t j = 1; j < k.n; ++j) {
        binomial = ((k.n + 1 - j) * binomial) / j;
        cumulative += binomial;
        k.binomial[j] = binomial;
        k.cumulative[j] = cumulative;
    }
    k.nu = k.P * k.n / (cumulative * k.n + binomial);
    k.centre_x_w = std::exp(c.gamma - 2.0 * c.q);
}

}  // namespace quadrature_detail

#endif  // QUADRATURE_FOURIER_TAIL_METHOD_H
