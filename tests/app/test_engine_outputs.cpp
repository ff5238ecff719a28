// The readers of the engine's output files, on lines as the engine writes them and on files an
// engine call wrote from a project's PAVE.DAT.
#include "app/engine_outputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "engine/engine.h"
#include "tests/run/sections.h"
#include "tests/support/unreadable_files.h"

using namespace run;
using namespace run::test;

namespace {

// Passed to WriteEngineInput when a project is written: any input error it reports is recorded as
// a test failure with its message, and the call then gets 1 back.
const InputErrorFn kNoPrompt = [](const std::string& m) {
    ADD_FAILURE() << "unexpected INPUTERROR " << m;
    return 1;
};

// A fresh folder; the engine runs in it as the program's folder.
class RunFolder {
public:
    // The folder name depends only on the process id, so every RunFolder in one test process uses
    // the same folder, clearing it when constructed and deleting it when destroyed. Only one may
    // be alive at a time, which is why the tests create them one after another, inside the loop
    // body where each row needs a fresh run.
    RunFolder() : previous_(std::filesystem::current_path()) {
        dir_ = std::filesystem::temp_directory_path() / ("korvex_outputs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // The saved directory is restored before removal, so the process is not left inside a deleted
    // folder even if runEngine was left between its two current_path calls.
    ~RunFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Binary mode writes the bytes as given, so the carriage returns and line feeds of the rows
    // reach the readers unchanged.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Writes the project's PAVE.DAT and runs the engine on it.
    void runEngine(ProjectData& d, const EngineInputControls& c) const {
        // ASSERT_EQ in a helper returns only from the helper: if PAVE.DAT is not written, the
        // engine is not run and the calling test goes on, failing later on missing outputs.
        ASSERT_EQ(WriteEngineInput(dir_ / "PAVE.DAT", d, c, singleLocationValues(d), kNoPrompt).outcome,
                  WriteOutcome::Written);
        // RunEngine is given no folder, so the working directory is switched for the call; the
        // engine works in the run folder and leaves its outputs where the test reads them through
        // folder.path(). The directory is switched back at once.
        std::filesystem::current_path(dir_);
        calcore::RunEngine(calcore::TheEngineState());
        std::filesystem::current_path(previous_);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_, dir_;
};

struct Expected {
    double depth, strain;
};
// Strains computed independently of the engine, by case, in LIFE.OUT order.
std::map<std::string, std::vector<Expected>> expectedLife() {
    // Lines are case, season, point, depth, strain. Blank lines, lines starting with '#' and the
    // header starting with "case," are skipped, and season and point are read only to step past
    // them. Records are appended in file order, so the file must list them in LIFE.OUT order. A
    // missing file gives an empty map, and a field that is not a number makes std::stod throw.
    std::ifstream in(std::filesystem::path(KORVEX_TEST_DATA) / "engine/fortdll_reference/expected_life.csv");
    std::map<std::string, std::vector<Expected>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("case,", 0) == 0) continue;
        std::stringstream s(line);
        std::string name, season, point, depth, strain;
        std::getline(s, name, ',');
        std::getline(s, season, ',');
        std::getline(s, point, ',');
        std::getline(s, depth, ',');
        std::getline(s, strain, ',');
        out[name].push_back({std::stod(depth), std::stod(strain)});
    }
    return out;
}

// The records of a StrainResult in LIFE.OUT order, for the groups given.
std::vector<Expected> records(const StrainResultRecord& r, const LifeGroups& g) {
    // For each season from 1 to 4 there is one record for each group that is on, in the order
    // overlay, old asphalt, bitumen base, followed by the subgrade record, which is always there.
    // For example, groups {true, true, false} give 3 records a season and 12 in all.
    std::vector<Expected> out;
    for (int s = 1; s <= 4; ++s) {
        if (g.overlay) out.push_back({r.DepthZ1.number(), r.StrainEt1[s].number()});
        if (g.oldAsphalt) out.push_back({r.DepthZ2.number(), r.StrainEt2[s].number()});
        if (g.bitumenBase) out.push_back({r.DepthZ3.number(), r.StrainEt3[s].number()});
        out.push_back({r.DepthZ4.number(), r.StrainEc[s].number()});
    }
    return out;
}

// Only the thickness and Dama22 are set; every other field keeps its default.
OverlayResultRecord overlay(double thickness, double dama22) {
    OverlayResultRecord r;
    r.OverlayThickness = thickness;
    r.Dama22 = dama22;
    return r;
}

}  // namespace

// Each row removes OLAY.TMP first, so the "missing" row finds no file. Fields of asterisks, fewer
// than six fields and an empty file are refused. A negative value and a line without its line end
// are read.
TEST(OverlayFile, ReadsTheSixFieldsOrSaysWhyNot) {
    struct Row {
        const char* what;
        const char* bytes;  // nullptr: no file
        bool read;
        std::array<double, 6> values;
    };
    const Row rows[] = {
        {"a design", " 3.50   0.91234   0.45000   0.00000   0.12345   0.25000\r\n", true, {3.5, .91234, .45, 0, .12345, .25}},
        {"no overlay", " 0.00   0.00100   0.00200   0.00000   0.00300   0.50000\r\n", true, {0, .001, .002, 0, .003, .5}},
        {"no line end", "10.25   1.00000   0.99000   0.00000   0.50000  99.00000", true, {10.25, 1, .99, 0, .5, 99}},
        {"negative ratio", " 3.50  -1.50000   0.45000   0.00000   0.12345   0.25000\r\n", true, {3.5, -1.5, .45, 0, .12345, .25}},
        {"asterisks", " 3.50  ********   0.45000   0.00000   0.12345   0.25000\r\n", false, {}},
        {"thickness asterisks", "*****   0.91234   0.45000   0.00000   0.12345   0.25000\r\n", false, {}},
        {"short", " 3.50   0.91234   0.45000\r\n", false, {}},
        {"empty", "", false, {}},
        {"missing", nullptr, false, {}},
    };
    RunFolder folder;
    for (const Row& row : rows) {
        std::filesystem::remove(folder.path() / kOverlayFile);
        if (row.bytes) folder.write(kOverlayFile, row.bytes);
        const OverlayRead r = readOverlayResult(folder.path() / kOverlayFile);
        // ASSERT rather than EXPECT, because the dereference of r.result below needs the read to
        // have succeeded.
        ASSERT_EQ(r.result.has_value(), row.read) << row.what;
        if (!row.read) {
            EXPECT_FALSE(r.problem.empty()) << row.what;
            continue;
        }
        const auto& o = *r.result;
        const Value got[] = {o.OverlayThickness, o.Dama1, o.Dama2, o.Dama3, o.Dama4, o.Dama22};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], Value(row.values[i])) << row.what << " field " << i;
    }
}

