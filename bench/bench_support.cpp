/*
 * Supplies the benchmark programs with their cases and with comparable outcomes from the module,
 * its bare integrand and GSL's QAWF. The cases are built once, by joining a list of (s, a) pairs
 * to the reference table, and their reference values then serve both as the yardstick for relative
 * errors and as the scale of QAWF's tolerance. Counted calls fill an Outcome, while the timed
 * paths, Floor::run and Qawf::run, do no counting. Floor records its points and call sizes on
 * construction and only replays them later.
 */
#include "bench_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gsl/gsl_errno.h>

#include "harness/counted_rule.h"
#include "harness/reference_values.h"
#include "quadrature/sine_power_exact_integrand.h"
#include "quadrature/sine_power_integrand.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {


// Each row is s, then a, the order in which bench_cases() reads it.
constexpr double bench_case_list[][2] = {
#include "bench_cases.inc"
};

// The integrand of QAWF: f(x) = x^(-s); QAWF supplies the weight sin(x).
struct PowerParams {
    double s;
    long *evaluations;  // null in timed calls
};

double power(double x, void *params) {
    return std::pow(x, -static_cast<const PowerParams *>(params)->s);
}

// Needs a non-null counter. It delegates to power, so counted and timed calls integrate the same
// values.
double counted_power(double x, void *params) {
    ++*static_cast<PowerParams *>(params)->evaluations;
    return power(x, params);
}

}  // namespace

std::FILE *open_output(int argc, char **argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [OUTPUT_FILE]\n", argv[0]);
        return nullptr;
    }
    // Mode "w" empties an existing file. Only a failed fopen leaves out null here, so argv[1]
    // exists whenever perror reads it.
    std::FILE *out = argc == 2 ? std::fopen(argv[1], "w") : stdout;
    if (!out) std::perror(argv[1]);
    return out;
}

const char *tail_region_name(power_tail::TailRegion region) {
    switch (region) {
        case power_tail::TailRegion::outcome: return "outcome";
        case power_tail::TailRegion::at_zero: return "a = 0, closed form";
        case power_tail::TailRegion::integer_s: return "integer s <= 0, finite sum";
        case power_tail::TailRegion::small_a: return "small-a series";
        case power_tail::TailRegion::large_a: return "large-a series";
        case power_tail::TailRegion::continued_fraction: return "continued fraction";
        case power_tail::TailRegion::recurrence: return "continued fraction and recurrence";
        case power_tail::TailRegion::rule_recurrence: return "rule and recurrence";
        case power_tail::TailRegion::rule: return "rule";
    }
    // Reached only by a value outside the cases above; a new region needs its own case or reports
    // print "?".
    return "?";
}

// For s = 0.5 and a = 1 this gives 0.5 * I(1.5, 1) - sin 1, with half the error of the integral.
// For nonzero s the factor |s| keeps the sign of the error, so a negative "not converged" mark
// survives.
void cosine_by_identity(double a, double s, double eps, double *value, double *error) {
    double integral, sine, cosine;
    sine_power_tail_integral_accurate(a, s + 1.0, eps, &integral, error);
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    *value = s * integral - std::pow(a, -s) * sine;
    *error *= std::fabs(s);
}

const std::vector<BenchCase> &bench_cases() {
    static const std::vector<BenchCase> cases = [] {
        std::vector<BenchCase> list;
        for (const auto &sa : bench_case_list) {
            for (const harness::ReferenceValue &line : harness::kReferenceValues) {
                // Exact comparison of doubles: a pair must round to the same s and a as its line
                // in the table. The outer loop over the pairs fixes the order of the result.
                if (line.s == sa[0] && line.a == sa[1]) list.push_back({line.s, line.a, line.number()});
            }
        }
        // A pair without a match adds nothing to the list, so the count exposes it and the program
        // stops instead of running with fewer cases.
        if (list.size() != sizeof bench_case_list / sizeof bench_case_list[0]) {
            std::fprintf(stderr, "a benchmark case is missing from the reference table\n");
            std::exit(1);
        }
        return list;
    }();
    return cases;
}

const std::vector<double> &timed_eps() {
    static const std::vector<double> eps = {1e-6, 1e-10, 1e-15};
    return eps;
}

