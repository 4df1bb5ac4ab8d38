// The counting harness: the sine-power rule run over an integrand that
// counts (and, on request, records) its evaluations, for the tests, the
// evaluation-bound test, the fuzz targets and the benchmarks. It runs the
// same template as sine_power_tail_integral, with the same integrand
// values, so its integral and error estimate are those of the core bit for
// bit (the tests check that they are).
#ifndef HARNESS_COUNTED_RULE_H
#define HARNESS_COUNTED_RULE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "quadrature/fourier_tail_rule.h"
#include "quadrature/sine_power_tail_integral.h"

namespace harness {

// The most integrand evaluations one call can take, whatever the doubles
// (a, s, omega, eps): derived in quadrature/fourier_tail_rule.h, checked in
// tests/robustness/evaluation_bound_test.cpp.
constexpr long kMaxEvaluations = 429313;

struct CountedResult {
    double integral;
    double error;
    long evaluations;
};

// The rule on x^(-s)*sin(x) at (a, s, omega, eps), writing its outputs
// through integral and error as sine_power_tail_integral does, and
// returning the number of integrand evaluations. A call that passes
// kMaxEvaluations breaks the bound (or would not end): it prints the input
// and aborts at once, so that a fuzzer reports the input as a crash, not a
// hang. If points is not null, every evaluation point is appended to it in
// the order of evaluation.
inline long counted_rule(double a, double s, double omega, double eps, double *integral,
                         double *error, std::vector<double> *points = nullptr) {
    long evaluations = 0;
    fourier_tail_rule(
        [&](double x) {
            if (++evaluations > kMaxEvaluations) {
                std::fprintf(stderr,
                             "more than %ld evaluations at a=%.17g s=%.17g omega=%.17g eps=%.17g\n",
                             kMaxEvaluations, a, s, omega, eps);
                std::abort();
            }
            if (points != nullptr) points->push_back(x);
            return sine_power_integrand(x, s);
        },
        a, omega, eps, integral, error);
    return evaluations;
}

// The same, with the results as a value.
inline CountedResult counted_call(double a, double s, double omega, double eps) {
    CountedResult r{0.0, 0.0, 0};
    r.evaluations = counted_rule(a, s, omega, eps, &r.integral, &r.error);
    return r;
}

// The points at which the rule evaluates its integrand, in order.
inline std::vector<double> evaluation_points(double a, double s, double omega, double eps) {
    std::vector<double> points;
    double integral, error;
    counted_rule(a, s, omega, eps, &integral, &error, &points);
    return points;
}

}  // namespace harness

#endif  // HARNESS_COUNTED_RULE_H
