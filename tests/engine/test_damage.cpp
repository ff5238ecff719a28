// Damage of a pass: seasonal repetitions, analysis points, Miner sums with the remaining-life
// factors, and the reading chosen for an existing layer that failed under past traffic.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"
#include "pave_dat.h"

namespace calcore::test {
namespace {

TEST(SeasonRepetitions, SharesOfThePassTraffic) {
  EngineState s;
  s.passTraffic = 1000000.0f;
  for (int season = 1; season <= 4; ++season) s.seasons[season] = {1, 1, 1, 0, 3};
  SetSeasonRepetitions(s);
  for (int season = 1; season <= 4; ++season) EXPECT_EQ(s.seasonRepetitions[season], 250000.0f);
  s.seasons[1].trafficFactor = 2;  // the winter share is 2/5, not 2/4
  SetSeasonRepetitions(s);
  EXPECT_FLOAT_EQ(s.seasonRepetitions[1], 400000.0f);
  EXPECT_FLOAT_EQ(s.seasonRepetitions[2], 200000.0f);
  s.seasons[1] = {1, 1, 1, 0, 4};  // lengths 4, 3, 3, 2: the year is not divided by 12
  s.seasons[4].months = 2;
  SetSeasonRepetitions(s);
  EXPECT_FLOAT_EQ(s.seasonRepetitions[1] + s.seasonRepetitions[2] + s.seasonRepetitions[3] + s.seasonRepetitions[4],
                  1000000.0f);
  EXPECT_FLOAT_EQ(s.seasonRepetitions[4], 1000000.0f / 6);
}

TEST(AnalysisPoints, JustInsideTheCriticalLayers) {
  EngineState s;
  s.layerCount = 4;
  s.layers[1].thickness = 2.0f;
  s.layers[2].thickness = 4.0f;
  s.layers[3].thickness = 8.0f;
  s.layers[3].typeCode = 5;
  SetAnalysisPoints(s);
  ASSERT_EQ(s.pointCount, 4);
  EXPECT_FLOAT_EQ(s.pointDepth[1], 1.99f);
  EXPECT_FLOAT_EQ(s.pointDepth[2], 5.99f);
  EXPECT_FLOAT_EQ(s.pointDepth[3], 14.01f);
  EXPECT_FLOAT_EQ(s.pointDepth[4], 14.02f);
  s.layers[3].typeCode = 2;
  SetAnalysisPoints(s);
  ASSERT_EQ(s.pointCount, 3);
  EXPECT_FLOAT_EQ(s.pointDepth[3], 14.02f);
  s.layerCount = 3;  // a treated base needs 4 or 5 layers
  s.layers[3].typeCode = 5;
  SetAnalysisPoints(s);
  ASSERT_EQ(s.pointCount, 3);
  EXPECT_FLOAT_EQ(s.pointDepth[3], 6.02f);
}

// Lives that make each Miner sum easy to see: repetitions of 1000 per season.
struct DamageFixture {
  EngineState s;
  explicit DamageFixture(bool treatedBase) {
    s.layerCount = 4;
    s.layers[3].typeCode = treatedBase ? 5 : 2;
    s.pastEsals = 4000.0f;
    for (int season = 1; season <= 4; ++season) {
      s.seasonRepetitions[season] = 1000.0f;
      s.overlayLife[season] = 8000.0f;      // dama1 0.5
      s.subgradeLife[season] = 16000.0f;    // dama4 0.25
    }
  }
  void OldAcDamage(float damage) {
    for (int season = 1; season <= 4; ++season) s.oldAcLife[season] = 4000.0f / damage;
  }
  void TreatedBaseDamage(float damage) {
    for (int season = 1; season <= 4; ++season) s.btbLife[season] = 4000.0f / damage;
  }
};

TEST(Damage, MinerSumsOfBothPasses) {
  DamageFixture f(false);
  f.OldAcDamage(0.4f);
  AccumulateDamage(f.s, 1);
  EXPECT_FLOAT_EQ(f.s.dama1, 0.5f);
  EXPECT_FLOAT_EQ(f.s.dama2, 0.4f);
  EXPECT_EQ(f.s.dama3, 0.0f);
  EXPECT_FLOAT_EQ(f.s.dama4, 0.25f);
  EXPECT_FLOAT_EQ(f.s.dama22, 0.4f);
  EXPECT_FLOAT_EQ(f.s.remainingLifeFactor, 0.6f);
  AccumulateDamage(f.s, 2);  // the future pass spends what is left
  EXPECT_FLOAT_EQ(f.s.dama2, 0.4f / 0.6f);
}

struct RemainingCase {
  float pastDamage, factor;
};
void PrintTo(const RemainingCase& c, std::ostream* os) { *os << "past damage " << c.pastDamage; }

class RemainingLife : public testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingLife, FactorOfThePastDamage) {
  const RemainingCase c = GetParam();
  for (bool treatedBase : {false, true}) {
    DamageFixture f(treatedBase);
    f.OldAcDamage(c.pastDamage);
    f.TreatedBaseDamage(c.pastDamage);
    AccumulateDamage(f.s, 1);
    EXPECT_NEAR(f.s.remainingLifeFactor, c.factor, 1e-6f);
    if (treatedBase) {
      EXPECT_NEAR(f.s.btbRemainingLifeFactor, c.factor, 1e-6f);
    }
    f.OldAcDamage(0.1f);
    f.TreatedBaseDamage(0.1f);
    AccumulateDamage(f.s, 2);
    EXPECT_NEAR(f.s.dama2, 0.1f / c.factor, 1e-5f);
    EXPECT_NEAR(f.s.dama3, treatedBase ? 0.1f / c.factor : 0.0f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RemainingLife,
                         testing::Values(RemainingCase{0.5f, 0.5f}, RemainingCase{0.79f, 0.21f},
                                         RemainingCase{0.85f, 0.2f}, RemainingCase{0.999f, 0.2f}),
                         [](const testing::TestParamInfo<RemainingCase>& info) {
                           return "PastDamage" + std::to_string(int(info.param.pastDamage * 1000));
                         });

TEST(Damage, WithoutPastTrafficTheWholeLifeIsLeft) {
  DamageFixture f(true);
  f.s.pastEsals = 0.0f;
  f.s.remainingLifeFactor = f.s.btbRemainingLifeFactor = 0.3f;  // from an earlier call
  f.OldAcDamage(0.25f);
  f.TreatedBaseDamage(0.5f);
  AccumulateDamage(f.s, 2);
  EXPECT_FLOAT_EQ(f.s.dama2, 0.25f);
  EXPECT_FLOAT_EQ(f.s.dama3, 0.5f);
  EXPECT_EQ(f.s.dama22, 0.0f);
}

TEST(Damage, TheLargerPastDamageOfTheBoundLayersIsReported) {
  DamageFixture f(true);
  f.OldAcDamage(0.3f);
  f.TreatedBaseDamage(0.6f);
  AccumulateDamage(f.s, 1);
  EXPECT_FLOAT_EQ(f.s.dama22, 0.6f);
  f.OldAcDamage(0.7f);
  AccumulateDamage(f.s, 1);
  EXPECT_FLOAT_EQ(f.s.dama22, 0.7f);
}

class FailedUnderPastTraffic : public testing::TestWithParam<float> {};

TEST_P(FailedUnderPastTraffic, NoFutureDamageOfTheFailedLayerThenOfEitherLayer) {
  // A past damage of 1 or more leaves a remaining-life factor of 0 or below, which would give
  // an infinite or negative future ratio. In the trial that found the failure that layer's
  // future damage is 0 and the other bound layer, with a past damage of 0.5, spends what it has
  // left: 0.1 / 0.5. In every later trial the reported past damage decides for both layers:
  // neither counts future damage, whichever failed.
  const float pastDamage = GetParam();
  for (bool oldAcFails : {true, false}) {
    SCOPED_TRACE(oldAcFails ? "old asphalt failed" : "treated base failed");
    DamageFixture f(true);
    f.OldAcDamage(oldAcFails ? pastDamage : 0.5f);
    f.TreatedBaseDamage(oldAcFails ? 0.5f : pastDamage);
    AccumulateDamage(f.s, 1);
    EXPECT_FLOAT_EQ(f.s.dama22, pastDamage);
    f.OldAcDamage(0.1f);
    f.TreatedBaseDamage(0.1f);
    AccumulateDamage(f.s, 2);  // the same trial's future-traffic pass
    EXPECT_FLOAT_EQ(f.s.dama2, oldAcFails ? 0.0f : 0.2f);
    EXPECT_FLOAT_EQ(f.s.dama3, oldAcFails ? 0.2f : 0.0f);
    EXPECT_FLOAT_EQ(f.s.dama1, 0.5f);
    EXPECT_FLOAT_EQ(f.s.dama4, 0.25f);
    f.s.reportedDama22 = f.s.dama22;  // as the design iteration keeps it
    f.s.dama22 = 0.0f;
    AccumulateDamage(f.s, 2);  // a later trial
    EXPECT_EQ(f.s.dama2, 0.0f);
    EXPECT_EQ(f.s.dama3, 0.0f);
    EXPECT_FLOAT_EQ(f.s.dama1, 0.5f);
    EXPECT_FLOAT_EQ(f.s.dama4, 0.25f);
  }
}

TEST(Damage, BelowOneThePastDamageOfLaterTrialsSpendsTheRemainingLife) {
  // A reported past damage just below 1 stops nothing: both layers go on spending their
  // remaining lives in the later trials (factors 0.2 for 0.95, 0.5 for 0.5).
  DamageFixture f(true);
  f.OldAcDamage(0.95f);
  f.TreatedBaseDamage(0.5f);
  AccumulateDamage(f.s, 1);
  f.s.reportedDama22 = f.s.dama22;
  f.s.dama22 = 0.0f;
  f.OldAcDamage(0.1f);
  f.TreatedBaseDamage(0.1f);
  AccumulateDamage(f.s, 2);
  EXPECT_FLOAT_EQ(f.s.dama2, 0.1f / 0.2f);
  EXPECT_FLOAT_EQ(f.s.dama3, 0.1f / 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedUnderPastTraffic, testing::Values(1.0f, 1.5f, 250.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           return "PastDamage" + std::to_string(int(info.param * 10));
                         });

TEST(FailureCriterion, EachModeTestsItsOwnRatios) {
  // One ratio at a time above 1 (the others at 0.5): which modes see it. A ratio of exactly 1
  // still holds.
  const bool sees[5][4] = {
      // dama1  dama2  dama3  dama4
      {false, false, false, false},  // mode 0: never
      {true, false, true, true},     // mode 1: the overlay, not the old asphalt
      {false, true, true, true},     // mode 2: the old asphalt, not the overlay
      {true, true, true, true},      // mode 3: either
      {false, false, false, false},  // mode 4: never
  };
  for (int mode = 0; mode <= 4; ++mode) {
    for (int ratio = 0; ratio < 4; ++ratio) {
      EngineState s;
      s.failureMode = mode;
      float* ratios[4] = {&s.dama1, &s.dama2, &s.dama3, &s.dama4};
      for (float* r : ratios) *r = 0.5f;
      *ratios[ratio] = 1.0f;
      EXPECT_FALSE(FailureCriterionViolated(s)) << "mode " << mode << ", dama" << ratio + 1 << " = 1";
      *ratios[ratio] = 1.5f;
      EXPECT_EQ(FailureCriterionViolated(s), sees[mode][ratio]) << "mode " << mode << ", dama" << ratio + 1;
    }
  }
}

struct ThinCase {
  float overlay;
  long solverCalls;  // of the future-traffic pass
};
void PrintTo(const ThinCase& c, std::ostream* os) { *os << c.overlay << " in."; }

class ThinOverlaySubAnalysis : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinOverlaySubAnalysis, RunsUpToFourInchesOverlay) {
  // Linear layers, so that the stress iteration makes no solver call: a future-traffic pass is
  // four season evaluations, plus eight (5.0 and 8.0 in., four seasons) for an overlay of
  // 4.0 in. or less.
  const ThinCase c = GetParam();
  EngineFolder folder;  // the trial writes RESULTS.OUT
  PaveInput in = FourLayerSection();
  in.layers[2].k2 = in.layers[3].k2 = 0;
  in.layers[0].thickness = c.overlay;
  EngineState s;
  ASSERT_TRUE(ReadEngineInputText(s, PaveDat(in)));
  s.firstPass = 2;
  SetSeasonModuli(s);
  const long before = s.solver.solveCount;
  ASSERT_TRUE(AnalyseSeasons(s));
  EXPECT_EQ(s.solver.solveCount - before, c.solverCalls);
  EXPECT_EQ(s.resultThickness, c.overlay);
}

INSTANTIATE_TEST_SUITE_P(Overlays, ThinOverlaySubAnalysis,
                         testing::Values(ThinCase{2.0f, 12}, ThinCase{3.99f, 12}, ThinCase{4.0f, 12},
                                         ThinCase{4.01f, 4}, ThinCase{6.0f, 4}),
                         [](const testing::TestParamInfo<ThinCase>& info) {
                           return "HundredthsOfAnInch" + std::to_string(int(std::lround(info.param.overlay * 100)));
                         });

}  // namespace
}  // namespace calcore::test
