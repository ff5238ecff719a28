// Seasonal moduli: the asphalt temperature adjustment worked by hand, the seasonal factors,
// the stress iteration's span, limit and hand-over between seasons, and the mended cases in
// which a modulus is not a positive number.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"
#include "pave_dat.h"

namespace calcore::test {
namespace {

std::unique_ptr<EngineState> Read(const PaveInput& in) {
  auto s = std::make_unique<EngineState>();
  EXPECT_TRUE(ReadEngineInputText(*s, PaveDat(in)));
  return s;
}

// The modulus-temperature line worked by hand: E(T) = (E^0.35 + b Tref - b T)^(1/0.35), psi.
double ByHand(double modulusKsi, double slope, double tref, double tp) {
  return std::pow(std::pow(modulusKsi, 0.35) + slope * tref - slope * tp, 1.0 / 0.35) * 1000.0;
}

struct AsphaltCase {
  const char* name;
  int layer;
  double airTemp, overlayRef, pavementRef;
  double tpByHand;  // pavement temperature worked out by hand
};
void PrintTo(const AsphaltCase& c, std::ostream* os) { *os << c.name; }

class AsphaltTemperature : public testing::TestWithParam<AsphaltCase> {};

TEST_P(AsphaltTemperature, SeasonModulusFromTheMidDepthTemperature) {
  // Overlay 3.0 in., old asphalt 4.0 in., bitumen-treated base 6.0 in., all 400 ksi.
  const AsphaltCase c = GetParam();
  PaveInput in = FiveLayerSection();
  in.layers[0] = {400, 0.35, 3.0, 1};
  in.layers[1] = {400, 0.35, 4.0, 1};
  in.layers[2] = {400, 0.35, 6.0, 5, 11, 5};
  in.overlayTemp = c.overlayRef;
  in.pavementTemp = c.pavementRef;
  for (double& t : in.airTemp) t = c.airTemp;
  auto s = Read(in);
  SetSeasonModuli(*s);
  const double tref = c.layer == 1 ? c.overlayRef : c.pavementRef;
  for (int season = 1; season <= 4; ++season)
    EXPECT_NEAR(s->layers[c.layer].seasonModulus[season] / ByHand(400, 0.12692, tref, c.tpByHand), 1.0, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsphaltTemperature,
    testing::Values(
        // 59.7 F: Ta = 59; z = 1.5: Tp = 59 (1 + 1/5.5) - 34/5.5 + 6 = 69.545, so 69; at 69 F the
        // modulus is the one given.
        AsphaltCase{"OverlayAtItsReferenceTemperature", 1, 59.7, 69, 70, 69},
        AsphaltCase{"OverlayOneDegreeAboveReference", 1, 59.7, 70, 70, 69},
        // z = 3 + 2 = 5: 59 (1 + 1/9) - 34/9 + 6 = 67.78, so 67.
        AsphaltCase{"OldAsphalt", 2, 59.7, 70, 75, 67},
        // Treated base, z = 3 + 4 + 3 = 10: 59 (1 + 1/14) - 34/14 + 6 = 66.79, so 66.
        AsphaltCase{"TreatedBase", 3, 59.7, 70, 75, 66},
        // -5.5 F: Ta = -5; z = 1.5: -5 (1 + 1/5.5) - 34/5.5 + 6 = -6.09, so -6 (toward zero).
        AsphaltCase{"BelowZeroFahrenheit", 1, -5.5, 70, 70, -6}),
    [](const testing::TestParamInfo<AsphaltCase>& info) { return std::string(info.param.name); });

TEST(SetSeasonModuli, UnboundLayersTakeTheirSeasonalFactors) {
  PaveInput in = FiveLayerSection();
  in.layers[1].typeCode = 2;  // old asphalt treated as gravel (60 ksi): a base factor
  in.layers[4] = {10, 0.45, 0, 0, 0, 0};  // linear subgrade: K1 read as 0 takes the modulus
  auto s = Read(in);
  SetSeasonModuli(*s);
  for (int season = 1; season <= 4; ++season) {
    const double base = in.baseFactor[season - 1], subgrade = in.subgradeFactor[season - 1];
    EXPECT_FLOAT_EQ(s->layers[2].seasonModulus[season], float(60 * base * 1000));
    EXPECT_FLOAT_EQ(s->layers[3].seasonModulus[season], float(4.0 * base * 1000));   // K1 of the base
    EXPECT_FLOAT_EQ(s->layers[4].seasonModulus[season], float(3.0 * base * 1000));   // K1 of the subbase
    EXPECT_FLOAT_EQ(s->layers[5].seasonModulus[season], float(10 * subgrade * 1000));
    EXPECT_EQ(s->layers[3].seasonK2[season], 0.5f);
    EXPECT_EQ(s->layers[5].seasonK2[season], 0.0f);
  }
}

TEST(StressIteration, WithoutStressDependentLayersTheSeasonalModuliAreFinal) {
  PaveInput in = ThreeLayerSection();
  in.layers[2] = {10, 0.45, 0, 0, 0, 0};
  in.subgradeFactor[0] = 0.8;
  auto s = Read(in);
  SetSeasonModuli(*s);
  const long solves = s->solver.solveCount;
  ASSERT_TRUE(IterateSeasonModuli(*s));
  EXPECT_EQ(s->solver.solveCount, solves);
  EXPECT_EQ(s->finalModulus[1][3], 8000.0f);
  for (int season = 1; season <= 4; ++season)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s->finalModulus[season][i], s->layers[i].seasonModulus[season]);
}

TEST(StressIteration, TheSpanRunsFromTheFirstToTheLastStressDependentLayer) {
  // Base and subgrade stress-dependent, the subbase linear: the subbase is evaluated too.
  PaveInput in = FiveLayerSection();
  in.layers[3] = {15, 0.40, 10.0, 0, 0, 0};
  auto s = Read(in);
  SetSeasonModuli(*s);
  SetStressPoints(*s);
  ASSERT_TRUE(IterateSeasonModuli(*s));
  for (int j = 3; j <= 5; ++j) EXPECT_GT(s->layerVerticalStress[j], 0.0f) << "layer " << j;  // compression
  EXPECT_EQ(s->finalModulus[2][4], s->layers[4].seasonModulus[2]);

  // Only the subgrade: the base and subbase are not evaluated.
  in = FiveLayerSection();
  in.layers[2].k2 = 0;
  in.layers[3].k2 = 0;
  s = Read(in);
  SetSeasonModuli(*s);
  SetStressPoints(*s);
  ASSERT_TRUE(IterateSeasonModuli(*s));
  EXPECT_EQ(s->layerVerticalStress[3], 0.0f);
  EXPECT_EQ(s->layerVerticalStress[4], 0.0f);
  EXPECT_GT(s->layerVerticalStress[5], 0.0f);
}

TEST(StressIteration, EverySeasonsModuliAgreeWithTheirOwnStresses) {
  // K1 theta^K2 at the stress the season's final moduli cause, within the 10 % rule's reach;
  // also in the fall, whose base and subgrade factors equal the summer's while its asphalt is
  // four times stiffer: its first pass, made with the summer's asphalt, does not count.
  auto s = Read(FourLayerSection());
  SetSeasonModuli(*s);
  SetStressPoints(*s);
  ASSERT_TRUE(IterateSeasonModuli(*s));
  for (int season = 1; season <= 4; ++season) {
    EngineState check = *s;
    check.workingModulus = s->finalModulus[season];
    check.pointCount = 2;
    check.pointDepth[1] = s->stressPointDepth[3];
    check.pointDepth[2] = s->stressPointDepth[4];
    check.radialCount = 1;
    check.radialOffset[1] = 0.0f;
    check.analysisLoad = 2 * 4500.0f;
    check.stressOnly = 1;
    SolveLayeredSystem(check);
    for (int p = 1; p <= 2; ++p) {
      const int layer = p + 2;
      const double vertical = -check.solver.evaluatedVerticalStress[p];
      const double radial = std::max(0.0, -double(check.solver.evaluatedRadialStress[p]));
      const double theta = 2 * radial + vertical;
      ASSERT_GT(theta, 0.0);
      const double k2 = s->layers[layer].k2;
      const double expected = s->layers[layer].seasonModulus[season] * std::pow(theta, k2);
      EXPECT_NEAR(s->finalModulus[season][layer] / expected, 1.0, std::pow(1.12, std::fabs(k2)) - 1)
          << "season " << season << " layer " << layer;
    }
  }
}

TEST(StressIteration, AtMostSixPassesAndEachSeasonStartsWhereTheLastEnded) {
  PaveInput in = FourLayerSection();
  in.layers[2].k2 = 2.0;  // a base so stress-dependent that season 1 does not settle
  auto s = Read(in);
  SetSeasonModuli(*s);
  SetStressPoints(*s);
  for (int i = 1; i <= 4; ++i) s->workingModulus[i] = s->layers[i].modulus;
  long before = s->solver.solveCount;
  ASSERT_TRUE(IterateSeason(*s, 1));
  EXPECT_EQ(s->solver.solveCount - before, 6);
  EXPECT_EQ(s->finalModulus[1][3], s->trialModulus[3]);

  // A mild base settles in a few passes; the fall season, like the summer before it, then
  // converges at its first pass.
  in.layers[2].k2 = 0.5;
  s = Read(in);
  SetSeasonModuli(*s);
  SetStressPoints(*s);
  for (int i = 1; i <= 4; ++i) s->workingModulus[i] = s->layers[i].modulus;
  for (int season = 1; season <= 3; ++season) {
    before = s->solver.solveCount;
    ASSERT_TRUE(IterateSeason(*s, season));
    EXPECT_LT(s->solver.solveCount - before, 6);
  }
  s->seasons[4] = s->seasons[3];
  SetSeasonModuli(*s);
  before = s->solver.solveCount;
  ASSERT_TRUE(IterateSeason(*s, 4));
  EXPECT_EQ(s->solver.solveCount - before, 1);
}

TEST(StressIteration, AModulusWithinTenPercentOfThePreviousPassHasConverged) {
  // A base so slightly stress-dependent (K2 = 1E-6) that its trial modulus is its seasonal
  // modulus M whatever the stresses. Starting from M / c, the first pass has converged when
  // |M / c - M| <= 0.1 M / c, i.e. for c within 0.9 to 1.1; otherwise a second pass, starting
  // from M, converges.
  const struct {
    double c;
    long passes;
  } cases[] = {{1.09, 1}, {1.11, 2}, {0.91, 1}, {0.89, 2}, {1.0, 1}, {1.5, 2}};
  for (const auto& c : cases) {
    PaveInput in = FourLayerSection();
    in.layers[2].k2 = 1e-6;
    in.layers[3].k2 = 0;
    auto s = Read(in);
    SetSeasonModuli(*s);
    SetStressPoints(*s);
    for (int i = 1; i <= 4; ++i) s->workingModulus[i] = s->layers[i].seasonModulus[1];
    s->workingModulus[3] = float(s->layers[3].seasonModulus[1] / c.c);
    const long before = s->solver.solveCount;
    ASSERT_TRUE(IterateSeason(*s, 1));
    EXPECT_EQ(s->solver.solveCount - before, c.passes) << "starting from M / " << c.c;
    EXPECT_NEAR(s->finalModulus[1][3] / s->layers[3].seasonModulus[1], 1.0, 1e-4);
  }
}

struct UnusableCase {
  const char* name;
  void (*change)(PaveInput&);
  const char* message;
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableModulus : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableModulus, EndsTheCallWithoutAResult) {
  const UnusableCase c = GetParam();
  PaveInput in = FiveLayerSection();
  c.change(in);
  EngineFolder folder;
  const std::string earlierLife = LeaveAnEarlierResult(folder);
  folder.Write("PAVE.DAT", PaveDat(in));
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), std::string(c.message) + "\n");
  EXPECT_FALSE(folder.Exists("OLAY.TMP"));
  EXPECT_EQ(folder.Read("LIFE.OUT"), earlierLife);  // this call wrote none
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableModulus,
    testing::Values(
        UnusableCase{"FullAcRevertedToGravelWithoutBaseFactors",
                     [](PaveInput& in) {
                       in = ThreeLayerSection();  // base factors 0, as the program writes them
                       in.pastEsals = 5e7;        // the old asphalt fails under past traffic
                     },
                     "NO RESULT: SEASONAL MODULUS OF THE OLD AC LAYER (E1) IN SEASON 1 IS NOT A POSITIVE NUMBER"},
        UnusableCase{"TemperatureLineBelowZeroInAHotSummer", [](PaveInput& in) { in.airTemp[2] = 160; },
                     "NO RESULT: SEASONAL MODULUS OF THE OVERLAY IN SEASON 3 IS NOT A POSITIVE NUMBER"},
        UnusableCase{"SubgradeFactorZero", [](PaveInput& in) { in.subgradeFactor[1] = 0; },
                     "NO RESULT: SEASONAL MODULUS OF THE SUBGRADE (E4) IN SEASON 2 IS NOT A POSITIVE NUMBER"},
        // Each layer is named as the windows and the moduli-and-thickness file name it.
        UnusableCase{"SubbaseModulusZero", [](PaveInput& in) { in.layers[3].modulus = in.layers[3].k1 = 0; },
                     "NO RESULT: SEASONAL MODULUS OF THE SUBBASE LAYER (E3) IN SEASON 1 IS NOT A POSITIVE NUMBER"},
        UnusableCase{"SubgradeFactorZeroUnderFourLayers",
                     [](PaveInput& in) {
                       in = FourLayerSection();
                       in.subgradeFactor[0] = 0;
                     },
                     "NO RESULT: SEASONAL MODULUS OF THE SUBGRADE (E3) IN SEASON 1 IS NOT A POSITIVE NUMBER"},
        UnusableCase{"TensionAtAStressPointWithFractionalK2",
                     [](PaveInput& in) {  // a load pulling at the surface
                       in.tireLoad = -4500;
                       in.tirePressure = -80;
                     },
                     "NO RESULT: STRESS-DEPENDENT MODULUS OF THE BASE LAYER (E2) IN SEASON 1 IS NOT A POSITIVE NUMBER"},
        UnusableCase{"TensionAtAStressPointWithWholeK2",
                     [](PaveInput& in) {
                       in.tireLoad = -4500;
                       in.tirePressure = -80;
                       in.layers[2].k2 = 1;
                     },
                     "NO RESULT: STRESS-DEPENDENT MODULUS OF THE BASE LAYER (E2) IN SEASON 1 IS NOT A POSITIVE NUMBER"}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calcore::test
