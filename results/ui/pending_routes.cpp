// The strain reports are not built yet: their step does nothing until then.
#include "results/ui/strain_window.h"

namespace korvex {

void printStrainReport(StrainLayout, bool) {}

}  // namespace korvex

// The multiple-location strain windows and the printed multiple-location report are not built
// yet: their steps do nothing until then.
#include "results/ui/frm_output_m.h"

namespace korvex {

void showLocationStrainWindow(const QString&) {}
void printMultiLocationReport(bool) {}

}  // namespace korvex
