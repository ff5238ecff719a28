// The bonded layered elastic solver: layer coefficients by the upward chain of interface
// matrices, and the Hankel integration of the stresses at each analysis point.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace calcore {

namespace {

// One product term of the upward chain: the vectors (D, A, C, B) reached from the two basis
// vectors of the last layer, with the exponents of their growing (D, A) and decaying (C, B)
// components kept apart until the term is summed. Every exponent is -2m times a sum of layer
// thicknesses; the mask names those layers (bit j - 1 for layer j), so that e^x is formed as a
// product of the factors e^{-2m h_j}, which never overflows.
struct ChainTerm {
  double growExp, decayExp;
  unsigned growMask, decayMask;
  double v1[4], v2[4];
};

using Matrix4 = double[4][4];

// Interface matrix between layer i (above) and layer i + 1 (below) at integration point m: it
// maps (D, A, C, B) of layer i + 1 to 4(nu_i - 1) times that of layer i, apart from the
// exponential factors.
void BuildInterfaceMatrix(Matrix4& t, const InterfaceConstants& c, double m, double inverseM) {
  const double vu = c.upperPoisson, vl = c.lowerPoisson, r = c.r, r1 = c.r1;
  const double lambda = m * c.depth;
  const double p1 = (2.0 * vu - 1.0) * 2.0 * lambda;
  const double p3 = (2.0 * vl - 1.0) * 2.0 * lambda;
  const double q1 = 2.0 * lambda * lambda + c.q1Constant;
  const double q2 = (2.0 * vu - 2.0 * vl) * 2.0 * lambda;
  t[0][0] = c.upperDiagonal;
  t[0][1] = (p1 + c.p2 - (c.p4 + p3) * r) * inverseM;
  t[0][2] = (1.0 - 2.0 * lambda - 4.0 * vu) * r1;
  t[0][3] = (q2 + q1 + 2.0 * vl - (q2 + q1 + 2.0 * vu) * r) * inverseM;
  t[1][0] = 0.0;
  t[1][1] = c.lowerDiagonal;
  t[1][2] = 2.0 * m * r1;
  t[1][3] = (2.0 * lambda - 4.0 * vl + 1.0) * r1;
  t[2][0] = (2.0 * lambda - 4.0 * vu + 1.0) * r1;
  t[2][1] = ((q1 - q2 + 2.0 * vu) * r - q1 - 2.0 * vl + q2) * inverseM;
  t[2][2] = c.upperDiagonal;
  t[2][3] = (p1 - c.p2 - (p3 - c.p4) * r) * inverseM;
  t[3][0] = -2.0 * m * r1;
  t[3][1] = (1.0 - 2.0 * lambda - 4.0 * vl) * r1;
  t[3][2] = 0.0;
  t[3][3] = c.lowerDiagonal;
}

void SetInterfaceConstants(InterfaceConstants& c, double eUpper, double eLower, double vu, double vl, double depth,
                           double thickness) {
  c.upperPoisson = vu;
  c.lowerPoisson = vl;
  c.r = eUpper * (1.0 + vl) / (eLower * (1.0 + vu));
  c.r1 = c.r - 1.0;
  c.p2 = 1.0 - 6.0 * vl + 8.0 * vu * vl;
  c.p4 = 1.0 - 6.0 * vu + 8.0 * vu * vl;
  c.q1Constant = 1.0 - 8.0 * vu * vl;
  c.upperDiagonal = 4.0 * vu - 3.0 - c.r;
  c.lowerDiagonal = (4.0 * vl - 3.0) * c.r - 1.0;
  c.depth = depth;
  c.thickness = thickness;
}

// out = T * (x0, x1) taken in columns c and c + 1, for both basis vectors.
void MultiplyPart(const Matrix4& t, int c, const ChainTerm& in, ChainTerm& out) {
  const double a0 = in.v1[c], a1 = in.v1[c + 1], b0 = in.v2[c], b1 = in.v2[c + 1];
  for (int row = 0; row < 4; ++row) {
    const double t0 = t[row][c], t1 = t[row][c + 1];
    out.v1[row] = t0 * a0 + t1 * a1;
    out.v2[row] = t0 * b0 + t1 * b1;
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
  for (int i = 1; i < n; ++i) {
    c.interfaceDepth[i] = sv.interfaceDepth[i];
    const double above = i == 1 ? 0.0 : double(sv.interfaceDepth[i - 1]);
    SetInterfaceConstants(c.interfaces[i], c.modulus[i], c.modulus[i + 1], c.poisson[i], c.poisson[i + 1],
                          sv.interfaceDepth[i], double(sv.interfaceDepth[i]) - above);
  }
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

// X_i(b1), X_i(b2) of the layers above the last: vectors (D, A, C, B).
using ChainSums = double[kMaxLayers][2][4];

// The upward chain with every product term kept apart. Layer n - 1 has one term (the last
// layer has only decaying components); every interface above doubles the terms: the growing
// part of a term stays growing with no factor and turns decaying with e^{+2mz}; the decaying
// part turns growing with e^{-2mz} and stays decaying with no factor. A term's factors are
// formed when its layer is summed; one whose exponent is below -180 is taken as 0.
void SumChainByTerms(const Matrix4* t, const CoefficientSet& cs, int n, double m, const double* segmentFactor,
                     ChainSums& x) {
  double product[1 << (kMaxLayers - 1)];  // e^x of every set of layers: their factors' product
  product[0] = 1.0;
  for (int j = 1; j < n; ++j) {
    const unsigned bit = 1u << (j - 1);
    for (unsigned mask = 0; mask < bit; ++mask) product[mask | bit] = product[mask] * segmentFactor[j];
  }
  auto factor = [&](double exponent, unsigned mask) { return exponent + 180.0 < 0.0 ? 0.0 : product[mask]; };

  ChainTerm terms[kMaxLayers][1 << (kMaxLayers - 2)];
  int count[kMaxLayers] = {};
  {
    ChainTerm& first = terms[n - 1][0];
    const ChainTerm basis = {0.0, 0.0, 0, 0, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};
    MultiplyPart(t[n - 1], 2, basis, first);
    first.growExp = -2.0 * m * cs.interfaces[n - 1].depth;
    first.growMask = (1u << (n - 1)) - 1;
    first.decayExp = 0.0;
    first.decayMask = 0;
    count[n - 1] = 1;
  }
  for (int i = n - 2; i >= 1; --i) {
    const double twoMz = 2.0 * m * cs.interfaces[i].depth;
    const unsigned above = (1u << i) - 1;  // layers 1..i
    int c = 0;
    for (int j = 0; j < count[i + 1]; ++j) {
      const ChainTerm& below = terms[i + 1][j];
      ChainTerm& fromGrowing = terms[i][c++];
      MultiplyPart(t[i], 0, below, fromGrowing);
      fromGrowing.growExp = below.growExp;
      fromGrowing.growMask = below.growMask;
      fromGrowing.decayExp = below.growExp + twoMz;
      fromGrowing.decayMask = below.growMask & ~above;
      ChainTerm& fromDecaying = terms[i][c++];
      MultiplyPart(t[i], 2, below, fromDecaying);
      fromDecaying.growExp = below.decayExp - twoMz;
      fromDecaying.growMask = below.decayMask | above;
      fromDecaying.decayExp = below.decayExp;
      fromDecaying.decayMask = below.decayMask;
    }
    count[i] = c;
  }
  for (int i = 1; i < n; ++i) {
    double(&x1)[4] = x[i][0];
    double(&x2)[4] = x[i][1];
    for (int c = 0; c < 4; ++c) x1[c] = x2[c] = 0.0;
    for (int j = 0; j < count[i]; ++j) {
      const ChainTerm& term = terms[i][j];
      const double grow = factor(term.growExp, term.growMask), decay = factor(term.decayExp, term.decayMask);
      for (int c = 0; c < 4; ++c) {
        x1[c] += term.v1[c] * (c < 2 ? grow : decay);
        x2[c] += term.v2[c] * (c < 2 ? grow : decay);
      }
    }
  }
}

// The same sums when no term is cut: the growing components of every term of layer i share
// the factor e^{-2m z_i} times a product of e^{-2m h} of layers below, so the terms of a layer
// are summed as they arise and carried upward scaled by e^{+2m z_i}, which keeps every value
// bounded: the vector of layer i is T_i applied to the one below with its growing components
// times e^{-2m h_{i+1}}.
void SumChainGrouped(const Matrix4* t, int n, const double* segmentFactor, ChainSums& x) {
  double y[2][4];
  for (int b = 0; b < 2; ++b)
    for (int row = 0; row < 4; ++row) y[b][row] = t[n - 1][row][2 + b];
  double growScale[kMaxLayers];  // e^{-2m z_i}
  growScale[0] = 1.0;
  for (int i = 1; i < n; ++i) growScale[i] = growScale[i - 1] * segmentFactor[i];
  for (int i = n - 1; i >= 1; --i) {
    if (i < n - 1) {
      const double f = segmentFactor[i + 1];
      for (int b = 0; b < 2; ++b) {
        const double in[4] = {f * y[b][0], f * y[b][1], y[b][2], y[b][3]};
        for (int row = 0; row < 4; ++row)
          y[b][row] = t[i][row][0] * in[0] + t[i][row][1] * in[1] + t[i][row][2] * in[2] + t[i][row][3] * in[3];
      }
    }
    for (int b = 0; b < 2; ++b) {
      x[i][b][0] = growScale[i] * y[b][0];
      x[i][b][1] = growScale[i] * y[b][1];
      x[i][b][2] = y[b][2];
      x[i][b][3] = y[b][3];
    }
  }
}

}  // namespace

void ComputeLayerCoefficients(EngineState& s, int k) {
  SolverState& sv = s.solver;
  CoefficientSet& cs = *sv.coefficients;
  const int n = cs.layerCount;
  const double m = sv.table->hankelParameter[k];
  const double inverseM = 1.0 / m;

  Matrix4 t[kMaxLayers];  // t[i]: interface i
  for (int i = 1; i < n; ++i) BuildInterfaceMatrix(t[i], cs.interfaces[i], m, inverseM);
  double segmentFactor[kMaxLayers];  // e^{-2m h_j} of layers 1..n-1
  for (int j = 1; j < n; ++j) segmentFactor[j] = std::exp(-2.0 * m * cs.interfaces[j].thickness);

  // Every exponent of the chain is at least -2m z_{n-1}; when that is not below -180 no term is
  // cut, and the terms of a layer may be summed as they arise.
  ChainSums x;
  if (sv.groupChainTerms && 2.0 * m * cs.interfaces[n - 1].depth <= 180.0)
    SumChainGrouped(t, n, segmentFactor, x);
  else
    SumChainByTerms(t, cs, n, m, segmentFactor, x);

  // Surface conditions on layer 1: no shear, unit downward pressure.
  const double nu1 = cs.poisson[1];
  auto shear = [&](const double* v) { return m * (v[2] + v[0]) + 2.0 * nu1 * (v[1] - v[3]); };
  auto pressure = [&](const double* v) { return m * (v[0] - v[2]) + (2.0 * nu1 - 1.0) * (v[1] + v[3]); };
  const double s1b1 = shear(x[1][0]), s1b2 = shear(x[1][1]);
  const double s2b1 = pressure(x[1][0]), s2b2 = pressure(x[1][1]);
  const double g1 = sv.scaleProduct[1];
  const double det = (s1b1 * s2b2 - s1b2 * s2b1) * m * m;
  const double x1 = -s1b2 * g1 / det, x2 = s1b1 * g1 / det;

  for (int i = 1; i < n; ++i) {
    const double y1 = x1 / double(sv.scaleProduct[i]), y2 = x2 / double(sv.scaleProduct[i]);
    cs.coefD[k][i] = y1 * x[i][0][0] + y2 * x[i][1][0];
    cs.coefA[k][i] = y1 * x[i][0][1] + y2 * x[i][1][1];
    cs.coefC[k][i] = y1 * x[i][0][2] + y2 * x[i][1][2];
    cs.coefB[k][i] = y1 * x[i][0][3] + y2 * x[i][1][3];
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
      const double ex = std::exp(m * z), inverseEx = 1.0 / ex;
      // Growing parts are formed only where the layer has them (the last layer has none, and
      // e^{mz} may overflow deep down).
      const double growA = ca == 0.0 ? 0.0 : ca * ex;
      const double growAD = (ca == 0.0 && cd == 0.0) ? 0.0 : (ca * z + cd) * ex;
      const double decayB = cb * inverseEx, decayBC = (cb * z + cc) * inverseEx;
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

float LoadedRadius(float load, float pressure) { return std::sqrt(load / (pressure * 3.14159f)); }

void SolveLayeredSystem(EngineState& s) {
  SolverState& sv = s.solver;
  const int n = s.layerCount;
  ++sv.solveCount;
  CompleteBreakPoints(sv);
  sv.loadRadius = LoadedRadius(s.analysisLoad, s.tirePressure);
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
