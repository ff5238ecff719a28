// Bessel functions and integration points against independent values: the standard library's
// Bessel functions, the true zeros of J0 and J1, and exact integrals of polynomials.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"

namespace calcore::test {
namespace {

TEST(BesselJ, AgreesWithTheStandardLibraryOverTheWholeRangeUsed) {
  // Arguments m·a and m·r stay below about 40.1; x = 7 divides the series from the asymptotic form.
  for (int order : {0, 1}) {
    for (double x = 0.0; x <= 41.0; x += 0.00731)
      ASSERT_NEAR(BesselJ(order, x), std::cyl_bessel_j(double(order), x), 1e-7) << "order " << order << " x " << x;
    for (double x : {6.9999999, 7.0, 7.0000001, 7.001})
      EXPECT_NEAR(BesselJ(order, x), std::cyl_bessel_j(double(order), x), 1e-7) << "order " << order << " x " << x;
  }
  EXPECT_EQ(BesselJ(0, 0.0), 1.0);
  EXPECT_EQ(BesselJ(1, 0.0), 0.0);
  // Any order above 0 selects J1, any other J0.
  EXPECT_EQ(BesselJ(3, 2.5), BesselJ(1, 2.5));
  EXPECT_EQ(BesselJ(-1, 2.5), BesselJ(0, 2.5));
}

TEST(BreakPoints, LieOnTheZerosOfJ0AndJ1) {
  SolverState sv;
  CompleteBreakPoints(sv);
  EXPECT_EQ(sv.breakPoints[1], 0.0);
  EXPECT_NEAR(sv.breakPoints[16], 2.0, 1e-7);
  for (int e = 17; e <= kIntervalCount + 1; ++e) {
    const double order = e % 2 == 1 ? 0.0 : 1.0;  // odd entries: zeros of J0
    EXPECT_NEAR(std::cyl_bessel_j(order, sv.breakPoints[e]), 0.0, 2e-6) << "entry " << e;
    EXPECT_GT(sv.breakPoints[e], sv.breakPoints[e - 1]);
  }
  EXPECT_NEAR(sv.breakPoints[kIntervalCount + 1], 40.0584, 1e-3);  // 13th zero of J0
}

struct QuietCase {
  float load, pressure, offsetInRadii;
  int quietIntervals;
  bool scaledByOffset;
};
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.offsetInRadii << " radii"; }

class IntegrationPoints : public testing::TestWithParam<QuietCase> {};

TEST_P(IntegrationPoints, QuietIntervalsAndScale) {
  const QuietCase c = GetParam();
  EngineState s;
  CompleteBreakPoints(s.solver);
  s.solver.loadRadius = std::sqrt(c.load / (c.pressure * 3.14159f));
  s.solver.offset = c.offsetInRadii < 0 ? 13.5f : c.offsetInRadii * s.solver.loadRadius;
  SetIntegrationPoints(s);
  const HankelTable& t = *s.solver.table;
  EXPECT_EQ(t.quietIntervals, c.quietIntervals);
  EXPECT_EQ(t.scaleRadius, c.scaledByOffset ? s.solver.offset : s.solver.loadRadius);
  for (int k = 2; k <= kHankelPointCount; ++k) ASSERT_GT(t.hankelParameter[k], t.hankelParameter[k - 1]);
  EXPECT_GT(t.hankelParameter[1], 0.0);
  EXPECT_LT(t.hankelParameter[kHankelPointCount], 40.06 / t.scaleRadius);
}

INSTANTIATE_TEST_SUITE_P(Offsets, IntegrationPoints,
                         testing::Values(QuietCase{4500, 80, 0, 2, false}, QuietCase{4500, 80, 1, 2, false},
                                         QuietCase{4500, 80, 0.5f, 3, false}, QuietCase{4500, 80, 2.001f, 3, true},
                                         QuietCase{4500, 80, 9.001f, 10, true}, QuietCase{4500, 80, 30, 10, true},
                                         // 4500 lb at 80 psi (a = 4.23 in.) and a spacing of 13.5 in.
                                         QuietCase{4500, 80, -1, 4, true},
                                         // Offsets a whole count of radii cannot be held for: the
                                         // count is as large as it gets either way.
                                         QuietCase{4500, 80, 1e-7f, 10, false}, QuietCase{4500, 80, 1e-12f, 10, false},
                                         QuietCase{4500, 80, 1e-40f, 10, false}, QuietCase{4500, 80, 1e12f, 10, true},
                                         QuietCase{4500, 80, 1e30f, 10, true}),
                         [](const testing::TestParamInfo<QuietCase>& info) {
                           const float offset = info.param.offsetInRadii;
                           if (offset < 0) return std::string("DualTireSpacing");
                           if (offset > 0 && (offset < 1e-3f || offset > 1e3f))
                             return "ExtremeOffset" + std::to_string(info.index);
                           return "OffsetInHundredthsOfARadius" + std::to_string(int(offset * 100));
                         });

TEST(IntegrationPoints, IntegratePolynomialsExactly) {
  // Six-point Gauss-Legendre on each interval integrates degree 11 exactly; the rule's
  // single-precision weights leave about 1e-7.
  EngineState s;
  CompleteBreakPoints(s.solver);
  s.solver.loadRadius = 4.23f;
  s.solver.offset = 0.0f;
  SetIntegrationPoints(s);
  const HankelTable& t = *s.solver.table;
  const double upper = s.solver.breakPoints[kIntervalCount + 1] / t.scaleRadius;
  for (int power : {0, 3, 11}) {
    double sum = 0.0;
    for (int i = 1; i <= kIntervalCount; ++i)
      for (int j = 0; j < 6; ++j) sum += t.halfWidth[i] * kGaussWeights[j] * std::pow(t.hankelParameter[6 * i - 5 + j], power);
    const double exact = std::pow(upper, power + 1) / (power + 1);
    EXPECT_NEAR(sum / exact, 1.0, 3e-7) << "m^" << power;
  }
}

}  // namespace
}  // namespace calcore::test
