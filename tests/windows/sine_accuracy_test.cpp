// The sine and cosine that this program is linked with, against correctly
// rounded values (sine_reference_values.inc, from mpmath): at most 1 ulp
// from each, from 1e-300 to the largest double, and NaN for NaN and +-Inf,
// sin keeping +-0 and cos(+-0) = 1.
//
// The program is linked like the Windows module, with the link options
// --wrap=sin --wrap=cos --wrap=sincos and the library
// sine_with_exact_reduction (quadrature/platform/): for Windows, where they
// reduce the argument before mingw-w64's sin and cos, and runs under Wine;
// and on Linux, where they do the same before glibc's, a quick native check
// of the reduction.
// The report also gives the errors of the library's own sin, unreduced
// (__real_sin), which are not checked.
//
// Prints a line per failure, the largest error of each group, and
// "N passed, M failed"; exits non-zero on any failure.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "ulp_distance.h"

extern "C" double __real_sin(double);

namespace {

struct Row {
    double x;
    double sine;
    double cosine;
    const char *group;
};

const Row kRows[] = {
#include "sine_reference_values.inc"
};

// The call goes through a volatile so that no compiler folds it.
double sine_of(double x) {
    volatile double argument = x;
    return std::sin(argument);
}

double cosine_of(double x) {
    volatile double argument = x;
    return std::cos(argument);
}

// The largest errors among some rows: of the sine under test, and of the
// library's own.
struct Largest {
    int rows = 0;
    int exact = 0;
    double ulps = 0;
    double at = 0;
    double library_ulps = 0;
    double library_at = 0;

    void add(double x, double error, double library_error) {
        ++rows;
        if (error == 0) ++exact;
        if (error > ulps) ulps = error, at = x;
        if (library_error > library_ulps) library_ulps = library_error, library_at = x;
    }
};

// Bands of |x| for the report, by their upper ends.
const struct {
    double below;
    const char *name;
} kBands[] = {{1, "|x| < 1"},       {1e3, "< 1e3"},        {1e6, "< 1e6"},
              {1e10, "< 1e10"},     {0x1p63, "< 2^63"},    {std::numeric_limits<double>::infinity(), ">= 2^63"}};
constexpr int kBandCount = sizeof kBands / sizeof kBands[0];

void print(const char *name, const Largest &largest) {
    std::printf("  %-10s %6d %6d %8g  %-24a %14.4g  %a\n", name, largest.rows, largest.exact,
                largest.ulps, largest.at, largest.library_ulps, largest.library_at);
}

}  // namespace

int main() {
    int passed = 0, failed = 0;
    std::map<std::string, Largest> groups;
    Largest bands[kBandCount];
    double largest_cosine_error = 0;
    for (const Row &row : kRows) {
        const double value = sine_of(row.x);
        const double error = ulps(value, row.sine);
        volatile double argument = row.x;
        const double library_error = ulps(__real_sin(argument), row.sine);
        groups[row.group].add(row.x, error, library_error);
        int band = 0;
        while (!(std::fabs(row.x) < kBands[band].below)) ++band;
        bands[band].add(row.x, error, library_error);
        if (error <= 1) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL sin(%a) = %a, expected %a (%g ulp)\n", row.x, value, row.sine, error);
        }
        const double cosine = cosine_of(row.x);
        const double cosine_error = ulps(cosine, row.cosine);
        if (cosine_error <= 1) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL cos(%a) = %a, expected %a (%g ulp)\n", row.x, cosine, row.cosine,
                        cosine_error);
        }
        if (cosine_error > largest_cosine_error) largest_cosine_error = cosine_error;
    }

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double x : {nan, -nan, inf, -inf}) {
        const double value = sine_of(x);
        if (std::isnan(value) && std::isnan(cosine_of(x))) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL sin(%g) = %a, cos(%g) = %a, expected NaN\n", x, value, x, cosine_of(x));
        }
    }
    for (const double x : {0.0, -0.0}) {
        const double value = sine_of(x);
        if (value == 0 && std::signbit(value) == std::signbit(x) && cosine_of(x) == 1.0) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL sin(%g) = %a, cos = %a, expected %g and 1\n", x, value, cosine_of(x), x);
        }
    }

    std::printf("Errors in ulp, of this sine and of the library's unreduced sin (not checked):\n");
    std::printf("  %-10s %6s %6s %8s  %-24s %14s  %s\n", "rows", "count", "exact", "max", "at",
                "unreduced max", "at");
    for (const auto &[name, group] : groups) print(name.c_str(), group);
    for (int band = 0; band < kBandCount; ++band) print(kBands[band].name, bands[band]);
    std::printf("Largest error of this cosine: %g ulp\n", largest_cosine_error);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
