// Times, per call and in one run, for every benchmark case and requested
// error: the module's core (sine_power_tail_integral), GSL's QAWF on the
// same integral, and the floor: the bare integrand x^(-s)*sin(x) evaluated
// at the module's own points in the module's order (Floor in bench_support.h).
// The ratios between them are measured side by side by ratio_driver; this
// program gives the absolute times per call.
//
// Each benchmark carries counters for the report: the case (s, a, eps), the
// integrand evaluations of one call, its achieved relative error against the
// reference value, its reported error and its status (label: in words).
// Benchmark names: module/..., qawf/..., floor/... followed by s, a, eps.
#include <cmath>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

std::string case_name(const char *method, const BenchCase &c, double eps) {
    char name[128];
    std::snprintf(name, sizeof name, "%s/s=%g/a=%g/eps=%g", method, c.s, c.a, eps);
    return name;
}

void set_counters(benchmark::State &state, const BenchCase &c, double eps, const Outcome &out) {
    state.counters["s"] = c.s;
    state.counters["a"] = c.a;
    state.counters["eps"] = eps;
    state.counters["evals"] = static_cast<double>(out.evaluations);
    state.counters["rel_err"] = relative_error(out.value, c);
    state.counters["reported_err"] = out.reported_error;
    state.counters["status"] = out.status;
    state.SetLabel(out.status_text);
}

void bench_module(benchmark::State &state, BenchCase c, double eps) {
    double value = 0.0, error = 0.0;
    for (auto _ : state) {
        sine_power_tail_integral(c.a, c.s, 1.0, eps, &value, &error);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(error);
    }
    set_counters(state, c, eps, module_outcome(c, eps));
}

void bench_floor(benchmark::State &state, BenchCase c, double eps) {
    Floor floor(c, eps);
    for (auto _ : state) {
        const double sum = floor.run();
        benchmark::DoNotOptimize(sum);
    }
    Outcome out{};
    out.value = std::nan("");
    out.reported_error = std::nan("");
    out.evaluations = floor.evaluations();
    out.status_text = "bare integrand";
    set_counters(state, c, eps, out);
}

void bench_qawf(benchmark::State &state, BenchCase c, double eps, Qawf *qawf) {
    double value = 0.0, abserr = 0.0;
    for (auto _ : state) {
        const int status = qawf->run(c, eps, &value, &abserr);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(abserr);
    }
    set_counters(state, c, eps, qawf->outcome(c, eps));
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Qawf qawf;
    for (const BenchCase &c : bench_cases()) {
        for (double eps : timed_eps()) {
            benchmark::RegisterBenchmark(case_name("module", c, eps).c_str(), bench_module, c, eps);
            benchmark::RegisterBenchmark(case_name("floor", c, eps).c_str(), bench_floor, c, eps);
            benchmark::RegisterBenchmark(case_name("qawf", c, eps).c_str(), bench_qawf, c, eps, &qawf);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
