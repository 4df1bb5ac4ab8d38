#!/usr/bin/env python3
"""Writes bench/results/report.md and the work-precision diagram (gnuplot)
from the data of one run of scripts/bench.sh, in DATA_DIR:

  ratios.tsv               ratio_driver: module/floor and module/QAWF per round, median and quartiles
  benchmark.json           Google Benchmark: absolute time per call (median of the repetitions)
  work_precision.tsv       module and QAWF at eps 1e-2 ... 1e-15: evaluations, errors, status
  instructions.tsv         callgrind: instructions per call of module, floor, QAWF
  octave_timing.tsv        Octave: module, integral, quadgk; octave_work_precision.tsv: quadgk
  array_throughput.tsv     Octave: a table by loop, arrayfun and sine_power_tail_array on 1 ... all cores
  machine.txt              the machine and its load

Usage: make_report.py DATA_DIR REPORT_MD DIAGRAM_PNG   (standard library and gnuplot only)
"""
import csv, json, math, os, subprocess, sys

FLOOR_MAX, FLOOR_AT_1_1E15_1, SPREAD_AIM = 1.30, 1.25, 0.05  # module/floor medians; half-IQR/median
QAWF_TIME_MAX, QAWF_EVALS_MAX, INSTRUCTIONS_MAX, INTEGRAL_SPEEDUP = 0.25, 0.2, 1.25, 1000
ARRAY_VS_ARRAYFUN, ARRAY_SCALING = 2.0, 0.7  # one thread / arrayfun; all threads / (threads x one thread)

# Why a target can be missed: what the method of each contender implies, whatever the run.
NOTES = """- *Module against the floor.* Beyond its evaluations the rule computes, per node of its main branch, one `exp`,
  one `sqrt` and two divisions, which the instruction ratio counts. `pow` and `sin` called in turn, point after point,
  run at one of two speeds, up to about 2× apart, that can change from batch to batch: a wide interquartile range of
  module/floor shows the two meeting different speeds within a round.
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
    """{(method, s, a, eps): ns} from Google Benchmark's JSON (medians, or single runs in a quick run)."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {(b["run_name"].split("/")[0], b["s"], b["a"], "%g" % b["eps"]): b["real_time"] * scale[b["time_unit"]]
            for b in runs if b.get("aggregate_name", "median") == "median"}


def sci(x):
    x = float(x)
    return "%.1e" % x if math.isfinite(x) else str(x)


def spread(r, name):
    m, lo, hi = (float(r[name + q]) for q in ("", "_q25", "_q75"))
    return "%.3f [%.3f–%.3f]" % (m, lo, hi)


def half_iqr(r, name):
    return (float(r[name + "_q75"]) - float(r[name + "_q25"])) / 2 / float(r[name])


def verdict(value, limit, at_least=False):
    met = value >= limit if at_least else value <= limit
    return "**met**" if met else "**missed** by %.0f %%" % (100 * abs(value / limit - 1))


def table(header, body):
    return ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)] + ["| " + " | ".join(r) + " |" for r in body]


def name(k):
    return "(%g, %s, %g)" % (k[0], k[2], k[1])  # (s, eps, a), the module's argument order