const std::vector<double> &work_precision_eps() {
    static const std::vector<double> eps = [] {
        std::vector<double> list;
        // Parsing the decimal text gives the same double as a literal such as 1e-10, which
        // repeated division by 10 need not.
        for (int k = 2; k <= 15; ++k) list.push_back(std::strtod(("1e-" + std::to_string(k)).c_str(), nullptr));
        return list;
    }();
    return eps;
}

// Needs a nonzero reference; a NaN value stays NaN.
double relative_error(double value, const BenchCase &c) {
    return std::fabs(value - c.reference) / std::fabs(c.reference);
}

namespace {

// The module's status words for its estimate.
void set_status(Outcome &out) {
    // NaN must be tested first: it compares false with 0 and would otherwise end up as converged.
    if (std::isnan(out.reported_error)) {
        out.status = 2;
        out.status_text = "NaN";
    } else if (out.reported_error < 0) {
        out.status = 1;
        out.status_text = "not converged";
    } else {
        out.status = 0;
        out.status_text = "converged";
    }
}

}  // namespace

Outcome module_outcome(const BenchCase &c, double eps) {
    Outcome out{};
    const harness::CountedResult counted = harness::counted_call(c.a, c.s, 1.0, eps);
    out.value = counted.integral;
    out.reported_error = counted.error;
    out.evaluations = counted.evaluations;
    set_status(out);
    return out;
}

Outcome accurate_outcome(const BenchCase &c, double eps) {
    Outcome out{};
    const harness::CountedResult counted = harness::counted_accurate_call(c.a, c.s, eps);
    out.value = counted.integral;
    out.reported_error = counted.error;
    out.evaluations = counted.evaluations;
    set_status(out);
    return out;
}

Floor::Floor(const BenchCase &c, double eps)
    : s_(c.s), points_(harness::evaluation_points(c.a, c.s, 1.0, eps, &calls_)), values_(points_.size()) {}

// The counts in calls_ add up to the number of points. Counts of 1, 4, 1, for example, start at
// offsets 0, 1 and 5 of both arrays.
double Floor::run() {
    const double *x = points_.data();
    double *y = values_.data();
    for (int count : calls_) {
        if (count == 1) {
            *y = sine_power_integrand(*x, s_);
        } else {
            sine_power_integrand_block(x, y, count, s_);
        }
        x += count;
        y += count;
    }
    // The sum makes the result depend on every value computed.
    double sum = 0.0;
    for (double value : values_) sum += value;
    return sum;
}

Qawf::Qawf() {
    // This setting holds for the whole process, not just for this object.
    gsl_set_error_handler_off();  // report failures by status, do not abort
    workspace_ = gsl_integration_workspace_alloc(limit);
    cycle_workspace_ = gsl_integration_workspace_alloc(limit);
    // 50 levels of Chebyshev moments, as in GSL's own QAWF tests; QAWF sets
    // the table's length for each cycle itself.
    table_ = gsl_integration_qawo_table_alloc(1.0, 1.0, GSL_INTEG_SINE, 50);
    if (!workspace_ || !cycle_workspace_ || !table_) {
        std::fprintf(stderr, "cannot allocate the QAWF workspaces\n");
        std::exit(1);
    }
}

Qawf::~Qawf() {
    gsl_integration_qawo_table_free(table_);
    gsl_integration_workspace_free(cycle_workspace_);
    gsl_integration_workspace_free(workspace_);
}

// GSL takes an absolute tolerance, so eps is scaled: eps 1e-10 with reference -0.5 asks for 5e-11.
// Calls overwrite the shared workspaces, so one object must not serve two threads at once.
int Qawf::call(gsl_function *f, const BenchCase &c, double eps, double *value, double *abserr) {
    return gsl_integration_qawf(f, c.a, eps * std::fabs(c.reference), limit, workspace_,
                                cycle_workspace_, table_, value, abserr);
}

int Qawf::run(const BenchCase &c, double eps, double *value, double *abserr) {
    PowerParams params{c.s, nullptr};
    gsl_function f{&power, &params};
    return call(&f, c, eps, value, abserr);
}

Outcome Qawf::outcome(const BenchCase &c, double eps) {
    Outcome out{};
    // The counter points into out, which was zeroed above, so the count starts at 0 for each
    // outcome.
    PowerParams params{c.s, &out.evaluations};
    gsl_function f{&counted_power, &params};
    out.status = call(&f, c, eps, &out.value, &out.reported_error);
    out.status_text = out.status == GSL_SUCCESS ? "success" : gsl_strerror(out.status);
    return out;
}
