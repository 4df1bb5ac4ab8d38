// The double-exponential rule for Fourier-type integrals over [a, inf)
// (the method, its constants and its evaluation bound:
// fourier_tail_method.h): the passes, the extrapolation of the far sum,
// convergence and the error estimate. Its users include this header alone:
//
//     FourierTailNodeTable nodes;   // or nodes(FourierTailNodeTable::kOneCall)
//     fourier_tail_rule(f, a, omega, eps, nodes, &integral, &error);
//     fourier_tail_rule(f, a, omega, eps, &integral, &error);   // a one-call table
//
// f is an integrand of one of the shapes of fourier_tail_integrand.h; the
// nodes come from the table (fourier_tail_node_table.h), prepared by the
// call for its eps and omega. The results are the same bits with any table.
//
// ORDER OF EVALUATION
//
// Floating-point addition is not associative: the sums are accumulated in
// one fixed order (centre node; per offset the main branch node by node,
// far term then near term, the continuation, the end term, the extrapolation
// cycles), and the code is built without contraction of a*b + c into fused
// multiply-adds and without reassociation (packaging/reproducible_flags.txt),
// so that the results are reproducible to the bit: the same inputs give the
// same two doubles in every build with the same math library, on any number
// of threads, and a counting or recording integrand (the tests') sees the
// same arithmetic. The passes' parts below are functions for the reader and
// always inlined for the compiler, which then sees the one loop it always
// has: the sign of a NaN result depends on which operand of a sum or a
// product the compiler names first, and so on the code it is given.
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
// ACCURACY
//
// The rule aims eps at the integral of |f|, not at |I|: where |I| is much
// smaller (s near 0, a near a zero of I) the relative error can exceed eps.
// For large a the points a + x are rounded to the doubles near a, which
// limits every evaluation to about |a| times the double spacing relative
// (about 1e-12 at a = 1e3, 3e-10 at a = 1e6). sine_power_tail_integral.h
// lists the outcomes for every input.
#ifndef QUADRATURE_FOURIER_TAIL_RULE_H
#define QUADRATURE_FOURIER_TAIL_RULE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "fourier_tail_integrand.h"
#include "fourier_tail_method.h"
#include "fourier_tail_node_table.h"
#include "fourier_tail_nodes.h"

