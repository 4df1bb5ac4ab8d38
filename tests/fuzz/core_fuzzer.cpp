// Fuzz target for the quadrature core. The input is four doubles, a, s,
// omega and eps (little-endian, missing bytes zero). For every input:
//   - the rule ends within harness::kMaxEvaluations integrand
//     evaluations (counted; the count aborts the call beyond the bound);
//   - it writes its two outputs and nothing around them (guard words on
//     both sides of each, in one heap block that the address sanitizer also
//     fences);
//   - a non-negative error estimate is finite and comes only with a
//     finite integral;
//   - the accurate entry (omega = 1) writes its two outputs and nothing
//     around them, and a non-negative estimate only finite and with a
//     finite integral;
//   - sine_power_tail_integral gives the same results, bit for bit; a NaN
//     only has to be a NaN, as IEEE 754 leaves its sign and payload to the
//     order of the operands, which the compiler may swap differently in
//     the two copies of the rule (clang does, at -O2 with coverage).
// A broken property prints the input and aborts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>

#include "quadrature/sine_power_tail_integral.h"
#include "harness/counted_rule.h"

namespace {

const std::uint64_t kGuard = 0x7ff4a5a5c3c3e1e1;  // a NaN pattern the rule has no reason to write

// Feedback for libFuzzer besides code coverage: one flag per range of
// evaluation counts, set by each call. An input whose count falls in a
// range not seen before is kept and mutated further, which steers the
// search towards the costliest inputs.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t cost_ranges[1024];

bool same_result(double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
}

[[noreturn]] void fail(const char *what, const double in[4], double integral, double error) {
    std::fprintf(stderr, "core property broken: %s\n  a=%.17g s=%.17g omega=%.17g eps=%.17g\n"
                 "  integral=%.17g error=%.17g\n", what, in[0], in[1], in[2], in[3], integral, error);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    double in[4] = {0.0, 0.0, 0.0, 0.0};  // a, s, omega, eps
    std::memcpy(in, data, size < sizeof in ? size : sizeof in);
    const double a = in[0], s = in[1], omega = in[2], eps = in[3];

    // guard, integral, guard, error, guard
    std::unique_ptr<double[]> cells(new double[5]);
    for (int i = 0; i < 5; ++i) std::memcpy(&cells[i], &kGuard, sizeof kGuard);
    const long evaluations = harness::counted_rule(a, s, omega, eps, &cells[1], &cells[3]);
    const double integral = cells[1], error = cells[3];
    cost_ranges[evaluations * 1023 / harness::kMaxEvaluations] = 1;
    for (int i : {0, 2, 4}) {
        if (std::memcmp(&cells[i], &kGuard, sizeof kGuard) != 0) {
            fail("a guard word beside the outputs was written", in, integral, error);
        }
    }
    if (error >= 0.0 && !std::isfinite(integral)) {
        fail("non-negative error estimate with a non-finite integral", in, integral, error);
    }
    if (error == std::numeric_limits<double>::infinity()) {
        fail("error estimate +Inf (a non-negative estimate is finite)", in, integral, error);
    }

    double plain_integral, plain_error;
    sine_power_tail_integral(a, s, omega, eps, &plain_integral, &plain_error);
    if (!same_result(integral, plain_integral) || !same_result(error, plain_error)) {
        fail("sine_power_tail_integral differs from the counted rule", in, plain_integral,
             plain_error);
    }

    // The accurate entry (omega = 1): its outputs and nothing around them,
    // and a non-negative estimate only with a finite integral.
    for (int i = 0; i < 5; ++i) std::memcpy(&cells[i], &kGuard, sizeof kGuard);
    sine_power_tail_integral_accurate(a, s, eps, &cells[1], &cells[3]);
    for (int i : {0, 2, 4}) {
        if (std::memcmp(&cells[i], &kGuard, sizeof kGuard) != 0) {
            fail("the accurate entry wrote a guard word beside the outputs", in, cells[1], cells[3]);
        }
    }
    if (cells[3] >= 0.0 && !std::isfinite(cells[1])) {
        fail("the accurate entry: non-negative error estimate with a non-finite integral", in, cells[1],
             cells[3]);
    }
    if (cells[3] == std::numeric_limits<double>::infinity()) {
        fail("the accurate entry: error estimate +Inf", in, cells[1], cells[3]);
    }

    // The costliest input so far, for finding the worst cases.
    static long worst = 0;
    if (evaluations > worst) {
        worst = evaluations;
        std::fprintf(stderr, "most evaluations so far: %ld (bound %ld) at a=%.17g s=%.17g "
                     "omega=%.17g eps=%.17g\n", evaluations, harness::kMaxEvaluations,
                     a, s, omega, eps);
    }
    return 0;
}
