#!/usr/bin/env python3
"""Writes sine_reference_values.inc: arguments x from 1e-300 to 1e300 (and
the largest double) with sin(x) and cos(x) correctly rounded to the nearest
double, computed with mpmath (Debian package python3-mpmath) at 3000 bits.

Each reference is computed twice, by mpmath's own sin of x and by the sine of
x reduced here by 2*pi at 3000 bits, and the two must round to the same
double; a value that lies too close to the midpoint of two doubles to round
with certainty stops the script.

The arguments, in groups (the group names are the table's third column):
  tiny       subnormals, the smallest normal, 1e-300 ... 1e-8, 2^-26 and its
             neighbours (where sin x stops rounding to x)
  small      0.1 ... 10, pi/4 and its neighbours
  multiples  doubles near multiples of pi/2: the double nearest k*pi/2 for
             small k, the integers p of the continued-fraction convergents
             p/q of pi/2 and of pi (355, 103993, ...), and round numbers
             such as 1e22
  bounds     neighbours of 2^20, 2^53 and 2^63, and the largest doubles
  hardest    for each binary exponent 0 ... 1023, the double of that
             binade closest to a multiple of pi/2 (found here from the
             continued fraction of 2^(E-52)*2/pi); among them
             6381956970095103 * 2^797, the double closest of all
  powers     2^k for every k from 0 to 1023 and every tenth k below
  random     2000 arguments spread evenly in log|x| over [1e-300, 1e300],
             random signs (seed 20240229)
Signs alternate within groups, so negative arguments occur throughout.

This is the reference table of the Windows module's sin and cos
(sine_accuracy_test.cpp); its lines are C++ initializers
{x, sin(x), cos(x), "group"}, the doubles as hexadecimal literals (exact).

Usage: /usr/bin/python3 generate_sine_reference_values.py > sine_reference_values.inc
"""
import math
import random
import sys

import mpmath as mp

mp.mp.prec = 3000
HALF_PI = mp.pi / 2
TWO_PI = 2 * mp.pi


def reference(x, function=mp.sin):
    """function(x) (mp.sin or mp.cos) correctly rounded to a double."""
    xm = mp.mpf(x)
    direct = function(xm)
    reduced = function(xm - mp.nint(xm / TWO_PI) * TWO_PI)
    results = {round_to_double(direct), round_to_double(reduced)}
    assert len(results) == 1, x
    return results.pop()


def round_to_double(v):
    guess = float(v)
    candidates = {guess, math.nextafter(guess, math.inf), math.nextafter(guess, -math.inf)}
    ranked = sorted(candidates, key=lambda c: abs(mp.mpf(c) - v))
    best, second = ranked[0], ranked[1]
    # The two nearest doubles must be told apart with a wide margin.
    assert abs(mp.mpf(second) - v) - abs(mp.mpf(best) - v) > abs(v) * mp.mpf(2) ** -2000
    return best


def convergents(value, limit):
    """Numerators and denominators (p, q) of the continued fraction of value,
    while q <= limit."""
    p_prev, p = 1, int(mp.floor(value))
    q_prev, q = 0, 1
    rest = value - p
    result = [(p_prev, q_prev), (p, q)]
    while rest != 0 and q <= limit:
        value = 1 / rest
        a = int(mp.floor(value))
        rest = value - a
        p_prev, p = p, a * p + p_prev
        q_prev, q = q, a * q + q_prev
        result.append((p, q))
    return result