namespace quadrature_detail {

// The running sums of a call.
struct RuleSums {
    double I;  // trapezoidal sum, unscaled until the end
    double R;  // integrand values weighted by x_w (convergence only)
    double E;  // absolute error bound
};

// What the passes leave for the error floors (estimate_with_floors).
struct FloorRecord {
    double l1;         // pass-1 sum of |terms| (estimates the integral of |f|)
    double far_noise;  // a far sum's rounding its extrapolation could not close
    double far_size;   // the largest nu * sum of |weighted terms| of a cycle (exact points)
    double x_w;        // x_w of the last continuation node (the centre's before any)
};

// The main branch of one offset: a near and a far node per tau, until e+
// reaches L. The nodes do not depend on the integrand: a block of them and
// their points (near, far) is computed first, then the integrand on the
// points, then the terms are added node by node, far term then near term.
// In pass 1, E sums their absolute values. *term_near and *term_far are the
// last weighted terms (every offset has a node).
template <class Points>
[[gnu::always_inline]] inline void main_branch(Points &points, FourierTailNodeTable::Prepared &nodes,
                        FourierTailNodeTable::Cursor &cursor, double P, bool first_pass,
                        RuleSums &sums, double *term_near, double *term_far) {
    bool more;
    do {
        MainBlock block;
        double g[kBlockPoints];
        const int count = nodes.main_block(cursor, block, &more);
        points.block(block.x, block.x_tau, g, 2 * count);
        for (int k = 0; k < count; ++k) {
            const double g_minus = g[2 * k];
            const double g_plus = g[2 * k + 1];
            sums.R += (g_plus + g_minus) * block.x_w[k];
            *term_near = g_minus * block.w_near[k];
            *term_far = g_plus * (P - block.w_near[k]);
            sums.I += *term_far + *term_near;
            if (first_pass) sums.E += std::fabs(*term_far) + std::fabs(*term_near);
        }
    } while (more);
}

// The near branch continued past the main branch while its last term
// exceeds the error bound (near point alone; the far points there lie on
// the mesh, which the end term and the extrapolation take).
template <class Points>
[[gnu::always_inline]] inline void continue_near_branch(Points &points, FourierTailNodeTable::Prepared &nodes,
                                 FourierTailNodeTable::Cursor &cursor, double term_near,
                                 RuleSums &sums, FloorRecord &record) {
    while (std::fabs(term_near) > sums.E) {
        const TailNode node = nodes.continuation(cursor);
        record.x_w = node.x_w;
        const double g = points(node.x_a, 0.0);
        sums.R += g * node.x_w;
        term_near = g * node.w_near;
        sums.I += term_near;
    }
}

// The extrapolation of the far sum. Past the main branch the far sum is
// only a slowly converging sum over the mesh a + P k with weight P, whose
// terms f(a + P k) alternate in sign (the mesh follows the spacing of the
// zeros of sin) and vary smoothly in size. The rule adds its first term
// (the end term g_end, at tau_end) and closes the rest here: a cycle takes
// the next n mesh points; the previous end value and those n points with
// the binomial weights C(n, k) form an n-th difference S, which is tiny for
// such terms, and nu |S|, nu = P / 2^n, estimates the error of adding the
// n points with the smoothing weights nu (C(n, 0) + ... + C(n, k)) instead
// of the whole tail. While that estimate exceeds E the cycle adds its n
// points plainly and the next cycle moves the end n points on; the last
// cycle (at most the fifth) adds its points with the smoothing weights and
// raises E to its estimate if that is larger.
template <class Points>
[[gnu::always_inline]] inline void extrapolate_far_sum(Points &points, const RuleConstants &k, double tau_end,
                                double g_end, RuleSums &sums, FloorRecord &record) {
    const std::int32_t n = k.n;
    const double P = k.P;
    const double nu = k.nu;
    const double *const binomial = k.binomial;
    const double *const cumulative = k.cumulative;
    double T = tau_end;
    double g_prev = g_end;
    std::int32_t cycles = 0;
    double e_x, B;
    for (;;) {
        T += n;
        cycles += 1;
        const double g_T = points(0.0, T);
        double B_size = std::fabs(g_T);  // B with |values| (exact points only)
        double A = g_T;                  // plain sum
        B = g_T;                         // cumulative-weighted sum
        double S = g_prev + g_T;         // binomial-weighted sum
        // The cycle's other points a + P*(T - j), j = 1 .. n - 1, a block
        // at a time.
        for (std::int32_t first = 1; first < n; first += kBlockPoints) {
            const int count = std::min<std::int32_t>(n - first, kBlockPoints);
            double x[kBlockPoints];
            double x_tau[kBlockPoints];
            double g[kBlockPoints];
            for (int i = 0; i < count; ++i) {
                x[i] = 0.0;
                x_tau[i] = T - (first + i);
            }
            points.block(x, x_tau, g, count);
            for (int i = 0; i < count; ++i) {
                const std::int32_t j = first + i;
                A += g[i];
                S += g[i] * binomial[j];
                B += g[i] * cumulative[j];
                if constexpr (at_exact_points<Points>::value) {
                    B_size += std::fabs(g[i]) * cumulative[j];
                }
            }
        }
        e_x = nu * std::fabs(S);
        if constexpr (at_exact_points<Points>::value) {
            record.far_size = std::fmax(record.far_size, nu * B_size);
        }
        if (e_x <= sums.E || cycles >= 5) break;
        sums.I += P * A;
        g_prev = g_T;
    }
    sums.I += nu * B;
    if (e_x > sums.E) {
        // Stopped by the cycle limit (see the floors, estimate_with_floors).
        record.far_noise = std::fmax(
            record.far_noise,
            e_x * std::sqrt(static_cast<double>(cycles) * std::max<std::int32_t>(n, 1)));
        sums.E = e_x;
    }
}

// One offset of a pass: its main branch, the continuation of its near
// branch, the end term of its far branch and, while the far terms still
// matter, the extrapolation. In pass 1 (the single offset 1), the threshold
// theta and the error bound E are set from the sum of |terms| of the main
// branch.
template <class Points>
[[gnu::always_inline]] inline void add_offset(Points &points, FourierTailNodeTable::Prepared &nodes,
                       const RuleConstants &k, int index, double offset, bool first_pass,
                       RuleSums &sums, FloorRecord &record, double *theta) {
    FourierTailNodeTable::Cursor cursor = nodes.begin_offset(index, offset);
    double term_near = 0.0, term_far = 0.0;
    main_branch(points, nodes, cursor, k.P, first_pass, sums, &term_near, &term_far);
    // E now holds the sum of |terms|, an estimate of the integral of |f|:
    // the threshold and the error bound are both scaled from it.
    if (first_pass) {
        record.l1 = sums.E;
        *theta = sums.E * k.eta;
        sums.E *= k.eps;
    }
    const double tau_end = nodes.tau_end(cursor);
    continue_near_branch(points, nodes, cursor, term_near, sums, record);
    const double g_end = points(0.0, tau_end);
    const double e_end = k.P * g_end;
    sums.I += e_end;
    if (std::fabs(term_far) > sums.E || std::fabs(e_end) > sums.E) {
        extrapolate_far_sum(points, k, tau_end, g_end, sums, record);
    }
}

// The estimate of a converged call. E is scaled to the last pass (E times
// the m of the last pass; 2 E after pass 2), and trusts that the error
// falls far below the last change. Three errors it does not see set floors
// under it; none of them changes the integral or the evaluations. I is the
// integral (scaled), m and h those after the last pass (m doubled, h
// halved), d its convergence measure.
template <class Points>
[[gnu::always_inline]] inline double estimate_with_floors(const RuleConstants &k, double a, double I, double E,
                                   std::int32_t m, double h, double d,
                                   const FloorRecord &record) {
    // At least two passes ran, so m is a power of two of at least 4:
    // 0.5 * m and m / 4 below are exact.
    E *= 0.5 * m;
    // Rounding of the points: an integrand on rounded points a + x moves
    // each point by up to two roundings of about |a|*DBL_EPSILON/2, and its
    // term by about that times |f'|, which is about |f| on average for
    // these integrands (this is what limits large a); one at the exact
    // point is off by a few roundings of its value.
    const double point_rounding =
        at_exact_points<Points>::value
            ? 4.0 * std::numeric_limits<double>::epsilon() * record.l1
            : std::numeric_limits<double>::epsilon() * std::fabs(a) * record.l1;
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
    if (a > 0.0 && record.x_w < a) {
        const double pi = 4.0 * k.node.q;
        const double shrink =
            std::exp(-pi * std::atan2(pi, -std::log(a)) / (2.0 * k.node.beta * h));
        if (shrink < 1.0) near_singularity = 16.0 * shrink / (1.0 - shrink) * d;
    }
    // Rounding in a far sum that its extrapolation could not close: its
    // cycles stopped at their limit with the estimate e_x still above E,
    // so the terms were not smooth at that level, as where the mesh lies
    // on the zeros of sin(x) and the terms are mere rounding of the
    // points a + P*k (s <= -1, a near k*pi). e_x then measures that
    // rounding per term, and the cycles' plain and weighted sums add
    // cycles*n such terms, whose errors add up like a random walk.
    double far_rounding = (m / 2) * record.far_noise;
    // For an integrand at the exact points, also the rounding of the
    // weighted far sums themselves: where the far terms grow (s <= -1,
    // like x^(-s)), the cumulative weights (up to 2^n) times those terms
    // are far larger than their sum, and each cycle's nu*B carries about
    // DBL_EPSILON times nu * (the sum of its |weighted terms|). The
    // rounded-point integrand (the plain routine) keeps its estimate as
    // it was, bit for bit; its point rounding above is far larger there.
    if constexpr (at_exact_points<Points>::value) {
        far_rounding = std::fmax(far_rounding,
                                 (m / 2) * std::numeric_limits<double>::epsilon() * record.far_size);
    }
    E = std::fmax(E, std::fmax(std::fmax(point_rounding, far_rounding),
                               std::fmax(sum_rounding, near_singularity)));
    // A non-negative estimate is a finite one: where the bound or a floor
    // overflowed (huge |a| with s < 0, huge eps), none can be given.
    if (E == std::numeric_limits<double>::infinity()) E = -E;
    return E;
}

}  // namespace quadrature_detail

