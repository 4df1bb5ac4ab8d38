// The double-exponential rule for Fourier-type integrals over [a, inf),
// written once over the integrand so that the sine-power routine and the
// tests (which count evaluations) run exactly the same arithmetic.
//
// THE METHOD
//
// The integral of f over [a, inf) is written as an integral over the whole
// real line of a new variable tau, through the map (P = pi/|omega|, the
// spacing of the zeros of sin(omega x); F = 2/P)
//
//     x(tau) = a + (P/2) * (tau + w(tau)),   w(tau) = sqrt(tau^2 + F x_w(tau)),
//     x_w(tau) = exp(gamma - e+ - e-),   e+ = q exp(2 beta tau),
//                                        e- = q exp(-2 beta tau),   q = pi/4.
//
// x_w is even in tau and vanishes double-exponentially as |tau| grows, so
// the map has two branches. For tau -> -inf, x - a = (P/2)(w - |tau|) =
// x_w / (w + |tau|) (the code's x_a) falls double-exponentially to 0: the
// near branch, whose points a + x_a crowd towards the lower limit and tame
// an endpoint singularity of f there. For tau -> +inf, x - a = x_a + P tau:
// the far branch, whose points settle double-exponentially fast onto the
// mesh a + P tau. The code takes each tau > 0 once for both branches: the
// near point a + x_a and the far point a + x_a + P tau. Their weights are
// the derivatives of the map,
//
//     w' = (beta x_w (e+ - e-) + x_a) / w     (near branch, |dx/dtau| at -tau)
//     P - w'                                  (far branch, dx/dtau at tau),
//
// and the centre node tau = 0 has the point a + sqrt((P/2) x_w(0)) and the
// weight P/2. The rule is the trapezoidal sum of f(x(tau)) dx/dtau over a
// grid of tau. A pass whose offsets are spaced h evaluates the nodes
// tau = t, t + 1, t + 2, ... for each of its offsets t = h/2, 3h/2, ... below
// 1, so after it the sum covers the grid of spacing h/2 and is scaled by
// that spacing. Every pass halves h and evaluates only its new offsets: the
// sums carry the earlier passes. For an analytic integrand the error of
// such a sum falls double-exponentially with the inverse of the spacing, so
// each halving roughly squares the relative error.
//
// Along the main branch e+ and e- are stepped by the factors rho = exp(2 beta)
// and 1/rho, so only x_w needs a fresh exp per node; the branch ends at the
// first node with e+ >= L, where x_w < exp(gamma - L) and the far weight
// equals P to working precision. The near branch is continued, near point
// alone (x_a = x_w / (2 tau), its weight in the same limit), while its last
// term exceeds the error bound E. The far sum is then only a slowly
// converging sum over the mesh a + P k with weight P, whose terms
// f(a + P k) alternate in sign (the mesh follows the spacing of the zeros
// of sin) and vary smoothly in size. The rule adds its first term (the end
// term) and closes the rest by an Euler-type extrapolation: a cycle takes
// the next n mesh points; the previous end value and those n points with
// the binomial weights C(n, k) form an n-th difference S, which is tiny for
// such terms, and nu |S|, nu = P / 2^n, estimates the error of adding the
// n points with the smoothing weights nu (C(n, 0) + ... + C(n, k)) instead
// of the whole tail. While that estimate exceeds E the cycle adds its n
// points plainly and the next cycle moves the end n points on; the last
// cycle adds its points with the smoothing weights and raises E to its
// estimate if that is larger.
//
// Convergence. Pass 1 sums the absolute values of its weighted terms, an
// estimate of the integral of |f|; the error bound E is eps times that
// sum, and the threshold theta is sqrt(0.1 eps) times it. A pass after the
// first measures d = h (|I - 2 I_prev| + beta |R - 2 R_prev|): the change of
// the sum at the new spacing, plus that of an auxiliary sum R of the values
// weighted by x_w, which is sensitive to the near branch. Since a halving
// roughly squares the error, d <= theta means the new sum is within about
// theta^2 / (integral of |f|) = 0.1 eps (integral of |f|) of the integral.
// The estimate returned is E times the m of the last pass (m = 1, 2, 4, ...
// in passes 1, 2, 3, ...; 2 E after pass 2).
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
// ORDER OF EVALUATION
//
// Floating-point addition is not associative: the sums are accumulated in
// one fixed order (centre node; per offset the main branch node by node,
// far term then near term, the continuation, the end term, the extrapolation
// cycles), and the code is built without contraction of a*b + c into fused
// multiply-adds and without reassociation, so that the results are
// reproducible to the bit: the same inputs give the same two doubles in
// every build with the same math library, on any number of threads, and a
// counting or recording integrand (the tests') sees the same arithmetic. f
// must be a pure function of x: its value at x may not depend on earlier
// calls. That is also what lets the rule evaluate f on a block of points at
// once where the points do not depend on f (a block of main-branch nodes,
// an extrapolation cycle): the sine-power integrand then computes all the
// powers of the block before all the sines, which runs steadily faster than
// alternating them, while every term is still added in the fixed order.
//
// OUTPUTS
//
// The rule keeps its running sum and error bound in locals and writes
// *integral and *error once, at the end (the two locations must be
// distinct). Locals, not the outputs: the compiler cannot tell that the
// outputs are not also read through the integrand or the node table, and
// would store and reload them after every term. *error >= 0 means the
// refinement met its convergence test with a finite threshold, and is then
// finite; otherwise *error is the negated last convergence measure
// (negative, or NaN), or -inf where the estimate itself overflowed.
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
// The accurate entry calls this rule at most twice per value (its
// recurrence from two rule calls; every other region calls it once or not
// at all, sine_power_tail_regions.h): at most 2 * 429313 = 858626
// evaluations, plus the terms of its series and steps of its continued
// fraction and recurrence (at most 1000 each, 300 for the small-a series
// and 171 for the finite sums), which evaluate no integrand.
//
// ACCURACY
//
// The rule aims eps at the integral of |f|, not at |I|: where |I| is much
// smaller (s near 0, a near a zero of I) the relative error can exceed eps.
// For large a the points a + x are rounded to the doubles near a, which
// limits every evaluation to about |a| times the double spacing relative
// (about 1e-12 at a = 1e3, 3e-10 at a = 1e6). sine_power_tail_integral.h
// lists the outcomes for every input.
// THE NODES AND THEIR TABLE
//
// Everything the rule computes before it evaluates the integrand depends on
// eps and omega alone: the constants above, the extrapolation's weights,
// the centre node, and per offset of a pass the main-branch nodes (tau,
// x_w, x_a, w': one exp, one sqrt and two divisions each) and the
// continuation's nodes (how many of these a call uses depends on its
// integrand's terms, the nodes themselves do not). A call of
// fourier_tail_rule(f, a, omega, eps, ...) computes them as it goes (its
// table has no storage: the same code, the same bits, NaNs included); a
// caller that runs many calls with one eps and omega (the array function's
// workers) can keep them in a FourierTailNodeTable and pass it instead:
//
//     FourierTailNodeTable nodes;       // empty; allocates nothing
//     nodes.prepare(eps, omega);        // noexcept; a no-op for the same bits
//     fourier_tail_rule(f, a, nodes, &integral, &error);
//
// The results are the same bits either way: the table holds the doubles
// the computation gives, made by the same functions in the same order
// (quadrature_detail::main_node, continuation_node), and the rule takes
// them in the same blocks. The table is an object its owner keeps, never
// shared state: one per thread (the rule writes to it), rebuilt by
// prepare when eps or omega changes. It fills lazily: an offset's nodes
// when a call first reaches that offset (so a call that stops after three
// passes builds only those), its continuation nodes when a call first
// needs them, up to kStoredContinuation per offset; beyond those the rule
// computes them from the stored state, as a call without the table does.
// Its storage is allocated by prepare alone, only when the eps asks for
// more than it holds, without exceptions (operator new nothrow); where
// that fails, the table stays empty and the rule computes every node. Its
// size: 128 offsets times (the main-branch nodes at offset 0, plus one for
// the rounding, plus kStoredContinuation) nodes of 32 bytes, and 128
// offset records of 64 bytes; the main branch has at most 883 nodes
// (TERMINATION above), so at most 128 * 892 * 32 + 8192 bytes = 3.66 MB,
// at eps = 1e-15 about 0.15 MB. The object itself holds the constants
// (about 5 kB), so a call can keep one on its stack.
#ifndef QUADRATURE_FOURIER_TAIL_RULE_H
#define QUADRATURE_FOURIER_TAIL_RULE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace quadrature_detail {

