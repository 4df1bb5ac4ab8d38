// bench/accuracy --figures: the accuracy and estimate figures that the
// README, the help texts and the C++ header state, each on a line of its
// own, measured against values from outside the code: the three mpmath
// tables (harness/reference/) and, for an integer s <= 0, the closed form
// in long double. The calls are deterministic (the random points come from
// fixed seeds), so a run prints the same lines on every machine with the
// same math library; scripts/bench.sh keeps them in data/figures.tsv.
//
// Each line: the figure's name (the texts cite it), its value, and where
// it stands (the argument of a worst case, the grid or the draw). A ratio
// "error/err" is |I - exact| / err of a converged call (err >= 0): above 1
// err understates the error by that factor.
#include "accuracy_figures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "harness/counted_rule.h"
#include "harness/entry_rows.h"
#include "harness/figure_reference_values.h"
#include "harness/reference_values.h"
#include "harness/region_reference_values.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

// Holds one call's integral and its error estimate. A negative err marks a call that did not
// converge, and since a comparison with NaN is false, a NaN err counts as not converged as well.
struct Call {
    double value, err;
    bool converged() const { return err >= 0.0; }
};

// Takes s before a, while the entry takes a before s. Both are doubles, so the compiler would not
// notice a swap; the wrappers keep the (s, a) order of the reference lookups.
Call plain(double s, double a, double eps, double omega = 1.0) {
    Call c;
    sine_power_tail_integral(a, s, omega, eps, &c.value, &c.err);
    return c;
}

Call accurate(double s, double a, double eps) {
    Call c;
    sine_power_tail_integral_accurate(a, s, eps, &c.value, &c.err);
    return c;
}

// The exact value is a long double, so c.value is widened before the subtraction and the
// difference keeps digits that rounding the reference to double would lose.
long double absolute_error(const Call &c, long double exact) { return std::fabs(c.value - exact); }

// Needs exact != 0, and does not look at converged(): a caller that wants converged calls alone
// must filter them itself.
double relative_error(const Call &c, long double exact) {
    return static_cast<double>(absolute_error(c, exact) / std::fabs(exact));
}

// |I - exact| / (|exact| + max(|a|, 1)^(-s)): the error the accurate
// entry's promise is stated in.
double scaled_error(const Call &c, double s, double a, long double exact) {
    return static_cast<double>(absolute_error(c, exact) /
                               (std::fabs(exact) + harness::scale_of(s, a)));
}

// With err = 0 the ratio is 0 for an exactly right value and +Inf for any other finite one, so a
// false claim of exactness shows up as the worst case. A negative or NaN err would reach the same
// branch, which is why the callers that collect a worst ratio test converged() first.
double error_over_err(const Call &c, long double exact) {
    return c.err > 0.0 ? static_cast<double>(absolute_error(c, exact) / c.err)
                       : (absolute_error(c, exact) == 0.0L ? 0.0 : INFINITY);
}

// The worst of a set of values, with where it was found.
struct Worst {
    // Starting at -Inf lets the first value win even when it is 0. If nothing is taken, the line
    // prints -inf with "none" as its place.
    double value = -INFINITY;
    std::string at = "none";
    void take(double v, const std::string &where) {
        // The comma keeps both assignments under the if, so value and place change together. The
        // strict comparison keeps the first of equal values and passes over NaN, so a NaN error
        // leaves no trace here.
        if (v > value) value = v, at = where;
    }
};

// 17 significant digits identify a double uniquely, so the printed s and a can be pasted back to
// repeat exactly the same call.
std::string point(double s, double a, double eps) {
    char text[96];
    std::snprintf(text, sizeof text, "s = %.17g, a = %.17g, eps = %g", s, a, eps);
    return text;
}

// The stream line() writes to. print_figures sets it before the first figure; the figure functions
// take no stream of their own.
std::FILE *out;

// Name, value and place must hold no tab or newline, since nothing is escaped and either would
// break the three columns.
void line(const char *name, const std::string &value, const std::string &where) {
    std::fprintf(out, "%s\t%s\t%s\n", name, value.c_str(), where.c_str());
}

