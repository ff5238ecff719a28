#include "run/ui/single_run.h"

#include <QDir>
#include <algorithm>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/ui/shell_routes.h"
#include "app/units.h"
#include "input/ui/frmpave.h"
#include "run/engine_input.h"
#include "run/multi_run.h"
#include "app/engine_outputs.h"
#include "run/ui/engine_call.h"
#include "run/ui/frmresult.h"
#include "run/ui/run_windows.h"

namespace korvex {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The wait indicator of the running window, put back however the run ends.
class WaitMessage {
public:
    explicit WaitMessage(MainWindow& main) : main_(main) { main_.showRunWait(true); }
    ~WaitMessage() { hide(); }
    void hide() { main_.showRunWait(false); }

private:
    MainWindow& main_;
};

void runError(const QString& text) { services().MsgBox(text, vbOKOnly, run::kRunErrorCaption); }

}  // namespace

void runSingleLocation(bool metric) {
    MainWindow& main = mainWindowOf(metric);
    ProjectData& data = projectData();
    SharedState& shared = sharedState();

    // The result commands come on whatever the run's outcome.
    main.showResultCommands(true);
    main.setSummaryEnabled(false);

    WaitMessage wait(main);
    data.InputMode = 0;
    const run::RunForms forms = readRunForms(metric);
    const run::EngineInputControls& controls = forms.controls;
    if (metric) {
        // The tire load, spacing and pressure as typed on the metric general-data form (kN, mm,
        // kPa); from here on the project holds them in lb, in and psi.
        run::convertMetricTireData(data, forms.metricTireTexts);
        shared.TrafficInUsUnits = 1;
    }
    run::presetBaseFactors(data, controls.structure[2], controls.oldAcAsGravel, forms.zoneOption);

    const QString folder = programFolder();
    const run::WriteResult written = run::WriteEngineInput(
        QDir(folder).filePath(run::kEngineInputFile).toStdString(), data, controls, run::singleLocationValues(data),
        [&main](const std::string& message) { return main.INPUTERROR(qs(message)); });
    if (written.outcome == run::WriteOutcome::InputErrors) return;
    if (written.outcome == run::WriteOutcome::FileError) {
        wait.hide();
        runError(qs(run::engineInputFileErrorText(written)));
        return;
    }

    if (!metric) ShowWaitMessage();
    const EngineCall call = callEngine();
    if (!call.called) {
        wait.hide();
        runError(call.failure);
        return;
    }
    // Only what this call wrote counts: the outputs of the last call were deleted before it.
    const run::OverlayRead read = run::readOverlayResult(QDir(folder).filePath(run::kOverlayFile).toStdString());
    if (!read.result) {
        wait.hide();
        const QString reason = call.engineSaid.isEmpty() ? qs(read.problem) : call.engineSaid;
        runError(QString(run::kDamageNotReported) + "\n" + reason);
        return;
    }
    const OverlayResultRecord& r = shared.OverlayResult = *read.result;

    FRMResult& results = twin<FRMResult, FRMResult_Metric>(metric);
    results.Label2[0]->setCaption(metric ? qs(textfile::formatNumber(units::inToMm(r.OverlayThickness.number()), ".00"))
                                         : qs(textfile::plainForm(r.OverlayThickness)));
    results.Label2[1]->setCaption(qs(textfile::plainForm(r.Dama1)));
    results.Label2[2]->setCaption(r.Dama22.number() > 1 ? "N/A" : qs(textfile::plainForm(r.Dama2)));
    if (controls.oldAcAsGravel) results.Label2[2]->setCaption(" N/A");
    results.Label2[3]->setCaption(qs(textfile::plainForm(r.Dama3)));
    results.Label2[4]->setCaption(qs(textfile::plainForm(r.Dama4)));
    results.Label2[5]->setCaption(qs(textfile::plainForm(r.Dama22)));

    // The multiple-location design case disables the existing layers' moduli and the pavement
    // temperature; a single location has them again.
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    const int subgrade = static_cast<int>(data.PavementLayers.SubgradeIndex.number());
    for (int i = 1; i <= std::min(subgrade, 4); ++i) pave.Text1[i]->setEnabled(true);
    pave.Text5->setEnabled(true);
    main.setStatusText(run::kFinishedStatusText);

    wait.hide();
    services().MsgBox("Note: The calculation is successfully completed", vbOKOnly);
    results.showModal();
}

void showSingleLocationResults(bool metric) {
    if (sharedState().OverlayResult.OverlayThickness.isEmpty()) {
        services().MsgBox(kNoResultsYet, vbOKOnly);
        return;
    }
    twin<FRMResult, FRMResult_Metric>(metric).showModal();
}

}  // namespace korvex
