#include "input/ui/data_entry_routes.h"

namespace korvex {

void showMaterialsForm(bool) {}
void showModelsForm(bool) {}
void showGeneralDataForm(bool) {}

}  // namespace korvex
