// The bonded layered elastic solver: layer coefficients by the upward chain of interface
// matrices, and the Hankel integration of the stresses at each analysis point.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace calcore {

namespace {

// A factor e^x of the chain; below e^-180 it is taken as 0.
double ChainFactor(double x) { return x + 180.0 < 0.0 ? 0.0 : std::exp(x); }

// One product term of the upward chain: the vectors (D, A, C, B) reached from the two basis
// vectors of the last layer, with the exponents of their growing (D, A) and decaying (C, B)
// components kept apart until the term is summed.
struct ChainTerm {
  double growExp, decayExp;
  double growFactor, decayFactor;  // e^growExp, e^decayExp (0 below e^-180)
  double v1[4], v2[4];
};

using Matrix4 = double[4][4];

// Interface matrix between layer i (above) and layer i + 1 (below), at the depth z of the
// interface: it maps (D, A, C, B) of layer i + 1 to 4(nu_i - 1) times that of layer i, apart
// from the exponential factors.
void BuildInterfaceMatrix(Matrix4& t, double m, double z, double eUpper, double eLower, double vu, double vl) {
  const double r = eUpper * (1.0 + vl) / (eLower * (1.0 + vu));
  const double r1 = r - 1.0;
  const double lambda = m * z;
  const double p1 = (2.0 * vu - 1.0) * 2.0 * lambda;
  const double p2 = 1.0 - 6.0 * vl + 8.0 * vu * vl;
  const double p3 = (2.0 * vl - 1.0) * 2.0 * lambda;
  const double p4 = 1.0 - 6.0 * vu + 8.0 * vu * vl;
  const double q1 = 2.0 * lambda * lambda + 1.0 - 8.0 * vu * vl;
  const double q2 = (2.0 * vu - 2.0 * vl) * 2.0 * lambda;
  t[0][0] = 4.0 * vu - 3.0 - r;
  t[0][1] = (p1 + p2 - (p4 + p3) * r) / m;
  t[0][2] = (1.0 - 2.0 * lambda - 4.0 * vu) * r1;
  t[0][3] = (q2 + q1 + 2.0 * vl - (q2 + q1 + 2.0 * vu) * r) / m;
  t[1][0] = 0.0;
  t[1][1] = (4.0 * vl - 3.0) * r - 1.0;
  t[1][2] = 2.0 * m * r1;
  t[1][3] = (2.0 * lambda - 4.0 * vl + 1.0) * r1;
  t[2][0] = (2.0 * lambda - 4.0 * vu + 1.0) * r1;
  t[2][1] = ((q1 - q2 + 2.0 * vu) * r - q1 - 2.0 * vl + q2) / m;
  t[2][2] = 4.0 * vu - 3.0 - r;
  t[2][3] = (p1 - p2 - (p3 - p4) * r) / m;
  t[3][0] = -2.0 * m * r1;
  t[3][1] = (1.0 - 2.0 * lambda - 4.0 * vl) * r1;
  t[3][2] = 0.0;
  t[3][3] = (4.0 * vl - 3.0) * r - 1.0;
}

// out = T * (x0, x1) taken in columns c and c + 1.
void MultiplyPart(const Matrix4& t, int c, const double* in, double* out) {
  const double x0 = in[c], x1 = in[c + 1];
  for (int row = 0; row < 4; ++row) out[row] = t[row][c] * x0 + t[row][c + 1] * x1;
}

// X_i(b) of one layer: the sum of its terms with their factors.
void SumTerms(const ChainTerm* terms, int count, double* x1, double* x2) {
  for (int c = 0; c < 4; ++c) x1[c] = x2[c] = 0.0;
  for (int t = 0; t < count; ++t) {
    const ChainTerm& term = terms[t];
    for (int c = 0; c < 4; ++c) {
      const double f = c < 2 ? term.growFactor : term.decayFactor;
      x1[c] += term.v1[c] * f;
      x2[c] += term.v2[c] * f;
    }
  }
}

// Picks the kept coefficient set of the current layered system and table, or a fresh slot.
void SelectCoefficientSet(EngineState& s) {
  SolverState& sv = s.solver;
  const int n = s.layerCount;
  auto matches = [&](const CoefficientSet& c) {
    if (c.layerCount != n || c.loadRadius != sv.table->loadRadius || c.offset != sv.table->offset) return false;
    for (int i = 1; i <= n; ++i)
      if (c.modulus[i] != s.workingModulus[i] || c.poisson[i] != s.layers[i].poisson) return false;
    for (int i = 1; i < n; ++i)
      if (c.interfaceDepth[i] != sv.interfaceDepth[i]) return false;
    return true;
  };
  for (CoefficientSet& c : sv.coefficientSets) {
    if (matches(c)) {
      sv.coefficients = &c;
      return;
    }
  }
  CoefficientSet& c = sv.coefficientSets[sv.nextCoefficientSlot];
  sv.nextCoefficientSlot = (sv.nextCoefficientSlot + 1) % kCoefficientSetSlots;
  c.loadRadius = sv.table->loadRadius;
  c.offset = sv.table->offset;
  c.layerCount = n;
  for (int i = 1; i <= n; ++i) {
    c.modulus[i] = s.workingModulus[i];
    c.poisson[i] = s.layers[i].poisson;
  }
  for (int i = 1; i < n; ++i) c.interfaceDepth[i] = sv.interfaceDepth[i];
  c.readyIntervals = 0;
  sv.coefficients = &c;
}

// Bessel values and layer coefficients of intervals 1..interval.
void EnsureInterval(EngineState& s, int interval) {
  EnsureBesselValues(s, interval);
  CoefficientSet& c = *s.solver.coefficients;
  for (; c.readyIntervals < interval; ++c.readyIntervals) {
    const int first = 6 * c.readyIntervals + 1;
    for (int k = first; k < first + 6; ++k) ComputeLayerCoefficients(s, k);
  }
}

}  // namespace