// trunc(x) as a signed 32-bit integer; 0 where that is not representable
// (NaN, infinities, huge values). Finite requested errors only give |x| below
// about 300; the others never reach the extrapolation that uses the result.
inline std::int32_t trunc_to_int32(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(x);
}

// The most points the rule passes to one block evaluation: two per node of
// a block of main-branch nodes.
constexpr int kBlockNodes = 16;
constexpr int kBlockPoints = 2 * kBlockNodes;

// The most points of an extrapolation cycle, n = trunc(0.4 L): L is at
// most 1 - ln(2^-1074) = 745.44 (a smaller 0.1 eps underflows and is
// answered at once).
constexpr int kMaxCycleTerms = 298;

// Whether f has a member f.block(const double *x, double *y, int count).
template <class F, class = void>
struct has_block : std::false_type {};
template <class F>
struct has_block<F, std::void_t<decltype(std::declval<F &>().block(
                        std::declval<const double *>(), std::declval<double *>(), 0))>>
    : std::true_type {};

// y[i] = f(x[i]) for i < count: one call of f.block where f has it,
// otherwise f(x[0]), f(x[1]), ... in turn.
template <class F>
void evaluate_block(F &f, const double *x, double *y, int count) {
    if constexpr (has_block<F>::value) {
        f.block(x, y, count);
    } else {
        for (int i = 0; i < count; ++i) y[i] = f(x[i]);
    }
}

