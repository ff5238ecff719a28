#!/usr/bin/python3
"""Independent reference values for the strains that a whole FORTDLL call writes to LIFE.OUT.

A tool, not part of the build or of CI. Rerun it after changing a fixture:

    /usr/bin/python3 tests/engine/reference/layered_reference.py validate   # closed forms, benchmarks
    /usr/bin/python3 tests/engine/reference/layered_reference.py fixtures   # rewrite the fixtures
    /usr/bin/python3 tests/engine/reference/layered_reference.py            # both
    /usr/bin/python3 tests/engine/reference/layered_reference.py tolerance  # fixed-rule error study

(numpy and scipy from Debian: apt-get install python3-numpy python3-scipy; about 15 s in all.)
`fixtures` rewrites tests/data/engine/fortdll_reference/<case>/PAVE.DAT and expected_life.csv there.

Formulation (deliberately unlike the engine's stress-function transfer chain):
  * Displacement formulation. Per Hankel parameter m the displacements are
    u_r = U(z) J1(m r), u_z = W(z) J0(m r); Navier's equations give, per layer, the four modes
        A: U = W = e^{-m x}                      B: U = (4v - 3 + m x) e^{-m x}, W = m x e^{-m x}
        C: U = -W = e^{m x}                      D: U = (3 - 4v + m x) e^{m x},  W = -m x e^{m x}
    with x measured from the layer's top for A, B and from its bottom for C, D (so no factor
    ever grows), and lambda times the dilatation written out per mode (finite at v = 0.5).
  * Direct stiffness assembly: each layer's 4x4 stiffness (face tractions from face displacements),
    the half-space's 2x2, one global linear system per m for the interface displacements,
    surface traction = unit downward pressure kernel.
  * Strains straight from the displacements (eps_z = dW/dz, eps_t = u_r / r), not from Hooke's law.
  * The Hankel integrals with scipy.integrate.quad (QUADPACK, relative tolerance 1e-11) between
    consecutive zeros of J1(m a) and of J0/J1(m r), continued until e^{-m z} < 1e-26;
    at z = 0 the alternating partial sums are extrapolated with Wynn's epsilon algorithm.
"""
import math
import os
import sys

import numpy as np
from scipy import integrate, special

# ---------------------------------------------------------------------------- layered half-space


