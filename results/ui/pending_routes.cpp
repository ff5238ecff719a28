// The strain reports are not built yet: their step does nothing until then.
#include "results/ui/strain_window.h"

namespace korvex {

void printStrainReport(StrainLayout, bool) {}

}  // namespace korvex
