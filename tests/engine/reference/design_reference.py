#!/usr/bin/python3
"""Independent expected values for whole FORTDLL calls along the design path.

A tool, not part of the build or of CI. It writes, for every section below, the input file
tests/data/engine/fortdll_design/<case>/PAVE.DAT and the values that OLAY.TMP, RESULTS.OUT and
LIFE.OUT must hold after a call on it (expected.txt in the same folder):

    /usr/bin/python3 tests/engine/reference/design_reference.py            # every section
    /usr/bin/python3 tests/engine/reference/design_reference.py NAME ...   # only these
    /usr/bin/python3 tests/engine/reference/design_reference.py path/PAVE.DAT  # any input file:
                                                      # its expected values on standard output

(numpy and scipy from Debian; about half a minute in all, the sections run in parallel.)

The call is followed from its description, not from the engine's code: the reader takes the
input file read statement by read statement; the layer set-up, the seasonal moduli with the
temperature line, the K1·theta^K2 stress iteration, the past- and future-traffic passes with the
thin-overlay rule, the allowable repetitions, Miner damage with the remaining-life factors, the
design iteration with the no-overlay trial and the revert to gravel, and the three files are
written out here again. Every stress comes from the layered solver of layered_reference.py (a
displacement stiffness formulation, unlike the engine's transfer chain), integrated over m with
the program's own fixed rule: 40 intervals between tabled ends (the later ones zeros of J0 and J1
by McMahon's expansion), six Gauss points each, truncated at the 41st end and stopped early once
the vertical-stress contributions stay quiet. Following that rule (instead of a converged
integral) is what lets the expected values be held to 1e-4.

Decisions taken where the description leaves room or was mended:
  * the 10 % convergence test of the stress iteration covers every layer, not only the span;
  * in the trial that runs the past-traffic pass, a bound layer whose own past damage is 1.0 or
    more has its own future damage taken as 0 (the other layer counts as usual); every later
    trial takes both future ratios as 0 once the reported past damage is 1.0 or more;
  * LIFE.OUT's old-asphalt and base groups are decided on the past damage as written to OLAY.TMP
    (five decimals) and the overlay group on the thickness as written (two decimals, > 0.05);
  * the no-overlay trial is marked by a flag, not recognised by its 0.02 in. thickness.

Every discrete decision of a call (a ratio against 1.0, a modulus against the 10 % test, a
truncated temperature, a rounding of a written value, the 4.0 in. limits) is checked for its
distance from the edge; a section whose result sits on an edge is reported, since a 32-bit
engine could fall to the other side of it.
"""
import math
import multiprocessing
import os
import sys

import numpy as np
from scipy import special

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layered_reference import LayeredSystem  # noqa: E402

f32 = np.float32

# ---------------------------------------------------------------------------- integration rule

GAUSS_NODES = (0.9324694871902466, 0.6612094044685364, 0.23861919343471527)
GAUSS_WEIGHTS = (0.1713244915008545, 0.3607615828514099, 0.4679139256477356,
                 0.4679139256477356, 0.3607615828514099, 0.1713244915008545)
PI32 = float(f32(3.1415927))


def interval_ends():
    """The 41 ends of the integration intervals, in multiples of 1 / scale radius."""
    ends = [0.0] + [float(f32(k / 10)) for k in range(1, 11)]
    ends += [float(f32(v)) for v in (1.2, 1.4, 1.6, 1.8, 2.0)]
    ends += [float(f32(v)) for v in (2.4048255, 3.83171, 5.5200781, 7.01559)]
    c = [float(f32(v)) for v in (0.050661, 0.053041, 0.262051, 0.151982, 0.015399, 0.24527)]
    s = 3
    while len(ends) < 41:
        b = 4 * s - 1
        ends.append((s - 0.25 + (c[0] - c[1] / b ** 2 + c[2] / b ** 4) / b) * PI32)
        b = 4 * s + 1
        ends.append((s + 0.25 + (-c[3] + c[4] / b ** 2 - c[5] / b ** 4) / b) * PI32)
        s += 1
    return ends[:41]


ENDS = interval_ends()
QUIET_LIMIT = 5.0e-5


