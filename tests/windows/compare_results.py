#!/usr/bin/env python3
"""Compares the results of two builds of the module on the same cases.

Usage: compare_results.py TITLE LINUX_VALUES WINDOWS_VALUES [--all] [--check [--or-within-estimates]]

Each input is the output of `gateway_host_test MODULE CASES --values`: the
lines "value NAME INTEGRAL ESTIMATE", with the results as the hexadecimal
bits of the doubles, "accurate NAME INTEGRAL ESTIMATE", the accurate
entry's, and "cosine NAME C ESTIMATE", the cosine entry's (compared as the
cases "NAME accurate" and "NAME cosine", within CHECK_RELATIVE_ACCURATE). Prints how many cases give bit-identical results, the
largest difference of the integrals (relative, and in units in the last
place) and of the error estimates, and the cases that differ (all cases
with --all). Exits non-zero when the two runs do not cover the same cases,
and with --check also when a case's results disagree: the error estimates
of another status class (>= 0 converged, < 0 not, NaN), or finite
integrals more than CHECK_RELATIVE apart relative to the Linux one (or one
finite and the other not, or different non-finite values). With
--or-within-estimates, converged integrals further apart than that still
agree when their difference is within the larger of the two error
estimates: each build claims to be within its estimate of the integral, as
where the integral is close to 0 against the error the rounding of the
points a + x makes.
"""
import math
import struct
import sys

CHECK_RELATIVE = 1e-13
# The accurate entry and the cosine entry take no sine of a large argument
# and no rounded point into their sine: the builds agree to 1e-14 there, at
# every a, or, where the integral is far below the integrand's scale
# max(a, 1)^(-s) (near a zero of it, where the one-ulp differences of the
# two builds' pow are magnified), within their error estimates, whatever
# the table.
CHECK_RELATIVE_ACCURATE = 1e-14
ENTRIES_BY_REGIONS = ("accurate", "cosine")


def read_values(path):
    values = {}
    with open(path) as lines:
        for line in lines:
            words = line.split()
            if len(words) == 4 and words[0] in ("value",) + ENTRIES_BY_REGIONS:
                name = words[1] if words[0] == "value" else words[1] + " " + words[0]
                values[name] = tuple(
                    struct.unpack("<d", struct.pack("<Q", int(w, 16)))[0] for w in words[2:]
                )
    return values


def ordered(x):
    """The position of a finite double on the line of all doubles."""
    (bits,) = struct.unpack("<q", struct.pack("<d", x))
    return bits if bits >= 0 else -(bits & 0x7FFFFFFFFFFFFFFF)


def ulps(x, y):
    if math.isnan(x) or math.isnan(y):
        return 0 if math.isnan(x) and math.isnan(y) else math.inf
    if math.isinf(x) or math.isinf(y):
        return 0 if x == y else math.inf
    return abs(ordered(x) - ordered(y))


def relative(x, y):
    if x == y or (math.isnan(x) and math.isnan(y)):
        return 0.0
    return abs(x - y) / abs(y) if y != 0 else math.inf


def status(estimate):
    if math.isnan(estimate):
        return "NaN"
    return "converged" if estimate >= 0 else "not converged"


def disagreement(linux, windows, within_estimates_agree, limit=CHECK_RELATIVE):
    """Why the results of a case disagree, or None."""
    (li, le), (wi, we) = linux, windows
    if status(le) != status(we):
        return f"estimate {status(le)} on Linux, {status(we)} on Windows"
    if math.isfinite(li) and math.isfinite(wi):
        within_estimates = (within_estimates_agree and status(le) == "converged"
                            and abs(wi - li) <= max(le, we))
        if not (relative(wi, li) <= limit or within_estimates):
            return f"integrals {relative(wi, li):.3g} apart (relative)"
    elif not (li == wi or (math.isnan(li) and math.isnan(wi))):
        return f"integral {li!r} on Linux, {wi!r} on Windows"
    return None


def main(argv):
    options = {"--all", "--check", "--or-within-estimates"}
    flags = set(argv[4:])
    if len(argv) < 4 or not flags <= options or len(flags) != len(argv) - 4:
        sys.exit(__doc__)
    title, linux_path, windows_path = argv[1:4]
    show_all = "--all" in flags
    linux, windows = read_values(linux_path), read_values(windows_path)
    if not linux or set(linux) != set(windows):
        print(f"{title}: the two runs do not give values for the same cases")
        return 1
    rows = []
    for name in linux:
        (li, le), (wi, we) = linux[name], windows[name]
        rows.append((name, ulps(wi, li), relative(wi, li), ulps(we, le), relative(we, le), li, wi))
    same = sum(1 for r in rows if r[1] == 0 and r[3] == 0)
    print(f"{title}: {len(rows)} value cases, {same} bit-identical on Windows and Linux")
    print(f"  integral: max {max(r[1] for r in rows):g} ulp, max relative difference "
          f"{max(r[2] for r in rows):.3g}")
    print(f"  estimate: max {max(r[3] for r in rows):g} ulp, max relative difference "
          f"{max(r[4] for r in rows):.3g}")
    shown = [r for r in rows if show_all or r[1] or r[3]]
    if shown:
        print(f"  {'case':28} {'integral ulp':>12} {'relative':>10} {'estimate ulp':>12} "
              f"{'relative':>10}  Linux integral / Windows integral")
    for name, iu, ir, eu, er, li, wi in sorted(shown, key=lambda r: -r[2]):
        print(f"  {name:28} {iu:12g} {ir:10.3g} {eu:12g} {er:10.3g}  {li!r} / {wi!r}")
    if "--check" not in flags:
        return 0
    loose = "--or-within-estimates" in flags
    by_regions = lambda name: name.rsplit(" ", 1)[-1] in ENTRIES_BY_REGIONS
    failures = [(name, disagreement(linux[name], windows[name], loose or by_regions(name),
                                    CHECK_RELATIVE_ACCURATE if by_regions(name) else CHECK_RELATIVE))
                for name in sorted(linux)]
    failures = [(name, why) for name, why in failures if why]
    for name, why in failures:
        print(f"  FAIL {name}: {why}")
    print(f"{title}: {len(linux) - len(failures)} passed, {len(failures)} failed "
          f"(same status class, integrals within {CHECK_RELATIVE:g} relative, "
          f"{CHECK_RELATIVE_ACCURATE:g} for the accurate and cosine entries or within their estimates"
          f"{' or within the estimates' if loose else ''})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
