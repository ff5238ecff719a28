#pragma once
// The multiple-location run: the project analysed once for every record of a moduli-and-thickness
// file. One run serves the four commands of the two main windows ("RUN" and "Run Existing Data
// with another ETF File", US and metric); they differ only in the few points of RunCommandTraits.
//
// The run touches no window itself. It asks its host for what the user chooses and answers and
// tells it what to show; Main1 is the host of the program, tests script one, the benchmark leaves
// one silent. The engine is a function given by the caller (the library's FORTDLL, or a double).
#include "app/project_data.h"
#include "run/engine_input.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace run {

enum class Units { Us, Metric };
enum class RunCommand { Run, Another };  // "RUN", "Run Existing Data with another ETF File"

inline constexpr const char* kRunStatusText = "Running File With Moduli and Temperature Values";
inline constexpr const char* kRunErrorMessage = "RUNTIME ERROR....CHECK INPUT DATA";
inline constexpr const char* kTooManyLocations =
    "The .ETF file holds more than 250 locations. Please check and ReLoad";
inline constexpr const char* kRunCompleted =
    "The calculation is successfully completed and the results will be saved in a file with extension *.txt";
inline constexpr const char* kFinishedStatusText = "Finished";
inline constexpr const char* kEtfDialogFilter = "etf|*.etf|All Files|*.*|";
inline constexpr const char* kReportDialogFilter = "Text Files|*.txt|All Files|*.*|";
inline constexpr const char* kReportDialogTitle = "Save Output File (*.txt)";

// What sets one command apart from the other three.
struct RunCommandTraits {
    bool alwaysAsksForFile;      // else only when no records are loaded
    bool suggestsEtfPath;        // the file dialog opens on EtfPath, else on an empty name
    // The file read becomes EtfPath and the design-case window's txt_ETF; else both keep the
    // earlier path, which the report's suggested name and a later project save then show (the
    // report's heading names the file read, LoadedEtfPath).
    bool recordsChosenFile;
    const char* logFile;         // the run-error log in the program's folder
    const char* firstTrafficLabel;  // the text report's first traffic line, the design load
};
RunCommandTraits commandTraits(Units units, RunCommand command);

// The numbers a run error is logged with: the kind of failure, and the point of the run it
// happened after. Both are part of the log's format and never change.
enum class RunErrorNumber : std::int16_t {
    LocationOutOfRange = 9,   // more locations than the results have room for
    NotANumber = 13,          // an engine output holds a field that is not a number
    EngineNotLoadable = 48,   // the engine library or its entry cannot be bound
    OutputMissing = 53,       // the engine wrote no output (or the report's folder is missing)
    OutputShort = 62,         // an engine output holds fewer or more values than it must
    FileAccess = 75,          // a file cannot be written or deleted
    PathNotFound = 76,        // the report's folder does not exist
};
enum class RunErrorLine : std::int16_t {
    BeforeTraffic = 0,        // the file stage, the preparation, the first lines of the engine input
    TrafficValue = 152,
    BaseFactor = 98,
    AfterEngineInput = 86,    // the engine call, the reading of its outputs, the report
    EndRun = 76,
};

// The windows' state the run reads once, at its start.
struct RunForms {
    EngineInputControls controls;
    int zoneOption = -1;                        // 0..5 zones 1..6, 6 OTHER, -1 none
    std::array<std::string, 3> metricTireTexts; // the metric traffic boxes: kN, mm, kPa
};

struct ReportFileChoice {
    std::string path;   // as typed, nothing added
    std::string title;  // the name without its folder
};

