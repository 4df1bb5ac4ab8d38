// The reference rows behind the measured figures of the README, the help
// texts and the C++ header that the other two tables do not hold (dense
// grids, large a for many s, random points for the estimates below
// eps = 1e-15): I(s, a) computed with mpmath and checked against an
// independent formula (reference/generate_figure_reference_values.py says
// how, and lists the groups). bench/accuracy --figures reads them.
#ifndef HARNESS_FIGURE_REFERENCE_VALUES_H
#define HARNESS_FIGURE_REFERENCE_VALUES_H

#include <cstdlib>
#include <cstring>

namespace harness {

struct FigureReference {
    double s, a;
    const char *sine;  // I(s, a), 30 significant digits
    const char *group;

    long double sine_long() const { return std::strtold(sine, nullptr); }
    bool in(const char *name) const { return std::strcmp(group, name) == 0; }
};

inline constexpr FigureReference kFigureReferences[] = {
#include "harness/reference/figure_values.inc"
};

}  // namespace harness

#endif  // HARNESS_FIGURE_REFERENCE_VALUES_H
