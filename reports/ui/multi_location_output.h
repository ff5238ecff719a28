#pragma once
// The printed report of a multiple-location run: "Print a Report" / "Print Results" of the main
// windows and "Print a Report" of the location results windows. The report lists the locations
// whose results the last run read (1 to locationsHeld()).
#include "reports/multi_location_report.h"

namespace korvex {

// The number of locations whose results the last multiple-location run holds: its completed
// count, never above NumLocations or 250; 0 when there are none. Everything that lists the
// locations stops there: this report, the location results windows and their workbooks.
int locationsHeld();

// The message when the held results no longer fit the data (records loaded but no run of them,
// or the number of layers changed since the run).
inline constexpr const char* kMultiResultsStale =
    "The results of the multiple-location run do not match the current data. Please run it again.";
// The message when the last run stopped before its last location: the locations it reached are
// not a finished run's results.
inline constexpr const char* kMultiRunStopped =
    "The last multiple-location run stopped before its last location, so it has no results. Please run it again.";

// Whether the held results of the multiple-location run are those of a finished run that still
// fit the current data; when they are not, the user is told why.
bool multiLocationResultsFit();
// Whether results are held of a run that went through every record loaded (nothing is said).
bool multiLocationRunFinished();

// What the printed report of a unit system reads: the project, the held locations, the state of
// the data-entry windows and of the traffic units.
reports::MultiLocationInputs multiLocationReportInputs(bool metric);

// Checks the held results, then, with `printerDialog`, asks for the printer (a cancel ends the
// command without a word), then prints the report in the variant of the window on the printer in
// force. Returns false when nothing or not all was printed.
bool printMultiLocationReport(bool metric, reports::MultiReportVariant variant, bool printerDialog);

}  // namespace korvex
