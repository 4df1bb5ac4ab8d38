#!/usr/bin/env python3
"""Writes sine_power_tail_values.inc: high-precision values of

    I(s, a) = integral from a to infinity of x^(-s) sin(x) dx

computed with mpmath (Debian package python3-mpmath), at the exact double
values of s and a, to 30 significant digits. Each value comes from one
formula and is checked here against an independent one, so the table does
not rest on a single formula:

  - the grid (s, a) of S_VALUES x A_VALUES, at 50 digits from the incomplete
    gamma function,

        I(s, a) = Im( exp(i*pi*(1 - s)/2) * Gamma(1 - s, -i*a) ),   a > 0,

    which follows from rotating the contour of int_a^inf x^(-s) e^(ix) dx
    onto the positive imaginary axis (for s <= 0 the same expression is the
    Abel limit of the divergent integral), checked against mpmath's
    oscillatory quadrature (quadosc, summed between the zeros of sin)
    wherever that integral converges;

  - large a (LARGE_A rows, a >= 1e4), from the same formula, checked against
    the asymptotic series obtained by integrating by parts,

        int_a^inf x^(-s) e^(ix) dx = i e^(ia) a^(-s) sum_k (s)_k (-i/a)^k,

    summed to its smallest term ((s)_k the rising factorial);

  - tiny a (TINY_A rows, 0 < a < 1, s not an integer), from the integral
    over [0, inf) minus the power series of the integral over [0, a],

        I(s, a) = Gamma(1 - s) cos(pi s/2)
                  - sum_k (-1)^k a^(2k+2-s) / ((2k+1)! (2k+2-s)),

    (for s > 2 the analytic continuation in s of the same identity), checked
    against the incomplete gamma formula evaluated with as many more digits
    as its cancellation loses (about (s - 1) * log10(1/a)); at 50 digits
    that formula loses every digit there;

  - the accuracy grid (ACCURACY_GRID rows: s = 0.5, 1, 1.5 and a = 10^(k/4)
    from 1e-3 to 1e6, the points of the README's accuracy diagram), from the
    incomplete gamma formula, checked against the power series above for
    a < 1, quadosc for a < 1e3 and the asymptotic series above;

  - a = 0 (ZERO_A rows, s < 2): the closed form Gamma(1 - s) cos(pi s/2)
    (pi/2 at s = 1; the Abel limit for s <= 0), checked for s > 0 against
    the power series of sin integrated term by term on [0, 1] plus quadosc
    on [1, inf);

  - s = -1 and s = -2 (NEGATIVE_S rows, a = 0 to 10), the Abel limits in
    closed form, minus the antiderivative at a,

        I(-1, a) = a cos a - sin a,   I(-2, a) = a^2 cos a - 2 a sin a - 2 cos a,

    checked against the incomplete gamma formula. These rows carry a
    fourth column, 4: the error estimate may understate the error by up to
    about 4 times there at eps of 1e-14 and 1e-15 (help sine_power_tail,
    "Limits"), and the tests check it at that factor;

  - a < 0 at s = 1 (NEGATIVE_A rows, down to a = -1e6), where the integral
    over [a, 0] mirrors that over [0, |a|]: pi/2 + Si(|a|), with mpmath's
    sine integral, checked against pi - I(1, |a|) by the incomplete gamma
    formula.

This is the one table of core reference values: the core's tests and the
benchmarks read it (as a C++ initializer list; the Octave benchmark parses
it line by line).

Usage: /usr/bin/python3 generate_reference_values.py > sine_power_tail_values.inc
"""
import mpmath as mp

DIGITS = 50

S_VALUES = ["-0.5", "0", "0.25", "0.5", "0.75", "1", "1.5", "2", "3"]
A_VALUES = ["0.5", "1", "2", "5", "10", "100", "1000"]

# Large a, where the nodes a + x are rounded to the doubles near a: plain
# values, and a near k*pi and k*pi + pi/2 (k = 318000), where sin(a) is
# about 0 or 1 (and I about 0 in the second case).
LARGE_A = [(s, a) for s in ["-0.5", "1", "4"]
           for a in ["10000", "1000000", "999026.4638415542", "999028.0346378811",
                     "1e8", "1e12", "1e15"]]

