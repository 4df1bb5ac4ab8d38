#!/usr/bin/env python3
"""Writes the benchmark report (Markdown) and the work-precision diagram (gnuplot) from the data of one run of
scripts/bench.sh in DATA_DIR: ratios.tsv (ratio_driver), benchmark.json (Google Benchmark), work_precision.tsv,
instructions.tsv (callgrind), octave_timing.tsv, octave_work_precision.tsv, array_throughput.tsv, one_element.tsv,
small_tables.tsv (bench_small_tables_in_octave), shared_nodes.tsv (shared_nodes against the starting commit, or a
SKIPPED line), regions.tsv (bench/regions.cpp), accuracy_regions.tsv (bench/accuracy --regions),
machine.txt.

Usage: make_report.py DATA_DIR REPORT_MD DIAGRAM_PNG   (standard library and gnuplot only)
"""
import csv, json, math, os, subprocess, sys

FLOOR_MAX, FLOOR_AT_1_1E15_1, SPREAD_AIM = 1.30, 1.25, 0.05  # module/floor medians; half-IQR / median
ACCURATE_MEDIAN_MAX, ACCURATE_Q25_MAX = 0.97, 1.00  # accurate/module: median of the cases; each lower quartile
QAWF_TIME_MAX, QAWF_EVALS_MAX, INSTRUCTIONS_MAX, INTEGRAL_SPEEDUP = 0.25, 0.2, 1.25, 1000
ARRAY_VS_ARRAYFUN, ARRAY_SCALING = 2.0, 0.7  # one thread / arrayfun; all threads / (threads × one thread)
ONE_ELEMENT_MAX = 3.0  # Octave: a one-element call of an array function, in any form / a sine_power_tail call
TABLE_SPEEDUP_MIN = 1.10  # one thread, a table with one eps: the starting commit's time / today's (the node table)
# Time on all usable cores / time on one thread, at that size: at most SMALL_TABLE_MAX with 'plain' (whose elements
# cost a thread's start in tens), and at most SMALL_TABLE_DEFAULT_MAX by the default (no slower than one thread,
# beyond the noise of a round: its elements cost about a tenth as much, and 1000 of them less than two threads).
SMALL_TABLE_ELEMENTS, SMALL_TABLE_MAX, SMALL_TABLE_DEFAULT_MAX = 1000, 0.5, 1.05
ACCURATE_VECTOR_MAX = 0.75  # accurate/module with vector math: median over the cases at 1e-10 and 1e-15
AFTER_BEFORE_MAX = 1.02  # the routine's single call: today's time / the starting commit's
BIT_SWEEP_MIN = 100000  # random elements in the sweep of bit-identity against the starting commit
# The accurate entry by regions: accurate/plain time per call, median over rounds, for each input set of
# bench/regions.cpp (the start of its name) at eps = 1e-10 and 1e-15; the middle band's aim beside its limit.
REGIONS_MAX = [("benchmark table", {"1e-10": 0.18, "1e-15": 0.30}), ("s in [0.1, 3], a log-uniform in [1e-3, 1]", 0.10),
               ("s in [-3, 6], a log-uniform in [60, 1e6]", 0.06), ("s in [-0.9, 6], a in [3, 30]", 1.00),
               ("s in [-3, -1], a in [3, 30]", 2.5)]
REGIONS_MIDDLE_AIM = 0.40
# The cosine entry: cosine/accurate time per call on the benchmark table at both eps, median over rounds.
COSINE_MAX = 1.2

# Why the accurate entry has no vector math (the first trial's figures are in the commit that reverted it).
VECTOR_MATH_DROPPED = ("vector math was dropped: the vector `pow` gained 1.24–1.25× on the accurate entry in two trials "
                       "(AMD EPYC with AVX2, before and after the rule's and the sine's own speed-ups), below the 1.25× "
                       "needed to keep it: the powers are about half of the call, and the vector `pow` is about 2× as "
                       "fast as glibc's per point there")
# Where the rest of bit-identity is checked: the tests CI runs.
CI_BIT_CHECKS = ("every reference row and pinned call is checked in CI (`tests/quadrature_test.cpp`: ReferenceTable, "
                 "PinnedCallTest, NodeTable (a kept node table gives the bits of single calls); "
                 "`tests/octave/array_threads_in_octave.m`: all cores and one thread give the same bits)")

