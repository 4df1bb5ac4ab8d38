// The math library functions the accurate entry calls besides sin and cos
// (tgamma, lgamma, exp, log, log1p, expm1, the rule's atan, and x^y as it
// takes it, power_tail::power: the library's pow, on Windows with integer
// exponents moved to its general path, quadrature/power_tail.h), against
// correctly rounded values (libm_reference_values.inc, from mpmath): each
// within the units in the last place that the entry's error bounds take
// for it (quadrature/power_tail_series.cpp: 1.5 for exp, log and log1p,
// 2.5 for expm1 and x^y, 5 for tgamma, 10 for lgamma beyond 171.6), and
// atan(1) the double nearest pi/4. A result d doubles from the correctly
// rounded value is within d + 1/2 units of the exact one: that is the error
// checked against the limit. Built natively (glibc) and for Windows
// (mingw-w64's functions, linked in), where it runs under Wine: the two
// builds then take the same bounds. The report also gives the errors of the
// library's own pow on the same arguments, which are not checked
// (mingw-w64's is off by about |y| units for an integer y).
//
// Prints the largest error of each function and "N passed, M failed";
// exits non-zero on any failure.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "quadrature/power_tail.h"
#include "ulp_distance.h"

namespace {

struct Row {
    const char *function;
    double x, y;
    double value;  // correctly rounded
};

const Row kRows[] = {
#include "libm_reference_values.inc"
};

// The call goes through volatiles so that no compiler folds it.
double call(const std::string &function, double x, double y) {
    volatile double vx = x, vy = y;
    if (function == "tgamma") return std::tgamma(vx);
    if (function == "lgamma") return std::lgamma(vx);
    if (function == "pow") return power_tail::power(vx, vy);
    if (function == "library pow") return std::pow(vx, vy);
    if (function == "exp") return std::exp(vx);
    if (function == "log") return std::log(vx);
    if (function == "log1p") return std::log1p(vx);
    if (function == "expm1") return std::expm1(vx);
    if (function == "atan") return std::atan(vx);
    return std::numeric_limits<double>::quiet_NaN();
}

double limit(const std::string &function) {
    if (function == "tgamma") return 5.0;
    if (function == "lgamma") return 10.0;
    if (function == "expm1" || function == "pow") return 2.5;
    return 1.5;
}

}  // namespace

int main() {
    std::map<std::string, double> worst;
    std::map<std::string, double> worst_at;
    int passed = 0, failed = 0;
    for (const Row &r : kRows) {
        const double value = call(r.function, r.x, r.y);
        const double error = ulps(value, r.value) + (value == r.value ? 0.0 : 0.5);
        const bool exact_pi_over_4 = std::strcmp(r.function, "atan") == 0 && r.x == 1.0;
        const bool ok = exact_pi_over_4 ? value == r.value : error <= limit(r.function);
        if (ok) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s(%a, %a) = %a, correctly rounded %a (%.1f ulp)\n", r.function, r.x, r.y, value,
                        r.value, error);
        }
        if (error > worst[r.function]) {
            worst[r.function] = error;
            worst_at[r.function] = r.x;
        }
        if (std::strcmp(r.function, "pow") == 0) {
            const double library = call("library pow", r.x, r.y);
            const double library_error = ulps(library, r.value) + (library == r.value ? 0.0 : 0.5);
            if (library_error > worst["library pow"]) {
                worst["library pow"] = library_error;
                worst_at["library pow"] = r.y;
            }
        }
    }
    for (const auto &w : worst) {
        if (w.first == "library pow") {
            std::printf("the library's pow, not checked: at most %.1f ulp, at y = %.17g\n", w.second,
                        worst_at[w.first]);
            continue;
        }
        std::printf("%-7s at most %.1f ulp from the exact value (limit %.1f), at x = %.17g\n", w.first.c_str(),
                    w.second, limit(w.first), worst_at[w.first]);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
