// What the rule (fourier_tail_rule.h) asks of its integrand f, checked by
// the compiler (fourier_tail_integrand<F>). f takes one of three shapes:
//
//   1. point by point: f(x) with a double x returns the value there;
//   2. point by point and in blocks: f(x) as in 1, and a member
//      f.block(const double *x, double *y, int count) that sets y[i] to
//      exactly f(x[i]) for i < count (x and y do not overlap);
//   3. at pairs: a member f.at(a, P), called once per rule call with the
//      lower limit a and the mesh spacing P, returns an evaluator e with
//      e(x, tau) and e.block(const double *x, const double *tau, double *y,
//      int count), the values at the points a + x + P*tau.
//
// The rule names each point by a pair (x, tau), meaning the real number
// a + x + P*tau: near, centre and continuation points are (x_a, 0), far
// points (x_a, tau), end and extrapolation points (0, tau). Shapes 1 and 2
// take the rounded point (a + x) + P*tau (RoundedPoints below); shape 3
// takes the pair and may evaluate at the exact point.
//
// Where the points do not depend on the integrand (a block of main-branch
// nodes, an extrapolation cycle), the rule evaluates it on blocks of up to
// kBlockPoints points: once per block where f has a block form, otherwise
// point by point. Either way the points are evaluated in the same order,
// and the results are the same. f must be a pure function of its point:
// its value there may not depend on earlier calls. That is what lets the
// rule evaluate a block at once: the sine-power integrand then computes all
// the powers of the block before all the sines, which runs steadily faster
// than alternating them, while every term is still added in the fixed
// order.
//
// The error estimate assumes of f: |f'| about |f| (the rounding of the
// nodes), no singular point but a power singularity at x = 0, and values on
// the mesh a + P k that alternate in sign and vary smoothly in size.
#ifndef QUADRATURE_FOURIER_TAIL_INTEGRAND_H
#define QUADRATURE_FOURIER_TAIL_INTEGRAND_H

#include <type_traits>
#include <utility>

#include "fourier_tail_method.h"

namespace quadrature_detail {

// Shape 2: f.block(const double *x, double *y, int count).
template <class F, class = void>
struct has_block : std::false_type {};
template <class F>
struct has_block<F, std::void_t<decltype(std::declval<F &>().block(
                        std::declval<const double *>(), std::declval<double *>(), 0))>>
    : std::true_type {};

// Shape 3: f.at(a, P).
template <class F, class = void>
struct takes_pairs : std::false_type {};
template <class F>
struct takes_pairs<F, std::void_t<decltype(std::declval<F &>().at(0.0, 0.0))>>
    : std::true_type {};

// An evaluator of shape 3: e(x, tau) and e.block(x, tau, y, count).
template <class E, class = void>
struct evaluates_pairs : std::false_type {};
template <class E>
struct evaluates_pairs<
    E, std::void_t<decltype(static_cast<double>(std::declval<E &>()(0.0, 0.0))),
                   decltype(std::declval<E &>().block(std::declval<const double *>(),
                                                      std::declval<const double *>(),
                                                      std::declval<double *>(), 0))>>
    : std::true_type {};

template <class F>
constexpr bool integrand_shape_ok() {
    if constexpr (takes_pairs<F>::value) {
        return evaluates_pairs<decltype(std::declval<F &>().at(0.0, 0.0))>::value;
    } else {
        return std::is_invocable_r_v<double, F &, double>;
    }
}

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

// Shapes 1 and 2 at the rounded point (a + x) + P*tau, one point or a block.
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

// Whether an evaluator of points takes them at the exact point (shape 3)
// rather than rounded (RoundedPoints).
template <class Points>
struct at_exact_points : std::true_type {};
template <class F>
struct at_exact_points<RoundedPoints<F>> : std::false_type {};

// The evaluator of f's points for the lower limit a and mesh spacing P.
template <class F>
auto point_evaluator(F &f, double a, double P) {
    if constexpr (takes_pairs<F>::value) {
        return f.at(a, P);
    } else {
        return RoundedPoints<F>{f, a, P};
    }
}

}  // namespace quadrature_detail

// Whether F is an integrand the rule takes (one of the three shapes above).
template <class F>
constexpr bool fourier_tail_integrand = quadrature_detail::integrand_shape_ok<std::remove_reference_t<F>>();

#endif  // QUADRATURE_FOURIER_TAIL_INTEGRAND_H
