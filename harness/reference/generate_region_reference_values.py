#!/usr/bin/env python3
"""Writes region_values.inc: high-precision values of both parts of

    J(s, a) = integral from a to infinity of x^(-s) exp(i x) dx,

I(s, a) = Im J (the sine tail) and C(s, a) = Re J (the cosine tail), for s <= 0
as Abel limits, computed with mpmath (Debian package python3-mpmath) at the
exact double values of s and a, to 30 significant digits, at the points
that test the accurate entry's regions (quadrature/sine_power_tail_regions.h).
Every value comes from one formula and is checked here against another,
independent one (the script stops where two disagree by more than 1e-28 of
the value, or of max(a, 1)^(-s) near a zero of it):

  - integer s <= 0, any a (a < 0 too): the finite sum
        J = i e^(ia) sum_{k <= -s} (-i)^k (s)_k a^(-s-k),
    checked against the contour integral (4 < a < 1e4) or the incomplete
    gamma function (a >= 1e4); for |a| <= 4 the power series below, checked
    against the sum at as many more digits as it cancels;
  - integer s >= 1, a > 0: from J(1, a) = -Ci(a) + i (pi/2 - Si(a)) (mpmath's
    cosine and sine integrals) by J(t+1) = i (J(t) - i a^(-t) e^(ia)) / t,
    checked against the power series (a <= 4, as the limit of its values at
    s +- 1e-40, where a term and J(s, 0) have poles) or the contour integral;
  - other s, a <= 4: the power series of exp(ix) integrated term by term,
        J(s, a) = J(s, 0) - sum_m i^m a^(m+1-s) / (m! (m+1-s)),
        J(s, 0) = exp(i pi (1-s)/2) Gamma(1-s),
    at as many more digits as its cancellation loses, checked against the
    incomplete gamma function J = exp(i pi (1-s)/2) Gamma(1-s, -ia) at
    those digits and, for a >= 0.05, the contour integral;
  - other s, 4 < a < 1e4: the incomplete gamma function, checked against
    the contour integral;
  - a >= 1e4: the asymptotic series (integration by parts) to its smallest
    term, whose size bounds its error and must be below 1e-40 of the value,
    checked against the incomplete gamma function;
  - a = 0: I(s, 0) = Gamma(1-s) cos(pi s/2) (s < 2, pi/2 at s = 1),
    C(s, 0) = Gamma(1-s) sin(pi s/2) (s < 1), checked against the power
    series' head at s +- 1e-40 where Gamma has a pole.
The contour integral: turning [a, inf) to a + i[0, inf),
    J = i e^(ia) integral from 0 to inf of e^(-t) (a + it)^(-s) dt,
which does not oscillate (mpmath's quad on a split of [0, inf)).

The rows, in groups (the fifth column):
  zero_a       a = 0 for s from -4 to 1.999
  even_s       s = 2, 4, 6 and 1e-9 on either side, a from 1e-300 to 30
  integer_s    integer s from -4 to 0, a from -100 to 100
  negative_s   non-integer s from -3 to -1, a from 0.01 to 100
  tiny_a       a from 1e-300 to 1e-3 with s from -3 to 6
  large_s      s from 1e5 to 1e12 at a = 1 and 1e-6 beside it, where
               x^(-s) falls within 1/s of a (s >= 1e5: by the path x = a e^t,
               checked against the expansion of that integral in 1/s)
  huge_a       s < 0 and a up to 1e300: values just below the largest
               double, and beyond it (their rows give the value, e.g.
               "1.5e400": the entry returns +-Inf there)
  near_zero    a at a zero of I(s, a) (found here) and 1e-6 beside it
  crossover    both sides of each crossover of the regions, for s from -3
               to 6 and eps from 1e-4 to 1e-15 (the lists below, measured
               with the entry's own choice: bench/accuracy --crossovers)
  random_*     random points of each region (seed 27): small (a log-uniform
               in [1e-3, 2]), middle (a in [2, 60]), large (a log-uniform in
               [60, 1e300]), negative (s in [-3, -1], a in [0.01, 100]),
               with s uniform in [-3, 6] (negative: [-3, -1])
and, for the cosine entry (cosine_power_tail_integral), where its regions
differ from the sine's:
  cosine_odd_s s = 1, 3, 5 and 1e-9 on either side (the poles of C(s, 0)
               and of a term of its small-a series), a from 1e-300 to 30
  cosine_zero_a     a = 0 for s just below 1 (C(s, 0) grows like
               1/(1 - s)) and even s <= 0 (where C(s, 0) = 0)
  cosine_integer_s  integer s = -6 and -5, a from -30 to 30 (for even s
               the finite sum cancels near a = 0)
  cosine_overflow   tiny a with s > 1: C(s, a), about a^(1-s)/(s-1), just
               below the largest double and beyond it
  cosine_near_zero  a at a zero of C(s, a) and 1e-6 beside it
  cosine_crossover  both sides of each crossover of the cosine entry's
               regions (COSINE_CROSSOVERS: bench/accuracy --cosine-crossovers)
  cosine_random_*   random points (seed 31): odd (s within 1/2 of 1, 3 or
               5, a log-uniform in [1e-3, 2]), tiny (s uniform in [-3, 6],
               a log-uniform in [1e-300, 1e-3])

Columns: s, a, I(s, a), C(s, a) (each a decimal string; "nan" where C
diverges), group.

Usage: /usr/bin/python3 generate_region_reference_values.py > region_values.inc
       /usr/bin/python3 generate_region_reference_values.py --points < FILE
           (lines "s a": the same values for any points, for exploring)
"""
import random
import sys

