// The multiple-location run without windows: its checks, the records it accepts, the engine's
// outputs it reads or refuses, its logs, and the metric tire data.
#include "run/multi_run.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "app/textfile.h"
#include "app/engine_outputs.h"
#include "app/etf_file.h"
#include "tests/run/reference_files.h"
#include "tests/run/sections.h"
#include "tests/support/crlf_lines.h"

using namespace run;
using namespace run::test;
using korvex::testing::crlfLines;
namespace fs = std::filesystem;

namespace {

// Returns the first entry of kSections whose layer list has the asked length, and throws when none
// has it, so a test asking for an absent layer count fails at once instead of running on a wrong
// section.
const Section& sectionOfLayers(int layers) {
    for (const Section& s : kSections)
        if (static_cast<int>(s.layers.size()) == layers) return s;
    throw std::logic_error("no section");
}

// A project of a section with the run's own values set: mixes and one record per location.
struct Fixture {
    // The project the run reads and changes; tests compare it before and after a refused run.
    ProjectData data;
    // Loaded records, the per-location results and the count of completed locations; storeEtf
    // fills it and the run writes into it.
    SharedState shared;
    EngineInputControls controls;
};

// Records of the section's own existing layers (temperature 70, the given thickness of layer 1).
std::string etfText(const Section& s, int locations, double h1 = -1) { return etfRecords(s, locations, 0.5, h1, "section"); }

// With the default of 0 locations no records are stored, so a run of this fixture has to ask the
// host for a file. With records, a parse problem is reported through EXPECT_EQ in the calling
// test, but the records are stored anyway.
Fixture fixture(const Section& s, int locations = 0) {
    Fixture f{project(s), {}, controls(s)};
    // Both mix pairs get the same values, so a record that repeats the project's layers reproduces
    // the reference files byte for byte.
    f.data.OverlayMix = {11, 5};
    f.data.OldAcMix = {11, 5};
    if (locations > 0) {
        const EtfRead r = parseEtf(etfText(s, locations));
        EXPECT_EQ(r.problem, EtfProblem::None);
        storeEtf(r.file, f.data, f.shared);
    }
    return f;
}

// ---------------------------------------------------------------- a scripted host

struct Host : MultiRunHost {
    // The run reads its controls, zone option and metric tire texts from here; RunCase fills it,
    // and a test may change it between two runs.
    RunForms runForms;
    std::optional<std::string> etfChoice;           // nothing: the dialog is cancelled
    std::optional<ReportFileChoice> reportChoice;   // nothing: the dialog is cancelled
    std::vector<int> answers;                       // INPUTERROR answers, OK once they run out
    std::vector<std::string> events;                // every prompt and what the run showed
    std::vector<std::string> etfSuggestions, reportSuggestions;
    // waitShown counts how often the wait indicator was switched on; waitOn holds its last state,
    // which tests expect to be false once any run ends.
    int waitShown = 0;
    bool waitOn = false;
    int lastProgress = 0;

    RunForms forms() override { return runForms; }
    void switchResultControlsOn() override { events.push_back("controls on"); }
    void setStatusText(const std::string& t) override { events.push_back("status " + t); }
    std::optional<std::string> chooseEtfFile(const std::string& suggested) override {
        etfSuggestions.push_back(suggested);
        return etfChoice;
    }
    void showWait(bool on) override {
        waitOn = on;
        // A bool adds 1 only when the indicator is switched on, so switching it off leaves the
        // count as it is.
        waitShown += on;
    }
    void message(const std::string& t) override { events.push_back("message " + t); }
    void inputErrorOk(const std::string& t) override { events.push_back("INPUT ERROR " + t); }
    // The prompt is logged first and then counted among all events starting "INPUTERROR ", so n is
    // this prompt's 1-based number. With answers {2} the first prompt gets 2 and any later one
    // gets 1. Events are never cleared, so the count runs on over several run() calls on one
    // RunCase.
    int inputError(const std::string& t) override {
        events.push_back("INPUTERROR " + t);
        const std::size_t n = std::count_if(events.begin(), events.end(),
                                            [](const std::string& e) { return e.rfind("INPUTERROR ", 0) == 0; });
        return n <= answers.size() ? answers[n - 1] : 1;
    }
    void recordEtfPath(const std::string& p) override { events.push_back("txt_ETF " + p); }
    // Keeps only the last location number reported; tests read it to see which location last
    // reached the engine.
    void progress(int k, int n) override {
        lastProgress = k;
        EXPECT_GT(n, 0);
    }
    void processEvents() override {}
    void cancelControls() override { events.push_back("controls off"); }
    void runErrorBox(const std::string& t) override { events.push_back("RUN ERROR " + t); }
    void hideShowResults() override { events.push_back("show results off"); }
    void stoppedPartWay() override { events.push_back("stopped part-way"); }
    std::optional<ReportFileChoice> chooseReportFile(const std::string& suggested) override {
        reportSuggestions.push_back(suggested);
        return reportChoice;
    }
    // True by default, so a report with unstorable lines is written unless a test says otherwise.
    bool saveUnstorableReport = true;
    // The lines the host is asked about are logged, and the answer decides it: false makes the run
    // end as ReportCancelled with the earlier file left as it was.
    bool saveUnstorableLines(const std::string& lines) override {
        events.push_back("unstorable " + lines);
        return saveUnstorableReport;
    }
    void finished() override { events.push_back("finished"); }

    // Matches whole event strings only, so "message " plus a text must be given in full.
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // The texts of the "RUN ERROR" boxes shown.
    std::vector<std::string> runErrors() const {
        // Strips the 10-character "RUN ERROR " prefix, leaving the box text with its newline
        // between the message and the reason.
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("RUN ERROR ", 0) == 0) out.push_back(e.substr(10));
        return out;
    }
};

// ---------------------------------------------------------------- an engine double

// Outputs of one engine call, as the engine writes them.
struct Outputs {
    // Six items in one line. The run keeps the first one, 2.50, as the location's overlay
    // thickness, and the last one, 0.2, is kept as Dama22. Because 0.2 stays below 1, the old
    // asphalt's group is expected in LIFE.OUT.
    std::string overlay = "  2.50  0.50000  0.40000  0.00000  0.30000  0.20000\r\n";
    std::string life;      // empty: made from the groups below
    std::string moduli;    // empty: 150000 psi for every layer and season
    // These defaults suit a section without a bitumen-treated base: overlay and old-asphalt groups
    // on, base group off.
    bool overlayGroup = true, oldAsphaltGroup = true, baseGroup = false;
};

// For each of the four seasons, writes one line per group that is present, plus the group at depth
// 20.5 every time. Each line holds depth, strain and life. The strain is 100·group + season and
// the life is group·1e6·season; for season 3 the overlay line holds strain 103, and for season 2
// the old-asphalt line holds life 4e6.
std::string lifeText(const Outputs& o) {
    std::ostringstream out;
    for (int s = 1; s <= 4; ++s) {
        if (o.overlayGroup) out << "  2.5  " << 100 + s << "  " << 1e6 * s << "\r\n";
        if (o.oldAsphaltGroup) out << "  6.5  " << 200 + s << "  " << 2e6 * s << "\r\n";
        if (o.baseGroup) out << "  9.5  " << 300 + s << "  " << 3e6 * s << "\r\n";
        out << "  20.5  " << 400 + s << "  " << 4e6 * s << "\r\n";
    }
    return out.str();
}

