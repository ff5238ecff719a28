#include "run/multi_run.h"

#include "app/textfile.h"
#include "app/engine_outputs.h"
#include "app/etf_file.h"
#include "reports/multi_location_report.h"

#include <system_error>
#include <vector>

namespace run {

namespace {

struct RunFailure {
    RunErrorNumber number;
    RunErrorLine line;
    std::string reason;  // for the user, under the run's error message
};

// The run error of an engine output that could not be read.
RunErrorNumber outputFailure(OutputProblem p) {
    switch (p) {
    case OutputProblem::Missing: return RunErrorNumber::OutputMissing;
    case OutputProblem::NotNumber: return RunErrorNumber::NotANumber;
    default: return RunErrorNumber::OutputShort;
    }
}

// Why an engine output other than OLAY.TMP could not be read, for the user.
std::string outputProblemText(const char* file, OutputProblem p) {
    const std::string name = std::string("The result file ") + file;
    switch (p) {
    case OutputProblem::Missing: return name + " was not written.";
    case OutputProblem::NotNumber: return name + " holds a value that is not a number.";
    default: return name + " does not hold the values of this location.";
    }
}

// The run error of an engine output other than OLAY.TMP that could not be read, and why.
RunFailure unreadableOutput(const std::filesystem::path& folder, const char* file) {
    const OutputProblem p = outputProblem(folder / file);
    return {outputFailure(p), RunErrorLine::AfterEngineInput, outputProblemText(file, p)};
}

// Every result array of the locations empty, sized for the records; the seasonal moduli too; no
// report saved yet.
void clearLocationResults(SharedState& shared, std::size_t locations) {
    LocationResultsRecord& lr = shared.LocationResults;
    for (auto* v : {&lr.LocOverlay, &lr.LocDama1, &lr.LocDama2, &lr.LocDama3, &lr.LocDama4, &lr.LocDama22,
                    &lr.LocDepthZ1, &lr.LocDepthZ2, &lr.LocDepthZ3, &lr.LocDepthZ4})
        v->assign(locations + 1, Value());
    for (auto* g : {&lr.LocStrainEt1, &lr.LocStrainEt2, &lr.LocStrainEt3, &lr.LocStrainEc, &lr.LocLifeNf1,
                    &lr.LocLifeNf2, &lr.LocLifeNf3, &lr.LocLifeNr})
        g->resize(5, locations + 1);
    for (ValueGrid& g : lr.LocSeasonModuli) g.resize(6, kMaxLocations + 1);
    shared.CompletedLocations = 0;
    shared.RunStoppedPartWay = 0;
    // The report of an earlier run is not this run's: it names one again once this run saves its own.
    shared.ReportFileTitle = "";
}

// One location's results, read completely before any of them is stored.
struct LocationRead {
    OverlayResultRecord overlay;
    StrainResultRecord strains;
    LifeGroups groups{};
    SeasonModuli moduli;
};

// engineSaid: the engine's last words, which say best why it wrote no result.
std::optional<RunFailure> readLocation(const std::filesystem::path& folder, const ProjectData& data,
                                       const std::string& engineSaid, LocationRead& out) {
    const OverlayRead overlay = readOverlayResult(folder / kOverlayFile);
    if (!overlay.result)
        return RunFailure{outputFailure(overlay.kind), RunErrorLine::AfterEngineInput,
                          engineSaid.empty() ? overlay.problem : engineSaid};
    out.overlay = *overlay.result;

    const int numLayers = static_cast<int>(data.PavementLayers.NumLayers.number());
    // A bitumen-treated base counts only where the structure has a base.
    const Value noBase;
    out.groups = lifeGroups(out.overlay, numLayers >= 4 ? data.PavementLayers.LayerMaterial[2] : noBase);
    const auto strains = readStrainResult(folder / kLifeFile, out.groups);
    if (!strains) return unreadableOutput(folder, kLifeFile);
    out.strains = *strains;

    const auto moduli = readSeasonModuli(folder / kModuliFile, numLayers);
    if (!moduli) return unreadableOutput(folder, kModuliFile);
    out.moduli = *moduli;
    return std::nullopt;
}

void storeLocation(SharedState& shared, std::size_t k, const LocationRead& r, int numLayers) {
    LocationResultsRecord& lr = shared.LocationResults;
    lr.LocOverlay[k] = r.overlay.OverlayThickness;
    lr.LocDama1[k] = r.overlay.Dama1;
    lr.LocDama2[k] = r.overlay.Dama2;
    lr.LocDama3[k] = r.overlay.Dama3;
    lr.LocDama4[k] = r.overlay.Dama4;
    lr.LocDama22[k] = r.overlay.Dama22;
    // Groups the engine did not write stay empty.
    const StrainResultRecord& s = r.strains;
    if (r.groups.overlay) lr.LocDepthZ1[k] = s.DepthZ1;
    if (r.groups.oldAsphalt) lr.LocDepthZ2[k] = s.DepthZ2;
    if (r.groups.bitumenBase) lr.LocDepthZ3[k] = s.DepthZ3;
    lr.LocDepthZ4[k] = s.DepthZ4;
    for (std::size_t season = 1; season <= 4; ++season) {
        if (r.groups.overlay) {
            lr.LocStrainEt1(season, k) = s.StrainEt1[season];
            lr.LocLifeNf1(season, k) = s.LifeNf1[season];
        }
        if (r.groups.oldAsphalt) {
            lr.LocStrainEt2(season, k) = s.StrainEt2[season];
            lr.LocLifeNf2(season, k) = s.LifeNf2[season];
        }
        if (r.groups.bitumenBase) {
            lr.LocStrainEt3(season, k) = s.StrainEt3[season];
            lr.LocLifeNf3(season, k) = s.LifeNf3[season];
        }
        lr.LocStrainEc(season, k) = s.StrainEc[season];
        lr.LocLifeNr(season, k) = s.LifeNr[season];
        for (int layer = 0; layer < numLayers; ++layer)
            lr.LocSeasonModuli[static_cast<std::size_t>(layer)](season, k) = r.moduli.psi[season - 1][layer] / 1000;
    }
}

// Deletes the outputs of the last engine call, so that none can pass for this location's.
// Nothing when done, else why not.
std::optional<std::string> deleteEngineOutputs(const std::filesystem::path& folder) {
    for (const char* name : {kOverlayFile, kLifeFile, kModuliFile}) {
        std::error_code ec;
        std::filesystem::remove(folder / name, ec);
        if (ec) return outputNotDeletedText(name, ec.message());
    }
    return std::nullopt;
}

class Run {
public:
    Run(ProjectData& data, SharedState& shared, MultiRunHost& host, const MultiRunSetup& setup)
        : data_(data), shared_(shared), host_(host), setup_(setup),
          traits_(commandTraits(setup.units, setup.command)) {}