import mpmath as mp

DIGITS = 40
AGREEMENT = mp.mpf("1e-28")


def scale(s, a):
    return max(abs(a), mp.mpf(1)) ** (-s)


def rising(s, k):
    r = mp.mpf(1)
    for j in range(k):
        r *= s + j
    return r


def by_finite_sum(s, a):
    n = int(-s)
    total = mp.mpc(0)
    for k in range(n + 1):
        total += (-1j) ** k * rising(s, k) * a ** (n - k)
    return 1j * mp.exp(1j * a) * total


def by_gamma(s, a, extra=0):
    with mp.workdps(DIGITS + extra):
        return mp.exp(1j * mp.pi * (1 - s) / 2) * mp.gammainc(1 - s, -1j * a)


def by_contour(s, a):
    with mp.workdps(DIGITS + 10):
        f = lambda t: mp.exp(-t) * (a + 1j * t) ** (-s)
        points = sorted(set([mp.mpf(0), min(a, mp.mpf(1)), a, 4 * a + 10, 40 * a + 100]))
        return 1j * mp.exp(1j * a) * mp.quad(f, points + [mp.inf])


def head(s):
    if s == int(s) and s <= 0:  # i^(1-s) (-s)!, exactly
        return (1j) ** int(1 - s) * mp.factorial(int(-s))
    return mp.exp(1j * mp.pi * (1 - s) / 2) * mp.gamma(1 - s)


def by_power_series_at(s, a, dps):
    with mp.workdps(dps):
        total, m = mp.mpc(0), 0
        while True:
            term = (1j) ** m * a ** (m + 1 - s) / (mp.factorial(m) * (m + 1 - s))
            total += term
            if m > 5 and abs(term) < mp.mpf(10) ** (-dps - 5) * abs(total):
                break
            m += 1
        return head(s) - total


def lost_digits(s, a):
    """Digits the power series loses to cancellation, and a margin."""
    lost = 10
    nearest = mp.nint(s)
    if s != nearest:  # near an integer a term and J(s, 0) have nearly poles
        lost += int(max(0, -mp.log10(abs(s - nearest))))
    if a != 0:
        lost += int(max(0, s - 1) * abs(mp.log10(abs(a)))) + int(abs(a) / 2.3) + 5
    return lost


