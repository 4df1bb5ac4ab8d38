#!/usr/bin/env python3
"""Writes the benchmark report (Markdown) and the work-precision diagram
(PNG, by gnuplot) from one run's data, as made by scripts/bench.sh:

  DATA/benchmark.json             Google Benchmark output of sine_power_tail_bench
                                  (times; medians of the repetitions)
  DATA/work_precision.tsv         module and QAWF: evaluations, value, errors, status
                                  at eps = 1e-2 ... 1e-15 (the same calls the timed
                                  benchmarks make, counted once)
  DATA/instructions.tsv           instructions per call counted by callgrind (module,
                                  floor, QAWF at 1e-10 and 1e-15)
  DATA/octave_timing.tsv          Octave: module, integral, quadgk timed
  DATA/octave_work_precision.tsv  Octave: quadgk at eps = 1e-2 ... 1e-15
  DATA/machine.txt                "key: value" lines about the machine

Every ratio in the report is computed from numbers of this one run.
Standard library only.

Usage: make_report.py DATA_DIR REPORT_MD DIAGRAM_PNG
"""
import csv
import json
import math
import os
import subprocess
import sys

TIMED_EPS = ["1e-06", "1e-10", "1e-15"]

# Targets from the issue that asked for these benchmarks.
FLOOR_LIMIT = 1.3      # module time / floor time, at 1e-10 and 1e-15
QAWF_SPEEDUP = 4.0     # QAWF time / module time, at 1e-10
QAWF_EVALS = 0.2       # module evaluations / QAWF evaluations, at 1e-10
INTEGRAL_SPEEDUP = 1000.0  # integral time / module time in Octave, at 1e-10


# What the tables show and why, independent of one run's numbers.
NOTES = [
    "- *Module against the floor.* Per main-branch node the rule computes one `exp`, one `sqrt`, two divisions "
    "and about 25 other operations for its two evaluations; callgrind counts it in the instruction ratio "
    "module/floor above, a measure of the rule's own work that the machine's load does not change. Cutting it further "
    "(e.g. the node weights by recurrence instead of `exp`) would change the results, which are fixed. Near the "
    "lower limit the nodes a + x round to a itself, where `pow` and `sin` are cheapest; the floor gains from "
    "that, the rule's per-node work does not. Times of the floor varied by up to about 25 % from run to run "
    "on this machine; instruction counts do not vary.",
    "- *Module against QAWF.* QAWF evaluates only f(x) = x^(−s) and takes the weight sin(x) into its Chebyshev "
    "moments: one QAWF evaluation is a `pow`, one module evaluation a `pow` and a `sin`. Its number of "
    "evaluations falls as a grows (f varies less over a cycle), the module's depends on eps alone.",
    "- *Accuracy at 1e-15.* The rule scales its error bound from the sum of the absolute values of its terms, "
    "which exceeds |I| where the oscillations cancel (small |I|, slowly decaying x^(−s)): the achieved relative "
    "error is then above eps, and the reported error says so. At a = 1000 the nodes a + x are rounded to the "
    "spacing of doubles near a, which limits any evaluation at those points to about 1e-12 relative (see "
    "`quadrature/sine_power_tail_integral.h`); the reported error does not include that rounding.",
    "- *QAWF at a = 0* is called as it is, on [0, ∞): its Chebyshev rule evaluates f(0) = ∞ and recovers by "
    "bisecting the first cycle (see its rows at a = 0 and the diagram).",
    "- *Octave's integrators* map [a, ∞) to a finite interval, where the oscillations of sin(x) pile up at its "
    "end. `quadgk` stops at its default limit of 650 subintervals with a warning; `integral` (`quadcc` for a "
    "real scalar integrand) returns a wrong value without a warning and has no error output. Both run with "
    "their default limits, as a user calls them.",
]


def key(s, a, eps):
    return (float(s), float(a), "%g" % float(eps))