# Tiny a: with 1 < s < 2 the singular point x = 0 of x^(-s) lies just below
# the interval; with s > 2 the integral is about a^(1-s)/(s-1), carried by
# the nodes closest to a; with s < 1 neither matters.
TINY_A = [
    ("1.2", "1e-08"), ("1.3", "1e-09"), ("1.5", "1e-08"), ("1.5", "1e-15"),
    ("1.6", "1e-17"), ("1.7", "1e-25"), ("1.8", "1e-40"), ("1.85", "1e-50"),
    ("1.9", "1e-80"), ("1.95", "1e-150"), ("1.5", "1e-300"), ("1.9", "1e-300"),
    ("2.5", "1e-30"), ("2.5", "1e-25"), ("3.5", "1e-17"), ("3.5", "1e-15"),
    ("0.5", "1e-80"), ("-0.5", "1e-08"), ("0.5", "1e-300"),
    ("1.1", "1e-300"), ("1.2", "1e-300"), ("1.7", "1e-300"), ("1.99", "1e-20"),
    ("1.99", "1e-300"), ("2.2", "1e-250"), ("2.4", "1e-100"),
]
# Even s at a = 0.5 (the power series has a term -ln a there), and s just
# below 2 (2 - 2^-30: a term (1 - a^e)/e with e = 2^-30), from the
# incomplete gamma formula, checked against quadosc.
EVEN_S = [("4", "0.5"), ("1.9999999990686774", "0.5")]
# The accuracy diagram's points (bench/accuracy.cpp): a = 10^(k/4), written
# as the shortest decimal of that double, less those the rows above have.
ACCURACY_GRID = [(s, a) for s in ["0.5", "1", "1.5"]
                 for a in ("%r" % 10.0 ** (k / 4.0) for k in range(-12, 25))
                 if not (s in S_VALUES and a.rstrip("0").rstrip(".") in A_VALUES)]
ZERO_A = [(s, "0") for s in ["0", "0.25", "0.5", "0.75", "1", "1.5", "1.9",
                              "1.92", "1.95", "1.97", "1.99"]]
NEGATIVE_S = [(s, str(a)) for s in ["-1", "-2"] for a in range(11)]
NEGATIVE_S_ESTIMATE_FACTOR = 4
NEGATIVE_A = [("1", a) for a in ["-1", "-10", "-50", "-118", "-184", "-1000", "-10000", "-1000000"]]


def by_gamma(s, a, extra_digits=0):
    with mp.workdps(DIGITS + extra_digits):
        return mp.im(mp.exp(1j * mp.pi * (1 - s) / 2) * mp.gammainc(1 - s, -1j * a))


def by_quadrature(s, a):
    return mp.quadosc(lambda x: x ** (-s) * mp.sin(x), [a, mp.inf], zeros=lambda k: k * mp.pi)


def by_asymptotic_series(s, a):
    total, term, k = mp.mpc(0), mp.mpc(1), 0
    while True:
        total += term
        following = term * (s + k) * (-1j) / a
        if abs(following) >= abs(term) or abs(following) < mp.mpf(10) ** (-DIGITS - 5) * abs(total):
            break
        term, k = following, k + 1
    return mp.im(1j * mp.exp(1j * a) * a ** (-s) * total)


def from_zero(s):
    if s == 1:
        return mp.pi / 2
    return mp.gamma(1 - s) * mp.cos(mp.pi * s / 2)


def from_zero_by_series_and_quadrature(s):
    # int_0^1 x^(-s) sin(x) dx by the power series of sin, term by term.
    head = mp.nsum(lambda k: (-1) ** k / (mp.factorial(2 * k + 1) * (2 * k + 2 - s)), [0, mp.inf])
    return head + by_quadrature(s, mp.mpf(1))