def by_power_series(s, a):
    dps = DIGITS + lost_digits(s, a)
    if s == int(s) and s >= 1:
        with mp.workdps(dps + 50):
            h = mp.mpf(10) ** -40
            return (by_power_series_at(s + h, a, dps + 50) + by_power_series_at(s - h, a, dps + 50)) / 2
    return by_power_series_at(s, a, dps)


def by_recurrence_up(n, a):
    with mp.workdps(DIGITS + 20 + n):
        J = -mp.ci(a) + 1j * (mp.pi / 2 - mp.si(a))
        for t in range(1, n):
            J = 1j * (J - 1j * a ** (-t) * mp.exp(1j * a)) / t
        return J


def by_asymptotic_series(s, a):
    with mp.workdps(DIGITS + 10):
        total, term, k = mp.mpc(0), mp.mpc(1), 0
        while True:
            total += term
            following = term * (s + k) * (-1j) / a
            if following == 0 or abs(following) >= abs(term):
                break
            if abs(following) < mp.mpf(10) ** (-DIGITS - 5) * abs(total):
                break
            term, k = following, k + 1
        if abs(following) > mp.mpf(10) ** (-DIGITS) * abs(total):
            raise SystemExit("asymptotic series too short at s=%s a=%s" % (s, a))
        return 1j * mp.exp(1j * a) * a ** (-s) * total


def at_zero(s):
    if s == 1:
        return mp.mpc(mp.nan, mp.pi / 2)
    im = mp.gamma(1 - s) * mp.cos(mp.pi * s / 2)
    re = mp.gamma(1 - s) * mp.sin(mp.pi * s / 2) if s < 1 else mp.nan
    return mp.mpc(re, im)


def agree(value, check, s, a, how):
    size = max(abs(value), scale(s, a) * mp.mpf("1e-3"))
    if abs(check - value) > AGREEMENT * size:
        raise SystemExit("%s disagrees at s=%r a=%r: %s against %s"
                         % (how, float(s), float(a), mp.nstr(check, 20), mp.nstr(value, 20)))


def reference(s_double, a_double):
    """J(s, a) at the doubles s and a, checked."""
    s, a = mp.mpf(s_double), mp.mpf(a_double)
    integer = s == int(s)
    if a == 0:
        if s >= 2:
            raise SystemExit("a = 0 needs s < 2")
        value = at_zero(s)
        if integer and s <= 0:
            exact = by_finite_sum(s, a)  # i^(1-s) (-s)!: exact
            agree(exact.imag, value.imag, s, a, "closed form")
            value = exact
        elif s != 1:
            h = mp.mpf(10) ** -40
            with mp.workdps(DIGITS + 50):
                check = (at_zero(s + h).imag + at_zero(s - h).imag) / 2
            agree(value.imag, check, s, a, "limit at zero")
        return value
    if integer and s <= 0:
        if abs(a) <= 4:
            # The sum cancels to a value of order a^(2-s) near a = 0 for odd
            # s: the series gives it, the sum at as many more digits checks it.
            value = by_power_series(s, a)
            with mp.workdps(DIGITS + 10 + int((2 - s) * abs(mp.log10(abs(a))))):
                agree(value, by_finite_sum(s, a), s, a, "finite sum")
            return value
        value = by_finite_sum(s, a)
        if 0 < a < 1e4:
            agree(value, by_contour(s, a), s, a, "contour")
        elif a > 0:
            agree(value, by_gamma(s, a), s, a, "incomplete gamma")
        return value
    if a < 0:
        raise SystemExit("a < 0 needs an integer s <= 0")
    if s >= 1e5:
        value = by_exponential_path(s, a)
        agree(value, by_expansion_in_s(s, a), s, a, "expansion in 1/s")
        return value
    if integer:
        value = by_recurrence_up(int(s), a)
        if a <= 4:
            agree(value, by_power_series(s, a), s, a, "power series")
        elif a < 1e4:
            agree(value, by_contour(s, a), s, a, "contour")
        else:
            agree(value, by_asymptotic_series(s, a), s, a, "asymptotic series")
        return value
    if a <= 4:
        value = by_power_series(s, a)
        agree(value, by_gamma(s, a, lost_digits(s, a)), s, a, "incomplete gamma")
        if a >= 0.05:
            agree(value, by_contour(s, a), s, a, "contour")
        return value
    if a < 1e4:
        value = by_gamma(s, a)
        agree(value, by_contour(s, a), s, a, "contour")
        return value
    value = by_asymptotic_series(s, a)
    agree(value, by_gamma(s, a), s, a, "incomplete gamma")
    return value