    RunOutcome run() {
        host_.switchResultControlsOn();
        host_.setStatusText(kRunStatusText);
        const RunForms forms = host_.forms();
        if (setup_.units == Units::Metric) {
            // The tire data as the metric boxes show them now, converted anew on every run.
            convertMetricTireData(data_, forms.metricTireTexts);
            shared_.TrafficInUsUnits = 1;
        }
        data_.InputMode = 1;

        if (traits_.alwaysAsksForFile || shared_.NumLocations.number() == 0) {
            if (auto end = loadEtfForRun()) return *end;
        } else if (!recordsFitProject()) {
            return refuse(kEtfIncorrect);
        } else if (shared_.NumLocations.number() > static_cast<double>(kMaxLocations)) {
            return refuse(kTooManyLocations);
        }

        const EngineInputControls& controls = forms.controls;
        presetBaseFactors(data_, controls.structure[2], controls.oldAcAsGravel, forms.zoneOption);
        const int locations = static_cast<int>(shared_.NumLocations.number());
        clearLocationResults(shared_, static_cast<std::size_t>(locations));
        host_.showWait(true);

        const std::filesystem::path& folder = setup_.programFolder;
        const auto inputError = [this](const std::string& m) { return host_.inputError(m); };
        for (int k = 1; k <= locations; ++k) {
            const WriteResult written = WriteEngineInput(folder / kEngineInputFile, data_, controls,
                                                         recordLocationValues(data_, shared_, k), inputError,
                                                         CheckProfile::RecordLocation);
            if (written.outcome == WriteOutcome::InputErrors) {
                host_.showWait(false);
                stoppedPartWay();
                return {RunEnd::InputErrors, k};
            }
            if (written.outcome == WriteOutcome::FileError)
                return locationError(k, {RunErrorNumber::FileAccess, RunErrorLine::BeforeTraffic,
                                         engineInputFileErrorText(written)});

            host_.progress(k, locations);
            if (auto notDeleted = deleteEngineOutputs(folder))
                return locationError(k, {RunErrorNumber::FileAccess, RunErrorLine::AfterEngineInput, *notDeleted});
            const EngineRun call = setup_.engine ? setup_.engine() : EngineRun{};
            if (!call.called)
                return locationError(k, {RunErrorNumber::EngineNotLoadable, RunErrorLine::AfterEngineInput,
                                         call.failure.empty() ? "The engine cannot be called." : call.failure});

            LocationRead read;
            if (auto failure = readLocation(folder, data_, call.engineSaid, read)) return locationError(k, *failure);
            storeLocation(shared_, static_cast<std::size_t>(k), read,
                          static_cast<int>(data_.PavementLayers.NumLayers.number()));
            shared_.CompletedLocations = k;
            host_.processEvents();
        }
        host_.showWait(false);
        return saveRunReport(forms, locations);
    }

private:
    // The records walk the layers of the project: the header's layer count must fit it.
    bool recordsFitProject() const {
        return shared_.EtfLayerCount.number() + 1 == data_.PavementLayers.NumLayers.number() &&
               shared_.LocationResults.LocTemperature.size() == static_cast<std::size_t>(shared_.NumLocations.number()) + 1;
    }

