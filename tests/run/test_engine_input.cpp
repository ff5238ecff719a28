// The engine's input file: its layout against files the engine was verified on, the checks made
// while writing, and the presets of the run.
#include "run/engine_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "app/textfile.h"
#include "tests/run/reference_files.h"
#include "tests/run/sections.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/unreadable_files.h"

using namespace run;
using namespace run::test;
using korvex::testing::crlfLines;

namespace {

// Items each starting at the next 14-column print zone.
std::string zoned(std::initializer_list<std::string> items) {
    std::string line;
    for (const std::string& item : items) {
        // A line whose length is already a multiple of 14 gets a full 14 spaces, not none, so an
        // item exactly 14 wide pushes the next one to column 28.
        if (!line.empty()) line.append(14 - line.size() % 14, ' ');
        line += item;
    }
    return line;
}

// Records every INPUTERROR message and gives the scripted answers (OK once they run out).
struct Prompts {
    // Every message passed to the function, in the order buildEngineInput showed them; the tests
    // compare this with the expected list.
    std::vector<std::string> shown;
    // Answers matched to messages by position: the first message gets answers[0], and so on.
    std::vector<int> answers;
    InputErrorFn fn() {
        // The lambda holds this object's address, so the Prompts must stay alive for as long as
        // the returned function is used; each test keeps it in the same scope as the build.
        return [this](const std::string& m) {
            shown.push_back(m);
            // With answers {kInputErrorCancel}, the first message gets the cancel and every later
            // one gets 1; with no answers, every message gets 1.
            return shown.size() <= answers.size() ? answers[shown.size() - 1] : 1;
        };
    }
};

// Any message fails the test, but it is still answered 1 so the build finishes and the later
// expectations run.
const InputErrorFn kNoPrompt = [](const std::string& m) {
    ADD_FAILURE() << "unexpected INPUTERROR " << m;
    return 1;
};

}  // namespace

TEST(EngineInput, ReproducesTheReferenceFilesByteForByte) {
    for (const Section& s : kSections) {
        ProjectData d = project(s);
        const EngineInputText t = buildEngineInput(d, controls(s), singleLocationValues(d), kNoPrompt);
        EXPECT_EQ(t.errors, 0) << s.name;
        EXPECT_EQ(t.bytes, referenceFile(s.name)) << s.name;
        // The line count depends only on the layer count: 5 layers give 38 lines, 4 give 34 and 3
        // give 30.
        EXPECT_EQ(crlfLines(t.bytes).size(), 4 * s.layers.size() + 18) << s.name;
    }
}

