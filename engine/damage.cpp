// The season analysis of one design trial: final seasonal moduli, the past-traffic and
// future-traffic damage passes and the thin-overlay sub-analysis.
#include <cmath>

#include "engine/engine.h"

namespace calcore {

bool HasTreatedBasePoint(const EngineState& s) { return s.layerCount >= 4 && s.layers[3].typeCode == 5; }

namespace {

// Strains at the bottom of the overlay and of the old asphalt with the overlay set to 5.0 and
// 8.0 in., for the thin-overlay rule of the future-traffic pass.
void RunThinOverlayAnalysis(EngineState& s) {
  float& h1 = s.layers[1].thickness;
  const float trialThickness = h1;
  for (int k = 1; k <= 2; ++k) {
    h1 = k == 1 ? 5.0f : 8.0f;
    s.pointCount = 2;
    s.pointDepth[1] = h1 - 0.01f;
    s.pointDepth[2] = s.pointDepth[1] + s.layers[2].thickness;
    for (int season = 1; season <= kSeasonCount; ++season) {
      s.workingModulus = s.finalModulus[season];
      s.thinRuleOn = 0.0f;
      s.currentSeason = season;
      SetDualTireLoad(s);
      SolveLayeredSystem(s);
      s.thinOverlayStrain[k][season] = s.thinPassStrain[1][season];
      s.thinOldAcStrain[k][season] = s.thinPassStrain[2][season];
    }
  }
  h1 = trialThickness;
}

// Damage of an existing bound layer (old asphalt or bitumen-treated base) in one pass.
float ExistingLayerDamage(const EngineState& s, int pass, const SeasonValues& life, float& remainingLife) {
  float sum = 0.0f;
  if (pass == 1) {
    for (int season = 1; season <= kSeasonCount; ++season) sum += s.seasonRepetitions[season] / life[season];
    remainingLife = 1.0f - sum;
    if (sum > 0.79f && sum < 1.0f) remainingLife = 0.2f;
    return sum;
  }
  if (s.pastEsals == 0.0f) remainingLife = 1.0f;
  for (int season = 1; season <= kSeasonCount; ++season)
    sum += s.seasonRepetitions[season] / (remainingLife * life[season]);
  return sum;
}

}  // namespace

void SetDualTireLoad(EngineState& s) {
  s.radialCount = 2;
  s.radialOffset[1] = 0.0f;
  s.radialOffset[2] = s.tireSpacing;
  s.analysisLoad = s.tireLoad;
  s.stressOnly = 0;
}

void SetAnalysisPoints(EngineState& s) {
  const auto& l = s.layers;
  s.pointDepth[1] = l[1].thickness - 0.01f;
  s.pointDepth[2] = l[1].thickness + l[2].thickness - 0.01f;
  s.pointCount = 3;
  if (HasTreatedBasePoint(s)) {
    s.pointDepth[3] = l[1].thickness + l[2].thickness + l[3].thickness + 0.01f;
    s.pointCount = 4;
  }
  float top = 0.0f;
  for (int i = 1; i < s.layerCount; ++i) top += l[i].thickness;
  s.pointDepth[s.pointCount] = top + 0.02f;
}

void SetSeasonRepetitions(EngineState& s) {
  float total = 0.0f;
  for (int season = 1; season <= kSeasonCount; ++season)
    total += s.seasons[season].trafficFactor * s.seasons[season].months;
  for (int season = 1; season <= kSeasonCount; ++season)
    s.seasonRepetitions[season] =
        s.passTraffic * s.seasons[season].trafficFactor * s.seasons[season].months / total;
}

void AccumulateDamage(EngineState& s, int pass) {
  s.dama1 = 0.0f;
  for (int season = 1; season <= kSeasonCount; ++season) s.dama1 += s.seasonRepetitions[season] / s.overlayLife[season];
  const bool treatedBase = HasTreatedBasePoint(s);
  if (s.reportedDama22 >= 1.0f) {
    // The existing bound layers failed under past traffic in an earlier trial (the no-overlay
    // trial): from then on neither the old asphalt nor the treated base counts future damage,
    // whichever of them failed (after the revert to gravel neither is a bound layer at all).
    s.dama2 = s.dama3 = 0.0f;
  } else if (pass == 1) {
    s.dama2 = s.oldAcPastDamage = ExistingLayerDamage(s, 1, s.oldAcLife, s.remainingLifeFactor);
    s.dama3 = s.btbPastDamage = treatedBase ? ExistingLayerDamage(s, 1, s.btbLife, s.btbRemainingLifeFactor) : 0.0f;
    s.dama22 = s.dama3 > s.dama2 ? s.dama3 : s.dama2;
  } else {
    // Future traffic. A layer whose own past damage is 1 or more (seen here only in the trial
    // whose past-traffic pass found it) has a remaining-life factor of 0 or below and no life
    // left to spend: its future damage is taken as 0, and the other layer counts as usual.
    s.dama2 = s.oldAcPastDamage >= 1.0f ? 0.0f : ExistingLayerDamage(s, 2, s.oldAcLife, s.remainingLifeFactor);
    s.dama3 = !treatedBase || s.btbPastDamage >= 1.0f
                  ? 0.0f
                  : ExistingLayerDamage(s, 2, s.btbLife, s.btbRemainingLifeFactor);
  }
  s.dama4 = 0.0f;
  for (int season = 1; season <= kSeasonCount; ++season) s.dama4 += s.seasonRepetitions[season] / s.subgradeLife[season];
}

bool AnalyseSeasons(EngineState& s) {
  s.dama22 = 0.0f;
  SetStressPoints(s);
  if (!IterateSeasonModuli(s)) return false;
  if (!WriteSeasonModuli(s)) return OutputNotWritten(s, "RESULTS.OUT");

  float& h1 = s.layers[1].thickness;
  const float trialThickness = h1;
  for (int pass = s.firstPass; pass <= 2; ++pass) {
    s.currentPass = pass;
    if (pass == 1) {
      h1 = kNoOverlayThickness;
      s.passTraffic = s.pastEsals;
    } else {
      h1 = trialThickness;
      s.passTraffic = s.futureEsals;
      if (h1 <= 4.0f) RunThinOverlayAnalysis(s);
    }
    SetAnalysisPoints(s);
    for (int season = 1; season <= kSeasonCount; ++season) {
      s.workingModulus = s.finalModulus[season];
      s.thinRuleOn = 1.0f;
      s.currentSeason = season;
      SetDualTireLoad(s);
      SolveLayeredSystem(s);
    }
    SetSeasonRepetitions(s);
    AccumulateDamage(s, pass);
  }
  // Only the no-overlay trial runs the past-traffic pass; every other trial has an overlay.
  if (s.firstPass == 2) s.resultThickness = h1;
  return true;
}

}  // namespace calcore
