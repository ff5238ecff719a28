#include "reports/ui/multi_location_output.h"

#include <algorithm>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "reports/ui/printer_sink.h"

namespace korvex {

namespace {

reports::MultiReportControls multiReportControls(bool metric) {
    reports::MultiReportControls c;
    c.zoneOther = FRMGEN::otherZoneSelected(metric);
    const frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    c.bsAndSbs = pave.Option1[0]->Value();
    c.bsOnly = pave.Option1[1]->Value();
    c.fullAc = pave.Option1[2]->Value();
    return c;
}

// The records loaded, as many as a run can hold.
double recordsLoaded() { return std::min(sharedState().NumLocations.number(), static_cast<double>(kMaxLocations)); }

bool stoppedMark() { return sharedState().RunStoppedPartWay.number() == 1; }

// Whether the last run of the records loaded stopped before its last location: it holds the
// locations before the one it stopped at only, none when it stopped at the first.
bool runStoppedPartWay() {
    const int held = locationsHeld();
    return recordsLoaded() >= 1 && (stoppedMark() || (held >= 1 && held < recordsLoaded()));
}

}  // namespace

int locationsHeld() {
    const double completed = sharedState().CompletedLocations.number(), loaded = recordsLoaded();
    if (!(completed >= 1) || !(loaded >= 1)) return 0;
    return static_cast<int>(std::min(completed, loaded));
}

bool multiLocationRunFinished() {
    const int held = locationsHeld();
    return held >= 1 && held == recordsLoaded() && !stoppedMark();
}

bool multiLocationResultsFit() {
    const SharedState& s = sharedState();
    const ProjectData& d = projectData();
    const int held = locationsHeld();
    if (runStoppedPartWay()) {
        services().MsgBox(kMultiRunStopped, vbOKOnly);
        return false;
    }
    // Records loaded but none of them run to the end: the tables would list nothing of them.
    const bool recordsWithoutResults = recordsLoaded() >= 1 && held == 0;
    // The tables read one column per layer of the run; a section with another number of layers
    // would read columns the run never filled.
    const bool layersChanged = held >= 1 &&
                               !(s.EtfLayerCount.isNumber() && d.PavementLayers.NumLayers.isNumber() &&
                                 s.EtfLayerCount.number() + 1 == d.PavementLayers.NumLayers.number());
    if (!recordsWithoutResults && !layersChanged) return true;
    services().MsgBox(kMultiResultsStale, vbOKOnly);
    return false;
}

reports::MultiLocationInputs multiLocationReportInputs(bool metric) {
    reports::MultiLocationInputs in{projectData(), sharedState(), multiReportControls(metric), {}, locationsHeld()};
    // A metric run leaves the typed kN, mm and kPa converted to lb, in and psi until the metric
    // general-data form stores its boxes again.
    in.trafficInUsUnits = trafficInUsUnits(sharedState(), metric);
    return in;
}

bool printMultiLocationReport(bool metric, reports::MultiReportVariant variant, bool printerDialog) {
    if (!multiLocationResultsFit()) return false;
    if (printerDialog && !choosePrinter()) return false;
    const reports::MultiLocationInputs in = multiLocationReportInputs(metric);
    const auto units = metric ? reports::ReportUnits::Metric : reports::ReportUnits::Us;
    return printReport([&](reports::ReportSink& sink) { reports::writeMultiLocationReport(sink, units, variant, in); });
}

}  // namespace korvex