// Each row changes one field of a fresh reference project and checks the messages, the error count
// and the line count. It then checks again what a cancel on the first message does.
TEST(EngineInput, Checks) {
    struct Row {
        const char* what;
        std::vector<int> layers;  // the sections of these layer counts; empty: every section
        std::function<void(ProjectData&)> set;
        std::vector<std::string> messages;  // when every message is answered OK
        int counted;
        bool cancelStops;
    };
    auto traffic = [](int i, double v) { return [=](ProjectData& d) { d.TrafficData[i] = v; }; };
    // Index 0 is the overlay, so modulus(1) reaches the first existing layer, which the rows call
    // the old asphalt.
    auto modulus = [](int i) { return [=](ProjectData& d) { d.PavementLayers.LayerModulus[i] = 0; }; };
    // The subgrade is the last layer of each structure.
    auto subgradePoisson = [](ProjectData& d) {
        // SubgradeIndex is a Value, so its number is read and cast to an index.
        d.PavementLayers.LayerPoisson[static_cast<int>(d.PavementLayers.SubgradeIndex.number())] = 0.9;
    };
    // Season index 2 is the one the rows call summer.
    auto baseFactor = [](ProjectData& d) { d.SeasonData.BaseSeasonFactor[2] = -1; };
    // counted is what t.errors must be when all messages are answered OK. A row with a message but
    // counted 0, such as the season lengths, only warns. cancelStops says whether a cancel on its
    // first message sets stopped; the Poisson rows count an error yet do not stop.
    const Row rows[] = {
        {"tire load 0", {}, traffic(0, 0), {"INVALID DUAL TIRE LOAD"}, 1, true},
        {"tire load unset", {}, [](ProjectData& d) { d.TrafficData[0] = Value(); }, {"INVALID DUAL TIRE LOAD"}, 1, true},
        {"spacing 0 accepted", {}, traffic(1, 0), {}, 0, false},
        {"spacing -1", {}, traffic(1, -1), {"INVALID TIRE SPACING"}, 1, true},
        {"pressure 0", {}, traffic(2, 0), {"INVALID TIRE PRESSURE "}, 1, true},
        {"future ESALs 0", {}, traffic(3, 0), {"INVALID FUTURE ESAL"}, 1, true},
        {"past ESALs 0 accepted", {}, traffic(4, 0), {}, 0, false},
        {"past ESALs -1", {}, traffic(4, -1), {"INVALID PAST ESAL"}, 1, true},
        {"old AC shift factor 0", {}, traffic(6, 0), {"INVALID SHIFT FACTOR"}, 1, true},
        {"winter subgrade factor 0", {}, [](ProjectData& d) { d.SeasonData.SubgradeSeasonFactor[0] = 0; },
         {" INVAILD WINTER SUBGRADE ADJUSTMENT COEFFICIENT "}, 1, true},
        // The base factors are checked wherever there is a base.
        {"summer base factor -1", {4, 5}, baseFactor, {" INVAILD SUMMER BASE ADJUSTMENT COEFFICIENT "}, 1, true},
        {"summer base factor -1 without a base", {3}, baseFactor, {}, 0, false},
        {"fall traffic factor 0", {}, [](ProjectData& d) { d.SeasonData.TrafficSeasonFactor[3] = 0; },
         {" INVAILD AUTUMN TRAFFIC VARIATION "}, 1, true},
        {"fall length -1", {}, [](ProjectData& d) { d.SeasonData.SeasonMonths[3] = -1; },
         {" INVAILD AUTUMN AUTUMN ", "INVALID TOTAL NUMBER OF PERIODS"}, 1, true},
        {"lengths 3 3 3 2 only warn", {}, [](ProjectData& d) { d.SeasonData.SeasonMonths[3] = 2; },
         {"INVALID TOTAL NUMBER OF PERIODS"}, 0, false},
        {"old asphalt modulus 0", {}, modulus(1), {"INVALID OLD ASPHALT MODULUS"}, 1, true},
        {"base modulus 0", {4, 5}, modulus(2), {"INVALID BASE MODULUS"}, 1, true},
        {"subgrade modulus 0 in row 2", {3}, modulus(2), {"INVALID SUBGRADE MODULUS"}, 1, true},
        {"subbase modulus 0", {5}, modulus(3), {"INVALID SUBBASE MODULUS"}, 1, true},
        {"subgrade modulus 0 in row 3", {4}, modulus(3), {"INVALID SUBGRAD MODULUS"}, 1, true},
        {"subgrade modulus 0 in row 4", {5}, modulus(4), {"INVALID SUBGRDAE MODULUS"}, 1, true},
        {"subgrade Poisson 0.9", {3}, subgradePoisson, {"INVALID SUBGRADE POISSON RATIO"}, 1, false},
        {"subgrade Poisson 0.9", {4}, subgradePoisson, {"INVALID SUBGRAD POISSON RATIO"}, 1, false},
        {"subgrade Poisson 0.9", {5}, subgradePoisson, {"INVALID SUBGRDAE POISSON RATIO"}, 1, false},
        {"Poisson 0.8 accepted", {}, [](ProjectData& d) { d.PavementLayers.LayerPoisson[1] = 0.8; }, {}, 0, false},
        {"overlay modulus and Poisson 0", {},
         [](ProjectData& d) { d.PavementLayers.LayerModulus[0] = 0; d.PavementLayers.LayerPoisson[0] = 0; },
         {"INVALID OVERLAY MODULUS", "INVALID OVERLAY POISSON RATIO"}, 2, true},
        {"crack index 5 accepted", {}, [](ProjectData& d) { d.CrackIndex = 5; }, {}, 0, false},
        {"crack index 5.5", {}, [](ProjectData& d) { d.CrackIndex = 5.5; }, {"INVALID CRACK INDEX)"}, 1, true},
        {"crack index -1", {}, [](ProjectData& d) { d.CrackIndex = -1; }, {"INVALID CRACK INDEX)"}, 1, true},
        {"gravel modulus typed as 60", {}, [](ProjectData& d) { d.GravelModulus = "60"; }, {}, 0, false},
        {"gravel modulus typed as 6O", {}, [](ProjectData& d) { d.GravelModulus = "6O"; }, {"INVALID GRAVEL MODULUS"}, 1,
         true},
        {"coefficient typed as 1.5E-09", {}, [](ProjectData& d) { d.ModelChoice.RuttingF4 = "1.5E-09"; }, {}, 0, false},
        {"coefficient typed as abc", {}, [](ProjectData& d) { d.ModelChoice.FatigueF3 = "abc"; },
         {"INVALID MODEL COEFFICIENT"}, 1, true},
    };
    // One section of each layer count, so rows filtered by count are each run at least once.
    for (const Section& s : {kSections[0], kSections[2], kSections[4]}) {  // five, four and three layers
        const int layers = static_cast<int>(s.layers.size());
        EngineInputControls c = controls(s);
        // CriteriaFromTheCheckBoxes shows that an unchecked criterion's coefficients are stored
        // and written as 0, so both boxes are set for the coefficient rows to reach their checks.
        c.fatigueCriterion = c.ruttingCriterion = true;  // keeps the coefficients
        for (const Row& row : rows) {
            // A row with a non-empty layer list runs only on sections whose count is in it.
            if (!row.layers.empty() && std::find(row.layers.begin(), row.layers.end(), layers) == row.layers.end())
                continue;
            SCOPED_TRACE(std::string(s.name) + ": " + row.what);
            ProjectData d = project(s);
            row.set(d);
            // No scripted answers, so every message is answered OK.
            Prompts ok;
            EngineInputText t = buildEngineInput(d, c, singleLocationValues(d), ok.fn());
            EXPECT_EQ(ok.shown, row.messages);
            EXPECT_EQ(t.errors, row.counted);
            // Answering OK never stops the build, whatever was counted.
            EXPECT_FALSE(t.stopped);
            // Nothing moves a line, whatever was refused.
            EXPECT_EQ(crlfLines(t.bytes).size(), 4u * layers + 18);
            // Without a message there is no prompt to cancel.
            if (row.messages.empty()) continue;

            // Cancel on the first message, with a later fault that would show a second one.
            ProjectData d2 = project(s);
            row.set(d2);
            // A non-numeric coefficient gives INVALID MODEL COEFFICIENT, as the "abc" row shows.
            // If the build goes on after the first answer, a second message appears.
            d2.ModelChoice.RuttingF4 = "later fault";
            Prompts cancel{{}, {kInputErrorCancel}};
            t = buildEngineInput(d2, c, singleLocationValues(d2), cancel.fn());
            EXPECT_EQ(t.stopped, row.cancelStops);
            // A stopping cancel leaves exactly one message shown. A non-stopping one lets the
            // later fault add a second, so the size is then not 1.
            EXPECT_EQ(cancel.shown.size() == 1, row.cancelStops);
        }
    }
}