void ComputeLayerCoefficients(EngineState& s, int k) {
  SolverState& sv = s.solver;
  CoefficientSet& cs = *sv.coefficients;
  const int n = s.layerCount;
  const double m = sv.table->hankelParameter[k];

  Matrix4 t[kMaxLayers];  // t[i]: interface i
  for (int i = 1; i < n; ++i)
    BuildInterfaceMatrix(t[i], m, sv.interfaceDepth[i], s.workingModulus[i], s.workingModulus[i + 1],
                         s.layers[i].poisson, s.layers[i + 1].poisson);

  // Upward chain. Layer n - 1 has one term (the last layer has only decaying components);
  // every interface above doubles the terms: the growing part of a term stays growing with no
  // factor and turns decaying with e^{+2mz}; the decaying part turns growing with e^{-2mz} and
  // stays decaying with no factor.
  ChainTerm terms[kMaxLayers][1 << (kMaxLayers - 2)];
  int count[kMaxLayers] = {};
  {
    ChainTerm& first = terms[n - 1][0];
    const double basis1[4] = {0.0, 0.0, 1.0, 0.0}, basis2[4] = {0.0, 0.0, 0.0, 1.0};
    MultiplyPart(t[n - 1], 2, basis1, first.v1);
    MultiplyPart(t[n - 1], 2, basis2, first.v2);
    first.growExp = -2.0 * m * sv.interfaceDepth[n - 1];
    first.decayExp = 0.0;
    first.growFactor = ChainFactor(first.growExp);
    first.decayFactor = 1.0;
    count[n - 1] = 1;
  }
  for (int i = n - 2; i >= 1; --i) {
    const double twoMz = 2.0 * m * sv.interfaceDepth[i];
    int c = 0;
    for (int j = 0; j < count[i + 1]; ++j) {
      const ChainTerm& below = terms[i + 1][j];
      ChainTerm& fromGrowing = terms[i][c++];
      MultiplyPart(t[i], 0, below.v1, fromGrowing.v1);
      MultiplyPart(t[i], 0, below.v2, fromGrowing.v2);
      fromGrowing.growExp = below.growExp;
      fromGrowing.growFactor = below.growFactor;
      fromGrowing.decayExp = below.growExp + twoMz;
      fromGrowing.decayFactor = ChainFactor(fromGrowing.decayExp);
      ChainTerm& fromDecaying = terms[i][c++];
      MultiplyPart(t[i], 2, below.v1, fromDecaying.v1);
      MultiplyPart(t[i], 2, below.v2, fromDecaying.v2);
      fromDecaying.growExp = below.decayExp - twoMz;
      fromDecaying.growFactor = ChainFactor(fromDecaying.growExp);
      fromDecaying.decayExp = below.decayExp;
      fromDecaying.decayFactor = below.decayFactor;
    }
    count[i] = c;
  }

  // Surface conditions on layer 1: no shear, unit downward pressure.
  double x[kMaxLayers][2][4];  // X_i(b1), X_i(b2), vectors (D, A, C, B)
  for (int i = 1; i < n; ++i) SumTerms(terms[i], count[i], x[i][0], x[i][1]);
  const double nu1 = s.layers[1].poisson;
  auto shear = [&](const double* v) { return m * (v[2] + v[0]) + 2.0 * nu1 * (v[1] - v[3]); };
  auto pressure = [&](const double* v) { return m * (v[0] - v[2]) + (2.0 * nu1 - 1.0) * (v[1] + v[3]); };
  const double s1b1 = shear(x[1][0]), s1b2 = shear(x[1][1]);
  const double s2b1 = pressure(x[1][0]), s2b2 = pressure(x[1][1]);
  const double g1 = sv.scaleProduct[1];
  const double det = (s1b1 * s2b2 - s1b2 * s2b1) * m * m;
  const double x1 = -s1b2 * g1 / det, x2 = s1b1 * g1 / det;

  for (int i = 1; i < n; ++i) {
    const double g = sv.scaleProduct[i];
    cs.coefD[k][i] = (x1 * x[i][0][0] + x2 * x[i][1][0]) / g;
    cs.coefA[k][i] = (x1 * x[i][0][1] + x2 * x[i][1][1]) / g;
    cs.coefC[k][i] = (x1 * x[i][0][2] + x2 * x[i][1][2]) / g;
    cs.coefB[k][i] = (x1 * x[i][0][3] + x2 * x[i][1][3]) / g;
  }
  cs.coefD[k][n] = 0.0;
  cs.coefA[k][n] = 0.0;
  cs.coefC[k][n] = x1;
  cs.coefB[k][n] = x2;
}