class LayeredSystem:
    """Bonded layers on a half-space. E and nu per layer (last = half-space), h per finite layer."""

    def __init__(self, E, nu, h):
        assert len(E) == len(nu) == len(h) + 1
        self.E = [float(e) for e in E]
        self.nu = [float(v) for v in nu]
        self.mu = [e / (2.0 * (1.0 + v)) for e, v in zip(self.E, self.nu)]
        self.tops = [0.0]
        for t in h:
            self.tops.append(self.tops[-1] + float(t))
        self.n = len(self.E)
        self._cache = {}

    def layer_of(self, z):
        j = 0
        while j + 1 < self.n and z >= self.tops[j + 1]:
            j += 1
        return j

    def _modes(self, j, m, z):
        """Rows U, W, T (shear kernel), S (vertical stress kernel), lambda*dilatation, dU/dz, dW/dz;
        one column per mode (A, B for every layer; C, D for finite layers)."""
        nu, mu = self.nu[j], self.mu[j]
        x = z - self.tops[j]
        ed = math.exp(-m * x)
        mx = m * x
        cols = [
            # A
            (ed, ed, -2 * mu * m * ed, -2 * mu * m * ed, 0.0, -m * ed, -m * ed),
            # B
            ((4 * nu - 3 + mx) * ed, mx * ed, mu * m * (4 - 4 * nu - 2 * mx) * ed,
             2 * mu * m * (1 - 2 * nu - mx) * ed, -4 * mu * nu * m * ed,
             m * (4 - 4 * nu - mx) * ed, m * (1 - mx) * ed),
        ]
        if j + 1 < self.n:
            y = z - self.tops[j + 1]
            eg = math.exp(m * y)
            my = m * y
            cols += [
                # C
                (eg, -eg, 2 * mu * m * eg, -2 * mu * m * eg, 0.0, m * eg, -m * eg),
                # D
                ((3 - 4 * nu + my) * eg, -my * eg, mu * m * (4 - 4 * nu + 2 * my) * eg,
                 -2 * mu * m * (1 - 2 * nu + my) * eg, 4 * mu * nu * m * eg,
                 m * (4 - 4 * nu + my) * eg, -m * (1 + my) * eg),
            ]
        return np.array(cols).T

    def _face_matrices(self, j, m):
        """Face displacements (D) and face forces (F) of layer j per unit mode coefficient."""
        top = self._modes(j, m, self.tops[j])
        if j + 1 == self.n:
            return top[0:2], -top[2:4]
        bot = self._modes(j, m, self.tops[j + 1])
        D = np.vstack([top[0:2], bot[0:2]])
        F = np.vstack([-top[2:4], bot[2:4]])
        return D, F

    def _solve(self, m):
        """Mode coefficients of every layer for a unit downward pressure kernel at the surface."""
        hit = self._cache.get(m)
        if hit is not None:
            return hit
        n = self.n
        K = np.zeros((2 * n, 2 * n))
        faces = []
        for j in range(n):
            D, F = self._face_matrices(j, m)
            k = np.linalg.solve(D.T, F.T).T  # k = F D^-1
            dofs = slice(2 * j, 2 * j + k.shape[0])
            K[dofs, dofs] += k
            faces.append(D)
        f = np.zeros(2 * n)
        f[1] = 1.0  # vertical traction on the top face: downward unit kernel (sigma_z kernel = -1)
        d = np.linalg.solve(K, f)
        coefs = [np.linalg.solve(faces[j], d[2 * j:2 * j + faces[j].shape[0]]) for j in range(n)]
        if len(self._cache) > 200000:
            self._cache.clear()
        self._cache[m] = coefs
        return coefs

    def kernel(self, m, z, j):
        """U, W, T, S, lambda*e, dU/dz, dW/dz at depth z in layer j for parameter m."""
        return self._modes(j, m, z) @ self._solve(m)[j]


# ---------------------------------------------------------------------------- Hankel integrals


def wynn_epsilon(s):
    """Limit of a slowly converging sequence of partial sums (Wynn's epsilon algorithm)."""
    e_prev = [0.0] * (len(s) + 1)
    e_cur = list(s)
    best = s[-1]
    for k in range(1, len(s)):
        e_next = []
        for i in range(len(e_cur) - 1):
            diff = e_cur[i + 1] - e_cur[i]
            if diff == 0.0:
                return best
            e_next.append(e_prev[i + 1] + 1.0 / diff)
        e_prev, e_cur = e_cur, e_next
        if k % 2 == 0 and e_cur:
            best = e_cur[-1]
        if len(e_cur) < 2:
            break
    return best


def break_points(a, r, upto):
    """Zeros of J1(m a) and, off the axis, of J0(m r) and J1(m r), up to m = upto, with 0."""
    pts = [0.0]
    count = int(upto * a / math.pi) + 3
    pts += list(special.jn_zeros(1, count) / a)
    if r > 0:
        count = int(upto * r / math.pi) + 3
        pts += list(special.jn_zeros(0, count) / r) + list(special.jn_zeros(1, count) / r)
    pts = sorted(p for p in pts if p <= upto)
    return pts


def hankel(f, a, r, z, rel=1e-11):
    """Integral over m in (0, inf) of f(m), an integrand decaying like exp(-m z) times Bessel factors."""
    if z > 0:
        upto = 60.0 / z  # exp(-60) ~ 1e-26
        pts = break_points(a, r, upto) + [upto]
        total, scale = 0.0, 0.0
        for lo, hi in zip(pts[:-1], pts[1:]):
            if hi <= lo:
                continue
            # absolute floor: 1e-13 of the largest interval so far (the kernel itself carries
            # round-off of that order at small m, where the modes of a layer nearly coincide)
            val, _ = integrate.quad(f, lo, hi, epsabs=1e-13 * scale, epsrel=rel, limit=200)
            total += val
            scale = max(scale, abs(val))
        return total
    # At the surface: integrate between the zeros of J1(m a), extrapolate the partial sums.
    zeros = [0.0] + list(special.jn_zeros(1, 400) / a)
    sums, total = [], 0.0
    for lo, hi in zip(zeros[:-1], zeros[1:]):
        val, _ = integrate.quad(f, lo, hi, epsabs=0.0, epsrel=rel, limit=200)
        total += val
        sums.append(total)
    return wynn_epsilon(sums[-40:])