class MultiRunHost {
public:
    virtual ~MultiRunHost() = default;
    virtual RunForms forms() = 0;
    // The first call of every run, before anything is read: the window's result commands on.
    virtual void switchResultControlsOn() = 0;
    virtual void setStatusText(const std::string& text) = 0;
    // The open dialog for the records, on the suggested name; nothing when cancelled.
    virtual std::optional<std::string> chooseEtfFile(const std::string& suggested) = 0;
    // The wait labels of both main windows and the wait pointer.
    virtual void showWait(bool on) = 0;
    // An OK box with the program's title.
    virtual void message(const std::string& text) = 0;
    // "INPUT ERROR" boxes: OK only, and OK (1) / Cancel (2).
    virtual void inputErrorOk(const std::string& text) = 0;
    virtual int inputError(const std::string& text) = 0;
    // The path of the file RUN has read, as the design-case window shows it (txt_ETF).
    virtual void recordEtfPath(const std::string& pathText) = 0;
    // Before each engine call: the location and the number of locations (the progress boxes).
    virtual void progress(int location, int locations) = 0;
    // Lets pending events run between locations, so that the windows repaint.
    virtual void processEvents() = 0;
    // The run ended before its first engine call, or its file was refused: the result commands
    // that need a result off again.
    virtual void cancelControls() = 0;
    // The run error: the "RUN ERROR" box (the run's error message, then on a line of its own
    // why the run failed), then "Show Results" and its menu item off.
    virtual void runErrorBox(const std::string& text) = 0;
    virtual void hideShowResults() = 0;
    // The run stopped before its last location (an input error or a run error at a location): its
    // results are not a finished run's, so every command that shows, prints or exports them is off
    // until a run finishes.
    virtual void stoppedPartWay() = 0;
    // The save dialog for the report, on the suggested name; nothing when cancelled.
    virtual std::optional<ReportFileChoice> chooseReportFile(const std::string& suggested) = 0;
    // The report's lines that hold characters the file's code page lacks (UTF-8, each ended by
    // "\n"): true to save them with "?" in their place, false to save no report.
    virtual bool saveUnstorableLines(const std::string& lines) = 0;
    // The report is saved: "Finished", the location's boxes of the pavement form read " N/A",
    // the location results window shown until the user closes it.
    virtual void finished() = 0;
};

// The engine's answer: whether it ran (its outputs are then to be read), and why not.
struct EngineRun {
    bool called = false;
    std::string failure;
    // The last line the engine wrote to standard output, if any; an engine that says nothing
    // leaves it out of its answer.
    std::string engineSaid = {};
};
using EngineFn = std::function<EngineRun()>;

// The text report of the run: its bytes as written, and the lines among them that hold characters
// the code page lacks (as reports::Cp1252MemorySink::unstorableLines gives them; empty when all fit).
struct RunReport {
    explicit RunReport(std::string b = {}, std::string lost = {}) : bytes(std::move(b)), unstorable(std::move(lost)) {}
    std::string bytes;
    std::string unstorable;
};
// The text report of the run, given the label of its first traffic line.
using RunReportFn = std::function<RunReport(const ProjectData&, const SharedState&, const RunForms&,
                                            const std::string& firstTrafficLabel)>;

struct MultiRunSetup {
    Units units = Units::Us;
    RunCommand command = RunCommand::Run;
    std::filesystem::path programFolder;
    EngineFn engine;
    RunReportFn report;  // empty: the run ends without its text report
};

enum class RunEnd {
    Cancelled,     // the file dialog was cancelled
    Refused,       // the records were refused; nothing changed
    InputErrors,   // a location's values failed their checks
    RunError,      // a failure after the loop began; logged
    ReportCancelled,  // every location ran; the save dialog was cancelled
    Completed,
};
struct RunOutcome {
    RunEnd end = RunEnd::Completed;
    int location = 0;   // the location the run stopped at (InputErrors, RunError)
    RunErrorNumber errorNumber{};
    RunErrorLine errorLine{};
};

RunOutcome runMultipleLocations(ProjectData& data, SharedState& shared, MultiRunHost& host,
                                const MultiRunSetup& setup);

// The run's text report: the multiple-location report in the units of the command, its first
// traffic line naming the command; its bytes as written and the lines that hold characters the
// code page lacks.
RunReport runReportText(const ProjectData& data, const SharedState& shared, const RunForms& forms, Units units,
                        const std::string& firstTrafficLabel);

// The log of a run error: two number items, each ended by CR LF.
std::string runErrorLog(RunErrorNumber number, RunErrorLine line);

}  // namespace run