// The rule names each point by a pair (x, tau), meaning the real number
// a + x + P*tau: near, centre and continuation points are (x_a, 0), far
// points (x_a, tau), end and extrapolation points (0, tau). An integrand
// with a member f.at(a, P) takes the pairs: that call returns an evaluator
// e with e(x, tau) and e.block(x, tau, y, count), which may evaluate at the
// exact point. Any other integrand takes the rounded point (a + x) + P*tau
// through RoundedPoints below.
template <class F, class = void>
struct takes_pairs : std::false_type {};
template <class F>
struct takes_pairs<F, std::void_t<decltype(std::declval<F &>().at(0.0, 0.0))>>
    : std::true_type {};

// f(x) at the rounded point (a + x) + P*tau, one point or a block.
template <class F>
struct RoundedPoints {
    F &f;
    double a, P;
    double operator()(double x, double tau) { return f((a + x) + P * tau); }
    void block(const double *x, const double *tau, double *y, int count) {
        double point[kBlockPoints];
        for (int i = 0; i < count; ++i) point[i] = (a + x[i]) + P * tau[i];
        evaluate_block(f, point, y, count);
    }
};

// The evaluator of f's points for the lower limit a and mesh spacing P.
template <class F>
auto point_evaluator(F &f, double a, double P) {
    if constexpr (takes_pairs<F>::value) {
        return f.at(a, P);
    } else {
        return RoundedPoints<F>{f, a, P};
    }
}

// The floor of the estimate for the rounding of the points: an integrand on
// rounded points a + x moves each point by up to two roundings of about
// |a|*DBL_EPSILON/2, and its term by about that times |f'|, which is about
// |f| on average for these integrands (this is what limits large a); one
// at the exact point is off by a few roundings of its value.
template <class F>
double point_rounding(double a, double l1) {
    if constexpr (takes_pairs<F>::value) {
        return 4.0 * std::numeric_limits<double>::epsilon() * l1;
    } else {
        return std::numeric_limits<double>::epsilon() * std::fabs(a) * l1;
    }
}

// The constants of the transformation for one eps and omega, in the order
// the rule computes them, and the extrapolation's weights: C(n, k) and
// C(n, 0) + ... + C(n, k) for 0 < k < n, and nu = P/2^n for n >= 1, 0 for
// n = 0. nu is computed as P n / (W n + c), from the sums of the loop
// (W = 2^n - 1 and c = n after it; W = c = 1 for n <= 1): that is 0 for
// n = 0 without a branch, and these are the bits the results have always
// had (P * 2^-n can differ from it in the last bit).
struct RuleConstants {
    double eps, omega;
    double q, L, eta, beta;
    std::int32_t n;
    double Omega, F, P, gamma, rho, rho_inv;
    double nu;
    double centre_x_w;  // x_w at tau = 0
    double binomial[kMaxCycleTerms];
    double cumulative[kMaxCycleTerms];
};

inline void compute_rule_constants(RuleConstants &k, double eps, double omega) {
    k.eps = eps;
    k.omega = omega;
    k.q = std::atan(1.0);  // pi/4
    k.L = 1.0 - std::log(0.1 * eps);
    k.eta = std::sqrt(0.1 * eps);
    k.beta = 2.9 / k.L;
    k.n = trunc_to_int32(0.4 * k.L);
    k.Omega = std::fabs(omega);
    k.F = k.Omega / (2.0 * k.q);
    k.P = 4.0 * k.q / k.Omega;
    k.gamma = -0.72 - std::log(k.beta * k.beta * k.F);
    k.rho = std::exp(2.0 * k.beta);
    k.rho_inv = 1.0 / k.rho;
    double c = 1.0;
    double W = 1.0;
    for (std::int32_t j = 1; j < k.n; ++j) {
        c = ((k.n + 1 - j) * c) / j;
        W += c;
        k.binomial[j] = c;
        k.cumulative[j] = W;
    }
    k.nu = k.P * k.n / (W * k.n + c);
    k.centre_x_w = std::exp(k.gamma - 2.0 * k.q);
}