def responses(system, p, a, r, z, which=("ez", "et", "er", "sz", "sr", "st", "w")):
    """Responses at radial offset r, depth z under a uniform pressure p (compression) of radius a.
    Tension positive; w downward positive; strains as plain numbers (not microstrain).
    et is the tangential (hoop) strain u_r / r, er the radial strain du_r/dr; at r = 0 both are the
    horizontal strain in any direction."""
    j = system.layer_of(z)
    J0 = (lambda m: special.j0(m * r)) if r > 0 else (lambda m: 1.0)
    # J1(m r) / r and its limit m / 2 on the axis
    J1r = (lambda m: special.j1(m * r) / r) if r > 0 else (lambda m: 0.5 * m)
    mu = system.mu[j]

    def load(m):
        return p * a * special.j1(m * a)

    forms = {
        "ez": lambda m, k: k[6] * J0(m),
        "et": lambda m, k: k[0] * J1r(m),
        "er": lambda m, k: k[0] * (m * J0(m) - J1r(m)),
        "sz": lambda m, k: k[3] * J0(m),
        "sr": lambda m, k: k[4] * J0(m) + 2 * mu * k[0] * (m * J0(m) - J1r(m)),
        "st": lambda m, k: k[4] * J0(m) + 2 * mu * k[0] * J1r(m),
        "w": lambda m, k: k[1] * J0(m),
    }
    out = {}
    for q in which:
        form = forms[q]
        out[q] = hankel(lambda m: load(m) * form(m, system.kernel(m, z, j)), a, r, z)
    return out


# ---------------------------------------------------------------------------- validation


def rel_err(x, ref):
    return abs(x - ref) / abs(ref)


