// The accurate entry's methods one by one (quadrature/power_tail_series.h,
// power_tail_continued_fraction.h, power_tail_recurrence.h), both parts of
// J(s, a) where they give J, against the regions' reference rows
// (harness/reference/region_values.inc, mpmath with its generator): each
// value within its own bound, and the bound not much above the error it
// has to cover.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "harness/expected_errors.h"
#include "harness/region_reference_values.h"
#include "quadrature/power_tail_continued_fraction.h"
#include "quadrature/power_tail_recurrence.h"
#include "quadrature/power_tail_series.h"

namespace {

using harness::RegionReference;
using harness::kRegionReferences;
using harness::scale_of;
using power_tail::Bounded;
using power_tail::Part;
using power_tail::TailJ;

const double kU = std::numeric_limits<double>::epsilon();
const double kTiny = harness::expected::kEstimateFloor;

bool integer(double s) { return std::floor(s) == s; }

// |value - exact| <= bound, with the reference to 64 bits.
void expect_within(double value, long double exact, double bound, const char *what) {
    EXPECT_LE(std::fabs(value - exact), bound) << what << " " << value << " against " << static_cast<double>(exact);
}

// Where it reaches double precision (a from 60 on at eps 1e-15), the
// large-a series gives both parts within its bound, and the bound within
// 24 units of the scale (|J| is at most twice the scale).
TEST(LargeASeries, BothPartsWithinTheirBound) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.a >= 60.0) || integer(r.s) || !std::isfinite(r.sine_value())) continue;
        for (Part part : {Part::imaginary, Part::real}) {
            TailJ j;
            ASSERT_TRUE(power_tail::large_a_series(r.s, r.a, 1e-15, 1e-15, part, &j))
                << "s=" << r.s << " a=" << r.a;
            ++served;
            SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a);
            expect_within(j.im, r.sine_long(), j.bound, "I");
            expect_within(j.re, r.cosine_long(), j.bound, "C");
            EXPECT_LE(j.bound, 24.0 * kU * scale_of(r.s, r.a) + kTiny);
        }
    }
    EXPECT_GT(served, 100);
}

// At a loose eps, where the remainder dominates, its bound 2 |(s)_N|
// a^(-s-N) still covers both parts (the remainder is about half of it).
TEST(LargeASeries, RemainderBoundHoldsAtLooseEps) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.a >= 10.0) || integer(r.s) || !std::isfinite(r.sine_value())) continue;
        for (double eps : {1e-4, 1e-6, 1e-9}) {
            TailJ j;
            if (!power_tail::large_a_series(r.s, r.a, eps, eps, Part::imaginary, &j)) continue;
            ++served;
            SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a << " eps=" << eps);
            expect_within(j.im, r.sine_long(), j.bound, "I");
            expect_within(j.re, r.cosine_long(), j.bound, "C");
        }
    }
    EXPECT_GT(served, 300);
}

// The number of terms at s = 1, eps = 1e-15: the first N with s + N > 0
// whose remainder bound 2 |(s)_N| a^(-s-N) is within eps/4 of the value.
// A rising factorial off by one, or the bound taken at N - 1, changes
// them.
TEST(LargeASeries, TermsAtSOne) {
    struct Case {
        double a;
        int terms;
    };
    for (const Case c : {Case{100.0, 13}, Case{1e3, 7}, Case{1e6, 3}, Case{1e15, 2}}) {
        TailJ j;
        ASSERT_TRUE(power_tail::large_a_series(1.0, c.a, 1e-15, 1e-15, Part::imaginary, &j));
        EXPECT_EQ(j.terms, c.terms) << "a=" << c.a;
    }
}

// Below its reach it says so, rather than return a value short of
// accept_eps; a looser accept_eps lets it serve further down.
TEST(LargeASeries, RefusesBelowItsReach) {
    TailJ j;
    EXPECT_FALSE(power_tail::large_a_series(1.0, 30.0, 1e-15, 1e-15, Part::imaginary, &j));
    EXPECT_TRUE(power_tail::large_a_series(1.0, 30.0, 1e-10, 1e-10, Part::imaginary, &j));
    EXPECT_FALSE(power_tail::large_a_series(6.0, 50.0, 1e-15, 1e-15, Part::imaginary, &j));
}

