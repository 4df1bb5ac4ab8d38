// The counting harness: the two sine-power entries and the cosine entry run
// over an integrand that counts (and, on request, records) its evaluations,
// for the tests,
// the evaluation-bound test, the fuzz targets and the benchmarks. It runs
// the entries' own code (quadrature/sine_power_tail_entries.h, with the
// inputs answered before the rule and a < 0 as quadrature/
// negative_lower_limit.h has them) with the same integrand values in the
// same calls (single points and blocks), so its integrals and error
// estimates are those of the entries bit for bit (the tests check that
// they are).
#ifndef HARNESS_COUNTED_RULE_H
#define HARNESS_COUNTED_RULE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_integrand.h"
#include "quadrature/sine_power_tail_entries.h"

namespace harness {

// The most integrand evaluations one call can take, whatever the doubles
// (a, s, omega, eps): derived in quadrature/fourier_tail_method.h, checked in
// tests/robustness/evaluation_bound_test.cpp.
constexpr long kMaxEvaluations = 429313;

struct CountedResult {
    double integral;
    double error;
    long evaluations;
};

// The core's integrand (SinePowerIntegrand: point by point and in blocks),
// counting its evaluations and recording, on request, the points and the
// sizes of the successive calls.
class CountingIntegrand {
public:
    CountingIntegrand(double a, double s, double omega, double eps, std::vector<double> *points,
                      std::vector<int> *calls)
        : integrand_{s}, a_(a), omega_(omega), eps_(eps), points_(points), calls_(calls) {}

    double operator()(double x) {
        count(&x, 1);
        return integrand_(x);
    }
    void block(const double *x, double *y, int count) {
        this->count(x, count);
        integrand_.block(x, y, count);
    }
    long evaluations() const { return evaluations_; }

private:
    void count(const double *x, int count) {
        evaluations_ += count;
        if (evaluations_ > kMaxEvaluations) {
            std::fprintf(stderr,
                         "more than %ld evaluations at a=%.17g s=%.17g omega=%.17g eps=%.17g\n",
                         kMaxEvaluations, a_, integrand_.s, omega_, eps_);
            std::abort();
        }
        if (points_ != nullptr) points_->insert(points_->end(), x, x + count);
        if (calls_ != nullptr) calls_->push_back(count);
    }

    SinePowerIntegrand integrand_;
    double a_, omega_, eps_;
    std::vector<double> *points_;
    std::vector<int> *calls_;
    long evaluations_ = 0;
};

// sine_power_tail_integral(a, s, omega, eps, integral, error), returning the number of integrand evaluations. A call that passes
// kMaxEvaluations breaks the bound (or would not end): it prints the input
// and aborts (at the first call of the integrand that passes it, before
// evaluating), so that a fuzzer reports the input as a crash, not a hang.
// If points is not null, every evaluation point is appended to it in the
// order of evaluation; if calls is not null, the number of points of each
// call of the integrand, in order: 1 for a single point, the block's size
// for a block (see evaluation_points).
inline long counted_rule(double a, double s, double omega, double eps, double *integral,
                         double *error, std::vector<double> *points = nullptr,
                         std::vector<int> *calls = nullptr) {
    CountingIntegrand f(a, s, omega, eps, points, calls);
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    sine_power_tail_integral_with(f, a, s, omega, eps, nodes, integral, error);
    return f.evaluations();
}

// The same, with the results as a value.
inline CountedResult counted_call(double a, double s, double omega, double eps) {
    CountedResult r{0.0, 0.0, 0};
    r.evaluations = counted_rule(a, s, omega, eps, &r.integral, &r.error);
    return r;
}

// The points at which the rule evaluates its integrand, in order. If calls
// is not null, it receives the sizes of the successive calls of the
// integrand, which together take the points in this order: a call of size 1
// is one point (sine_power_integrand), a larger one a block
// (sine_power_integrand_block: the block's powers, then its sines). A floor
// that evaluates the same points with the same calls does the module's
// integrand work in the module's order (the benchmarks' Floor does).
inline std::vector<double> evaluation_points(double a, double s, double omega, double eps,
                                             std::vector<int> *calls = nullptr) {
    std::vector<double> points;
    double integral, error;
    counted_rule(a, s, omega, eps, &integral, &error, &points, calls);
    return points;
}

// The accurate entry's integrand (SinePowerExactIntegrand: at the exact
// points), counting the evaluations of one rule call.
class CountingExactIntegrand {
public:
    CountingExactIntegrand(double s, long *evaluations) : s_(s), evaluations_(evaluations) {}

