#!/usr/bin/env python3
"""Writes the stored fuzz corpus: corpus/core/, corpus/gateway/ and corpus/kernel/.

The inputs that matter: the special doubles (+-0, +-inf, NaN, subnormals,
the smallest normal, the largest finite) in each input, the eps values
where the rule changes shape (0.1*eps underflowing; the smallest eps that
does not; n = trunc(0.4 L) stepping between 1, 0 and -1 near eps = 2.23 and
331.15; L = 0 near eps = 27.18; eps = 1), the costliest inputs found; and
for the module's entry the rows of its case table (tests/gateway_cases.txt:
every error path and valid calls with special values); for the array
function's compiled part the table's rows of the function (as the
stand-in host passes them) and of the compiled part, and calls at the
edges of its checks (sizes of 64 and 65 entries, whole and not, sparse
arrays where it reads their data, every kind of THREADS and mode, tables
that start threads).

Also the inputs of the outcomes decided before the rule call (a < 0 with a
non-integer s, a = 0 with s >= 2, s = +-Inf), those where the cosine
entry's differ (a = 0 with 1 <= s < 2, a < 0 with s = 1, s = Inf at a = 0),
and calls on a kept node table after another call; for the compiled parts,
the rows of both array functions (cosine_power_tail_array's with the high
bit of the first byte set).

Input formats: see core_fuzzer.cpp, gateway_fuzzer.cpp and
kernel_fuzzer.cpp. Run from any folder; it replaces the whole gateway and
kernel corpus with the table's rows and the calls below, and in the core
corpus the files it writes, leaving others alone.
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
    # The cosine entry's own: its pole at 0 from s = 1 on, its poles at odd
    # s at tiny a, its overflow, and its rule at s + 1.
    "cosine_pole_at_zero": (0.0, 1.0, 1e-15),
    "cosine_pole_at_zero_below_two": (0.0, 1.5, 1e-10),
    "cosine_pole_inside": (-1.0, 1.0, 1e-15),
    "cosine_s_inf_at_zero": (0.0, INF, 1e-15),
    "cosine_odd_pole_tiny_a": (1e-300, 1.000000001, 1e-15),
    "cosine_odd_pole_far": (1.5, 173.0, 1e-15),
    "cosine_overflow_edge": (5.6e-309, 2.0, 1e-15),
    "cosine_rule_at_large_s": (10.0, 2e6, 1e-15),
    "cosine_even_s_negative_a": (-0.5, -2.0, 1e-15),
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
            # arrays or the rows of the array functions and their compiled
            # parts.
            if not words or words[0].startswith("#") or words[0] in (
                    "error", "warning", "values", "cycle", "array", "kernel", "cosine", "cosine_kernel"):
                continue
            arrow = words.index("->")
            if any(w.startswith("only:") for w in words[arrow:]):
                continue
            arguments = [argument(w) for w in words[2:arrow]]
            if None in arguments:
                continue
            write("gateway", words[0], bytes([int(words[1]), len(arguments)]) + b"".join(arguments))


# The compiled part's input: each argument an array (class, shape, sizes,
# up to 16 values that the elements take in turn), each size vector of the
# full form a kind byte first. The table's words as (class, dims, values,
# imaginary parts or None, sparse).
KERNEL_WORDS = {w: (c, d, [v], None if i is None else [i], sp) for w, (c, d, v, i, sp) in WORDS.items()}
KERNEL_WORDS.update({
    word: ("char", (1, len(word)), [float(ord(c)) for c in word], None, False)
    for word in ("accurate", "ACCURATE", "plain", "PLAIN", "fast")})
KERNEL_WORDS.update({
    "pair": ("double", (1, 2), [1.0, 2.0], None, False),
    "column": ("double", (2, 1), [1.0, 2.0], None, False),
    "sparse_pair": ("double", (1, 2), [1.0, 2.0], None, True),
    "sparse_holes": ("double", (1, 4), [0.0, 1.0, 0.0, 2.0], None, True),
    "sparse_zero_pair": ("double", (1, 2), [0.0], None, True),
})
SIZE_OF_ARRAY, SIZE_PADDED, SIZE_ENTRY, SIZE_FIRST, SIZE_OTHER, SIZE_ARRAY, SIZE_COLUMN, SIZE_CLASS = range(8)
MOST_RESULT_ELEMENTS = 256  # kernel_fuzzer.cpp skips larger results


def array_bytes(cls, dims, values, imag=None, sparse=False):
    """An array whose element i holds values[i % len(values)], or None."""
    if not 2 <= len(dims) <= 9 or any(d > 255 for d in dims) or not 1 <= len(values) <= 16:
        return None
    large = any(d > 3 for d in dims)
    shape = (1 if imag is not None else 0) | (2 if sparse else 0) | ((len(dims) - 2) << 2) | (32 if large else 0)
    data = bytes([CLASSES.index(cls), shape]) + bytes(dims) + bytes([len(values) - 1])
    data += pack_doubles(*values)
    if imag is not None:
        data += pack_doubles(*(imag * len(values))[:len(values)])  # one part for all
    return data


def double_array(*values, dims=None, sparse=False):
    return array_bytes("double", dims or (1, len(values)), list(values), sparse=sparse)


def kernel_words(arrays, word, full=False):
    """(class, dims, values, imag, sparse) of a table word, or None."""
    if word in arrays:
        return ("double",) + arrays[word] + (None, False)
    if word in KERNEL_WORDS:
        cls, dims, values, imag, sparse = KERNEL_WORDS[word]
        return cls, dims, values, imag, sparse and not full
    try:
        return "double", (1, 1), [float(word)], None, False
    except ValueError:
        return None


def kernel_argument(arrays, word, full=False):
    described = kernel_words(arrays, word, full)
    return None if described is None else array_bytes(*described)


def kernel_input(results, form, arguments, cosine=False):
    """The input of a call: form 0 short (5 arguments), 1 and 2 full (7 and 8
    arguments), of cosine_power_tail_array's compiled part where cosine."""
    if None in arguments:
        return None
    first = results | (128 if cosine else 0)
    head = bytes([first, form]) if form < 3 else bytes([first, 3, len(arguments)])
    return head + b"".join(arguments)