// Integer s <= 0: the finite sum, exact but for rounding, at every a
// (a < 0 by the symmetry x -> -x, a = 0 as i^(1-s) (-s)!). Its bound is a
// few units of its terms.
TEST(IntegerSClosedForm, BothPartsAtEveryA) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(integer(r.s) && r.s <= 0.0) || !std::isfinite(r.sine_value())) continue;
        TailJ j;
        ASSERT_TRUE(power_tail::integer_s_closed_form(r.s, r.a, &j)) << "s=" << r.s << " a=" << r.a;
        ++served;
        SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a);
        // Within its bound, plus the rounding of the reference's 30 digits
        // where the sum cancels to far below its terms (odd s at tiny a).
        const double slack = 1e-30 * (std::fabs(r.sine_value()) + std::fabs(r.cosine_value()));
        expect_within(j.im, r.sine_long(), j.bound + slack, "I");
        expect_within(j.re, r.cosine_long(), j.bound + slack, "C");
        EXPECT_LE(j.bound, 80.0 * kU * scale_of(r.s, r.a) * (1.0 + std::tgamma(1.0 - r.s)));
    }
    EXPECT_GT(served, 80);
    // The values the header names: s = 0 gives cos a and -sin a; s = -1,
    // a cos a - sin a; at a = 0, s = -3: I = 0, C = 3! = 6.
    TailJ j;
    ASSERT_TRUE(power_tail::integer_s_closed_form(0.0, 2.0, &j));
    EXPECT_EQ(j.im, std::cos(2.0));
    EXPECT_EQ(j.re, -std::sin(2.0));
    ASSERT_TRUE(power_tail::integer_s_closed_form(-3.0, 0.0, &j));
    EXPECT_EQ(j.im, 0.0);
    EXPECT_EQ(j.re, 6.0);
    EXPECT_FALSE(power_tail::integer_s_closed_form(-0.5, 2.0, &j));
    EXPECT_FALSE(power_tail::integer_s_closed_form(-171.0, 2.0, &j));
}

// The recurrence down from J(0, a) = i e^(ia), exact, to s = -1, -2, -3,
// -4: the finite sums' values, both parts, within the propagated bound.
TEST(Recurrence, FromSZeroToTheFiniteSums) {
    for (double a : {0.5, 2.0, 3.0, 10.0, 30.0, 100.0}) {
        TailJ start;
        start.re = -std::sin(a);
        start.im = std::cos(a);
        start.bound = kU;
        for (int steps = 1; steps <= 4; ++steps) {
            const TailJ j = power_tail::power_tail_recurrence_down(start, 0.0, steps, a);
            TailJ exact;
            ASSERT_TRUE(power_tail::integer_s_closed_form(-steps, a, &exact));
            SCOPED_TRACE(testing::Message() << "a=" << a << " s=" << -steps);
            EXPECT_LE(std::fabs(j.im - exact.im), j.bound + exact.bound);
            EXPECT_LE(std::fabs(j.re - exact.re), j.bound + exact.bound);
            EXPECT_LE(j.bound, 64.0 * kU * scale_of(-steps, a) * (1.0 + std::tgamma(1.0 + steps)));
        }
    }
}

// The continued fraction for s > 0 in the middle band: both parts within
// its bound, the bound within (steps + 10) units of |J| at eps = 1e-15
// and, at a loose eps, within eps/4 of the scale.
TEST(ContinuedFraction, BothPartsInTheMiddleBand) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.s > 0.0 && r.a >= 2.0 && r.a <= 60.0) || !std::isfinite(r.sine_value())) continue;
        for (double eps : {1e-15, 1e-10, 1e-6}) {
            TailJ j;
            ASSERT_TRUE(power_tail::continued_fraction(r.s, r.a, eps, &j)) << "s=" << r.s << " a=" << r.a;
            ++served;
            SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a << " eps=" << eps);
            expect_within(j.im, r.sine_long(), j.bound, "I");
            expect_within(j.re, r.cosine_long(), j.bound, "C");
            const double size = std::hypot(r.sine_value(), r.cosine_value());
            if (eps == 1e-15) {
                EXPECT_LE(j.bound, (j.terms + 10.0) * 2.0 * kU * size);
            } else {
                EXPECT_LE(j.bound, 0.25 * eps * scale_of(r.s, r.a) + (j.terms + 10.0) * 2.0 * kU * size);
            }
        }
    }
    EXPECT_GT(served, 300);
}

// The small-a series: I within its bound on every row with a <= 2.5 (s
// of every kind, the poles at even s included), the bound within 32 units
// of |I| + the scale, times cosh(a) for the growth of the terms, at
// eps = 1e-15, on the sine's rows (the cosine's groups have a test of
// their own below).
TEST(SmallASeries, WithinItsBound) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.a > 0.0 && r.a <= 2.5) || r.in("cosine_")) continue;
        Bounded i;
        ASSERT_TRUE(power_tail::small_a_series(Part::imaginary, r.s, r.a, 1e-15, &i)) << "s=" << r.s << " a=" << r.a;
        SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a);
        if (!std::isfinite(r.sine_value())) {
            EXPECT_EQ(i.value, r.sine_value());
            continue;
        }
        ++served;
        expect_within(i.value, r.sine_long(), i.bound, "I");
        EXPECT_LE(i.bound, 32.0 * kU * (std::fabs(r.sine_value()) + scale_of(r.s, r.a)) * std::cosh(r.a) + kTiny);
    }
    EXPECT_GT(served, 400);
}