def integration_points(a, r):
    """(m values, weight times half-width, interval index) and the quiet-interval count."""
    quiet, scale = 2, a
    if r > 0:
        q = int(f32(f32(a) / f32(r)) + f32(0.0001))
        if q <= 0:
            q = int(f32(f32(r) / f32(a)) + f32(0.0001))
            scale = r
        quiet = min(q + 1, 10)
    scale = float(f32(scale))
    ms, ws = [], []
    for lo, hi in zip(ENDS[:-1], ENDS[1:]):
        lo, hi = lo / scale, hi / scale
        c, h = (lo + hi) / 2, (hi - lo) / 2
        g1, g2, g3 = GAUSS_NODES
        for k, m in enumerate((c - h * g1, c - h * g2, c - h * g3, c + h * g3, c + h * g2, c + h * g1)):
            ms.append(m)
            ws.append(GAUSS_WEIGHTS[k] * h)
    return np.array(ms), np.array(ws), quiet


class Edges:
    """Distances of the call's discrete decisions from their edges (relative where it fits)."""

    def __init__(self):
        self.items = []
        self.trial = 0

    def add(self, what, distance):
        self.items.append((abs(distance), self.trial, what))

    def closest(self, final_trial, count=6):
        """The nearest edges that can change the result: every decision of the final trial and of
        the files, the ratio tests of the earlier trials, and the past damage (decided once)."""
        kept = [(dist, f"trial {trial}: {what}") for dist, trial, what in self.items
                if trial in (final_trial, "files") or "against 1.0" in what or "past damage" in what]
        return sorted(kept)[:count]


def stresses(system, p, a, r, z):
    """sigma_z, sigma_r, sigma_t (psi, tension positive) at depth z and offset r under a circle of
    radius a loaded with p, integrated by the program's fixed rule with its early stop."""
    ms, ws, quiet = integration_points(a, r)
    j = system.layer_of(z)
    mu = system.mu[j]
    totals = np.zeros(3)
    deltas = []
    for i in range(40):
        part = np.zeros(3)
        for k in range(6 * i, 6 * i + 6):
            m = ms[k]
            U, _W, _T, S, lam_e = system.kernel(m, z, j)[:5]
            if r > 0:
                J0, J1r = special.j0(m * r), special.j1(m * r) / r
            else:
                J0, J1r = 1.0, 0.5 * m
            load = ws[k] * a * special.j1(m * a)
            part += load * np.array([S * J0, lam_e * J0 + 2 * mu * U * (m * J0 - J1r),
                                     lam_e * J0 + 2 * mu * U * J1r])
        totals += part
        delta = abs(2.0 * part[0]) - QUIET_LIMIT
        if len(deltas) >= quiet:
            if max(deltas[-quiet:] + [delta]) <= 0:
                break
        deltas.append(delta)
    return totals * p


# ---------------------------------------------------------------------------- reading PAVE.DAT


class ReadFailure(Exception):
    pass


def read_pave_dat(text):
    """The values a call takes from the input file, in its read order."""
    lines = text.replace("\r", "").split("\n")
    pos = [0]

    def read(types):
        values = []
        line = pos[0]
        while len(values) < len(types):
            if line >= len(lines):
                raise ReadFailure("end of file")
            words = lines[line].replace(",", " ").replace("\t", " ").split()
            line += 1
            for w in words:
                if len(values) == len(types):
                    break
                if types[len(values)] == "i":
                    if not w.lstrip("+-").isdigit():
                        raise ReadFailure(f"integer expected: {w}")
                    values.append(int(w))
                else:
                    values.append(f32(float(w)))
        pos[0] = line
        return values

    d = {}
    d["gravel"], = read("r")
    d["increment"], = read("r")
    d["pave_tref"], d["olay_tref"] = read("rr")
    (d["load"], d["spacing"], d["pressure"], d["future"], d["past"], d["sf_new"],
     d["sf_old"]) = read("rrrrrrr")
    for key in ("sg_factor", "base_factor", "traffic_factor", "air_temp", "months"):
        d[key] = read("rrrr")
    n, = read("i")
    d["n"] = n
    layers = [dict(modulus=mv, poisson=nu, k1=f32(0), k2=f32(0)) for mv, nu in (read("rr") for _ in range(n))]
    layers[0]["code"] = 1
    for i in range(1, n):
        layers[i]["code"], = read("i")
    for i in range(2, n):
        layers[i]["k1"], layers[i]["k2"] = read("rr")
    set_up_layers(layers, d["gravel"])
    d["thick"] = [read("r")[0] for _ in range(n - 1)]
    for layer in layers:
        if layer["k1"] == 0:
            layer["k1"] = layer["modulus"]
    read("rr"), read("rr"), read("r")
    d["fatigue_model"], d["rutting_model"], d["fatigue_on"], d["rutting_on"] = read("rrrr")
    d["f"] = read("rrrrr")
    d["failure_mode"], = read("i")
    d["slope"], = read("r")
    d["layers"] = layers
    return d