def validate():
    worst = 0.0
    print("Boussinesq (one layer, E = 1000, p = 1, a = 1):")
    for nu in (0.35, 0.5):
        E, p, a = 1000.0, 1.0, 1.0
        half = LayeredSystem([E], [nu], [])
        # the same material cut into three bonded layers must give the same answers
        stack = LayeredSystem([E] * 3, [nu] * 3, [0.7, 1.3])
        for z in (0.25, 0.5, 1.0, 2.0, 4.0):
            c = z ** 3 / (a * a + z * z) ** 1.5
            sz_ref = -p * (1 - c)
            sr_ref = -0.5 * p * ((1 + 2 * nu) - 2 * (1 + nu) * z / math.sqrt(a * a + z * z) + c)
            for name, sysm in (("half-space", half), ("3 equal layers", stack)):
                res = responses(sysm, p, a, 0.0, z, ("sz", "sr"))
                e1, e2 = rel_err(res["sz"], sz_ref), rel_err(res["sr"], sr_ref)
                worst = max(worst, e1, e2)
                print(f"  nu={nu} z/a={z:<4} {name:14s} sz={res['sz']:+.9f} (closed {sz_ref:+.9f}, "
                      f"rel {e1:.1e})  sr={res['sr']:+.9f} (closed {sr_ref:+.9f}, rel {e2:.1e})")
        w_ref = 2 * (1 - nu * nu) * p * a / E
        for name, sysm in (("half-space", half), ("3 equal layers", stack)):
            w = responses(sysm, p, a, 0.0, 0.0, ("w",))["w"]
            worst = max(worst, rel_err(w, w_ref))
            print(f"  nu={nu} surface deflection {name:14s} w={w:.9e} (closed {w_ref:.9e}, "
                  f"rel {rel_err(w, w_ref):.1e})")

    print("Two layers (Burmister): nu = 0.5, E1/E2 = 10, h1 = a; sz at the interface on the axis")
    two = LayeredSystem([10.0, 1.0], [0.5, 0.5], [1.0])
    sz = responses(two, 1.0, 1.0, 0.0, 1.0, ("sz",))["sz"]
    print(f"  sz/p = {sz:+.6f}  (published chart value -0.291)")
    assert abs(sz + 0.291) < 0.0015

    print("Three layers (published benchmark, mm / MPa / microstrain, bonded, single wheel):")
    three = LayeredSystem([5000.0, 200.0, 50.0], [0.35, 0.40, 0.45], [260.0, 500.0])
    p, a = 0.7, 150.8
    cases = [  # r, z, quantity, sign * published value or range
        (0.0, 259.9, "er", (100.5, 100.5)),
        (0.0, 260.01, "ez", (-251.7, -251.6)),
        (0.0, 760.1, "ez", (-185.3, -185.0)),
        (150.8, 259.9, "er", (61.9, 62.0)),
        (150.8, 260.01, "ez", (-192.2, -192.2)),
        (150.8, 760.1, "ez", (-177.5, -177.0)),
    ]
    for r, z, q, (lo, hi) in cases:
        v = responses(three, p, a, r, z, (q,))[q] * 1e6
        off = max(lo - v, v - hi, 0.0) / abs(v)
        print(f"  r={r:<6} z={z:<7} {q}: {v:+.4f} microstrain  published {lo} .. {hi}  "
              f"outside the range by {100 * off:.3f} %")
        assert off < 0.0015
    # The published 100.5 matches the horizontal strain at the interface itself (it is continuous
    # across a bonded interface); 0.1 mm above it the strain is 0.1 microstrain smaller.
    er = responses(three, p, a, 0.0, 260.0, ("er",))["er"] * 1e6
    print(f"  r=0      z=260.0   er: {er:+.4f} microstrain at the interface")
    print(f"worst relative deviation from the closed forms: {worst:.1e}")
    assert worst < 1e-7


# ---------------------------------------------------------------------------- tolerance study
#
# How far can a fixed-rule quadrature like the engine's be from the converged integral at the
# fixture points? The engine integrates over 40 intervals (ends 0, 0.1 .. 1.0, 1.2 .. 2.0, then
# alternate zeros of J0 and J1, all divided by the load radius, or by the offset when it is larger
# than the radius) with 6-point Gauss rules, truncates at the 41st end and may stop early once the
# vertical-stress contributions stay below 5e-5. The same rule applied to this kernel shows the size
# of that error; the test's tolerance is set well above it.


def engine_like(system, p, a, r, z, q):
    ends = [0.0, .1, .2, .3, .4, .5, .6, .7, .8, .9, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0]
    for k in range(1, 14):
        ends += [special.jn_zeros(0, k)[-1], special.jn_zeros(1, k)[-1]]
    ends = ends[:41]
    scale, quiet = a, 2
    if r > 0:
        k = int(a / r + 0.0001)
        if k <= 0:
            k, scale = int(r / a + 0.0001), r
        quiet = min(k + 1, 10)
    x, w = np.polynomial.legendre.leggauss(6)
    j = system.layer_of(z)
    J0 = (lambda m: special.j0(m * r)) if r > 0 else (lambda m: 1.0)
    J1r = (lambda m: special.j1(m * r) / r) if r > 0 else (lambda m: 0.5 * m)
    total, deltas = 0.0, []
    for lo, hi in zip(ends[:-1], ends[1:]):
        c, h = (lo + hi) / 2 / scale, (hi - lo) / 2 / scale
        part, part_sz = 0.0, 0.0
        for xi, wi in zip(x, w):
            m = c + h * xi
            k = system.kernel(m, z, j)
            load = p * a * special.j1(m * a) * wi * h
            part_sz += load * k[3] * J0(m)
            part += load * (k[6] * J0(m) if q == "ez" else k[0] * J1r(m))
        total += part
        d = abs(2 * part_sz / p) - 5e-5
        if len(deltas) >= quiet and max(deltas[-quiet:] + [d]) <= 0:
            break
        deltas.append(d)
    return total