// The number of terms: the series stops after the first term whose
// successor (the bound of all that follow) is within eps/4 of |I| (here
// |I| >= 1/4 of the scale): at s = 1/2, a = 1, eps = 1e-15 the term k = 8,
// 1/(17! 17.5) = 1.6e-16, is just above 0.633 eps/4 and k = 9 below it, so
// 9 terms. A bound taken from the term before, or a sign flipped, changes
// the counts.
TEST(SmallASeries, TermsStopAtTheFirstBoundWithinEps) {
    struct Case {
        double s, a, eps;
        int terms;
    };
    for (const Case &c : {Case{0.5, 1.0, 1e-15, 9}, Case{0.5, 1.0, 1e-8, 6}, Case{2.5, 2.0, 1e-15, 11},
                          Case{-1.5, 0.1, 1e-8, 2}, Case{0.5, 0.1, 1e-15, 4}}) {
        Bounded i;
        ASSERT_TRUE(power_tail::small_a_series(Part::imaginary, c.s, c.a, c.eps, &i));
        EXPECT_EQ(i.terms, c.terms) << "s=" << c.s << " a=" << c.a << " eps=" << c.eps;
    }
}

// At an even s and 1e-9 beside it the pole of I(s, 0) and its term are
// taken together: within a few units (here 4) of |I| + the scale at every
// a of the group.
TEST(SmallASeries, EvenSAndBesideIt) {
    for (const RegionReference &r : kRegionReferences) {
        if (!r.in("even_s") || !(r.a <= 2.0) || !std::isfinite(r.sine_value())) continue;
        Bounded i;
        ASSERT_TRUE(power_tail::small_a_series(Part::imaginary, r.s, r.a, 1e-15, &i));
        EXPECT_LE(std::fabs(i.value - r.sine_long()), 4.0 * kU * (std::fabs(r.sine_value()) + scale_of(r.s, r.a)))
            << "s=" << r.s << " a=" << r.a << ": " << i.value << " against " << r.sine;
    }
}

// I(s, 0): within its bound and 4 units on the rows at a = 0.
TEST(AtZero, ClosedForm) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!r.in("zero_a") || integer(r.s)) continue;
        const Bounded i = power_tail::tail_at_zero(Part::imaginary, r.s);
        ++served;
        expect_within(i.value, r.sine_long(), i.bound, "I(s, 0)");
        EXPECT_LE(std::fabs(i.value - r.sine_long()), 4.0 * kU * std::fabs(r.sine_value())) << "s=" << r.s;
    }
    EXPECT_GT(served, 10);
}

// The cosine's small-a series: C within its bound on every row with
// a <= 2.5 (the poles at odd s included), the bound within 32 units of
// |C| + the scale, times cosh(a), at eps = 1e-15 (on every row: 25.4
// units at worst); +-Inf where C exceeds the largest double.
TEST(SmallASeries, CosineWithinItsBound) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.a > 0.0 && r.a <= 2.5)) continue;
        Bounded c;
        ASSERT_TRUE(power_tail::small_a_series(Part::real, r.s, r.a, 1e-15, &c)) << "s=" << r.s << " a=" << r.a;
        SCOPED_TRACE(testing::Message() << "s=" << r.s << " a=" << r.a);
        if (!std::isfinite(r.cosine_value())) {
            EXPECT_EQ(c.value, r.cosine_value());
            continue;
        }
        ++served;
        expect_within(c.value, r.cosine_long(), c.bound, "C");
        EXPECT_LE(c.bound, 32.0 * kU * (std::fabs(r.cosine_value()) + scale_of(r.s, r.a)) * std::cosh(r.a) + kTiny);
    }
    EXPECT_GT(served, 600);
}