def set_up_layers(layers, gravel):
    n = len(layers)
    layers[0].update(code=1, label="AC")
    if layers[1]["code"] == 1:
        layers[1]["label"] = "AC"
    else:
        layers[1].update(label="BS", code=4, modulus=gravel, k1=gravel)
    labels = {3: ["SG"], 4: ["BS", "SG"], 5: ["BS", "SBS", "SG"]}[n]
    for i, label in enumerate(labels, start=2):
        layers[i]["label"] = label
    if n >= 4 and layers[2]["code"] == 4:
        layers[2]["code"] = 2
    if n >= 4 and layers[2]["code"] == 5:
        layers[2].update(k1=f32(0), k2=f32(0), label="BTB")


# ---------------------------------------------------------------------------- seasonal moduli


def season_moduli(d, h1, edges):
    """Seasonal moduli (psi) and exponents of every layer for the four seasons, overlay h1."""
    layers, slope = d["layers"], float(d["slope"])
    h32 = [f32(h1)] + list(d["thick"][1:])
    mods, k2s = [], []
    for s in range(4):
        ta = math.trunc(float(d["air_temp"][s]))
        row = []
        for i, layer in enumerate(layers):
            if layer["label"] in ("AC", "BTB"):
                z = f32(0)
                for t in h32[:i]:
                    z = f32(z + t)
                z = f32(z + f32(h32[i] * f32(0.5)))
                zz = f32(z + f32(4))
                tp32 = f32(f32(f32(f32(ta) * f32(f32(1) + f32(f32(1) / zz))) - f32(f32(34) / zz)) + f32(6))
                tp = math.trunc(float(tp32))
                tp_exact = ta * (1 + 1 / (float(z) + 4)) - 34 / (float(z) + 4) + 6
                edges.add(f"season {s + 1} layer {i + 1} temperature {tp_exact:.6f}",
                          tp_exact - round(tp_exact))
                tref = float(d["olay_tref"] if i == 0 else d["pave_tref"])
                base = float(layer["modulus"]) ** 0.35 + slope * tref
                row.append((base - slope * tp) ** float(f32(2.857143)) * 1000.0)
            elif layer["label"] in ("BS", "SBS"):
                row.append(float(layer["k1"]) * float(d["base_factor"][s]) * 1000.0)
            else:
                row.append(float(layer["k1"]) * float(d["sg_factor"][s]) * 1000.0)
        mods.append(row)
        k2s.append([float(layer["k2"]) for layer in layers])
    return mods, k2s


def stress_points(d, h1):
    h = [f32(h1)] + list(d["thick"][1:])
    n, third = d["n"], f32(0.33333334)
    tops = [f32(0)]
    for t in h:
        tops.append(f32(tops[-1] + t))
    pts = {}
    for i in range(2, n):  # layers 3 .. n (0-based 2 .. n-1)
        if i == n - 1:
            pts[i] = float(f32(tops[i] * f32(1.5)))
        else:
            pts[i] = float(f32(tops[i] + h[i] * third))
    return pts


def stress_iteration(d, h1, mods, k2s, edges):
    """Final moduli (psi) of the four seasons after the K1·theta^K2 iteration."""
    layers, n = d["layers"], d["n"]
    nus = [float(layer["poisson"]) for layer in layers]
    h = [float(h1)] + [float(t) for t in d["thick"][1:]]
    points = stress_points(d, h1)
    p = float(d["pressure"])
    a = math.sqrt(float(f32(2 * d["load"])) / (p * float(f32(3.14159))))
    working = [float(layer["modulus"]) for layer in layers]  # ksi: only their ratios matter
    fresh = True  # the first pass compares those ksi with psi: no edge there
    final = []
    for s in range(4):
        span = [i for i in range(2, n) if k2s[s][i] != 0]
        if not span:
            final.append(list(mods[s]))
            continue
        span = list(range(span[0], span[-1] + 1))
        count = 0
        vert, rad = [0.0] * n, [0.0] * n
        while True:
            system = LayeredSystem(working, nus, h)
            for j in span:
                sz, sr, _st = stresses(system, p, a, 0.0, points[j])
                vert[j], rad[j] = -sz, -sr
            trial = []
            for i, layer in enumerate(layers):
                if layer["code"] in (2, 3):
                    r = max(rad[i], 0.0)
                    theta = 2 * r + vert[i]
                    if theta <= 0:
                        theta = vert[i]
                    trial.append(mods[s][i] * theta ** k2s[s][i])
                else:
                    trial.append(mods[s][i])
            converged = True
            for i in range(n):
                change = abs(working[i] - trial[i])
                if not fresh:
                    edges.add(f"season {s + 1} pass {count + 1} layer {i + 1} change "
                              f"{change / working[i]:.5f}", (change - 0.1 * working[i]) / working[i])
                if change > 0.1 * working[i]:
                    count += 1
                    working = list(trial)
                    converged = False
                    break
                working[i] = trial[i]
            fresh = False
            if converged:
                count = 6
            if min(working) <= 0:
                raise ValueError("non-positive modulus")
            if count > 5:
                final.append(trial)
                break
    return final