def tolerance_study():
    worst = 0.0
    for name, fx in FIXTURES.items():
        P, spacing, p = fx["load"]
        a = math.sqrt(P / (p * PI_ENGINE))
        nus = [nu for _m, nu, _c in fx["layers"]]
        system = LayeredSystem(season_moduli(fx, 0), nus, fx["thick"])
        for _g, z, kind in analysis_points(fx):
            q = "e" + kind
            for r in (0.0, spacing):
                exact = responses(system, p, a, r, z, (q,))[q]
                fixed = engine_like(system, p, a, r, z, q)
                dev = abs(fixed - exact) / abs(exact)
                worst = max(worst, dev)
                print(f"  {name:22s} z={z:7.3f} r={r:5.2f} {q}: {exact * 1e6:+11.5f} "
                      f"fixed rule {fixed * 1e6:+11.5f} ({100 * dev:.4f} %)")
    print(f"largest deviation of the fixed rule: {100 * worst:.4f} %")


# ---------------------------------------------------------------------------- fixtures
#
# What a FORTDLL call with these inputs analyses (the engine's own rules, restated):
#  * no past traffic: the first trial has the minimum overlay thickness; criteria off give lives of
#    1.0E12, so every damage ratio is futureEsals / 1E12 and the first trial is final;
#  * temperature slope 0: an asphalt layer (overlay, old asphalt, bitumen-treated base) gets
#    (modulus^0.35)^2.857143 * 1000 psi in every season; linear layers (code 0, K pair 0 0, so K1 is
#    the modulus) get modulus * seasonal factor * 1000 psi (base factor for base and subbase,
#    subgrade factor for the subgrade); no layer is stress dependent;
#  * one tire: load P at pressure p on a circle of radius sqrt(P / (p * 3.14159));
#  * points: overlay bottom - 0.01, old-asphalt bottom - 0.01, bitumen-treated base bottom + 0.01
#    (in the layer below), subgrade top + 0.02 (in.);
#  * dual tires: strain under the own tire (r = 0) plus the strain that the other tire causes at the
#    tire spacing: tangential (hoop) strain for the asphalt points, vertical strain for the subgrade;
#  * overlay 4.0 in. or thinner: the overlay strain is raised to the line through the dual strains
#    computed with the overlay set to 5.0 and 8.0 in. (same moduli), extended to the actual thickness,
#    when that is larger; likewise the old-asphalt strain when overlay + old asphalt < 4.0 in.;
#  * LIFE.OUT per season Winter..Fall: overlay, old asphalt, [bitumen-treated base], subgrade lines
#    of depth (in.), strain (microstrain, subgrade negative), allowable repetitions (1.0E12).