def by_exponential_path(s, a):
    """Large s at a near 1: x = a e^t turns the integral into
    a^(1-s) integral from 0 of e^(-(s-1) t) e^(i a e^t) dt, which mpmath's
    quad takes on a split at 1/s ... 1000/s (what lies beyond is below
    e^(-999) of the rest)."""
    with mp.workdps(DIGITS + 10):
        f = lambda t: mp.exp(-(s - 1) * t + 1j * a * mp.exp(t))
        return a ** (1 - s) * mp.quad(f, [0, 1 / s, 10 / s, 100 / s, 1000 / s])


def by_expansion_in_s(s, a):
    """The same integral by integration by parts in t: a^(1-s) times the sum
    over k of g^(k)(0) / (s-1)^(k+1), g(t) = e^(i a e^t), whose derivatives
    at 0 are e^(ia) times the Touchard polynomials sum_j S(k, j) (ia)^j
    (S the Stirling numbers of the second kind), to 30 terms (each a factor
    of about k/s smaller)."""
    with mp.workdps(DIGITS + 10):
        stirling = [[1]]
        for k in range(1, 31):
            previous = stirling[-1] + [0]
            stirling.append([0] + [j * previous[j] + previous[j - 1] for j in range(1, k + 1)])
        x = 1j * a
        total = mp.mpc(0)
        for k, row in enumerate(stirling):
            derivative = mp.exp(x) * sum(c * x ** j for j, c in enumerate(row))
            total += derivative / (s - 1) ** (k + 1)
        return a ** (1 - s) * total


def text(x):
    if mp.isnan(x):
        return "nan"
    return mp.nstr(x, 30)


def sine_zero_near(s, a, part="imag"):
    """The double nearest the first zero of I(s, .) (part "real": of
    C(s, .)) from a on (a sign change within steps of 0.05, then bisection
    to the last double)."""
    f = lambda x: getattr(reference(s, x), part)
    low, f_low = a, f(a)
    while True:
        high = low + 0.05
        f_high = f(high)
        if (f_low < 0) != (f_high < 0):
            break
        low, f_low = high, f_high
    while True:
        middle = 0.5 * (low + high)
        if middle == low or middle == high:
            return low if abs(f_low) < abs(f_high) else high
        f_middle = f(middle)
        if (f_middle < 0) == (f_low < 0):
            low, f_low = middle, f_middle
        else:
            high, f_high = middle, f_middle


