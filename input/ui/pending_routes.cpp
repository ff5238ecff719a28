// The general-data form (form 4 of 5) is not built yet: its step does nothing until then.
#include "input/ui/data_entry_routes.h"

namespace korvex {

void showGeneralDataForm(bool) {}

}  // namespace korvex