# ---------------------------------------------------------------------------- season analysis


def dual_strains(system, E, nu_of, p, a, spacing, z, kind):
    """Strain (microstrain) of the two tires at depth z: tangential ('t') or vertical ('z')."""
    j = system.layer_of(z)
    total = 0.0
    for r in (0.0, spacing):
        sz, sr, st = stresses(system, p, a, r, z)
        if kind == "t":
            total += (st - nu_of[j] * (sr + sz)) * 1.0e6 / E[j]
        else:
            total += (sz - nu_of[j] * (sr + st)) * 1.0e6 / E[j]
    return total


def fatigue_life(d, strain, e1, shift):
    if float(d["fatigue_on"]) != 1.0:
        return float(f32(1.0e12))
    f1, f2, f3 = (float(v) for v in d["f"][:3])
    return f1 * abs(strain * 1.0e-6) ** (-f2) * e1 ** (-f3) * float(shift)


def rutting_life(d, strain):
    if float(d["rutting_on"]) != 1.0:
        return float(f32(1.0e12))
    f4, f5 = (float(v) for v in d["f"][3:])
    return f4 * abs(strain * 1.0e-6) ** (-f5)


def analyse_seasons(d, h1, first_pass, reported22, state, edges):
    """One trial: moduli, past and future passes. Returns ratios, dama22, moduli, season results."""
    layers, n = d["layers"], d["n"]
    mods, k2s = season_moduli(d, h1, edges)
    final = stress_iteration(d, h1, mods, k2s, edges)
    nus = [float(layer["poisson"]) for layer in layers]
    p, spacing = float(d["pressure"]), float(d["spacing"])
    a = math.sqrt(float(d["load"]) / (p * float(f32(3.14159))))
    btb = n >= 4 and layers[2]["code"] == 5
    weights = [float(d["traffic_factor"][s]) * float(d["months"][s]) for s in range(4)]
    out = {}
    dama22 = 0.0
    for pass_no in range(first_pass, 3):
        t1 = f32(0.02) if pass_no == 1 else f32(h1)
        traffic = float(d["past"] if pass_no == 1 else d["future"])
        h = [float(t1)] + [float(t) for t in d["thick"][1:]]
        h2 = float(d["thick"][1])
        thin = None
        if pass_no == 2 and float(t1) <= 4.0:
            edges.add("overlay against 4.0 in.", float(t1) - 4.0)
            thin = []
            for t in (5.0, 8.0):
                hk = [t] + h[1:]
                p1 = float(f32(f32(t) - f32(0.01)))
                p2 = float(f32(f32(p1) + d["thick"][1]))
                row = []
                for s in range(4):
                    sk = LayeredSystem(final[s], nus, hk)
                    row.append((dual_strains(sk, final[s], nus, p, a, spacing, p1, "t"),
                                dual_strains(sk, final[s], nus, p, a, spacing, p2, "t")))
                thin.append(row)
        tops = [f32(0)]
        for t in [t1] + list(d["thick"][1:]):
            tops.append(f32(tops[-1] + t))
        pts = [("overlay", float(f32(tops[1] - f32(0.01))), "t"),
               ("old_asphalt", float(f32(tops[2] - f32(0.01))), "t")]
        if btb:
            pts.append(("btb", float(f32(tops[3] + f32(0.01))), "t"))
        pts.append(("subgrade", float(f32(tops[n - 1] + f32(0.02))), "z"))
        seasons = []
        for s in range(4):
            E = final[s]
            system = LayeredSystem(E, nus, h)
            res = {}
            for group, z, kind in pts:
                eps = dual_strains(system, E, nus, p, a, spacing, z, kind)
                if pass_no == 2 and group == "overlay" and float(t1) <= 4.0:
                    e5, e8 = thin[0][s][0], thin[1][s][0]
                    x = e8 + (8 - float(t1)) * (e5 - e8) * float(f32(0.33333334))
                    edges.add(f"season {s + 1} overlay thin rule", (x - eps) / eps)
                    eps = max(eps, x)
                if pass_no == 2 and group == "old_asphalt":
                    t = float(f32(t1 + d["thick"][1]))
                    if t != 4.0:
                        edges.add("overlay and old asphalt against 4.0 in.", t - 4.0)
                    if t < 4.0:
                        e5, e8 = thin[0][s][1], thin[1][s][1]
                        x = e8 + (8 - t) * (e5 - e8) * float(f32(0.33333334))
                        edges.add(f"season {s + 1} old-asphalt thin rule", (x - eps) / eps)
                        eps = max(eps, x)
                if group == "overlay":
                    life = fatigue_life(d, eps, E[0], d["sf_new"])
                elif group == "subgrade":
                    life = rutting_life(d, eps)
                else:
                    life = fatigue_life(d, eps, E[0], d["sf_old"])
                res[group] = (z, eps, life)
            seasons.append(res)
        reps = [traffic * w / sum(weights) for w in weights]
        dama1 = sum(r / s["overlay"][2] for r, s in zip(reps, seasons))
        dama4 = sum(r / s["subgrade"][2] for r, s in zip(reps, seasons))
        dama = {}
        for group, key in (("old_asphalt", "old"), ("btb", "btb")):
            if group == "btb" and not btb:
                dama[key] = 0.0
                continue
            miner = sum(r / s[group][2] for r, s in zip(reps, seasons))
            if pass_no == 1:
                state["past_" + key] = miner
                rlf = 1.0 - miner
                if 0.79 < miner < 1.0:
                    rlf = 0.2
                    edges.add(f"past damage of {group} against 0.79", miner - 0.79)
                state["rlf_" + key] = rlf
                dama[key] = miner
            elif reported22 >= 1.0:  # failed under past traffic in an earlier trial: both layers
                dama[key] = 0.0
            else:
                if float(d["past"]) == 0:
                    state["rlf_" + key] = 1.0
                    state["past_" + key] = 0.0
                if state["past_" + key] >= 1.0:  # this layer failed in this trial's past pass
                    dama[key] = 0.0
                else:
                    dama[key] = miner / state["rlf_" + key]
            if float(d["past"]) != 0:
                edges.add(f"past damage of {group} against 1.0", state["past_" + key] - 1.0)
        if pass_no == 1:
            dama22 = max(dama["old"], dama["btb"])
        out = dict(dama1=dama1, dama2=dama["old"], dama3=dama["btb"], dama4=dama4,
                   seasons=seasons, points=pts)
    out["dama22"] = dama22
    out["moduli"] = final
    return out