// The number of terms, as for I: at s = 1/2, a = 1 (C = -0.5557...), the
// bound 1/((2k+2)! (2k+2.5)) of what follows the term k is 2.9e-15 at
// k = 7, above eps/4 of |C| at eps = 1e-15, and 8.4e-18 at k = 8: 9 terms;
// at 1e-8, 6 terms (1.7e-10 at k = 5). At s = 1 the term k = 0 is taken
// with the pole (-Ci(1)): 9 terms all the same. Near a zero of C (at
// s = -2.1, a = 1.75 |C| is 0.022 of the scale max(a, 1)^(-s)) the bound
// is judged against eps/4 of the scale: 6 terms at 1e-6, 7 with a scale
// off by a factor a.
TEST(SmallASeries, CosineTermsStopAtTheFirstBoundWithinEps) {
    struct Case {
        double s, a, eps;
        int terms;
    };
    for (const Case &c : {Case{0.5, 1.0, 1e-15, 9}, Case{0.5, 1.0, 1e-8, 6}, Case{2.5, 2.0, 1e-15, 12},
                          Case{-1.5, 0.1, 1e-8, 2}, Case{0.5, 0.1, 1e-15, 5}, Case{1.0, 1.0, 1e-15, 9},
                          Case{-2.1, 1.75, 1e-6, 6}}) {
        Bounded i;
        ASSERT_TRUE(power_tail::small_a_series(Part::real, c.s, c.a, c.eps, &i));
        EXPECT_EQ(i.terms, c.terms) << "s=" << c.s << " a=" << c.a << " eps=" << c.eps;
    }
}

// At an odd s and 1e-9 beside it the pole of C(s, 0) and its term are
// taken together: within a few units (here 4) of |C| + the scale at every
// a of the group up to 2 (s = 1: -Ci(a), to a = 1e-300).
TEST(SmallASeries, OddSAndBesideIt) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!r.in("cosine_odd_s") || !(r.a <= 2.0) || !std::isfinite(r.cosine_value())) continue;
        Bounded c;
        ASSERT_TRUE(power_tail::small_a_series(Part::real, r.s, r.a, 1e-15, &c));
        ++served;
        EXPECT_LE(std::fabs(c.value - r.cosine_long()), 4.0 * kU * (std::fabs(r.cosine_value()) + scale_of(r.s, r.a)))
            << "s=" << r.s << " a=" << r.a << ": " << c.value << " against " << r.cosine;
    }
    EXPECT_GT(served, 150);
}

// C(s, 0) for s < 1: within its bound and 4 units on the rows at a = 0.
TEST(AtZero, CosineClosedForm) {
    int served = 0;
    for (const RegionReference &r : kRegionReferences) {
        if (!(r.in("zero_a") || r.in("cosine_zero_a")) || !(r.s < 1.0) || integer(r.s)) continue;
        const Bounded c = power_tail::tail_at_zero(Part::real, r.s);
        ++served;
        expect_within(c.value, r.cosine_long(), c.bound, "C(s, 0)");
        EXPECT_LE(std::fabs(c.value - r.cosine_long()), 4.0 * kU * std::fabs(r.cosine_value())) << "s=" << r.s;
    }
    EXPECT_GE(served, 15);
}

// sin(pi x/2) and cos(pi x/2): exactly 0 and +-1 at the integers, and
// within 1.5 units in the last place elsewhere (sincos's half unit and the
// rounding of pi f/2), against the long double functions of the argument
// reduced exactly (x - 4m, then pi/2 times it in long double: within 3e-19).
TEST(SinCosHalfPi, ExactAtIntegersAndWithinAUnitAndAHalf) {
    for (int k = -9; k <= 9; ++k) {
        double sine, cosine;
        power_tail::sin_cos_half_pi(k, &sine, &cosine);
        const double expected_sine[4] = {0.0, 1.0, 0.0, -1.0};
        EXPECT_EQ(sine, expected_sine[((k % 4) + 4) % 4]) << k;
        EXPECT_EQ(cosine, expected_sine[((k + 1) % 4 + 4) % 4]) << k;
    }
    double sine, cosine;
    power_tail::sin_cos_half_pi(1e300, &sine, &cosine);  // a multiple of 4
    EXPECT_EQ(sine, 0.0);
    EXPECT_EQ(cosine, 1.0);
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> uniform(-12.0, 12.0);
    const long double half_pi = 1.570796326794896619231321691639751442L;
    for (int i = 0; i < 20000; ++i) {
        const double x = uniform(generator);
        power_tail::sin_cos_half_pi(x, &sine, &cosine);
        const double r = x - 4.0 * std::nearbyint(0.25 * x);  // exact
        const long double exact_sine = sinl(half_pi * static_cast<long double>(r));
        const long double exact_cosine = cosl(half_pi * static_cast<long double>(r));
        EXPECT_LE(std::fabs(sine - exact_sine), 1.5 * kU * std::fabs(sine) + 3e-19) << x;
        EXPECT_LE(std::fabs(cosine - exact_cosine), 1.5 * kU * std::fabs(cosine) + 3e-19) << x;
    }
}

}  // namespace