FIXTURES = {
    # 3 layers (FULL AC), default load; subgrade factors change the season moduli.
    "full_ac_3_layer": dict(
        load=(4500, 13.5, 80), layers=[(500, .35, 0), (200, .35, 1), (12, .45, 0)],
        codes=[1, 0], kpairs=[(0, 0)], thick=[5, 5],
        sg=(1, .8, 1.25, 1.1), base=(1, 1, 1, 1), structure=2),
    # 4 layers (BS ONLY): linear base; another load, spacing and pressure.
    "bs_only_4_layer": dict(
        load=(5000, 12, 100), layers=[(450, .35, 0), (250, .35, 1), (40, .40, 0), (10, .45, 0)],
        codes=[1, 0, 0], kpairs=[(0, 0), (0, 0)], thick=[4.5, 4, 10],
        sg=(1.2, .75, 1, .9), base=(1.1, .8, 1, 1.3), structure=1),
    # 5 layers (BS AND SBS): linear base and subbase; a heavy tire at high pressure.
    "bs_sbs_5_layer": dict(
        load=(6000, 14, 120), layers=[(400, .35, 0), (300, .30, 1), (50, .40, 0), (25, .40, 0),
                                      (8, .45, 0)],
        codes=[1, 0, 0, 0], kpairs=[(0, 0), (0, 0), (0, 0)], thick=[5.5, 4, 8, 10],
        sg=(1, .85, 1.1, 1.2), base=(1, .9, 1.15, 1), structure=0),
    # 5 layers with a bitumen-treated base: four points, the base point lies in the subbase.
    "btb_5_layer": dict(
        load=(4500, 13.5, 80), layers=[(500, .35, 0), (200, .35, 1), (150, .35, 5), (30, .40, 0),
                                       (10, .45, 0)],
        codes=[1, 5, 0, 0], kpairs=[(11, 5), (0, 0), (0, 0)], thick=[4.25, 3, 6, 8],
        sg=(1, .8, 1, 1.2), base=(1.2, .7, 1, 1), structure=0),
    # 4 layers with a thin overlay: both thin-overlay rules apply (2.0 in. and 2.0 + 1.5 < 4.0 in.).
    "thin_overlay_4_layer": dict(
        load=(4500, 13.5, 80), layers=[(400, .35, 0), (150, .35, 1), (30, .40, 0), (8, .45, 0)],
        codes=[1, 0, 0], kpairs=[(0, 0), (0, 0)], thick=[2, 1.5, 10],
        sg=(1, .8, 1.1, 1.2), base=(1, .85, 1, 1.1), structure=1),
}

PI_ENGINE = 3.14159  # the engine's constant for the load radius


def season_moduli(fx, season):
    """Layer moduli (psi) of one season; asphalt by the temperature rule with a slope of 0."""
    n = len(fx["layers"])
    out = []
    for i, (mod, _nu, code) in enumerate(fx["layers"]):
        asphalt = i < 2 or (i == 2 and n >= 4 and code == 5)
        if asphalt:
            out.append((mod ** 0.35) ** 2.857143 * 1000.0)
        elif i == n - 1:
            out.append(mod * fx["sg"][season] * 1000.0)
        else:
            out.append(mod * fx["base"][season] * 1000.0)
    return out


def dual_strains(system, p, a, spacing, points):
    """Dual-tire strains (microstrain) at the given (depth, kind) points, kind 't' or 'z'."""
    out = []
    for z, kind in points:
        q = "et" if kind == "t" else "ez"
        own = responses(system, p, a, 0.0, z, (q,))[q]
        other = responses(system, p, a, spacing, z, (q,))[q]
        out.append((own + other) * 1e6)
    return out


def analysis_points(fx):
    """(LIFE.OUT group, depth in., strain kind) of the section's critical points, in file order."""
    h = fx["thick"]
    pts = [("overlay", h[0] - 0.01, "t"), ("old_asphalt", h[0] + h[1] - 0.01, "t")]
    if len(h) >= 3 and fx["layers"][2][2] == 5:
        pts.append(("btb", sum(h[:3]) + 0.01, "t"))
    pts.append(("subgrade", sum(h) + 0.02, "z"))
    return pts


def life_lines(fx):
    P, spacing, p = fx["load"]
    a = math.sqrt(P / (p * PI_ENGINE))
    nus = [nu for _m, nu, _c in fx["layers"]]
    h = list(fx["thick"])
    points = analysis_points(fx)
    lines = []
    for s in range(4):
        E = season_moduli(fx, s)
        system = LayeredSystem(E, nus, h)
        eps = dual_strains(system, p, a, spacing, [(d, kind) for _g, d, kind in points])
        if h[0] <= 4.0:  # thin-overlay rule, strains with the overlay at 5.0 and 8.0 in.
            thin = []
            for t in (5.0, 8.0):
                hk = [t] + h[1:]
                sk = LayeredSystem(E, nus, hk)
                thin.append(dual_strains(sk, p, a, spacing, [(t - 0.01, "t"), (t - 0.01 + h[1], "t")]))
            third = 0.33333334
            x1 = thin[1][0] + (8 - h[0]) * (thin[0][0] - thin[1][0]) * third
            print(f"    season {s + 1}: overlay strain {eps[0]:.4f}, line {x1:.4f}")
            eps[0] = max(eps[0], x1)
            if h[0] + h[1] < 4.0:
                x2 = thin[1][1] + (8 - h[0] - h[1]) * (thin[0][1] - thin[1][1]) * third
                print(f"    season {s + 1}: old-asphalt strain {eps[1]:.4f}, line {x2:.4f}")
                eps[1] = max(eps[1], x2)
        for (g, d, _kind), e in zip(points, eps):
            lines.append((s + 1, g, d, e))
    return lines


