// Responses at the analysis points: lives by hand from the catalogue's fatigue and rutting
// laws, the thin-overlay rule and its thresholds, dual tires and the criteria switches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"

namespace calcore::test {
namespace {

// Lives worked out by hand from the catalogue's laws, N = F1 |e|^-F2 E1^-F3 SF and
// N = F4 |e|^-F5, with e in in./in. and E1 in psi. For instance the Illinois DOT law at
// 150 microstrain: 5E-6 / (1.5E-4)^3 = 1 481 481; at -320 microstrain with SF 18.4:
// 18.4 x 5E-6 / (3.2E-4)^3 = 2 807 617.
struct FatigueCase {
  const char* name;
  double f1, f2, f3;
  float strain, e1, shift;
  double life;
};
void PrintTo(const FatigueCase& c, std::ostream* os) { *os << c.name; }

class FatigueLaw : public testing::TestWithParam<FatigueCase> {};

TEST_P(FatigueLaw, LivesWorkedFromTheCatalogue) {
  const FatigueCase c = GetParam();
  EngineState s;
  s.fatigueF1 = float(c.f1);
  s.fatigueF2 = float(c.f2);
  s.fatigueF3 = float(c.f3);
  s.workingModulus[1] = c.e1;
  EXPECT_NEAR(FatigueLife(s, c.strain, c.shift) / c.life, 1.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FatigueLaw,
    testing::Values(FatigueCase{"IllinoisDot", 5.0E-06, 3, 0, 150, 450000, 1, 1.481481e6},
                    FatigueCase{"IllinoisDotShifted", 5.0E-06, 3, 0, -320, 150000, 18.4f, 2.807617e6},
                    FatigueCase{"Trrl", 1.66E-10, 4.32, 0, 150, 450000, 1, 5.487744e6},
                    FatigueCase{"TrrlShifted", 1.66E-10, 4.32, 0, -320, 150000, 18.4f, 3.825410e6},
                    FatigueCase{"AsphaltInstitute", 0.004201300510141023, 3.291, 0.854, 150, 450000, 1, 2.398965e5},
                    FatigueCase{"AsphaltInstituteShifted", 0.004201300510141023, 3.291, 0.854, -320, 150000, 18.4f,
                                9.319037e5},
                    FatigueCase{"Shell", 0.0685, 5.671, 2.363, 150, 450000, 1, 1.453904e7},
                    FatigueCase{"ShellShifted", 0.0685, 5.671, 2.363, -320, 150000, 18.4f, 4.883141e7},
                    FatigueCase{"ArmyCorps", 497.156, 5, 2.665, 150, 450000, 1, 5.626328e6},
                    FatigueCase{"ArmyCorpsShifted", 497.156, 5, 2.665, -320, 150000, 18.4f, 4.378017e7}),
    [](const testing::TestParamInfo<FatigueCase>& info) { return std::string(info.param.name); });

TEST(RuttingLaw, LivesWorkedFromTheCatalogue) {
  // The sign of the strain does not count: compression (negative) and tension alike.
  const struct {
    double f4, f5;
    float strain;
    double life;
  } cases[] = {{1.365E-09, 4.477, -300, 8.073480e6}, {1.365E-09, 4.477, 800, 9.999972e4},
               {6.15E-07, 4, -300, 7.592593e7},      {6.15E-07, 4, -800, 1.501465e6},
               {1.337E-09, 4.484, -300, 8.369889e6}, {1.337E-09, 4.484, -800, 1.029617e5},
               {1.807E-15, 6.527, -300, 1.781508e8}, {1.807E-15, 6.527, -800, 2.954540e5}};
  EngineState s;
  for (const auto& c : cases) {
    s.ruttingF4 = float(c.f4);
    s.ruttingF5 = float(c.f5);
    EXPECT_NEAR(RuttingLife(s, c.strain) / c.life, 1.0, 1e-4) << c.f4 << " at " << c.strain;
  }
}

TEST(ThinOverlayRule, ExtendsTheLineThroughFiveAndEightInches) {
  // Through 150 at 5 in. and 100 at 8 in.: 200 at 2 in.
  EXPECT_NEAR(ThinOverlayStrain(180.0f, 2.0f, 150.0f, 100.0f), 200.0f, 1e-4f);
  EXPECT_EQ(ThinOverlayStrain(230.0f, 2.0f, 150.0f, 100.0f), 230.0f);
}

// A state for one point's two evaluations: E = 1E6 psi and nu = 0, so that a stress of s psi is
// a strain of s microstrain.
struct PointFixture {
  EngineState s;
  PointFixture(float h1, float h2, int pointCount) {
    s.layerCount = 4;
    s.layers[1].thickness = h1;
    s.layers[2].thickness = h2;
    s.layers[3].thickness = 8.0f;
    s.layers[3].typeCode = 2;
    for (int i = 1; i <= 4; ++i) s.workingModulus[i] = 1.0E6f;
    s.pointCount = pointCount;
    s.currentPass = 2;
    s.currentSeason = 2;
    s.thinRuleOn = 1.0f;
    s.fatigueCriterion = s.ruttingCriterion = 1.0f;
    s.fatigueF1 = 1.0f;
    s.fatigueF2 = 3.0f;
    s.ruttingF4 = 1.0f;
    s.ruttingF5 = 4.0f;
    s.shiftFactorNew = 10.0f;
    s.shiftFactorOld = 2.0f;
    for (int k = 1; k <= 2; ++k) {
      s.thinOverlayStrain[k][2] = k == 1 ? 150.0f : 100.0f;
      s.thinOldAcStrain[k][2] = k == 1 ? 150.0f : 100.0f;
    }
  }
  // Evaluation p under its own tire, then at the tire spacing.
  void Evaluate(int p, int layer, float tangential, float vertical) {
    SolverState& sv = s.solver;
    sv.pointLayer = layer;
    sv.pointRadialStress = 0.0f;
    for (int offset = 1; offset <= 2; ++offset) {
      sv.offsetIndex = offset;
      sv.pointNumber = float(p);
      sv.pointTangentialStress = tangential;
      sv.pointVerticalStress = vertical;
      ComputePointResponse(s);
    }
  }
};

struct ThinCase {
  const char* name;
  float h1, h2;
  int pass;
  float overlayStrain, oldAcStrain;  // with 60 + 60 microstrain from the two tires
};
void PrintTo(const ThinCase& c, std::ostream* os) { *os << c.name; }

class ThinOverlayThresholds : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinOverlayThresholds, AppliedOnlyWhereTheOverlayIsThin) {
  const ThinCase c = GetParam();
  PointFixture f(c.h1, c.h2, 3);
  f.s.currentPass = c.pass;
  f.Evaluate(1, 1, 60.0f, 0.0f);
  f.Evaluate(2, 2, 60.0f, 0.0f);
  EXPECT_NEAR(f.s.overlayStrain[2], c.overlayStrain, 1e-3f);
  EXPECT_NEAR(f.s.oldAcStrain[2], c.oldAcStrain, 1e-3f);
  // The life is that of the strain stored.
  EXPECT_NEAR(f.s.overlayLife[2], 10.0 * std::pow(c.overlayStrain * 1e-6, -3.0), 1e-4 * f.s.overlayLife[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThinOverlayThresholds,
    testing::Values(
        // Overlay rule up to 4.0 in.: 100 + (8 - 4) 50 / 3 = 166.67.
        ThinCase{"OverlayOfFourInches", 4.0f, 6.0f, 2, 166.6667f, 120.0f},
        ThinCase{"OverlayJustAboveFourInches", 4.01f, 6.0f, 2, 120.0f, 120.0f},
        // Old-asphalt rule below 4.0 in. of overlay and old asphalt together; a 1 in. overlay
        // gets 100 + 7 x 50 / 3 = 216.67, old asphalt down to 3.99 in. 100 + 4.01 x 50 / 3 = 166.83.
        ThinCase{"BothLayersFourInches", 1.0f, 3.0f, 2, 216.6667f, 120.0f},
        ThinCase{"BothLayersJustBelowFourInches", 1.0f, 2.99f, 2, 216.6667f, 166.8333f},
        ThinCase{"PastTrafficPassNever", 1.0f, 2.99f, 1, 120.0f, 120.0f}),
    [](const testing::TestParamInfo<ThinCase>& info) { return std::string(info.param.name); });

TEST(PointResponse, SubgradeTreatedBaseAndTheOverlaysModulusInEveryFatigueLife) {
  PointFixture f(2.0f, 4.0f, 4);
  f.s.layers[3].typeCode = 5;
  f.s.workingModulus[1] = 500000.0f;
  f.s.fatigueF3 = 1.0f;
  f.Evaluate(1, 1, 200.0f, 0.0f);
  f.Evaluate(2, 2, 60.0f, 0.0f);
  f.Evaluate(3, 4, 40.0f, 0.0f);
  f.Evaluate(4, 4, 0.0f, -150.0f);
  // Old asphalt and treated base: the overlay's E1 and the old shift factor.
  EXPECT_NEAR(f.s.oldAcLife[2] / (std::pow(120e-6, -3.0) / 500000.0 * 2.0), 1.0, 1e-4);
  EXPECT_NEAR(f.s.btbStrain[2], 80.0f, 1e-3f);
  EXPECT_NEAR(f.s.btbLife[2] / (std::pow(80e-6, -3.0) / 500000.0 * 2.0), 1.0, 1e-4);
  // Subgrade: the two tires' vertical strains, compression negative.
  EXPECT_NEAR(f.s.subgradeStrain[2], -300.0f, 1e-3f);
  EXPECT_NEAR(f.s.subgradeLife[2] / std::pow(300e-6, -4.0), 1.0, 1e-4);
  // Another season's cells are untouched.
  EXPECT_EQ(f.s.overlayStrain[1], 0.0f);
}

TEST(PointResponse, CriteriaSwitchTheLawsOff) {
  PointFixture f(2.0f, 4.0f, 3);
  f.s.fatigueCriterion = 0.0f;
  f.s.ruttingCriterion = 0.0f;
  f.Evaluate(1, 1, 60.0f, 0.0f);
  f.Evaluate(2, 2, 60.0f, 0.0f);
  f.Evaluate(3, 4, 0.0f, -100.0f);
  EXPECT_EQ(f.s.overlayLife[2], 999999995904.0f);
  EXPECT_EQ(f.s.oldAcLife[2], 999999995904.0f);
  EXPECT_EQ(f.s.subgradeLife[2], 999999995904.0f);
  EXPECT_NEAR(f.s.subgradeStrain[2], -200.0f, 1e-3f);
  // A criterion neither 0 nor 1 leaves the life as it was.
  f.s.fatigueCriterion = 2.0f;
  f.s.overlayLife[2] = 5.0f;
  f.Evaluate(1, 1, 60.0f, 0.0f);
  EXPECT_EQ(f.s.overlayLife[2], 5.0f);
}

TEST(PointResponse, TheSubAnalysisOnlyKeepsTheStrainsOfTheFirstTwoPoints) {
  PointFixture f(2.0f, 4.0f, 2);
  f.s.thinRuleOn = 0.0f;
  f.Evaluate(1, 1, 70.0f, 0.0f);
  f.Evaluate(2, 2, 30.0f, 0.0f);
  EXPECT_NEAR(f.s.thinPassStrain[1][2], 140.0f, 1e-3f);
  EXPECT_NEAR(f.s.thinPassStrain[2][2], 60.0f, 1e-3f);
  EXPECT_EQ(f.s.overlayLife[2], 0.0f);
  EXPECT_EQ(f.s.oldAcLife[2], 0.0f);
}

}  // namespace
}  // namespace calcore::test
