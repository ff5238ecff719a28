// Seasonal layer moduli: temperature-adjusted asphalt, seasonal factors of the unbound layers,
// and the stress iteration of the stress-dependent layers.
#include <cmath>
#include <string>

#include "engine/engine.h"

namespace calcore {

namespace {

constexpr float kOneThird = 0.33333334f;

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// A layer as the engineer knows it: the overlay, then the existing layers by their place in the
// section, each with its modulus column (E1 the old asphalt ... the subgrade last), as the windows,
// the reports and the moduli-and-thickness file name them. The engine's own count starts at the
// overlay, one ahead of those columns.
std::string LayerName(int layer, int layerCount) {
  if (layer == 1) return "THE OVERLAY";
  const std::string column = " (E" + std::to_string(layer - 1) + ")";
  if (layer == layerCount) return "THE SUBGRADE" + column;
  if (layer == 2) return "THE OLD AC LAYER" + column;
  return (layer == 3 ? "THE BASE LAYER" : "THE SUBBASE LAYER") + column;
}

std::string ModulusFailure(const char* what, const EngineState& s, int layer, int season) {
  return std::string("NO RESULT: ") + what + " OF " + LayerName(layer, s.layerCount) + " IN SEASON " +
         std::to_string(season) + " IS NOT A POSITIVE NUMBER";
}

}  // namespace

void SetSeasonModuli(EngineState& s) {
  auto& layers = s.layers;
  for (int season = 1; season <= kSeasonCount; ++season) {
    const EngineSeason& q = s.seasons[season];
    for (int i = 1; i <= s.layerCount; ++i) {
      EngineLayer& layer = layers[i];
      float modulus = layer.seasonModulus[season];
      if (layer.label == kLabelAsphalt || layer.label == kLabelTreatedBase) {
        const float ta = std::trunc(q.airTemp);
        float z = 0.0f;  // depth of the layer's middle
        if (i == 1) z = layers[1].thickness * 0.5f;
        if (i == 2) z = layers[1].thickness + layers[2].thickness * 0.5f;
        if (i == 3) z = layers[1].thickness + layers[2].thickness + layers[3].thickness * 0.5f;
        const float tp = std::trunc(ta * (1.0f + 1.0f / (z + 4.0f)) - 34.0f / (z + 4.0f) + 6.0f);
        const float tref = i == 1 ? s.overlayTempRef : s.pavementTempRef;
        const float a = std::pow(layer.modulus, 0.35f) + s.tempSlope * tref;
        modulus = std::pow(a - s.tempSlope * tp, 2.857143f) * 1000.0f;
      } else if (layer.label == kLabelBase || layer.label == kLabelSubbase) {
        modulus = layer.k1 * q.baseFactor * 1000.0f;
      } else if (layer.label == kLabelSubgrade) {
        modulus = layer.k1 * q.subgradeFactor * 1000.0f;
      }
      layer.seasonModulus[season] = modulus;
      layer.seasonK2[season] = layer.k2;
    }
  }
}

bool SeasonModuliUsable(EngineState& s) {
  for (int season = 1; season <= kSeasonCount; ++season)
    for (int i = 1; i <= s.layerCount; ++i)
      if (!Positive(s.layers[i].seasonModulus[season])) {
        s.failureReason = ModulusFailure("SEASONAL MODULUS", s, i, season);
        return false;
      }
  return true;
}

void SetStressPoints(EngineState& s) {
  const auto& l = s.layers;
  const float h1 = l[1].thickness, h2 = l[2].thickness, h3 = l[3].thickness, h4 = l[4].thickness;
  switch (s.layerCount) {
    case 3:
      s.stressPointDepth[3] = (h1 + h2) * 1.5f;
      break;
    case 4:
      s.stressPointDepth[3] = h1 + h2 + h3 * kOneThird;
      s.stressPointDepth[4] = (h1 + h2 + h3) * 1.5f;
      break;
    default:
      s.stressPointDepth[3] = h1 + h2 + h3 * kOneThird;
      s.stressPointDepth[4] = h1 + h2 + h3 + h4 * kOneThird;
      s.stressPointDepth[5] = (h1 + h2 + h3 + h4) * 1.5f;
      break;
  }
}

bool IterateSeasonModuli(EngineState& s) {
  for (int i = 1; i <= s.layerCount; ++i) s.workingModulus[i] = s.layers[i].modulus;
  for (int season = 1; season <= kSeasonCount; ++season)
    if (!IterateSeason(s, season)) return false;
  return true;
}

bool IterateSeason(EngineState& s, int season) {
  const int n = s.layerCount;
  auto& layers = s.layers;
  int lowest = 0, highest = 0;
  for (int j = 3; j <= n; ++j) {
    if (layers[j].seasonK2[season] != 0.0f) {
      if (lowest == 0) lowest = j;
      highest = j;
    }
  }
  if (lowest == 0) {
    for (int i = 1; i <= n; ++i) s.finalModulus[season][i] = layers[i].seasonModulus[season];
    return true;
  }
  s.iterationCount = 0;
  for (;;) {
    for (int i = 1; i <= n; ++i)
      if (!Positive(s.workingModulus[i])) {
        s.failureReason = ModulusFailure("WORKING MODULUS", s, i, season);
        return false;
      }
    // One pass: the stresses at the stress points of the span under both tires as one load.
    // The points share one solver call, since they share the layered system.
    s.pointCount = highest - lowest + 1;
    for (int j = lowest; j <= highest; ++j) s.pointDepth[j - lowest + 1] = s.stressPointDepth[j];
    s.radialCount = 1;
    s.radialOffset[1] = 0.0f;
    s.analysisLoad = 2.0f * s.tireLoad;
    s.stressOnly = 1;
    SolveLayeredSystem(s);
    for (int j = lowest; j <= highest; ++j) {
      s.layerVerticalStress[j] = -s.solver.evaluatedVerticalStress[j - lowest + 1];
      s.layerRadialStress[j] = -s.solver.evaluatedRadialStress[j - lowest + 1];
    }
    for (int i = 1; i <= n; ++i) {
      const EngineLayer& layer = layers[i];
      s.trialModulus[i] = layer.seasonModulus[season];
      if (layer.typeCode == 2 || layer.typeCode == 3) {
        if (s.layerRadialStress[i] < 0.0f) s.layerRadialStress[i] = 0.0f;
        float theta = 2.0f * s.layerRadialStress[i] + s.layerVerticalStress[i];
        if (theta <= 0.0f) theta = s.layerVerticalStress[i];
        s.trialModulus[i] = layer.seasonModulus[season] * std::pow(theta, layer.seasonK2[season]);
      }
      if (!Positive(s.trialModulus[i])) {
        s.failureReason = ModulusFailure("STRESS-DEPENDENT MODULUS", s, i, season);
        return false;
      }
    }
    // Every layer is tested, not only the span: a season starts from the moduli the season
    // before left, and its stresses only count once the other layers hold this season's moduli.
    bool converged = true;
    for (int j = 1; j <= n; ++j) {
      if (std::fabs(s.workingModulus[j] - s.trialModulus[j]) <= 0.1f * s.workingModulus[j]) {
        s.workingModulus[j] = s.trialModulus[j];
      } else {
        ++s.iterationCount;
        for (int i = 1; i <= n; ++i) s.workingModulus[i] = s.trialModulus[i];
        converged = false;
        break;
      }
    }
    if (converged) s.iterationCount = 6;
    if (s.iterationCount > 5) break;
  }
  for (int i = 1; i <= n; ++i) s.finalModulus[season][i] = s.trialModulus[i];
  return true;
}

}  // namespace calcore