# ---------------------------------------------------------------------------- design iteration


def criterion_violated(mode, r):
    checks = {1: ("dama1", "dama3", "dama4"), 2: ("dama2", "dama3", "dama4"),
              3: ("dama1", "dama2", "dama3", "dama4")}.get(mode, ())
    return any(r[k] > 1.0 for k in checks)


def fixed(value, width, decimals):
    text = f"{value:{width}.{decimals}f}"
    return "*" * width if len(text) > width else text


def design(d, log=print):
    """The whole call: the final trial's results and the three files' values."""
    edges = Edges()
    state = {}
    inc = d["increment"]
    no_overlay = d["past"] != 0
    if no_overlay:
        base = f32(d["thick"][0] - inc)
        h1 = f32(0.02)
        first_pass = 1
    else:
        h1 = d["thick"][0]
        first_pass = 2
    reported22 = 0.0
    result_thickness = 0.0
    trials = 0
    while True:
        trials += 1
        edges.trial = trials
        r = analyse_seasons(d, h1, first_pass, reported22, state, edges)
        if not no_overlay:
            result_thickness = float(h1)
        log(f"    trial {trials}: overlay {float(h1):.4f}  dama1 {r['dama1']:.6f}  dama2 {r['dama2']:.6f}"
            f"  dama3 {r['dama3']:.6f}  dama4 {r['dama4']:.6f}  dama22 {r['dama22']:.6f}")
        for k in ("dama1", "dama2", "dama3", "dama4"):
            if r[k] > 0:
                edges.add(f"{k} against 1.0", (r[k] - 1.0))
        layers = d["layers"]
        if layers[1]["code"] == 1 and r["dama22"] > 1.0:
            layers[1].update(modulus=f32(100.0), k1=f32(100.0), code=4, label="BS")
            if layers[2]["label"] == "BTB":
                layers[2]["code"] = 4
            h1 = f32(base + inc)
            first_pass = 2
            reported22 = r["dama22"]
            no_overlay = False
            log("    revert to gravel")
            continue
        if r["dama22"] > 0:
            reported22 = r["dama22"]
        if criterion_violated(d["failure_mode"], r):
            if no_overlay:
                h1 = base
                no_overlay = False
            h1 = f32(h1 + inc)
            first_pass = 2
            continue
        break
    edges.trial = "files"
    reported22 = min(reported22, 99.0)
    olay = [result_thickness, r["dama1"], r["dama2"], r["dama3"], r["dama4"], reported22]
    olay_text = fixed(olay[0], 5, 2) + "".join("  " + fixed(v, 8, 5) for v in olay[1:])
    written_thickness = float(olay_text[:5])
    written22 = float(olay_text[47:55])
    edges.add("thickness as written against 0.05", written_thickness - 0.05)
    life = []
    for s in range(4):
        res = r["seasons"][s]
        for group in ("overlay", "old_asphalt", "btb", "subgrade"):
            if group not in res:
                continue
            if group == "overlay" and not written_thickness > 0.05:
                continue
            if group in ("old_asphalt", "btb") and not written22 < 1.0:
                continue
            z, eps, n_allowed = res[group]
            if group == "old_asphalt" and written_thickness <= 0.05:
                z = float(f32(f32(z) - f32(0.02)))
            life.append((s + 1, group, z, eps, n_allowed))
    return dict(olay=olay, olay_text=olay_text, moduli=r["moduli"], life=life, trials=trials,
                edges=edges)


