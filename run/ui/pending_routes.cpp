// The loader of moduli-and-thickness files and the reset of all data are not built yet: their
// steps do nothing until then.
#include "run/ui/design_case_steps.h"

namespace korvex {

void LoadEtfFile(bool) {}
void ResetAllData(bool) {}

}  // namespace korvex