TEST(EngineInput, BaseFactorsOfAThreeLayerSectionByZone) {
    struct Row {
        bool fullAc, gravel;
        int zoneOption;
        std::array<double, 4> factors;
    };
    // With fullAc and gravel, options 0, 1, 3 and 4 give one preset and 2 and 5 give another.
    // Options 6 and -1 clear all four. Without gravel the factors are cleared; without fullAc they
    // are left alone.
    const Row rows[] = {
        {true, true, 0, {1, .65, 1, 1}},   {true, true, 1, {1, .65, 1, 1}},
        {true, true, 3, {1, .65, 1, 1}},   {true, true, 4, {1, .65, 1, 1}},
        {true, true, 2, {.65, .85, 1, 1}}, {true, true, 5, {.65, .85, 1, 1}},
        {true, true, 6, {0, 0, 0, 0}},     {true, true, -1, {0, 0, 0, 0}},
        {true, false, 2, {0, 0, 0, 0}},    {false, true, 2, {1.1, .8, 1, 1.3}},
    };
    for (const Row& r : rows) {
        ProjectData d;
        // The start values match no preset, so a row that leaves the factors alone shows them
        // unchanged.
        for (int i = 0; i < 4; ++i) d.SeasonData.BaseSeasonFactor[i] = std::array{1.1, .8, 1.0, 1.3}[i];
        presetBaseFactors(d, r.fullAc, r.gravel, r.zoneOption);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.SeasonData.BaseSeasonFactor[i], Value(r.factors[i])) << r.zoneOption << " season " << i;
    }

    // Zone 3 on the written file, where the engine takes them.
    const Section& s = kSections[4];
    ProjectData d = project(s);
    // Option 2 is the one the comment above calls zone 3.
    presetBaseFactors(d, true, true, 2);
    EngineInputControls c = controls(s);
    c.oldAcAsGravel = true;
    const auto l = crlfLines(buildEngineInput(d, c, singleLocationValues(d), kNoPrompt).bytes);
    // Factors below 1 are written without their leading zero.
    EXPECT_EQ(l[5], " .65  .85  1  1 ");
    EXPECT_EQ(l[13], " 2 ");  // the old asphalt's type code: gravel
}

