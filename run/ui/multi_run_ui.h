#pragma once
// "RUN" and "Run Existing Data with another ETF File" of the main windows: the multiple-location
// run with Main1 (or Main1_Metric) as its host.
#include <functional>

namespace korvex {

// mnurunfile_Click: asks for the records only when none are loaded.
void runMultipleLocations(bool metric);
// mnuETFAnother_Click: always asks for the records.
void runMultipleLocationsWithAnotherFile(bool metric);

// The step a completed run ends with: the location results window of its unit system
// (showLocationResults). Tests replace it.
extern std::function<void(bool metric)> locationResultsStep;

}  // namespace korvex