# ---------------------------------------------------------------------------- the sections


def fmt(x):
    """A number as the main program's input writer renders it: sign place, up to 15 significant
    digits without a zero before the point of a fraction, one blank."""
    if float(x) == int(x):
        body = str(int(x))
    else:
        body = f"{abs(float(x)):.15g}".upper()
        if body.startswith("0."):
            body = body[1:]
    return ("-" if x < 0 else " ") + body.lstrip("-") + " "


def zones(items):
    line = ""
    for k, x in enumerate(items):
        if k:
            line += " " * (14 - len(line) % 14)
        line += fmt(x)
    return line


CATALOGUE = (0.004201300510141023, 3.291, 0.854, 1.365E-09, 4.477)


def pave_dat(fx):
    """The input file of a section, laid out as the main program writes it."""
    layers = fx["layers"]  # (modulus ksi, poisson, code, k1, k2)
    n = len(layers)
    lines = [fmt(fx.get("gravel", 60)), fmt(fx.get("increment", 0.5)),
             fmt(fx.get("pave_tref", 70)) + fmt(fx.get("olay_tref", 70)),
             "".join(fmt(v) for v in (fx.get("load", 4500), fx.get("spacing", 13.5), fx.get("pressure", 80),
                                      fx["future"], fx.get("past", 0), fx.get("sf_new", 18.4),
                                      fx.get("sf_old", 4)))]
    for key, default in (("sg", (1.2, .8, 1, 1)), ("base", (1.1, .85, 1, 1)), ("traffic", (1, 1, 1, 1)),
                         ("air", (41.2, 57.5, 87.1, 63.7)), ("months", (3, 3, 3, 3))):
        lines.append("".join(fmt(v) for v in fx.get(key, default)))
    lines.append(fmt(n))
    lines += [fmt(m) + fmt(nu) for m, nu, _c, _k1, _k2 in layers]
    lines += [fmt(c) for _m, _nu, c, _k1, _k2 in layers[1:]]
    lines += [fmt(k1) + fmt(k2) for _m, _nu, _c, k1, k2 in layers[2:]]
    lines += [fmt(t) for t in fx["thick"]]
    lines += [zones([11, 5]), zones([11, 5]), fmt(0), zones([6, 3, 1, 1]), zones(fx.get("f", CATALOGUE)),
              fmt(fx["mode"]), fmt(fx.get("slope", 0.12692)), fmt(3)]
    lines += [fmt(1 if fx["structure"] == k else 0) for k in range(3)]
    lines += ["reference section"]
    assert len(lines) == 4 * n + 18
    return "".join(line + "\r\n" for line in lines)


