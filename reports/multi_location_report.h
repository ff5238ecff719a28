#pragma once
// The report of a multiple-location run: three pages for a full-depth asphalt section, four for
// one with a base, in US or metric units. One layout for every producer; the producers differ in a
// few lines (the variant) and in their sink: the printer, or the text file that ends a run, where
// empty lines and page marks stand in place of page ends.
#include "app/project_data.h"
#include "reports/report_sink.h"
#include "reports/single_location_report.h"

#include <optional>
#include <string>

namespace reports {

enum class MultiReportVariant {
    MainWindowPrinted,     // "Print a Report" of a main window
    ResultsWindowPrinted,  // "Print a Report" of a location results window
    Text,                  // the text file written at the end of a run
};

// What the report reads of the data-entry windows of its unit system.
struct MultiReportControls {
    bool bsAndSbs = false;   // pavement form: "BS AND SBS" selected
    bool bsOnly = false;     // pavement form: "BS ONLY" selected
    bool fullAc = false;     // pavement form: "FULL AC" selected
    bool zoneOther = false;  // general data: zone "OTHER" selected
};

struct MultiLocationInputs {
    const ProjectData& data;
    const SharedState& shared;  // InputFilePath, ZonePath, EtfPath, NumLocations, LocationResults
    MultiReportControls controls;
    // The text report's first traffic line, which names the command that ran (text variant only).
    std::string firstTrafficLabel;
    // Locations the tables list (1 to this); unset: every loaded location.
    std::optional<int> locations;
    // Whether TrafficData(0..2) hold lb, in and psi. The metric report converts them to kN, mm and
    // kPa only then; otherwise the main window's spacing and pressure lines, which are printed in
    // in and psi, convert the held mm and kPa back.
    bool trafficInUsUnits = true;
};

void writeMultiLocationReport(ReportSink& sink, ReportUnits units, MultiReportVariant variant,
                              const MultiLocationInputs& in);

// An element of the results of the multiple-location run by location (and row); an empty value
// where the arrays do not reach it (a run that stopped early, a structure changed since the run).
const Value& locationEntry(const std::vector<Value>& values, int location);
const Value& locationEntry(const ValueGrid& grid, int row, int location);

}  // namespace reports
