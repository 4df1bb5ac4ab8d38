#!/usr/bin/env python3
"""Writes the stored fuzz corpus: corpus/core/ and corpus/gateway/.

The inputs that matter: the special doubles (+-0, +-inf, NaN, subnormals,
the smallest normal, the largest finite) in each input, the eps values
where the rule changes shape (0.1*eps underflowing; the smallest eps that
does not; n = trunc(0.4 L) stepping between 1, 0 and -1 near eps = 2.23 and
331.15; L = 0 near eps = 27.18; eps = 1), the costliest inputs found; and
for the module's entry the rows of its case table (tests/gateway_cases.txt:
every error path and valid calls with special values).

Also the inputs of the outcomes decided before the rule call (a < 0 with a
non-integer s, a = 0 with s >= 2, s = +-Inf) and calls on a kept node
table after another call.

Input formats: see core_fuzzer.cpp and gateway_fuzzer.cpp. Run from any
folder; it replaces the whole gateway corpus with the table's rows, and in
the core corpus the files it writes, leaving others alone.
"""
import math
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
INF = math.inf
NAN = math.nan
TINY = 5e-324                       # 2^-1074, the smallest subnormal
MIN_NORMAL = 2.2250738585072014e-308
HUGE = 1.7976931348623157e308

SPECIAL = {
    "zero": 0.0, "minus_zero": -0.0, "inf": INF, "minus_inf": -INF, "nan": NAN,
    "tiny": TINY, "minus_tiny": -TINY, "subnormal": 1e-310, "min_normal": MIN_NORMAL,
    "huge": HUGE, "minus_huge": -HUGE, "minus_one": -1.0, "one_e300": 1e300,
    "one_e_minus300": 1e-300,
}

# eps where the rule changes shape.
SHAPE_EPS = {
    "underflowing": 1.9762625833649862e-323,   # 4 * 2^-1074: 0.1*eps == 0
    "smallest_valid": 2.4703282292062327e-323,  # 5 * 2^-1074: L = 745.44
    "one_e_minus300": 1e-300,
    "one": 1.0,                                 # n = 1
    "last_n_one": 2.231301601484299,
    "first_n_zero": 2.2313016014842995,
    "l_zero": 27.18281828459045,                # L == 0: beta infinite
    "l_plus_ulp": 27.182818284590443,
    "last_n_zero": 331.15451958692302,
    "first_n_minus_one": 331.15451958692307,
    "negative": -1e-10,
}

BASE = {"a": 1.0, "s": 1.0, "omega": 1.0, "eps": 1e-15}

# Costliest inputs found (a, s, omega, eps): see
# tests/robustness/evaluation_bound_test.cpp.
WORST = {
    "worst_found": (3.5039964320433344e-109, 2.2010497350661353, 5.8239802516865243e-144,
                    SHAPE_EPS["smallest_valid"]),
    "worst_smallest_eps": (1.0, 1.0, 1.0, SHAPE_EPS["smallest_valid"]),
    "worst_slow_decay": (1e-100, 1.5, 1e-12, 4.9406564584124654e-323),
    "worst_coarse_mesh": (1.0, 2.0, 1e-10, 4.9406564584124654e-323),
    "worst_continuation": (0.0, 1.8552010822754983, 1.3723011792688925e-152,
                           3.9958733588147087e-158),
}


# The outcomes the header lists for whole classes of inputs, decided before
# the rule call, at the inputs where the rule alone gave other values, and
# at the edges of the rule's domain: (a, s, eps[, omega]), omega 1 if not
# given.
OUTCOMES = {
    "tiny_negative_a": (-1e-12, 0.5, 1e-10),
    "tiny_negative_a_minus_half": (-1e-12, -0.5, 1e-10),
    "very_tiny_negative_a": (-1e-300, 0.5, 1e-15),
    "subnormal_negative_a": (-TINY, 0.5, 1e-10),
    "negative_a_huge_eps": (-1.0, 0.5, 1e300),
    "pole_unit_eps": (0.0, 2.0, 1.0),
    "pole_s3_unit_eps": (0.0, 3.0, 1.0),
    "pole_large_s_huge_eps": (0.0, 1e5, 1e300),
    "pole_large_s": (0.0, 1e5, 1e-10),
    "pole_minus_zero": (-0.0, 2.0, 1e-15),
    "s_inf_negative_a": (-1.0, INF, 1e-10),
    "s_minus_inf_below_one": (0.5, -INF, 1e-10),
    "s_inf_below_one": (0.5, INF, 1e-10),
    "s_inf_below_one_huge_eps": (0.5, INF, 1e300),
    "s_inf_at_one_tiny_eps": (1.0, INF, 1e-300),
    "s_inf_just_below_one": (0.9999999999999999, INF, 1e-15),
    "s_inf_invalid_eps": (0.5, INF, -1.0),
    "s_inf_underflowing_eps": (2.0, INF, SHAPE_EPS["underflowing"]),
    "s_inf_zero_omega": (2.0, INF, 1e-10, 0.0),
    "s_inf_nan_omega": (1.0, INF, 1.000122010707855, NAN),
    "s_nan_huge_omega": (1.0, NAN, 1e-15, -1.7976923848062907e308),
}

