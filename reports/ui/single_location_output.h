#pragma once
// The single-location report from the windows: printed (on the printer, or one PDF file) and saved
// as a text file. The seasonal moduli come from the engine's results file, read by the caller
// before anything is asked of the user.
#include <optional>

#include "reports/single_location_report.h"

namespace korvex {

// The seasonal moduli of the last run for the report: RESULTS.OUT of the program's folder, four
// seasons of NumLayers numbers each (psi, taken in single precision), in ksi. A file that is
// missing, not numeric, or has a season line without exactly NumLayers numbers belongs to no run
// the report could describe: the user is told to run the analysis again and nothing is returned.
std::optional<reports::SeasonModuli> readReportSeasonModuli();

// What the report reads of the data-entry windows of a unit system.
reports::ReportControls singleLocationReportControls(bool metric);

// Prints the report in the units of `metric`; false when it was cancelled after a printer error
// or nothing could be printed.
bool printSingleLocationReport(bool metric, const reports::SeasonModuli& moduli);

// "Save Report in Text File": asks for a file name ("Save Output File (*.txt)"), used as typed, and
// writes the report there. A cancel writes nothing; a file that cannot be written is reported and
// any old file of that name is left as it was. True when the file was written.
bool SaveReportTextFile(bool metric, const reports::SeasonModuli& moduli);

}  // namespace korvex
