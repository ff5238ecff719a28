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
    if (std::isinf(ratio)) {
      s.failureReason = "NO RESULT: A DAMAGE RATIO IS INFINITE (AN ALLOWABLE NUMBER OF LOAD REPETITIONS IS 0)";
      return false;
    }
  }
  return true;
}

// The critical strains of the final trial, which LIFE.OUT carries. With both criteria off no
// ratio shows a failed analysis (say, a load too small for the integration points), so the
// strains are checked themselves.
bool StrainsUsable(EngineState& s) {
  const bool treatedBase = HasTreatedBasePoint(s);
  for (int season = 1; season <= kSeasonCount; ++season) {
    for (float strain : {s.overlayStrain[season], s.oldAcStrain[season], treatedBase ? s.btbStrain[season] : 0.0f,
                         s.subgradeStrain[season]}) {
      if (!std::isfinite(strain)) {
        s.failureReason = "NO RESULT: A CRITICAL STRAIN IS NOT A FINITE NUMBER";
        return false;
      }
    }
  }
  return true;
}

// Both loads of the call (one tire in the damage passes, the dual set in the stress iteration)
// need a loaded circle of positive, finite radius.
bool LoadUsable(EngineState& s) {
  for (float load : {s.tireLoad, 2.0f * s.tireLoad}) {
    const float radius = LoadedRadius(load, s.tirePressure);
    if (!(std::isfinite(radius) && radius > 0.0f)) {
      s.failureReason = "NO RESULT: THE TIRE LOAD AND TIRE PRESSURE GIVE NO USABLE LOADED AREA";
      return false;
    }
  }
  return true;
}

// Removes what a call that could not write its results whole has written, so that no part of
// the call passes for a result.
void RemoveUnfinishedOutputs(const EngineState& s, bool lifeFileOpened) {
  if (s.resultsFileOpened) std::remove("RESULTS.OUT");
  if (lifeFileOpened) std::remove("LIFE.OUT");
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
  if (!LoadUsable(s)) return false;
  float& h1 = s.layers[1].thickness;
  s.thicknessBase = h1 - s.thicknessIncrement;
  if (s.pastEsals == 0.0f) s.firstPass = 2;
  else h1 = kNoOverlayThickness;  // the no-overlay trial
  s.trialCount = 0;
  for (;;) {
    if (h1 >= kThickestOverlay) {
      s.failureReason = "NO RESULT: THE OVERLAY NEEDED IS THICKER THAN 99.99 IN.";
      return false;
    }
    if (++s.trialCount > kMaxDesignTrials) {
      s.failureReason = "NO RESULT: NO DESIGN WITHIN " + std::to_string(kMaxDesignTrials) +
                        " TRIALS (THE OVERLAY THICKNESS INCREMENT IS TOO SMALL)";
      return false;
    }
    // The no-overlay trial is the one trial that runs the past-traffic pass; it is told by
    // that, never by its thickness, which a minimum overlay of 0.02 in. shares.
    const bool noOverlayTrial = s.firstPass == 1;
    SetSeasonModuli(s);
    if (!SeasonModuliUsable(s) || !AnalyseSeasons(s)) return false;
    if (s.layers[2].typeCode == 1 && s.dama22 > 1.0f) {
      RevertToGravel(s);
      continue;
    }
    if (s.dama22 > 0.0f) s.reportedDama22 = s.dama22;
    if (!RatiosUsable(s)) return false;
    if (!FailureCriterionViolated(s)) return StrainsUsable(s);
    const float tried = h1;
    h1 = noOverlayTrial ? s.thicknessBase + s.thicknessIncrement : h1 + s.thicknessIncrement;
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
    SayToConsole(s.failureReason);
    return;
  }
  bool lifeFileOpened = false;
  bool ok = RunDesignIteration(s);
  // OLAY.TMP is written last, and only once LIFE.OUT is whole: the caller takes a call without
  // OLAY.TMP for one without a result.
  if (ok) {
    if (!WriteLifeFile(s, &lifeFileOpened)) ok = OutputNotWritten(s, "LIFE.OUT");
    else if (!WriteOverlayResult(s)) ok = OutputNotWritten(s, "OLAY.TMP");
  }
  if (ok) return;
  if (s.outputWriteFailed) RemoveUnfinishedOutputs(s, lifeFileOpened);
  // A call read whole that ends without a result leaves no OLAY.TMP, neither its own unfinished
  // one nor an earlier call's, which would pass for this call's result.
  std::remove("OLAY.TMP");
  SayToConsole(s.failureReason);
}

}  // namespace calcore