def rows():
    out = []

    def add(s, a, group):
        out.append((float(s), float(a), group))

    for s in [-4, -3.5, -3, -2.5, -2, -1.5, -1, -0.5, -1e-9, 0, 1e-9, 0.25, 0.5, 0.75, 1 - 1e-9, 1,
              1 + 1e-9, 1.5, 1.9, 1.99, 1.999]:
        add(s, 0, "zero_a")
    for even in [2, 4, 6]:
        for s in [even - 1e-9, even, even + 1e-9, even - 0.5, even + 0.5, even - 0.25]:
            for a in [1e-300, 1e-100, 1e-20, 1e-5, 0.01, 0.1, 0.5, 1, 1.5, 2, 2.5, 4, 10, 30]:
                add(s, a, "even_s")
    for s in [-4, -3, -2, -1, 0]:
        for a in [-100, -30, -10, -3, -2.5, -1, -0.5, -1e-3, -1e-10, 1e-10, 1e-3, 0.5, 1, 2, 2.5, 3,
                  10, 30, 100]:
            add(s, a, "integer_s")
    for s in [-3, -2.99, -2.5, -2.01, -1.99, -1.5, -1.01, -1 - 2 ** -40]:
        for a in [0.01, 0.1, 0.5, 1, 2, 2.5, 3, 5, 10, 20, 30, 50, 100]:
            add(s, a, "negative_s")
    for s in [-3, -1.5, -0.5, 0.5, 1, 1.5, 2.5, 3, 3.5, 4.5, 5, 5.5, 6]:
        for a in [1e-300, 1e-200, 1e-100, 1e-50, 1e-20, 1e-10, 1e-5, 1e-3]:
            add(s, a, "tiny_a")
    # Huge a, s < 0: |I| about a^(-s), the largest double 1.8e308.
    for s, a in [(-2, 1.5e153), (-2, 1e154), (-2, 1.4e154), (-2, 1e155), (-2.5, 1e123), (-2.5, 5e123),
                 (-0.5, 1e300), (-1, 1e300), (-1.5, 1e200), (-1.5, 1e210), (-3, 5e102), (-3, 1e103),
                 (-0.75, 1e300), (-2.75, 1e111), (-2.75, 1e113)]:
        add(s, a, "huge_a")
    for s in [1e5, 100001.5, 1e8, 1e12]:
        for a in [1.0, 1.0 + 1e-6, 1.0 - 1e-6]:
            add(s, a, "large_s")
    for s, a in [(0.5, 2.0), (1.0, 3.0), (2.5, 4.0), (-0.5, 2.0), (4.0, 5.5), (-2.5, 5.0), (0.25, 8.0),
                 (1.0, 60.0), (-1.5, 30.0)]:
        z = sine_zero_near(s, a)
        for a_near in [z, z * (1 - 1e-6), z * (1 + 1e-6)]:
            add(s, a_near, "near_zero")
    for s, a in CROSSOVERS:
        for a_side in [a * (1 - 1e-3), a * (1 + 1e-3)]:
            add(s, a_side, "crossover")
    generator = random.Random(27)
    for _ in range(60):
        add(generator.uniform(-3, 6), 10 ** generator.uniform(-3, mp.log10(2)), "random_small")
    for _ in range(60):
        add(generator.uniform(-3, 6), generator.uniform(2, 60), "random_middle")
    for _ in range(60):
        add(generator.uniform(-3, 6), 10 ** generator.uniform(mp.log10(60), 300), "random_large")
    for _ in range(60):
        add(generator.uniform(-3, -1), generator.uniform(0.01, 100), "random_negative")
    # The cosine entry's own rows.
    for odd in [1, 3, 5]:
        for s in [odd - 1e-9, odd, odd + 1e-9, odd - 0.5, odd + 0.5, odd - 0.25]:
            for a in [1e-300, 1e-100, 1e-20, 1e-5, 0.01, 0.1, 0.5, 1, 1.5, 2, 2.5, 4, 10, 30]:
                add(s, a, "cosine_odd_s")
    for s in [0.9, 0.99, 0.999, 1 - 1e-6, 1 - 2 ** -40, -6, -5]:
        add(s, 0, "cosine_zero_a")
    for s in [-6, -5]:
        for a in [-30, -10, -2.5, -1, -1e-3, 1e-3, 1, 2.5, 3, 10, 30]:
            add(s, a, "cosine_integer_s")
    # C(s, a) about a^(1-s)/(s-1): just below the largest double 1.8e308,
    # and beyond it.
    for s, a in [(2, 1e-308), (2, 5.6e-309), (2.5, 1e-205), (2.5, 1e-206), (3, 1e-154), (3, 5e-155),
                 (4, 1.5e-103), (4, 1e-103), (6, 1.2e-62), (6, 1e-62)]:
        add(s, a, "cosine_overflow")
    for s, a in [(0.5, 1.0), (1.0, 0.5), (2.5, 2.0), (-0.5, 2.0), (4.0, 4.0), (-2.5, 4.0), (0.25, 8.0),
                 (1.0, 60.0), (-1.5, 30.0), (3.0, 5.0)]:
        z = sine_zero_near(s, a, "real")
        for a_near in [z, z * (1 - 1e-6), z * (1 + 1e-6)]:
            add(s, a_near, "cosine_near_zero")
    for s, a in COSINE_CROSSOVERS:
        for a_side in [a * (1 - 1e-3), a * (1 + 1e-3)]:
            add(s, a_side, "cosine_crossover")
    generator = random.Random(31)
    for _ in range(60):
        add(generator.choice([1, 3, 5]) + generator.uniform(-0.5, 0.5), 10 ** generator.uniform(-3, mp.log10(2)),
            "cosine_random_odd")
    for _ in range(40):
        add(generator.uniform(-3, 6), 10 ** generator.uniform(-300, -3), "cosine_random_tiny")
    return out