    // Aborts, as CountingIntegrand does, at the first call that passes
    // kMaxEvaluations (before evaluating).
    struct Evaluator {
        quadrature_detail::SinePowerExactPoints points;
        long *evaluations;
        double a, s;
        double operator()(double x, double tau) {
            count(1);
            return points(x, tau);
        }
        void block(const double *x, const double *tau, double *y, int count) {
            this->count(count);
            points.block(x, tau, y, count);
        }
        void count(int count) {
            *evaluations += count;
            if (*evaluations > kMaxEvaluations) {
                std::fprintf(stderr, "more than %ld evaluations at exact points, a=%.17g s=%.17g\n",
                             kMaxEvaluations, a, s);
                std::abort();
            }
        }
    };
    Evaluator at(double a, double P) const {
        return Evaluator{quadrature_detail::SinePowerExactPoints(a, P, s_), evaluations_, a, s_};
    }

private:
    double s_;
    long *evaluations_;
};

// The most rule calls and integrand evaluations of one call of the
// accurate entry, and of the cosine entry (sine_power_tail_regions.h,
// EVALUATIONS).
constexpr int kMaxAccurateRuleCalls = 2;
constexpr long kMaxAccurateEvaluations = kMaxAccurateRuleCalls * kMaxEvaluations;

struct CountedAccurateResult : CountedResult {
    int rule_calls;
    power_tail::TailRegion region;
    int terms;
};

// The entry by regions for the wanted part (sine_power_tail_entries.h):
// sine_power_tail_integral_accurate for I (Part::imaginary),
// cosine_power_tail_integral for C (Part::real), with its rule calls
// counted: the same choice of method and the same arithmetic, so its two
// results are the entry's bit for bit; with the evaluations of its rule
// calls (0 where a series or a closed form serves), the rule calls, the
// region and the series' terms. A call that passes kMaxAccurateRuleCalls,
// or a rule call that passes kMaxEvaluations, breaks the bound: it prints
// the input and aborts, as counted_rule does.
inline CountedAccurateResult counted_by_regions(power_tail::Part part, double a, double s,
                                                double eps) {
    CountedAccurateResult r{{0.0, 0.0, 0}, 0, power_tail::TailRegion::outcome, 0};
    long per_call[kMaxAccurateRuleCalls] = {};
    const char *entry = part == power_tail::Part::imaginary ? "accurate entry" : "cosine entry";
    auto counting_integrand = [&r, &per_call, entry, a, s, eps](double exponent) {
        if (r.rule_calls == kMaxAccurateRuleCalls) {
            std::fprintf(stderr,
                         "the %s passed its %d rule calls at a=%.17g s=%.17g eps=%.17g\n",
                         entry, kMaxAccurateRuleCalls, a, s, eps);
            std::abort();
        }
        return CountingExactIntegrand(exponent, &per_call[r.rule_calls++]);
    };
    FourierTailNodeTable nodes(FourierTailNodeTable::kOneCall);
    const power_tail::TailRegionReport report =
        part == power_tail::Part::imaginary
            ? sine_power_tail_integral_accurate_with(counting_integrand, a, s, eps, nodes, &r.integral,
                                                     &r.error)
            : cosine_power_tail_integral_with(counting_integrand, a, s, eps, nodes, &r.integral,
                                              &r.error);
    for (int k = 0; k < r.rule_calls; ++k) r.evaluations += per_call[k];
    r.region = report.region;
    r.terms = report.terms;
    return r;
}

// sine_power_tail_integral_accurate(a, s, eps, ...), counted.
inline CountedAccurateResult counted_accurate_call(double a, double s, double eps) {
    return counted_by_regions(power_tail::Part::imaginary, a, s, eps);
}

// cosine_power_tail_integral(a, s, eps, ...), counted.
inline CountedAccurateResult counted_cosine_call(double a, double s, double eps) {
    return counted_by_regions(power_tail::Part::real, a, s, eps);
}

}  // namespace harness

#endif  // HARNESS_COUNTED_RULE_H
