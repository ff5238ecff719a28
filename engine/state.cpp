// The engine's one record and the reset made at the start of every call.
#include "engine/engine.h"

namespace calcore {

EngineState& TheEngineState() {
  static EngineState state;
  return state;
}

void ResetForCall(EngineState& s) {
  s.dama1 = s.dama2 = s.dama22 = s.reportedDama22 = s.resultThickness = 0.0f;
  s.oldAcPastDamage = s.btbPastDamage = 0.0f;
  s.resultsFileOpened = s.outputWriteFailed = false;
  s.firstPass = 1;
  s.gravelModulus = 0.0f;
  s.fatigueF1 = s.fatigueF2 = s.fatigueF3 = s.ruttingF4 = s.ruttingF5 = 0.0f;
  for (EngineLayer& layer : s.layers) {
    layer.modulus = layer.k1 = 0.0f;
    layer.seasonModulus.fill(0.0f);
    layer.seasonK2.fill(0.0f);
  }
  s.failureReason.clear();
}

}  // namespace calcore