def targets(cases, ratio, wp, instr, octave, array):
    """Rows of the targets table: the target in the README's words, what it asks, the measured figure, verdict."""
    both, at10, at15 = [c + (e,) for e in ("1e-10", "1e-15") for c in cases], [c + ("1e-10",) for c in cases], \
        [c + ("1e-15",) for c in cases]
    body = []

    def worst(words, asks, keys, column, limit):
        if not keys:
            return body.append([words, asks, "not measured", ""])
        k = max(keys, key=lambda k: float(ratio[k][column]))
        body.append([words, asks, "%s %s" % ("worst " + name(k) if len(keys) > 1 else name(k), spread(ratio[k], column)),
                     verdict(float(ratio[k][column]), limit)])

    floor_words = "The module within 1.3× of the floor"
    worst(floor_words, "module/floor time ≤ %.2f in each case at 1e-10 and 1e-15 (median)" % FLOOR_MAX, both,
          "module_floor", FLOOR_MAX)
    worst("", "module/floor time ≤ %.2f at (1, 1e-15, 1) (median)" % FLOOR_AT_1_1E15_1, [(1.0, 1.0, "1e-15")],
          "module_floor", FLOOR_AT_1_1E15_1)
    widest = max(both, key=lambda k: half_iqr(ratio[k], "module_floor"))
    body.append(["", "interquartile range within ±%.0f %% (aim)" % (100 * SPREAD_AIM), "widest %s ±%.1f %%" % (
        name(widest), 100 * half_iqr(ratio[widest], "module_floor")),
                 "**met**" if half_iqr(ratio[widest], "module_floor") <= SPREAD_AIM else "**missed**"])
    counted = {k: instr[("module",) + k] / instr[("floor",) + k] for k in both if ("floor",) + k in instr}
    k = max(counted, key=counted.get) if counted else None
    body.append(["", "module/floor instructions ≤ %.2f (callgrind)" % INSTRUCTIONS_MAX,
                 "worst %s %.3f" % (name(k), counted[k]) if k else "not counted",
                 verdict(counted[k], INSTRUCTIONS_MAX) if k else ""])
    timed = [k for k in at10 if wp[("qawf",) + k]["status"] == "success"]
    qawf_words = "At 1e-10 at least 4× faster than QAWF with at most a fifth of its evaluations"
    worst(qawf_words, "module/QAWF time ≤ %.2f in each case (median)" % QAWF_TIME_MAX, timed, "module_qawf",
          QAWF_TIME_MAX)
    worst("", "module/QAWF time ≤ %.2f at (1, 1e-10, 1) (median)" % QAWF_TIME_MAX,
          [k for k in timed if k == (1.0, 1.0, "1e-10")], "module_qawf", QAWF_TIME_MAX)
    evals = {k: float(wp[("module",) + k]["evaluations"]) / float(wp[("qawf",) + k]["evaluations"]) for k in at10}
    k = max(evals, key=evals.get)
    body.append(["", "module/QAWF evaluations ≤ %.1f in each case" % QAWF_EVALS_MAX, "worst %s %.3f" % (
        name(k), evals[k]), verdict(evals[k], QAWF_EVALS_MAX)])
    for words, peer, keys, module, fails in (
            ("At 1e-15 the module meets the tolerance where QAWF reports failure", "QAWF", at15, wp,
             lambda k: wp[("qawf",) + k]["status"] != "success"),
            ("In Octave at least 1000× faster than `integral` at 1e-10 with the tolerance met where `integral` "
             "misses it", "`integral`", at10, octave, lambda k: float(octave[("integral",) + k]["rel_err"]) > 1e-10)):
        bad = [k for k in keys if fails(k)]
        missed = [k for k in bad if float(module[("module",) + k]["rel_err"]) > float(k[2])]
        body.append([words, "where %s fails, module rel err ≤ eps" % peer, "%s fails in %d of %d cases; the module "
                     "misses eps in %d of them%s" % (peer, len(bad), len(keys), len(missed), "".join(
                         ", %s %s" % (name(k), sci(module[("module",) + k]["rel_err"])) for k in missed)),
                     "**met**" if not missed else "**missed** in %d of %d" % (len(missed), len(bad))])
    good = [k for k in at10 if k not in bad]  # where integral meets 1e-10
    speedup = min((float(octave[("integral",) + k]["seconds_per_call"]) /
                   float(octave[("module",) + k]["seconds_per_call"]), k) for k in good) if good else None
    body.append(["", "integral/module time ≥ %d where `integral` meets 1e-10" % INTEGRAL_SPEEDUP,
                 "worst %s %.0f" % (name(speedup[1]), speedup[0]) if good else "nowhere: no speed ratio against a "
                 "wrong answer (its errors in the Octave table)", verdict(speedup[0], INTEGRAL_SPEEDUP, True)
                 if good else ""])
    for eps in sorted({r["eps"] for r in array}, key=float, reverse=True):
        one = next(r for r in array if r["eps"] == eps and r["method"] == "array" and r["threads"] == "1")
        most = max((r for r in array if r["eps"] == eps and r["method"] == "array"), key=lambda r: int(r["threads"]))
        n, idle = int(most["threads"]), int(most["cores_online"]) - float(most["load_before"])
        body.append(["`sine_power_tail_array`: one thread at least 2× `arrayfun`", "at %s (median of rounds)" % eps,
                     "%.2f" % float(one["vs_arrayfun_median"]),
                     verdict(float(one["vs_arrayfun_median"]), ARRAY_VS_ARRAYFUN, True)])
        body.append(["`sine_power_tail_array`: all threads at least 0.7 × threads × the one-thread rate",
                     "at %s, %d threads: ≥ %.1f× one thread" % (eps, n, ARRAY_SCALING * n),
                     "%.2f× (load %s: about %.0f of %s cores idle)" % (float(most["vs_one_thread_median"]),
                                                                      most["load_before"], idle, most["cores_online"]),
                     verdict(float(most["vs_one_thread_median"]), ARRAY_SCALING * n, True)])
    return table(["target (README)", "asks", "measured", ""], body)


