#pragma once
// What the single-location and the multiple-location runs share of the windows of a unit system:
// the state of the data-entry windows they read. The running window's result commands and wait
// indicator are the main window's (MainWindow, app/ui/shell_routes.h).
#include "run/multi_run.h"

namespace korvex {

// The pavement form's gravel box and structure buttons, the models form's two criteria, the
// general-data form's zone button and, for the metric windows, its tire load, spacing and
// pressure boxes as typed.
run::RunForms readRunForms(bool metric);

}  // namespace korvex