def table_arrays():
    """The table's named arrays as {word: (dims, values)}, those the input can hold."""
    arrays = {}
    with open(CASES) as lines:
        for line in lines:
            words = line.split()
            if not words or words[0] not in ("values", "cycle"):
                continue
            dims = tuple(int(d) for d in words[2].split("x"))
            if len(dims) == 1:
                dims += (1,)
            values = [float(w) for w in words[3:]] if words[0] == "values" else arrays.get(words[3], (0, None))[1]
            if values is not None and len(values) <= 16:
                arrays[words[1]] = (dims, values)
    return arrays


def expanded_count(dims):
    count = 1
    for d in range(max(len(x) for x in dims)):
        count *= max(x[d] if d < len(x) else 1 for x in dims)
    return count


def kernel_corpus():
    arrays = table_arrays()
    with open(CASES) as lines:
        for line in lines:
            words = line.split()
            if not words or words[0] not in ("array", "kernel", "cosine", "cosine_kernel"):
                continue
            arrow = words.index("->")
            if any(w.startswith("only:") for w in words[arrow:]):
                continue
            name, results, args = words[1], int(words[2]), words[3:arrow]
            # cosine_power_tail_array's compiled part: the high bit of the
            # first byte.
            cosine = words[0].startswith("cosine")
            if cosine:
                name = "cosine_" + name
            if words[0].endswith("kernel"):
                form = {5: 0, 7: 1, 8: 2}.get(len(args), 3)
                encoded = [kernel_argument(arrays, w) for w in args]
                if form in (1, 2):
                    encoded[3:6] = [None if e is None else bytes([SIZE_ARRAY]) + e for e in encoded[3:6]]
                data = kernel_input(results, form, encoded, cosine)
            else:
                # As the stand-in host passes the function's call: S, EPS
                # and A full with their sizes, THREADS or [], the mode (0
                # for the option plain, 1 otherwise).
                plain = not cosine and args[-1] in ("plain", "PLAIN")
                if plain or args[-1] in ("accurate", "ACCURATE"):
                    args = args[:-1]
                if len(args) not in (3, 4):
                    continue
                described = [kernel_words(arrays, w, full=True) for w in args[:3]]
                if None in described or expanded_count([d[1] for d in described]) > MOST_RESULT_ELEMENTS:
                    continue
                threads = args[3] if len(args) == 4 else "empty"
                encoded = [array_bytes(*d) for d in described] + [bytes([SIZE_OF_ARRAY])] * 3
                encoded += [kernel_argument(arrays, threads), double_array(0.0 if plain else 1.0)]
                data = kernel_input(3, 2, encoded, cosine)
            if data is not None:
                write("kernel", name, data)

    # Calls at the edges of the checks (named edge_...): S, EPS, A scalars
    # unless named.
    one = double_array(1.0)
    eps = double_array(1e-15)
    threads_empty = double_array(0.0, dims=(0, 0))
    size_first = bytes([SIZE_OF_ARRAY])

    def full(name, arguments, results=3, mode=None):
        arguments = list(arguments) + ([mode] if mode is not None else [])
        write("kernel", "edge_" + name, kernel_input(results, 2 if mode is not None else 1, arguments))

    # The compiled part reads these six through their data: sparse refused.
    sparse_square = double_array(0.0, dims=(255, 255), sparse=True)
    full("sparse_255x255_s", [sparse_square, eps, one, size_first, size_first, size_first, threads_empty])
    for k in range(3):
        sizes = [size_first] * 3
        sizes[k] = bytes([SIZE_CLASS, CLASSES.index("double"), 2])
        full("sparse_size_%d" % k, [one, eps, one] + sizes + [threads_empty])
        sizes[k] = bytes([SIZE_CLASS, CLASSES.index("int32"), 0])
        full("int32_size_%d" % k, [one, eps, one] + sizes + [threads_empty])
        sizes[k] = bytes([SIZE_CLASS, CLASSES.index("double"), 1])
        full("complex_size_%d" % k, [one, eps, one] + sizes + [threads_empty])
    full("sparse_holes_a", [one, eps, double_array(0.0, 1.0, 0.0, 2.0, sparse=True),
                            size_first, size_first, size_first, threads_empty], mode=one)
    # Sizes: 64 entries (the most), 65, a column, the first entry alone,
    # another argument's, entries that are not whole or not finite.
    row = double_array(0.5, 1.0, 1.5, 2.0, 2.5, 3.0)
    for n in (3, 64, 65, 71):
        full("size_padded_%d" % n, [row, eps, one, bytes([SIZE_PADDED, n]), size_first, size_first,
                                    threads_empty])
    full("size_column", [row, eps, one, bytes([SIZE_COLUMN]), size_first, size_first, threads_empty])
    full("size_first_alone", [row, eps, one, bytes([SIZE_FIRST]), size_first, size_first, threads_empty])
    full("size_of_other", [row, eps, one, bytes([SIZE_OTHER, 0]), size_first, size_first, threads_empty])
    for label, value in (("nan", NAN), ("minus_one", -1.0), ("half", 0.5), ("inf", INF),
                         ("minus_zero", -0.0), ("two_to_53", 2.0 ** 53), ("huge", 1e300)):
        full("size_entry_%s" % label, [row, eps, one, bytes([SIZE_ENTRY, 1]) + pack_doubles(value),
                                       size_first, size_first, threads_empty])
    # Empty arrays with large sizes: the result's rows and columns.
    empty = double_array(0.0, dims=(0, 0))
    for label, first, second in (("rows_over", 2147483648.0, 0.0), ("rows_most", 2147483647.0, 0.0),
                                 ("columns_over", 0.0, 2147483648.0), ("columns_huge", 0.0, 1e300)):
        full("empty_%s" % label, [empty, eps, one, bytes([SIZE_ARRAY]) + double_array(first, second),
                                  size_first, size_first, threads_empty])
    full("three_shapes", [row, double_array(1e-10, 1e-12, 1e-15, dims=(3, 1)),
                          double_array(1.0, 2.0, dims=(1, 1, 2)), size_first, size_first, size_first,
                          threads_empty])
    # An empty array may have any whole size beside its 0.
    full("empty_huge_middle", [empty, eps, one, bytes([SIZE_ARRAY]) + double_array(0.0, 1e300, 0.0),
                               size_first, size_first, threads_empty])
    full("sizes_differ", [row, double_array(1e-10, 1e-12, 1e-15), one, size_first, size_first,
                          size_first, threads_empty])
    nine = array_bytes("double", (1, 2, 1, 2, 1, 2, 1, 2, 1), [0.5, 1.0, 2.0])
    full("nine_dims", [nine, eps, double_array(1.0, 10.0, dims=(2, 1)), size_first, size_first,
                       size_first, threads_empty])
    # THREADS of every kind on tables that start threads (255 elements).
    table = array_bytes("double", (1, 255), [0.1, 0.5, 1.0, 1.5, 2.5, 3.0, -1.0, 0.0, NAN, INF, -INF])
    a_table = array_bytes("double", (1, 255), [1.0, 0.0, 0.01, 10.0, 1000.0, -1.0, -2.5, INF, NAN])
    for label, threads in (("empty", threads_empty), ("one", one), ("two", double_array(2.0)),
                           ("three", double_array(3.0)), ("64", double_array(64.0)),
                           ("inf", double_array(INF)), ("huge", double_array(1e300)),
                           ("zero", double_array(0.0)), ("minus_one", double_array(-1.0)),
                           ("half", double_array(1.5)), ("nan", double_array(NAN)),
                           ("minus_inf", double_array(-INF)), ("sparse_two", double_array(2.0, sparse=True)),
                           ("sparse_zero", double_array(0.0, sparse=True)),
                           ("sparse_empty", double_array(0.0, dims=(0, 0), sparse=True)),
                           ("complex", array_bytes("double", (1, 1), [2.0], [1.0])),
                           ("int32", array_bytes("int32", (1, 1), [2.0])), ("pair", double_array(1.0, 2.0)),
                           ("logical", array_bytes("logical", (1, 1), [1.0]))):
        full("threads_%s" % label, [table, eps, one, size_first, size_first, size_first, threads])
    full("threads_table_both", [table, double_array(1e-10), a_table, size_first, size_first, size_first,
                                double_array(4.0)])
    # The mode: 0, 1 and others.
    large_a = double_array(1e12)
    for label, mode in (("zero", double_array(0.0)), ("one", one), ("minus_zero", double_array(-0.0)),
                        ("two", double_array(2.0)), ("nan", double_array(NAN)),
                        ("sparse_one", double_array(1.0, sparse=True)),
                        ("sparse_zero", double_array(0.0, sparse=True)), ("pair", double_array(0.0, 1.0)),
                        ("int32", array_bytes("int32", (1, 1), [1.0])),
                        ("logical", array_bytes("logical", (1, 1), [1.0])),
                        ("empty", threads_empty)):
        full("mode_%s" % label, [one, eps, large_a, size_first, size_first, size_first, threads_empty],
             mode=mode)
    full("mode_one_table", [table, double_array(1e-10), a_table, size_first, size_first, size_first,
                            threads_empty], mode=one)
    # The short form, in both modes: sparse and full scalars, THREADS of
    # several kinds, the cases it declines, and modes it refuses.
    cell_empty = array_bytes("cell", (0, 0), [0.0])
    zero, two = double_array(0.0), double_array(2.0)
    for label, arguments in (("scalars", [one, eps, large_a, threads_empty]),
                             ("sparse_zero_a", [one, eps, double_array(-0.0, sparse=True), threads_empty]),
                             ("sparse_s", [double_array(1.5, sparse=True), eps, one, threads_empty]),
                             ("threads_four", [one, eps, large_a, double_array(4.0)]),
                             ("threads_inf", [one, eps, one, double_array(INF)]),
                             ("threads_sparse", [one, eps, one, double_array(2.0, sparse=True)]),
                             ("threads_zero", [one, eps, one, zero]),
                             ("threads_char", [one, eps, one, array_bytes("char", (1, 5), [112.0, 108.0, 97.0,
                                                                                          105.0, 110.0])]),
                             ("threads_cell", [one, eps, one, cell_empty]),
                             ("pair_s", [double_array(1.0, 2.0), eps, one, threads_empty]),
                             ("pair_s_threads_zero", [double_array(1.0, 2.0), eps, one, zero]),
                             ("complex_eps", [one, array_bytes("double", (1, 1), [1e-15], [0.0]), one,
                                              threads_empty]),
                             ("single_a", [one, eps, array_bytes("single", (1, 1), [1.0]), threads_empty])):
        for mode_label, mode in (("plain", zero), ("accurate", one)):
            write("kernel", "edge_short_%s_%s" % (label, mode_label), kernel_input(2, 0, arguments + [mode]))
        write("kernel", "edge_short_%s_3_results" % label, kernel_input(3, 0, arguments + [one]))
    for label, mode in (("two", two), ("empty", threads_empty), ("pair", double_array(0.0, 1.0)),
                        ("sparse_one", double_array(1.0, sparse=True)), ("nan", double_array(NAN)),
                        ("int32", array_bytes("int32", (1, 1), [1.0]))):
        write("kernel", "edge_short_mode_%s" % label, kernel_input(2, 0, [one, eps, one, zero, mode]))
    write("kernel", "edge_short_four_arguments", kernel_input(2, 3, [one, eps, one, cell_empty]))
    # The option after the mode: a char array, or anything else (refused).
    plain_text = array_bytes("char", (1, 5), [112.0, 108.0, 97.0, 105.0, 110.0])
    for label, option in (("plain", plain_text), ("plain_codes", double_array(112.0, 108.0, 97.0, 105.0, 110.0)),
                          ("int8_codes", array_bytes("int8", (1, 5), [112.0, 108.0, 97.0, 105.0, 110.0])),
                          ("char_empty", array_bytes("char", (0, 0), [0.0])), ("cell", cell_empty)):
        write("kernel", "edge_short_option_%s" % label, kernel_input(2, 3, [one, eps, large_a, zero, zero, option]))
        write("kernel", "edge_short_option_%s_table" % label,
              kernel_input(2, 3, [double_array(1.0, 2.0), eps, one, threads_empty, one, option]))


if __name__ == "__main__":
    core_corpus()
    for folder in ("gateway", "kernel"):
        shutil.rmtree(os.path.join(HERE, "corpus", folder), ignore_errors=True)
    gateway_corpus()
    kernel_corpus()
