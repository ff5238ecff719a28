/*
 * Gathers what the single-location report needs from the project, the shared state and one unit
 * system's data-entry windows, and writes it through one layout either to the printer or to a text
 * file the user names. The seasonal moduli are read first by readReportSeasonModuli and passed to
 * both outputs.
 */
#include "reports/ui/single_location_output.h"

#include <QDir>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "reports/ui/printer_sink.h"
#include "app/engine_outputs.h"

namespace korvex {

using namespace reports;

ReportControls singleLocationReportControls(bool metric) {
    ReportControls c;
    c.zoneOther = FRMGEN::otherZoneSelected(metric);
    // twin picks the US or metric paving window; its option buttons and overlay box are read as
    // they stand there.
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    c.bsOnly = pave.Option1[1]->Value();
    c.fullAc = pave.Option1[2]->Value();
    c.overlayFailureOnly = pave.Option2->Value();
    // A metric run leaves the typed kN, mm and kPa converted to lb, in and psi until the
    // general-data form stores its boxes again.
    c.trafficInUsUnits = trafficInUsUnits(sharedState(), metric);
    return c;
}

std::optional<SeasonModuli> readReportSeasonModuli() {
    const Value& numLayers = projectData().PavementLayers.NumLayers;
    // A NumLayers that is not a number reads as zero layers, so no layer's moduli are filled.
    const int layers = numLayers.isNumber() ? static_cast<int>(numLayers.number()) : 0;
    const auto read =
        run::readSeasonModuli(QDir(programFolder()).filePath(run::kModuliFile).toStdString(), layers);
    if (!read) {
        services().MsgBox(run::kModuliUnreadable, vbOKOnly);
        return std::nullopt;
    }
    // Zero-initialised: seasons are stored at indexes 1 to 4, so index 0 of each layer and any
    // layer past NumLayers stay 0.
    SeasonModuli moduli{};
    for (int season = 0; season < 4; ++season)
        for (int layer = 0; layer < layers; ++layer)
            moduli[layer][season + 1] = static_cast<float>(read->psi[season][layer]) / 1000.0f;
    return moduli;
}

namespace {
void layout(ReportSink& sink, bool metric, ReportVariant variant, const SeasonModuli& moduli) {
    writeSingleLocationReport(sink, metric ? ReportUnits::Metric : ReportUnits::Us, variant,
                              {projectData(), sharedState(), moduli, singleLocationReportControls(metric)});
}
}  // namespace

bool printSingleLocationReport(bool metric, const SeasonModuli& moduli) {
    return printReport([&](ReportSink& sink) { layout(sink, metric, ReportVariant::Printed, moduli); });
}

bool SaveReportTextFile(bool metric, const SeasonModuli& moduli) {
    CommonDialog& dialog = form<Form1>().CommonDialog3;
    dialog.Filter = "Text Files|*.txt|All Files|*.*|";
    dialog.FileName.clear();
    dialog.DialogTitle = "Save Output File (*.txt)";
    dialog.ShowSave();
    // An empty name after the dialog means it was cancelled, and nothing is written.
    if (dialog.FileName.isEmpty()) return false;
    const QString path = dialog.FileName;
    TextFileSink sink(path.toStdString());
    layout(sink, metric, ReportVariant::Text, moduli);
    // Characters the file cannot hold: written as "?" only when the user agrees; else nothing is.
    if (!ConfirmUnstorableTexts({{"the report", sink.unstorableLines()}})) return false;
    try {
        sink.close();
    } catch (const textfile::Error&) {
        services().MsgBox("The report cannot be written to " + path + ".\nPlease choose another file.",
                          vbOKOnly + vbExclamation, "Save Report in Text File");
        return false;
    }
    return true;
}

}  // namespace korvex
