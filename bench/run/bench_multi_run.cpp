// A 250-location run end to end (engine input of every location with its checks, the engine
// call, the three outputs read and stored) with a silent host and the real CALCORE, against the
// 250 bare engine calls it makes, for a typical section and for one that needs a thick overlay.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include "app/project_data.h"
#include "app/etf_file.h"
#include "run/multi_run.h"
#include "tests/run/sections.h"

namespace {

using namespace run;

// A host that answers nothing and shows nothing; the report goes to the temporary folder.
class SilentHost : public MultiRunHost {
public:
    explicit SilentHost(const QString& folder) : folder_(folder) {}
    RunForms forms() override { return forms_; }
    void switchResultControlsOn() override {}
    void setStatusText(const std::string&) override {}
    std::optional<std::string> chooseEtfFile(const std::string&) override { return std::nullopt; }
    void showWait(bool) override {}
    void message(const std::string&) override {}
    void inputErrorOk(const std::string&) override {}
    int inputError(const std::string&) override { return 1; }
    void recordEtfPath(const std::string&) override {}
    void progress(int, int) override {}
    void processEvents() override {}
    void cancelControls() override {}
    void runErrorBox(const std::string&) override {}
    void hideShowResults() override {}
    void stoppedPartWay() override {}
    std::optional<ReportFileChoice> chooseReportFile(const std::string&) override {
        return ReportFileChoice{QDir(folder_).filePath("route.txt").toStdString(), "route.txt"};
    }
    bool saveUnstorableLines(const std::string&) override { return true; }
    void finished() override {}
    RunForms forms_;

private:
    QString folder_;
};

struct Bench {
    QTemporaryDir dir;
    QLibrary library;
    void (*entry)() = nullptr;

    Bench() : library(QDir(KORVEX_BIN_DIR).filePath("CALCORE")) {
        entry = reinterpret_cast<void (*)()>(library.resolve("FORTDLL"));
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

// Section 0 ("BS AND SBS", 5 layers), typical or needing a thick overlay.
void prepare(ProjectData& data, SharedState& shared, bool thick) {
    const test::Section& s = test::kSections[0];
    data = test::project(s);
    data.OverlayMix = {11, 5};
    data.OldAcMix = {11, 5};
    // The thick case: a 12 in overlay at the least, on a weaker existing pavement.
    if (thick) data.PavementLayers.LayerThickness[0] = 12;
    shared = SharedState();
    EtfFile file;
    file.layerCount = 4;
    for (int k = 1; k <= 250; ++k) {
        const double f = thick ? 0.5 : 1.0;
        // Moduli vary a little along the road, as measured ones do.
        const double v = 1 + 0.1 * ((k % 7) - 3) / 3;
        file.records.push_back({70, k * 0.1, 300 * f * v, 50 * f * v, 25 * f * v, 8 * f * v, 4, 8, 10});
    }
    storeEtf(file, data, shared);
}

void MultipleLocationRun(benchmark::State& state) {
    Bench& b = bench();
    if (!b.entry) {
        state.SkipWithError("CALCORE cannot be loaded");
        return;
    }
    const bool thick = state.range(0) == 1;
    ProjectData data;
    SharedState shared;
    SilentHost host(b.dir.path());
    host.forms_.controls = test::controls(test::kSections[0]);
    MultiRunSetup setup;
    setup.programFolder = b.dir.path().toStdString();
    setup.engine = [&b] {
        QDir::setCurrent(b.dir.path());
        b.entry();
        return EngineRun{true, {}};
    };
    setup.report = [](const ProjectData&, const SharedState&, const RunForms&, const std::string&) { return RunReport(); };
    RunOutcome out;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(data, shared, thick);
        state.ResumeTiming();
        out = runMultipleLocations(data, shared, host, setup);
    }
    if (out.end != RunEnd::Completed || shared.CompletedLocations != 250) state.SkipWithError("the run did not complete");
    state.counters["overlay_in"] = shared.LocationResults.LocOverlay[1].number();
}

// The engine alone, 250 times on the input of the last location.
void BareEngineCalls(benchmark::State& state) {
    Bench& b = bench();
    if (!b.entry) {
        state.SkipWithError("CALCORE cannot be loaded");
        return;
    }
    QDir::setCurrent(b.dir.path());
    for (auto _ : state)
        for (int k = 0; k < 250; ++k) b.entry();
}

}  // namespace

BENCHMARK(MultipleLocationRun)->Arg(0)->Arg(1)->ArgName("thick")->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BareEngineCalls)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
