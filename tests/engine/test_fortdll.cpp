// Whole engine calls: the design iteration's cases, the output files' groups, lives and damage
// worked out by hand from the files, and calls in a row.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"
#include "pave_dat.h"

namespace calcore::test {
namespace {

constexpr double kFatigue[3] = {0.004201300510141023, 3.291, 0.854};  // the Asphalt Institute's laws
constexpr double kRutting[2] = {1.365E-09, 4.477};

double FatigueByHand(double strain, double e1, double shift) {
  return kFatigue[0] * std::pow(std::fabs(strain) * 1e-6, -kFatigue[1]) * std::pow(e1, -kFatigue[2]) * shift;
}
double RuttingByHand(double strain) { return kRutting[0] * std::pow(std::fabs(strain) * 1e-6, -kRutting[1]); }

// Records of one season in LIFE.OUT.
std::vector<std::vector<double>> Season(const Outputs& o, int season, int groups) {
  return {o.lifeRecords.begin() + (season - 1) * groups, o.lifeRecords.begin() + season * groups};
}

TEST(DesignWithoutPastTraffic, LivesAndDamageAgreeWithTheFiles) {
  const PaveInput in = FiveLayerSection();
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  const double h1 = o.overlay[0];
  EXPECT_GE(h1, 2.0);
  EXPECT_NEAR(std::fmod(h1 - 2.0, 0.5), 0.0, 1e-9);  // the minimum plus whole increments
  EXPECT_EQ(o.overlay[5], 0.0);
  for (int ratio = 1; ratio <= 4; ++ratio) EXPECT_LE(o.overlay[ratio], 1.0);
  ASSERT_EQ(o.moduli.size(), 4u);
  ASSERT_EQ(o.lifeRecords.size(), 12u);  // overlay, old asphalt and subgrade in each season

  double dama1 = 0, dama2 = 0, dama4 = 0;
  for (int season = 1; season <= 4; ++season) {
    const auto records = Season(o, season, 3);
    EXPECT_NEAR(records[0][0], h1 - 0.01, 1e-5);
    EXPECT_NEAR(records[1][0], h1 + 5.0 - 0.01, 1e-5);
    EXPECT_NEAR(records[2][0], h1 + 5.0 + 8.0 + 10.0 + 0.02, 1e-5);
    // Each life is its law at the strain beside it, with the overlay's season modulus (three
    // digits in RESULTS.OUT) in both fatigue lives.
    const double e1 = o.moduli[season - 1][0];
    EXPECT_NEAR(records[0][2] / FatigueByHand(records[0][1], e1, 18.4), 1.0, 2e-3);
    EXPECT_NEAR(records[1][2] / FatigueByHand(records[1][1], e1, 4.0), 1.0, 2e-3);
    EXPECT_LT(records[2][1], 0.0);
    EXPECT_NEAR(records[2][2] / RuttingByHand(records[2][1]), 1.0, 1e-4);
    // A quarter of the traffic in every season (equal factors and lengths).
    dama1 += 250000 / records[0][2];
    dama2 += 250000 / records[1][2];
    dama4 += 250000 / records[2][2];
  }
  EXPECT_NEAR(o.overlay[1], dama1, 1e-5);
  EXPECT_NEAR(o.overlay[2], dama2, 1e-5);
  EXPECT_EQ(o.overlay[3], 0.0);
  EXPECT_NEAR(o.overlay[4], dama4, 1e-5);
}

TEST(DesignWithPastTraffic, NoOverlayNeeded) {
  PaveInput in = FiveLayerSection();
  in.pastEsals = 20000;
  in.futureEsals = 20000;
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_EQ(o.olay.substr(0, 5), " 0.00");
  EXPECT_GT(o.overlay[5], 0.0);
  EXPECT_LT(o.overlay[5], 1.0);
  ASSERT_EQ(o.lifeRecords.size(), 8u);  // no overlay group
  for (int season = 1; season <= 4; ++season) {
    const auto records = Season(o, season, 2);
    EXPECT_NEAR(records[0][0], 4.99, 1e-5);  // counted from the existing surface
    EXPECT_NEAR(records[1][0], 0.02 + 5 + 8 + 10 + 0.02, 1e-5);  // below the nominal 0.02 in. layer
  }
}

// The past traffic that makes the existing bound layers' past damage `target` (the damage is
// linear in the traffic).
double PastTrafficFor(PaveInput in, double target) {
  in.pastEsals = 1000;
  EngineState probe;
  RunCall(PaveDat(in), &probe);
  EXPECT_GT(probe.reportedDama22, 0.0f);
  EXPECT_LT(probe.reportedDama22, 1.0f);
  return 1000 * target / probe.reportedDama22;
}

TEST(DesignWithPastTraffic, PastDamageAboveOneRevertsTheOldAsphaltToGravel) {
  PaveInput in = FiveLayerSection();
  in.pastEsals = PastTrafficFor(in, 1.5);
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_EQ(o.olay.substr(45), "   1.50000\r\n");
  EXPECT_GE(o.overlay[0], 2.0);
  EXPECT_EQ(o.overlay[2], 0.0);
  // The old asphalt is now gravel of 100 ksi under the base factors.
  for (int season = 1; season <= 4; ++season)
    EXPECT_NEAR(o.moduli[season - 1][1], 100000 * in.baseFactor[season - 1], 1e-3 * 100000);
  ASSERT_EQ(o.lifeRecords.size(), 8u);  // overlay and subgrade only
  EXPECT_NEAR(o.lifeRecords[1][0], o.overlay[0] + 5 + 8 + 10 + 0.02, 1e-4);
}

TEST(DesignWithPastTraffic, PastDamageIsReportedUpTo99) {
  PaveInput in = FiveLayerSection();
  in.pastEsals = PastTrafficFor(in, 250);
  const Outputs o = RunCall(PaveDat(in));
  EXPECT_EQ(o.olay.substr(45), "  99.00000\r\n") << o.console;
}

TEST(DesignWithPastTraffic, GravelFromTheInputIsNeverRevertedAndAFailedLayerCountsNoFutureDamage) {
  PaveInput in = FiveLayerSection();
  in.layers[1].typeCode = 2;  // old asphalt treated as gravel of 60 ksi from the start
  in.pastEsals = 5e7;         // its past damage far above 1
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  for (int season = 1; season <= 4; ++season)
    EXPECT_NEAR(o.moduli[season - 1][1], 60000 * in.baseFactor[season - 1], 1e-3 * 60000);
  EXPECT_GT(o.overlay[5], 1.0);
  EXPECT_EQ(o.overlay[2], 0.0);  // never negative
  EXPECT_EQ(o.overlay[3], 0.0);
}

// Past damage of the old asphalt and of the treated base per 1000 ESALs of past traffic (the
// damage is linear in the traffic).
struct PastDamage {
  double oldAsphalt, treatedBase;
};
PastDamage PastDamagePer1000(PaveInput in) {
  in.pastEsals = 1000;
  EngineState probe;
  RunCall(PaveDat(in), &probe);
  return {probe.oldAcPastDamage, probe.btbPastDamage};
}

// Old asphalt over a bitumen-treated base, four layers.
PaveInput OverTreatedBase(int oldAsphaltCode, double oldAsphaltThickness, double baseModulus, double baseThickness) {
  PaveInput in = FourLayerSection();
  in.layers[1].typeCode = oldAsphaltCode;
  in.layers[1].thickness = oldAsphaltThickness;
  in.layers[2] = {baseModulus, 0.35, baseThickness, 5, 11, 5};
  return in;
}

TEST(DesignWithPastTraffic, AFailedTreatedBaseLeavesTheGravelAboveItsFutureDamage) {
  PaveInput in = OverTreatedBase(2, 5.0, 400, 8.0);  // old asphalt given as gravel: never reverted
  const PastDamage per1000 = PastDamagePer1000(in);
  in.pastEsals = 1000 * 1.5 / per1000.treatedBase;
  ASSERT_LT(1.5 * per1000.oldAsphalt / per1000.treatedBase, 1.0);  // the gravel point has life left
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_NEAR(o.overlay[5], 1.5, 1e-4);
  EXPECT_GT(o.overlay[2], 0.0);  // the gravel point's future damage counts
  EXPECT_EQ(o.overlay[3], 0.0);  // the failed base's does not
}

TEST(DesignWithPastTraffic, TheRevertToGravelTakesTheTreatedBaseOutOfTheAnalysis) {
  // The old asphalt fails under past traffic, the soft treated base below it does not. After
  // the revert the base is code 4: still temperature-adjusted as "BTB ", with no analysis point.
  PaveInput in = OverTreatedBase(1, 4.0, 50, 6.0);
  const PastDamage per1000 = PastDamagePer1000(in);
  in.pastEsals = 1000 * 1.5 / per1000.oldAsphalt;
  ASSERT_LT(1.5 * per1000.treatedBase / per1000.oldAsphalt, 1.0);
  EngineState state;
  const Outputs o = RunCall(PaveDat(in), &state);
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_NEAR(o.overlay[5], 1.5, 1e-4);
  EXPECT_EQ(state.layers[3].typeCode, 4);
  EXPECT_EQ(state.layers[3].label, kLabelTreatedBase);
  EXPECT_EQ(state.pointCount, 3);
  EXPECT_EQ(o.overlay[3], 0.0);
  ASSERT_EQ(o.lifeRecords.size(), 8u);  // overlay and subgrade only
}

TEST(DesignWithPastTraffic, TheRemainingLifeOfThePastTrafficCarriesIntoEveryOverlayTrial) {
  // A past damage of 0.85 leaves a remaining-life factor of 0.2: every overlay trial, the
  // final one included, counts five times the old asphalt's plain Miner sum.
  PaveInput in = FiveLayerSection();
  in.pastEsals = 1000 * 0.85 / PastDamagePer1000(in).oldAsphalt;
  in.futureEsals = 3e6;
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_NEAR(o.overlay[5], 0.85, 1e-4);
  ASSERT_GT(o.overlay[0], 2.0);  // a later overlay trial than the first
  ASSERT_EQ(o.lifeRecords.size(), 12u);
  double minerSum = 0;
  for (int season = 1; season <= 4; ++season) minerSum += in.futureEsals / 4 / Season(o, season, 3)[1][2];
  ASSERT_GT(minerSum, 1e-3);
  EXPECT_NEAR(o.overlay[2], 5 * minerSum, 1e-5 + 1e-4 * minerSum);
}

TEST(DualTires, SpacingsTooSmallToCountInRadiiGiveTheDesignOfNoSpacing) {
  // Offsets of a few nanometres or far less hold more radii than an int: the integration treats
  // them all as the smallest offset it knows. Their design is that of no spacing at all, whose
  // integration stops after fewer quiet intervals, which moves a ratio by a few 1e-5 at most.
  const auto design = [](double spacing) {
    PaveInput in = FourLayerSection();
    in.tireSpacing = spacing;
    in.futureEsals = 3e6;
    return RunCall(PaveDat(in));
  };
  const Outputs none = design(0);
  ASSERT_EQ(none.overlay.size(), 6u) << none.console;
  std::string first;
  for (double spacing : {1e-6, 1e-12, 1e-30}) {
    const Outputs o = design(spacing);
    ASSERT_EQ(o.overlay.size(), 6u) << o.console;
    EXPECT_EQ(o.overlay[0], none.overlay[0]) << "spacing " << spacing;
    for (int ratio = 1; ratio <= 5; ++ratio)
      EXPECT_NEAR(o.overlay[ratio], none.overlay[ratio], 1e-4) << "spacing " << spacing << ", ratio " << ratio;
    if (first.empty()) first = o.olay;
    EXPECT_EQ(o.olay, first) << "spacing " << spacing;
  }
}

class FailureModeNever : public testing::TestWithParam<int> {};

TEST_P(FailureModeNever, TheFirstTrialIsTheDesign) {
  PaveInput in = FiveLayerSection();
  in.failureMode = GetParam();
  in.futureEsals = 1e9;
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_EQ(o.overlay[0], 2.0);
  EXPECT_FALSE(o.overlay[4] <= 1.0);  // far above 1, or asterisks
}

INSTANTIATE_TEST_SUITE_P(Modes, FailureModeNever, testing::Values(0, 4));

TEST(LayerSetUp, CementTreatedBaseIsAGranularBase) {
  PaveInput granular = FourLayerSection();
  granular.pastEsals = 300000;
  PaveInput cement = granular;
  cement.layers[2].typeCode = 4;
  const Outputs a = RunCall(PaveDat(granular)), b = RunCall(PaveDat(cement));
  ASSERT_FALSE(a.olay.empty());
  EXPECT_EQ(a.olay, b.olay);
  EXPECT_EQ(a.results, b.results);
  EXPECT_EQ(a.life, b.life);
}

TEST(OutputFiles, TreatedBaseGroupsAndLayerCounts) {
  PaveInput in = FourLayerSection();
  in.layers[1].thickness = 4.0;
  in.layers[2] = {400, 0.35, 8.0, 5, 11, 5};
  in.futureEsals = 1000;
  const Outputs o = RunCall(PaveDat(in));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  EXPECT_EQ(o.overlay[0], 2.0);
  ASSERT_EQ(o.lifeRecords.size(), 16u);
  const double depths[] = {1.99, 5.99, 14.01, 14.02};
  for (int line = 0; line < 16; ++line) EXPECT_NEAR(o.lifeRecords[line][0], depths[line % 4], 1e-5);
  for (const auto& row : o.moduli) EXPECT_EQ(row.size(), 4u);
  // Every line: eight blanks, then ten-column values three blanks apart, nothing after the last.
  EXPECT_EQ(o.results.substr(0, 8), "        ");
  EXPECT_EQ(o.results.find("\r\n"), 8u + 4 * 10 + 3 * 3);
}

TEST(CallsInARow, EachGivesWhatAFreshProcessGives) {
  PaveInput five = FiveLayerSection();
  five.layers[2] = {400, 0.35, 6.0, 5, 11, 5};
  five.pastEsals = 400000;
  PaveInput three = ThreeLayerSection();
  three.futureEsals = 3e6;
  PaveInput four = FourLayerSection();
  four.layers[1].typeCode = 2;
  four.pastEsals = 1e6;
  for (const PaveInput* in : {&five, &three, &four, &five, &three}) {
    EngineState fresh;
    const Outputs expected = RunCall(PaveDat(*in), &fresh);
    const Outputs got = RunCall(PaveDat(*in));  // the library's state, carried over
    ASSERT_FALSE(expected.olay.empty()) << expected.console;
    EXPECT_EQ(got.olay, expected.olay);
    EXPECT_EQ(got.results, expected.results);
    EXPECT_EQ(got.life, expected.life);
  }
}

}  // namespace
}  // namespace calcore::test