# Why a target can be missed: what the method of each contender implies, whatever the run.
NOTES = """- *Module against the floor.* Both evaluate the same points in the same calls (blocks: the powers, then the
  sines); beyond that the rule computes, per node of its main branch, one `exp`, one `sqrt` and two divisions, and
  sums its terms: that work is the excess over 1 of both ratios, time and instructions. At a = 0 many points lie so
  close to 0 that `pow` and `sin` cost less there: the floor gains, the rule's own work does not, and the instruction
  ratio is highest at a = 0. The machine is shared and its speed changes over time; a ratio taken per round cancels
  what lasts longer than a round, and a wide interquartile range shows a change within rounds.
- *Module against QAWF.* One QAWF evaluation is a `pow` alone (it takes the weight sin(x) into its Chebyshev moments),
  one module evaluation a `pow` and a `sin`. QAWF's evaluations fall as a grows (x^(−s) varies less over a cycle);
  the module's depend on eps alone. At 1e-15 QAWF stops at its iteration limit (its status in the tables).
- *The module's accuracy at 1e-15.* The rule scales its error bound from the sum of the absolute values of its terms,
  which exceeds |I| where the oscillations cancel; at a = 1000 the nodes a + x are rounded to the spacing of doubles
  near a, which limits any evaluation there to about 1e-12 relative (`quadrature/sine_power_tail_integral.h`).
- *Octave's integrators* map [a, ∞) to a finite interval, where the oscillations pile up at its end: `quadgk` stops
  at its limit of 650 subintervals with a warning, `integral` returns a wrong value without one."""


