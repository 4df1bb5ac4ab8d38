// The accuracy diagram's data: for every row of the reference table with
// s = 0.5, 1 or 1.5 and 1e-3 <= a <= 1e6, at eps = 1e-15 and 1e-10, the
// achieved relative error of sine_power_tail_integral(a, s, 1, eps) against
// the table's mpmath value, and the relative error it reports, err/|I|
// (negative err: not converged); then the same two for the accurate entry
// sine_power_tail_integral_accurate. Tab-separated, with a header line.
//
// With --regions instead: for each method of the accurate entry
// (quadrature/sine_power_tail_regions.h), over the rows it serves of both
// reference tables (harness/reference/: the core's table and the regions'
// rows), at eps = 1e-10 and 1e-15: the rows, the median and worst error
// relative to |I| + max(|a|, 1)^(-s) (the scale, which counts near a zero
// of I) of the accurate entry and of the plain routine on the same rows,
// the worst ratio of the entry's error to its estimate err, and the terms
// of its series per value (evaluations of the rule where it serves).
//
// With --crossovers: where the entry's method changes along a, from 1e-3
// to 1e3, for s = -2.5, -1.5, -0.5, 0.5, 1, 2.5, 4.5 and 6 and eps = 1e-4,
// 1e-10 and 1e-15 (each change located to 1e-9 relative): s, eps, a, the
// method below and the method above. The regions' reference rows lie on
// both sides of these (generate_region_reference_values.py, CROSSOVERS).
//
// With --figures: the accuracy and estimate figures of the README, the help
// texts and the C++ header, one per line (accuracy_figures.cpp says which).
//
// With --cosine-regions and --cosine-crossovers: the same as --regions and
// --crossovers for the cosine entry cosine_power_tail_integral against
// C(s, a), the real part of the regions' rows, at the same s, with s = -3,
// -2, 0.25 and 3 besides for its crossovers (COSINE_CROSSOVERS there); the
// columns of the plain routine then hold the identity
// C(s, a) = s I(s + 1, a) - a^(-s) sin a with one call of the sine's
// accurate entry (its err times |s|).
//
// Usage: accuracy [--regions | --crossovers | --figures | --cosine-regions |
//                  --cosine-crossovers] [OUTPUT_FILE]   (standard output by default)
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "accuracy_figures.h"
#include "bench_support.h"
#include "harness/counted_rule.h"
#include "harness/entry_rows.h"
#include "harness/reference_values.h"
#include "harness/region_reference_values.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

using Row = harness::EntryRow;

// The rows of the wanted part where it is a double: I on both tables, C on
// the regions' rows.
std::vector<Row> all_rows(power_tail::Part part) {
    std::vector<Row> rows, region;
    if (part == power_tail::Part::imaginary) {
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            rows.push_back({ref.s, ref.a, std::strtold(ref.value, nullptr), "core table"});
        }
    }
    harness::append_region_rows(part, &region);
    for (const Row &r : region) {
        if (std::isfinite(r.exact)) rows.push_back(r);
    }
    return rows;
}

// The contender of the entry on the same rows: the plain routine for I;
// for C the identity with one call of the sine's accurate entry.
void compared(power_tail::Part part, const Row &r, double eps, double *value, double *error) {
    if (part == power_tail::Part::imaginary) {
        sine_power_tail_integral(r.a, r.s, 1.0, eps, value, error);
        return;
    }
    cosine_by_identity(r.a, r.s, eps, value, error);
}

