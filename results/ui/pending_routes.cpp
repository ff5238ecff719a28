// The printed multiple-location report is not built yet: its step does nothing until then.
#include "results/ui/frm_output_m.h"

namespace korvex {

void printMultiLocationReport(bool) {}

}  // namespace korvex