def rows(data, name):
    with open(os.path.join(data, name), newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def key(r):
    return r.get("method"), float(r["s"]), float(r["a"]), "%g" % float(r["eps"])


def gb_times(path):
    """{(method, s, a, eps): ns} from Google Benchmark's JSON (medians, or the single runs of a quick run)."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {(b["run_name"].split("/")[0], b["s"], b["a"], "%g" % b["eps"]): b["real_time"] * scale[b["time_unit"]]
            for b in runs if b.get("aggregate_name", "median") == "median"}


def sci(x):
    return "%.1e" % float(x)


def name(k):
    return "(%g, %s, %g)" % (k[0], k[2], k[1])  # (s, eps, a), the module's order of arguments


def spread(r, column):
    return "%.3f [%.3f–%.3f]" % tuple(float(r[column + q]) for q in ("", "_q25", "_q75"))


def half_iqr(r, column):
    return (float(r[column + "_q75"]) - float(r[column + "_q25"])) / 2 / float(r[column])


def verdict(value, limit, at_least=False):
    if value >= limit if at_least else value <= limit:
        return "**met**"
    factor = value / limit
    return "**missed** by %.0f %%" % (100 * abs(factor - 1)) if 0.5 <= factor <= 2 else \
        "**missed** (%.2g × the limit)" % factor


def table(header, body):
    return ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)] + ["| " + " | ".join(r) + " |" for r in body]


def targets(cases, ratio, wp, instr, octave, array, one_element, shared_nodes, small_tables):
    """The targets in words written from the constants above, what each asks, its worst measured case and the verdict."""
    at10, at15 = [c + ("1e-10",) for c in cases], [c + ("1e-15",) for c in cases]
    body = []

    def row(words, asks, measured, limit, at_least=False, none="not measured"):  # measured: {case: (value, text)}
        if not measured:
            return body.append([words, asks, none, ""])
        k = (min if at_least else max)(measured, key=lambda k: measured[k][0])
        body.append([words, asks, ("worst " if len(measured) > 1 else "") + measured[k][1],
                     verdict(measured[k][0], limit, at_least)])

    def ratios(column, keys):
        return {k: (float(ratio[k][column]), name(k) + " " + spread(ratio[k], column)) for k in keys}

    qawf_ok = [k for k in at10 if wp[("qawf",) + k]["status"] == "success"]
    instructions = {k: instr[("module",) + k] / instr[("floor",) + k] for k in at10 + at15 if ("floor",) + k in instr}
    evaluations = {k: float(wp[("module",) + k]["evaluations"]) / float(wp[("qawf",) + k]["evaluations"]) for k in at10}
    row("The module within %g× of the floor" % FLOOR_MAX, "module/floor time ≤ %.2f in each case at 1e-10 and 1e-15 (median "
        "over rounds)" % FLOOR_MAX, ratios("module_floor", at10 + at15), FLOOR_MAX)
    row("", "module/floor time ≤ %.2f at (1, 1e-15, 1)" % FLOOR_AT_1_1E15_1,
        ratios("module_floor", [(1.0, 1.0, "1e-15")]), FLOOR_AT_1_1E15_1)
    row("", "its interquartile range within ±%.0f %% (aim)" % (100 * SPREAD_AIM), {k: (half_iqr(
        ratio[k], "module_floor"), "%s ±%.1f %%" % (name(k), 100 * half_iqr(ratio[k], "module_floor")))
        for k in at10 + at15}, SPREAD_AIM)
    row("", "module/floor instructions ≤ %.2f (callgrind)" % INSTRUCTIONS_MAX,
        {k: (v, "%s %.3f" % (name(k), v)) for k, v in instructions.items()}, INSTRUCTIONS_MAX)
    row("At 1e-10 at least %g× faster than QAWF with at most %g %% of its evaluations"
        % (1 / QAWF_TIME_MAX, 100 * QAWF_EVALS_MAX),
        "module/QAWF time ≤ %.2f in each case (median over rounds)" % QAWF_TIME_MAX,
        ratios("module_qawf", qawf_ok), QAWF_TIME_MAX)
    row("", "module/QAWF time ≤ %.2f at (1, 1e-10, 1)" % QAWF_TIME_MAX,
        ratios("module_qawf", [k for k in qawf_ok if k == (1.0, 1.0, "1e-10")]), QAWF_TIME_MAX)
    row("", "module/QAWF evaluations ≤ %.1f in each case" % QAWF_EVALS_MAX,
        {k: (v, "%s %.3f" % (name(k), v)) for k, v in evaluations.items()}, QAWF_EVALS_MAX)
    keys = [k for k in at10 + at15 if ratio[k].get("accurate_module")]
    accurate = None  # accurate/module: the median over the cases, and its text
    if keys:
        values = sorted(float(ratio[k]["accurate_module"]) for k in keys)
        median = (values[len(values) // 2] + values[(len(values) - 1) // 2]) / 2
        accurate = (median, "median of %d: %.3f" % (len(keys), median))
        row("The accurate entry at no extra cost", "median over the cases at 1e-10 and 1e-15 of accurate/module "
            "time ≤ %.2f" % ACCURATE_MEDIAN_MAX, {"median": accurate}, ACCURATE_MEDIAN_MAX)
        row("", "accurate/module lower quartile ≤ %.2f in each case" % ACCURATE_Q25_MAX,
            {k: (float(ratio[k]["accurate_module_q25"]), "%s %.3f" % (name(k), float(ratio[k]["accurate_module_q25"])))
             for k in keys}, ACCURATE_Q25_MAX)
    failures = {}
    for words, peer, keys, module, fails in (
            ("At 1e-15 the module meets the tolerance where QAWF reports failure", "QAWF", at15, wp,
             lambda k: wp[("qawf",) + k]["status"] != "success"),
            ("In Octave at least %d× faster than `integral` at 1e-10 with the tolerance met where `integral` "
             "misses it" % INTEGRAL_SPEEDUP, "`integral`", at10, octave, lambda k: float(octave[("integral",) + k]["rel_err"]) > 1e-10)):
        failed = failures[peer] = [k for k in keys if fails(k)]
        missed = [k for k in failed if float(module[("module",) + k]["rel_err"]) > float(k[2])]
        body.append([words, "module rel err ≤ eps where %s fails" % peer, "%s fails in %d of %d cases; the module "
                     "misses eps in %d of them%s" % (peer, len(failed), len(keys), len(missed), "".join(
                         ", %s %s (absolute %s, reported %s)" % ((name(k),) + tuple(sci(module[("module",) + k].get(
                             column, "nan")) for column in ("rel_err", "abs_err", "reported_err"))) for k in missed)),
                     "**missed** in %d of %d" % (len(missed), len(failed)) if missed else "**met**"])
    row("", "integral/module time ≥ %d where `integral` meets 1e-10 (no speed ratio against a wrong answer)"
        % INTEGRAL_SPEEDUP, {k: (v, "%s %.0f" % (name(k), v)) for k in at10 if k not in failures["`integral`"] for v in [
            float(octave[("integral",) + k]["seconds_per_call"]) / float(octave[("module",) + k]["seconds_per_call"])]},
        INTEGRAL_SPEEDUP, True, none="nowhere: `integral` misses 1e-10 in every case")
    for eps in sorted({r["eps"] for r in array}, key=float, reverse=True):
        threaded = [r for r in array if r["eps"] == eps and r["method"] == "array"]
        one, most = (f(threaded, key=lambda r: int(r["threads"])) for f in (min, max))
        n = int(most["threads"])
        row("`sine_power_tail_array`: one thread at least %g× `arrayfun`" % ARRAY_VS_ARRAYFUN, "at %s (median over rounds)" % eps,
            {eps: (float(one["vs_arrayfun_median"]), "%.2f" % float(one["vs_arrayfun_median"]))}, ARRAY_VS_ARRAYFUN, True)
        row("`sine_power_tail_array`: all threads at least %g × threads × the one-thread rate, on a machine with "
            "that many idle cores" % ARRAY_SCALING, "at %s, %d threads: ≥ %.1f × one thread" % (eps, n, ARRAY_SCALING * n),
            {eps: (float(most["vs_one_thread_median"]), "%.2f (load %s on %s cores)" % (
                float(most["vs_one_thread_median"]), most["load_before"], most["cores_online"]))},
            ARRAY_SCALING * n, True)
    row("Octave: every one-element form of `sine_power_tail_array` and `cosine_power_tail_array` at most %g× a "
        "`sine_power_tail` call" % ONE_ELEMENT_MAX, "each form (no option, THREADS, 'plain', 'accurate', THREADS and "
        "an option; I or [I, E]) "
        "over [I, E] = sine_power_tail, time ratio ≤ %g at %s (median over interleaved rounds)" % (
            ONE_ELEMENT_MAX, " and ".join(dict.fromkeys(one_element_case(r) for r in one_element)) or "its cases"),
        {(one_element_function(r), one_element_case(r), r["form"], r["results"]): (
            float(r["ratio_median"]), "%s %s: %s [%s–%s] over %s rounds "
         "of %s calls (%s µs against %s µs; load %s–%s)%s" % ((one_element_case(r), one_element_form(r)) + tuple(
             r[c] for c in ("ratio_median", "ratio_q25", "ratio_q75", "rounds", "calls_per_batch", "array_us_median",
                            "scalar_us_median", "load_before", "load_after")) + (
             "" if r["same_bits"] == "yes" else "; **other bits** than it promises",)))
         for r in one_element}, ONE_ELEMENT_MAX)
    shared_rows, shared_missing = shared_nodes
    start = shared_rows[0]["before_commit"] if shared_rows else "the starting commit"

    def shared(what):  # a table is all elements per round; single calls are a batch of them per round
        return {r["eps"]: (float(r["ratio_median"]), "(%s) %s [%s–%s] over %s rounds of %d %s" % (tuple(
            r[c] for c in ("eps", "ratio_median", "ratio_q25", "ratio_q75", "rounds")) + ((total, "elements") if
            what == "table_speedup" else (total // int(r["rounds"]), "calls")))) for r in shared_rows
            if r["what"] == what for total in [int(r["same_bits"].split("/")[1])]}

    def conditions():
        r = shared_rows[0]
        return " (%s, %s; load %s–%s)" % (r["cpu"], "pinned: " + r["pinned"], r["load_before"], r["load_after"])

    def with_conditions(measured):
        return {k: (v, text + conditions()) for k, (v, text) in measured.items()}

    row("One thread, a table with one eps: at least %g× the rate of %s (the node table)" % (TABLE_SPEEDUP_MIN, start),
        "%s's time / today's time ≥ %.2f on a table of random elements, by the plain rule, at 1e-10 and 1e-15 "
        "(median over interleaved rounds)" % (start, TABLE_SPEEDUP_MIN),
        with_conditions(shared("table_speedup")) if shared_rows else {}, TABLE_SPEEDUP_MIN, True, none=shared_missing)
    small_rows, small_missing = small_tables

    def small(r):  # the ratio and the times at one size and eps
        return "%s [%s–%s]" % tuple(r[c] for c in ("ratio_median", "ratio_q25", "ratio_q75"))
    for mode, limit, words in (("plain", SMALL_TABLE_MAX, "with 'plain' at most %g× the time on one thread"),
                               ("default", SMALL_TABLE_DEFAULT_MAX, "by the default at most %g× the time on one thread")):
        small_measured = {}
        for r in small_rows:
            if int(r["elements"]) == SMALL_TABLE_ELEMENTS and r.get("mode", "default") == mode:
                beside = "".join("; %s elements: %s" % (o["elements"], small(o)) for o in small_rows
                                 if o["eps"] == r["eps"] and o.get("mode", "default") == mode
                                 and int(o["elements"]) != SMALL_TABLE_ELEMENTS)
                small_measured[r["eps"]] = (float(r["ratio_median"]), "(%s) %s (%s ms against %s ms)%s; load %s–%s on "
                                            "%s cores" % (r["eps"], small(r), r["all_threads_ms_median"],
                                                          r["one_thread_ms_median"], beside, r["load_before"],
                                                          r["load_after"], r["cores_online"]))
        row("%d elements on all usable cores %s" % (SMALL_TABLE_ELEMENTS, words % limit),
            "Octave, THREADS = [] / THREADS = 1, time ratio ≤ %g at 1e-10 and 1e-15 (median over interleaved rounds)"
            % limit, small_measured, limit, none=small_missing)
    for i, eps in enumerate(sorted({r["eps"] for r in array}, key=float, reverse=True)):
        threaded = sorted((r for r in array if r["eps"] == eps and r["method"] == "array"), key=lambda r: int(r["threads"]))
        one, cpu = threaded[0], "busy_share_median" in threaded[0]

        def figures(r):
            return "%s: %.2f×" % (r["threads"], float(r["vs_one_thread_median"])) + (" (busy %.2f, %.2f µs)" % (
                float(r["busy_share_median"]), float(r["cpu_us_per_element_median"])) if cpu else "")
        body.append(["" if i else "Threads: the speed-up, the threads' busy share and the CPU time per element, as "
                     "the run has them",
                     "at %s, %s elements: speed-up over one thread (busy share: CPU time / (wall time × threads); "
                     "CPU time per element)" % (eps, one["elements"]),
                     "; ".join(figures(r) for r in threaded[1:]) + "; one thread %s; load %s–%s on %s cores" % (
                         "%.2f µs per element" % float(one["cpu_us_per_element_median"]) if cpu else
                         "(CPU time not measured)", one["load_before"], one["load_after"], one["cores_online"]),
                     "no target"])
    if accurate is None:
        body.append(["The accurate entry with vector math at most %g× the module's time" % ACCURATE_VECTOR_MAX,
                     "", "not measured", ""])
    else:
        body.append(["The accurate entry with vector math at most %g× the module's time" % ACCURATE_VECTOR_MAX,
                     "median over the cases at 1e-10 and 1e-15 of accurate/module time ≤ %.2f" % ACCURATE_VECTOR_MAX,
                     accurate[1] + " (without vector math)", "**missed**%s; %s" % (
                         " by %.0f %%" % (100 * (accurate[0] / ACCURATE_VECTOR_MAX - 1))
                         if accurate[0] > ACCURATE_VECTOR_MAX else "", VECTOR_MATH_DROPPED)])
    row("The module's single call no slower than at %s" % start, "today's time / %s's time ≤ %.2f per call, at 1e-10 and "
        "1e-15, interleaved in one process (median over rounds)" % (start, AFTER_BEFORE_MAX),
        with_conditions(shared("one_call_time")) if shared_rows else {}, AFTER_BEFORE_MAX, none=shared_missing)
    bits = [({"table_speedup": "table", "one_call_time": "single calls"}[r["what"]], r["eps"]) + tuple(
        int(x) for x in r["same_bits"].split("/")) for r in shared_rows]
    sweep = min((total for what, _, _, total in bits if what == "table"), default=0)
    differ = sum(total - same for _, _, same, total in bits)
    body.append(["Bit-identity of the module and of `sine_power_tail_array` with 'plain'",
                 "the same two doubles as %s on a sweep of at least %s random elements, as a table and as single "
                 "calls" % (start, "{:,}".format(BIT_SWEEP_MIN).replace(",", " ")),
                 ("; ".join("%s (%s) %d/%d" % b for b in bits) + "; " + CI_BIT_CHECKS) if bits else
                 shared_missing + "; " + CI_BIT_CHECKS,
                 "" if not bits else "**missed**: %d elements differ" % differ if differ else
                 "**missed**: a sweep of %d elements, fewer than %d" % (sweep, BIT_SWEEP_MIN) if sweep < BIT_SWEEP_MIN else "**met**"])
    return table(["target", "asks", "measured", ""], body)


def regions_section(data):
    """The accurate entry by regions (bench/regions.cpp, bench/accuracy --regions and --crossovers): its targets with
    verdicts, the regions of the benchmark table with their costs beside the floor, and its errors by method."""
    if not os.path.exists(os.path.join(data, "regions.tsv")):
        return ["", "## The accurate entry by regions", "", "not measured"]
    lines = rows(data, "regions.tsv")
    targets = [r for r in lines if r["table"] == "target"]
    body = []
    for start, limits in REGIONS_MAX:
        for r in (r for r in targets if r["inputs"].startswith(start)):
            limit = limits[r["eps"]] if isinstance(limits, dict) else limits
            aim = " (aim %.2f: %s)" % (REGIONS_MIDDLE_AIM, verdict(float(r["accurate_plain"]), REGIONS_MIDDLE_AIM)) \
                if start.startswith("s in [-0.9") else ""
            body.append([r["inputs"], r["eps"], "≤ %.2f" % limit, spread(r, "accurate_plain"),
                         "%.1f / %.1f ns" % (float(r["accurate_ns"]), float(r["plain_ns"])), spread(r, "accurate_floor"),
                         verdict(float(r["accurate_plain"]), limit) + aim])
    load = ("load average %s at its start and %s at its end" % (lines[0]["load_before"], lines[0]["load_after"])
            if "load_before" in lines[0] else "load not recorded")
    out = ["", "## The accurate entry by regions", "",
           "`sine_power_tail_integral_accurate` against `sine_power_tail_integral(a, s, 1, eps)` and the floor (one "
           "`pow` and one `sincos` per value, the least any method needs), single calls on the same 2000 random points "
           "of each input set, in interleaved batches of about %s µs over %s rounds in one process (`bench/regions.cpp`,"
           " %s): median [quartiles] of the ratio per round." % (targets[0]["batch_us"], targets[0]["rounds"], load),
           ""] + table(["inputs", "eps", "accurate/plain target", "accurate/plain", "time per call (accurate / plain)",
                        "accurate/floor", ""], body)
    regions = [r for r in lines if r["table"] == "region"]
    out += ["", "The regions of the benchmark table (1e5 values, s uniform in [0.1, 3], a log-uniform in [1e-2, 1e3]):"
            " each method's share of the values, its series terms (or steps) and rule evaluations per value, and its "
            "time on (up to 2000 of) its values against the floor and the plain routine.", ""] + table(
        ["eps", "method", "share", "terms per value", "evaluations per value", "time per call", "accurate/floor",
         "accurate/plain"],
        [[r["eps"], r["region"], "%.1f %%" % (100 * float(r["share"])), r["terms_per_value"], r["evaluations_per_value"],
          "%.1f ns (floor %.1f)" % (float(r["accurate_ns"]), float(r["floor_ns"])), spread(r, "accurate_floor"),
          spread(r, "accurate_plain")] for r in regions])
    if os.path.exists(os.path.join(data, "accuracy_regions.tsv")):
        out += ["", "Errors by method over the rows each serves of both reference tables (`bench/accuracy --regions`;"
                " relative to |I| + max(|a|, 1)^(−s)), with the plain routine's on the same rows:", ""] + table(
            ["method", "eps", "rows", "median", "worst", "worst error/err", "plain median", "plain worst",
             "terms per value"],
            [[r["method"], r["eps"], r["rows"], r["accurate_median"], r["accurate_worst"],
              r["worst_error_over_estimate"], r["plain_median"], r["plain_worst"], r["terms_per_value"]]
             for r in rows(data, "accuracy_regions.tsv")])
    if "cosine_accurate" in lines[0]:
        out += ["", "The cosine entry `cosine_power_tail_integral` against the accurate entry on the same points, in the "
                "same rounds, and C taken instead from one call of the accurate entry by C(s, a) = s·I(s + 1, a) − "
                "a^(−s)·sin a (the identity): median [quartiles] of the ratio per round.", ""] + table(
            ["inputs", "eps", "cosine/accurate target", "cosine/accurate", "time per call (cosine / accurate)",
             "identity/accurate", ""],
            [[r["inputs"], r["eps"], "≤ %.2f" % COSINE_MAX if r["inputs"].startswith("benchmark table") else "",
              spread(r, "cosine_accurate"), "%.1f / %.1f ns" % (float(r["cosine_ns"]), float(r["accurate_ns"])),
              spread(r, "identity_accurate"),
              verdict(float(r["cosine_accurate"]), COSINE_MAX) if r["inputs"].startswith("benchmark table") else ""]
             for r in targets])
    return out
def one_element_case(r):
    """(s, eps, a) of a row of one_element.tsv, with the values a cycles through."""
    a = r["a"].split(",")
    return "(%s, %s, %s)" % (r["s"], r["eps"], a[0] if len(a) == 1 else "a in " + ", ".join(a))


def one_element_function(r):
    """The array function of a row of one_element.tsv (sine_power_tail_array in runs before that column)."""
    return r.get("function") or "sine_power_tail_array"


def one_element_form(r):
    """The call of a row of one_element.tsv, as written in Octave."""
    return "%s = %s(s, eps, a%s)" % ("I" if r["results"] == "1" else "[I, E]", one_element_function(r),
                                      "" if r["form"] == "-" else ", " + r["form"])


def one_element_table(one_element):
    """Each form's time ratio to [I, E] = sine_power_tail, by case: median [quartiles] (µs per call)."""
    cases = list(dict.fromkeys(one_element_case(r) for r in one_element))
    forms = list(dict.fromkeys((one_element_function(r), r["form"], r["results"]) for r in one_element))
    cell = {(one_element_case(r), one_element_function(r), r["form"], r["results"]): "%s [%s–%s] (%s µs)" % tuple(
        r[c] for c in ("ratio_median", "ratio_q25", "ratio_q75", "array_us_median")) for r in one_element}
    scalar = {one_element_case(r): r["scalar_us_median"] for r in one_element}
    return table(["call"] + cases, [["`%s`" % one_element_form({"function": fn, "form": f, "results": n})] +
                                    [cell.get((c, fn, f, n), "") for c in cases] for fn, f, n in forms] +
                 [["`[I, E] = sine_power_tail(s, eps, a)`"] + ["1 (%s µs)" % scalar[c] for c in cases]])


def shared_nodes_data(data):
    """(rows of shared_nodes.tsv, why there are none): the node table against the starting commit."""
    path = os.path.join(data, "shared_nodes.tsv")
    if not os.path.exists(path):
        return [], "not measured"
    with open(path) as f:
        first = f.readline().strip()
    if first.startswith("SKIPPED"):
        return [], "not measured (%s)" % first
    return rows(data, "shared_nodes.tsv"), "not measured"


def small_tables_data(data):
    """(rows of small_tables.tsv, why there are none)."""
    if not os.path.exists(os.path.join(data, "small_tables.tsv")):
        return [], "not measured"
    return rows(data, "small_tables.tsv"), "not measured"


def per_evaluation(ratio, gb, wp):
    """The floor's median time per evaluation over the cases, in the ratio driver and in Google Benchmark."""
    def median(values):
        values = sorted(values)
        return (values[(len(values) - 1) // 2] + values[len(values) // 2]) / 2
    evaluations = {k: float(wp[("module",) + k]["evaluations"]) for k in ratio}
    return (median(float(ratio[k]["floor_ns"]) / n for k, n in evaluations.items()),
            median(gb[("floor",) + k] / n for k, n in evaluations.items()))


def cpp_tables(cases, ratio, wp, instr, gb):
    out = []
    for eps in sorted({k[2] for k in ratio}, key=float, reverse=True):
        body = []
        for k in (c + (eps,) for c in cases):
            m, q = wp[("module",) + k], wp[("qawf",) + k]
            body.append(["%g" % k[0], "%g" % k[1], m["evaluations"], "%.2f µs" % (gb[("module",) + k] / 1e3),
                         sci(m["rel_err"]), sci(m["reported_err"]), spread(ratio[k], "module_floor"),
                         "%.3f" % (instr[("module",) + k] / instr[("floor",) + k]) if ("floor",) + k in instr else "—",
                         q["evaluations"], sci(q["rel_err"]),
                         spread(ratio[k], "module_qawf") if q["status"] == "success" else "fails: " + q["status"]])
        out += ["", "### eps = %s" % eps, ""] + table(
            ["s", "a", "evals", "time per call", "rel err", "reported err", "module/floor time", "module/floor instr",
             "QAWF evals", "QAWF rel err", "module/QAWF time"], body)
    return out


def octave_table(cases, octave):
    body = [[eps, "%g" % c[0], "%g" % c[1], "%.1f µs" % (1e6 * float(m["seconds_per_call"])), sci(m["rel_err"]),
             sci(i["rel_err"]), i["evaluations"], sci(g["rel_err"]), "yes" if g["warnings"] else "no"]
            for eps in ("1e-06", "1e-10", "1e-15") for c in cases
            for m, i, g in [[octave[(method,) + c + (eps,)] for method in ("module", "integral", "quadgk")]]]
    return table(["eps", "s", "a", "module time", "module rel err", "integral rel err", "integral evals",
                  "quadgk rel err", "quadgk warns"], body)


def array_table(array):
    def three(r, column, form):
        return (form + " [" + form + "–" + form + "]") % tuple(float(r[column + q]) for q in ("_median", "_min", "_max"))
    return table(["eps", "method", "threads", "calls per second", "vs arrayfun", "vs one thread", "busy share",
                  "CPU time per element"], [
        [r["eps"], r["method"], r["threads"], three(r, "calls_per_second", "%.0f"), three(r, "vs_arrayfun", "%.2f"),
         three(r, "vs_one_thread", "%.2f")] + ([three(r, "busy_share", "%.2f"), "%.2f µs" % float(
             r["cpu_us_per_element_median"])] if "busy_share_median" in r else ["—", "—"]) for r in array])


def plot(cases, curves, png, data):
    """One panel per case: relative error (clamped to [1e-17, 10]) against evaluations, one curve per method."""
    dat = os.path.join(data, "work_precision_plot.dat")
    with open(dat, "w") as f:
        for c in cases:
            for method, _, _, _, rs in curves:
                f.write("# %s s=%g a=%g: evaluations, relative error, failure flag\n" % ((method,) + c))
                for r in rs:
                    if r["method"] == method and (float(r["s"]), float(r["a"])) == c:
                        e = float(r["rel_err"])
                        e = min(max(e, 1e-17), 10.0) if math.isfinite(e) else 10.0
                        failed = r.get("status", "success") not in ("success", "converged") or bool(r.get("warnings"))
                        f.write("%s %.6e %d\n" % (r["evaluations"], e, failed))
                f.write("\n\n")
    styles = ["with linespoints lc rgb '%s' pt %d ps 1.4" % (colour, pt) for _, _, colour, pt, _ in curves]
    cross = "with points lc rgb 'black' pt 2 ps 1.0"
    n_rows, key_h, title_h = (len(cases) + 2) // 3, 0.06, 0.065
    w, h = 1 / 3, (1 - key_h - title_h) / n_rows
    quoted = lambda path: "'%s'" % path.replace("'", "''")  # a gnuplot string: '' is a quote, nothing else special
    script = ["set terminal pngcairo size 1800,%d font 'DejaVu Sans,13' linewidth 1.5" % (450 * n_rows + 150),
              "set output %s" % quoted(png),
              "set multiplot title \"Work-precision: achieved relative error against integrand evaluations, "
              "requested eps = 1e-2 ... 1e-15\\n(errors below 1e-17 drawn at 1e-17, above 10 or non-finite at 10; "
              "black crosses: the method reported failure — QAWF status or quadgk warning)\" font ',15'",
              "set logscale xy", "set format x '10^{%T}'", "set format y '10^{%T}'", "set xrange [10:1e6]",
              "set yrange [3e-18:30]", "set xlabel 'integrand evaluations'", "set ylabel 'relative error'",
              "set grid", "unset key", "set size %g,%g" % (w, h)]
    for i, c in enumerate(cases):
        script += ["set origin %g,%g" % (i % 3 * w, 1 - title_h - (i // 3 + 1) * h), "set title 's = %g, a = %g'" % c,
                   "plot " + ", ".join(["%s index %d using 1:2 %s" % (quoted(dat), 3 * i + j, s) for j, s in enumerate(styles)]
                                       + ["%s index %d using 1:($3 > 0 ? $2 : 1/0) %s" % (quoted(dat), 3 * i + j, cross)
                                          for j in range(len(curves))])]
    # The key, in a strip of its own below the panels: curves outside the strip's range show only their entries.
    script += ["set origin 0,0", "set size 1,%g" % key_h, "unset logscale", "unset title", "unset grid",
               "unset border", "unset tics", "unset xlabel", "unset ylabel", "set xrange [0:1]", "set yrange [0:1]",
               "set key center center horizontal maxrows 1 font ',15' samplen 3 width 2",
               "plot " + ", ".join("2 %s title '%s'" % (s, curve[1]) for s, curve in zip(styles, curves))
               + ", 2 %s title 'reported failure'" % cross, "unset multiplot"]
    subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, check=True)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    data, report, png = sys.argv[1:]
    wp_rows, ratio_rows = rows(data, "work_precision.tsv"), rows(data, "ratios.tsv")
    wp, ratio = {key(r): r for r in wp_rows}, {key(r)[1:]: r for r in ratio_rows}
    instr = {key(r): float(r["instructions"]) for r in rows(data, "instructions.tsv") if r["instructions"]}
    octave, array = {key(r): r for r in rows(data, "octave_timing.tsv")}, rows(data, "array_throughput.tsv")
    cases = list(dict.fromkeys((float(r["s"]), float(r["a"])) for r in wp_rows))
    plot(cases, [("module", "module (sine\\_power\\_tail)", "#0072B2", 7, wp_rows),
                 ("qawf", "GSL QAWF", "#D55E00", 5, wp_rows),
                 ("quadgk", "Octave quadgk", "#009E73", 9, rows(data, "octave_work_precision.tsv"))], png, data)
    gb = gb_times(os.path.join(data, "benchmark.json"))
    with open(os.path.join(data, "machine.txt")) as f:
        machine = ["- " + line.strip() for line in f if line.strip()]
    one_element = rows(data, "one_element.tsv") if os.path.exists(os.path.join(data, "one_element.tsv")) else []
    text = [
        "# Benchmarks: sine_power_tail against the floor, QAWF and Octave's integrators", "",
        "Every number below comes from one run of `scripts/bench.sh` (machine and load at the end); raw data in "
        "`data/`, work-precision diagram in [%s](%s), the module's achieved and reported error against a in "
        "[accuracy.png](accuracy.png). Where a peer fails (QAWF's status, a relative error above eps in Octave) the "
        "report gives its error, not a speed ratio. Cases are written (s, eps, a), as the module is called."
        % (os.path.basename(png), os.path.relpath(png, os.path.dirname(report))),
        "", "## Targets", ""] + targets(cases, ratio, wp, instr, octave, array, one_element, shared_nodes_data(data), small_tables_data(data)) + \
        regions_section(data) + ["", NOTES, "",
        "## Module, floor and QAWF in C++", "",
        "Module: `sine_power_tail_integral(a, s, 1, eps)`. Floor: the bare integrand at the module's own points in "
        "the module's order of evaluation (`Floor` in `bench/bench_support.h`). QAWF: `gsl_integration_qawf` "
        "(`Qawf`, ibid.). Time ratios: `bench/ratio_driver.cpp`, the three in interleaved batches of about %s µs in "
        "shuffled order over %s rounds in one process, ratio per round, median [quartiles]. Time per call: Google "
        "Benchmark, median. Instructions: callgrind, one call. Errors against 50-digit mpmath values "
        "(`harness/reference/sine_power_tail_values.inc`). The speed of the machine, as the floor's median time per "
        "evaluation over the cases: %.1f ns in the ratio driver, %.1f ns in Google Benchmark (the same work in two "
        "processes; a shared machine can run one process slower than another, and the ratios with it)."
        % ((ratio_rows[0]["batch_us"], ratio_rows[0]["rounds"]) + per_evaluation(ratio, gb, wp))
    ] + cpp_tables(cases, ratio, wp, instr, gb) + [
        "", "## Module against Octave's `integral` and `quadgk`", "",
        "One `octave-cli` session, each integrator asked for eps with the absolute tolerance eps·|I| "
        "(`bench/octave/bench_in_octave.m`). The times of integrators that miss the tolerance are in "
        "`data/octave_timing.tsv`, not compared.", ""] + octave_table(cases, octave) + [
        "", "## Octave: a table of (s, a) by `sine_power_tail_array`", "",
        "%s pairs, computed whole by each contender in each of %s rounds (`bench/octave/bench_array_in_octave.m`); "
        "median [min–max] over the rounds, ratios within a round. Busy share: the process's CPU time (every thread) "
        "over wall time × threads; CPU time per element: the process's, median over the rounds." % (array[0]["elements"], array[0]["rounds"]), ""
    ] + array_table(array)
    if one_element:
        r = one_element[0]
        text += ["", "## Octave: one-element calls of `sine_power_tail_array`", "",
                 "Each form against `[I, E] = sine_power_tail(s, eps, a)` with the same scalars, in one `octave-cli` "
                 "session (`bench/octave/bench_one_element_in_octave.m`): per round a batch of %s calls of each form "
                 "and one of the scalar entry in turn, the forms in an order that rotates from round to round; the "
                 "time ratio per round, median [quartiles] over %s rounds, and the median time per call. Load %s–%s "
                 "on %s cores." % tuple(r[c] for c in ("calls_per_batch", "rounds", "load_before", "load_after",
                                                         "cores_online")), ""] + one_element_table(one_element)
    if os.path.exists(os.path.join(data, "figures.tsv")):
        text += ["", "## Accuracy figures the texts state", "",
                 "`bench/accuracy --figures`: each figure of the README, the help texts and the C++ header on the "
                 "accuracy of the results and of their estimate err, by the name the texts cite, against the mpmath "
                 "tables of `harness/reference/` (and closed forms). The calls are deterministic: the same lines on "
                 "every machine with the same math library. error/err is |I − exact| / err of a converged call.",
                 ""] + table(["figure", "value", "where"],
                             [["`%s`" % r["figure"]] + [r[c].replace("|", "\\|") for c in ("value", "where")]
                              for r in rows(data, "figures.tsv")])
    text += ["", "## Machine", ""] + machine + [""]
    with open(report, "w") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
