#pragma once
// The reset of all inputs: puts the project's data and the six data-entry windows of one unit
// system (the design-case window, the pavement, materials, models and general-data forms and the
// temperature adjustment form) back to their defaults, so that the engineer starts from an empty
// project. Every control is written through the control, so its handler runs as for the user's
// own change; a window not created yet is created hidden (its Form_Load first). The reset shows
// and hides no window and asks nothing.
//
// Every window reaches it as ResetAllData and ResetAllDataWith (app/ui/shell_routes.h), through
// which the shell installs it.
#include "app/ui/shell_routes.h"

namespace korvex::shell {

// The reset for the US customary windows, or for their metric twins.
void resetAllData(bool metric, ResetVariant variant);

}  // namespace korvex::shell