// The format must consume exactly one double. Output of 48 characters or more is cut off rather
// than overrunning the buffer, which matters only for something like "%.0f" of a huge number.
std::string number(double x, const char *format = "%.2g") {
    char text[48];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

void worst_line(const char *name, const Worst &w, const char *grid) {
    line(name, number(w.value), w.at + "; " + grid);
}

// Returns pointers into the reference table, not copies, in the table's order. A name that no row
// carries gives an empty vector, not an error.
std::vector<const harness::FigureReference *> group(const char *name) {
    std::vector<const harness::FigureReference *> rows;
    for (const harness::FigureReference &r : harness::kFigureReferences) {
        if (r.in(name)) rows.push_back(&r);
    }
    return rows;
}

// Looks for the very same doubles s and a, with no tolerance, so a caller must write the argument
// just as the table has it. A missing row ends the program with status 1 instead of letting a
// figure be measured against a wrong value.
long double core_reference(double s, double a) {
    for (const harness::ReferenceValue &r : harness::kReferenceValues) {
        if (r.s == s && r.a == a) return std::strtold(r.value, nullptr);
    }
    std::fprintf(stderr, "accuracy --figures: no reference row s = %g, a = %g\n", s, a);
    std::exit(1);
}

// The same exact-match lookup in the regions' table, which the large s of tiny_a_and_large_s rely
// on.
long double region_reference(double s, double a) {
    for (const harness::RegionReference &r : harness::kRegionReferences) {
        if (r.s == s && r.a == a) return r.sine_long();
    }
    std::fprintf(stderr, "accuracy --figures: no region row s = %g, a = %g\n", s, a);
    std::exit(1);
}

// The same lookup in the figures' own table, used for single points; group() serves the sweeps
// over many of its rows.
long double figure_reference(double s, double a) {
    for (const harness::FigureReference &r : harness::kFigureReferences) {
        if (r.s == s && r.a == a) return r.sine_long();
    }
    std::fprintf(stderr, "accuracy --figures: no figure row s = %g, a = %g\n", s, a);
    std::exit(1);
}

// I(-n, a) for n = 1, 2, ...: the Abel value of the integral of x^n sin x,
// minus the imaginary part of the antiderivative of x^n e^(ix),
// e^(ix) sum_k (-1)^k n!/(n-k)! x^(n-k) i^(-k-1), at a; in long double.
long double negative_integer_closed_form(int n, long double a) {
    // For n = 1 the loop leaves im = -a (k = 0) and re = 1 (k = 1), so the result is a cos a - sin
    // a, which is minus the antiderivative sin x - x cos x at a.
    long double re = 0.0L, im = 0.0L, factor = 1.0L;  // the sum's coefficient of e^(ia)
    for (int k = 0; k <= n; ++k) {
        // Builds n!/(n-k)! step by step: for n = 3 the factors at k = 0, 1, 2, 3 are 1, 3, 6, 6.
        if (k > 0) factor *= n - k + 1;
        // At k = n the power is a^0, which std::pow gives as 1 even for a = 0. The grid of
        // negative_integer_s starts at a = 0 and depends on that: for n = 2 only the last term, 2,
        // survives there and the result is -2.
        const long double term = (k % 2 ? -1.0L : 1.0L) * factor * std::pow(a, static_cast<long double>(n - k));
        // i^(-k-1): -i, -1, i, 1 for k = 0, 1, 2, 3 (mod 4)
        switch (k % 4) {
            case 0: im -= term; break;
            case 1: re -= term; break;
            case 2: im += term; break;
            case 3: re += term; break;
        }
    }
    // -Im(e^(ia) (re + i im))
    return -(std::sin(a) * re + std::cos(a) * im);
}

void worked_example() {
    const long double exact = core_reference(1.0, 1.0);
    const Call c = plain(1.0, 1.0, 1e-15);
    const double nearest = static_cast<double>(exact);
    // A signed distance: negative when the call's value lies below the nearest double. The unit is
    // the gap to the next double upwards, 2^-53 for a value between 0.5 and 1 such as this one.
    const double ulps = (c.value - nearest) / (std::nextafter(nearest, INFINITY) - nearest);
    line("plain.worked_example", number(c.value, "%.16g") + ", err " + number(c.err, "%.3g"),
         number(ulps, "%.0f") + " ulps from the double nearest the exact value, " + number(nearest, "%.16g") +
             "; " + point(1, 1, 1e-15));
}

void cancelling() {
    const Call one = plain(0.0, 1.0, 1e-15);
    line("plain.cancelling.s0_a1", number(relative_error(one, figure_reference(0.0, 1.0)) / 1e-15, "%.0f") + " eps",
         "relative error over eps; " + point(0, 1, 1e-15));
    // I = cos(a) at s = 0, and this double misses the true zero by rounding, so |I| is only about
    // 1.8e-16. An absolute error of 1e-15 is then already more than 5 times I. The expression must
    // give the same double as the reference row, or the lookup stops the program.
    const double a = 3 * M_PI / 2;
    const long double exact = figure_reference(0.0, a);
    const Call c = plain(0.0, a, 1e-15);
    line("plain.cancelling.s0_3pi2",
         number(relative_error(c, exact), "%.0f") + " relative (I = " + number(static_cast<double>(exact)) +
             ", integral " + number(c.value) + ", err " + number(c.err) + ")",
         point(0, a, 1e-15) + " (the double nearest 3*pi/2)");
}

void zero_a_overflow() {
    for (double eps : {1e-4, 1e-15, 1e-16, 1e-30, 1e-100, 1e-160}) {
        // Stays NaN, and is printed as such, if no s of the scan fails at this eps.
        double first = NAN;
        Call at_first{};
        for (int k = 1000; k < 2000; ++k) {
            // Dividing an integer gives the double nearest each decimal s; adding 0.001 repeatedly
            // would drift.
            const double s = k / 1000.0;
            const Call c = plain(s, 0.0, eps);
            // A negative err alone does not count here: a call that reports no convergence but has
            // a finite value is passed over.
            if (!std::isfinite(c.value) || std::isnan(c.err)) {
                first = s, at_first = c;
                break;
            }
        }
        const std::string name = "plain.zero_a.overflow_from_s.eps_" + number(eps, "%g");
        line(name.c_str(), number(first, "%.3f"),
             "the first s of 1, 1.001, ..., 1.999 whose integral is not finite or whose err is NaN, at a = 0 (there "
             "integral " + number(at_first.value) + ", err " + number(at_first.err) + ")");
    }
}

void below_eps() {
    struct Class {
        const char *name;
        double low, high;  // low < s <= high
    };
    // The classes are half-open, so a bound of exactly 1 would put s = 1 into the middle class.
    // With 1 - 1e-12 it fails s <= high there and passes s > low in the last class, while s = 0
    // stays in the first.
    const Class classes[] = {{"s_at_most_0", -INFINITY, 0.0}, {"s_between_0_and_1", 0.0, 1.0 - 1e-12},
                             {"s_at_least_1", 1.0 - 1e-12, INFINITY}};
    const char *draw =
        "the worst over s = -2, -1.96, ..., 4 in this class, 20 random a each, log-uniform in [1e-3, 1e3], at "
        "eps = 1e-16, 1e-17, ..., 1e-20";
    for (const Class &k : classes) {
        Worst w;
        for (const harness::FigureReference *r : group("below_eps")) {
            if (!(r->s > k.low && r->s <= k.high)) continue;
            for (double eps : {1e-16, 1e-17, 1e-18, 1e-19, 1e-20}) {
                const Call c = plain(r->s, r->a, eps);
                // Calls that did not converge make no claim about their error, so they have no
                // ratio to judge.
                if (c.converged()) w.take(error_over_err(c, r->sine_long()), point(r->s, r->a, eps));
            }
        }
        worst_line((std::string("plain.below_eps.error_over_err.") + k.name).c_str(), w, draw);
    }
    // s = 0, where I = cos(a) (long double): many more points.
    Worst w;
    // The standard fixes the engine's sequence for a seed but not how the distribution turns it
    // into doubles, so another standard library may draw other points.
    std::mt19937_64 generator(0);
    std::uniform_real_distribution<double> uniform(-3.0, 3.0);
    for (int i = 0; i < 100000; ++i) {
        // Drawn once per point, outside the eps loop, so that all five eps are tried at the same
        // a.
        const double a = std::pow(10.0, uniform(generator));
        for (double eps : {1e-16, 1e-17, 1e-18, 1e-19, 1e-20}) {
            const Call c = plain(0.0, a, eps);
            // The double a widens exactly, so the cosine is taken at the very argument the call
            // received.
            if (c.converged()) w.take(error_over_err(c, std::cos(static_cast<long double>(a))), point(0, a, eps));
        }
    }
    worst_line("plain.below_eps.error_over_err.s_0", w,
               "the worst over 100000 random a, log-uniform in [1e-3, 1e3] (seed 0), against cos(a), at eps = "
               "1e-16, 1e-17, ..., 1e-20");
}

void negative_integer_s() {
    std::string grid;
    // n stands for -s, so the values joined in grid run from s = -1 to s = -4, the order the
    // line's text names.
    for (int n = 1; n <= 4; ++n) {
        Worst on_grid;
        for (double eps : {1e-15, 1e-14}) {
            for (int k = 0; k <= 1000; ++k) {
                const double a = k / 100.0;
                const Call c = plain(-n, a, eps);
                if (c.converged()) on_grid.take(error_over_err(c, negative_integer_closed_form(n, a)), point(-n, a, eps));
            }
        }
        grid += (n > 1 ? ", " : "") + number(on_grid.value);
    }
    line("plain.negative_s.error_over_err.grid", grid,
         "the worst at s = -1, -2, -3, -4 over a = 0, 0.01, ..., 10 at eps = 1e-15 and 1e-14, against the closed form");
    // The random rows (figure_values.inc, below_eps) with -1 < s < 0, at
    // the same eps: the far terms grow like x^(-s) there too.
    for (double eps : {1e-15, 1e-14}) {
        Worst w;
        for (const harness::FigureReference *r : group("below_eps")) {
            // Both ends are excluded: s = -1 belongs to the closed-form grid above and s = 0 has
            // its own draw in below_eps.
            if (!(r->s > -1.0 && r->s < 0.0)) continue;
            const Call c = plain(r->s, r->a, eps);
            if (c.converged()) w.take(error_over_err(c, r->sine_long()), point(r->s, r->a, eps));
        }
        worst_line(("plain.negative_s.error_over_err.above_-1.eps_" + number(eps, "%g")).c_str(), w,
                   "the worst over s = -0.96, -0.92, ..., -0.04, 20 random a each, log-uniform in [1e-3, 1e3]");
    }
    for (double eps : {1e-15, 1e-14}) {
        std::string random;
        for (int n = 1; n <= 4; ++n) {
            Worst drawn;
            // Seeded afresh for each n inside the eps loop, so both eps see the same 20000 points
            // and their lines can be compared directly.
            std::mt19937_64 generator(n);
            std::uniform_real_distribution<double> uniform(0.0, 100.0);
            for (int i = 0; i < 20000; ++i) {
                const double a = uniform(generator);
                const Call c = plain(-n, a, eps);
                if (c.converged()) drawn.take(error_over_err(c, negative_integer_closed_form(n, a)), point(-n, a, eps));
            }
            random += (n > 1 ? ", " : "") + number(drawn.value);
        }
        line(("plain.negative_s.error_over_err.random.eps_" + number(eps, "%g")).c_str(), random,
             "the worst at s = -1, -2, -3, -4 over 20000 random a in [0, 100] each (seed -s), against the closed form");
    }
}

void large_a() {
    const std::vector<const harness::FigureReference *> rows = group("large_a");
    for (double a : {1e3, 1e6, 1e8, 1e12, 1e15}) {
        for (double eps : {1e-15, 1e-4}) {
            // The loose eps is tried only at 1e12 and 1e15, so this loop prints seven lines: five
            // at 1e-15 and two at 1e-4.
            if (eps == 1e-4 && a < 1e12) continue;
            Worst w, ratio;
            int converged = 0, n = 0;
            for (const harness::FigureReference *r : rows) {
                if (r->a != a) continue;
                ++n;
                const Call c = plain(r->s, a, eps);
                // The row has already been counted in n, so the line shows how many calls failed,
                // but its error stays out of both worst values. If none converges, those print as
                // -inf at "none".
                if (!c.converged()) continue;
                ++converged;
                w.take(relative_error(c, r->sine_long()), point(r->s, a, eps));
                ratio.take(error_over_err(c, r->sine_long()), point(r->s, a, eps));
            }
            const std::string name = "plain.large_a." + number(a, "%g") + ".eps_" + number(eps, "%g");
            line(name.c_str(),
                 std::to_string(converged) + " of " + std::to_string(n) + " converged, worst relative error " +
                     number(w.value) + ", worst error/err " + number(ratio.value),
                 "worst at " + w.at + "; s = -0.5, -0.25, ..., 4");
        }
    }
    // Where the call converges at large a, on a grid of 40 points per
    // decade: at every a up to the first number, at some a up to the second
    // (which depend on how a + x rounds), at none of the grid beyond.
    for (double eps : {1e-15, 1e-12, 1e-8, 1e-4}) {
        // Both stay 0 if no a qualifies.
        double every_up_to = 0.0, some_up_to = 0.0;
        bool all_so_far = true;
        for (int k = 200; k <= 800; ++k) {
            const double a = std::pow(10.0, k / 40.0);
            bool all = true, any = false;
            // The 19 exponents from -0.5 to 4 are multiples of 0.25 and so exact in binary.
            for (int j = 0; j <= 18; ++j) {
                const bool c = plain(-0.5 + 0.25 * j, a, eps).converged();
                all = all && c, any = any || c;
            }
            if (all && all_so_far) every_up_to = a;
            // Once one a has a failing s this stays false, so every_up_to stops at the last a
            // before the first failure even if all s converge again further on. some_up_to, in
            // contrast, moves on to the last a with any convergence.
            all_so_far = all_so_far && all;
            if (any) some_up_to = a;
        }
        line(("plain.large_a.converges.eps_" + number(eps, "%g")).c_str(),
             "every a up to " + number(every_up_to) + ", some up to " + number(some_up_to),
             "s = -0.5, -0.25, ..., 4 at a = 10^(k/40) from 1e5 to 1e20");
    }
}

void tiny_a_and_large_s() {
    const Call tiny = plain(1.85, 1e-50, 1e-15);
    const long double exact = core_reference(1.85, 1e-50);
    line("plain.tiny_a", number(relative_error(tiny, exact)) + " relative, err/|I| " +
                             number(static_cast<double>(tiny.err / std::fabs(exact))),
         point(1.85, 1e-50, 1e-15));
    // The name below uses "%g" with its six digits, so 100001.5 is printed as plain.large_s.100002
    // and 1e8 as plain.large_s.1e+08. A text that cites the figure must use that form.
    for (double s : {1e5, 100001.5, 1e8, 1e12}) {
        const long double exact_s = region_reference(s, 1.0);
        // This call is not tested for convergence; a negative err would be printed as it is and
        // would make the ratio infinite unless the value were exact.
        const Call c = plain(s, 1.0, 1e-15);
        line(("plain.large_s." + number(s, "%g")).c_str(),
             "error/err " + number(error_over_err(c, exact_s)) + ", relative error " +
                 number(relative_error(c, exact_s)) + ", err " + number(c.err),
             point(s, 1, 1e-15));
    }
    for (double s : {1e8, 1e12, 1e15}) {
        double smallest = NAN;
        for (int k = 1; k <= 16; ++k) {
            const double eps = std::pow(10.0, -k);
            const Call c = plain(s, 1.0, eps);
            // eps falls as k grows, so the last assignment leaves the smallest eps that gives 0
            // for both. NaN is printed if there is none.
            if (c.value == 0.0 && c.err == 0.0) smallest = eps;
        }
        line(("plain.large_s.zero." + number(s, "%g")).c_str(), number(smallest, "%g"),
             "the smallest eps of 1e-1, ..., 1e-16 at which integral and err are 0, at a = 1");
    }
}

// Compares with the same reference row as the worked example at omega = 1, so it takes omega to
// leave the value of the integral unchanged. Error and err are absolute here, not relative.
void omega() {
    const long double exact = core_reference(1.0, 1.0);
    for (double eps : {1e-15, 1e-10}) {
        const Call c = plain(1.0, 1.0, eps, 2.0);
        line(("plain.omega_2.eps_" + number(eps, "%g")).c_str(),
             "err " + number(c.err) + ", error " + number(static_cast<double>(absolute_error(c, exact))),
             point(1, 1, eps) + ", omega = 2 (the integrand x^(-s) sin(x) itself)");
    }
}

void dense_grid() {
    const std::vector<const harness::FigureReference *> rows = group("dense_grid");
    const char *grid = "s = 0.5, 1, 1.5 at a = 10^(k/60) from 1e-3 to 1e6";
    Worst up_to_1;
    std::vector<double> errors_up_to_1;
    Worst ratio[2], accurate_scaled, accurate_ratio[2];
    // Worst keeps maxima only, so the smallest error at 1e-10 and its place are tracked by hand.
    double low_1e10 = INFINITY;
    std::string low_at;
    Worst high_1e10;
    // The worst relative and scaled errors of the plain call by decade of
    // a, (1e-3, 1e-2] to (1e5, 1e6], at each eps.
    double decade_relative[2][9] = {}, decade_scaled[2][9] = {};
    for (const harness::FigureReference *r : rows) {
        const long double exact = r->sine_long();
        // Both calls are made once per row and reused in the eps loop below.
        const Call c15 = plain(r->s, r->a, 1e-15), c10 = plain(r->s, r->a, 1e-10);
        if (r->a <= 1.0) {
            // The relative errors, and the decade figures below, include calls that did not
            // converge; only the error/err ratios leave them out.
            errors_up_to_1.push_back(relative_error(c15, exact));
            up_to_1.take(relative_error(c15, exact), point(r->s, r->a, 1e-15));
        }
        const double e10 = relative_error(c10, exact);
        high_1e10.take(e10, point(r->s, r->a, 1e-10));
        if (e10 < low_1e10) low_1e10 = e10, low_at = point(r->s, r->a, 1e-10);
        // Index of the current eps in ratio, accurate_ratio and the decade arrays: 0 for 1e-15, 1
        // for 1e-10. The printing loop and the worst_line calls at the end assume this order, so
        // changing the eps list means changing them too.
        int i = 0;
        for (double eps : {1e-15, 1e-10}) {
            const Call c = eps == 1e-15 ? c15 : c10;
            if (c.converged()) ratio[i].take(error_over_err(c, exact), point(r->s, r->a, eps));
            for (int k = -3; k < 6; ++k) {
                // The decades are open below and closed above: a = 50 goes to k = 1, index 4, and
                // a = 0.01 to k = -3, index 0. A row at a = 1e-3 falls into none of them.
                if (r->a > std::pow(10.0, k) && r->a <= std::pow(10.0, k + 1)) {
                    double &relative = decade_relative[i][k + 3], &scaled = decade_scaled[i][k + 3];
                    // std::fmax drops a NaN operand, so a NaN error would leave the decade's
                    // maximum as it was.
                    relative = std::fmax(relative, relative_error(c, exact));
                    scaled = std::fmax(scaled, scaled_error(c, r->s, r->a, exact));
                }
            }
            const Call e = accurate(r->s, r->a, eps);
            if (e.converged()) accurate_ratio[i].take(error_over_err(e, exact), point(r->s, r->a, eps));
            // Kept at 1e-15 only and, unlike the ratio above, without a test for convergence.
            if (eps == 1e-15) accurate_scaled.take(scaled_error(e, r->s, r->a, exact), point(r->s, r->a, eps));
            ++i;
        }
    }
    std::sort(errors_up_to_1.begin(), errors_up_to_1.end());
    // Relies on the sort above and on at least one row with a <= 1. For an even number of rows
    // this is the upper of the two middle values, not their mean.
    line("plain.dense.up_to_a_1.eps_1e-15",
         "worst " + number(up_to_1.value) + ", median " + number(errors_up_to_1[errors_up_to_1.size() / 2]),
         "worst at " + up_to_1.at + "; " + grid + ", a <= 1");
    for (int i = 0; i < 2; ++i) {
        const double eps = i == 0 ? 1e-15 : 1e-10;
        std::string by_decade, scaled;
        for (int k = 0; k < 9; ++k) {
            by_decade += (k > 0 ? ", " : "") + number(decade_relative[i][k]);
            scaled += (k > 0 ? ", " : "") + number(decade_scaled[i][k]);
        }
        line(("plain.dense.by_decade.eps_" + number(eps, "%g")).c_str(), by_decade,
             std::string("the worst relative error for a in (1e-3, 1e-2], (1e-2, 1e-1], ..., (1e5, 1e6]; ") + grid);
        line(("plain.dense.scaled_by_decade.eps_" + number(eps, "%g")).c_str(), scaled,
             std::string("the worst error relative to |I| + max(a, 1)^(-s), by decade of a as above; ") + grid);
    }
    line("plain.dense.eps_1e-10", "from " + number(low_1e10) + " to " + number(high_1e10.value),
         "least at " + low_at + ", most at " + high_1e10.at + "; " + grid);
    worst_line("plain.dense.error_over_err.eps_1e-15", ratio[0], grid);
    worst_line("plain.dense.error_over_err.eps_1e-10", ratio[1], grid);
    worst_line("accurate.dense.scaled_error.eps_1e-15", accurate_scaled, grid);
    worst_line("accurate.dense.error_over_err.eps_1e-15", accurate_ratio[0], grid);
    worst_line("accurate.dense.error_over_err.eps_1e-10", accurate_ratio[1], grid);
}

void near_zero() {
    const double a = 999028.0346378811, beside = 999028.03;
    const long double exact = figure_reference(1.0, a);
    const Call c = plain(1.0, a, 1e-15), e = accurate(1.0, a, 1e-15);
    line("plain.near_zero",
         number(relative_error(c, exact)) + " relative, err/|I| " + number(static_cast<double>(c.err / std::fabs(exact))) +
             ", I = " + number(static_cast<double>(exact)) + " (at a = 999028.03: " +
             number(static_cast<double>(figure_reference(1.0, beside))) + ")",
         point(1, a, 1e-15));
    line("accurate.near_zero",
         number(relative_error(e, exact)) + " relative; error " +
             number(static_cast<double>(absolute_error(e, exact) / harness::scale_of(1.0, a))) +
             " of max(|a|, 1)^(-s); err " + number(e.err),
         point(1, a, 1e-15));
}

void accurate_entry() {
    // The lambdas fix the argument order (a, s, eps, value, err), the reverse of the (s, a) used
    // by the helpers above. Sine and cosine are given the same eps and number of points.
    const double sine = harness::percent_meeting_eps(
        [](double a, double s, double eps, double *value, double *err) {
            sine_power_tail_integral_accurate(a, s, eps, value, err);
        },
        1e-12, 20000);
    const double cosine = harness::percent_meeting_eps(
        [](double a, double s, double eps, double *value, double *err) { cosine_power_tail_integral(a, s, eps, value, err); },
        1e-12, 20000);
    const char *where = "the share of 20000 random points of the benchmark table's distribution (s uniform in [0.1, 3], a "
                        "log-uniform in [1e-2, 1e3]) with err <= eps*|%s|";
    char text[256];
    std::snprintf(text, sizeof text, where, "I");
    line("accurate.meets_eps.eps_1e-12", number(sine, "%.0f") + " %", text);
    std::snprintf(text, sizeof text, where, "C");
    line("cosine.meets_eps.eps_1e-12", number(cosine, "%.0f") + " %", text);
    for (double eps : {1e-4, 1e-10, 1e-15, 1e-20}) {
        // Starting values that the first counted call replaces: fewest begins far above a
        // plausible count and most at 0.
        int fewest = 1 << 30, most = 0;
        auto count = [&](double s, double a) {
            const harness::CountedAccurateResult r = harness::counted_accurate_call(a, s, eps);
            // Keeps calls that made no evaluation of the rule and whose region is not outcome; the
            // rest would mix another kind of work into the range of terms.
            if (r.evaluations == 0 && r.region != power_tail::TailRegion::outcome) {
                fewest = std::min(fewest, r.terms), most = std::max(most, r.terms);
            }
        };
        for (const harness::ReferenceValue &r : harness::kReferenceValues) count(r.s, r.a);
        for (const harness::RegionReference &r : harness::kRegionReferences) count(r.s, r.a);
        line(("accurate.terms.eps_" + number(eps, "%g")).c_str(),
             "from " + std::to_string(fewest) + " to " + std::to_string(most),
             "the terms or steps of a call served without the rule, over the rows of both reference tables");
    }
}

}  // namespace

// Sets the shared stream before anything is written and leaves closing it to the caller. The
// figures do not depend on one another, so their order fixes only the order of the lines. A
// missing reference row exits from inside a figure, which leaves the table with just the lines
// written before it.
void print_figures(std::FILE *output) {
    out = output;
    std::fprintf(out, "figure\tvalue\twhere\n");
    worked_example();
    cancelling();
    zero_a_overflow();
    below_eps();
    negative_integer_s();
    large_a();
    tiny_a_and_large_s();
    omega();
    dense_grid();
    near_zero();
    accurate_entry();
}