def by_power_series(s, a):
    total, k = mp.mpf(0), 0
    while True:
        term = (-1) ** k * a ** (2 * k + 2 - s) / (mp.factorial(2 * k + 1) * (2 * k + 2 - s))
        total += term
        if k > 2 and abs(term) < mp.mpf(10) ** (-DIGITS - 5) * abs(total):
            break
        k += 1
    return from_zero(s) - total


def checked(value, check, s_text, a_text, how):
    if abs(check - value) > mp.mpf("1e-30") * max(1, abs(value)):
        raise SystemExit("%s disagrees at s=%s a=%s" % (how, s_text, a_text))


def by_closed_form(s, a):
    if s == -1:
        return a * mp.cos(a) - mp.sin(a)
    return a ** 2 * mp.cos(a) - 2 * a * mp.sin(a) - 2 * mp.cos(a)


def row(s_text, a_text, value, estimate_factor=None):
    text = mp.nstr(value, 30, min_fixed=-mp.inf, max_fixed=mp.inf)
    if estimate_factor is None:
        print('{%s, %s, "%s"},' % (s_text, a_text, text))
    else:
        print('{%s, %s, "%s", %d},' % (s_text, a_text, text, estimate_factor))


def main():
    mp.mp.dps = DIGITS
    print("// Generated by generate_reference_values.py (mpmath %s, %d digits);" % (mp.__version__, mp.mp.dps))
    print("// do not edit. Columns: s, a, I(s, a) as a decimal string[, the factor by which")
    print("// the error estimate may understate the error there].")
    for s_text in S_VALUES:
        for a_text in A_VALUES:
            s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
            value = by_gamma(s, a)
            if s > 0:
                checked(value, by_quadrature(s, a), s_text, a_text, "quadrature")
            row(s_text, a_text, value)
    for s_text, a_text in LARGE_A:
        s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
        value = by_gamma(s, a)
        checked(value, by_asymptotic_series(s, a), s_text, a_text, "asymptotic series")
        row(s_text, a_text, value)
    for s_text, a_text in EVEN_S:
        s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
        value = by_gamma(s, a)
        checked(value, by_quadrature(s, a), s_text, a_text, "quadrature")
        row(s_text, a_text, value)
    for s_text, a_text in TINY_A:
        s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
        with mp.workdps(DIGITS + 10):
            value = by_power_series(s, a)
        lost = int(max(0, s - 1) * -mp.log10(a)) + 10
        checked(value, by_gamma(s, a, lost), s_text, a_text, "incomplete gamma")
        row(s_text, a_text, value)
    for s_text, a_text in ACCURACY_GRID:
        s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
        value = by_gamma(s, a)
        if a < 1:
            with mp.workdps(DIGITS + 10):
                checked(value, by_power_series(s, a), s_text, a_text, "power series")
        elif a < 1000:
            checked(value, by_quadrature(s, a), s_text, a_text, "quadrature")
        else:
            checked(value, by_asymptotic_series(s, a), s_text, a_text, "asymptotic series")
        row(s_text, a_text.rstrip("0").rstrip(".") if a_text.endswith(".0") else a_text, value)
    for s_text, a_text in ZERO_A:
        s = mp.mpf(float(s_text))
        value = from_zero(s)
        if s > 0:
            checked(value, from_zero_by_series_and_quadrature(s), s_text, a_text, "series and quadrature")
        row(s_text, a_text, value)
    for s_text, a_text in NEGATIVE_S:
        s, a = mp.mpf(float(s_text)), mp.mpf(float(a_text))
        value = by_closed_form(s, a)
        checked(value, by_gamma(s, a), s_text, a_text, "incomplete gamma")
        row(s_text, a_text, value, NEGATIVE_S_ESTIMATE_FACTOR)
    for s_text, a_text in NEGATIVE_A:
        a = mp.mpf(float(a_text))
        value = mp.pi / 2 + mp.si(-a)
        checked(value, mp.pi - by_gamma(mp.mpf(1), -a), s_text, a_text, "pi - I(1, |a|)")
        row(s_text, a_text, value)


if __name__ == "__main__":
    main()
