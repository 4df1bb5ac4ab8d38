// The double-exponential rule for Fourier-type integrals over [a, inf),
// written once over the integrand so that the sine-power routine and the
// tests (which count evaluations) run exactly the same arithmetic.
//
// The trapezoidal rule runs on a transformed variable tau. Its nodes crowd
// double-exponentially towards the lower limit a on the near branch and
// settle on the mesh a + P*k, P = pi/|omega|, on the far branch. Each pass
// halves the step and evaluates only its new offsets; the near branch is
// continued while its terms still matter, and the slowly converging far sum
// is closed by an Euler-type extrapolation with binomial weights.
//
// Outputs: *integral and *error hold the running (unscaled) sum and the
// running absolute error bound during the computation and are scaled at the
// end; the two locations must be distinct. *error >= 0 means the refinement
// met its convergence test with a finite threshold; otherwise *error is the
// negated last convergence measure (negative, or NaN).
//
// Every input is accepted. Whatever the doubles, the call ends after a
// bounded number of integrand evaluations: at most eight passes, a main
// branch that ends once its growth term passes a finite bound, a near-branch
// continuation whose terms vanish double-exponentially, and at most five
// extrapolation cycles.
#ifndef QUADRATURE_FOURIER_TAIL_RULE_H
#define QUADRATURE_FOURIER_TAIL_RULE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

}  // namespace quadrature_detail

