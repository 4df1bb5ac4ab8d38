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

#include <cmath>
#include <cstdint>
#include <limits>

namespace quadrature_detail {

// trunc(x) as a signed 32-bit integer; 0 where that is not representable
// (NaN, infinities, huge values). Finite requested errors only give |x| below
// about 300; the others never reach the extrapolation that uses the result.
inline std::int32_t trunc_to_int32(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(x);
}

}  // namespace quadrature_detail

// f is called as f(x) with a double and returns the integrand value there.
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

    // Centre node, tau = 0.
    double x_w = std::exp(gamma - 2.0 * q);
    const double f0 = f(a + std::sqrt((P / 2.0) * x_w));
    I = f0 * (P / 2.0);
    double R = f0 * x_w;  // integrand values weighted by x_w (convergence only)
    E = std::fabs(I);
    double h = 2.0;
    std::int32_t m = 1;
    double theta = 0.0;  // convergence threshold, set in pass 1
    double l1 = 0.0;     // pass-1 sum of |terms| (estimates the integral of |f|)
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
            // A node's x_w, x_a and w' are a serial chain (exp, sqrt, two
            // divisions) that does not depend on the integrand: the next
            // node's is computed before this node's two evaluations, so that
            // the processor can overlap them. Values and the order of the
            // evaluations and sums are those of the plain loop.
            MainNode node = main_node(tau, e_plus, e_minus);
            bool more;
            do {
                const MainNode here = node;
                const double here_tau = tau;
                e_plus *= rho;
                e_minus *= rho_inv;
                tau += 1.0;
                more = e_plus < L;
                if (more) node = main_node(tau, e_plus, e_minus);

                const double g_minus = f(a + here.x_a);
                const double g_plus = f(a + here.x_a + P * here_tau);
                R += (g_plus + g_minus) * here.x_w;
                t_minus = g_minus * here.w_near;
                t_plus = g_plus * (P - here.w_near);
                I += t_plus + t_minus;
                if (m == 1) E += std::fabs(t_plus) + std::fabs(t_minus);
            } while (more);

            // E now holds the sum of |terms|, an estimate of the integral of
            // |f|: the threshold and the error bound are both scaled from it.
            if (m == 1) {
                l1 = E;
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
                double nu, e_x, B;
                for (;;) {
                    T += n;
                    cycles += 1;
                    const double g_T = f(a + P * T);
                    double A = g_T;           // plain sum
                    B = g_T;                  // cumulative-weighted sum
                    double S = g_prev + g_T;  // binomial-weighted sum
                    double c = 1.0;           // C(n, k)
                    double W = 1.0;           // C(n, 0) + ... + C(n, k)
                    for (std::int32_t k = 1; k < n; ++k) {
                        c = ((n + 1 - k) * c) / k;
                        W += c;
                        const double g_k = f(a + P * (T - k));
                        A += g_k;
                        S += g_k * c;
                        B += g_k * W;
                    }
                    nu = P * n / (W * n + c);  // P/2^n for n >= 1, 0 for n = 0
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
        // E is scaled from l1 and trusts that the error falls far below the
        // last change. Three errors it does not see set floors under it; none
        // of them changes the integral or the evaluations.
        //
        // Rounding of the nodes: a + x is rounded to the doubles near a, so a
        // node moves by up to two roundings of about |a|*DBL_EPSILON/2, and
        // its term by about that times |f'|, which is about |f| on average
        // for these integrands. This is what limits large a.
        const double node_rounding = std::numeric_limits<double>::epsilon() * std::fabs(a) * l1;
        // Rounding of the sums: about one unit in the last place of the
        // integral after two passes, growing with the number of terms, which
        // doubles with each further pass. It is above E where the integral
        // lies mostly beyond the main branch (l1 much smaller than |I|, e.g.
        // tiny a with s > 2), and the last change can then be mere noise.
        const double sum_rounding = std::numeric_limits<double>::epsilon() * std::fabs(I) * (m / 4);
        // A singular point of the integrand at x = 0, the distance a below
        // the lower limit: in the rule's variable it lies about
        // atan2(pi, -ln a)/(2*beta) off the real axis, and each halving of
        // the step then lowers the error it causes only by the factor rho
        // below, not to the square of the last change. It matters where the
        // near branch was continued below the offset a (its terms there were
        // above E, so the integrand near a carries weight): the error left is
        // about rho/(1 - rho) times the last change d/2, times a margin of 32
        // for the passes' errors, which oscillate in size and sign.
        double near_singularity = 0.0;
        if (a > 0.0 && x_w < a) {
            const double pi = 4.0 * q;
            const double rho = std::exp(-pi * std::atan2(pi, -std::log(a)) / (2.0 * beta * h));
            if (rho < 1.0) near_singularity = 16.0 * rho / (1.0 - rho) * d;
        }
        E = std::fmax(E, std::fmax(node_rounding, std::fmax(sum_rounding, near_singularity)));
    } else {
        E = -d;
    }
}

#endif  // QUADRATURE_FOURIER_TAIL_RULE_H