# Layers: (modulus ksi, Poisson's ratio, type code, K1 ksi, K2); the overlay's and the old
# asphalt's K pair is not written. Thicknesses: the minimum overlay first.
SECTIONS = {
    # Granular base and subbase, fine-grained subgrade, all stress dependent; a temperature slope;
    # no past traffic; the overlay grows from its minimum over several trials.
    "stress_dependent_5_layer": dict(
        layers=[(450, .35, 1, 0, 0), (350, .35, 1, 0, 0), (30, .40, 2, 4.0, .5), (15, .40, 2, 3.0, .55),
                (10, .45, 3, 9.0, -.3)],
        thick=[2.0, 4.0, 8.0, 10.0], future=2.0e6, mode=3, structure=0,
        traffic=(1.3, 1, .8, 1.1), months=(3, 2, 4, 3)),
    # Past traffic that leaves the old asphalt usable, with a past damage between 0.79 and 1.0
    # (remaining-life factor 0.2); a long design iteration.
    "past_traffic_4_layer": dict(
        layers=[(500, .35, 1, 0, 0), (300, .35, 1, 0, 0), (25, .40, 2, 4.0, .5), (8, .45, 3, 9.0, -.3)],
        thick=[1.5, 5.0, 10.0], future=1.5e6, past=5.2e4, mode=3, structure=1,
        traffic=(1.3, 1, .8, 1.1), months=(3, 2, 4, 3)),
    # Past traffic that has failed the old asphalt: the revert to gravel, restart at the minimum.
    "revert_to_gravel_4_layer": dict(
        layers=[(500, .35, 1, 0, 0), (250, .35, 1, 0, 0), (25, .40, 2, 4.0, .5), (8, .45, 3, 9.0, -.3)],
        thick=[1.5, 3.5, 8.0], future=1.0e6, past=1.5e6, mode=3, structure=1, air=(42.2, 57.5, 87.1, 63.7)),
    # A thin overlay on thin asphalt: both thin-overlay rules act on the design, which stays
    # below 4.0 in.
    "thin_overlay_4_layer": dict(
        layers=[(450, .35, 1, 0, 0), (300, .35, 1, 0, 0), (40, .40, 0, 0, 0), (12, .45, 3, 9.0, -.3)],
        thick=[1.0, 1.25, 10.0], future=1.0e5, increment=0.5, mode=3, structure=1),
    # A bitumen-treated base under the old asphalt, with past traffic below 0.79 (remaining-life
    # factors 1 - past damage): four points, dama3.
    "btb_5_layer": dict(
        layers=[(500, .35, 1, 0, 0), (300, .35, 1, 0, 0), (250, .35, 5, 11, 5), (25, .40, 2, 4.0, .5),
                (9, .45, 3, 9.0, -.3)],
        thick=[2.0, 3.0, 5.0, 8.0], future=2.0e6, past=5.5e4, mode=3, structure=0,
        traffic=(1.3, 1, .8, 1.1), months=(3, 2, 4, 3)),
    # Failure mode 1: the overlay and the subgrade decide; the old asphalt's ratio stays above 1.
    "mode_1_4_layer": dict(
        layers=[(600, .35, 1, 0, 0), (200, .35, 1, 0, 0), (30, .40, 2, 4.0, .5), (9, .45, 3, 9.0, -.3)],
        thick=[2.0, 3.0, 8.0], future=1.0e6, mode=1, structure=1),
    # Failure mode 2: the old asphalt and the subgrade decide; the overlay's ratio (above 1 at the
    # minimum thickness, with a small shift factor for new asphalt) does not.
    "mode_2_4_layer": dict(
        layers=[(150, .35, 1, 0, 0), (600, .35, 1, 0, 0), (60, .40, 2, 8.0, .5), (20, .45, 3, 20.0, -.2)],
        thick=[1.0, 8.0, 12.0], future=3.0e7, sf_new=0.05, sf_old=30, mode=2, structure=1),
    # Past traffic on a strong pavement: the no-overlay trial already holds.
    "no_overlay_4_layer": dict(
        layers=[(500, .35, 1, 0, 0), (450, .35, 1, 0, 0), (40, .40, 2, 5.0, .5), (15, .45, 3, 12.0, -.3)],
        thick=[2.0, 8.0, 12.0], future=2.0e5, past=1.0e5, mode=3, structure=1),
    # Three layers, past traffic and the old asphalt given as gravel from the start.
    "gravel_given_3_layer": dict(
        layers=[(500, .35, 1, 0, 0), (300, .35, 2, 0, 0), (10, .45, 3, 9.0, -.3)],
        thick=[2.0, 6.0], future=5.0e5, past=2.0e5, gravel=60, mode=3, structure=2,
        base=(1.1, .85, 1, 1)),
    # Old asphalt given as gravel over a bitumen-treated base that past traffic has failed while
    # the gravel point has not: no revert. In the no-overlay trial only the base's future damage
    # is taken as 0 and the gravel point's counts (with its remaining-life factor); every later
    # trial takes both as 0.
    "gravel_btb_failed_5_layer": dict(
        layers=[(500, .35, 1, 0, 0), (300, .35, 2, 0, 0), (300, .35, 5, 11, 5), (25, .40, 2, 4.0, .5),
                (9, .45, 3, 9.0, -.3)],
        thick=[2.0, 4.0, 4.0, 8.0], future=1.0e6, past=3.0e5, gravel=60, mode=3, structure=0),
    # The bitumen-treated base fails under past traffic, the old asphalt does not (past damage
    # 0.90, remaining-life factor 0.2): the revert to gravel, after which neither existing layer
    # counts future damage; failure mode 2, so only the subgrade decides the design. (Counting
    # the gravel point's damage with the old asphalt's remaining-life factor would give 4.00 in.)
    "btb_failed_mode_2_5_layer": dict(
        layers=[(500, .35, 1, 0, 0), (200, .35, 1, 0, 0), (300, .35, 5, 11, 5), (25, .40, 2, 4.0, .5),
                (9, .45, 3, 9.0, -.3)],
        thick=[2.0, 5.0, 10.0, 9.0], future=3.0e6, past=3.9e7, mode=2, structure=0),
    # The old asphalt fails under past traffic over a bitumen-treated base that does not: the
    # revert to gravel; the base keeps its label but has no point or damage after it.
    "revert_with_btb_5_layer": dict(
        layers=[(500, .35, 1, 0, 0), (300, .35, 1, 0, 0), (150, .35, 5, 11, 5), (25, .40, 2, 4.0, .5),
                (9, .45, 3, 9.0, -.3)],
        thick=[1.5, 6.0, 12.0, 8.0], future=1.5e7, past=2.5e5, mode=3, structure=0,
        air=(41.2, 58.5, 87.1, 63.7)),
}


