// What the single-location run adds to the engine call: "RUN Single" of the main window (checks
// while PAVE.DAT is written, the engine call, OLAY.TMP read back, the results window shown and
// closed at once), against a bare FORTDLL call on the same PAVE.DAT. Offscreen; every message
// box is answered at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTimer>

#include "app/project_data.h"
#include "app/ui/services.h"
#include "input/ui/frmpave.h"
#include "run/ui/frmresult.h"
#include "shell/ui/main1.h"
#include "shell/ui/startup.h"
#include "tests/run/sections.h"

namespace {

using namespace korvex;

// Services that answer every box with its first button and never wait.
class QuietServices : public Services {
public:
    int MsgBox(const QString&, int buttons, const QString&) override { return (buttons & 7) == vbYesNo ? vbYes : vbOK; }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    FileDialogAnswer FileDialog(const FileDialogRequest&) override { return {}; }
    bool PrinterDialog() override { return false; }
    QPrinter* Printer() override { return nullptr; }
    bool PrinterWritesPdf() const override { return false; }
    QString PrinterFailure() const override { return {}; }
    bool OpenSpreadsheet(const QString&) override { return false; }
    void OpenHelp(const QString&, int) override {}
    void SetWaitPointer(bool on) override { wait_ = on; }
    bool WaitPointer() const override { return wait_; }
    void EndProgram() override {}

private:
    bool wait_ = false;
};

QTemporaryDir* programDir = nullptr;

void prepareProject() {
    const run::test::Section& s = run::test::kSections[1];  // a bitumen-treated base: four groups a season
    form<frmpave>().Option1[s.structure]->setValue(true);
    projectData() = run::test::project(s);
}

void WholeRunFromTheMainWindow(benchmark::State& state) {
    Main1& main = form<Main1>();
    for (auto _ : state) {
        state.PauseTiming();
        prepareProject();
        state.ResumeTiming();
        QTimer::singleShot(0, [] { form<FRMResult>().Hide(); });  // the results window ends at once
        main.MNURESRUN_Click();
    }
    const Value& overlay = sharedState().OverlayResult.OverlayThickness;
    if (overlay.isEmpty()) state.SkipWithError("the run gave no result");
    state.counters["overlay_in"] = overlay.number();
}

void BareEngineCall(benchmark::State& state) {
    QLibrary library(QDir(programDir->path()).filePath("CALCORE"));
    auto entry = reinterpret_cast<void (*)()>(library.resolve("FORTDLL"));
    if (!entry) {
        state.SkipWithError("CALCORE cannot be loaded");
        return;
    }
    QDir::setCurrent(programDir->path());
    for (auto _ : state) entry();
    if (!QFile::exists("OLAY.TMP")) state.SkipWithError("the engine wrote no result");
}

}  // namespace

// The whole run first: it writes the PAVE.DAT the bare calls then read.
BENCHMARK(WholeRunFromTheMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareEngineCall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    programDir = &dir;
    const QString library = "libCALCORE.so";
    if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(library), dir.filePath(library))) return 1;
    setProgramFolder(dir.path());
    installServices(std::make_unique<QuietServices>());
    installShell();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    forms().clear();
    return 0;
}
