// The accuracy diagram's data: for every row of the reference table with
// s = 0.5, 1 or 1.5 and 1e-3 <= a <= 1e6, at eps = 1e-15 and 1e-10, the
// achieved relative error of sine_power_tail_integral(a, s, 1, eps) against
// the table's mpmath value, and the relative error it reports, err/|I|
// (negative err: not converged). Tab-separated, with a header line.
//
// Usage: accuracy [OUTPUT_FILE]   (standard output by default)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "bench_support.h"
#include "harness/reference_values.h"
#include "quadrature/sine_power_tail_integral.h"

int main(int argc, char **argv) {
    std::FILE *out = open_output(argc, argv);
    if (!out) return 2;
    std::fprintf(out, "s\ta\teps\tvalue\treference\trel_err\treported_rel_err\n");
    for (double eps : {1e-15, 1e-10}) {
        for (const harness::ReferenceValue &ref : harness::kReferenceValues) {
            if ((ref.s != 0.5 && ref.s != 1.0 && ref.s != 1.5) || ref.a < 1e-3 || ref.a > 1e6) continue;
            const double reference = ref.number();
            double value, error;
            sine_power_tail_integral(ref.a, ref.s, 1.0, eps, &value, &error);
            std::fprintf(out, "%g\t%.17g\t%g\t%.17g\t%.17g\t%.6e\t%.6e\n", ref.s, ref.a, eps, value,
                         reference, std::fabs(value - reference) / std::fabs(reference),
                         error / std::fabs(reference));
        }
    }
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