// A node at tau: x_w, the near offset x_a and the near weight w' (the far
// weight of a main-branch node is P - w').
struct TailNode {
    double tau, x_w, x_a, w_near;
};

// The growth terms e+ and e- at tau, stepped node by node.
struct BranchState {
    double e_plus, e_minus, tau;
};

inline BranchState branch_start(const RuleConstants &k, double offset) {
    const double u = std::exp(2.0 * k.beta * offset);
    return BranchState{k.q * u, k.q / u, offset};
}

// The main-branch node at b, and b moved on to the next tau.
inline TailNode main_node(const RuleConstants &k, BranchState &b) {
    TailNode node;
    node.tau = b.tau;
    node.x_w = std::exp(k.gamma - b.e_plus - b.e_minus);
    const double w = std::sqrt(b.tau * b.tau + k.F * node.x_w);
    node.x_a = node.x_w / (w + b.tau);
    node.w_near = (k.beta * node.x_w * (b.e_plus - b.e_minus) + node.x_a) / w;
    b.e_plus *= k.rho;
    b.e_minus *= k.rho_inv;
    b.tau += 1.0;
    return node;
}

// The continuation's node at b (the near point alone, x_a = x_w / (2 tau)
// and its weight in the same limit), and b moved on.
inline TailNode continuation_node(const RuleConstants &k, BranchState &b) {
    TailNode node;
    node.tau = b.tau;
    node.x_w = std::exp(k.gamma - b.e_plus - b.e_minus);
    node.x_a = (node.x_w / b.tau) * 0.5;
    node.w_near = node.x_a * (1.0 / b.tau + 2.0 * k.beta * (b.e_plus - b.e_minus));
    b.e_plus *= k.rho;
    b.e_minus *= k.rho_inv;
    b.tau += 1.0;
    return node;
}

// A block of main-branch nodes as the rule takes them: the points, near
// (x_a, 0) and far (x_a, tau) of each node in turn, and x_w and w'.
struct MainBlock {
    double x[kBlockPoints];
    double x_tau[kBlockPoints];
    double x_w[kBlockNodes];
    double w_near[kBlockNodes];
};

// Up to kBlockNodes main-branch nodes from b into block, computed as
// main_node computes them (in locals: the stores to the block could
// otherwise alias the constants); *more says whether the branch goes on
// (e+ still below L).
inline int main_block_from(const RuleConstants &k, BranchState &b, MainBlock &block,
                           bool *more) {
    const double gamma = k.gamma, F = k.F, beta = k.beta, L = k.L;
    const double rho = k.rho, rho_inv = k.rho_inv;
    double e_plus = b.e_plus, e_minus = b.e_minus, tau = b.tau;
    int count = 0;
    bool on;
    do {
        const double x_w = std::exp(gamma - e_plus - e_minus);
        const double w = std::sqrt(tau * tau + F * x_w);
        const double x_a = x_w / (w + tau);
        block.x_w[count] = x_w;
        block.w_near[count] = (beta * x_w * (e_plus - e_minus) + x_a) / w;
        block.x[2 * count] = x_a;
        block.x_tau[2 * count] = 0.0;
        block.x[2 * count + 1] = x_a;
        block.x_tau[2 * count + 1] = tau;
        ++count;
        e_plus *= rho;
        e_minus *= rho_inv;
        tau += 1.0;
        on = e_plus < L;
    } while (on && count < kBlockNodes);
    b = BranchState{e_plus, e_minus, tau};
    *more = on;
    return count;
}

// The number of offsets of all passes together: 1 in pass 1, 2^(p-2) in
// pass p = 2 .. 8.
constexpr int kOffsets = 128;

}  // namespace quadrature_detail

// The rule's nodes for one eps and omega, kept between calls (see THE
// NODES AND THEIR TABLE at the top). Not copyable: it owns its storage.
class FourierTailNodeTable {
public:
    // Continuation nodes kept per offset; the rule computes any further ones.
    static constexpr int kStoredContinuation = 8;

    struct Cursor {
        int record;  // the offset's record, or -1: every node computed
        int main_next, continuation_next;
        quadrature_detail::BranchState b;  // where the computed nodes go on
        double tau_end;
    };