# The crossovers of the regions (s, a): where the entry's choice of method
# changes along a, measured with bench/accuracy --crossovers (at eps 1e-4,
# 1e-10 and 1e-15, for s from -2.5 to 6). Each makes two rows of the group,
# 1e-3 of a to either side.
CROSSOVERS = [
    (-2.5, 7.247134976), (-1.5, 7.512996126), (-1.5, 7.914864795), (-1.5, 8.078151782),
    (-0.5, 9.512996125), (0.5, 11.90643829), (1, 13.95280903), (1, 14.45946687),
    (1, 14.57311174), (2.5, 18.14162124), (4.5, 22.17792114), (4.5, 23.36308393),
    (4.5, 23.48875725), (6, 23.35512742), (6, 23.54315539), (6, 24.06413251),
    (6, 25.21810607), (6, 26.57732448), (6, 26.66022392), (-2.5, 10.49509776),
    (-2.5, 10.50137391), (-2.5, 11.02098861), (-2.5, 17.85461714), (-1.5, 10.55331204),
    (-1.5, 10.6020015), (-1.5, 11.1122077), (-1.5, 20.09321627), (-0.5, 10.60150858),
    (-0.5, 10.69739451), (-0.5, 11.20323837), (-0.5, 21.71294596), (0.5, 10.63740943),
    (0.5, 10.78685282), (0.5, 11.29276494), (0.5, 25.52779597), (0.5, 26.26051238),
    (0.5, 26.46943812), (1, 10.64992709), (1, 10.82923735), (1, 11.33666945),
    (1, 27.81640462), (2.5, 10.64446083), (2.5, 10.94681891), (2.5, 11.14943773),
    (2.5, 11.25717874), (2.5, 11.2990279), (2.5, 32.80829426), (2.5, 33.31513627),
    (2.5, 33.54202151), (4.5, 10.34364724), (4.5, 38.25983805), (4.5, 38.78718351),
    (4.5, 39.12853256), (6, 8.72533387), (6, 9.047567643), (6, 9.638697976),
    (6, 42.29532089), (6, 42.80575428), (6, 42.92657657), (-2.5, 2.5),
    (-2.5, 27.73207687), (-1.5, 2.5), (-1.5, 29.88147777), (-1.5, 30.04776864),
    (-1.5, 30.40581826), (-0.5, 2.5), (-0.5, 32.78125321), (-0.5, 33.22428112),
    (-0.5, 33.48102003), (0.5, 2.000000001), (0.5, 37.13884792), (1, 2.000000001),
    (1, 39.37284496), (1, 39.54805092), (1, 39.9193733), (2.5, 2.000000001),
    (2.5, 45.35459564), (2.5, 45.86073961), (2.5, 45.9634425), (4.5, 2.000000001),
    (4.5, 51.66872744), (6, 2.000000001), (6, 54.83166263), (6, 55.3400727),
    (6, 55.58689624),
]