def array_table(array):
    def three(r, name, fmt):
        return (fmt + " [" + fmt + "–" + fmt + "]") % tuple(float(r[name + q]) for q in ("_median", "_min", "_max"))
    return table(["eps", "method", "threads", "calls per second", "vs arrayfun", "vs one thread"], [
        [r["eps"], r["method"], r["threads"], three(r, "calls_per_second", "%.0f"), three(r, "vs_arrayfun", "%.2f"),
         three(r, "vs_one_thread", "%.2f")] for r in array])


def cpp_tables(cases, ratio, wp, instr, gb):
    out = []
    for eps in sorted({k[2] for k in ratio}, key=float, reverse=True):
        body = []
        for c in cases:
            k = c + (eps,)
            m, q = wp[("module",) + k], wp[("qawf",) + k]
            instructions = "%.3f" % (instr[("module",) + k] / instr[("floor",) + k]) if ("floor",) + k in instr else "—"
            against_qawf = spread(ratio[k], "module_qawf") if q["status"] == "success" else \
                "QAWF fails: %s" % q["status"]
            body.append(["%g" % c[0], "%g" % c[1], m["evaluations"], "%.2f µs" % (gb[("module",) + k] / 1e3),
                         sci(m["rel_err"]), sci(m["reported_err"]), spread(ratio[k], "module_floor"), instructions,
                         q["evaluations"], sci(q["rel_err"]), against_qawf])
        out += ["", "### eps = %s" % eps, ""] + table(
            ["s", "a", "evals", "time per call", "rel err", "reported err", "module/floor time", "module/floor instr",
             "QAWF evals", "QAWF rel err", "module/QAWF time"], body)
    return out


def octave_table(cases, octave):
    body = []
    for eps in ("1e-06", "1e-10", "1e-15"):
        for c in cases:
            m, i, g = (octave[(method,) + c + (eps,)] for method in ("module", "integral", "quadgk"))
            body.append([eps, "%g" % c[0], "%g" % c[1], "%.1f µs" % (1e6 * float(m["seconds_per_call"])),
                         sci(m["rel_err"]), sci(i["rel_err"]), i["evaluations"], sci(g["rel_err"]),
                         "yes" if g["warnings"] else "no"])
    return table(["eps", "s", "a", "module time", "module rel err", "integral rel err", "integral evals",
                  "quadgk rel err", "quadgk warns"], body)