def read_tsv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def read_benchmarks(path):
    """{(method, s, a, eps): median real time in ns} from Google Benchmark's JSON."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times, repetitions = {}, 1
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        repetitions = max(repetitions, int(b.get("repetitions", 1)))
        method, *fields = b["run_name"].split("/")
        values = dict(field.split("=") for field in fields)
        times[(method,) + key(values["s"], values["a"], values["eps"])] = b["real_time"] * scale[b["time_unit"]]
    return times, repetitions, data["context"]


def by_key(rows, method=None):
    return {(r["method"],) + key(r["s"], r["a"], r["eps"]): r for r in rows if method in (None, r["method"])}


def cases_of(rows):
    seen = []
    for r in rows:
        case = (float(r["s"]), float(r["a"]))
        if case not in seen:
            seen.append(case)
    return seen


def num(text):
    return float(text)


def sci(x, digits=1):
    if isinstance(x, str):
        x = float(x)
    if math.isnan(x):
        return "—"
    if math.isinf(x):
        return "inf" if x > 0 else "−inf"
    if x == 0:
        return "0"
    return "%.*e" % (digits, x)


def duration(ns):
    if ns < 1e3:
        return "%.0f ns" % ns
    if ns < 1e6:
        return "%.2f µs" % (ns / 1e3)
    if ns < 1e9:
        return "%.2f ms" % (ns / 1e6)
    return "%.2f s" % (ns / 1e9)


def ratio(x):
    return "%.3g" % x if math.isfinite(x) else "—"


def case_cells(case):
    return ["%g" % case[0], "%g" % case[1]]


def meets(rel_err, eps):
    return math.isfinite(rel_err) and rel_err <= float(eps)


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def cpp_section(cases, times, wp):
    out = []
    for eps in TIMED_EPS:
        rows = []
        for case in cases:
            k = case + (eps,)
            mod, qawf = wp[("module",) + k], wp[("qawf",) + k]
            tm, tf, tq = times[("module",) + k], times[("floor",) + k], times[("qawf",) + k]
            rows.append(case_cells(case) + [
                mod["evaluations"], duration(tm), sci(mod["rel_err"]), sci(mod["reported_err"]), mod["status"],
                duration(tf), ratio(tm / tf),
                qawf["evaluations"], duration(tq), sci(qawf["rel_err"]), sci(qawf["reported_err"]), qawf["status"],
                ratio(tm / tq), ratio(num(mod["evaluations"]) / num(qawf["evaluations"])),
            ])
        out.append("### eps = %g\n" % float(eps))
        out.append(table(["s", "a", "module evals", "module time", "module rel err", "module err", "module status",
                          "floor time", "module/floor", "QAWF evals", "QAWF time", "QAWF rel err", "QAWF abserr",
                          "QAWF status", "module/QAWF time", "module/QAWF evals"], rows))
        out.append("")
    return out


def octave_section(cases, octave):
    out = []
    for eps in TIMED_EPS:
        rows = []
        for case in cases:
            k = case + (eps,)
            mod, itg, gk = (octave[(m,) + k] for m in ("module", "integral", "quadgk"))
            tm, ti, tg = (1e9 * num(r["seconds_per_call"]) for r in (mod, itg, gk))
            rows.append(case_cells(case) + [
                duration(tm), sci(mod["rel_err"]), sci(mod["reported_err"]), mod["warnings"] or "none",
                itg["evaluations"], duration(ti), sci(itg["rel_err"]), itg["warnings"] or "none",
                gk["evaluations"], duration(tg), sci(gk["rel_err"]), sci(gk["reported_err"]),
                gk["warnings"] or "none",
                ratio(ti / tm), ratio(tg / tm),
            ])
        out.append("### eps = %g\n" % float(eps))
        out.append(table(["s", "a", "module time", "module rel err", "module err", "module warnings",
                          "integral evals", "integral time", "integral rel err", "integral warnings",
                          "quadgk evals", "quadgk time", "quadgk rel err", "quadgk err", "quadgk warnings",
                          "integral/module time", "quadgk/module time"], rows))
        out.append("")
    return out


def instruction_ratios(instructions, cases, eps, numerator, denominator):
    """'(s, a) ratio' for the cases where callgrind counted both methods."""
    parts = []
    for c in cases:
        n, d = instructions.get((numerator,) + c + (eps,)), instructions.get((denominator,) + c + (eps,))
        if n and d:
            parts.append("(%g, %g) %.2f" % (c + (n / d,)))
    return ", ".join(parts) or "not counted"


def instruction_section(cases, instructions):
    rows = []
    for eps in ("1e-10", "1e-15"):
        for c in cases:
            m, f, q = (instructions.get((method,) + c + (eps,)) for method in ("module", "floor", "qawf"))
            if not (m and f and q):
                continue
            rows.append(["%g" % float(eps)] + case_cells(c) + ["%.0f" % m, "%.0f" % f, "%.0f" % q,
                                                               ratio(m / f), ratio(q / m)])
    if not rows:
        return ["Not counted in this run."]
    return [table(["eps", "s", "a", "module", "floor", "QAWF", "module/floor", "QAWF/module"], rows)]


def targets_section(cases, times, wp, octave, instructions):
    out = []

    def verdict(flags):
        met = sum(flags)
        return "**met** in all %d cases" % met if met == len(flags) else \
            "**missed** in %d of %d cases" % (len(flags) - met, len(flags))

    # 1. Module time within 1.3x of the floor at 1e-10 and 1e-15.
    out.append("1. *Module time per call within %.1f× of the floor, for every case at 1e-10 and 1e-15.*" % FLOOR_LIMIT)
    flags, parts = [], []
    for eps in ("1e-10", "1e-15"):
        values = [times[("module",) + c + (eps,)] / times[("floor",) + c + (eps,)] for c in cases]
        flags += [v <= FLOOR_LIMIT for v in values]
        parts.append("at %g: %s (max %s)" % (float(eps), ", ".join(
            "(%g, %g) %.2f" % (c + (v,)) for c, v in zip(cases, values)), ratio(max(values))))
    out.append("   Measured module/floor: " + "; ".join(parts) + ". " + verdict(flags) + ".")
    out.append("   Instructions per call (callgrind), module/floor: at 1e-10: %s; at 1e-15: %s." % (
        instruction_ratios(instructions, cases, "1e-10", "module", "floor"),
        instruction_ratios(instructions, cases, "1e-15", "module", "floor")))

    # 2. At 1e-10: >= 4x faster than QAWF, <= 1/5 of its evaluations.
    eps = "1e-10"
    speedups = [times[("qawf",) + c + (eps,)] / times[("module",) + c + (eps,)] for c in cases]
    evals = [num(wp[("module",) + c + (eps,)]["evaluations"]) / num(wp[("qawf",) + c + (eps,)]["evaluations"])
             for c in cases]
    out.append("2. *At 1e-10: at least %g× faster than QAWF and at most a fifth of its evaluations.*" % QAWF_SPEEDUP)
    out.append("   QAWF/module time: " + ", ".join("(%g, %g) %.1f" % (c + (v,)) for c, v in zip(cases, speedups))
               + " (min %s): %s." % (ratio(min(speedups)), verdict([v >= QAWF_SPEEDUP for v in speedups])))
    out.append("   Module/QAWF evaluations: " + ", ".join("(%g, %g) %.2f" % (c + (v,)) for c, v in zip(cases, evals))
               + " (max %s): %s." % (ratio(max(evals)), verdict([v <= QAWF_EVALS for v in evals])))
    out.append("   Instructions per call (callgrind), QAWF/module: " +
               instruction_ratios(instructions, cases, eps, "qawf", "module") + ".")
    per_eval = ["(%g, %g) %.0f / %.0f / %.0f" % (c + (
        times[("qawf",) + c + (eps,)] / num(wp[("qawf",) + c + (eps,)]["evaluations"]),
        times[("floor",) + c + (eps,)] / num(wp[("module",) + c + (eps,)]["evaluations"]),
        times[("module",) + c + (eps,)] / num(wp[("module",) + c + (eps,)]["evaluations"]))) for c in cases]
    out.append("   Time per evaluation in ns, QAWF / floor / module (QAWF evaluates pow(x, −s) alone and takes "
               "sin(x) into its Chebyshev moments; the module and the floor evaluate pow(x, −s)·sin(x)): "
               + ", ".join(per_eval) + ".")

    # 3. At 1e-15: the module meets the tolerance where QAWF reports failure.
    eps = "1e-15"
    out.append("3. *At 1e-15: the module meets the tolerance where QAWF reports failure.*")
    failed = [c for c in cases if wp[("qawf",) + c + (eps,)]["status"] != "success"]
    lines = []
    for c in failed:
        mod, qawf = wp[("module",) + c + (eps,)], wp[("qawf",) + c + (eps,)]
        lines.append("(%g, %g): QAWF \"%s\" (rel err %s), module rel err %s, %s" % (
            c + (qawf["status"], sci(qawf["rel_err"]), sci(mod["rel_err"]),
                 "met" if meets(num(mod["rel_err"]), eps) else "missed")))
    out.append("   QAWF reports failure in %d of %d cases. " % (len(failed), len(cases)) + "; ".join(lines) + ". "
               + (verdict([meets(num(wp[("module",) + c + (eps,)]["rel_err"]), eps) for c in failed])
                  if failed else "Not applicable") + ".")
    honest = [(c, num(wp[("module",) + c + (eps,)]["abs_err"]), num(wp[("module",) + c + (eps,)]["reported_err"]))
              for c in cases]
    out.append("   The module's actual error |value − I| against its reported error at 1e-15: " + ", ".join(
        "(%g, %g) %s ≤ %s" % (c + (sci(actual), sci(reported))) if actual <= reported else
        "(%g, %g) %s > %s" % (c + (sci(actual), sci(reported))) for c, actual, reported in honest)
        + ": within it in %d of %d cases." % (sum(actual <= reported for _, actual, reported in honest), len(cases)))

    # 4. Octave: >= 1000x faster than integral at 1e-10; tolerance met where integral misses.
    eps = "1e-10"
    out.append("4. *In Octave: at least %g× faster than `integral` at 1e-10, with the tolerance met where "
               "`integral` misses it.*" % INTEGRAL_SPEEDUP)
    speedups = [num(octave[("integral",) + c + (eps,)]["seconds_per_call"])
                / num(octave[("module",) + c + (eps,)]["seconds_per_call"]) for c in cases]
    out.append("   integral/module time: " + ", ".join("(%g, %g) %.0f" % (c + (v,)) for c, v in zip(cases, speedups))
               + " (min %s): %s." % (ratio(min(speedups)), verdict([v >= INTEGRAL_SPEEDUP for v in speedups])))
    missed = [c for c in cases if not meets(num(octave[("integral",) + c + (eps,)]["rel_err"]), eps)]
    flags = [meets(num(octave[("module",) + c + (eps,)]["rel_err"]), eps) for c in missed]
    out.append("   `integral` misses 1e-10 in %d of %d cases (%s); the module's tolerance there: %s." % (
        len(missed), len(cases), ", ".join("(%g, %g) rel err %s" % (c + (sci(octave[("integral",) + c + (eps,)]["rel_err"]),))
                                           for c in missed) or "none",
        verdict(flags) if missed else "not applicable"))
    return out


def plot(cases, wp_rows, quadgk_rows, png, data_dir):
    """The work-precision diagram: one panel per case, one curve per method."""
    floor_err, ceiling_err = 1e-17, 10.0
    methods = [("module", "module (sine\\_power\\_tail)", wp_rows, "#0072B2", 7),
               ("qawf", "GSL QAWF", wp_rows, "#D55E00", 5),
               ("quadgk", "Octave quadgk", quadgk_rows, "#009E73", 9)]
    dat = os.path.join(data_dir, "work_precision_plot.dat")
    with open(dat, "w") as f:
        for case in cases:
            for method, _, rows, _, _ in methods:
                f.write("# %s s=%g a=%g: evaluations, relative error (clamped), failure flag\n" % ((method,) + case))
                for r in rows:
                    if r["method"] != method or (float(r["s"]), float(r["a"])) != case:
                        continue
                    err = num(r["rel_err"])
                    err = ceiling_err if not math.isfinite(err) else min(max(err, floor_err), ceiling_err)
                    failed = r.get("status", "success") not in ("success", "converged") or bool(r.get("warnings"))
                    f.write("%s %.6e %d\n" % (r["evaluations"], err, failed))
                f.write("\n\n")
    columns, rows = 3, (len(cases) + 2) // 3
    key_height, title_height = 0.06, 0.065  # fractions of the picture
    panel_w, panel_h = 1.0 / columns, (1.0 - key_height - title_height) / rows
    script = [
        "set terminal pngcairo size 1800,%d font 'DejaVu Sans,13' linewidth 1.5" % (450 * rows + 150),
        "set output '%s'" % png,
        "set multiplot title \"Work-precision: achieved relative error against integrand evaluations, "
        "requested eps = 1e-2 ... 1e-15\\n(errors below 1e-17 drawn at 1e-17, above 10 or non-finite at 10; "
        "black crosses: the method reported failure — QAWF status or quadgk warning)\" font ',15'",
        "set logscale xy",
        "set format x '10^{%T}'", "set format y '10^{%T}'",
        "set xrange [10:1e6]", "set yrange [%g:%g]" % (floor_err / 3, ceiling_err * 3),
        "set xlabel 'integrand evaluations'", "set ylabel 'relative error'",
        "set grid",
        "unset key",
        "set size %g,%g" % (panel_w, panel_h),
    ]
    styles = ["with linespoints lc rgb '%s' pt %d ps 1.4" % (color, pt) for _, _, _, color, pt in methods]
    failure_style = "with points lc rgb 'black' pt 2 ps 1.0"
    for i, case in enumerate(cases):
        row, column = divmod(i, columns)
        script.append("set origin %g,%g" % (column * panel_w, 1.0 - title_height - (row + 1) * panel_h))
        script.append("set title 's = %g, a = %g'" % case)
        curves = ["'%s' index %d using 1:2 %s" % (dat, 3 * i + j, style) for j, style in enumerate(styles)]
        failures = ["'%s' index %d using 1:($3 > 0 ? $2 : 1/0) %s" % (dat, 3 * i + j, failure_style)
                    for j in range(len(methods))]
        script.append("plot " + ", ".join(curves + failures))
    # The key, in a strip of its own below the panels: curves outside the
    # strip's range, so that only their key entries show.
    script += ["set origin 0,0", "set size 1,%g" % key_height, "unset logscale", "unset title", "unset grid",
               "unset border", "unset tics", "unset xlabel", "unset ylabel", "set xrange [0:1]", "set yrange [0:1]",
               "set key center center horizontal maxrows 1 font ',15' samplen 3 width 2"]
    entries = ["2 %s title '%s'" % (style, title) for style, (_, title, _, _, _) in zip(styles, methods)]
    entries.append("2 %s title 'reported failure'" % failure_style)
    script.append("plot " + ", ".join(entries))
    script.append("unset multiplot")
    subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, check=True)


def machine_section(data_dir, repetitions, context):
    out = []
    with open(os.path.join(data_dir, "machine.txt")) as f:
        for line in f:
            if ":" in line:
                name, value = line.split(":", 1)
                out.append("- %s: %s" % (name.strip(), value.strip()))
    out.append("- Google Benchmark: %d repetitions in random interleaved order, median real time; "
               "library build type %s; load average at start %s" % (
                   repetitions, context.get("library_build_type", "?"),
                   ", ".join("%.2f" % x for x in context.get("load_avg", []))))
    return out


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    data_dir, report, png = sys.argv[1:]
    times, repetitions, context = read_benchmarks(os.path.join(data_dir, "benchmark.json"))
    wp_rows = read_tsv(os.path.join(data_dir, "work_precision.tsv"))
    wp = by_key(wp_rows)
    octave = by_key(read_tsv(os.path.join(data_dir, "octave_timing.tsv")))
    instructions = {k: num(r["instructions"]) for k, r in
                    by_key(read_tsv(os.path.join(data_dir, "instructions.tsv"))).items() if r["instructions"]}
    quadgk_rows = read_tsv(os.path.join(data_dir, "octave_work_precision.tsv"))
    cases = cases_of(wp_rows)

    plot(cases, wp_rows, quadgk_rows, png, data_dir)

    text = ["# Benchmarks: sine_power_tail against the integrators users would pick instead", ""]
    text.append("Made by `scripts/bench.sh`; every ratio below comes from this one run. "
                "Work-precision diagram: [%s](%s)." % (os.path.basename(png), os.path.relpath(png, os.path.dirname(report))))
    text.append("")
    text.append("## Targets")
    text.append("")
    text += targets_section(cases, times, wp, octave, instructions)
    text.append("")
    text.append("## Where the numbers come from")
    text.append("")
    text += NOTES
    text.append("")
    text.append("## C++: the module's core, GSL's QAWF and the floor")
    text.append("")
    text.append(
        "Module: `sine_power_tail_integral(a, s, 1, eps)`. QAWF: `gsl_integration_qawf`, sine weight, omega 1, "
        "f(x) = pow(x, −s), absolute tolerance eps·|I| (I the reference value), limit 1000 subintervals and "
        "1000 cycles, a 50-level QAWO table; workspaces allocated once outside the timed loop. Floor: the bare "
        "integrand `pow(x, −s)·sin(x)` summed over the module's own points for the case (as many as the module "
        "evaluates). Relative errors are against 50-digit mpmath values "
        "(`harness/reference/sine_power_tail_values.inc`). Module err: its error estimate (negative would mean "
        "not converged); QAWF abserr: its error estimate. Times are medians per call.")
    text.append("")
    text += cpp_section(cases, times, wp)
    text.append("## Instructions per call")
    text.append("")
    text.append("Counted by valgrind's callgrind (`bench/instruction_count.cpp`, one call after a warm-up call): "
                "unlike time, this does not depend on what else the machine runs, but it counts an instruction "
                "as one whatever its latency (a division or a square root costs as much as an addition here).")
    text.append("")
    text += instruction_section(cases, instructions)
    text.append("")
    text.append("## Octave: the module against `integral` and `quadgk`")
    text.append("")
    text.append(
        "In one `octave-cli` session: `sine_power_tail(s, eps, a)`, `integral(f, a, Inf, 'RelTol', eps, "
        "'AbsTol', eps*|I|)` and `quadgk` with the same options, f = @(x) x.^(−s).*sin(x). Time per call: the "
        "median over 7 batches of calls, each batch about 50 ms long (at least one call), with warnings disabled "
        "while timed; value, reported error and warnings come from a separate call with warnings on. `integral` "
        "returns no error estimate. Evaluations are counted in another call through a counting integrand "
        "(the module's are in the C++ table).")
    text.append("")
    text += octave_section(cases, octave)
    text.append("## Machine")
    text.append("")
    text += machine_section(data_dir, repetitions, context)
    text.append("")
    with open(report, "w") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