// The rule on f over [a, inf) for omega and eps, with its nodes from the
// table (prepared here for eps and omega).
//
// Convergence. Pass 1 sums the absolute values of its weighted terms, an
// estimate of the integral of |f|; the error bound E is eps times that
// sum, and the threshold theta is sqrt(0.1 eps) times it. A pass after the
// first measures d = h (|I - 2 I_prev| + beta |R - 2 R_prev|): the change of
// the sum at the new spacing, plus that of an auxiliary sum R of the values
// weighted by x_w, which is sensitive to the near branch. Since a halving
// roughly squares the error, d <= theta means the new sum is within about
// theta^2 / (integral of |f|) = 0.1 eps (integral of |f|) of the integral.
template <class Integrand>
void fourier_tail_rule(Integrand &&f, double a, double omega, double eps,
                       FourierTailNodeTable &table, double *integral, double *error) {
    static_assert(fourier_tail_integrand<Integrand>,
                  "fourier_tail_rule: the integrand must be f(x) returning a double, f(x) with "
                  "f.block(const double *x, double *y, int count), or f.at(a, P) returning an "
                  "evaluator e with e(x, tau) and e.block(const double *x, const double *tau, "
                  "double *y, int count) (fourier_tail_integrand.h)");
    using quadrature_detail::RuleConstants;
    FourierTailNodeTable::Prepared nodes = table.prepare(eps, omega);
    const RuleConstants &k = nodes.constants();
    const double P = k.P;
    const double beta = k.node.beta;

    // eps = 0, or so small that 0.1*eps underflows: L is +inf, beta is 0 and
    // the growth term never reaches L, so the main branch would never end.
    // Such a request is outside the rule's domain, answered like a negative
    // eps: NaN in both outputs.
    if (k.node.L == std::numeric_limits<double>::infinity()) {
        *integral = std::numeric_limits<double>::quiet_NaN();
        *error = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    auto points = quadrature_detail::point_evaluator(f, a, P);

    // Centre node, tau = 0.
    const double centre_x_w = k.centre_x_w;
    const double f0 = points(std::sqrt((P / 2.0) * centre_x_w), 0.0);
    quadrature_detail::RuleSums sums;
    sums.I = f0 * (P / 2.0);
    sums.R = f0 * centre_x_w;
    sums.E = std::fabs(sums.I);
    quadrature_detail::FloorRecord record{0.0, 0.0, 0.0, centre_x_w};
    double h = 2.0;
    std::int32_t m = 1;
    double theta = 0.0;  // convergence threshold, set in pass 1
    double d;            // convergence measure of the last pass

    do {
        const double I_prev = sums.I;
        const double R_prev = sums.R;
        double offset = h / 2.0;
        int index = m / 2;  // the offsets of the passes before
        do {
            quadrature_detail::add_offset(points, nodes, k, index, offset, m == 1, sums, record,
                                          &theta);
            offset += h;
            ++index;
        } while (offset < 1.0);

        if (m == 1) {
            d = 1.0 + 2.0 * theta;  // pass 1 is always followed by pass 2
        } else {
            d = h * (std::fabs(sums.I - 2.0 * I_prev) + beta * std::fabs(sums.R - 2.0 * R_prev));
        }
        h /= 2.0;
        m *= 2;
    } while (d > theta && m < 256);

    const double I = sums.I * h;
    // The estimate is non-negative only when the last convergence test truly
    // held with a finite threshold. A NaN measure (overflowed sums) or an
    // infinite threshold also ends the refinement, but is not convergence.
    double E;
    if (d <= theta && theta < std::numeric_limits<double>::infinity()) {
        E = quadrature_detail::estimate_with_floors<decltype(points)>(k, a, I, sums.E, m, h, d,
                                                                      record);
    } else {
        E = -d;
    }
    *integral = I;
    *error = E;
}

// The same rule with a table for this call alone, which stores no node.
template <class Integrand>
void fourier_tail_rule(Integrand &&f, double a, double omega, double eps, double *integral,
                       double *error) {
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    fourier_tail_rule(std::forward<Integrand>(f), a, omega, eps, nodes, integral, error);
}

#endif  // QUADRATURE_FOURIER_TAIL_RULE_H