void EvaluatePoint(EngineState& s) {
  SolverState& sv = s.solver;
  const HankelTable& table = *sv.table;
  const CoefficientSet& cs = *sv.coefficients;
  const int layer = sv.pointLayer;
  const double z = std::fabs(s.pointDepth[sv.currentPoint]);
  const double nu = s.layers[layer].poisson;
  const double c1 = (1.0 + nu) / double(s.workingModulus[layer]);
  const double a = sv.loadRadius;
  const double r = sv.offset;
  const bool offAxis = sv.offset > 0.0f;

  double sz = 0, sr = 0, st = 0, tau = 0, w = 0, u = 0;
  const int quiet = table.quietIntervals;
  double stored[10];
  int oldest = 0;
  for (int interval = 1; interval <= kIntervalCount; ++interval) {
    if (interval > cs.readyIntervals || interval > table.readyIntervals) EnsureInterval(s, interval);
    double psz = 0, psr = 0, pst = 0, ptau = 0, pw = 0, pu = 0;
    for (int j = 0; j < 6; ++j) {
      const int k = 6 * interval - 5 + j;
      const double m = table.hankelParameter[k];
      const double ca = cs.coefA[k][layer], cb = cs.coefB[k][layer];
      const double cc = cs.coefC[k][layer], cd = cs.coefD[k][layer];
      const double ex = std::exp(m * z);
      // Growing parts are formed only where the layer has them (the last layer has none, and
      // e^{mz} may overflow deep down).
      const double growA = ca == 0.0 ? 0.0 : ca * ex;
      const double growAD = (ca == 0.0 && cd == 0.0) ? 0.0 : (ca * z + cd) * ex;
      const double decayB = cb / ex, decayBC = (cb * z + cc) / ex;
      const double fp = growA + decayB, fm = growA - decayB;
      const double gp = m * (growAD + decayBC), gm = m * (growAD - decayBC);
      const double weight = kGaussWeights[j] * table.besselJ1AtRadius[k];
      const double m2 = m * m;
      if (offAxis) {
        const double j0 = table.besselJ0AtOffset[k], j1 = table.besselJ1AtOffset[k];
        psz += weight * m2 * j0 * ((1.0 - 2.0 * nu) * fp - gm);
        psr += weight * (m2 * j0 * ((1.0 + 2.0 * nu) * fp + gm) - m * j1 * (fp + gm) / r);
        pst += weight * (2.0 * nu * m2 * j0 * fp + m * j1 * (fp + gm) / r);
        ptau += weight * m2 * j1 * (2.0 * nu * fm + gp);
        pw += weight * c1 * m * j0 * (2.0 * (1.0 - 2.0 * nu) * fm - gp);
        pu += weight * c1 * m * j1 * (fp + gm);
      } else {
        psz += weight * m2 * ((1.0 - 2.0 * nu) * fp - gm);
        psr += weight * m2 * ((2.0 * nu + 0.5) * fp + 0.5 * gm);
        pw += weight * c1 * m * (2.0 * (1.0 - 2.0 * nu) * fm - gp);
      }
    }
    if (!offAxis) pst = psr;
    const double h = table.halfWidth[interval];
    sz += h * psz;
    sr += h * psr;
    st += h * pst;
    tau += h * ptau;
    w += h * pw;
    u += h * pu;

    // Early stop once the last quietIntervals + 1 intervals added nothing that counts.
    const double delta = std::fabs(2.0 * a * h * psz) - 5.0E-5;
    if (interval <= quiet) {
      stored[interval - 1] = delta;
      continue;
    }
    double largest = delta;
    for (int q = 0; q < quiet; ++q) largest = std::max(largest, stored[q]);
    stored[oldest] = delta;
    oldest = (oldest + 1) % quiet;
    if (largest <= 0.0) break;
  }

  const double scale = a * double(s.tirePressure);
  sv.pointVerticalStress = float(sz * scale);
  sv.pointRadialStress = float(sr * scale);
  sv.pointTangentialStress = float(st * scale);
  sv.pointShearStress = float(tau * scale);
  sv.pointVerticalDisplacement = float(w * scale);
  sv.pointRadialDisplacement = float(u * scale);
  if (s.stressOnly != 1) ComputePointResponse(s);
}