// f is called as f(x) with a double and returns the integrand value there.
// Where the points do not depend on the integrand (the main branch, a
// cycle of the extrapolation), the rule evaluates it on blocks of up to
// quadrature_detail::kBlockPoints points: if f has a member
// f.block(const double *x, double *y, int count), it is called once per
// block and must set y[i] to exactly f(x[i]) (x and y do not overlap);
// otherwise f(x) is called for each point in turn. Either way the points
// are evaluated in the same order, and the results are the same.
template <class Integrand>
void fourier_tail_rule(Integrand &&f, double a, double omega, double eps,
                       double *integral, double *error) {
    double &I = *integral;  // running trapezoidal sum
    double &E = *error;     // running absolute error bound

    // Constants of the transformation, in this order.
    const double q = std::atan(1.0);  // pi/4
    const double L = 1.0 - std::log(0.1 * eps);
    const double eta = std::sqrt(0.1 * eps);
    const double beta = 2.9 / L;
    const std::int32_t n = quadrature_detail::trunc_to_int32(0.4 * L);
    const double Omega = std::fabs(omega);
    const double F = Omega / (2.0 * q);
    const double P = 4.0 * q / Omega;
    const double gamma = -0.72 - std::log(beta * beta * F);
    const double rho = std::exp(2.0 * beta);
    const double rho_inv = 1.0 / rho;

    // eps = 0, or so small that 0.1*eps underflows: L is +inf, beta is 0 and
    // the growth term never reaches L, so the main branch would never end.
    // Such a request is outside the rule's domain, answered like a negative
    // eps: NaN in both outputs.
    if (L == std::numeric_limits<double>::infinity()) {
        I = std::numeric_limits<double>::quiet_NaN();
        E = std::numeric_limits<double>::quiet_NaN();
        return;
    }

    // A node of the main branch at tau, from its growth terms e+ and e-:
    // x_w, the near offset x_a and the near weight w' (the far weight is
    // P - w').
    struct MainNode {
        double x_w, x_a, w_near;
    };
    const auto main_node = [=](double tau, double e_plus, double e_minus) {
        MainNode node;
        node.x_w = std::exp(gamma - e_plus - e_minus);
        const double w = std::sqrt(tau * tau + F * node.x_w);
        node.x_a = node.x_w / (w + tau);
        node.w_near = (beta * node.x_w * (e_plus - e_minus) + node.x_a) / w;
        return node;
    };

    // The weights of the extrapolation, the same in every cycle: C(n, k)
    // and C(n, 0) + ... + C(n, k) for 0 < k < n, and nu = P/2^n for n >= 1,
    // 0 for n = 0.
    double binomial[quadrature_detail::kMaxCycleTerms];
    double cumulative[quadrature_detail::kMaxCycleTerms];
    double c = 1.0;
    double W = 1.0;
    for (std::int32_t k = 1; k < n; ++k) {
        c = ((n + 1 - k) * c) / k;
        W += c;
        binomial[k] = c;
        cumulative[k] = W;
    }
    const double nu = P * n / (W * n + c);

    // Centre node, tau = 0.
    double x_w = std::exp(gamma - 2.0 * q);
    const double f0 = f(a + std::sqrt((P / 2.0) * x_w));
    I = f0 * (P / 2.0);
    double R = f0 * x_w;  // integrand values weighted by x_w (convergence only)
    E = std::fabs(I);
    double h = 2.0;
    std::int32_t m = 1;
    double theta = 0.0;  // convergence threshold, set in pass 1
    double d;            // convergence measure of the last pass

    do {
        const double I_prev = I;
        const double R_prev = R;
        double t = h / 2.0;
        do {
            // Main branch: a near and a far node per tau, until e+ reaches L.
            const double u = std::exp(2.0 * beta * t);
            double e_plus = q * u;
            double e_minus = q / u;
            double tau = t;
            double t_minus, t_plus;  // last near and far weighted terms
            // The nodes do not depend on the integrand: a block of them and
            // their points (near, far) is computed first, then the integrand
            // on the points, then the terms are added node by node.
            bool more;
            do {
                MainNode node[quadrature_detail::kBlockNodes];
                double x[quadrature_detail::kBlockPoints];
                double g[quadrature_detail::kBlockPoints];
                int count = 0;
                do {
                    node[count] = main_node(tau, e_plus, e_minus);
                    x[2 * count] = a + node[count].x_a;
                    x[2 * count + 1] = a + node[count].x_a + P * tau;
                    ++count;
                    e_plus *= rho;
                    e_minus *= rho_inv;
                    tau += 1.0;
                    more = e_plus < L;
                } while (more && count < quadrature_detail::kBlockNodes);
                quadrature_detail::evaluate_block(f, x, g, 2 * count);

                // The terms in order, summed in locals (the compiler cannot
                // tell that *integral and *error are not in the arrays).
                double sum = I;
                double abs_sum = E;
                for (int k = 0; k < count; ++k) {
                    const double g_minus = g[2 * k];
                    const double g_plus = g[2 * k + 1];
                    R += (g_plus + g_minus) * node[k].x_w;
                    t_minus = g_minus * node[k].w_near;
                    t_plus = g_plus * (P - node[k].w_near);
                    sum += t_plus + t_minus;
                    if (m == 1) abs_sum += std::fabs(t_plus) + std::fabs(t_minus);
                }
                I = sum;
                E = abs_sum;
            } while (more);

            // E now holds the sum of |terms|, an estimate of the integral of
            // |f|: the threshold and the error bound are both scaled from it.
            if (m == 1) {
                theta = E * eta;
                E *= eps;
            }
            const double tau_end = tau;

            // Continue the near branch while its terms exceed the error bound.
            while (std::fabs(t_minus) > E) {
                x_w = std::exp(gamma - e_plus - e_minus);
                const double x_a = (x_w / tau) * 0.5;
                const double g = f(a + x_a);
                R += g * x_w;
                const double w_near = x_a * (1.0 / tau + 2.0 * beta * (e_plus - e_minus));
                t_minus = g * w_near;
                I += t_minus;
                e_plus *= rho;
                e_minus *= rho_inv;
                tau += 1.0;
            }

            // End term of the far branch.
            const double g_end = f(a + P * tau_end);
            const double e_end = P * g_end;
            I += e_end;

            // Close the far sum by extrapolation while its terms still matter.
            if (std::fabs(t_plus) > E || std::fabs(e_end) > E) {
                double T = tau_end;
                double g_prev = g_end;
                std::int32_t cycles = 0;
                double e_x, B;
                for (;;) {
                    T += n;
                    cycles += 1;
                    const double g_T = f(a + P * T);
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
                        double g[quadrature_detail::kBlockPoints];
                        for (int j = 0; j < count; ++j) x[j] = a + P * (T - (first + j));
                        quadrature_detail::evaluate_block(f, x, g, count);
                        for (int j = 0; j < count; ++j) {
                            const std::int32_t k = first + j;
                            A += g[j];
                            S += g[j] * binomial[k];
                            B += g[j] * cumulative[k];
                        }
                    }
                    e_x = nu * std::fabs(S);
                    if (e_x <= E || cycles >= 5) break;
                    I += P * A;
                    g_prev = g_T;
                }
                I += nu * B;
                if (e_x > E) E = e_x;
            }
            t += h;
        } while (t < 1.0);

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
        E *= m / 2;
    } else {
        E = -d;
    }
}

#endif  // QUADRATURE_FOURIER_TAIL_RULE_H