def hardest_in_binade(exponent):
    """The double m * 2^(exponent - 52), 2^52 <= m < 2^53, closest to a
    multiple of pi/2, and its distance from it.

    With g = 2^(exponent - 52) * 2/pi the distance is |m g - k| * pi/2. Any
    m is i*q_a + j*q_b for two consecutive convergent denominators q_a, q_b
    of g, with |m g - k| = |i d_a + j d_b| (d = q g - p, of alternating
    sign); for m below the next denominator the small |i| and |j| are the
    candidates. All consecutive pairs up to 2^53 are tried."""
    g = mp.mpf(2) ** (exponent - 52) * 2 / mp.pi
    low, high = 2 ** 52, 2 ** 53
    pairs = convergents(g, high)
    best = None
    for (pa, qa), (pb, qb) in zip(pairs, pairs[1:]):
        if qa == 0:
            continue
        da, db = qa * g - pa, qb * g - pb
        for j in range(-3, 4):
            i_low = -((j * qb - low) // qa)  # ceil((low - j qb) / qa)
            i_high = (high - 1 - j * qb) // qa
            if i_low > i_high:
                continue
            centre = int(mp.nint(-j * db / da))
            for i in {i_low, i_high, min(max(centre, i_low), i_high),
                      min(max(centre + 1, i_low), i_high), min(max(centre - 1, i_low), i_high)}:
                m = i * qa + j * qb
                if not low <= m < high:
                    continue
                distance = abs(m * g - mp.nint(m * g))
                if best is None or distance < best[1]:
                    best = (m, distance)
    m, distance = best
    return math.ldexp(m, exponent - 52), distance * HALF_PI


def alternate(values):
    return [v if i % 2 == 0 else -v for i, v in enumerate(values)]


def neighbours(x, count=1):
    out = [x]
    up = down = x
    for _ in range(count):
        up, down = math.nextafter(up, math.inf), math.nextafter(down, -math.inf)
        out += [up, down]
    return out


def groups():
    tiny = [math.ldexp(1, -1074), 3 * math.ldexp(1, -1074), math.ldexp(1, -1022) - math.ldexp(1, -1074),
            math.ldexp(1, -1022), 1e-300, 1e-200, 1e-100, 1e-50, 1e-20, 1e-10, 1e-8,
            *neighbours(math.ldexp(1, -26), 2), *neighbours(math.ldexp(1, -25))]
    small = [0.1, 0.25, 0.5, 0.75, *neighbours(float(mp.pi / 4), 2), 0.8, 1.0, 1.5, 2.0, 2.5,
             3.0, 4.0, 5.0, 6.0, 7.0, 10.0]
    multiples = [float(k * HALF_PI) for k in list(range(1, 33)) + [100, 1000, 10 ** 4, 10 ** 5, 10 ** 6]]
    for constant in (HALF_PI, mp.pi):
        for p, q in convergents(constant, 2 ** 60):
            if 3 <= p < 2 ** 53 and q > 0:
                multiples.append(float(p))
    multiples += [1e6, 1e10, 1e15, 1e16, 1e22, 1e100, 1e200, 1e300]
    bounds = [*neighbours(2.0 ** 20, 2), *neighbours(2.0 ** 53), *neighbours(2.0 ** 63), *neighbours(2.0 ** 64),
              sys.float_info.max, math.nextafter(sys.float_info.max, 0), 1e308]
    hardest = []
    overall = None
    for exponent in range(0, 1024):
        x, distance = hardest_in_binade(exponent)
        if x >= math.pi / 4:
            hardest.append(x)
        if overall is None or distance < overall[1]:
            overall = (x, distance)
    assert overall[0] == 6381956970095103 * 2.0 ** 797, overall
    powers = [math.ldexp(1, k) for k in list(range(-1074, 0, 10)) + list(range(0, 1024))]
    rng = random.Random(20240229)
    spread = []
    for _ in range(2000):
        x = 10.0 ** rng.uniform(-300, 300)
        spread.append(x if rng.random() < 0.5 else -x)
    return [("tiny", alternate(tiny)), ("small", alternate(small)), ("multiples", alternate(multiples)),
            ("bounds", alternate(bounds)), ("hardest", alternate(hardest)), ("powers", alternate(powers)),
            ("random", spread)], overall


def main():
    table, overall = groups()
    out = sys.stdout
    count = sum(len(values) for _, values in table)
    out.write("// Generated by tests/windows/generate_sine_reference_values.py (mpmath "
              f"{mp.__version__}, {mp.mp.prec} bits);\n")
    out.write(f"// do not edit. {count} rows {{x, sin(x), cos(x), each correctly rounded, group}}; the\n")
    out.write("// generator describes the groups. The double closest to a multiple of pi/2\n")
    out.write(f"// is {overall[0].hex()} (6381956970095103 * 2^797), {mp.nstr(overall[1], 5)} from it.\n")
    for name, values in table:
        for x in values:
            out.write(f'{{{x.hex()}, {reference(x).hex()}, {reference(x, mp.cos).hex()}, "{name}"}},\n')


if __name__ == "__main__":
    main()
