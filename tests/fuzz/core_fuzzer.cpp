// Fuzz target for the quadrature core: its entries, sine_power_tail_integral,
// sine_power_tail_integral_accurate and cosine_power_tail_integral, single
// calls and with a node table.
// The input is up to seven doubles (little-endian, missing bytes zero):
// a, s, omega, eps, then a2, s2, eps2, the call a kept table serves first
// (at omega, and at eps where eps2 is zero). For every input:
//   - each rule call ends within harness::kMaxEvaluations integrand
//     evaluations, and the entries by regions make at most two (counted;
//     the count aborts the call beyond the bound): every entry's own code
//     run by the counting harness (harness::counted_rule,
//     harness::counted_accurate_call, harness::counted_cosine_call);
//   - each entry writes its two outputs and nothing around them (guard words
//     on both sides of each, in one heap block that the address sanitizer
//     also fences);
//   - a non-negative error estimate is finite and comes only with a finite
//     integral;
//   - the outcomes the header lists for whole classes of inputs hold
//     (documented_outcome below: NaN in both, or the values for s = Inf),
//     for the plain call at the input's omega and at omega = 1, and for the
//     cosine entry its own list;
//   - each entry gives the counting harness's results; a NaN only has to be
//     a NaN there, as IEEE 754 leaves its sign and
//     payload to the order of the operands, which the compiler may swap
//     differently in the two copies of the rule (clang does, at -O2 with
//     coverage);
//   - each entry with a node table that first served the call (a2, s2,
//     eps2) gives the bits of its single call (the entries by regions
//     return every NaN as the quiet NaN; the plain call's NaN only has to be
//     a NaN, as above).
// A broken property prints the input and aborts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "harness/counted_rule.h"
#include "quadrature/sine_power_tail_integral.h"
#include "quadrature/sine_power_tail_worker_table.h"

