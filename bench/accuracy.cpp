// The accuracy diagram's data: for every row of the reference table with
// s = 0.5, 1 or 1.5 and 1e-3 <= a <= 1e6, at eps = 1e-15 and 1e-10, the
// achieved relative error of sine_power_tail_integral(a, s, 1, eps) against
// the table's mpmath value, and the relative error it reports, err/|I|
// (negative err: not converged); then the same two for the accurate entry
// sine_power_tail_integral_accurate. Tab-separated, with a header line.
//
// With --regions instead: the median and worst relative error of both
// entries per region of a, over every row of the table, at eps = 1e-10 and
// 1e-15 (a row near a zero of I counts its error relative to the
// integrand's scale max(a, 1)^(-s) instead, marked "scale"); the rows with
// s <= -1 form a region of their own, and rows with a < 0 are in none.
//
// Usage: accuracy [--regions] [OUTPUT_FILE]   (standard output by default)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "bench_support.h"
#include "harness/reference_values.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

struct Region {
    const char *name;
    bool (*holds)(const harness::ReferenceValue &);
    bool negative_s = false;  // the rows with s <= -1 alone; the others leave them out
};

// |I| far below the integrand's scale: a near a zero of I.
bool near_zero(const harness::ReferenceValue &r) {
    return std::fabs(r.number()) < 1e-3 * std::pow(std::fmax(r.a, 1.0), -r.s);
}

const Region kRegions[] = {
    {"a = 0", [](const harness::ReferenceValue &r) { return r.a == 0.0; }},
    {"tiny a, s <= 1 (1e-300 ... 1e-3)",
     [](const harness::ReferenceValue &r) { return r.a > 0.0 && r.a <= 1e-3 && r.s <= 1.0; }},
    {"tiny a, 1 < s < 2.5 (1e-300 ... 1e-3)",
     [](const harness::ReferenceValue &r) { return r.a > 0.0 && r.a <= 1e-3 && r.s > 1.0 && r.s < 2.5; }},
    {"a from 1e-3 to 0.5",
     [](const harness::ReferenceValue &r) { return r.a > 1e-3 && r.a < 0.5; }},
    {"a about 1 (0.5 ... 3)", [](const harness::ReferenceValue &r) { return r.a >= 0.5 && r.a <= 3.0; }},
    {"mid a (3 ... 100)", [](const harness::ReferenceValue &r) { return r.a > 3.0 && r.a <= 100.0; }},
    {"large a (1e2 ... 1e6)",
     [](const harness::ReferenceValue &r) { return r.a > 100.0 && r.a <= 1e6 && !near_zero(r); }},
    {"a = 1e8, 1e12, 1e15", [](const harness::ReferenceValue &r) { return r.a >= 1e8; }},
    {"near a zero of I (scale)", [](const harness::ReferenceValue &r) { return near_zero(r); }},
    // The far terms grow like x^(-s): the rounding of the far sums.
    {"s = -1, -2 (a from 0 to 10)", [](const harness::ReferenceValue &r) { return r.a >= 0.0; }, true},
};

// The error of one call: relative to |I|, or to the scale near a zero of I;
// +Inf where the call did not converge or gave no finite value.
double error_of(const harness::ReferenceValue &r, double value, double error) {
    if (!(error >= 0.0) || !std::isfinite(value)) return INFINITY;
    const double reference = r.number();
    const double base = near_zero(r) ? std::pow(std::fmax(r.a, 1.0), -r.s) : std::fabs(reference);
    return std::fabs(value - reference) / base;
}

void print_regions(std::FILE *out) {
    std::fprintf(out, "region\teps\trows\tplain_median\tplain_worst\taccurate_median\taccurate_worst\n");
    for (double eps : {1e-10, 1e-15}) {
        for (const Region &region : kRegions) {
            std::vector<double> plain, accurate;
            for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
                if (!region.holds(ref) || (ref.s <= -1.0) != region.negative_s) continue;
                double value, error;
                sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &value, &error);
                plain.push_back(error_of(ref, value, error));
                sine_power_tail_integral_accurate(ref.a, ref.s, eps, &value, &error);
                accurate.push_back(error_of(ref, value, error));
            }
            if (plain.empty()) continue;
            auto median = [](std::vector<double> v) {
                std::sort(v.begin(), v.end());
                const size_t n = v.size();
                return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
            };
            auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
            std::fprintf(out, "%s\t%g\t%zu\t%.2g\t%.2g\t%.2g\t%.2g\n", region.name, eps, plain.size(),
                         median(plain), worst(plain), median(accurate), worst(accurate));
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    const bool regions = argc > 1 && std::strcmp(argv[1], "--regions") == 0;
    if (regions) {
        --argc;
        ++argv;
    }
    std::FILE *out = open_output(argc, argv);
    if (!out) return 2;
    if (regions) {
        print_regions(out);
        return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
    }
    std::fprintf(out, "s\ta\teps\tvalue\treference\trel_err\treported_rel_err\taccurate_rel_err\t"
                      "accurate_reported_rel_err\n");
    for (double eps : {1e-15, 1e-10}) {
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            if ((ref.s != 0.5 && ref.s != 1.0 && ref.s != 1.5) || ref.a < 1e-3 || ref.a > 1e6) continue;
            const double reference = ref.number();
            double value, error, accurate, accurate_error;
            sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &value, &error);
            sine_power_tail_integral_accurate(ref.a, ref.s, eps, &accurate, &accurate_error);
            std::fprintf(out, "%g\t%.17g\t%g\t%.17g\t%.17g\t%.6e\t%.6e\t%.6e\t%.6e\n", ref.s, ref.a, eps, value,
                         reference, std::fabs(value - reference) / std::fabs(reference),
                         error / std::fabs(reference), std::fabs(accurate - reference) / std::fabs(reference),
                         accurate_error / std::fabs(reference));
        }
    }
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