# A kept node table: the call it serves first (a2, s2, eps2; eps2 = 0: the
# same eps), then the input's call (a, s, omega, eps).
TABLE_SEQUENCES = {
    "table_after_long_continuation": ((1.0, 1.0, 1.0, 1e-15), (1e-300, 1.5, 0.0)),
    "table_before_long_continuation": ((1e-300, 1.5, 1.0, 1e-15), (1.0, 1.0, 0.0)),
    "table_rebuilt": ((1.0, 1.0, 1.0, 1e-15), (1.0, 1.0, 1e-10)),
    "table_after_invalid_eps": ((1.0, 1.0, 1.0, 1e-15), (1.0, 1.0, -1.0)),
    "table_accurate_series": ((0.5, 1.5, 1.0, 1e-15), (1e-300, 3.0, 0.0)),
    "table_smallest_eps": ((1.0, 1.0, 1.0, SHAPE_EPS["smallest_valid"]), (1.0, 2.0, 0.0)),
}


def pack_doubles(*values):
    return struct.pack("<%dd" % len(values), *values)


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


def core_corpus():
    order = ("a", "s", "omega", "eps")

    def core(name, **changes):
        values = dict(BASE, **changes)
        write("core", name, pack_doubles(*(values[k] for k in order)))

    core("base")
    for key in order:
        for label, value in SPECIAL.items():
            core("%s_%s" % (key, label), **{key: value})
    for label, eps in SHAPE_EPS.items():
        core("eps_%s" % label, eps=eps)
        # The same eps where the transformation is extreme.
        core("eps_%s_omega_tiny" % label, eps=eps, omega=TINY)
        core("eps_%s_omega_huge" % label, eps=eps, omega=HUGE)
        core("eps_%s_pole" % label, eps=eps, a=0.0, s=3.0)
    for name, values in WORST.items():
        write("core", name, pack_doubles(*values))
    for name, (a, s, eps, *omega) in OUTCOMES.items():
        core("outcome_" + name, a=a, s=s, eps=eps, omega=omega[0] if omega else 1.0)
    for name, (call, first) in TABLE_SEQUENCES.items():
        write("core", name, pack_doubles(*(call + first)))


# Gateway input: results, argument count, then per argument class, shape,
# dimension sizes and value (and imaginary part if complex). The seeds are
# the rows of the module's case table that the stand-in host can express.
CLASSES = ["double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32",
           "int64", "uint64", "logical", "char", "cell", "struct"]
CASES = os.path.join(HERE, "..", "gateway_cases.txt")

# The argument words of the case table (see its header): class, dimensions,
# value, imaginary part (None: real), sparse.
WORDS = {
    "pair": ("double", (1, 2), 1.0, None, False),
    "column": ("double", (2, 1), 1.0, None, False),
    "empty": ("double", (0, 0), 0.0, None, False),
    "empty_row": ("double", (1, 0), 0.0, None, False),
    "nd": ("double", (1, 1, 2), 0.0, None, False),
    "nd_cube": ("double", (2, 2, 2), 1.0, None, False),
    "nd_empty": ("double", (1, 1, 0), 0.0, None, False),
    "nd_scalar": ("double", (1, 1, 1), 1.0, None, False),
    "complex": ("double", (1, 1), 1.0, 2.0, False),
    "complex_0": ("double", (1, 1), 1.0, 0.0, False),
    "sparse": ("double", (1, 1), 1.0, None, True),
    "sparse_0": ("double", (1, 1), 0.0, None, True),
    "sparse_pair": ("double", (1, 2), 1.0, None, True),
    "sparse_complex": ("double", (1, 1), 0.0, 1.0, True),
    "char": ("char", (1, 1), 97.0, None, False),
    "char_empty": ("char", (0, 0), 0.0, None, False),
    "cell": ("cell", (1, 1), 0.0, None, False),
    "cell_empty": ("cell", (0, 0), 0.0, None, False),
    "struct": ("struct", (1, 1), 0.0, None, False),
    "struct_empty": ("struct", (0, 0), 0.0, None, False),
}
for _cls in CLASSES[1:11]:
    WORDS[_cls] = (_cls, (1, 1), 1.0, None, False)


def argument(word):
    """The fuzzer's bytes for an argument word, or None if it cannot express it."""
    if word in WORDS:
        cls, dims, value, imag, sparse = WORDS[word]
    else:
        try:
            value = float(word)
        except ValueError:
            return None
        cls, dims, imag, sparse = "double", (1, 1), None, False
    shape = (1 if imag is not None else 0) | (2 if sparse else 0) | ((len(dims) - 2) << 2)
    data = bytes([CLASSES.index(cls), shape]) + bytes(dims) + pack_doubles(value)
    if imag is not None:
        data += pack_doubles(imag)
    return data


def gateway_corpus():
    with open(CASES) as lines:
        for line in lines:
            words = line.split()
            # Only the rows of sine_power_tail: not the errors, the named
            # arrays or the rows of sine_power_tail_array and its compiled part.
            if not words or words[0].startswith("#") or words[0] in (
                    "error", "warning", "values", "cycle", "array", "kernel"):
                continue
            arrow = words.index("->")
            if any(w.startswith("only:") for w in words[arrow:]):
                continue
            arguments = [argument(w) for w in words[2:arrow]]
            if None in arguments:
                continue
            write("gateway", words[0], bytes([int(words[1]), len(arguments)]) + b"".join(arguments))


if __name__ == "__main__":
    core_corpus()
    shutil.rmtree(os.path.join(HERE, "corpus", "gateway"), ignore_errors=True)
    gateway_corpus()