    // An empty table: prepare gives it its eps and omega.
    FourierTailNodeTable() = default;
    // The nodes of one call of the rule for (eps, omega), none stored: the
    // rule computes each as it reaches it (what
    // fourier_tail_rule(f, a, omega, eps, ...) uses: one code for both
    // ways, so that both give the same bits; a second one, for single
    // calls alone, gave NaNs of the other sign in some builds).
    // prepare may still give it storage.
    FourierTailNodeTable(double eps, double omega) noexcept {
        quadrature_detail::compute_rule_constants(k_, eps, omega);
        prepared_ = true;
    }
    FourierTailNodeTable(const FourierTailNodeTable &) = delete;
    FourierTailNodeTable &operator=(const FourierTailNodeTable &) = delete;
    ~FourierTailNodeTable() {
        delete[] storage_;
        delete[] records_;
    }

    // Makes the table hold the nodes of (eps, omega), empty until calls
    // fill it; nothing happens where it already does (the same bits).
    void prepare(double eps, double omega) noexcept {
        if (prepared_ && same_bits(eps, k_.eps) && same_bits(omega, k_.omega)) return;
        quadrature_detail::compute_rule_constants(k_, eps, omega);
        prepared_ = true;
        used_ = 0;
        // L = +inf: the rule answers at once, no node is needed.
        if (k_.L == std::numeric_limits<double>::infinity()) {
            per_offset_ = 0;
            return;
        }
        // The main branch is longest at offset 0 (tau is smallest there);
        // 1000 is above its bound of 883 nodes.
        quadrature_detail::BranchState b = quadrature_detail::branch_start(k_, 0.0);
        int count = 0;
        do {
            quadrature_detail::main_node(k_, b);
            ++count;
        } while (b.e_plus < k_.L && count < 1000);
        per_offset_ = count + 1 + kStoredContinuation;
        const std::size_t needed = static_cast<std::size_t>(quadrature_detail::kOffsets) *
                                   static_cast<std::size_t>(per_offset_);
        if (records_ == nullptr) records_ = new (std::nothrow) Record[quadrature_detail::kOffsets];
        if (needed > capacity_ && records_ != nullptr) {
            delete[] storage_;
            storage_ = new (std::nothrow) quadrature_detail::TailNode[needed];
            capacity_ = storage_ == nullptr ? 0 : needed;
        }
        for (std::size_t i = 0; i < quadrature_detail::kOffsets && capacity_ != 0; ++i) {
            records_[i].built = false;
        }
    }

    // The storage it holds, in bytes (for the owner's accounting).
    std::size_t bytes() const {
        return capacity_ * sizeof(quadrature_detail::TailNode) +
               (records_ == nullptr ? 0 : quadrature_detail::kOffsets * sizeof(Record));
    }

    // What the rule calls (prepare first).
    const quadrature_detail::RuleConstants &constants() const { return k_; }

    Cursor begin_offset(int index, double offset) {
        if (capacity_ == 0) {
            return Cursor{-1, 0, 0, quadrature_detail::branch_start(k_, offset), 0.0};
        }
        Record &r = records_[index];
        if (!r.built && !build(r, offset)) {
            return Cursor{-1, 0, 0, quadrature_detail::branch_start(k_, offset), 0.0};
        }
        return Cursor{index, 0, 0, r.main_end, r.main_end.tau};
    }

    // The next block of main-branch nodes (at most kBlockNodes; the same
    // blocks either way); returns their number.
    int main_block(Cursor &c, quadrature_detail::MainBlock &block, bool *more) {
        if (c.record < 0) {
            const int count = quadrature_detail::main_block_from(k_, c.b, block, more);
            if (!*more) c.tau_end = c.b.tau;
            return count;
        }
        const Record &r = records_[c.record];
        const int left = r.main_count - c.main_next;
        const int count = left < quadrature_detail::kBlockNodes ? left : quadrature_detail::kBlockNodes;
        const quadrature_detail::TailNode *node = storage_ + r.begin + c.main_next;
        for (int j = 0; j < count; ++j) {
            block.x_w[j] = node[j].x_w;
            block.w_near[j] = node[j].w_near;
            block.x[2 * j] = node[j].x_a;
            block.x_tau[2 * j] = 0.0;
            block.x[2 * j + 1] = node[j].x_a;
            block.x_tau[2 * j + 1] = node[j].tau;
        }
        c.main_next += count;
        *more = c.main_next < r.main_count;
        return count;
    }

    double tau_end(const Cursor &c) const { return c.tau_end; }