TEST(EngineInput, MetricTireDataOnLineFour) {
    ProjectData d = project(kSections[1]);
    d.TrafficData[0] = 20.016;
    d.TrafficData[1] = 342.9;
    d.TrafficData[2] = 551.6;
    convertMetricTireData(d, {"20.016", "342.9", "551.6"});
    EXPECT_NEAR(d.TrafficData[0].number(), 4500, 1e-9);
    EXPECT_NEAR(d.TrafficData[1].number(), 13.5, 1e-12);
    EXPECT_NEAR(d.TrafficData[2].number(), 80, 1e-12);
    const auto l = crlfLines(buildEngineInput(d, controls(kSections[1]), singleLocationValues(d), kNoPrompt).bytes);
    EXPECT_EQ(l[3], " 4500  13.5  80  1000000  0  18.4  4 ");

    // Boxes read by their leading number: an empty load is 0 and is refused, an empty spacing is
    // 0 and accepted.
    convertMetricTireData(d, {"", "", "551.6 kPa"});
    EXPECT_EQ(d.TrafficData[0], Value(0.0));
    EXPECT_EQ(d.TrafficData[1], Value(0.0));
    Prompts p;
    buildEngineInput(d, controls(kSections[1]), singleLocationValues(d), p.fn());
    // Only the load is refused; a spacing of 0 is accepted, as in the Checks rows.
    EXPECT_EQ(p.shown, std::vector<std::string>{"INVALID DUAL TIRE LOAD"});
}

TEST(EngineInput, CriteriaFromTheCheckBoxes) {
    const Section& s = kSections[0];
    ProjectData d = project(s);
    auto& m = d.ModelChoice;
    // The model numbers are written as they stand, whichever criteria are checked.
    m.FatigueModel = 9;
    m.RuttingModel = 6;
    m.FatigueF1 = .0796;
    m.FatigueF2 = 3.291;
    m.FatigueF3 = .854;
    m.RuttingF4 = "1.365E-09";
    m.RuttingF5 = 4.477;
    EngineInputControls c = controls(s);
    c.ruttingCriterion = true;
    // buildEngineInput writes the criteria and the cleared coefficients back into d, which the
    // last four expectations check.
    const auto l = crlfLines(buildEngineInput(d, c, singleLocationValues(d), kNoPrompt).bytes);
    // Models 9 and 6, then the fatigue criterion 0 and the rutting criterion 1.
    EXPECT_EQ(l[29], zoned({" 9 ", " 6 ", " 0 ", " 1 "}));
    // The unchecked fatigue coefficients become 0. The rutting ones are kept, with RuttingF4
    // written as the text typed.
    EXPECT_EQ(l[30], zoned({" 0 ", " 0 ", " 0 ", "1.365E-09", " 4.477 "}));
    EXPECT_EQ(m.FatigueCriterion, Value(0));
    EXPECT_EQ(m.RuttingCriterion, Value(1));
    EXPECT_EQ(m.FatigueF1, Value(0));
    EXPECT_EQ(m.RuttingF4, Value("1.365E-09"));
}

TEST(EngineInput, LocationValuesTakeTheirPlaces) {
    const Section& s = kSections[2];
    ProjectData d = project(s);
    LocationValues loc = singleLocationValues(d);
    loc.pavementTemp = 77;
    loc.modulus = {999, 321, 45, 12};       // the overlay keeps its own
    loc.thickness = {99, 5.25, 7};          // the minimum overlay thickness stays the project's
    loc.mixLines = {{{11, 5}, {11, 5}}};
    const auto l = crlfLines(buildEngineInput(d, controls(s), loc, kNoPrompt).bytes);
    // The location's pavement temperature comes first; the 70 after it is not taken from the
    // location.
    EXPECT_EQ(l[2], " 77  70 ");
    EXPECT_EQ(l[10], " 450  .35 ");
    EXPECT_EQ(l[11], " 321  .35 ");
    EXPECT_EQ(l[13], " 12  .45 ");
    EXPECT_EQ(l[19], " 4.5 ");
    EXPECT_EQ(l[20], " 5.25 ");
    EXPECT_EQ(l[21], " 7 ");
}

