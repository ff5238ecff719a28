#pragma once
// The single-location run ("RUN Single" of the main windows) and "Show Results" of a single
// location.
namespace korvex {

// MNURESRUN_Click of Main1 (metric: Main1_Metric): checks the project while writing PAVE.DAT,
// calls the engine, reads the overlay result and shows it in the results window.
void runSingleLocation(bool metric);

// Shows the single-location results window of a unit system modally; before any run has given
// a result it says so instead.
void showSingleLocationResults(bool metric);

inline constexpr const char* kNoResultsYet =
    "There are no results to show yet. Please run the analysis first.";

}  // namespace korvex
