#pragma once
// The strain reports of the strain windows: for each critical point of the section (bottom of the
// overlay, of the old asphalt, of a bituminous base, top of the subgrade) the depth, the strain of
// each season and the allowable load repetitions of each season.
//
// One writer serves all twenty strain windows; what a window's report does differently is its
// member row (unit system, single or multiple locations, bituminous-base group, gaps, labels and
// the layout of the per-station blocks). The single-location report is one document from
// StrainResult; the multiple-location report is one document per critical point, each listing
// every station of the last multiple-location run, each ended by a page end.
#include "app/project_data.h"
#include "reports/report_sink.h"

#include <array>
#include <span>
#include <string_view>

namespace reports {

// Sections of a strain report, in print order.
enum StrainSection : int { OverlaySection = 0, OldAcSection = 1, BaseSection = 2, SubgradeSection = 3 };

struct StrainReportMember {
    const char* window;            // designed name of the window that prints it
    bool metric;                   // depths in mm, traffic in kN, mm, kPa
    bool multiple;                 // a multiple-location window
    bool bituminousBase;           // prints the et3 group (note line, block or section)
    std::array<int, 4> overlayGaps;  // blanks before the four et1 values
    const char* spacingLabel;      // traffic line of the dual-tire spacing
    const char* gravelLine;        // third line of the revert-to-gravel note
    // Multiple-location layout.
    bool emptyLineBeforeSubgradeStation;
    std::array<bool, 4> ruleLine;  // by section: the 25-dash rule under the depth of a value block
    int valueSeparatorDashes;      // separator closing a value block (a revert block: always 55)
};

// The twenty members, single-location ones first.
std::span<const StrainReportMember> strainReportMembers();
// The member of a window by its designed name; throws std::out_of_range for an unknown name.
const StrainReportMember& strainReportMember(std::string_view window);

// trafficInUsUnits: whether TrafficData(0..2) hold lb, in and psi. A metric member converts them
// to kN, mm and kPa only then; otherwise they already hold the metric values typed and are
// printed as held.
void writeSingleStrainReport(ReportSink& sink, const StrainReportMember& member, const ProjectData& data,
                             const SharedState& shared, bool trafficInUsUnits);

// The stations a multiple-location window may show and its report prints: 1 to the number of
// locations the last run completed, never more than NumLocations nor than the result arrays
// hold; 0 when no run has completed a location.
int heldStations(const SharedState& shared);

// Counts the stations with a counter of its own and sets StationIndex to 1 once it has started,
// also when the sink fails or the user cancels.
void writeMultiStrainReport(ReportSink& sink, const StrainReportMember& member, const ProjectData& data,
                            SharedState& shared, bool trafficInUsUnits);

}  // namespace reports