TEST(EngineInput, UnsetValuesKeepEveryLineInPlace) {
    const Section& s = kSections[2];
    ProjectData d = project(s);
    d.GravelModulus = Value();
    d.ThicknessIncrement = Value();
    d.TrafficData[4] = Value();
    d.CrackIndex = Value();
    d.TempSlope = Value();
    const auto l = crlfLines(buildEngineInput(d, controls(s), singleLocationValues(d), kNoPrompt).bytes);
    // ASSERT rather than EXPECT, so the indexing below is not reached on a short file.
    ASSERT_EQ(l.size(), 34u);
    // Each unset value is written as 0 in its own slot, so no later line moves.
    EXPECT_EQ(l[0], " 0 ");
    EXPECT_EQ(l[1], " 0 ");
    EXPECT_EQ(l[3], " 5000  12  100  1000000  0  18.4  4 ");
    EXPECT_EQ(l[24], " 0 ");
    EXPECT_EQ(l[28], " 0 ");
}

TEST(EngineInput, CountedErrorLeavesNoFile) {
    // The process id keeps concurrent test runs from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("korvex_pave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "PAVE.DAT";
    const Section& s = kSections[0];

    ProjectData d = project(s);
    WriteResult r = WriteEngineInput(file, d, controls(s), singleLocationValues(d), kNoPrompt);
    EXPECT_EQ(r.outcome, WriteOutcome::Written);
    EXPECT_EQ(textfile::readFile(file), referenceFile(s.name));

    // A refused value removes the earlier run's file too.
    d.TrafficData[5] = 0;
    Prompts ok;
    r = WriteEngineInput(file, d, controls(s), singleLocationValues(d), ok.fn());
    EXPECT_EQ(r.outcome, WriteOutcome::InputErrors);
    EXPECT_EQ(r.errors, 1);
    // The file written by the first call is deleted, not left stale.
    EXPECT_FALSE(std::filesystem::exists(file));

    // Only the year's length warned: the file is written.
    d = project(s);
    // The months add up to 11: this only warns, with nothing counted.
    d.SeasonData.SeasonMonths[0] = 2;
    r = WriteEngineInput(file, d, controls(s), singleLocationValues(d), ok.fn());
    EXPECT_EQ(r.outcome, WriteOutcome::Written);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A folder that does not exist: the failure is reported, not taken for success.
    d = project(s);
    // The folder "missing" is never created, so opening the file fails.
    r = WriteEngineInput(dir / "missing" / "PAVE.DAT", d, controls(s), singleLocationValues(d), kNoPrompt);
    EXPECT_EQ(r.outcome, WriteOutcome::FileError);
    EXPECT_FALSE(r.fileError.empty());
    // Only EXPECTs come before this, so the cleanup is reached even when one fails.
    std::filesystem::remove_all(dir);
}

// A folder, pipe, socket or device where the file goes is neither replaced nor deleted.
TEST(EngineInput, NoFileIsWrittenInPlaceOfAnotherKindOfNode) {
    korvex::testing::ScratchFolder folder("korvex_pave_nodes");
    // Node kinds that could not be made here are listed in leftOut and printed as a note instead
    // of failing the test.
    const korvex::testing::OwnNodes own = korvex::testing::ownNotRegularNodes(folder);
    if (!own.leftOut.empty()) std::cout << "[   NOTE   ] " << own.leftOut << "\n";
    const Section& s = kSections[0];
    for (const auto& [what, node] : own.nodes) {
        SCOPED_TRACE(what);
        // The kind is taken before each write and compared after it, to show the node was not
        // replaced or removed.
        const unsigned kind = korvex::testing::nodeKind(node);
        ProjectData d = project(s);
        WriteResult r = WriteEngineInput(node, d, controls(s), singleLocationValues(d), kNoPrompt);
        EXPECT_EQ(r.outcome, WriteOutcome::FileError);
        // A folder gives the system's EISDIR text; every other kind gives the fixed text.
        const std::string why = what == "a folder" ? std::strerror(EISDIR) : "it is not a regular file";
        EXPECT_EQ(r.fileError, "cannot write " + node.string() + ": " + why);
        EXPECT_EQ(korvex::testing::nodeKind(node), kind);

        // The case where a regular file would be deleted: the node must still be there afterwards.
        d.TrafficData[5] = 0;  // a counted error: the file would be deleted
        Prompts ok;
        r = WriteEngineInput(node, d, controls(s), singleLocationValues(d), ok.fn());
        EXPECT_EQ(r.outcome, WriteOutcome::InputErrors);
        EXPECT_EQ(korvex::testing::nodeKind(node), kind);
    }
}
