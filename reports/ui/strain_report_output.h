#pragma once
// "Print a Report  for Strains" of every strain window: the printer dialog, then the window's strain
// report on the printer in the report font.
#include <QString>

namespace korvex {

// Prints the strain report of the window with this designed name. Cancel in the printer dialog
// prints nothing and changes nothing. Returns false when nothing or not all was printed.
bool printStrainReport(const QString& window);

}  // namespace korvex
