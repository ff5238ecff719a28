#include "run/ui/single_run.h"

#include <QDir>
#include <algorithm>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/main1.h"
#include "app/ui/services.h"
#include "app/ui/shell_links.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "run/engine_input.h"
#include "run/engine_outputs.h"
#include "run/ui/engine_call.h"
#include "run/ui/frmresult.h"

namespace korvex {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The zone button chosen on the general-data form of the unit system (0 to 5 the zones, 6 OTHER),
// -1 when none is.
int selectedZoneOption(bool metric) {
    const FRMGEN& general = twin<FRMGEN, FRMGEN_Metric>(metric);
    for (int i = 0; i < static_cast<int>(general.ZONE.size()); ++i)
        if (general.ZONE[static_cast<std::size_t>(i)]->Value()) return i;
    return -1;
}

// The wait label of the running window and the shared wait indicator, put back however the run ends.
class WaitMessage {
public:
    explicit WaitMessage(Main1& main) : main_(main) {
        main_.lbl_Wait_Msg->setVisible(true);
        main_.lbl_Wait_Msg->repaint();  // the engine holds the only thread: no later repaint
        ShowWaitMessage();
    }
    ~WaitMessage() { hide(); }
    void hide() {
        main_.lbl_Wait_Msg->setVisible(false);
        HideWaitMessage();
    }

private:
    Main1& main_;
};

void runError(const QString& text) { services().MsgBox(text, vbOKOnly, run::kRunErrorCaption); }

}  // namespace

void runSingleLocation(bool metric) {
    Main1& main = twin<Main1, Main1_Metric>(metric);
    ProjectData& data = projectData();
    SharedState& shared = sharedState();

    // The result commands come on whatever the run's outcome.
    main.MNURESSHOW->setVisible(true);
    main.MNUSHOWSEP2->setVisible(true);
    main.MNURESPRN->setEnabled(true);
    main.cmdShow->setVisible(true);
    main.cmdPrint->setVisible(true);
    main.Summary->setEnabled(false);

    WaitMessage wait(main);
    shell::setInputMode(0);
    if (metric) {
        // The tire load, spacing and pressure as typed on the metric general-data form (kN, mm,
        // kPa); from here on the project holds them in lb, in and psi.
        const FRMGEN& general = form<FRMGEN_Metric>();
        run::convertMetricTireData(data, {general.Text1[0]->text().toStdString(), general.Text1[1]->text().toStdString(),
                                          general.Text1[2]->text().toStdString()});
        shared.TrafficInUsUnits = 1;
    }

    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    const bool gravel = pave.revertogravel->Value() == CheckBox::Checked;
    run::presetBaseFactors(data, pave.Option1[2]->Value(), gravel, selectedZoneOption(metric));

    const frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
    run::EngineInputControls controls;
    controls.oldAcAsGravel = gravel;
    for (int i = 0; i < 3; ++i) controls.structure[i] = pave.Option1[i]->Value();
    controls.fatigueCriterion = models.Check1->Value() == CheckBox::Checked;
    controls.ruttingCriterion = models.Check2->Value() == CheckBox::Checked;
    const QString folder = programFolder();
    const run::WriteResult written = run::WriteEngineInput(
        QDir(folder).filePath("PAVE.DAT").toStdString(), data, controls, run::singleLocationValues(data),
        [&main](const std::string& message) {
            main.INPUTERROR(qs(message));
            return static_cast<int>(shell::InputErrorAnswer());
        });
    if (written.outcome == run::WriteOutcome::InputErrors) return;
    if (written.outcome == run::WriteOutcome::FileError) {
        wait.hide();
        runError("The engine input file PAVE.DAT cannot be written (" + qs(written.fileError) + ").");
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
    results.Label2[0]->setCaption(metric ? qs(textfile::formatNumber(r.OverlayThickness.number() * 25.4, ".00"))
                                         : qs(textfile::plainForm(r.OverlayThickness)));
    results.Label2[1]->setCaption(qs(textfile::plainForm(r.Dama1)));
    results.Label2[2]->setCaption(r.Dama22.number() > 1 ? "N/A" : qs(textfile::plainForm(r.Dama2)));
    if (gravel) results.Label2[2]->setCaption(" N/A");
    results.Label2[3]->setCaption(qs(textfile::plainForm(r.Dama3)));
    results.Label2[4]->setCaption(qs(textfile::plainForm(r.Dama4)));
    results.Label2[5]->setCaption(qs(textfile::plainForm(r.Dama22)));

    // The multiple-location design case disables the existing layers' moduli and the pavement
    // temperature; a single location has them again.
    const int subgrade = static_cast<int>(data.PavementLayers.SubgradeIndex.number());
    for (int i = 1; i <= std::min(subgrade, 4); ++i) pave.Text1[i]->setEnabled(true);
    pave.Text5->setEnabled(true);
    main.StatusBar1->setPanelText(2, "Finished");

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
