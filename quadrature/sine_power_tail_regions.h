// The accurate entries' choice of method by (s, a, eps), for the sine tail
// I(s, a) and the cosine tail C(s, a): the region of the (s, a) plane each
// method serves, and the outcomes that need none. One choice serves both
// (at_or_above_zero below, a template over the wanted part of J), so that
// the two tails take their values from the same methods in the same
// regions; what differs is each tail's value at a = 0 and small-a series
// (power_tail_series.h), its outcomes and its use of the rule. Written over
// the rule call (rule(a, s, eps, &integral, &error): the rule at exact
// points on the sine's integrand, quadrature_detail::RuleAtExactPoints in
// sine_power_tail_entries.h), so that the entries and the counting harness
// of the tests run the same choice. Internal to the core: not installed.
//
// THE REGIONS, in the order they are tried (a >= 0; power_tail_series.h and
// power_tail_recurrence.h describe the methods):
//
//   a = 0          the tail at 0 in closed form (I for s < 2, C for s < 1;
//                  beyond, where the integral diverges, an outcome of the
//                  list).
//   integer s <= 0 the finite sum of J (exact but for rounding), and the
//                  small-a series at a <= 2.5 where the wanted part of
//                  J(s, 0) is 0 (I for odd s, C for even s < 0: the sum
//                  cancels there to a value of order a^(1+p-s), p = 1 for
//                  I and 0 for C); where the sum's rounding is too large
//                  (-s large), the smaller bound of the two.
//   small a        a <= 2 (2.5 for s < 0): the small-a series, at every eps.
//   large a        a >= large_a_from(eps) where the large-a series reaches
//                  its tolerance before its terms grow: from a of about 28
//                  to 55 at eps = 1e-15 (s from -2.5 to 6), lower at a
//                  looser eps.
//   small a, wider a <= small_a_to(eps) at a looser eps, where the small-a
//                  series' bound is within eps of the value (or of the
//                  scale near a zero of it).
//   s < -1         (not an integer) the recurrence from s - floor(s) in
//                  (0, 1), from two rule calls (I there and at s + 1 give
//                  J there).
//   otherwise      the middle band: one rule call: I(s, a) itself, or for
//                  C the identity C(s, a) = s I(s + 1, a) - a^(-s) sin a
//                  (integration by parts) from I at s + 1.
//
// For eps below 1e-15 the series are judged at 1e-15 (kAcceptFloor): no
// method reaches much further, and a series near its limit is as accurate
// as the rule there. The series stop early at a loose eps
// (stop_tolerance, power_tail.h); the rule aims at eps as it always has.
//
// a < 0: for an integer s <= 0 the integrand is a polynomial times sin x or
// cos x, odd or even: I(s, a) = (-1)^s I(s, |a|) and
// C(s, a) = (-1)^(1-s) C(s, |a|) (the Abel values of both sides); for the
// sine at s = 1: pi - I(1, |a|) (sin(x)/x is even and I(1, 0) = pi/2);
// otherwise NaN (x^(-s) not real, or the pole x = 0 inside the interval:
// for the cosine from s = 1, for the sine from s = 2).
//
// EVALUATIONS. Every path below makes at most two rule calls, for either
// tail: two only on the recurrence from the rule (where the continued
// fraction has not converged, s < -1), one on the rule alone, none
// elsewhere. Each call is within the rule's 429313 evaluations
// (fourier_tail_rule.h, TERMINATION), so a value costs at most 858626
// evaluations, plus at most 1000 terms of the large-a series, 2 x 300 of
// the small-a series (tried twice at most: within its span, then wider),
// 1000 steps of the continued fraction, 1000 of the recurrence and 171
// terms of the finite sum, none of which evaluates the integrand.
#ifndef QUADRATURE_SINE_POWER_TAIL_REGIONS_H
#define QUADRATURE_SINE_POWER_TAIL_REGIONS_H