# The crossovers of the cosine entry's regions, measured in the same way
# (bench/accuracy --cosine-crossovers); each makes two rows of the group
# cosine_crossover.
COSINE_CROSSOVERS = [
    (-2.5, 6.788707368), (-0.5, 9.625071538), (-0.5, 9.726745342), (0.5, 12.35241108),
    (0.5, 12.85820696), (0.5, 12.89325402), (1, 13.67299178), (2.5, 17.74979726),
    (2.5, 18.44749426), (2.5, 18.72329795), (4.5, 22.14378559), (4.5, 22.44507967),
    (4.5, 22.81513368), (6, 24.05197037), (6, 25.16098977), (6, 25.62025446),
    (6, 25.94820623), (0.25, 11.01299613), (3, 18.85927804), (3, 19.25879457),
    (3, 19.57496566), (-2.5, 11.38483532), (-2.5, 17.58946926), (-2.5, 18.3205232),
    (-2.5, 18.46061425), (-1.5, 11.38329932), (-1.5, 19.56181807), (-0.5, 11.36790655),
    (-0.5, 21.71569945), (-0.5, 22.2211817), (-0.5, 22.4398533), (0.5, 11.33455384),
    (0.5, 25.87010411), (1, 11.30830424), (1, 28.05661928), (1, 28.56231251),
    (1, 28.69079599), (2.5, 9.924397702), (2.5, 9.965657465), (2.5, 10.86558464),
    (2.5, 10.89345151), (2.5, 11.13775565), (2.5, 32.76729592), (4.5, 9.439397076),
    (4.5, 9.550099699), (4.5, 10.10091568), (4.5, 38.5693027), (6, 9.120871374),
    (6, 9.639862199), (6, 9.764515359), (6, 41.97994401), (0.25, 11.34494248),
    (0.25, 24.07258277), (0.25, 24.60722651), (0.25, 24.88994932), (3, 9.970330851),
    (3, 10.0808288), (3, 10.79428362), (3, 10.88377977), (3, 11.05211841),
    (3, 34.38968235), (3, 34.89697867), (3, 35.08352048), (-2.5, 27.93183813),
    (-2.5, 28.43920665), (-2.5, 28.55695074), (-1.5, 29.8848666), (-0.5, 32.79586761),
    (0.5, 37.45963599), (0.5, 37.96504557), (0.5, 38.05486828), (1, 39.37721058),
    (1, 40.54553784), (1, 40.61235016), (2.5, 45.04028323), (4.5, 51.1565388),
    (6, 54.8164914), (-2, 2.526037038), (-2, 2.58607757), (0.25, 35.54292298),
    (3, 46.93394547), (3, 47.4403562), (3, 47.54595753),
]


def main():
    mp.mp.dps = DIGITS
    if len(sys.argv) > 1 and sys.argv[1] == "--points":
        for line in sys.stdin:
            if not line.strip():
                continue
            s, a = (float(x) for x in line.split())
            value = reference(s, a)
            print("%r %r %s %s" % (s, a, text(value.imag), text(value.real)))
        return
    print("// Generated by generate_region_reference_values.py (mpmath %s, %d digits);" % (mp.__version__, DIGITS))
    print("// do not edit. Columns: s, a, I(s, a), C(s, a), group.")
    for s, a, group in rows():
        value = reference(s, a)
        print('{%r, %r, "%s", "%s", "%s"},' % (s, a, text(value.imag), text(value.real), group))


if __name__ == "__main__":
    main()