// Four lines, one per season, each with one "  150000" per layer. With 4 layers a line is 4·8 + 2
// = 34 bytes, which OutputFailuresStopAtTheirLocation relies on.
std::string moduliText(int layers) {
    std::string out;
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < layers; ++i) out += "  150000";
        out += "\r\n";
    }
    return out;
}

class Folder {
public:
    // The process id and a counter that grows with every folder make each path unique. Cases in
    // one process, and processes running side by side, then never share a program folder.
    Folder() : path_(fs::temp_directory_path() / ("korvex_multi_" + std::to_string(::getpid()) + "_" +
                                                  std::to_string(counter()++))) {
        fs::create_directories(path_);
    }
    // remove_all is given an error_code, so a folder that cannot be removed does not throw from
    // the destructor.
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Engine outputs and test files are written whole through textfile, with the same bytes the
    // run later reads.
    void write(const std::string& name, const std::string& bytes) const { textfile::writeFileAtomically(path_ / name, bytes); }
    std::string read(const std::string& name) const { return textfile::readFile(path_ / name); }
    bool has(const std::string& name) const { return fs::exists(path_ / name); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

// Each call takes the next behaviour: outputs to write, or nothing written at all.
struct Engine {
    // Held by reference: the Folder must outlive the Engine, which RunCase ensures by declaring
    // its folder before its engine.
    const Folder& folder;
    int layers;
    // Each call pops the front entry. std::nullopt means the call writes no output file, and once
    // the deque is empty every call writes the default Outputs.
    std::deque<std::optional<Outputs>> script;  // beyond its end: default outputs
    int calls = 0;
    std::vector<std::string> inputs;            // PAVE.DAT of every call

    // The lambda captures this, so the Engine must stay at its address while the run may call it.
    // Each call first saves the PAVE.DAT the run wrote, which lets tests check a location's input
    // line by line, then writes the scripted outputs.
    EngineFn fn() {
        return [this] {
            ++calls;
            inputs.push_back(folder.read("PAVE.DAT"));
            std::optional<Outputs> o = Outputs{};
            if (!script.empty()) {
                o = script.front();
                script.pop_front();
            }
            if (o) {
                folder.write(kOverlayFile, o->overlay);
                folder.write(kLifeFile, o->life.empty() ? lifeText(*o) : o->life);
                folder.write(kModuliFile, o->moduli.empty() ? moduliText(layers) : o->moduli);
            }
            // The double always reports a successful call with no message; failed calls are tested
            // by replacing setup.engine.
            return EngineRun{true, {}};
        };
    }
};

// The members are declared in the order they depend on each other: engine refers to folder and is
// bound to setup in the constructor. A RunCase is therefore built in place and never copied or
// moved.
struct RunCase {
    Fixture f;
    Folder folder;
    Host host;
    // The layer count starts at 0 and is set in the constructor once the section is known.
    Engine engine{folder, 0, {}, 0, {}};
    MultiRunSetup setup;

    explicit RunCase(const Section& s, int locations = 0, Units units = Units::Us, RunCommand command = RunCommand::Run)
        : f(fixture(s, locations)) {
        engine.layers = static_cast<int>(s.layers.size());
        host.runForms.controls = f.controls;
        host.runForms.zoneOption = 0;
        host.runForms.metricTireTexts = {"20.016", "342.9", "551.6"};
        setup.units = units;
        setup.command = command;
        setup.programFolder = folder.path();
        setup.engine = engine.fn();
        setup.report = [](const ProjectData&, const SharedState& sh, const RunForms&, const std::string& b1) {
            return RunReport(b1 + " " + std::to_string(static_cast<int>(sh.CompletedLocations.number())) + "\r\n");
        };
        host.reportChoice = ReportFileChoice{(folder.path() / "route.txt").string(), "route.txt"};
    }
    // It can be called several times: fixture data, shared state, host events and engine inputs
    // all carry over from one run to the next.
    RunOutcome run() { return runMultipleLocations(f.data, f.shared, host, setup); }
};

// ---------------------------------------------------------------- the checks of a location

TEST(LocationInput, ChecksOfARecordLocation) {
    // answers gives the reply to each prompt in turn (1 once they run out). messages lists the
    // prompts expected, errors the count the builder reports, and stopped whether it gave up
    // before the end of the file.
    struct Row {
        const char* what;
        std::function<void(ProjectData&, LocationValues&)> change;
        std::vector<int> answers;
        std::vector<std::string> messages;
        int errors;
        bool stopped;
    };
    // The rows show that a reply of 2 stops the file on some checks but not on the base Poisson
    // ratio. An all-zero months prompt adds no error, and a reply of 1 continues but still counts
    // the error.
    const Row rows[] = {
        {"spacing and past ESALs 0 pass", [](ProjectData& d, LocationValues&) { d.TrafficData[1] = 0; d.TrafficData[4] = 0; },
         {}, {}, 0, false},
        {"past ESALs below 0", [](ProjectData& d, LocationValues&) { d.TrafficData[4] = -1; }, {2},
         {"INVALID PAST ESAL"}, 1, true},
        {"Poisson 0.9 with Cancel writes on", [](ProjectData& d, LocationValues&) { d.PavementLayers.LayerPoisson[2] = 0.9; },
         {2}, {"INVALID BASE POISSON RATIO"}, 1, false},
        {"the overlay's Poisson ratio is not checked", [](ProjectData& d, LocationValues&) { d.PavementLayers.LayerPoisson[0] = 0.9; },
         {}, {}, 0, false},
        {"months all 0 only warn", [](ProjectData& d, LocationValues&) { d.SeasonData.SeasonMonths = {0, 0, 0, 0}; },
         {2}, {"INVALID TOTAL NUMBER OF PERIODS"}, 0, false},
        {"months not making a year pass", [](ProjectData& d, LocationValues&) { d.SeasonData.SeasonMonths[0] = 5; },
         {}, {}, 0, false},
        {"increment 0", [](ProjectData& d, LocationValues&) { d.ThicknessIncrement = 0; }, {2},
         {"Ivalid overlay thickness increment"}, 1, true},
        {"minimum overlay thickness 0", [](ProjectData& d, LocationValues&) { d.PavementLayers.LayerThickness[0] = 0; }, {1},
         {"INVALID OVERLAY THICKNESS"}, 1, false},
        {"H1 = 0 with Cancel", [](ProjectData&, LocationValues& l) { l.thickness[1] = 0; }, {2},
         {"INVALID OLD ASPHALT THICKNESS"}, 1, true},
        {"H2 and H3 below 0, OK to each", [](ProjectData&, LocationValues& l) { l.thickness[2] = -1; l.thickness[3] = -2; },
         {1, 1}, {"INVALID BASE THICKNESS ", "INVALID SUBBASE THICKNESS"}, 2, false},
        {"a record modulus of 0 is taken as it is", [](ProjectData&, LocationValues& l) { l.modulus[3] = 0; }, {}, {}, 0, false},
        {"an empty record modulus", [](ProjectData&, LocationValues& l) { l.modulus[4] = Value(); }, {2},
         {"INVALID SUBGRDAE MODULUS"}, 1, true},
        {"an empty record temperature", [](ProjectData&, LocationValues& l) { l.pavementTemp = Value(); }, {2},
         {"INVALID PAVEMENT TEMPERATURE"}, 1, true},
        {"an empty record thickness", [](ProjectData&, LocationValues& l) { l.thickness[2] = Value(); }, {1},
         {"INVALID BASE THICKNESS "}, 1, false},
    };
    // A five-layer section is used, so base and subbase thicknesses and the subgrade modulus at
    // index 4 all exist to be checked.
    const Section& s = sectionOfLayers(5);
    for (const Row& row : rows) {
        // Each row gets a new fixture with one record, so no change carries into the next row.
        Fixture f = fixture(s, 1);
        // The location values are taken before the row's change, so a change to the project's
        // traffic or layers reaches the builder only through f.data.
        LocationValues loc = recordLocationValues(f.data, f.shared, 1);
        row.change(f.data, loc);
        std::vector<std::string> shown;
        const EngineInputText t = buildEngineInput(
            f.data, f.controls, loc,
            [&](const std::string& m) {
                shown.push_back(m);
                return shown.size() <= row.answers.size() ? row.answers[shown.size() - 1] : 1;
            },
            CheckProfile::RecordLocation);
        EXPECT_EQ(shown, row.messages) << row.what;
        EXPECT_EQ(t.errors, row.errors) << row.what;
        EXPECT_EQ(t.stopped, row.stopped) << row.what;
        // A file written to its end closes with the section's description.
        EXPECT_EQ(!t.stopped, t.bytes.ends_with("reference section\r\n")) << row.what;
    }
}

TEST(LocationInput, ByteForByteForThreeFourAndFiveLayers) {
    for (int layers : {3, 4, 5}) {
        const Section& s = sectionOfLayers(layers);
        Fixture f = fixture(s, 1);
        // The record repeats the project's existing layers: the file is the verified one.
        const auto inputError = [](const std::string& m) {
            ADD_FAILURE() << m;
            return 1;
        };
        EXPECT_EQ(buildEngineInput(f.data, f.controls, recordLocationValues(f.data, f.shared, 1), inputError,
                                   CheckProfile::RecordLocation)
                      .bytes,
                  referenceFile(s.name))
            << s.name;

        // A record of its own: its temperature, moduli and thicknesses take the lines of the
        // project's; the overlay's line and minimum thickness stay the project's.
        std::vector<std::string> expected = crlfLines(referenceFile(s.name));
        LocationValues loc = recordLocationValues(f.data, f.shared, 1);
        loc.pavementTemp = 41.5;
        // The subgrade is the last layer: index 4 of five, index 2 of three.
        const int subgrade = layers - 1;
        for (int i = 1; i <= subgrade; ++i) {
            loc.modulus[i] = 1000 + i;
            expected[10 + i] = textfile::numberItem(1000 + i) + textfile::numberItem(s.layers[i].poisson);
        }
        const int firstThickness = 10 + subgrade + 1 + 1 + 2 * (layers - 2);
        // Thicknesses of the layers between the overlay and the subgrade only; with three layers
        // that is layer 1 alone.
        for (int i = 1; i < subgrade; ++i) {
            loc.thickness[i] = 0.25 * i;
            expected[firstThickness + i] = textfile::numberItem(0.25 * i);
        }
        // The record's mix pair takes the two lines after the thicknesses, each written as number,
        // 12 spaces, number: {12, 4} gives " 12            4 ".
        loc.mixLines = {{{12, 4}, {10, 6}}};
        expected[firstThickness + subgrade] = " 12" + std::string(12, ' ') + "4 ";
        expected[firstThickness + subgrade + 1] = " 10" + std::string(12, ' ') + "6 ";
        expected[2] = " 41.5  70 ";
        EXPECT_EQ(crlfLines(buildEngineInput(f.data, f.controls, loc, inputError, CheckProfile::RecordLocation).bytes),
                  expected)
            << s.name;
    }
}

// ---------------------------------------------------------------- the records a run accepts

TEST(MultiRun, RefusedRecordsChangeNothing) {
    const Section& five = sectionOfLayers(5);
    const Section& three = sectionOfLayers(3);
    std::string withText = etfText(five, 3);
    // Searches for "300" from the end of the second line, which is the first record, so the
    // replaced text lies in the second record's values. That is the text modulus the row names
    // "location 2".
    withText.replace(withText.find("300", withText.find("\r\n", withText.find("\r\n") + 2)), 3, "abc");
    // 23 items: five whole records of a 3-layer section less two items.
    std::string items23 = "2,h\r\n";
    // 23 items are not a whole number of five-item records, so no record count fits them.
    for (int i = 0; i < 23; ++i) items23 += std::to_string(10 + i) + " ";
    struct Row {
        const char* what;
        const Section& section;
        std::string file;   // empty: no file at all
        const char* message;
    } rows[] = {
        {"23 items of 5-item records", three, items23, kEtfIncorrect},
        {"a 3-layer header in a 5-layer project", five, etfText(three, 2), kEtfIncorrect},
        {"a header only", five, "4,header\r\n", kEtfIncorrect},
        {"251 records", five, etfText(five, 251), kTooManyLocations},
        {"a text modulus at location 2", five, withText, kEtfIncorrect},
        {"a file that cannot be read", five, "", kEtfIncorrect},
    };
    // Each row starts from a loaded, finished state: two records, results, two completed locations
    // and an earlier path. The Another command makes the run ask for the file.
    for (Row& row : rows) {
        RunCase c(row.section, 2);  // records of an earlier load, and their results
        c.f.shared.LocationResults.LocOverlay = {Value(), 3.5, 4.5};
        c.f.shared.CompletedLocations = 2;
        c.f.shared.EtfPath = "/data/old";
        c.setup.command = RunCommand::Another;
        const fs::path file = c.folder.path() / "route.etf";
        // An empty text means no file is written, so the dialog returns a path that cannot be
        // read.
        if (!row.file.empty()) c.folder.write("route.etf", row.file);
        c.host.etfChoice = file.string();
        // The one change a refused run is expected to leave in the project is InputMode 1;
        // everything else must be as it was.
        ProjectData dataBefore = c.f.data;
        dataBefore.InputMode = 1;
        const SharedState sharedBefore = c.f.shared;

        const RunOutcome out = c.run();
        EXPECT_EQ(out.end, RunEnd::Refused) << row.what;
        EXPECT_TRUE(c.host.saw(std::string("INPUT ERROR ") + row.message)) << row.what;
        EXPECT_EQ(c.engine.calls, 0) << row.what;
        EXPECT_TRUE(c.f.data == dataBefore) << row.what;
        EXPECT_TRUE(c.f.shared == sharedBefore) << row.what;
        EXPECT_FALSE(c.host.waitOn) << row.what;
        // For US Another the log is TRENDIKA.LOG, so its absence shows a refusal writes no log.
        EXPECT_FALSE(c.folder.has("TRENDIKA.LOG")) << row.what;
    }
}

TEST(MultiRun, TwentyFiveItemsOfTwoLayersGiveFiveLocations) {
    RunCase c(sectionOfLayers(3), 0, Units::Us, RunCommand::Another);
    std::string file = "2,h\r\n";
    // Five records of five items each under a header of 2. The fifth item, 3 + k, is the
    // old-asphalt thickness, so location 5 gets 7.
    for (int k = 0; k < 5; ++k) file += "70 " + std::to_string(k) + " 200 12 " + std::to_string(3 + k) + "\r\n";
    c.folder.write("road.etf", file);
    c.host.etfChoice = (c.folder.path() / "road.etf").string();
    c.f.shared.EtfPath = "/somewhere/else";

    EXPECT_EQ(c.run().end, RunEnd::Completed);
    EXPECT_EQ(c.engine.calls, 5);
    EXPECT_EQ(c.f.shared.CompletedLocations, 5);
    // US Another does not suggest a path, so the dialog is offered an empty one though EtfPath is
    // set.
    EXPECT_EQ(c.host.etfSuggestions, std::vector<std::string>{""});
    EXPECT_TRUE(c.host.saw(std::string("message ") + kEtfLoaded));
    // Location 5's old-asphalt thickness went into its input, after the minimum overlay thickness.
    EXPECT_EQ(crlfLines(c.engine.inputs[4])[16], " 5 ");
    EXPECT_EQ(crlfLines(c.engine.inputs[4])[17], " 7 ");
}

// "RUN" records the file it reads; "Run Existing Data with another ETF File" runs the other file's
// records but keeps the earlier path, which the report's name and heading then show.
TEST(MultiRun, OnlyRunRecordsTheFileItReads) {
    // records tells whether the command makes the chosen file the project's EtfPath and shows it
    // in the host's path box.
    const struct {
        Units units;
        RunCommand command;
        bool records;
    } rows[] = {
        {Units::Us, RunCommand::Run, true},
        {Units::Metric, RunCommand::Run, true},
        {Units::Us, RunCommand::Another, false},
        {Units::Metric, RunCommand::Another, false},
    };
    for (const auto& row : rows) {
        const std::string what = std::string(row.units == Units::Us ? "US " : "metric ") +
                                 (row.command == RunCommand::Run ? "RUN" : "Another");
        RunCase c(sectionOfLayers(4), 0, row.units, row.command);
        c.folder.write("road.etf", etfText(sectionOfLayers(4), 2));
        c.host.etfChoice = (c.folder.path() / "road.etf").string();
        c.f.shared.EtfPath = "/data/old";
        // The report shows EtfPath, so its bytes tell which path the run kept.
        c.setup.report = [](const ProjectData&, const SharedState& sh, const RunForms&, const std::string&) {
            return RunReport("(From ETF FILE:" + sh.EtfPath.text() + ")\r\n");
        };

        ASSERT_EQ(c.run().end, RunEnd::Completed) << what;
        EXPECT_EQ(c.engine.calls, 2) << what;  // the chosen file's records were run
        // The paths are kept without the ".etf" extension of the chosen file.
        const std::string runPath = (c.folder.path() / "road").string();
        const std::string named = row.records ? runPath : "/data/old";
        EXPECT_EQ(c.f.shared.EtfPath, named) << what;
        EXPECT_EQ(c.f.shared.LoadedEtfPath, runPath) << what;  // the file the report's heading names
        EXPECT_EQ(c.host.saw("txt_ETF " + runPath), row.records) << what;
        // The path box is set exactly once for RUN and never for Another.
        EXPECT_EQ(std::count_if(c.host.events.begin(), c.host.events.end(),
                                [](const std::string& e) { return e.rfind("txt_ETF", 0) == 0; }),
                  row.records ? 1 : 0)
            << what;
        // The report dialog is offered the kept path, not necessarily the file that was run.
        EXPECT_EQ(c.host.reportSuggestions, std::vector<std::string>{named}) << what;
        EXPECT_EQ(c.folder.read("route.txt"), "(From ETF FILE:" + named + ")\r\n") << what;
        EXPECT_EQ(commandTraits(row.units, row.command).recordsChosenFile, row.records) << what;
    }
}

TEST(MultiRun, RunWithRecordsLoadedAsksNothing) {
    // Three loaded records: no file dialog and no "loaded" message, progress reaches 3, and the
    // report carries the count 3.
    RunCase c(sectionOfLayers(4), 3);
    EXPECT_EQ(c.run().end, RunEnd::Completed);
    EXPECT_TRUE(c.host.etfSuggestions.empty());
    EXPECT_FALSE(c.host.saw(std::string("message ") + kEtfLoaded));
    EXPECT_EQ(c.engine.calls, 3);
    EXPECT_EQ(c.host.lastProgress, 3);
    EXPECT_EQ(c.f.data.InputMode, 1);
    EXPECT_EQ(c.f.shared.ReportFileTitle, "route.txt");
    EXPECT_EQ(c.folder.read("route.txt"), "DESIGN WHEEL LOAD (lb)             = 3\r\n");
    EXPECT_TRUE(c.host.saw("finished"));
    EXPECT_FALSE(c.host.waitOn);
}

TEST(MultiRun, RecordsThatNoLongerFitTheLayersAreRefused) {
    RunCase c(sectionOfLayers(5), 2);
    // The records were stored for five layers; with NumLayers 4 and subgrade index 3 they no
    // longer match, so the run refuses them before any engine call.
    c.f.data.PavementLayers.NumLayers = 4;  // another structure chosen since the records were loaded
    c.f.data.PavementLayers.SubgradeIndex = 3;
    const SharedState before = c.f.shared;
    EXPECT_EQ(c.run().end, RunEnd::Refused);
    EXPECT_TRUE(c.host.saw(std::string("INPUT ERROR ") + kEtfIncorrect));
    EXPECT_EQ(c.engine.calls, 0);
    EXPECT_TRUE(c.f.shared == before);
}

TEST(MultiRun, CancelledFileDialogEndsWithoutAMessage) {
    // No records and no file chosen (etfChoice stays empty). The dialog is offered the earlier
    // EtfPath, since US RUN suggests it.
    RunCase c(sectionOfLayers(5));
    c.f.shared.EtfPath = "/data/route";
    const RunOutcome out = c.run();
    EXPECT_EQ(out.end, RunEnd::Cancelled);
    EXPECT_EQ(c.host.etfSuggestions, std::vector<std::string>{"/data/route"});
    EXPECT_TRUE(c.host.saw("controls off"));
    // Counting events that start with "message" or "INPUT" covers notices, INPUT ERROR and
    // INPUTERROR prompts alike.
    EXPECT_EQ(std::count_if(c.host.events.begin(), c.host.events.end(),
                            [](const std::string& e) { return e.rfind("message", 0) == 0 || e.rfind("INPUT", 0) == 0; }),
              0);
    EXPECT_FALSE(c.host.waitOn);
}

TEST(MultiRun, AShorterRunLeavesTheLaterLocationsEmpty) {
    // First run over ten locations; the season-1 modulus of location 10 shows that column was
    // filled.
    RunCase c(sectionOfLayers(4), 10);
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    ASSERT_EQ(c.f.shared.LocationResults.LocSeasonModuli[0](1, 10), 150);

    const EtfRead five = parseEtf(etfText(sectionOfLayers(4), 5));
    // Storing new records resets the completed count to 0 before the second run.
    storeEtf(five.file, c.f.data, c.f.shared);
    EXPECT_EQ(c.f.shared.CompletedLocations, 0);
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    const LocationResultsRecord& lr = c.f.shared.LocationResults;
    // Per-location results are sized to the shorter run: index 0 plus five locations. The moduli
    // grids read empty in columns 6 to 10.
    EXPECT_EQ(lr.LocOverlay.size(), 6u);
    EXPECT_EQ(lr.LocLifeNr.cols(), 6u);
    for (std::size_t k = 6; k <= 10; ++k) EXPECT_TRUE(lr.LocSeasonModuli[0](1, k).isEmpty()) << k;
    EXPECT_EQ(lr.LocSeasonModuli[0](1, 5), 150);
}

// ---------------------------------------------------------------- location checks in a run

TEST(MultiRun, FailedChecksAtLocationThreeOfTenKeepOneAndTwo) {
    const Section& s = sectionOfLayers(4);
    RunCase c(s, 10);
    // Location 3's old-asphalt thickness is set to 0. The host answers OK (1), yet in a run any
    // failed check ends it with InputErrors after locations 1 and 2 went to the engine.
    c.f.shared.LocationResults.LocThickness(1, 3) = 0;
    const RunOutcome out = c.run();
    EXPECT_EQ(out.end, RunEnd::InputErrors);
    EXPECT_EQ(out.location, 3);
    EXPECT_TRUE(c.host.saw("INPUTERROR INVALID OLD ASPHALT THICKNESS"));
    EXPECT_TRUE(c.host.saw("stopped part-way"));  // locations 1 and 2 are no finished run's results
    EXPECT_EQ(c.engine.calls, 2);
    EXPECT_EQ(c.host.lastProgress, 2);  // the last location that reached the engine
    // No engine input, report or log is left behind by a run that stopped at a failed check.
    EXPECT_FALSE(c.folder.has("PAVE.DAT"));
    EXPECT_FALSE(c.folder.has("route.txt"));
    EXPECT_TRUE(c.host.reportSuggestions.empty());
    EXPECT_FALSE(c.folder.has("KORVEX.LOG"));
    const LocationResultsRecord& lr = c.f.shared.LocationResults;
    // Results of the locations already run are kept, and location 3's stay empty.
    EXPECT_EQ(lr.LocOverlay[1], 2.5);
    EXPECT_EQ(lr.LocOverlay[2], 2.5);
    EXPECT_TRUE(lr.LocOverlay[3].isEmpty());
    EXPECT_EQ(c.f.shared.CompletedLocations, 2);
    EXPECT_FALSE(c.host.waitOn);
}

TEST(MultiRun, FullAcPresetAndModelZerosStay) {
    RunCase c(sectionOfLayers(3), 1);
    // The old asphalt is taken as gravel in the run's controls and zone option 2 is chosen; the
    // run then presets the base's season factors and sets FatigueF1 from 7 to 0.
    c.host.runForms.controls.oldAcAsGravel = true;
    c.host.runForms.zoneOption = 2;  // zone 3
    c.f.data.ModelChoice.FatigueF1 = 7;
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    const auto& base = c.f.data.SeasonData.BaseSeasonFactor;
    EXPECT_EQ((std::array{base[0], base[1], base[2], base[3]}), (std::array<Value, 4>{0.65, 0.85, 1, 1}));
    EXPECT_EQ(c.f.data.ModelChoice.FatigueF1, 0);
    EXPECT_EQ(crlfLines(c.engine.inputs[0])[5], " .65  .85  1  1 ");
}

// ---------------------------------------------------------------- the engine's outputs

TEST(MultiRun, OutputFailuresStopAtTheirLocation) {
    Outputs shortLife;
    // Only one line where four seasons of groups are expected.
    shortLife.life = "  2.5  101  1000000\r\n";
    Outputs asterisks;
    // The third overlay item is asterisks rather than a number.
    asterisks.overlay = "  2.50  0.50000  ******* 0.00000  0.30000  0.20000\r\n";
    Outputs longLife;
    // Four full seasons plus one extra line: a group too many.
    longLife.life = lifeText(Outputs{}) + "  1  2  3\r\n";
    Outputs moduliStars;
    // The first line has asterisks in its second item. substr(0, 3·34) takes three whole 34-byte
    // lines of moduliText(4), making four season lines in all.
    moduliStars.moduli = "  150000  ******  150000  150000\r\n" + moduliText(4).substr(0, 3 * 34);
    struct Row {
        const char* what;
        std::optional<Outputs> second;
        RunErrorNumber number;
        std::string reason;  // the box's second line
    } rows[] = {
        {"no outputs written, the first location's still there", std::nullopt, RunErrorNumber::OutputMissing,
         "NO RESULT FILE WAS WRITTEN"},
        {"a short LIFE.OUT", shortLife, RunErrorNumber::OutputShort,
         "The result file LIFE.OUT does not hold the values of this location."},
        {"a LIFE.OUT with a group too many", longLife, RunErrorNumber::OutputShort,
         "The result file LIFE.OUT does not hold the values of this location."},
        {"asterisks in OLAY.TMP", asterisks, RunErrorNumber::NotANumber, "A RESULT IS TOO LARGE TO BE REPORTED"},
        {"asterisks in RESULTS.OUT", moduliStars, RunErrorNumber::NotANumber,
         "The result file RESULTS.OUT holds a value that is not a number."},
    };
    for (const Row& row : rows) {
        RunCase c(sectionOfLayers(4), 3, Units::Us, RunCommand::Run);
        // Location 1 gets default outputs, location 2 the row's; location 3 is never run.
        c.engine.script = {Outputs{}, row.second};
        const RunOutcome out = c.run();
        EXPECT_EQ(out.end, RunEnd::RunError) << row.what;
        EXPECT_EQ(out.location, 2) << row.what;
        // US RUN writes KORVEX.LOG with the error's number and 86, replacing any earlier content.
        EXPECT_EQ(c.folder.read("KORVEX.LOG"),
                  textfile::numberItem(static_cast<int>(row.number)) + "\r\n 86 \r\n")
            << row.what;
        EXPECT_FALSE(c.folder.has("TRENDIKA.LOG")) << row.what;
        // The second of the records, at mile post 1.
        EXPECT_EQ(c.host.runErrors(),
                  std::vector<std::string>{std::string(kRunErrorMessage) + "\nLocation 2, mile post 1: " + row.reason})
            << row.what;
        EXPECT_TRUE(c.host.saw("show results off")) << row.what;
        EXPECT_TRUE(c.host.saw("stopped part-way")) << row.what;
        EXPECT_EQ(c.engine.calls, 2) << row.what;
        const LocationResultsRecord& lr = c.f.shared.LocationResults;
        EXPECT_EQ(lr.LocOverlay[1], 2.5) << row.what;
        // Per-location results of the failed location stay empty, while location 1 keeps its 2.5.
        for (const auto* v : {&lr.LocOverlay, &lr.LocDama22, &lr.LocDepthZ4})
            EXPECT_TRUE((*v)[2].isEmpty()) << row.what;
        EXPECT_TRUE(lr.LocLifeNr(1, 2).isEmpty()) << row.what;
        EXPECT_TRUE(lr.LocSeasonModuli[0](1, 2).isEmpty()) << row.what;
        EXPECT_EQ(c.f.shared.CompletedLocations, 1) << row.what;
        EXPECT_FALSE(c.folder.has("route.txt")) << row.what;
        EXPECT_FALSE(c.host.waitOn) << row.what;
    }
}

TEST(MultiRun, EngineThatCannotBeCalledIsARunError) {
    RunCase c(sectionOfLayers(5), 2, Units::Metric, RunCommand::Run);
    // Metric RUN logs to TRENDIKA.LOG; an engine that cannot be called stops at location 1 with 48
    // then 86.
    c.setup.engine = [] { return EngineRun{false, "CALCORE cannot be loaded"}; };
    const RunOutcome out = c.run();
    EXPECT_EQ(out.end, RunEnd::RunError);
    EXPECT_EQ(out.location, 1);
    EXPECT_EQ(c.folder.read("TRENDIKA.LOG"), " 48 \r\n 86 \r\n");
}

// Whatever stops the run, the box names it under the run's error message, after the location and
// its mile post when one location failed; the log keeps its two numbers and nothing else.
TEST(MultiRun, RunErrorsGiveTheirReasonOnASecondLine) {
    // Location 1's mile post in these records is 0.5: location k's is k times the step given to
    // etfRecords.
    const std::string kFirst = "Location 1, mile post 0.5: ";
    struct Row {
        const char* what;
        std::function<void(RunCase&)> arrange;
        // Only the start is compared where the system's own error text follows.
        std::string reasonStart;  // the second line starts so (the system's own words follow)
        std::string log;
        // Empty by default, which every reason contains, so rows that don't set it check nothing
        // more.
        std::string holds = {};   // and holds this too
    } rows[] = {
        {"the engine library cannot be loaded",
         [](RunCase& c) { c.setup.engine = [] { return EngineRun{false, "The engine library CALCORE cannot be loaded (not found)."}; }; },
         kFirst + "The engine library CALCORE cannot be loaded (not found).", " 48 \r\n 86 \r\n"},
        {"no engine at all", [](RunCase& c) { c.setup.engine = nullptr; }, kFirst + "The engine cannot be called.",
         " 48 \r\n 86 \r\n"},
        {"PAVE.DAT is a folder", [](RunCase& c) { fs::create_directories(c.folder.path() / "PAVE.DAT" / "inside"); },
         kFirst + "The engine input file PAVE.DAT cannot be written (", " 75 \r\n 0 \r\n"},
        {"an engine that wrote nothing says why",
         [](RunCase& c) {
             // The engine returns a message with no output written, and the box shows that message
             // as the reason.
             c.setup.engine = [] { return EngineRun{true, {}, "LAYER 3: MODULUS OUT OF RANGE"}; };
         },
         kFirst + "LAYER 3: MODULUS OUT OF RANGE", " 53 \r\n 86 \r\n"},
        {"an output of the last run that cannot be deleted",
         [](RunCase& c) { fs::create_directories(c.folder.path() / kLifeFile / "inside"); },
         kFirst + "The result file LIFE.OUT of the last run cannot be deleted (", " 75 \r\n 86 \r\n"},
        {"a report in a folder that does not exist",
         [](RunCase& c) {
             // A report error is not tied to one location, so its reason starts with the file
             // rather than a location. It shows the path relative to the program folder.
             c.host.reportChoice = ReportFileChoice{(c.folder.path() / "nowhere" / "r.txt").string(), "r.txt"};
         },
         "The report file ", " 76 \r\n 86 \r\n", (fs::path("nowhere") / "r.txt").string() + " cannot be written ("},
    };
    for (const Row& row : rows) {
        RunCase c(sectionOfLayers(4), 2);
        row.arrange(c);
        EXPECT_EQ(c.run().end, RunEnd::RunError) << row.what;
        const std::vector<std::string> boxes = c.host.runErrors();
        ASSERT_EQ(boxes.size(), 1u) << row.what;
        const std::string head = std::string(kRunErrorMessage) + "\n";
        // The box starts with the run's error message and a newline, and the rest must be a single
        // line.
        ASSERT_EQ(boxes[0].rfind(head, 0), 0u) << row.what << ": " << boxes[0];
        const std::string reason = boxes[0].substr(head.size());
        EXPECT_EQ(reason.rfind(row.reasonStart, 0), 0u) << row.what << ": " << reason;
        EXPECT_NE(reason.find(row.holds), std::string::npos) << row.what << ": " << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_EQ(c.folder.read("KORVEX.LOG"), row.log) << row.what;
    }
}

TEST(MultiRun, GroupsOfLifeOutByLocation) {
    struct Row {
        const char* what;
        int layers;
        int baseMaterial;
        std::string overlay;
        bool overlayGroup, oldAsphaltGroup, baseGroup;
    } rows[] = {
        {"no overlay needed", 4, 0, "  0.05  0.0  0.4  0.0  0.3  0.2\r\n", false, true, false},
        {"past damage of 1", 4, 0, "  2.50  0.5  0.4  0.0  0.3  1.00000\r\n", true, false, false},
        {"a bitumen-treated base", 5, 5, "  2.50  0.5  0.4  0.1  0.3  0.2\r\n", true, true, true},
        {"full AC with the base material still set", 3, 5, "  2.50  0.5  0.4  0.1  0.3  0.2\r\n", true, true, false},
    };
    for (const Row& row : rows) {
        // For five layers kSections[1] is taken, the section with a bitumen-treated base, rather
        // than the first five-layer one.
        const Section& s = row.layers == 5 ? kSections[1] : sectionOfLayers(row.layers);
        RunCase c(s, 1);
        // Base material 5 gives a base group with five layers, but not in a three-layer full-AC
        // section.
        c.f.data.PavementLayers.LayerMaterial[2] = row.baseMaterial;
        Outputs o;
        o.overlay = row.overlay;
        o.overlayGroup = row.overlayGroup;
        o.oldAsphaltGroup = row.oldAsphaltGroup;
        o.baseGroup = row.baseGroup;
        c.engine.script = {o};
        ASSERT_EQ(c.run().end, RunEnd::Completed) << row.what;
        const LocationResultsRecord& lr = c.f.shared.LocationResults;
        // Season 4 of each strain grid is empty exactly when its group was not written.
        EXPECT_EQ(lr.LocStrainEt1(4, 1).isEmpty(), !row.overlayGroup) << row.what;
        EXPECT_EQ(lr.LocStrainEt2(4, 1).isEmpty(), !row.oldAsphaltGroup) << row.what;
        EXPECT_EQ(lr.LocStrainEt3(4, 1).isEmpty(), !row.baseGroup) << row.what;
        if (row.overlayGroup) {
            // 103 is 100 plus season 3 from lifeText; the old-asphalt life of season 2 is 2e6 · 2
            // = 4e6.
            EXPECT_EQ(lr.LocStrainEt1(3, 1), 103) << row.what;
        }
        if (row.oldAsphaltGroup) {
            EXPECT_EQ(lr.LocLifeNf2(2, 1), 4e6) << row.what;
        }
        if (row.baseGroup) {
            EXPECT_EQ(lr.LocDepthZ3[1], 9.5) << row.what;
        }
        // The last group is always present: strain 401 in season 1, depth 20.5.
        EXPECT_EQ(lr.LocStrainEc(1, 1), 401) << row.what;
        EXPECT_EQ(lr.LocDepthZ4[1], 20.5) << row.what;
        // 150000 psi is kept as 150 ksi, layer by layer, for the section's layers only.
        for (int layer = 0; layer < 6; ++layer)
            EXPECT_EQ(lr.LocSeasonModuli[layer](4, 1).isEmpty(), layer >= row.layers) << row.what << layer;
        EXPECT_EQ(lr.LocSeasonModuli[row.layers - 1](2, 1), 150) << row.what;
    }
}

// Every value of the engine's outputs lands in its own cell: each field of each location holds a
// number no other field or location holds, and every cell of the results is compared, the empty
// ones included.
TEST(MultiRun, EachOutputFieldIsKeptInItsOwnCell) {
    // The value of field `code` in a season (0: none) at location k; the past damage stays below 1,
    // so that the old asphalt's group is written.
    const auto value = [](int code, int season, int k) {
        // Dama22 gets k/8 (0.125 and 0.25) so past damage stays below 1. Every other field gets
        // code·1000 + season·100 + k, so StrainEt2 in season 3 at location 2 is 22000 + 300 + 2 =
        // 22302.
        return code == 5 ? k / 8.0 : code * 1000.0 + season * 100 + k;
    };
    const auto item = [](double v) {
        std::ostringstream out;
        // Twelve digits print every value exactly, so a mismatch can only come from the wrong
        // cell.
        out.precision(12);
        out << "  " << v;
        return out.str();
    };
    using LR = LocationResultsRecord;
    struct Field {
        const char* name;
        int code;  // the engine's OLAY.TMP item 0..5, or 10 + the group of its depth in LIFE.OUT
        std::vector<Value> LR::*cell;
    };
    const Field perLocation[] = {
        {"OverlayThickness", 0, &LR::LocOverlay}, {"Dama1", 1, &LR::LocDama1},   {"Dama2", 2, &LR::LocDama2},
        {"Dama3", 3, &LR::LocDama3},             {"Dama4", 4, &LR::LocDama4},   {"Dama22", 5, &LR::LocDama22},
        {"DepthZ1", 11, &LR::LocDepthZ1},        {"DepthZ2", 12, &LR::LocDepthZ2}, {"DepthZ3", 13, &LR::LocDepthZ3},
        {"DepthZ4", 14, &LR::LocDepthZ4},
    };
    struct SeasonField {
        const char* name;
        int code;  // 20 + the group of a strain, 30 + the group of a life
        ValueGrid LR::*cell;
    };
    const SeasonField perSeason[] = {
        {"StrainEt1", 21, &LR::LocStrainEt1}, {"StrainEt2", 22, &LR::LocStrainEt2}, {"StrainEt3", 23, &LR::LocStrainEt3},
        {"StrainEc", 24, &LR::LocStrainEc},   {"LifeNf1", 31, &LR::LocLifeNf1},     {"LifeNf2", 32, &LR::LocLifeNf2},
        {"LifeNf3", 33, &LR::LocLifeNf3},     {"LifeNr", 34, &LR::LocLifeNr},
    };
    constexpr int kModulusCode = 40;  // + the layer index; RESULTS.OUT holds psi, the results ksi

    const Section& s = kSections[1];  // five layers, a bitumen-treated base: all four groups
    constexpr int layers = 5, locations = 2;
    RunCase c(s, locations);
    for (int k = 1; k <= locations; ++k) {
        Outputs o;
        o.overlay.clear();
        for (int code = 0; code <= 5; ++code) o.overlay += item(value(code, 0, k));
        o.overlay += "\r\n";
        // Each life line holds the group's depth, then its strain and life for that season.
        for (int season = 1; season <= 4; ++season)
            for (int group = 1; group <= 4; ++group)
                o.life += item(value(10 + group, 0, k)) + item(value(20 + group, season, k)) +
                          item(value(30 + group, season, k)) + "\r\n";
        for (int season = 1; season <= 4; ++season) {
            // Written in psi as 1000 times the expected ksi: layer 2 in season 1 at location 1 is
            // written as 42101000 and kept as 42101.
            for (int layer = 0; layer < layers; ++layer) o.moduli += item(1000 * value(kModulusCode + layer, season, k));
            o.moduli += "\r\n";
        }
        c.engine.script.push_back(o);
    }
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    ASSERT_EQ(c.f.shared.CompletedLocations, locations);

    const LR& lr = c.f.shared.LocationResults;
    for (const Field& f : perLocation) {
        const std::vector<Value>& cells = lr.*f.cell;
        // Index 0 of every per-location vector stays empty; locations start at 1.
        ASSERT_EQ(cells.size(), std::size_t(locations + 1)) << f.name;
        for (int k = 0; k <= locations; ++k)
            EXPECT_EQ(cells[k], k == 0 ? Value() : Value(value(f.code, 0, k))) << f.name << " location " << k;
    }
    for (const SeasonField& f : perSeason) {
        const ValueGrid& cells = lr.*f.cell;
        // Row 0 of every season grid stays empty; seasons run 1 to 4.
        ASSERT_EQ(cells.rows(), 5u) << f.name;
        ASSERT_EQ(cells.cols(), std::size_t(locations + 1)) << f.name;
        for (int season = 0; season <= 4; ++season)
            for (int k = 0; k <= locations; ++k)
                EXPECT_EQ(cells(season, k), season == 0 || k == 0 ? Value() : Value(value(f.code, season, k)))
                    << f.name << " season " << season << " location " << k;
    }
    for (int layer = 0; layer < 6; ++layer) {
        const ValueGrid& cells = lr.LocSeasonModuli[layer];
        for (std::size_t season = 0; season < cells.rows(); ++season)
            for (std::size_t k = 0; k < cells.cols(); ++k) {
                // A modulus is kept only for the section's layers, seasons 1 to 4 and locations
                // run; every other cell, row 0 and column 0 included, must be empty.
                const bool kept = layer < layers && season >= 1 && season <= 4 && k >= 1 && k <= locations;
                EXPECT_EQ(cells(season, k), kept ? Value(value(kModulusCode + layer, season, k)) : Value())
                    << "LocSeasonModuli layer " << layer << " season " << season << " location " << k;
            }
    }
}

// ---------------------------------------------------------------- logs, report file, metric

// A location that fails in the middle of the records: every command names it, with its mile
// post, in the box, and writes its own log with the two numbers alone.
TEST(MultiRun, EachCommandNamesTheFailedLocationAndWritesItsOwnLog) {
    struct Row {
        Units units;
        RunCommand command;
        const char* log;
        const char* other;
    } rows[] = {
        {Units::Us, RunCommand::Run, "KORVEX.LOG", "TRENDIKA.LOG"},
        {Units::Us, RunCommand::Another, "TRENDIKA.LOG", "KORVEX.LOG"},
        {Units::Metric, RunCommand::Run, "TRENDIKA.LOG", "KORVEX.LOG"},
        {Units::Metric, RunCommand::Another, "TRENDIKA.LOG", "KORVEX.LOG"},
    };
    for (const Row& row : rows) {
        RunCase c(sectionOfLayers(4), 12, row.units, row.command);
        // The other log is written first to show a run leaves it alone.
        c.folder.write(row.other, "untouched");
        // Earlier log content is replaced, not added to.
        c.folder.write(row.log, " 1 \r\n 2 \r\n 3 \r\n");
        if (row.command == RunCommand::Another) {
            // With a step of 1.25, location 6 of the chosen file is at mile post 6 · 1.25 = 7.5.
            c.folder.write("r.etf", etfRecords(sectionOfLayers(4), 12, 1.25, -1, "section"));
            c.host.etfChoice = (c.folder.path() / "r.etf").string();
        } else {
            // RUN uses the twelve loaded records, whose step is 0.5, so location 6's mile post is
            // set to 7.5 directly.
            c.f.shared.LocationResults.LocMilePost[6] = 7.5;
        }
        // The sixth call writes nothing, so locations 1 to 5 stay completed.
        c.engine.script = {Outputs{}, Outputs{}, Outputs{}, Outputs{}, Outputs{}, std::nullopt};
        const RunOutcome out = c.run();
        EXPECT_EQ(out.end, RunEnd::RunError);
        EXPECT_EQ(out.location, 6);
        EXPECT_EQ(c.f.shared.CompletedLocations, 5);
        EXPECT_EQ(c.host.runErrors(), std::vector<std::string>{std::string(kRunErrorMessage) +
                                                               "\nLocation 6, mile post 7.5: NO RESULT FILE WAS WRITTEN"});
        EXPECT_EQ(c.folder.read(row.log), " 53 \r\n 86 \r\n");
        EXPECT_EQ(c.folder.read(row.other), "untouched");
    }
}

TEST(MultiRun, ReportInAMissingFolderIsARunErrorAndKeepsTheResults) {
    RunCase c(sectionOfLayers(4), 2);
    c.host.reportChoice = ReportFileChoice{(c.folder.path() / "nowhere" / "r.txt").string(), "r.txt"};
    // The title of an earlier report is set, to see that a failed save clears it.
    c.f.shared.ReportFileTitle = "earlier.txt";
    const RunOutcome out = c.run();
    EXPECT_EQ(out.end, RunEnd::RunError);
    EXPECT_EQ(c.folder.read("KORVEX.LOG"), " 76 \r\n 86 \r\n");
    EXPECT_FALSE(c.host.saw("finished"));
    EXPECT_EQ(c.f.shared.CompletedLocations, 2);
    EXPECT_EQ(c.f.shared.LocationResults.LocOverlay[2], 2.5);
    // Every location ran: the results stay those of a finished run, with no report of their own
    // (the earlier run's report is not this run's).
    EXPECT_FALSE(c.host.saw("stopped part-way"));
    EXPECT_EQ(c.f.shared.ReportFileTitle, "");
}

TEST(MultiRun, CancelledSaveWritesNothing) {
    RunCase c(sectionOfLayers(4), 2);
    // No report file is chosen; the run still shows its completion message but writes nothing and
    // never reports finished.
    c.host.reportChoice.reset();
    c.folder.write("route.txt", "earlier report");
    EXPECT_EQ(c.run().end, RunEnd::ReportCancelled);
    EXPECT_EQ(c.folder.read("route.txt"), "earlier report");
    EXPECT_FALSE(c.host.saw("finished"));
    EXPECT_TRUE(c.host.saw(std::string("message ") + kRunCompleted));
    EXPECT_FALSE(c.host.waitOn);
}

// A report with characters the file's code page lacks is written only when the host agrees; a
// report that fits is written without a question.
TEST(MultiRun, ReportLinesBeyondTheCodePageAreSavedOnlyWhenAccepted) {
    for (const bool accept : {false, true}) {
        RunCase c(sectionOfLayers(4), 2);
        c.folder.write("route.txt", "earlier report");
        c.host.saveUnstorableReport = accept;
        c.setup.report = [](const ProjectData&, const SharedState&, const RunForms&, const std::string&) {
            // The report's file bytes come first, then the lines the file's code page cannot
            // store, which the host is asked about.
            return RunReport{"ROUTE ?\r\n", "ROUTE \u2192\n"};
        };
        EXPECT_EQ(c.run().end, accept ? RunEnd::Completed : RunEnd::ReportCancelled);
        EXPECT_TRUE(c.host.saw("unstorable ROUTE \u2192\n"));
        EXPECT_EQ(c.folder.read("route.txt"), accept ? "ROUTE ?\r\n" : "earlier report");
        EXPECT_EQ(c.host.saw("finished"), accept);
        EXPECT_EQ(c.f.shared.CompletedLocations, 2);
        EXPECT_EQ(c.f.shared.LocationResults.LocOverlay[2], 2.5);
    }
    // The default report has no unstorable lines, so it is written even though the host would
    // refuse.
    RunCase c(sectionOfLayers(4), 2);
    c.host.saveUnstorableReport = false;
    EXPECT_EQ(c.run().end, RunEnd::Completed);
    EXPECT_EQ(c.folder.read("route.txt"), "DESIGN WHEEL LOAD (lb)             = 2\r\n");
}

TEST(MultiRun, WithoutAReportLayoutNothingIsPromisedOrWritten) {
    RunCase c(sectionOfLayers(4), 2);
    // Without a report layout the run offers no save dialog and shows no completion message, but
    // still finishes with its results kept.
    c.setup.report = nullptr;
    EXPECT_EQ(c.run().end, RunEnd::Completed);
    EXPECT_TRUE(c.host.reportSuggestions.empty());
    EXPECT_FALSE(c.host.saw(std::string("message ") + kRunCompleted));
    EXPECT_FALSE(c.folder.has("route.txt"));
    EXPECT_TRUE(c.host.saw("finished"));
    EXPECT_EQ(c.f.shared.CompletedLocations, 2);
}

TEST(MultiRun, MetricTireDataConvertedFromTheBoxesOnEveryRun) {
    RunCase c(sectionOfLayers(4), 1, Units::Metric, RunCommand::Run);
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    // Exact up to the last bit of the divisions.
    EXPECT_DOUBLE_EQ(c.f.data.TrafficData[0].number(), 4500);
    EXPECT_DOUBLE_EQ(c.f.data.TrafficData[1].number(), 13.5);
    EXPECT_DOUBLE_EQ(c.f.data.TrafficData[2].number(), 80);
    EXPECT_EQ(c.f.shared.TrafficInUsUnits, 1);
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    ASSERT_EQ(c.engine.inputs.size(), 2u);
    EXPECT_EQ(crlfLines(c.engine.inputs[0])[3], crlfLines(c.engine.inputs[1])[3]);
    EXPECT_EQ(crlfLines(c.engine.inputs[1])[3].substr(0, 16), " 4500  13.5  80 ");
    // The metric RUN label with the count of one location.
    EXPECT_EQ(c.folder.read("route.txt"), "DESIGN DUAL TIRE LOAD (kN)             = 1\r\n");

    // A box without a number gives 0, refused at location 1.
    c.host.runForms.metricTireTexts[0] = "kN";
    EXPECT_EQ(c.run().end, RunEnd::InputErrors);
    EXPECT_TRUE(c.host.saw("INPUTERROR INVALID DUAL TIRE LOAD"));
    // "20,016" is read as 20 kN.
    c.host.runForms.metricTireTexts[0] = "20,016";
    ASSERT_EQ(c.run().end, RunEnd::Completed);
    EXPECT_NEAR(c.f.data.TrafficData[0].number(), 20 / 4.448 * 1000, 1e-9);
}

TEST(MultiRun, CommandTraits) {
    // The US labels differ by command, 36 and 40 characters; the path suggestion and the dialog
    // every time depend on units and command together.
    EXPECT_EQ(std::string(commandTraits(Units::Us, RunCommand::Run).firstTrafficLabel).size(), 36u);
    EXPECT_EQ(std::string(commandTraits(Units::Us, RunCommand::Another).firstTrafficLabel).size(), 40u);
    EXPECT_FALSE(commandTraits(Units::Us, RunCommand::Another).suggestsEtfPath);
    EXPECT_TRUE(commandTraits(Units::Metric, RunCommand::Another).suggestsEtfPath);
    EXPECT_TRUE(commandTraits(Units::Metric, RunCommand::Another).alwaysAsksForFile);
    EXPECT_FALSE(commandTraits(Units::Metric, RunCommand::Run).alwaysAsksForFile);
}

}  // namespace
