// The reset of all data is not built yet: its step does nothing until then.
#include "run/ui/design_case_steps.h"

namespace korvex {

void ResetAllData(bool) {}

}  // namespace korvex
