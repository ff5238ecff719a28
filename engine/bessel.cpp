// Bessel functions J0 and J1 and the integration points of the Hankel integrals.
#include <cmath>

#include "engine/engine.h"

namespace calcore {

// Six-point Gauss-Legendre rule, single-precision values widened.
const std::array<double, 3> kGaussNodes = {double(0.9324695f), double(0.6612094f), double(0.2386192f)};
const std::array<double, 6> kGaussWeights = {double(0.1713245f), double(0.3607616f), double(0.4679139f),
                                             double(0.4679139f), double(0.3607616f), double(0.1713245f)};

namespace {

constexpr double kPiWide = 3.1415927410125732;  // single-precision pi, widened

// Hankel's asymptotic expansions P and Q in powers of y = 25/x (J0 and J1).
constexpr double kP0[6] = {1.0, -1.125E-4, 2.8710938E-7, -2.3449658E-9, 3.9806841E-11, -1.1536133E-12};
constexpr double kQ0[6] = {-5.0E-3, 4.6875E-6, -2.3255859E-8, 2.8307087E-10, -6.3912096E-12, 2.3124704E-13};
constexpr double kP1[6] = {1.0, 1.875E-4, -3.6914063E-7, 2.7713232E-9, -4.5114421E-11, 1.2750463E-12};
constexpr double kQ1[6] = {1.5E-2, -6.5625E-6, 2.8423828E-8, -3.2662024E-10, 7.1431166E-12, -2.5327056E-13};

double Horner(const double (&c)[6], double y2) {
  double v = c[5];
  for (int k = 4; k >= 0; --k) v = v * y2 + c[k];
  return v;
}

// The constant ends of the integration intervals (entries 1..20).
constexpr float kConstantBreakPoints[20] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f,     0.7f,      0.8f, 0.9f,
                                            1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.4048255f, 3.83171f, 5.5200781f, 7.01559f};

// trunc(x / y + 0.0001) as far as the count of quiet intervals needs it: every ratio of 9 or
// more gives the same count, so larger ratios (up to infinity, for an offset of a few
// nanometres) are taken as 9 instead of being converted beyond the range of an int.
int WholeRatio(float x, float y) {
  const float ratio = x / y + 0.0001f;
  return ratio < 9.0f ? static_cast<int>(ratio) : 9;
}

}  // namespace

double BesselJ(int order, double x) {
  if (x - 7.0 <= 0.0) {
    const double q = -(x / 2.0) * (x / 2.0);
    const bool first = order > 0;
    double term = first ? x / 2.0 : 1.0;
    double sum = term;
    for (int i = 1; i <= 34; ++i) {
      const float fi = static_cast<float>(i);
      const double divisor = first ? double((fi + 1.0f) * fi) : double(fi * fi);
      term = term / divisor * q;
      if (std::fabs(term) - double(1.0E-8f) <= 0.0) break;
      sum += term;
    }
    return sum;
  }
  const double y = 25.0 / x;
  const double y2 = y * y;
  const bool first = order > 0;
  const double p = Horner(first ? kP1 : kP0, y2);
  const double q = y * Horner(first ? kQ1 : kQ0, y2);
  const double s = std::sin(x), c = std::cos(x);
  const double root = std::sqrt(x * kPiWide);
  return first ? ((p + q) * s - (p - q) * c) / root : ((p - q) * s + (p + q) * c) / root;
}

void CompleteBreakPoints(SolverState& sv) {
  for (int e = 1; e <= 20; ++e) sv.breakPoints[e] = double(kConstantBreakPoints[e - 1]);
  // Zeros of J0 (odd entries) and J1 (even entries) from the third on, by McMahon's expansion.
  // Its coefficients and pi are single-precision values, each widened exactly to long double; the
  // expansion is evaluated in long double and each zero rounded to double once, at the end.
  using Wide = long double;
  constexpr Wide pi = Wide(3.1415927f);
  for (int s = 3; 2 * s + 16 <= kBreakPointCount; ++s) {
    const Wide b0 = 4 * s - 1, b1 = 4 * s + 1;
    const Wide zero0 = (s - Wide(0.25f) +
                        (Wide(0.050661f) - Wide(0.053041f) / (b0 * b0) + Wide(0.262051f) / (b0 * b0 * b0 * b0)) / b0) *
                       pi;
    const Wide zero1 = (s + Wide(0.25f) +
                        (Wide(-0.151982f) + Wide(0.015399f) / (b1 * b1) - Wide(0.24527f) / (b1 * b1 * b1 * b1)) / b1) *
                       pi;
    sv.breakPoints[2 * s + 15] = double(zero0);
    sv.breakPoints[2 * s + 16] = double(zero1);
  }
}

void SetIntegrationPoints(EngineState& s) {
  SolverState& sv = s.solver;
  const float a = sv.loadRadius, r = sv.offset;
  for (HankelTable& t : sv.tables) {
    if (t.loadRadius == a && t.offset == r) {
      sv.table = &t;
      return;
    }
  }
  HankelTable& t = sv.tables[sv.nextTableSlot];
  sv.nextTableSlot = (sv.nextTableSlot + 1) % kHankelTableSlots;
  t.loadRadius = a;
  t.offset = r;
  t.readyIntervals = 0;
  t.quietIntervals = 2;
  t.scaleRadius = a;
  if (r > 0.0f) {
    int q = WholeRatio(a, r);
    if (q <= 0) {
      q = WholeRatio(r, a);
      t.scaleRadius = r;
    }
    t.quietIntervals = q + 1 > 10 ? 10 : q + 1;
  }
  const double scale = t.scaleRadius;
  for (int i = 1; i <= kIntervalCount; ++i) {
    const double lower = sv.breakPoints[i] / scale, upper = sv.breakPoints[i + 1] / scale;
    const double c = (lower + upper) / 2.0, h = (upper - lower) / 2.0;
    t.halfWidth[i] = h;
    const int k = 6 * i - 5;
    t.hankelParameter[k] = c - h * kGaussNodes[0];
    t.hankelParameter[k + 1] = c - h * kGaussNodes[1];
    t.hankelParameter[k + 2] = c - h * kGaussNodes[2];
    t.hankelParameter[k + 3] = c + h * kGaussNodes[2];
    t.hankelParameter[k + 4] = c + h * kGaussNodes[1];
    t.hankelParameter[k + 5] = c + h * kGaussNodes[0];
  }
  sv.table = &t;
}

void EnsureBesselValues(EngineState& s, int interval) {
  HankelTable& t = *s.solver.table;
  const double a = t.loadRadius, r = t.offset;
  for (; t.readyIntervals < interval; ++t.readyIntervals) {
    const int first = 6 * t.readyIntervals + 1;
    for (int k = first; k < first + 6; ++k) {
      const double m = t.hankelParameter[k];
      if (r > 0.0) {
        t.besselJ0AtOffset[k] = BesselJ(0, m * r);
        t.besselJ1AtOffset[k] = BesselJ(1, m * r);
      }
      t.besselJ1AtRadius[k] = BesselJ(1, m * a);
    }
  }
}

}  // namespace calcore