    quadrature_detail::TailNode continuation(Cursor &c) {
        if (c.record < 0) return quadrature_detail::continuation_node(k_, c.b);
        Record &r = records_[c.record];
        quadrature_detail::TailNode *stored = storage_ + r.begin + r.main_count;
        const int j = c.continuation_next++;
        if (j < r.continuation_count) return stored[j];
        if (j < kStoredContinuation) {  // j == r.continuation_count: the next one
            stored[j] = quadrature_detail::continuation_node(k_, r.after);
            ++r.continuation_count;
            return stored[j];
        }
        if (j == kStoredContinuation) c.b = r.after;
        return quadrature_detail::continuation_node(k_, c.b);
    }

private:
    // An offset's nodes: read only where the table has storage (prepare
    // then clears every `built`).
    struct Record {
        bool built;
        int begin, main_count, continuation_count;
        quadrature_detail::BranchState main_end, after;
    };

    static bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

    // The main-branch nodes of an offset into the storage; false where they
    // do not fit (the rule then computes this offset's nodes).
    bool build(Record &r, double offset) {
        if (used_ + static_cast<std::size_t>(per_offset_) > capacity_) {
            return false;
        }
        quadrature_detail::TailNode *node = storage_ + used_;
        quadrature_detail::BranchState b = quadrature_detail::branch_start(k_, offset);
        const int room = per_offset_ - kStoredContinuation;
        int count = 0;
        bool more;
        do {
            if (count == room) return false;
            node[count] = quadrature_detail::main_node(k_, b);
            ++count;
            more = b.e_plus < k_.L;
        } while (more);
        r.begin = static_cast<int>(used_);
        r.main_count = count;
        r.continuation_count = 0;
        r.main_end = b;
        r.after = b;
        r.built = true;
        used_ += static_cast<std::size_t>(per_offset_);
        return true;
    }