void SolveLayeredSystem(EngineState& s) {
  SolverState& sv = s.solver;
  const int n = s.layerCount;
  CompleteBreakPoints(sv);
  sv.loadRadius = std::sqrt(s.analysisLoad / (s.tirePressure * 3.14159f));
  sv.interfaceDepth[1] = s.layers[1].thickness;
  for (int i = 2; i < n; ++i) sv.interfaceDepth[i] = sv.interfaceDepth[i - 1] + s.layers[i].thickness;
  sv.scaleProduct[n] = 1.0f;
  float product = 1.0f;
  for (int i = n - 1; i >= 1; --i) {
    product = 4.0f * (s.layers[i].poisson - 1.0f) * product;
    sv.scaleProduct[i] = product;
  }
  sv.pointNumber = 1.0f;

  Numbered<int, kMaxPoints> onInterfaceOf{};  // interface a point was snapped to, 0 if none
  for (int o = 1; o <= s.radialCount; ++o) {
    sv.offsetIndex = o;
    sv.offset = s.radialOffset[o];
    for (int p = 1; p <= s.pointCount; ++p) {
      onInterfaceOf[p] = 0;
      for (int j = 1; j < n; ++j) {
        if (std::fabs(sv.interfaceDepth[j] - s.pointDepth[p]) <= 0.0001f) {
          onInterfaceOf[p] = j;
          s.pointDepth[p] = sv.interfaceDepth[j];
          break;
        }
      }
    }
    SetIntegrationPoints(s);
    SelectCoefficientSet(s);
    for (int p = 1; p <= s.pointCount; ++p) {
      const float depth = s.pointDepth[p];
      sv.pointLayer = 1;
      sv.onInterface = false;
      for (int j = n - 1; j >= 1; --j) {
        if (depth >= sv.interfaceDepth[j]) {
          sv.onInterface = onInterfaceOf[p] == j;
          sv.pointLayer = sv.onInterface ? j : j + 1;
          break;
        }
      }
      sv.currentPoint = p;
      EvaluatePoint(s);
      if (onInterfaceOf[p] != 0) {
        sv.onInterface = false;
        sv.pointLayer = onInterfaceOf[p] + 1;
        EvaluatePoint(s);
      }
      sv.evaluatedVerticalStress[p] = sv.pointVerticalStress;
      sv.evaluatedRadialStress[p] = sv.pointRadialStress;
    }
    sv.pointNumber = 1.0f;
  }
}

void ClearSolverCaches(EngineState& s) {
  for (HankelTable& t : s.solver.tables) t.loadRadius = t.offset = -1.0f;
  for (CoefficientSet& c : s.solver.coefficientSets) c.layerCount = 0;
}

}  // namespace calcore