    std::optional<RunOutcome> loadEtfForRun() {
        const std::string suggested = traits_.suggestsEtfPath ? textfile::plainForm(shared_.EtfPath) : std::string();
        const std::optional<std::string> chosen = host_.chooseEtfFile(suggested);
        if (!chosen) return cancel();
        if (chosen->empty()) return RunOutcome{RunEnd::Cancelled};

        host_.showWait(true);
        const EtfRead read = readEtf(std::filesystem::path(*chosen));
        if (read.problem != EtfProblem::None || read.file.records.empty() ||
            read.file.layerCount + 1 != data_.PavementLayers.NumLayers.number())
            return refuse(kEtfIncorrect);
        if (read.file.records.size() > kMaxLocations) return refuse(kTooManyLocations);

        storeEtf(read.file, data_, shared_);
        const std::string pathText = etfPathText(*chosen);
        shared_.LoadedEtfPath = pathText;  // the report's heading names the file it lists
        if (traits_.recordsChosenFile) {
            shared_.EtfPath = pathText;
            host_.recordEtfPath(pathText);
        }
        host_.showWait(false);
        host_.message(kEtfLoaded);
        return std::nullopt;
    }

    // Before the first engine call the run ends without a message.
    RunOutcome cancel() {
        host_.showWait(false);
        host_.cancelControls();
        return {RunEnd::Cancelled};
    }

    // Records that cannot be run: the user is told, and nothing of the project changes.
    RunOutcome refuse(const char* text) {
        host_.showWait(false);
        host_.cancelControls();
        host_.inputErrorOk(text);
        return {RunEnd::Refused};
    }

    // A failure at one location: the reason names the location's number and mile post, so that
    // the record can be found in the file.
    RunOutcome locationError(int location, RunFailure failure) {
        const std::string milePost =
            textfile::plainForm(reports::locationEntry(shared_.LocationResults.LocMilePost, location));
        std::string where = "Location " + std::to_string(location);
        if (!milePost.empty()) where += ", mile post " + milePost;
        failure.reason = failure.reason.empty() ? where : where + ": " + failure.reason;
        const RunOutcome outcome = runError(location, failure);
        stoppedPartWay();
        return outcome;
    }

    // The run ends before its last location, at the first one too: what it holds is no finished
    // run's results, however many locations it completed.
    void stoppedPartWay() {
        shared_.RunStoppedPartWay = 1;
        host_.stoppedPartWay();
    }