namespace {

const std::uint64_t kGuard = 0x7ff4a5a5c3c3e1e1;  // a NaN pattern the rule has no reason to write
const double kInf = std::numeric_limits<double>::infinity();

// Feedback for libFuzzer besides code coverage: one flag per range of
// evaluation counts, set by each call. An input whose count falls in a
// range not seen before is kept and mutated further, which steers the
// search towards the costliest inputs.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t cost_ranges[1024];

using fuzz::same_bits;
bool same_result(double x, double y) { return (std::isnan(x) && std::isnan(y)) || same_bits(x, y); }

struct Input {
    double a, s, omega, eps;
};

[[noreturn]] void fail(const char *entry, const char *what, const Input &in, double integral,
                       double error) {
    std::fprintf(stderr, "core property broken (%s): %s\n  a=%.17g s=%.17g omega=%.17g eps=%.17g\n"
                 "  integral=%.17g error=%.17g\n", entry, what, in.a, in.s, in.omega, in.eps,
                 integral, error);
    std::abort();
}

// What the header's lists of outcomes promise for a whole class of inputs:
// the plain call's at omega = 1 (the module's), and at other omega those
// but for a NaN s (where a fine mesh may put every point on 1); the
// accurate entry's (at omega = 1); the cosine entry's, whose pole at 0
// makes a = 0 with s >= 1 (s = Inf too) and a < 0 with an integer s >= 1
// NaN.
enum class Outcome { kAny, kNaN, kInfinite, kZero };
enum class Entry { kPlain, kAccurate, kCosine };

Outcome documented_outcome(const Input &in, Entry entry) {
    const double a = in.a, s = in.s;
    const bool plain = entry == Entry::kPlain;
    // eps negative, zero, NaN, Inf or below about 2e-323 (0.1*eps underflows).
    if (!(0.1 * in.eps > 0.0) || !(in.eps < kInf)) return Outcome::kNaN;
    if (plain && (in.omega == 0.0 || std::isnan(in.omega))) return Outcome::kNaN;
    if (std::isnan(s) && (!plain || in.omega == 1.0)) return Outcome::kNaN;
    if (s == -kInf || std::isinf(a)) return Outcome::kNaN;
    if (entry == Entry::kCosine) {
        if (a < 0.0 && (std::floor(s) != s || s >= 1.0)) return Outcome::kNaN;  // s = Inf too
        if (a == 0.0 && s >= 1.0) return Outcome::kNaN;                         // s = Inf too
        if (s == kInf) return a < 1.0 ? Outcome::kInfinite : Outcome::kZero;
        return Outcome::kAny;
    }
    if (a < 0.0 && (std::floor(s) != s || s >= 2.0)) return Outcome::kNaN;  // s = Inf too
    if (a == 0.0 && s >= 2.0 && s < kInf) return Outcome::kNaN;
    if (s == kInf && a >= 0.0) return a < 1.0 ? Outcome::kInfinite : Outcome::kZero;
    return Outcome::kAny;
}

// The properties every entry's two outputs have.
void check_outputs(const char *entry, const Input &in, Entry which, double integral,
                   double error) {
    if (error >= 0.0 && !std::isfinite(integral)) {
        fail(entry, "non-negative error estimate with a non-finite integral", in, integral, error);
    }
    if (error == kInf) fail(entry, "error estimate +Inf (a non-negative estimate is finite)", in,
                            integral, error);
    switch (documented_outcome(in, which)) {
        case Outcome::kNaN:
            if (!std::isnan(integral) || !std::isnan(error)) {
                fail(entry, "not NaN in both results, as the header lists", in, integral, error);
            }
            break;
        case Outcome::kInfinite:
            if (!(integral == kInf && error == -kInf)) {
                fail(entry, "s = Inf, 0 <= a < 1: not Inf with error -Inf", in, integral, error);
            }
            break;
        case Outcome::kZero:
            if (!(same_bits(integral, 0.0) && same_bits(error, 0.0))) {
                fail(entry, "s = Inf, a >= 1: not 0 with error 0", in, integral, error);
            }
            break;
        case Outcome::kAny:
            break;
    }
}

// An entry's call through the guarded cells: guard, integral, guard, error,
// guard. Call is call(integral, error).
template <class Call>
void guarded(const char *entry, const Input &in, Call &&call, double *integral, double *error) {
    std::unique_ptr<double[]> cells(new double[5]);
    for (int i = 0; i < 5; ++i) std::memcpy(&cells[i], &kGuard, sizeof kGuard);
    call(&cells[1], &cells[3]);
    for (int i : {0, 2, 4}) {
        if (std::memcmp(&cells[i], &kGuard, sizeof kGuard) != 0) {
            fail(entry, "a guard word beside the outputs was written", in, cells[1], cells[3]);
        }
    }
    *integral = cells[1];
    *error = cells[3];
}

// An entry by regions at in (omega = 1): counted (the bound; the count
// feeds the cost ranges), then the entry itself through the guarded cells,
// its outputs checked, the same as the counted call; and with a table kept
// from a call at first, the same bits as the single call. entry(a, s, eps,
// nodes, integral, error) calls it with the table nodes, or single where
// nodes is null. Returns the counted call's evaluations.
template <class Counted, class EntryCall>
long check_entry_by_regions(const char *name, Entry which, const Input &in, const Input &first,
                            Counted counted, EntryCall entry) {
    const std::string counted_name = name, table_name = counted_name + ", kept table";
    const harness::CountedAccurateResult rule = counted(in.a, in.s, in.eps);
    cost_ranges[rule.evaluations * 1023 / harness::kMaxAccurateEvaluations] = 1;
    double integral, error;
    guarded(name, in, [&](double *i, double *e) { entry(in.a, in.s, in.eps, nullptr, i, e); }, &integral,
            &error);
    check_outputs(name, in, which, integral, error);
    if (!same_result(rule.integral, integral) || !same_result(rule.error, error)) {
        fail(name, "differs from its counted rule calls", in, integral, error);
    }
    FourierTailNodeTable nodes;
    double ignored_integral, ignored_error, table_integral, table_error;
    entry(first.a, first.s, first.eps, &nodes, &ignored_integral, &ignored_error);
    guarded(table_name.c_str(), in, [&](double *i, double *e) { entry(in.a, in.s, in.eps, &nodes, i, e); },
            &table_integral, &table_error);
    if (!same_bits(table_integral, integral) || !same_bits(table_error, error)) {
        fail(table_name.c_str(), "differs from the single call", in, table_integral, table_error);
    }
    return rule.evaluations;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    double d[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // a, s, omega, eps, a2, s2, eps2
    std::memcpy(d, data, size < sizeof d ? size : sizeof d);
    const Input in{d[0], d[1], d[2], d[3]};
    const double a = in.a, s = in.s, omega = in.omega, eps = in.eps;
    const Input first{d[4], d[5], omega, d[6] != 0.0 ? d[6] : eps};

    // The plain call: counted (the bound), then the entry itself, single and
    // with a kept table.
    double integral, error;
    long evaluations = 0;
    guarded("plain, counted", in,
            [&](double *i, double *e) {
                evaluations = harness::counted_rule(a, s, omega, eps, i, e);
            },
            &integral, &error);
    cost_ranges[evaluations * 1023 / harness::kMaxEvaluations] = 1;
    check_outputs("plain", in, Entry::kPlain, integral, error);

    double plain_integral, plain_error;
    guarded("plain", in,
            [&](double *i, double *e) { sine_power_tail_integral(a, s, omega, eps, i, e); },
            &plain_integral, &plain_error);
    if (!same_result(integral, plain_integral) || !same_result(error, plain_error)) {
        fail("plain", "sine_power_tail_integral differs from the counted rule", in, plain_integral,
             plain_error);
    }
    FourierTailNodeTable plain_nodes;
    double ignored_integral, ignored_error;
    sine_power_tail_integral(first.a, first.s, first.omega, first.eps, plain_nodes,
                             &ignored_integral, &ignored_error);
    double table_integral, table_error;
    guarded("plain, kept table", in,
            [&](double *i, double *e) {
                sine_power_tail_integral(a, s, omega, eps, plain_nodes, i, e);
            },
            &table_integral, &table_error);
    if (!same_result(table_integral, plain_integral) || !same_result(table_error, plain_error)) {
        fail("plain, kept table", "differs from the single call", in, table_integral, table_error);
    }
    // The module's omega = 1 (the same call where omega is 1).
    const Input at_one{a, s, 1.0, eps};
    if (omega != 1.0) {
        long module_evaluations = 0;
        guarded("plain at omega 1, counted", at_one,
                [&](double *i, double *e) {
                    module_evaluations = harness::counted_rule(a, s, 1.0, eps, i, e);
                },
                &integral, &error);
        cost_ranges[module_evaluations * 1023 / harness::kMaxEvaluations] = 1;
        check_outputs("plain at omega 1", at_one, Entry::kPlain, integral, error);
    }

    // The accurate entry and the cosine entry (omega = 1).
    const long accurate_evaluations = check_entry_by_regions(
        "accurate", Entry::kAccurate, at_one, first, harness::counted_accurate_call,
        [](double a1, double s1, double eps1, FourierTailNodeTable *nodes, double *i, double *e) {
            if (nodes) {
                sine_power_tail_integral_accurate(a1, s1, eps1, *nodes, i, e);
            } else {
                sine_power_tail_integral_accurate(a1, s1, eps1, i, e);
            }
        });
    const long cosine_evaluations = check_entry_by_regions(
        "cosine", Entry::kCosine, at_one, first, harness::counted_cosine_call,
        [](double a1, double s1, double eps1, FourierTailNodeTable *nodes, double *i, double *e) {
            if (nodes) {
                cosine_power_tail_integral(a1, s1, eps1, *nodes, i, e);
            } else {
                cosine_power_tail_integral(a1, s1, eps1, i, e);
            }
        });

    // The costliest input so far, for finding the worst cases.
    static long worst = 0;
    const long most = std::max({evaluations, accurate_evaluations, cosine_evaluations});
    if (most > worst) {
        worst = most;
        std::fprintf(stderr, "most evaluations so far: %ld (bound %ld) at a=%.17g s=%.17g "
                     "omega=%.17g eps=%.17g\n", most, harness::kMaxEvaluations, a, s, omega, eps);
    }
    return 0;
}