#include <cmath>

#include "negative_lower_limit.h"
#include "power_tail.h"
#include "power_tail_continued_fraction.h"
#include "power_tail_recurrence.h"
#include "power_tail_series.h"

namespace power_tail {

// The method that served a call (for the tests and the benchmarks).
enum class TailRegion {
    outcome,     // a listed outcome: NaN, or an exact 0 or Inf
    at_zero,     // a = 0, closed form
    integer_s,   // integer s <= 0, the finite sum
    small_a,     // the small-a series
    large_a,     // the large-a series
    continued_fraction,  // the continued fraction
    recurrence,  // the continued fraction and the recurrence
    rule_recurrence,  // two rule calls and the recurrence
    rule,        // one rule call
};

// What a call did: its method, and the terms of its series (0 for the
// rule alone).
struct TailRegionReport {
    TailRegion region = TailRegion::outcome;
    int terms = 0;
};

// Below this a (s >= 0; kSmallASpanNegative for s < 0) the small-a series
// serves at every eps.
constexpr double kSmallASpan = 2.0;
constexpr double kSmallASpanNegative = 2.5;
// The eps at which the series are judged when eps is smaller.
constexpr double kAcceptFloor = 1e-15;
// Below this s (not an integer) the middle band takes the recurrence.
constexpr double kRecurrenceBelow = -1.0;
// The recurrence's most steps (s from -1000 on takes the rule).
constexpr int kMaxRecurrenceSteps = 1000;

// The least a from which the large-a series is tried at accept_eps: a
// little below where it reaches accept_eps (its smallest term is of order
// e^(-a) a^(s+1/2) relative), which is at a = 27.9, 39.5 and 54.9 for
// s = -2.5, 1 and 6 at 1e-15, 17.9, 27.9 and 42.3 at 1e-10, 7.3, 14.0 and
// 25.3 at 1e-4 (bench/accuracy --crossovers). Only a matter of cost: the
// series itself finds whether it reaches.
inline double large_a_from(double accept_eps, double s) {
    return 0.87 * std::log(1.0 / accept_eps) - 3.5 + 2.0 * (s + 3.0);
}

// The largest a up to which the small-a series is tried at accept_eps
// beyond its span: its rounding, about u e^a of the scale, is within
// accept_eps (up to a = 11.0 to 8.7 at 1e-10 and 23.6 to 23.0 at 1e-4, for
// s from -3 to 6). Only a matter of cost, as above.
inline double small_a_to(double accept_eps) { return std::log(accept_eps / kEpsilon) - 0.8; }

namespace detail {

// The wanted part of J: I (imaginary) or C (real).
template <Part part>
double wanted(const TailJ &j) {
    return part == Part::imaginary ? j.im : j.re;
}

// The error a value may have for the series' acceptance: accept_eps of
// |value|, or of the scale near a zero of the value.
inline bool within(double bound, double value, double scale, double accept_eps) {
    const double size = std::fabs(value);
    return bound <= accept_eps * (size >= 0.25 * scale ? size : scale);
}

// integral and error from a value and its bound: +-Inf with -Inf where the
// value exceeds the largest double, and a non-negative estimate only with a
// finite bound.
inline void finish(double value, double bound, double *integral, double *error) {
    *integral = value;
    if (std::isnan(value)) {
        *error = kNaN;
    } else if (!std::isfinite(value) || !(bound < kInf)) {
        *error = -kInf;
    } else {
        *error = bound;
    }
}

inline void outcome(double integral, double error, double *out_integral, double *out_error) {
    *out_integral = integral;
    *out_error = error;
}

// The recurrence from s1 = s - floor(s) in (0, 1): J(s1) from two rule
// calls, Im J(s1) = I(s1, a) and Re J(s1) = s1 I(s1 + 1, a) - a^(-s1) sin a,
// then -floor(s) steps down, and the wanted part. A call that did not
// converge passes on its status (its negative or NaN estimate).
template <Part part, class Rule>
void by_recurrence(const Rule &rule, double a, double s, double eps, double *integral,
                   double *error) {
    const double floor_s = std::floor(s);
    const double s1 = s - floor_s;  // exact
    const int steps = static_cast<int>(-floor_s);
    double i1, e1, i2, e2;
    rule(a, s1, eps, &i1, &e1);
    rule(a, s1 + 1.0, eps, &i2, &e2);
    double sine, cosine;
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    const double boundary = power(a, -s1) * sine;
    TailJ start;
    start.re = s1 * i2 - boundary;
    start.im = i1;
    // The rounding of the product s1 I2, of the power and sin a (2.5 and
    // 1.5 units) and of the difference.
    start.bound = std::fmax(e1, s1 * e2 + kEpsilon * std::fabs(s1 * i2) +
                                    (kPowerError + kFunctionError + kEpsilon) * std::fabs(boundary));
    const TailJ j = power_tail_recurrence_down(start, s1, steps, a);
    finish(wanted<part>(j), j.bound, integral, error);
    if (!(e1 >= 0.0)) {
        *error = e1;
    } else if (!(e2 >= 0.0)) {
        *error = e2;
    }
}

// The middle band by one rule call: I(s, a) itself, or C(s, a) =
// s I(s + 1, a) - a^(-s) sin a from I at s + 1 (exact for |s| < 2^52), with
// that call's estimate times |s| and the rounding of the product, of the
// power and sin a (2.5 and 1.5 units) and of the difference; a call that
// did not converge passes on its status.
template <Part part, class Rule>
void by_rule(const Rule &rule, double a, double s, double eps, double *integral, double *error) {
    if (part == Part::imaginary) {
        rule(a, s, eps, integral, error);
        return;
    }
    double i, e;
    rule(a, s + 1.0, eps, &i, &e);
    double sine, cosine;
    quadrature_detail::sine_and_cosine(a, &sine, &cosine);
    const double boundary = power(a, -s) * sine;
    const double product = s * i;
    const double value = product - boundary;
    finish(value, std::fabs(s) * e + kUnit * (std::fabs(product) + std::fabs(value)) +
                      (kPowerError + kFunctionError + kUnit) * std::fabs(boundary),
           integral, error);
    if (!(e >= 0.0)) *error = e;
}

// Whether the wanted part of J(s, 0) = i^(1-s) (-s)! is 0 at an integer
// s < 0, where the finite sum cancels near a = 0: I for odd s, C for even s.
template <Part part>
bool cancels_near_zero(double s) {
    return part == Part::imaginary ? std::fmod(s, 2.0) != 0.0 : std::fmod(s, 2.0) == 0.0 && s != 0.0;
}

// An integer s with -170 <= s <= 0 at a > 0.
template <Part part>
TailRegion integer_s(double a, double s, double eps, double accept_eps, double *integral,
                     double *error, int *terms) {
    // Where the part of J(s, 0) is 0 it is of order a^(1+p-s) at small a,
    // where the finite sum cancels to it; the series gives it to its own
    // size.
    Bounded series;
    if (cancels_near_zero<part>(s) && a <= kSmallASpanNegative &&
        small_a_series(part, s, a, eps, &series)) {
        *terms = series.terms;
        finish(series.value, series.bound, integral, error);
        return TailRegion::small_a;
    }
    // The finite sum where its rounding is within a few units (32) of the
    // value or the scale, or within accept_eps; otherwise the smaller bound
    // of the sum and the series (the sum's terms grow like (-s)! a^(-s-k)
    // and cancel for large -s).
    TailJ sum;
    const bool summed = integer_s_closed_form(s, a, &sum);
    const double scale = power(a, -s);
    if (summed && within(sum.bound, wanted<part>(sum), scale, std::fmax(accept_eps, 32.0 * kEpsilon))) {
        *terms = sum.terms;
        finish(wanted<part>(sum), sum.bound, integral, error);
        return TailRegion::integer_s;
    }
    const bool by_series = small_a_series(part, s, a, eps, &series);
    if (by_series && (!summed || series.bound < sum.bound)) {
        *terms = series.terms;
        finish(series.value, series.bound, integral, error);
        return TailRegion::small_a;
    }
    if (summed) {
        *terms = sum.terms;
        finish(wanted<part>(sum), sum.bound, integral, error);
        return TailRegion::integer_s;
    }
    outcome(kNaN, kNaN, integral, error);  // not reached for -170 <= s <= 0
    return TailRegion::outcome;
}

// 0 <= a < Inf and finite s, not an outcome of the tail's list.
template <Part part, class Rule>
TailRegion at_or_above_zero(const Rule &rule, double a, double s, double eps, double *integral,
                            double *error, int *terms) {
    const bool integer = std::floor(s) == s;
    if (a == 0.0) {  // s < 2 (I) or s < 1 (C) here: the others are outcomes
        *terms = 1;
        TailJ j;
        if (integer && s <= 0.0 && integer_s_closed_form(s, 0.0, &j)) {
            finish(wanted<part>(j), j.bound, integral, error);
        } else {
            const Bounded zero = tail_at_zero(part, s);
            finish(zero.value, zero.bound, integral, error);
        }
        return TailRegion::at_zero;
    }
    const double accept_eps = std::fmax(eps, kAcceptFloor);
    if (integer && s <= 0.0 && s >= -170.0) {
        return integer_s<part>(a, s, eps, accept_eps, integral, error, terms);
    }
    Bounded series;
    if (a <= (s < 0.0 ? kSmallASpanNegative : kSmallASpan) &&
        small_a_series(part, s, a, eps, &series)) {
        *terms = series.terms;
        finish(series.value, series.bound, integral, error);
        return TailRegion::small_a;
    }
    TailJ j;
    if (a >= large_a_from(accept_eps, s) && large_a_series(s, a, eps, accept_eps, part, &j)) {
        *terms = j.terms;
        finish(wanted<part>(j), j.bound, integral, error);
        return TailRegion::large_a;
    }
    if (a <= small_a_to(accept_eps) && small_a_series(part, s, a, eps, &series) &&
        within(series.bound, series.value, std::pow(std::fmax(a, 1.0), -s), accept_eps)) {
        *terms = series.terms;
        finish(series.value, series.bound, integral, error);
        return TailRegion::small_a;
    }
    // The middle band: the continued fraction, at s itself for s > 0, or at
    // s1 = s - floor(s) in (0, 1) and the recurrence down to s; the rule
    // where the fraction does not converge.
    if (s > 0.0 && continued_fraction(s, a, eps, &j)) {
        *terms = j.terms;
        finish(wanted<part>(j), j.bound, integral, error);
        return TailRegion::continued_fraction;
    }
    const bool recurrence = s < 0.0 && s > -kMaxRecurrenceSteps;
    if (recurrence) {
        const double floor_s = std::floor(s);
        const double s1 = s - floor_s;  // exact
        if (continued_fraction(s1, a, eps, &j)) {
            const int steps = static_cast<int>(-floor_s);
            j = power_tail_recurrence_down(j, s1, steps, a);
            *terms = j.terms;
            finish(wanted<part>(j), j.bound, integral, error);
            return TailRegion::recurrence;
        }
    }
    if (recurrence && s < kRecurrenceBelow) {
        by_recurrence<part>(rule, a, s, eps, integral, error);
        return TailRegion::rule_recurrence;
    }
    by_rule<part>(rule, a, s, eps, integral, error);
    return TailRegion::rule;
}

// The requests both entries refuse: eps the rule refuses (it needs
// 0.1*eps > 0), s NaN, a NaN or infinite.
inline bool refused(double a, double s, double eps) {
    return !(eps > 0.0) || !(eps < kInf) || !(0.1 * eps > 0.0) || std::isnan(s) ||
           !(std::fabs(a) < kInf);
}

// The outcomes and regions of sine_power_tail_by_regions below.
template <class Rule>
TailRegionReport sine_by_regions(const Rule &rule, double a, double s, double eps, double *integral,
                                 double *error) {
    TailRegionReport report;
    if (refused(a, s, eps)) {
        outcome(kNaN, kNaN, integral, error);
        return report;
    }
    // s = +-Inf, a < 0 with a non-integer s or an integer s >= 2, a = 0
    // with s >= 2: as the plain entry answers them (negative_lower_limit.h).
    if (sine_power_tail_outcome_before_rule(a, s, 1.0, eps, integral, error)) return report;
    if (!(a < 0.0)) {
        report.region = at_or_above_zero<Part::imaginary>(rule, a, s, eps, integral, error, &report.terms);
        return report;
    }
    // a < 0 with an integer s <= 1.
    report.region = at_or_above_zero<Part::imaginary>(rule, -a, s, eps, integral, error, &report.terms);
    if (s == 1.0) {
        sine_power_tail_mirror_at_s_one(integral, error);
    } else if (std::fmod(s, 2.0) != 0.0) {  // odd s <= 0
        *integral = -*integral;
    }
    return report;
}

// The outcomes and regions of cosine_power_tail_by_regions below.
template <class Rule>
TailRegionReport cosine_by_regions(const Rule &rule, double a, double s, double eps,
                                   double *integral, double *error) {
    TailRegionReport report;
    if (refused(a, s, eps)) {
        outcome(kNaN, kNaN, integral, error);
        return report;
    }
    // s = +-Inf, a < 0 with a non-integer s or an integer s >= 1, a = 0
    // with s >= 1 (negative_lower_limit.h).
    if (cosine_power_tail_outcome_before_method(a, s, integral, error)) return report;
    if (!(a < 0.0)) {
        report.region = at_or_above_zero<Part::real>(rule, a, s, eps, integral, error, &report.terms);
        return report;
    }
    // a < 0 with an integer s <= 0: C(s, a) = (-1)^(1-s) C(s, |a|).
    report.region = at_or_above_zero<Part::real>(rule, -a, s, eps, integral, error, &report.terms);
    if (std::fmod(s, 2.0) == 0.0) *integral = -*integral;
    return report;
}

// The sign of a NaN result depends on which operand of an operation the
// compiler happens to name first, which can differ from build to build
// and between the code for single calls and the array function's: every
// NaN result is the quiet NaN, so that all give the same bits.
inline void quiet_nan(double *integral, double *error) {
    if (std::isnan(*integral)) *integral = kNaN;
    if (std::isnan(*error)) *error = kNaN;
}

}  // namespace detail

// I(s, a) to the request eps: the outcomes of the accurate entry's list
// (sine_power_tail_integral.h) and the method of its region.
template <class Rule>
TailRegionReport sine_power_tail_by_regions(const Rule &rule, double a, double s, double eps,
                                            double *integral, double *error) {
    const TailRegionReport report = detail::sine_by_regions(rule, a, s, eps, integral, error);
    detail::quiet_nan(integral, error);
    return report;
}

// C(s, a) to the request eps: the outcomes of the cosine entry's list
// (sine_power_tail_integral.h) and the method of its region.
template <class Rule>
TailRegionReport cosine_power_tail_by_regions(const Rule &rule, double a, double s, double eps,
                                              double *integral, double *error) {
    const TailRegionReport report = detail::cosine_by_regions(rule, a, s, eps, integral, error);
    detail::quiet_nan(integral, error);
    return report;
}

}  // namespace power_tail

#endif  // QUADRATURE_SINE_POWER_TAIL_REGIONS_H
