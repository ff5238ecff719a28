#pragma once
// The step the design-case window hands on to the rest of the program; `metric` names the unit
// system of the window that takes them.
namespace korvex {

// Puts the project's data and the data-entry windows of one unit system back to their defaults,
// the design-case window's options included.
void ResetAllData(bool metric);

}  // namespace korvex