def plot(cases, curves, png, data):
    """One panel per case: relative error (clamped to [1e-17, 10]) against evaluations, per method."""
    dat, styles = os.path.join(data, "work_precision_plot.dat"), []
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
    script = ["set terminal pngcairo size 1800,%d font 'DejaVu Sans,13' linewidth 1.5" % (450 * n_rows + 150),
              "set output '%s'" % png,
              "set multiplot title \"Work-precision: achieved relative error against integrand evaluations, "
              "requested eps = 1e-2 ... 1e-15\\n(errors below 1e-17 drawn at 1e-17, above 10 or non-finite at 10; "
              "black crosses: the method reported failure — QAWF status or quadgk warning)\" font ',15'",
              "set logscale xy", "set format x '10^{%T}'", "set format y '10^{%T}'", "set xrange [10:1e6]",
              "set yrange [3e-18:30]", "set xlabel 'integrand evaluations'", "set ylabel 'relative error'",
              "set grid", "unset key", "set size %g,%g" % (w, h)]
    for i, c in enumerate(cases):
        script += ["set origin %g,%g" % (i % 3 * w, 1 - title_h - (i // 3 + 1) * h), "set title 's = %g, a = %g'" % c]
        script.append("plot " + ", ".join(["'%s' index %d using 1:2 %s" % (dat, 3 * i + j, s) for j, s in
                                           enumerate(styles)] + ["'%s' index %d using 1:($3 > 0 ? $2 : 1/0) %s" %
                                                                 (dat, 3 * i + j, cross) for j in range(3)]))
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
    wp_rows = rows(data, "work_precision.tsv")
    wp = {key(r): r for r in wp_rows}
    ratio = {key(r)[1:]: r for r in rows(data, "ratios.tsv")}
    instr = {key(r): float(r["instructions"]) for r in rows(data, "instructions.tsv") if r["instructions"]}
    octave = {key(r): r for r in rows(data, "octave_timing.tsv")}
    array = rows(data, "array_throughput.tsv")
    cases = list(dict.fromkeys((float(r["s"]), float(r["a"])) for r in wp_rows))
    plot(cases, [("module", "module (sine\\_power\\_tail)", "#0072B2", 7, wp_rows),
                 ("qawf", "GSL QAWF", "#D55E00", 5, wp_rows),
                 ("quadgk", "Octave quadgk", "#009E73", 9, rows(data, "octave_work_precision.tsv"))], png, data)
    with open(os.path.join(data, "machine.txt")) as f:
        machine = ["- " + line.strip() for line in f if line.strip()]
    first = rows(data, "ratios.tsv")[0]
    text = ["# Benchmarks: sine_power_tail against the floor, QAWF and Octave's integrators", "",
            "Every number below comes from one run of `scripts/bench.sh` (machine at the end). Work-precision "
            "diagram: [%s](%s). Where a peer fails (QAWF's status, or a relative error above eps in Octave) the "
            "report gives its error, not a speed ratio." % (os.path.basename(png),
                                                            os.path.relpath(png, os.path.dirname(report))),
            "", "## Targets", ""] + targets(cases, ratio, wp, instr, octave, array) + ["", NOTES] + [
            "", "## Module, floor and QAWF in C++", "",
            "Module: `sine_power_tail_integral(a, s, 1, eps)`. Floor: the bare integrand x^(−s)·sin(x) at the "
            "module's own points in the module's order of evaluation (`Floor`, `bench/bench_support.h`). QAWF: "
            "`gsl_integration_qawf`, sine weight, absolute tolerance eps·|I|, limit 1000. Ratios: `ratio_driver`, "
            "the three in interleaved batches of about %s µs, shuffled order, %s rounds in one process; ratio per "
            "round, median [quartiles]. Time per call: Google Benchmark (median). Instructions: callgrind, one call. "
            "Errors against 50-digit mpmath values (`harness/reference/sine_power_tail_values.inc`)."
            % (first.get("batch_us", "100"), first["rounds"])] + cpp_tables(cases, ratio, wp, instr, gb_times(
                os.path.join(data, "benchmark.json"))) + [
            "", "## Module against Octave's `integral` and `quadgk`", "",
            "One `octave-cli` session; `integral(f, a, Inf, 'RelTol', eps, 'AbsTol', eps·|I|)` and `quadgk` alike, "
            "f = @(x) x.^(−s).*sin(x), default limits. Module time: median of 7 batches. Times of integrators "
            "that miss the tolerance are in `data/octave_timing.tsv`.", ""] + octave_table(cases, octave) + [
            "", "## Octave: a table of (s, a) by `sine_power_tail_array`", "",
            "%s pairs (s uniform in [0.1, 3], a log-uniform in [1e-2, 1e3]), computed whole by each contender in "
            "every one of %s rounds, in an order rotating per round (`bench/octave/bench_array_in_octave.m`); "
            "median [min–max] over the rounds, ratios within a round." % (array[0]["elements"], array[0]["rounds"]),
            ""] + array_table(array) + [
            "", "## Machine", ""] + machine + [""]
    with open(report, "w") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
