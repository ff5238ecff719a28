// Steps of windows that are not built yet: they do nothing until then.
#include "results/ui/strain_window.h"

namespace korvex {

// The general data form is not built yet: its boxes are read as empty.
std::array<QString, 3> generalDataLoadingTexts(bool) { return {}; }

void printStrainReport(StrainLayout, bool) {}

}  // namespace korvex