    quadrature_detail::RuleConstants k_;  // set by the constructor or prepare
    bool prepared_ = false;
    int per_offset_ = 0;
    Record *records_ = nullptr;  // kOffsets of them, with the storage
    quadrature_detail::TailNode *storage_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// f is called as f(x) with a double and returns the integrand value there.
// Where the points do not depend on the integrand (the main branch, a
// cycle of the extrapolation), the rule evaluates it on blocks of up to
// quadrature_detail::kBlockPoints points: if f has a member
// f.block(const double *x, double *y, int count), it is called once per
// block and must set y[i] to exactly f(x[i]) (x and y do not overlap);
// otherwise f(x) is called for each point in turn. Either way the points
// are evaluated in the same order, and the results are the same. An
// integrand with f.at(a, P) takes the points as pairs instead (see
// quadrature_detail::takes_pairs).
// The error estimate assumes of f: |f'| about |f| (the rounding of the
// nodes), no singular point but a power singularity at x = 0, and values on
// the mesh a + P k that alternate in sign and vary smoothly in size.
//
// The rule with its nodes from a FourierTailNodeTable prepared for this eps
// and omega (or made for one call).
namespace quadrature_detail {
template <class Integrand>
void fourier_tail_rule_on(Integrand &&f, double a, FourierTailNodeTable &nodes,
                          double *integral, double *error) {
    using IntegrandType = std::remove_reference_t<Integrand>;
    double I;  // running trapezoidal sum
    double E;  // running absolute error bound

    // Constants of the transformation (RuleConstants).
    const RuleConstants &constants = nodes.constants();
    const double eps = constants.eps;
    const double q = constants.q;
    const double L = constants.L;
    const double eta = constants.eta;
    const double beta = constants.beta;
    const std::int32_t n = constants.n;
    const double P = constants.P;
    const double *const binomial = constants.binomial;
    const double *const cumulative = constants.cumulative;
    const double nu = constants.nu;
    auto points = quadrature_detail::point_evaluator(f, a, P);

    // eps = 0, or so small that 0.1*eps underflows: L is +inf, beta is 0 and
    // the growth term never reaches L, so the main branch would never end.
    // Such a request is outside the rule's domain, answered like a negative
    // eps: NaN in both outputs.
    if (L == std::numeric_limits<double>::infinity()) {
        *integral = std::numeric_limits<double>::quiet_NaN();
        *error = std::numeric_limits<double>::quiet_NaN();
        return;
    }

    // Centre node, tau = 0. x_w is then the last continuation node's.
    double x_w = constants.centre_x_w;
    const double f0 = points(std::sqrt((P / 2.0) * x_w), 0.0);
    I = f0 * (P / 2.0);
    double R = f0 * x_w;  // integrand values weighted by x_w (convergence only)
    E = std::fabs(I);
    double h = 2.0;
    std::int32_t m = 1;
    double theta = 0.0;  // convergence threshold, set in pass 1
    double l1 = 0.0;     // pass-1 sum of |terms| (estimates the integral of |f|)
    double d;            // convergence measure of the last pass
    double far_noise = 0.0;  // a far sum's rounding its extrapolation could not close
    double far_size = 0.0;   // the largest nu * sum of |weighted terms| of a cycle (exact points)

    do {
        const double I_prev = I;
        const double R_prev = R;
        double offset = h / 2.0;
        int offset_index = m == 1 ? 0 : m / 2;  // offsets of the passes before
        do {
            // Main branch: a near and a far node per tau, until e+ reaches L.
            auto cursor = nodes.begin_offset(offset_index, offset);
            // The last near and far weighted terms (every offset has a node).
            double term_near = 0.0, term_far = 0.0;
            // The nodes do not depend on the integrand: a block of them and
            // their points (near, far) is computed first, then the integrand
            // on the points, then the terms are added node by node.
            bool more;
            do {
                MainBlock block;
                double g[kBlockPoints];
                const int count = nodes.main_block(cursor, block, &more);
                points.block(block.x, block.x_tau, g, 2 * count);

                // The terms in order.
                for (int k = 0; k < count; ++k) {
                    const double g_minus = g[2 * k];
                    const double g_plus = g[2 * k + 1];
                    R += (g_plus + g_minus) * block.x_w[k];
                    term_near = g_minus * block.w_near[k];
                    term_far = g_plus * (P - block.w_near[k]);
                    I += term_far + term_near;
                    if (m == 1) E += std::fabs(term_far) + std::fabs(term_near);
                }
            } while (more);

            // E now holds the sum of |terms|, an estimate of the integral of
            // |f|: the threshold and the error bound are both scaled from it.
            if (m == 1) {
                l1 = E;
                theta = E * eta;
                E *= eps;
            }
            const double tau_end = nodes.tau_end(cursor);

            // Continue the near branch while its terms exceed the error bound.
            while (std::fabs(term_near) > E) {
                const TailNode node = nodes.continuation(cursor);
                x_w = node.x_w;
                const double g = points(node.x_a, 0.0);
                R += g * x_w;
                term_near = g * node.w_near;
                I += term_near;
            }

            // End term of the far branch.
            const double g_end = points(0.0, tau_end);
            const double e_end = P * g_end;
            I += e_end;

            // Close the far sum by extrapolation while its terms still matter.
            if (std::fabs(term_far) > E || std::fabs(e_end) > E) {
                double T = tau_end;
                double g_prev = g_end;
                std::int32_t cycles = 0;
                double e_x, B;
                for (;;) {
                    T += n;
                    cycles += 1;
                    const double g_T = points(0.0, T);
                    double B_size = std::fabs(g_T);  // B with |values| (exact points only)
                    double A = g_T;           // plain sum
                    B = g_T;                  // cumulative-weighted sum
                    double S = g_prev + g_T;  // binomial-weighted sum
                    // The cycle's other points a + P*(T - k), k = 1 .. n - 1,
                    // a block at a time.
                    for (std::int32_t first = 1; first < n;
                         first += quadrature_detail::kBlockPoints) {
                        const int count =
                            std::min<std::int32_t>(n - first, quadrature_detail::kBlockPoints);
                        double x[quadrature_detail::kBlockPoints];
                        double x_tau[quadrature_detail::kBlockPoints];
                        double g[quadrature_detail::kBlockPoints];
                        for (int j = 0; j < count; ++j) {
                            x[j] = 0.0;
                            x_tau[j] = T - (first + j);
                        }
                        points.block(x, x_tau, g, count);
                        for (int j = 0; j < count; ++j) {
                            const std::int32_t k = first + j;
                            A += g[j];
                            S += g[j] * binomial[k];
                            B += g[j] * cumulative[k];
                            if constexpr (quadrature_detail::takes_pairs<IntegrandType>::value) {
                                B_size += std::fabs(g[j]) * cumulative[k];
                            }
                        }
                    }
                    e_x = nu * std::fabs(S);
                    if constexpr (quadrature_detail::takes_pairs<IntegrandType>::value) {
                        far_size = std::fmax(far_size, nu * B_size);
                    }
                    if (e_x <= E || cycles >= 5) break;
                    I += P * A;
                    g_prev = g_T;
                }
                I += nu * B;
                if (e_x > E) {
                    // Stopped by the cycle limit (see the floors at the end).
                    far_noise = std::fmax(
                        far_noise, e_x * std::sqrt(static_cast<double>(cycles) *
                                                   std::max<std::int32_t>(n, 1)));
                    E = e_x;
                }
            }
            offset += h;
            ++offset_index;
        } while (offset < 1.0);

        if (m == 1) {
            d = 1.0 + 2.0 * theta;  // pass 1 is always followed by pass 2
        } else {
            d = h * (std::fabs(I - 2.0 * I_prev) + beta * std::fabs(R - 2.0 * R_prev));
        }
        h /= 2.0;
        m *= 2;
    } while (d > theta && m < 256);

    I *= h;
    // The estimate is non-negative only when the last convergence test truly
    // held with a finite threshold. A NaN measure (overflowed sums) or an
    // infinite threshold also ends the refinement, but is not convergence.
    if (d <= theta && theta < std::numeric_limits<double>::infinity()) {
        // At least two passes ran, so m is a power of two of at least 4:
        // 0.5 * m and m / 4 below are exact.
        E *= 0.5 * m;
        // E is scaled from l1 and trusts that the error falls far below the
        // last change. Three errors it does not see set floors under it; none
        // of them changes the integral or the evaluations.
        //
        // Rounding of the points (quadrature_detail::point_rounding): for
        // rounded points a + x this is what limits large a.
        const double node_rounding = quadrature_detail::point_rounding<IntegrandType>(a, l1);
        // Rounding of the sums: about one unit in the last place of the
        // integral after two passes, growing with the number of terms, which
        // doubles with each further pass. It is above E where the integral
        // lies mostly beyond the main branch (l1 much smaller than |I|, e.g.
        // tiny a with s > 2), and the last change can then be mere noise.
        const double sum_rounding = std::numeric_limits<double>::epsilon() * std::fabs(I) * (m / 4);
        // A singular point of the integrand at x = 0, the distance a below
        // the lower limit: in the rule's variable it lies about
        // atan2(pi, -ln a)/(2*beta) off the real axis, and each halving of
        // the step then lowers the error it causes only by the factor shrink
        // below, not to the square of the last change. It matters where the
        // near branch was continued below the offset a (its terms there were
        // above E, so the integrand near a carries weight): the error left is
        // about shrink/(1 - shrink) times the last change d/2, times a margin of 32
        // for the passes' errors, which oscillate in size and sign.
        double near_singularity = 0.0;
        if (a > 0.0 && x_w < a) {
            const double pi = 4.0 * q;
            const double shrink = std::exp(-pi * std::atan2(pi, -std::log(a)) / (2.0 * beta * h));
            if (shrink < 1.0) near_singularity = 16.0 * shrink / (1.0 - shrink) * d;
        }
        // Rounding in a far sum that its extrapolation could not close: its
        // cycles stopped at their limit with the estimate e_x still above E,
        // so the terms were not smooth at that level, as where the mesh lies
        // on the zeros of sin(x) and the terms are mere rounding of the
        // points a + P*k (s <= -1, a near k*pi). e_x then measures that
        // rounding per term, and the cycles' plain and weighted sums add
        // cycles*n such terms, whose errors add up like a random walk.
        double far_rounding = (m / 2) * far_noise;
        // For an integrand at the exact points, also the rounding of the
        // weighted far sums themselves: where the far terms grow (s <= -1,
        // like x^(-s)), the cumulative weights (up to 2^n) times those terms
        // are far larger than their sum, and each cycle's nu*B carries about
        // DBL_EPSILON times nu * (the sum of its |weighted terms|). The
        // rounded-point integrand (the plain routine) keeps its estimate as
        // it was, bit for bit; its point rounding above is far larger there.
        if constexpr (quadrature_detail::takes_pairs<IntegrandType>::value) {
            far_rounding = std::fmax(far_rounding,
                                     (m / 2) * std::numeric_limits<double>::epsilon() * far_size);
        }
        E = std::fmax(E, std::fmax(std::fmax(node_rounding, far_rounding),
                                   std::fmax(sum_rounding, near_singularity)));
        // A non-negative estimate is a finite one: where the bound or a floor
        // overflowed (huge |a| with s < 0, huge eps), none can be given.
        if (E == std::numeric_limits<double>::infinity()) E = -E;
    } else {
        E = -d;
    }
    *integral = I;
    *error = E;
}
}  // namespace quadrature_detail

// The rule for one call: its nodes computed as it goes.
template <class Integrand>
void fourier_tail_rule(Integrand &&f, double a, double omega, double eps, double *integral,
                       double *error) {
    FourierTailNodeTable nodes(eps, omega);
    quadrature_detail::fourier_tail_rule_on(f, a, nodes, integral, error);
}

// The same rule, the same bits, with the nodes from a table prepared for
// its eps and omega (nodes.prepare(eps, omega)), which it fills as it goes.
template <class Integrand>
void fourier_tail_rule(Integrand &&f, double a, FourierTailNodeTable &nodes, double *integral,
                       double *error) {
    quadrature_detail::fourier_tail_rule_on(f, a, nodes, integral, error);
}

#endif  // QUADRATURE_FOURIER_TAIL_RULE_H
