/*
 * Adapts the main window of one unit system into the host that the multiple-location run calls
 * back. runCommand builds a MultiRunSetup with the units, the command, the program folder, an
 * engine call and a report writer, then passes it to run::runMultipleLocations together with the
 * project data and the shared state. The run then drives everything through the host: file
 * dialogs, message boxes, the progress numbers, event pumping, the result commands and the closing
 * step.
 */
#include "run/ui/multi_run_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "run/ui/runmsg.h"
#include "reports/ui/multi_location_output.h"
#include "results/ui/frm_output_m.h"
#include "app/ui/services.h"
#include "app/ui/shell_routes.h"
#include "input/ui/frmpave.h"
#include "app/engine_outputs.h"
#include "app/etf_file.h"
#include "run/multi_run.h"
#include "run/ui/engine_call.h"
#include "run/ui/frminput.h"
#include "run/ui/run_windows.h"

namespace korvex {

// finished() goes through this variable, not through showLocationResults directly, so the last
// step of a completed run can be replaced.
std::function<void(bool)> locationResultsStep = showLocationResults;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The main window of the command's unit system as the run's host.
class MainWindowHost : public run::MultiRunHost {
public:
    // main_ is bound once to the window of the unit system, and the host lives only for the one
    // runCommand call.
    explicit MainWindowHost(bool metric) : metric_(metric), main_(mainWindowOf(metric)) {}

    run::RunForms forms() override { return readRunForms(metric_); }

    void switchResultControlsOn() override {
        main_.showResultCommands(true);
        main_.setSummaryEnabled(true);
    }

    void setStatusText(const std::string& text) override { main_.setStatusText(qs(text)); }

    std::optional<std::string> chooseEtfFile(const std::string& suggested) override {
        // Form1's CommonDialog2 serves both unit systems; a false ShowOpen returns no path.
        CommonDialog& dlg = form<Form1>().CommonDialog2;
        dlg.CancelError = true;
        dlg.Filter = run::kEtfDialogFilter;
        dlg.FileName = qs(suggested);
        dlg.DialogTitle = run::kEtfDialogTitle;
        if (!dlg.ShowOpen()) return std::nullopt;
        return dlg.FileName.toStdString();
    }

    // The window's own label; the shared wait message is the US window's label and the pointer.
    void showWait(bool on) override { main_.showRunWait(on); }

    void message(const std::string& text) override { services().MsgBox(qs(text), vbOKOnly); }
    void inputErrorOk(const std::string& text) override { main_.INPUTERROR1(qs(text)); }
    // Passes on INPUTERROR's answer: 2 when the user cancels, 1 for OK.
    int inputError(const std::string& text) override { return main_.INPUTERROR(qs(text)); }

    void recordEtfPath(const std::string& pathText) override {
        // The chosen file's path is shown in the ETF box of the input window of the same unit
        // system.
        twin<FRMINPUT, FRMINPUT_Metric>(metric_).txt_ETF->setText(qs(pathText));
    }

    // Writes into the hidden Runmsg window; at location 3 of 10, Text1 reads "3" and Text2 reads
    // "10".
    void progress(int location, int locations) override {
        Runmsg& r = form<Runmsg>();
        r.Text1->setText(QString::number(location));
        r.Text2->setText(QString::number(locations));
    }

    // Windows repaint between locations; clicks and keys wait, so no command starts inside the run.
    void processEvents() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    // Excel Summary stays on only for results of a run that finished (the run before this one's).
    void cancelControls() override {
        main_.showResultCommands(false);
        main_.setSummaryEnabled(multiLocationRunFinished());
    }

    void runErrorBox(const std::string& text) override { services().MsgBox(qs(text), vbOKOnly, run::kRunErrorCaption); }

    void hideShowResults() override { main_.hideShowResults(); }

    // The results held now are the stopped run's: no finished run's, so Excel Summary goes off too.
    void stoppedPartWay() override { cancelControls(); }

    std::optional<run::ReportFileChoice> chooseReportFile(const std::string& suggested) override {
        // The overwrite prompt is added to the dialog's existing Flags with |=, so flags already
        // set stay on.
        CommonDialog& dlg = form<Form1>().CommonDialog3;
        dlg.Filter = run::kReportDialogFilter;
        dlg.FileName = qs(suggested);
        dlg.DialogTitle = run::kReportDialogTitle;
        dlg.Flags |= CommonDialog::cdlOFNOverwritePrompt;
        if (!dlg.ShowSave()) return std::nullopt;
        // Returns both the full path and the bare file title.
        return run::ReportFileChoice{dlg.FileName.toStdString(), dlg.FileTitle.toStdString()};
    }

    bool saveUnstorableLines(const std::string& lines) override {
        return ConfirmUnstorableTexts({{"the report", lines}});
    }

    void finished() override {
        main_.setStatusText(run::kFinishedStatusText);
        // The pavement form's location values stand for every location now; its own handlers
        // store what the boxes show.
        frmpave& pave = twin<frmpave, frmpave_Metric>(metric_);
        // Only layers up to the subgrade, and at most four, are set to " N/A"; subgrade 3 covers
        // Text1[1] to Text1[3], subgrade 6 covers Text1[1] to Text1[4], and Text1[0] is never
        // touched.
        const int subgrade = static_cast<int>(projectData().PavementLayers.SubgradeIndex.number());
        for (int k = 1; k <= std::min(subgrade, 4); ++k) {
            pave.Text1[static_cast<std::size_t>(k)]->setEnabled(false);
            pave.Text1[static_cast<std::size_t>(k)]->setText(" N/A");
        }
        pave.Text5->setEnabled(false);
        pave.Text5->setText(" N/A");
        // This comes after the pavement form has been marked, so the results window opens over a
        // form that already shows N/A.
        locationResultsStep(metric_);
    }

private:
    bool metric_;
    MainWindow& main_;
};

void runCommand(bool metric, run::RunCommand command) {
    MainWindowHost host(metric);
    run::MultiRunSetup setup;
    setup.units = metric ? run::Units::Metric : run::Units::Us;
    setup.command = command;
    setup.programFolder = programFolder().toStdString();
    // The engine's QString results are turned into std::string for the run.
    setup.engine = [] {
        const EngineCall call = callEngine();
        return run::EngineRun{call.called, call.failure.toStdString(), call.engineSaid.toStdString()};
    };
    // units is captured by value when the setup is built, so every report of this run uses the
    // same unit system.
    setup.report = [units = setup.units](const ProjectData& data, const SharedState& shared, const run::RunForms& forms,
                                         const std::string& label) {
        return run::runReportText(data, shared, forms, units, label);
    };
    run::runMultipleLocations(projectData(), sharedState(), host, setup);
}

}  // namespace

// The two commands differ only in the RunCommand they pass.
void runMultipleLocations(bool metric) { runCommand(metric, run::RunCommand::Run); }
void runMultipleLocationsWithAnotherFile(bool metric) { runCommand(metric, run::RunCommand::Another); }

}  // namespace korvex
