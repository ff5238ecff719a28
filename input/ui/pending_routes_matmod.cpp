// Steps to forms not on this branch yet: they do nothing until those forms define them.
#include "input/ui/data_entry_routes.h"

namespace korvex {

void showPavementForm(bool) {}
void showGeneralDataForm(bool) {}

}  // namespace korvex
