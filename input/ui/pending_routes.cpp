// Form 4 of the data entry is not built yet: its step does nothing until then.
#include "input/ui/data_entry_routes.h"

namespace korvex {

void showGeneralDataForm(bool) {}

}  // namespace korvex
