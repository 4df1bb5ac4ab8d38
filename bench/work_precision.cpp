// Writes the work-precision data of the module, of its accurate entry and of
// GSL's QAWF: for every benchmark case and requested error 1e-2 ... 1e-15,
// one line per method with the integrand evaluations of one call, its
// value, achieved absolute and relative error, reported error and status.
// Tab-separated, with a header line. The accurate entry's evaluations are
// its rule's (from 1 where its series takes the part below 1).
//
// Usage: work_precision [OUTPUT_FILE]   (standard output by default)
#include <cmath>
#include <cstdio>

#include "bench_support.h"

namespace {

void write_line(std::FILE *out, const char *method, const BenchCase &c, double eps, const Outcome &o) {
    std::fprintf(out, "%s\t%.17g\t%.17g\t%g\t%ld\t%.17g\t%.6e\t%.6e\t%.6e\t%s\n", method, c.s, c.a, eps,
                 o.evaluations, o.value, std::fabs(o.value - c.reference), relative_error(o.value, c),
                 o.reported_error, o.status_text.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    std::FILE *out = open_output(argc, argv);
    if (!out) return 2;
    std::fprintf(out, "method\ts\ta\teps\tevaluations\tvalue\tabs_err\trel_err\treported_err\tstatus\n");
    Qawf qawf;
    for (const BenchCase &c : bench_cases()) {
        for (double eps : work_precision_eps()) {
            write_line(out, "module", c, eps, module_outcome(c, eps));
            write_line(out, "accurate", c, eps, accurate_outcome(c, eps));
            write_line(out, "qawf", c, eps, qawf.outcome(c, eps));
        }
    }
    return (out == stdout || std::fclose(out) == 0) ? 0 : 1;
}