def fmt(x):
    """A number as the main program's input writer renders it: sign place, digits, one blank."""
    if float(x) == int(x):
        body = str(int(x))
    else:
        body = repr(float(x))
        if body.startswith("0."):
            body = body[1:]
    return ("-" if x < 0 else " ") + body.lstrip("-") + " "


def zones(items):
    """Items joined by print zones 14 columns wide."""
    line = ""
    for k, x in enumerate(items):
        text = fmt(x)
        if k:
            line += " " * (14 - len(line) % 14 if len(line) % 14 else 0)
        line += text
    return line


def pave_dat(fx):
    P, spacing, p = fx["load"]
    n = len(fx["layers"])
    lines = [
        fmt(60), fmt(1), fmt(70) + fmt(70),
        "".join(fmt(v) for v in (P, spacing, p, 1000000, 0, 18.4, 4)),
        "".join(fmt(v) for v in fx["sg"]),
        "".join(fmt(v) for v in fx["base"]),
        "".join(fmt(v) for v in (1, 1, 1, 1)),
        "".join(fmt(v) for v in (35, 55, 80, 60)),
        "".join(fmt(v) for v in (3, 3, 3, 3)),
        fmt(n),
    ]
    lines += [fmt(m) + fmt(nu) for m, nu, _c in fx["layers"]]
    lines += [fmt(c) for c in fx["codes"]]
    lines += [fmt(k1) + fmt(k2) for k1, k2 in fx["kpairs"]]
    lines += [fmt(t) for t in fx["thick"]]
    lines += [zones([11, 5]), zones([11, 5]), fmt(0), zones([0, 0, 0, 0]), zones([0, 0, 0, 0, 0]),
              fmt(3), fmt(0), fmt(1)]
    lines += [fmt(1 if fx["structure"] == k else 0) for k in range(3)]
    lines += ["reference section"]
    assert len(lines) == 4 * n + 18
    return "".join(line + "\r\n" for line in lines)


def write_fixtures():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         "..", "..", "data", "engine", "fortdll_reference"))
    rows = []
    for name, fx in FIXTURES.items():
        print(f"  {name}")
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "PAVE.DAT"), "w", newline="") as f:
            f.write(pave_dat(fx))
        for season, group, depth, strain in life_lines(fx):
            rows.append(f"{name},{season},{group},{depth:.4f},{strain:.7g}")
            print(f"    {rows[-1]}")
    with open(os.path.join(root, "expected_life.csv"), "w") as f:
        f.write("# Dual-tire strains (microstrain, tension positive) that LIFE.OUT must hold for the\n"
                "# PAVE.DAT of each case, one row per LIFE.OUT line, in file order; allowable\n"
                "# repetitions are 1.0E12 on every line (criteria off).\n"
                "# thin_overlay_4_layer: its overlay strains are the thin-overlay line (overlay set to\n"
                "# 5.0 and 8.0 in., extended to 2.0 in.), larger than the strain computed at 2.0 in.;\n"
                "# its old-asphalt line stays below the computed strain, which is kept.\n"
                "# Computed by tests/engine/reference/layered_reference.py (independent of the engine).\n"
                "case,season,point,depth_in,strain_microstrain\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    what = sys.argv[1] if len(sys.argv) > 1 else "all"
    if what in ("validate", "all"):
        validate()
    if what in ("fixtures", "all"):
        write_fixtures()
    if what == "tolerance":
        tolerance_study()
