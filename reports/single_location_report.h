#pragma once
// The two-page report of a single-location design: the inputs (traffic, seasons, pavement layers
// and materials, overlay) and the results (seasonal layer moduli, overlay thickness, damage ratios,
// the models used). One layout for both unit systems and every sink: printed pages end with a page
// end, the text file has empty lines there instead and a few lines of its own.
#include "app/material_types.h"
#include "app/project_data.h"
#include "reports/report_sink.h"

#include <array>

namespace reports {

enum class ReportUnits { Us, Metric };
enum class ReportVariant { Printed, Text };

// The seasonal layer moduli of the last engine run, in ksi, single precision, as read from the
// engine's results file: [layer 0..5][season number 1..4, Winter to Fall; 0 and 5 unused]. Layers
// beyond NumLayers - 1 hold 0.
using SeasonModuli = std::array<std::array<float, 6>, 6>;

// What the report reads of the data-entry windows of its unit system.
struct ReportControls {
    bool zoneOther = false;          // general data: zone "OTHER" selected
    bool bsOnly = false;             // pavement form: "BS ONLY" selected
    bool fullAc = false;             // pavement form: "FULL AC" selected
    bool overlayFailureOnly = false; // pavement form: "Consider Failure in New Overlay Only" selected
    // Whether the dual-tire load, spacing and pressure of TrafficData hold lb, in and psi; in the
    // metric report they are converted only then (until a metric run converts them they hold the
    // kN, mm and kPa typed on the metric form, and are printed as held).
    bool trafficInUsUnits = true;
};

struct SingleLocationInputs {
    const ProjectData& data;
    const SharedState& shared;  // InputFilePath, ZonePath, OverlayResult
    const SeasonModuli& moduli;
    ReportControls controls;
};

void writeSingleLocationReport(ReportSink& sink, ReportUnits units, ReportVariant variant,
                               const SingleLocationInputs& in);

// ---- lines shared with the other reports

// The title line with the date and time of printing, the input file and the description, then the
// headings down to the traffic data.
void writeSummaryHead(ReportSink& sink, std::string_view title, const ProjectData& data, const SharedState& shared);
// "1.2  SEASONAL VARIATION DATA": the seasons' factors, air temperatures (F, or C) and months.
void writeSeasonalVariation(ReportSink& sink, ReportUnits units, const ProjectData& data);
// The season heading of the overlay's moduli table and its air temperature row (F, or C), the
// temperatures after `gaps` blanks each.
inline constexpr std::array<int, 4> kAirTemperatureGaps = {4, 10, 10, 9};
void writeOverlayAirTemperatures(ReportSink& sink, ReportUnits units, const ProjectData& data, std::array<int, 4> gaps);
// The crack index and the climatic zone: the zone file's name for zone "OTHER", else the zone.
void writeCrackIndexAndZone(ReportSink& sink, const ProjectData& data, const SharedState& shared, bool zoneOther);
// "1.4  OVERLAY DATA": modulus at its temperature, Poisson's ratio, minimum thickness (after
// `thicknessLabel`) and the mix volumes, then two empty lines.
void writeOverlayData(ReportSink& sink, ReportUnits units, const ProjectData& data, std::string_view thicknessLabel);
// The five notes naming the damage ratios of the results table.
void writeDamageNotes(ReportSink& sink);

// The model lines: one for a fatigue model 0..8, one for a rutting model 0..5; the user-defined
// models (9 and 6) and an empty value give none.
const char* fatigueModelLine(const Value& model);
const char* ruttingModelLine(const Value& model);
void writeModelLines(ReportSink& sink, const ProjectData& data);

// The type lines of a layer by its material code, with the K line (K1 in ksi, or MPa in the metric
// report) or, for a bitumen-treated base, the bitumen and air volumes.
void writeMaterialLines(ReportSink& sink, ReportUnits units, materials::Layer layer, const ProjectData& data);

}  // namespace reports
