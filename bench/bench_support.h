// What the benchmark programs share: the cases and their reference values,
// the module's outcome with its integrand evaluations counted or recorded,
// and GSL's QUADPACK Fourier integrator QAWF as the peer.
#ifndef BENCH_BENCH_SUPPORT_H
#define BENCH_BENCH_SUPPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include <gsl/gsl_integration.h>

#include "quadrature/sine_power_tail_regions.h"

// One integral I(s, a) = int_a^inf x^(-s) sin(x) dx with its reference value
// (harness/reference/sine_power_tail_values.inc, mpmath at 50 digits).
struct BenchCase {
    double s;
    double a;
    double reference;
};

// The output of a data program called as PROGRAM [OUTPUT_FILE]: that file,
// or standard output without one; null, after a message, on a wrong call
// or a file that cannot be written.
std::FILE *open_output(int argc, char **argv);

// The name of a region of the accurate entries by its method, as the
// reports and their tables print it.
const char *tail_region_name(power_tail::TailRegion region);

// The number of regions, for tables indexed by region.
constexpr int kTailRegions = static_cast<int>(power_tail::TailRegion::rule) + 1;

// C(s, a) by the identity C(s, a) = s I(s + 1, a) - a^(-s) sin a with one
// call of the sine's accurate entry, err |s| times its err: the other way
// to the cosine tail, against which the benchmarks hold the cosine entry.
void cosine_by_identity(double a, double s, double eps, double *value, double *error);

// The cases, in the order of bench_cases.inc.
const std::vector<BenchCase> &bench_cases();

// The requested errors timed by the benchmark program.
const std::vector<double> &timed_eps();

// The requested errors of the work-precision diagram: 1e-2, 1e-3, ..., 1e-15.
const std::vector<double> &work_precision_eps();

// One call of an integrator: its value and reported error, the number of
// integrand evaluations, and its status in words.
struct Outcome {
    double value;
    double reported_error;
    long evaluations;
    int status;          // the module: 0 converged, 1 not converged, 2 NaN; QAWF: GSL's code
    std::string status_text;
};

// |value - reference| / |reference|.
double relative_error(double value, const BenchCase &c);

// sine_power_tail_integral(a, s, 1, eps) with its evaluations counted (the
// counting harness, which computes the core's results bit for bit).
Outcome module_outcome(const BenchCase &c, double eps);

// sine_power_tail_integral_accurate(a, s, eps), with the evaluations of its
// rule calls (counted by the harness; 0 where a series or a closed form
// serves).
Outcome accurate_outcome(const BenchCase &c, double eps);

// The floor: the bare integrand x^(-s)*sin(x) at the module's own points
// for a case, evaluated in the module's order and with the module's calls
// (harness::evaluation_points): a single point by sine_power_integrand, a
// block by sine_power_integrand_block (the block's powers, then its sines).
class Floor {
public:
    Floor(const BenchCase &c, double eps);
    // One pass over the points: the sum of the integrand values.
    double run();
    long evaluations() const { return static_cast<long>(points_.size()); }

private:
    double s_;
    std::vector<int> calls_;      // points per call, in order (before points_, whose initializer fills it)
    std::vector<double> points_;  // in the order of evaluation
    std::vector<double> values_;
};

// gsl_integration_qawf with sine weight, omega 1 and f(x) = x^(-s), at the
// absolute tolerance eps*|reference|. The workspaces are allocated once, in
// the constructor, and reused by every call.
class Qawf {
public:
    Qawf();
    ~Qawf();
    Qawf(const Qawf &) = delete;
    Qawf &operator=(const Qawf &) = delete;

    // One call with evaluations counted.
    Outcome outcome(const BenchCase &c, double eps);
    // One call as timed: no counting. Returns GSL's status.
    int run(const BenchCase &c, double eps, double *value, double *abserr);

private:
    int call(gsl_function *f, const BenchCase &c, double eps, double *value, double *abserr);

    static constexpr size_t limit = 1000;  // subintervals per cycle, and cycles
    gsl_integration_workspace *workspace_;
    gsl_integration_workspace *cycle_workspace_;
    gsl_integration_qawo_table *table_;
};

#endif  // BENCH_BENCH_SUPPORT_H
