#pragma once
// What the single-location and the multiple-location runs share of the windows of a unit system:
// the state of the data-entry windows they read, and the running window's result commands and
// wait indicator.
#include "run/multi_run.h"

namespace korvex {

class Main1;

// The pavement form's gravel box and structure buttons, the models form's two criteria, the
// general-data form's zone button and, for the metric windows, its tire load, spacing and
// pressure boxes as typed.
run::RunForms readRunForms(bool metric);

// The running window's commands that need a result: "Show Results" with its menu item and
// separator, "Print" with its menu item; shown and enabled, or hidden and disabled.
void showResultCommands(Main1& main, bool on);

// The running window's wait label (repainted at once: the engine holds the only thread) and the
// shared wait indicator, on or off.
void showRunWait(Main1& main, bool on);

}  // namespace korvex
