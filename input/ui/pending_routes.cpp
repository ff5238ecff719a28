// Forms 4 and 5 of the data entry are not built yet: their steps do nothing until then.
#include "input/ui/data_entry_routes.h"

namespace korvex {

void showTemperatureAdjustmentForm(bool) {}

}  // namespace korvex