// The rows pin the boundaries of lifeGroups. A thickness of 0.05 gives no overlay group, while
// 0.06 does. Dama22 0.99999 keeps the old asphalt group, while 1.0 and 1.5 drop it. In these rows
// the bitumen-base group appears only with material 5 and only while the old asphalt group is
// kept, so 3.5, 1.0, 5 gives the overlay group alone.
TEST(LifeFile, GroupsFollowTheValuesAsWritten) {
    struct Row {
        double thickness, dama22, material;
        LifeGroups groups;
    };
    const Row rows[] = {
        {3.5, 0.5, 2, {true, true, false}},   {3.5, 0.5, 5, {true, true, true}},
        {0.05, 0.5, 5, {false, true, true}},  {0.06, 0.5, 0, {true, true, false}},
        {3.5, 1.0, 5, {true, false, false}},  {3.5, 0.99999, 5, {true, true, true}},
        {0, 1.5, 2, {false, false, false}},
    };
    for (const Row& r : rows) {
        const LifeGroups g = lifeGroups(overlay(r.thickness, r.dama22), r.material);
        EXPECT_EQ(g.overlay, r.groups.overlay) << r.thickness << " " << r.dama22;
        EXPECT_EQ(g.oldAsphalt, r.groups.oldAsphalt) << r.thickness << " " << r.dama22;
        EXPECT_EQ(g.bitumenBase, r.groups.bitumenBase) << r.thickness << " " << r.dama22 << " " << r.material;
    }
}

