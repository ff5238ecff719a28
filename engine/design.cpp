// The engine call: reading, then design trials that raise the overlay until the failure
// criterion holds, then the result files.
#include <cmath>
#include <cstdio>

#include "engine/engine.h"

namespace calcore {

namespace {

void SayToConsole(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The existing asphalt failed under past traffic: from now on it is gravel of 100 ksi.
void RevertToGravel(EngineState& s) {
  EngineLayer& oldAc = s.layers[2];
  oldAc.modulus = oldAc.k1 = 100.0f;
  oldAc.typeCode = 4;
  oldAc.label = kLabelBase;
  if (s.layers[3].label == kLabelTreatedBase) s.layers[3].typeCode = 4;
  s.layers[1].thickness = s.thicknessBase + s.thicknessIncrement;
  s.firstPass = 2;
  s.reportedDama22 = s.dama22;
  s.dama22 = 0.0f;
}

bool RatiosUsable(EngineState& s) {
  for (float ratio : {s.dama1, s.dama2, s.dama3, s.dama4, s.reportedDama22}) {
    if (!(ratio >= 0.0f)) {
      s.failureReason = "NO RESULT: A DAMAGE RATIO IS NEGATIVE OR NOT A NUMBER";
      return false;
    }
  }
  return true;
}

}  // namespace

bool FailureCriterionViolated(const EngineState& s) {
  switch (s.failureMode) {
    case 1: return s.dama1 > 1.0f || s.dama3 > 1.0f || s.dama4 > 1.0f;
    case 2: return s.dama2 > 1.0f || s.dama3 > 1.0f || s.dama4 > 1.0f;
    case 3: return s.dama1 > 1.0f || s.dama2 > 1.0f || s.dama3 > 1.0f || s.dama4 > 1.0f;
    default: return false;
  }
}

bool RunDesignIteration(EngineState& s) {
  float& h1 = s.layers[1].thickness;
  s.thicknessBase = h1 - s.thicknessIncrement;
  if (s.pastEsals == 0.0f) s.firstPass = 2;
  else h1 = kNoOverlayThickness;  // the no-overlay trial
  for (;;) {
    if (h1 >= kThickestOverlay) {
      s.failureReason = "NO RESULT: THE OVERLAY NEEDED IS THICKER THAN 99.99 IN.";
      return false;
    }
    SetSeasonModuli(s);
    if (!SeasonModuliUsable(s) || !AnalyseSeasons(s)) return false;
    if (s.layers[2].typeCode == 1 && s.dama22 > 1.0f) {
      RevertToGravel(s);
      continue;
    }
    if (s.dama22 > 0.0f) s.reportedDama22 = s.dama22;
    if (!RatiosUsable(s)) return false;
    if (!FailureCriterionViolated(s)) return true;
    const float tried = h1;
    const bool noOverlayTrial = h1 == kNoOverlayThickness;
    if (noOverlayTrial) h1 = s.thicknessBase;
    h1 += s.thicknessIncrement;
    s.firstPass = 2;
    if (!noOverlayTrial && !(h1 > tried)) {
      s.failureReason = "NO RESULT: THE OVERLAY THICKNESS INCREMENT IS NOT POSITIVE";
      return false;
    }
  }
}

void RunEngine(EngineState& s) {
  ResetForCall(s);
  if (!ReadEngineInput(s)) {
    SayToConsole("FILE WAS NOT FOUND");
    return;
  }
  if (!RunDesignIteration(s)) {
    SayToConsole(s.failureReason);
    return;
  }
  WriteOverlayResult(s);
  WriteLifeFile(s);
}

}  // namespace calcore
