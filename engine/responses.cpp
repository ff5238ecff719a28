// Responses at the analysis points: strains, the second tire, the thin-overlay rule and the
// allowable load repetitions.
#include <cmath>

#include "engine/engine.h"

namespace calcore {

namespace {

// Converts the microstrains computed below into plain strain before the power laws use them; 200
// becomes 2e-4.
constexpr float kMicro = 1.0E-6f;

}  // namespace

// Life is F1 times |strain|^-F2 times the working modulus of layer 1 to the power -F3, scaled by
// the shift factor. Because the absolute value is taken, tension and compression of equal size
// give the same life.
float FatigueLife(const EngineState& s, float strain, float shiftFactor) {
  const float e1 = s.workingModulus[1];
  return s.fatigueF1 * std::pow(std::fabs(strain * kMicro), -s.fatigueF2) * std::pow(e1, -s.fatigueF3) * shiftFactor;
}

// Uses the same power law as fatigue, with F4 and F5 applied to the vertical strain.
float RuttingLife(const EngineState& s, float verticalStrain) {
  return s.ruttingF4 * std::pow(std::fabs(verticalStrain * kMicro), -s.ruttingF5);
}

// Extends strain8 linearly by a third of (strain5 - strain8) per unit of thickness below 8 and
// keeps the larger of that and the computed strain. For example, strain 100, thickness 3, strain5
// 150 and strain8 120 give 120 + 5·30/3 = 170.
float ThinOverlayStrain(float strain, float thickness, float strain5, float strain8) {
  const float extended = strain8 + (8.0f - thickness) * (strain5 - strain8) * 0.33333334f;
  return extended > strain ? extended : strain;
}

void ComputePointResponse(EngineState& s) {
  SolverState& sv = s.solver;
  const int layer = sv.pointLayer;
  const float e = s.workingModulus[layer];
  const float nu = s.layers[layer].poisson;
  const float sz = sv.pointVerticalStress, sr = sv.pointRadialStress, st = sv.pointTangentialStress;
  // Hooke's law for this layer, scaled to microstrain.
  const float verticalStrain = (sz - nu * (sr + st)) * 1000000.0f / e;
  const float tangentialStrain = (st - nu * (sr + sz)) * 1000000.0f / e;
  const int p = static_cast<int>(sv.pointNumber);
  // The counter advances on every call, including calls that return early, so successive
  // evaluations map to successive point numbers.
  sv.pointNumber += 1.0f;
  if (p < 1 || p > kMaxEvaluations) return;
  if (sv.offsetIndex == 1) {  // under the centre of the point's own tire
    s.ownTireTangentialStrain[p] = tangentialStrain;
    s.ownTireVerticalStrain[p] = verticalStrain;
    return;
  }
  const int season = s.currentSeason;
  // Depends on the offset-1 pass having already stored the own-tire strain for the same point
  // number.
  float strain = s.ownTireTangentialStrain[p] + tangentialStrain;  // both tires
  if (p == 1 || p == 2) s.thinPassStrain[p][season] = strain;
  // With the rule off, only the thin-pass strains are kept. A criterion other than 0 or 1 leaves
  // this season's stored life unchanged.
  if (s.thinRuleOn != 1.0f) return;

  auto fatigue = [&](SeasonValues& life, float shiftFactor) {
    if (s.fatigueCriterion == 1.0f) life[season] = FatigueLife(s, strain, shiftFactor);
    else if (s.fatigueCriterion == 0.0f) life[season] = kNoFailureLife;
  };
  const bool futurePass = s.currentPass == 2;
  const float h1 = s.layers[1].thickness, h2 = s.layers[2].thickness;
  // This case is tested first, so it wins even when point 3 is also the last point.
  if (s.layers[3].typeCode == 5 && p == 3) {
    fatigue(s.btbLife, s.shiftFactorOld);
    s.btbStrain[season] = strain;
  } else if (p == s.pointCount) {
    const float vertical = s.ownTireVerticalStrain[p] + verticalStrain;
    if (s.ruttingCriterion == 1.0f) s.subgradeLife[season] = RuttingLife(s, vertical);
    else if (s.ruttingCriterion == 0.0f) s.subgradeLife[season] = kNoFailureLife;
    s.subgradeStrain[season] = vertical;
  } else if (p == 2) {
    if (futurePass && h1 + h2 < 4.0f)
      strain = ThinOverlayStrain(strain, h1 + h2, s.thinOldAcStrain[1][season], s.thinOldAcStrain[2][season]);
    fatigue(s.oldAcLife, s.shiftFactorOld);
    s.oldAcStrain[season] = strain;
  } else {
    if (futurePass && h1 <= 4.0f)
      strain = ThinOverlayStrain(strain, h1, s.thinOverlayStrain[1][season], s.thinOverlayStrain[2][season]);
    fatigue(s.overlayLife, s.shiftFactorNew);
    s.overlayStrain[season] = strain;
  }
}

}  // namespace calcore