def data_root():
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         "..", "..", "data", "engine", "fortdll_design"))


def expected_text(name, fx, res):
    lines = [f"# Expected results of one FORTDLL call on {name}/PAVE.DAT, computed by",
             "# tests/engine/reference/design_reference.py (independent of the engine).",
             f"# {res['trials']} design trials. The call's decisions nearest to their edges "
             "(relative distance):"]
    for dist, what in res["edges"].closest(res["trials"]):
        lines.append(f"#   {what}: {dist:.2e}")
    lines.append("# olay: thickness (as written), dama1, dama2, dama3, dama4, dama22")
    lines.append("olay " + " ".join(f"{v:.9g}" for v in [float(res["olay_text"][:5])] + res["olay"][1:]))
    lines.append("# moduli: season, final moduli of layers 1 .. n (psi)")
    for s, row in enumerate(res["moduli"]):
        lines.append(f"moduli {s + 1} " + " ".join(f"{v:.9g}" for v in row))
    lines.append("# life: season, group, depth (in.), strain (microstrain), allowable repetitions")
    for s, group, z, eps, n_allowed in res["life"]:
        lines.append(f"life {s} {group} {z:.6f} {eps:.9g} {n_allowed:.9g}")
    return "\n".join(lines) + "\n"


def run_section(name):
    fx = SECTIONS[name]
    text = pave_dat(fx)
    log_lines = []
    d = read_pave_dat(text)
    res = design(d, log=log_lines.append)
    folder = os.path.join(data_root(), name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "PAVE.DAT"), "w", newline="") as f:
        f.write(text)
    with open(os.path.join(folder, "expected.txt"), "w") as f:
        f.write(expected_text(name, fx, res))
    return name, log_lines, res["olay_text"], res["edges"].closest(res["trials"], 3)


if __name__ == "__main__":
    if len(sys.argv) == 2 and os.path.isfile(sys.argv[1]):
        with open(sys.argv[1], newline="") as f:
            given = read_pave_dat(f.read())
        print(expected_text(os.path.basename(os.path.dirname(os.path.abspath(sys.argv[1]))), None,
                            design(given, log=lambda line: print(line, file=sys.stderr))), end="")
        sys.exit(0)
    names = sys.argv[1:] or list(SECTIONS)
    with multiprocessing.Pool(min(3, len(names))) as pool:
        for name, log_lines, olay, close in pool.imap(run_section, names):
            print(name)
            for line in log_lines:
                print(line)
            print(f"    OLAY.TMP: {olay}")
            for dist, what in close:
                print(f"    edge {dist:.2e}: {what}")