    // The box shows the reason on a second line; the log keeps its two numbers only.
    RunOutcome runError(int location, const RunFailure& failure) {
        host_.showWait(false);
        host_.runErrorBox(failure.reason.empty() ? std::string(kRunErrorMessage)
                                                 : kRunErrorMessage + ("\n" + failure.reason));
        host_.hideShowResults();
        try {
            textfile::writeFileAtomically(setup_.programFolder / traits_.logFile,
                                          runErrorLog(failure.number, failure.line));
        } catch (const textfile::Error&) {
            // The run ends all the same; the box has told the user that it failed.
        }
        return {RunEnd::RunError, location, failure.number, failure.line};
    }

    // The wait is off already: from here on the user is asked and told.
    RunOutcome saveRunReport(const RunForms& forms, int locations) {
        if (!setup_.report) {
            // Nothing to write: no message promises a file, no dialog asks for one.
            host_.finished();
            return {RunEnd::Completed, locations};
        }
        host_.message(kRunCompleted);
        const std::optional<ReportFileChoice> choice = host_.chooseReportFile(textfile::plainForm(shared_.EtfPath));
        if (!choice || choice->path.empty()) return {RunEnd::ReportCancelled, locations};
        const std::filesystem::path path(choice->path);
        try {
            const RunReport report = setup_.report(data_, shared_, forms, traits_.firstTrafficLabel);
            // Declined, it ends as a cancelled save dialog does: no report, the results kept.
            if (!report.unstorable.empty() && !host_.saveUnstorableLines(report.unstorable))
                return {RunEnd::ReportCancelled, locations};
            textfile::writeFileAtomically(path, report.bytes);
        } catch (const std::exception& e) {
            std::error_code ec;
            const bool folderThere = std::filesystem::is_directory(path.parent_path().empty() ? "." : path.parent_path(), ec);
            return runError(locations, {folderThere ? RunErrorNumber::FileAccess : RunErrorNumber::PathNotFound,
                                        RunErrorLine::AfterEngineInput,
                                        "The report file " + choice->path + " cannot be written (" + e.what() + ")."});
        }
        shared_.ReportFileTitle = choice->title;
        host_.finished();
        return {RunEnd::Completed, locations};
    }

    ProjectData& data_;
    SharedState& shared_;
    MultiRunHost& host_;
    const MultiRunSetup& setup_;
    const RunCommandTraits traits_;
};

}  // namespace

RunCommandTraits commandTraits(Units units, RunCommand command) {
    const bool us = units == Units::Us;
    const bool run = command == RunCommand::Run;
    return {
        !run,
        !(us && !run),
        run,
        us && run ? "KORVEX.LOG" : "TRENDIKA.LOG",
        !us ? "DESIGN DUAL TIRE LOAD (kN)             ="
            : run ? "DESIGN WHEEL LOAD (lb)             =" : "DESIGN DUAL TIRE LOAD(Ib)              =",
    };
}

std::string runErrorLog(RunErrorNumber number, RunErrorLine line) {
    textfile::Writer w;
    w.number(static_cast<std::int16_t>(number));
    w.endLine();
    w.number(static_cast<std::int16_t>(line));
    w.endLine();
    return w.bytes();
}

RunReport runReportText(const ProjectData& data, const SharedState& shared, const RunForms& forms, Units units,
                        const std::string& firstTrafficLabel) {
    reports::MultiReportControls controls;
    controls.bsAndSbs = forms.controls.structure[0];
    controls.bsOnly = forms.controls.structure[1];
    controls.fullAc = forms.controls.structure[2];
    controls.zoneOther = forms.zoneOption == 6;
    // The report is encoded in memory: the run writes the file itself, in one piece, once the user
    // has seen what the code page cannot hold.
    reports::Cp1252MemorySink sink;
    reports::writeMultiLocationReport(sink, units == Units::Metric ? reports::ReportUnits::Metric : reports::ReportUnits::Us,
                                      reports::MultiReportVariant::Text,
                                      {data, shared, controls, firstTrafficLabel,
                                       static_cast<int>(shared.CompletedLocations.number()), true});
    sink.close();
    return RunReport(sink.bytes(), sink.unstorableLines());
}

RunOutcome runMultipleLocations(ProjectData& data, SharedState& shared, MultiRunHost& host,
                                const MultiRunSetup& setup) {
    return Run(data, shared, host, setup).run();
}

}  // namespace run