// |value - exact| / (|exact| + scale), the denominator at least the
// smallest normal double (a value below it is a double only to within the
// spacing of the subnormals); +Inf where the call did not converge or gave
// no finite value.
double error_of(const Row &r, double value, double error) {
    if (!(error >= 0.0) || !std::isfinite(value)) return INFINITY;
    const long double scale = r.scale();
    const long double size = std::fmax(std::fabs(r.exact) + scale, static_cast<long double>(DBL_MIN));
    return static_cast<double>(std::fabs(value - r.exact) / size);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double worst(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

void print_regions(std::FILE *out, power_tail::Part part) {
    std::fprintf(out, "method\teps\trows\taccurate_median\taccurate_worst\tworst_error_over_estimate\t"
                      "plain_median\tplain_worst\tterms_per_value\tevaluations_per_value\n");
    const std::vector<Row> rows = all_rows(part);
    for (double eps : {1e-10, 1e-15}) {
        std::vector<double> accurate[kTailRegions], plain[kTailRegions], over[kTailRegions];
        double terms[kTailRegions] = {}, evaluations[kTailRegions] = {};
        for (const Row &r : rows) {
            const harness::CountedAccurateResult counted = harness::counted_by_regions(part, r.a, r.s, eps);
            const int m = static_cast<int>(counted.region);
            accurate[m].push_back(error_of(r, counted.integral, counted.error));
            over[m].push_back(counted.error > 0.0
                                  ? static_cast<double>(std::fabs(counted.integral - r.exact)) / counted.error
                                  : 0.0);
            double value, error;
            compared(part, r, eps, &value, &error);
            plain[m].push_back(error_of(r, value, error));
            terms[m] += counted.terms;
            evaluations[m] += counted.evaluations;
        }
        for (int m = 0; m < kTailRegions; ++m) {
            if (accurate[m].empty()) continue;
            const double n = static_cast<double>(accurate[m].size());
            std::fprintf(out, "%s\t%g\t%zu\t%.2g\t%.2g\t%.2g\t%.2g\t%.2g\t%.1f\t%.1f\n",
                         tail_region_name(static_cast<power_tail::TailRegion>(m)), eps, accurate[m].size(),
                         median(accurate[m]), worst(accurate[m]), worst(over[m]), median(plain[m]),
                         worst(plain[m]), terms[m] / n, evaluations[m] / n);
        }
    }
}

void print_crossovers(std::FILE *out, power_tail::Part part) {
    const auto method_at = [part](double s, double a, double eps) {
        return harness::counted_by_regions(part, a, s, eps).region;
    };
    std::vector<double> exponents = {-2.5, -1.5, -0.5, 0.5, 1.0, 2.5, 4.5, 6.0};
    if (part == power_tail::Part::real) exponents.insert(exponents.end(), {-3.0, -2.0, 0.25, 3.0});
    std::fprintf(out, "s\teps\ta\tbelow\tabove\n");
    for (double eps : {1e-4, 1e-10, 1e-15}) {
        for (double s : exponents) {
            double previous_a = 1e-3;
            power_tail::TailRegion previous = method_at(s, previous_a, eps);
            for (int i = 1; i <= 6000; ++i) {
                const double a = 1e-3 * std::pow(1e6, i / 6000.0);
                const power_tail::TailRegion here = method_at(s, a, eps);
                if (here != previous) {
                    double low = previous_a, high = a;
                    while (high - low > 1e-9 * high) {
                        const double middle = 0.5 * (low + high);
                        (method_at(s, middle, eps) == previous ? low : high) = middle;
                    }
                    std::fprintf(out, "%g\t%g\t%.10g\t%s\t%s\n", s, eps, high, tail_region_name(previous),
                                 tail_region_name(here));
                }
                previous = here;
                previous_a = a;
            }
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    const char *option = argc > 1 ? argv[1] : "";
    const bool cosine = std::strncmp(option, "--cosine-", 9) == 0;
    const char *what = cosine ? option + 9 : option + 2;
    const bool named = std::strncmp(option, "--", 2) == 0;
    const bool regions = named && std::strcmp(what, "regions") == 0;
    const bool crossovers = named && std::strcmp(what, "crossovers") == 0;
    const bool figures = named && !cosine && std::strcmp(what, "figures") == 0;
    if (regions || crossovers || figures) {
        --argc;
        ++argv;
    }
    std::FILE *out = open_output(argc, argv);
    if (!out) return 2;
    if (figures) {
        print_figures(out);
        return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
    }
    if (regions || crossovers) {
        const power_tail::Part part = cosine ? power_tail::Part::real : power_tail::Part::imaginary;
        (regions ? print_regions : print_crossovers)(out, part);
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