TEST(LifeFile, ExactlyTheRecordsTheGroupsCallFor) {
    RunFolder folder;
    const LifeGroups three{true, true, false};
    std::string twelve;
    // Each line is 18 bytes, and the three groups call for 3 records in each of 4 seasons, so
    // twelve lines are exactly right and cutting 18 bytes drops one record. Cutting 7 bytes takes
    // away "1E+12" and its line end, leaving the last record with two numbers. substr(5) replaces
    // " 4.99" with eight asterisks.
    for (int i = 0; i < 12; ++i) twelve += " 4.99 83.0 1E+12\r\n";
    struct Row {
        const char* what;
        std::string bytes;
        bool read;
    };
    const Row rows[] = {
        {"twelve records", twelve, true},
        {"eleven", twelve.substr(0, twelve.size() - 18), false},
        {"thirteen", twelve + " 1 2 3\r\n", false},
        {"a record short of a number", twelve.substr(0, twelve.size() - 7) + "\r\n", false},
        {"a field of asterisks", "********" + twelve.substr(5), false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        folder.write(kLifeFile, row.bytes);
        EXPECT_EQ(readStrainResult(folder.path() / kLifeFile, three).has_value(), row.read) << row.what;
    }
    std::filesystem::remove(folder.path() / kLifeFile);
    EXPECT_FALSE(readStrainResult(folder.path() / kLifeFile, three).has_value());

    // A failed read-back leaves the strains of the last one.
    ProjectData d;
    SharedState s;
    s.OverlayResult = overlay(3.5, 0.2);
    s.StrainResult.DepthZ4 = 7;
    EXPECT_FALSE(readBackStrains(folder.path(), d, s));
    EXPECT_EQ(s.StrainResult.DepthZ4, Value(7));
}

// Each row builds one section's project, changes it, runs the engine and reads OLAY.TMP. The
// groups follow from that overlay result and the material at layer index 2. Rows with an overlay
// are compared record by record with expected_life.csv; the row without one is checked against
// values worked out below.
TEST(LifeFile, ReadBackOnFilesTheEngineWrote) {
    const auto expected = expectedLife();
    struct Row {
        const char* what;
        const Section* section;
        std::function<void(ProjectData&)> change;
        LifeGroups groups;
    };
    const Row rows[] = {
        {"bitumen-treated base", &kSections[1], [](ProjectData&) {}, {true, true, true}},
        // FULL AC chosen after a structure with a bitumen-treated base: the structure switch put 0
        // into the base material, the materials form still has "BITUMEN T.B." selected.
        {"FULL AC after one", &kSections[4], [](ProjectData& d) { d.PavementLayers.LayerMaterial[2] = 0; }, {true, true, false}},
        // Past traffic that the existing pavement carries without an overlay.
        {"no overlay", &kSections[0], [](ProjectData& d) { d.TrafficData[PastEsals] = 1000; }, {false, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A RunFolder per row gives each engine run an empty folder. The previous row's folder is
        // destroyed at the end of its iteration, which matters because all of them share one path.
        RunFolder folder;
        ProjectData d = project(*row.section);
        row.change(d);
        folder.runEngine(d, controls(*row.section));
        const OverlayRead o = readOverlayResult(folder.path() / kOverlayFile);
        ASSERT_TRUE(o.result) << o.problem;
        SharedState s;
        s.OverlayResult = *o.result;
        // The groups come from the project's own material number, so the "FULL AC after one" row,
        // whose base material was set to 0, expects no bitumen-base group.
        const LifeGroups g = lifeGroups(s.OverlayResult, d.PavementLayers.LayerMaterial[2]);
        EXPECT_EQ(g.overlay, row.groups.overlay);
        EXPECT_EQ(g.oldAsphalt, row.groups.oldAsphalt);
        EXPECT_EQ(g.bitumenBase, row.groups.bitumenBase);
        ASSERT_TRUE(readBackStrains(folder.path(), d, s));
        const std::vector<Expected> got = records(s.StrainResult, g);

        const auto e = expected.find(row.section->name);
        if (row.groups.overlay) {
            ASSERT_NE(e, expected.end());
            ASSERT_EQ(got.size(), e->second.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].depth, e->second[i].depth, 1e-3) << "record " << i;
                // Depths must match within 0.001, and strains within 0.5 per cent of the expected
                // value; an expected strain of 83.0 may be off by 0.415.
                EXPECT_NEAR(got[i].strain, e->second[i].strain, 0.005 * std::fabs(e->second[i].strain)) << "record " << i;
            }
            continue;
        }
        // No overlay: nothing for the overlay; the old asphalt's depth counts from the existing
        // surface (4 in less 0.01), the subgrade's lies below the nominal 0.02 in overlay and all
        // layers (0.02 + 4 + 8 + 10 + 0.02).
        const StrainResultRecord& r = s.StrainResult;
        // Groups that are off leave their depths at 0, and the overlay strain stays 0 in every
        // season.
        EXPECT_EQ(r.DepthZ1, Value(0));
        EXPECT_EQ(r.DepthZ3, Value(0));
        EXPECT_NEAR(r.DepthZ2.number(), 3.99, 1e-3);
        EXPECT_NEAR(r.DepthZ4.number(), 22.04, 1e-3);
        for (int season = 1; season <= 4; ++season) {
            EXPECT_EQ(r.StrainEt1[season], Value(0));
            EXPECT_GT(r.StrainEt2[season].number(), 0);
            EXPECT_LT(r.StrainEc[season].number(), 0);  // compression at the top of the subgrade
            EXPECT_GT(r.LifeNr[season].number(), 0);
        }
    }
}

// For every section, the engine's moduli file is read with the section's layer count and must hold
// a positive modulus for each season and layer. Read with any other count it must be refused. The
// count tried is 4 for a five-layer section and one more otherwise, so a three-layer file is also
// tried as four.
TEST(ModuliFile, FourLinesOfOneModulusPerLayer) {
    for (const Section& section : kSections) {
        SCOPED_TRACE(section.name);
        RunFolder folder;
        ProjectData d = project(section);
        folder.runEngine(d, controls(section));
        const int layers = static_cast<int>(section.layers.size());
        const auto m = readSeasonModuli(folder.path() / kModuliFile, layers);
        ASSERT_TRUE(m);
        for (int season = 0; season < 4; ++season)
            for (int i = 0; i < layers; ++i) EXPECT_GT(m->psi[season][i], 0) << season << " " << i;
        // The file of another structure is refused.
        EXPECT_FALSE(readSeasonModuli(folder.path() / kModuliFile, layers == 5 ? 4 : layers + 1));
    }

    RunFolder folder;
    // Three moduli a line, read below with 3 layers. 0.457E+05 is 45700, the second modulus of
    // each line.
    const std::string line = "         0.350E+06   0.457E+05   0.200E+05   \r\n";
    struct Row {
        const char* what;
        std::string bytes;
        bool read;
    };
    const Row rows[] = {
        {"four lines", line + line + line + line, true},
        {"no last line end", line + line + line + line.substr(0, line.size() - 2), true},
        {"three lines", line + line + line, false},
        {"five lines", line + line + line + line + line, false},
        {"a short line", line + line + line + "  0.350E+06   0.457E+05\r\n", false},
        {"asterisks", line + line + line + "  0.350E+06  **********   0.200E+05\r\n", false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        folder.write(kModuliFile, row.bytes);
        const auto m = readSeasonModuli(folder.path() / kModuliFile, 3);
        EXPECT_EQ(m.has_value(), row.read) << row.what;
        // psi is indexed by season from 0 and then by layer from 0, so [3][1] is the fourth line's
        // second modulus.
        if (m) { EXPECT_EQ(m->psi[3][1], 45700) << row.what; }
    }
}

// The engine writes single-precision values only: a number beyond that range, or beyond any
// double, is no result of a run and is refused rather than shown as an infinity. Only a regular
// file of at most kMaxOutputFileBytes is read.
TEST(EngineOutputs, RefuseValuesAndFilesNoRunWrites) {
    const std::string overlayTail = "   0.45000   0.00000   0.12345   0.25000\r\n";
    // Four records of depth 10.5, the given strain and a life of 1E+06, one per season, which is
    // exactly what the subgrade-only groups call for.
    const auto life = [](const std::string& value) {
        std::string out;
        for (int s = 0; s < 4; ++s) out += " 10.5  " + value + "  1E+06\r\n";
        return out;
    };
    // Three good lines, then a fourth whose second modulus is the value under test.
    const auto moduli = [](const std::string& value) {
        const std::string line = "         0.350E+06   0.457E+05   0.200E+05   \r\n";
        return line + line + line + "         0.350E+06   " + value + "   0.200E+05   \r\n";
    };
    const LifeGroups subgradeOnly{false, false, false};
    struct Row {
        const char* what;
        const char* file;
        std::string bytes;
        bool read;
    };
    // 3.40282E+38 lies within single precision and 3.40283E+38 beyond it, so the first two rows
    // fix the bound to the last digit. An exponent too small for a double is read; one too large
    // is refused.
    const Row rows[] = {
        {"overlay: largest single", kOverlayFile, " 3.50   3.40282E+38" + overlayTail, true},
        {"overlay: beyond single", kOverlayFile, " 3.50   3.40283E+38" + overlayTail, false},
        {"overlay: beyond any double", kOverlayFile, " 3.50   10E9223372036854775807" + overlayTail, false},
        {"overlay: too small for a double", kOverlayFile, " 3.50   .01E-9223372036854775807" + overlayTail, true},
        {"life: largest single", kLifeFile, life("-3.40282E+38"), true},
        {"life: beyond single", kLifeFile, life("-1E+39"), false},
        {"life: beyond any double", kLifeFile, life("1E+309"), false},
        {"moduli: largest single", kModuliFile, moduli("0.340E+39"), true},
        {"moduli: beyond single", kModuliFile, moduli("0.100E+40"), false},
        {"moduli: beyond any double", kModuliFile, moduli("10E9223372036854775807"), false},
    };
    RunFolder folder;
    // The life reader gets the subgrade-only groups and the moduli reader gets 3 layers, matching
    // the four records and three moduli the helpers above write.
    const auto reads = [&](const std::string& file, const std::filesystem::path& path) {
        if (file == kOverlayFile) return readOverlayResult(path).result.has_value();
        if (file == kLifeFile) return readStrainResult(path, subgradeOnly).has_value();
        return readSeasonModuli(path, 3).has_value();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        folder.write(row.file, row.bytes);
        EXPECT_EQ(reads(row.file, folder.path() / row.file), row.read);
        // Each refused overlay row must be reported as NotNumber, not as a missing file.
        if (!row.read && row.file == std::string(kOverlayFile)) {
            EXPECT_EQ(readOverlayResult(folder.path() / row.file).kind, OutputProblem::NotNumber);
        }
    }

    // Bounds: for each reader, a good file padded to kMaxOutputFileBytes is read, while one padded
    // a byte beyond it is refused, and so is every path notRegularFiles makes.
    korvex::testing::ScratchFolder scratch("korvex_outputs_bounds");
    const auto special = korvex::testing::notRegularFiles(scratch);
    const std::pair<const char*, std::string> good[] = {
        {kOverlayFile, " 3.50   0.91234" + overlayTail}, {kLifeFile, life("-200")}, {kModuliFile, moduli("0.457E+05")}};
    for (const auto& [file, bytes] : good) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(reads(file, scratch.file("largest", korvex::testing::paddedTo(bytes, kMaxOutputFileBytes))));
        EXPECT_FALSE(reads(file, scratch.file("larger", korvex::testing::paddedTo(bytes, kMaxOutputFileBytes + 1))));
        for (const auto& [what, path] : special) {
            SCOPED_TRACE(what);
            EXPECT_FALSE(reads(file, path));
        }
    }
    // outputProblem reports a file one byte over the bound as Missing, though the file exists and
    // holds only blanks.
    EXPECT_EQ(outputProblem(scratch.file("larger", std::string(kMaxOutputFileBytes + 1, ' '))), OutputProblem::Missing);
}
