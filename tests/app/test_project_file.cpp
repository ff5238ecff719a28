// The project file: its layout written byte for byte, read back, and its failures.
#include "app/project_file.h"
#include "tests/support/unreadable_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

// Test messages show a project file as its lines.
void PrintTo(const ProjectFile& f, std::ostream* os) { *os << "\n" << formatProjectFile(f); }

namespace {

std::string fixture(const char* name) { return textfile::readFile(fs::path(KORVEX_TEST_DATA) / name); }

std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
    return out;
}

// The file's bytes with its line `line` (counted from 1) replaced by `text`.
std::string withLine(const std::string& bytes, std::size_t line, const std::string& text) {
    std::vector<std::string> l = lines(bytes);
    l[line - 1] = text;
    std::string out;
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

// The worked example's file with its line `line` replaced by `text`.
std::string exampleWithLine(std::size_t line, const std::string& text) {
    return withLine(fixture("full_ac.inp"), line, text);
}

// A single-location "FULL AC" section, both criteria on with the library models 6 and 3, not
// reverted to gravel: the record as the data entry leaves it.
struct Example {
    ProjectData data;
    SharedState shared;
    SaveControls controls;
};

Example fullAcExample() {
    Example e;
    ProjectData& d = e.data;
    PavementLayersRecord& p = d.PavementLayers;
    d.InputMode = 0;
    d.ThicknessIncrement = 0.5;
    d.PavementTemp = 77;
    d.OverlayModulusTemp = 70;
    const double traffic[] = {4500, 13.5, 80, 1000000, 0, 18.4, 4};
    for (int i = 0; i < 7; ++i) d.TrafficData[i] = traffic[i];
    const double factors[][4] = {{1.2, 0.8, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {30, 55, 75, 50}, {3, 3, 3, 3}};
    for (int s = 0; s < 4; ++s) {
        d.SeasonData.SubgradeSeasonFactor[s] = factors[0][s];
        d.SeasonData.BaseSeasonFactor[s] = factors[1][s];
        d.SeasonData.TrafficSeasonFactor[s] = factors[2][s];
        d.SeasonData.SeasonAirTemp[s] = factors[3][s];
        d.SeasonData.SeasonMonths[s] = factors[4][s];
    }
    p.NumLayers = 3;
    p.SubgradeIndex = 2;
    p.StructureOption = {0, 0, 1};
    p.LayerModulus = {500, 400, 10};
    p.LayerPoisson = {0.35, 0.35, 0.45};
    p.LayerMaterial[2] = 0;
    d.SubgradeMaterialNo = 3;
    p.SubgradeK = {0, 0};
    p.LayerThickness = {2, 6};
    d.OverlayMix = {11, 5};
    d.OldAcMix = {11, 5};
    d.CrackIndex = 2;
    d.ModelChoice = {1, 1, 6, 3, 0.0042013, 3.291, 0.854, 1.365e-9, 4.477};
    d.FailureMode = 3;
    d.ClimaticZone = 3;
    d.SoilClass = 2;
    d.SectionDescription = "Test section A";
    d.GravelModulus = 0;
    d.TempSlope = 0.12692;
    e.shared.PaveLoadCount = 1;
    e.shared.GenLoadCount = 1;
    e.shared.MatLoadCount = 1;
    e.shared.PastTrafficIncluded = 0;
    e.shared.EtfPath = Value();
    e.controls.structureSelected = {false, false, true};
    return e;
}

TEST(ProjectFile, FullAcExampleWrittenByteForByte) {
    const Example e = fullAcExample();
    const std::string bytes = formatProjectFile(projectFileToSave(e.data, e.shared, e.controls));
    const std::string expected = fixture("full_ac.inp");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(lines(bytes), lines(expected));  // names the line that differs
    EXPECT_EQ(lines(bytes).size(), 35u);
}

TEST(ProjectFile, FullAcExampleReadBackIntoEqualValues) {
    const Example e = fullAcExample();
    const ProjectFile file = parseProjectFile(fixture("full_ac.inp"));
    EXPECT_EQ(file, projectFileToSave(e.data, e.shared, e.controls));

    ProjectData loaded;
    SharedState shared;
    applyProjectFile(file, loaded, shared);
    ProjectData expected = e.data;
    // The library models' coefficients are not in the file; they stay as they were.
    auto& m = expected.ModelChoice;
    m.FatigueF1 = m.FatigueF2 = m.FatigueF3 = m.RuttingF4 = m.RuttingF5 = Value();
    EXPECT_EQ(loaded.PavementLayers, expected.PavementLayers);
    EXPECT_EQ(loaded.SeasonData, expected.SeasonData);
    EXPECT_EQ(loaded.ModelChoice, expected.ModelChoice);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(shared, e.shared);
}

TEST(ProjectFile, LfOnlyAndCommaSeparatedFilesReadTheSame) {
    const std::string crlf = fixture("full_ac.inp");
    std::string lf, commas;
    for (const std::string& line : lines(crlf)) {
        lf += line + "\n";
        std::istringstream items(line);
        std::string item, joined;
        while (items >> item) joined += (joined.empty() ? "" : ",") + item;
        commas += (line == "Test section A" ? line : "\t" + joined) + "\r\n";
    }
    EXPECT_EQ(parseProjectFile(lf), parseProjectFile(crlf));
    EXPECT_EQ(parseProjectFile(commas), parseProjectFile(crlf));
}

TEST(ProjectFile, EveryShorterFileFailsToRead) {
    const std::string bytes = fixture("full_ac.inp");
    // Each cut at a line end loses at least the last item; the last line's CR LF alone is the
    // empty moduli-and-thickness path.
    for (std::size_t cut = bytes.size() - 2; cut > 0; --cut) {
        if (bytes[cut - 1] != '\n') continue;
        SCOPED_TRACE(cut);
        EXPECT_THROW(parseProjectFile(bytes.substr(0, cut)), textfile::Error);
    }
}

TEST(ProjectFile, BadLayerCountOrNumberFailsToRead) {
    const auto with = exampleWithLine;
    EXPECT_THROW(parseProjectFile(with(10, " 7 ")), textfile::Error);   // past the layer boxes
    EXPECT_THROW(parseProjectFile(with(10, " 2.5 ")), textfile::Error);
    EXPECT_THROW(parseProjectFile(with(11, " 500  x35 ")), textfile::Error);
    EXPECT_THROW(parseProjectFile(with(34, "slope")), textfile::Error);
    EXPECT_THROW(loadProjectFile("/nonexistent/project.inp"), textfile::Error);
}

// A section of n layers with a distinct value in every layer item, so that lines in the wrong
// order show.
Example layered(int n) {
    Example e = fullAcExample();
    PavementLayersRecord& p = e.data.PavementLayers;
    p.NumLayers = n;
    p.SubgradeIndex = n - 1;
    for (int i = 0; i < n; ++i) {
        p.LayerModulus[i] = 100 + i;
        p.LayerPoisson[i] = std::array{0.31, 0.32, 0.33, 0.34, 0.35}[i];
        if (i < n - 1) p.LayerThickness[i] = 1 + i;
    }
    // A bitumen-treated base, a linear subbase and a fine-grained subgrade, as the materials form
    // stores them: codes unlike the choice numbers.
    p.LayerMaterial[2] = 5;
    p.LayerMaterial[3] = 0;
    p.LayerMaterial[n - 1] = 3;
    p.BaseK = {71, 72};
    p.SubbaseK = {81, 82};
    p.SubgradeK = {91, 92};
    e.data.BaseMaterialNo = 4;
    e.data.SubbaseMaterialNo = 2;
    e.data.SubgradeMaterialNo = 1;
    e.controls.structureSelected = {n == 5, n == 4, n == 3};
    return e;
}

TEST(ProjectFile, LayerGroupsInFileOrder) {
    struct Case {
        int n;
        std::vector<std::string> group;  // lines 11 up to the first mix line
    };
    const Case cases[] = {
        {5,
         {" 100  .31 ", " 101  .32 ", " 102  .33 ", " 103  .34 ", " 104  .35 ",  // layers
          " 5 ", " 0 ", " 3 ",                                                   // material codes
          " 1 ", " 2 ", " 4 ",                                                   // subgrade, subbase, base
          " 71  72 ", " 81  82 ", " 91  92 ",                                    // base, subbase, subgrade
          " 1 ", " 2 ", " 3 ", " 4 "}},                                          // thicknesses
        {4,
         {" 100  .31 ", " 101  .32 ", " 102  .33 ", " 103  .34 ", " 5 ", " 3 ", " 1 ", " 4 ", " 71  72 ",
          " 91  92 ", " 1 ", " 2 ", " 3 "}},
        {3, {" 100  .31 ", " 101  .32 ", " 102  .33 ", " 3 ", " 1 ", " 91  92 ", " 1 ", " 2 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const Example e = layered(c.n);
        const ProjectFile file = projectFileToSave(e.data, e.shared, e.controls);
        const auto l = lines(formatProjectFile(file));
        ASSERT_EQ(l.size(), 5u * c.n + 20);
        EXPECT_EQ(std::vector<std::string>(l.begin() + 10, l.begin() + 10 + c.group.size()), c.group);
        EXPECT_EQ(l[10 + c.group.size()], " 11            5 ");
        EXPECT_EQ(parseProjectFile(formatProjectFile(file)), file);
    }
}

// The items that the load reads only as whole numbers in the ranges the save writes, or (the
// material codes) only as the forms leave them beside the material numbers.
enum class Item {
    DesignCase, ThicknessIncrement, LayerCount, BaseCode, SubbaseCode, SubgradeCode, SubgradeNo, SubbaseNo,
    BaseNo, Criteria, Models, FailureMode, Zone, SoilClass,
};

// The line (from 1) of an item in a file of n layers with both criteria on, library models and
// no gravel modulus line; 0 when such a file has no such item.
int itemLine(Item item, int n) {
    const int codes = 9 + n;            // + layer index: the code lines follow the n layer lines
    const int numbers = codes + n;      // the subgrade's number, then the subbase's, then the base's
    const int tail = 5 * n;             // the lines after the thicknesses shift by 5 a layer
    switch (item) {
    case Item::DesignCase: return 1;
    case Item::ThicknessIncrement: return 2;
    case Item::LayerCount: return 10;
    case Item::BaseCode: return n >= 4 ? codes + 2 : 0;
    case Item::SubbaseCode: return n == 5 ? codes + 3 : 0;
    case Item::SubgradeCode: return codes + n - 1;
    case Item::SubgradeNo: return numbers;
    case Item::SubbaseNo: return n == 5 ? numbers + 1 : 0;
    case Item::BaseNo: return n == 5 ? numbers + 2 : n == 4 ? numbers + 1 : 0;
    case Item::Criteria: return tail + 7;
    case Item::Models: return tail + 8;
    case Item::FailureMode: return tail + 9;
    case Item::Zone: return tail + 14;
    case Item::SoilClass: return tail + 15;
    }
    return 0;
}

// Each row changes one line of a 3-, 4- and 5-layer file. A row that reads must change that one
// item and nothing else: the file read and saved again differs from the one before in that line
// only. A row that is refused must be refused for its own reason: the message names the line and
// the item it is about (`at`, the changed item unless given), so that a refusal that comes later
// for another reason does not pass for it.
TEST(ProjectFile, ReadsCountsCodesAndOptionNumbersOnlyInTheirRanges) {
    struct Row {
        Item item;
        const char* text;
        const char* refusal;  // the message after "line <n>: "; nullptr when the file reads
        std::optional<Item> at = std::nullopt;
    };
    const char* const tooLarge = " 10E9223372036854775807 ";  // no double holds it: no number
    const char* const tooSmall = " .01E-9223372036854775807 ";  // too small for a double: 0
    const Row rows[] = {
        {Item::DesignCase, " 1 ", nullptr},
        {Item::DesignCase, " 2 ", "the design case 2 is not a whole number from 0 to 1"},
        {Item::DesignCase, "-1 ", "the design case -1 is not a whole number from 0 to 1"},
        {Item::ThicknessIncrement, tooLarge, "\"10E9223372036854775807\" is not a number"},
        {Item::ThicknessIncrement, "-.01E-9223372036854775807 ", nullptr},
        {Item::LayerCount, " 6 ", "the layer count 6 is not a whole number from 3 to 5"},
        {Item::LayerCount, " 2 ", "the layer count 2 is not a whole number from 3 to 5"},
        {Item::LayerCount, " 0 ", "the layer count 0 is not a whole number from 3 to 5"},
        {Item::LayerCount, "-3E+09 ", "the layer count -3000000000 is not a whole number from 3 to 5"},
        {Item::LayerCount, "-1E+300 ", "the layer count -1E+300 is not a whole number from 3 to 5"},
        {Item::LayerCount, " 3.5 ", "the layer count 3.5 is not a whole number from 3 to 5"},
        // Material codes: 0 and 2 in every place; 3 wherever a change of structure leaves the
        // subgrade's "FINE"; treated bases only in the base's place, with their own choice numbers.
        {Item::SubgradeCode, " 2 ", nullptr},
        {Item::SubgradeCode, " 0 ", nullptr},
        {Item::BaseCode, " 2 ", nullptr},
        {Item::BaseCode, " 3 ", nullptr},
        {Item::SubbaseCode, " 3 ", nullptr},
        {Item::SubbaseCode, " 2 ", nullptr},
        {Item::SubgradeCode, " 5 ", "the subgrade material code 5 is a treated base's, which only the base can be"},
        {Item::SubgradeCode, " 4 ", "the subgrade material code 4 is a treated base's, which only the base can be"},
        {Item::SubbaseCode, " 5 ", "the subbase material code 5 is a treated base's, which only the base can be"},
        {Item::SubbaseCode, " 4 ", "the subbase material code 4 is a treated base's, which only the base can be"},
        {Item::BaseCode, " 4 ", "the base material code 4 goes with the base material number 3, not 4"},
        {Item::BaseNo, " 3 ", "the base material code 5 goes with the base material number 4, not 3", Item::BaseCode},
        {Item::BaseNo, " 0 ", "the base material code 5 goes with the base material number 4, not 0", Item::BaseCode},
        {Item::SubgradeNo, " 0 ",
         "the subgrade material code 3 is written only by the subgrade's choice \"FINE\", but the subgrade "
         "material number is 0",
         Item::SubgradeCode},
        {Item::SubgradeCode, " 1 ", "the subgrade material code 1 is none of the codes 0, 2, 3, 4 and 5"},
        {Item::BaseCode, " 1 ", "the base material code 1 is none of the codes 0, 2, 3, 4 and 5"},
        {Item::SubbaseCode, " 1 ", "the subbase material code 1 is none of the codes 0, 2, 3, 4 and 5"},
        {Item::SubgradeCode, " 6 ", "the subgrade material code 6 is not a whole number from 0 to 5"},
        {Item::BaseCode, "-1 ", "the base material code -1 is not a whole number from 0 to 5"},
        {Item::SubbaseCode, " 1E+300 ", "the subbase material code 1E+300 is not a whole number from 0 to 5"},
        // Material numbers: each layer's own list.
        {Item::SubgradeNo, " 2 ", nullptr},
        {Item::SubgradeNo, " 3 ", nullptr},
        {Item::SubgradeNo, " 4 ", "the subgrade material number 4 is not a whole number from 0 to 3"},
        {Item::SubgradeNo, " 2.5 ", "the subgrade material number 2.5 is not a whole number from 0 to 3"},
        {Item::SubbaseNo, " 1 ", nullptr},
        {Item::SubbaseNo, " 0 ", nullptr},
        {Item::SubbaseNo, " 3 ", "the subbase material number 3 is not a whole number from 0 to 2"},
        {Item::BaseNo, " 5 ", "the base material number 5 is not a whole number from 0 to 4"},
        {Item::Criteria, " 2             1 ", "the fatigue criterion 2 is not a whole number from 0 to 1"},
        {Item::Criteria, " 1            -1 ", "the rutting criterion -1 is not a whole number from 0 to 1"},
        {Item::Models, " 8             5 ", nullptr},
        {Item::Models, " 10            3 ", "the fatigue model 10 is not a whole number from 0 to 9"},
        {Item::Models, " 6             7 ", "the rutting model 7 is not a whole number from 0 to 6"},
        {Item::FailureMode, " 0 ", nullptr},
        {Item::FailureMode, " 4 ", "the failure mode 4 is not a whole number from 0 to 3"},
        {Item::FailureMode, " 1.5 ", "the failure mode 1.5 is not a whole number from 0 to 3"},
        {Item::Zone, " 6 ", nullptr},
        {Item::Zone, "", nullptr},  // no value: read as the save writes it, 0
        {Item::Zone, tooSmall, nullptr},
        {Item::Zone, " 7 ", "the climatic zone 7 is not a whole number from 0 to 6"},
        {Item::Zone, "-1 ", "the climatic zone -1 is not a whole number from 0 to 6"},
        {Item::Zone, tooLarge, "\"10E9223372036854775807\" is not a number"},
        {Item::SoilClass, " 4 ", nullptr},
        {Item::SoilClass, " 5 ", "the soil class 5 is not a whole number from 0 to 4"},
    };
    for (int n = 3; n <= 5; ++n) {
        const Example e = layered(n);
        const std::string example = formatProjectFile(projectFileToSave(e.data, e.shared, e.controls));
        ASSERT_NO_THROW(parseProjectFile(example)) << n << " layers";
        for (const Row& row : rows) {
            const int line = itemLine(row.item, n);
            if (line == 0) continue;
            SCOPED_TRACE(std::to_string(n) + " layers, line " + std::to_string(line) + ": \"" + row.text + "\"");
            const std::string changed = withLine(example, line, row.text);
            if (!row.refusal) {
                std::vector<std::string> expected = lines(example), saved;
                ASSERT_NO_THROW(saved = lines(formatProjectFile(parseProjectFile(changed))));
                ASSERT_EQ(saved.size(), expected.size());
                saved[line - 1] = expected[line - 1];
                EXPECT_EQ(saved, expected);
                continue;
            }
            try {
                parseProjectFile(changed);
                ADD_FAILURE() << "read";
            } catch (const textfile::Error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "line " + std::to_string(itemLine(row.at.value_or(row.item), n)) + ": " + row.refusal);
            }
        }
    }
}

// A project file must be a regular file of at most kMaxProjectFileBytes.
TEST(ProjectFile, ReadsOnlyRegularFilesWithinTheirBound) {
    korvex::testing::ScratchFolder folder("korvex_project_file_read");
    const std::string good = fixture("full_ac.inp");
    EXPECT_EQ(loadProjectFile(folder.file("largest.inp", korvex::testing::paddedTo(good, kMaxProjectFileBytes))),
              parseProjectFile(good));
    EXPECT_THROW(loadProjectFile(folder.file("larger.inp", korvex::testing::paddedTo(good, kMaxProjectFileBytes + 1))),
                 textfile::Error);
    for (const auto& [what, path] : korvex::testing::notRegularFiles(folder)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(loadProjectFile(path), textfile::Error);
    }
}

TEST(ProjectFile, OtherLayerCountsHaveNoMaterialLines) {
    Example e = layered(3);
    e.data.PavementLayers.NumLayers = 2;
    e.data.PavementLayers.SubgradeIndex = 1;
    const ProjectFile file = projectFileToSave(e.data, e.shared, e.controls);
    const auto l = lines(formatProjectFile(file));
    ASSERT_EQ(l.size(), 30u);
    EXPECT_EQ(std::vector<std::string>(l.begin() + 9, l.begin() + 14),
              (std::vector<std::string>{" 2 ", " 100  .31 ", " 101  .32 ", " 1 ", " 11            5 "}));
    EXPECT_FALSE(file.LayerMaterial[2].has_value());
    EXPECT_FALSE(file.SubgradeMaterialNo.has_value());
    EXPECT_FALSE(file.SubgradeK[0].has_value());
    // No structure has two layers: such a file is not read back.
    EXPECT_THROW(parseProjectFile(formatProjectFile(file)), textfile::Error);
}

TEST(ProjectFile, ModelBlockByCriteriaAndModels) {
    struct Case {
        int fatigue, rutting;  // criteria
        int fatigueModel, ruttingModel;
        std::vector<std::string> block;  // the lines between the criteria line and the failure mode
    };
    const std::string f123 = "1E-05         3             .5";
    const std::string f45 = "4.320E-03      4.477";
    const Case cases[] = {
        {1, 1, 6, 3, {" 6             3 "}},
        {1, 1, 9, 6, {" 9             6 ", " 1E-05         3             .5           4.320E-03      4.477 "}},
        {1, 1, 9, 3, {" 9             3 ", " " + f123 + " "}},
        {1, 1, 2, 6, {" 2             6 ", f45 + " "}},
        {0, 1, 9, 2, {" 2 "}},
        {0, 1, 9, 6, {" 6 ", f45 + " "}},
        {1, 0, 0, 6, {" 0 "}},
        {1, 0, 9, 6, {" 9 ", " " + f123 + " "}},
        {0, 0, 9, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fatigue) + std::to_string(c.rutting) + " " + std::to_string(c.fatigueModel) +
                     std::to_string(c.ruttingModel));
        Example e = fullAcExample();
        e.data.ModelChoice = {c.fatigue, c.rutting, c.fatigueModel, c.ruttingModel, 1e-5, 3, 0.5, "4.320E-03", 4.477};
        const ProjectFile file = projectFileToSave(e.data, e.shared, e.controls);
        const auto l = lines(formatProjectFile(file));
        ASSERT_EQ(l.size(), 34 + c.block.size());
        EXPECT_EQ(std::vector<std::string>(l.begin() + 22, l.begin() + 22 + c.block.size()), c.block);
        EXPECT_EQ(l[22 + c.block.size()], " 3 ");  // failure mode

        // Read back: the models the file holds, the coefficients as numbers; the other
        // criterion's model becomes the Asphalt Institute model.
        ProjectData loaded = e.data;
        SharedState shared;
        applyProjectFile(parseProjectFile(formatProjectFile(file)), loaded, shared);
        const ModelChoiceRecord& m = loaded.ModelChoice;
        EXPECT_EQ(m.FatigueModel, c.fatigue == 1 ? c.fatigueModel : c.rutting == 1 ? 6 : c.fatigueModel);
        EXPECT_EQ(m.RuttingModel, c.rutting == 1 ? c.ruttingModel : c.fatigue == 1 ? 3 : c.ruttingModel);
        if (c.rutting == 1 && c.ruttingModel == 6) {
            EXPECT_EQ(m.RuttingF4, 0.00432);
        }
    }
}

TEST(ProjectFile, TextsItemsAndGravelModulus) {
    Example e = fullAcExample();
    e.data.ModelChoice = {1, 0, 9, 3, "abc", "2.5", 0, 0, 0};
    e.data.SectionDescription = Value();
    e.data.GravelModulus = "50";
    e.controls.revertToGravel = true;
    const std::string bytes = formatProjectFile(projectFileToSave(e.data, e.shared, e.controls));
    const auto l = lines(bytes);
    ASSERT_EQ(l.size(), 37u);
    EXPECT_EQ(l[23], "abc           2.5            0 ");  // texts as typed, no blanks added
    EXPECT_EQ(l[32], "");                                 // no description: an empty line
    EXPECT_EQ(l[33], " 1 ");                              // revert flag
    EXPECT_EQ(l[34], "50");                               // the gravel modulus as typed

    const ProjectFile back = parseProjectFile(bytes);
    EXPECT_EQ(back.FatigueF1, Value("abc"));  // not a number: kept as text
    EXPECT_EQ(back.FatigueF2, Value(2.5));
    EXPECT_EQ(back.SectionDescription, Value());
    EXPECT_EQ(back.GravelModulus, Value(50));

    // Without the revert flag 1 no modulus line is read and the record's modulus becomes 0.
    e.controls.revertToGravel = false;
    ProjectData loaded = e.data;
    SharedState shared;
    applyProjectFile(parseProjectFile(formatProjectFile(projectFileToSave(e.data, e.shared, e.controls))), loaded,
                     shared);
    EXPECT_EQ(loaded.GravelModulus, Value(0));
}

// A typed coefficient or gravel modulus holding a blank, tab or comma is written as the number it
// reads as, so that it stays one item and every item after it reads back in its place.
TEST(ProjectFile, TypedTextsWithSeparatorsStayOneItem) {
    Example e = fullAcExample();
    e.data.ModelChoice = {1, 0, 9, 3, "0,0796", "1.5 E-09", "4\t2", 0, 0};
    e.data.GravelModulus = "60 ksi";
    e.controls.revertToGravel = true;
    const ProjectFile saved = projectFileToSave(e.data, e.shared, e.controls);
    const ProjectFile back = parseProjectFile(formatProjectFile(saved));
    EXPECT_EQ(back.FatigueF1, Value(0.0));
    EXPECT_EQ(back.FatigueF2, Value(1.5E-09));
    EXPECT_EQ(back.FatigueF3, Value(42.0));  // blanks and tabs inside a number are skipped
    EXPECT_EQ(back.GravelModulus, Value(60));
    EXPECT_EQ(back.FailureMode, saved.FailureMode);
    EXPECT_EQ(back.SectionDescription, saved.SectionDescription);
    EXPECT_EQ(back.TempSlope, saved.TempSlope);
    EXPECT_EQ(back.EtfPath, saved.EtfPath);
}

TEST(ProjectFile, DescriptionAndEtfPathReadToTheEndOfTheirLines) {
    struct Case {
        Value description, etfPath;
    };
    const Case cases[] = {
        {"Test, 1", Value()},
        {"I-94, MP 12,5 - 14 , westbound ", "C:\\Data, 2000\\i94,wb.ETF"},
        {",", ","},
        {Value(), "/home/eng/sections, old/a.ETF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.text());
        Example e = fullAcExample();
        e.data.SectionDescription = c.description;
        e.shared.EtfPath = c.etfPath;
        const ProjectFile saved = projectFileToSave(e.data, e.shared, e.controls);
        const ProjectFile back = parseProjectFile(formatProjectFile(saved));
        EXPECT_EQ(back, saved);  // the items after the description keep their places
        EXPECT_EQ(back.RevertFlag, Value(2));
        EXPECT_EQ(back.TempSlope, Value(0.12692));
    }
}

// ---------------------------------------------------------------- texts: save, load, the same data

// The text items of a project: the description, the .ETF path, the coefficients of the
// user-defined models (both criteria on, models 9 and 6) and the gravel modulus (old asphalt
// treated as gravel), so that the file holds every one of them.
enum class TextItem { Description, EtfPath, F1, F2, F3, F4, F5, Gravel };
constexpr TextItem kTextItems[] = {TextItem::Description, TextItem::EtfPath, TextItem::F1, TextItem::F2,
                                   TextItem::F3, TextItem::F4, TextItem::F5, TextItem::Gravel};

Example textsExample() {
    Example e = fullAcExample();
    e.data.ModelChoice = {1, 1, 9, 6, 1e-5, 3, 0.5, 4.32e-3, 4.477};
    e.data.GravelModulus = 60;
    e.controls.revertToGravel = true;
    return e;
}

Value& textItem(Example& e, TextItem item) {
    ModelChoiceRecord& m = e.data.ModelChoice;
    switch (item) {
    case TextItem::Description: return e.data.SectionDescription;
    case TextItem::EtfPath: return e.shared.EtfPath;
    case TextItem::F1: return m.FatigueF1;
    case TextItem::F2: return m.FatigueF2;
    case TextItem::F3: return m.FatigueF3;
    case TextItem::F4: return m.RuttingF4;
    case TextItem::F5: return m.RuttingF5;
    case TextItem::Gravel: return e.data.GravelModulus;
    }
    return e.data.SectionDescription;
}

Value& fileItem(ProjectFile& f, TextItem item) {
    switch (item) {
    case TextItem::Description: return f.SectionDescription;
    case TextItem::EtfPath: return f.EtfPath;
    case TextItem::F1: return *f.FatigueF1;
    case TextItem::F2: return *f.FatigueF2;
    case TextItem::F3: return *f.FatigueF3;
    case TextItem::F4: return *f.RuttingF4;
    case TextItem::F5: return *f.RuttingF5;
    case TextItem::Gravel: return *f.GravelModulus;
    }
    return f.SectionDescription;
}

// Saves the example's record, loads the file into an empty record and compares the whole of
// it with the example's, in which `loaded` holds each text as it must come back.
void expectRoundTrip(const Example& saved, const Example& loaded) {
    const std::string bytes = formatProjectFile(projectFileToSave(saved.data, saved.shared, saved.controls));
    ProjectFile file;
    ASSERT_NO_THROW(file = parseProjectFile(bytes)) << bytes;
    ProjectData data;
    SharedState shared;
    applyProjectFile(file, data, shared);
    EXPECT_EQ(data, loaded.data) << bytes;
    EXPECT_EQ(shared, loaded.shared) << bytes;
}

// Every text loads back as it was typed, or, where the file cannot carry it as typed, in the form
// the save stores: a line break as a blank, without the blanks and tabs at the start of a line's
// text; a coefficient or gravel modulus holding a separator as the number it reads as. A text the
// file carries as typed is written byte for byte.
TEST(ProjectFile, TextsLoadBackAsSaved) {
    struct Row {
        TextItem item;
        Value typed, loaded;
    };
    const Row rows[] = {
        {TextItem::Description, "Test section A", "Test section A"},
        {TextItem::Description, "I-94, MP 12,5 - 14 , westbound ", "I-94, MP 12,5 - 14 , westbound "},
        {TextItem::Description, "\"North\" lane\tand 'south';", "\"North\" lane\tand 'south';"},
        {TextItem::Description, "Caf\u00e9 \u20ac 5", "Caf\u00e9 \u20ac 5"},
        {TextItem::Description, "Test\r\nnorth", "Test north"},
        {TextItem::Description, "Test\nnorth\rsouth\r\n", "Test north south "},
        {TextItem::Description, " \t indented", "indented"},
        {TextItem::Description, "\r\n  second line", "second line"},
        {TextItem::Description, " \t ", Value()},
        {TextItem::Description, "", Value()},
        {TextItem::EtfPath, "/data/route 7", "/data/route 7"},
        {TextItem::EtfPath, "C:\\Data, 2000\\i94,wb", "C:\\Data, 2000\\i94,wb"},
        {TextItem::EtfPath, " /data/lead", "/data/lead"},
        {TextItem::EtfPath, "/data/a\nb", "/data/a b"},
        {TextItem::F1, "abc", "abc"},
        {TextItem::F1, "\"1.5\"", "\"1.5\""},
        {TextItem::F1, "2.5", 2.5},
        {TextItem::F1, "", 0},
        {TextItem::F1, "0,0796", 0},
        {TextItem::F2, "0.07\n96", 0.0796},
        {TextItem::F2, "0.07\r\n96", 0.07},  // a box's number ends at a carriage return
        {TextItem::F3, "1.5 E-09", 1.5e-09},
        {TextItem::F4, "4\t2", 42},
        {TextItem::F5, " 7", 7},
        {TextItem::F5, "x y", 0},
        {TextItem::Gravel, "60 ksi", 60},
        {TextItem::Gravel, "sixty", "sixty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.typed));
        Example saved = textsExample(), loaded = saved;
        textItem(saved, row.item) = row.typed;
        textItem(loaded, row.item) = row.loaded;
        expectRoundTrip(saved, loaded);
        if (row.typed == row.loaded && !row.typed.text().empty()) {
            const std::string bytes = formatProjectFile(projectFileToSave(saved.data, saved.shared, saved.controls));
            EXPECT_NE(bytes.find(textfile::toCp1252(row.typed.text())), std::string::npos);
        }
    }
}

// The same over random texts of blanks, tabs, commas, quotes, line ends and other characters in
// every text item of a file at once, checked against what the load must give back; every other
// item of the file must come back as it was.
TEST(ProjectFile, RandomTextsLoadBackAsSaved) {
    const std::vector<std::string> pieces = {"a", "Z", "0", "7", ".", "-", "E", " ", "\t", ",", ";",  "\"",
                                             "'", "\r", "\n", "\r\n", "\\", "/", "\u00e9", "\u20ac"};
    std::mt19937 random(20000);  // the same texts on every run
    const auto randomText = [&] {
        std::string s;
        for (int k = std::uniform_int_distribution<int>(0, 8)(random); k > 0; --k)
            s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        return s;
    };
    // A line's text: line breaks as blanks, then no blanks or tabs at its start; none left, no value.
    const std::regex lineBreak("\r\n|\r|\n"), leadingBlanks("^[ \t]+");
    const auto lineText = [&](const std::string& typed) -> Value {
        const std::string s = std::regex_replace(std::regex_replace(typed, lineBreak, " "), leadingBlanks, "");
        return s.empty() ? Value() : Value(s);
    };
    // An item among numbers: with a separator, the number it reads as; empty, 0; a number, that
    // number; any other text as it is.
    const auto itemText = [](const std::string& typed) -> Value {
        if (typed.find_first_of(" \t,\r\n") != std::string::npos) return textfile::val(typed);
        if (typed.empty()) return 0;
        if (const auto n = textfile::parseNumber(typed)) return *n;
        return typed;
    };
    const Example e = textsExample();
    const ProjectFile example = projectFileToSave(e.data, e.shared, e.controls);
    for (int round = 0; round < 3000; ++round) {
        ProjectFile saved = example, loaded = example;
        for (TextItem item : kTextItems) {
            const std::string typed = randomText();
            const bool line = item == TextItem::Description || item == TextItem::EtfPath;
            fileItem(saved, item) = typed;
            fileItem(loaded, item) = line ? lineText(typed) : itemText(typed);
        }
        const std::string bytes = formatProjectFile(saved);
        ProjectFile back;
        ASSERT_NO_THROW(back = parseProjectFile(bytes)) << bytes;
        ASSERT_EQ(back, loaded) << bytes;
    }
}

TEST(ProjectFile, EveryNumberRoundTripsThroughItsFifteenDigits) {
    const double largest = std::numeric_limits<double>::max();
    const double values[] = {largest,
                             -largest,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -1e-300,
                             1.0 / 3,
                             123456789012345678.0};
    Example e = fullAcExample();
    for (std::size_t i = 0; i < std::size(values); ++i) e.data.TrafficData[i] = values[i];
    e.data.PavementLayers.LayerModulus[0] = largest;
    e.data.GravelModulus = -largest;
    e.controls.revertToGravel = true;
    const std::string bytes = formatProjectFile(projectFileToSave(e.data, e.shared, e.controls));
    EXPECT_EQ(lines(bytes)[10], " 1.79769313486232E+308  .35 ");
    const ProjectFile back = parseProjectFile(bytes);
    EXPECT_EQ(back.TrafficData[0], Value(largest));
    EXPECT_EQ(back.TrafficData[1], Value(-largest));
    EXPECT_EQ(back.LayerModulus[0], Value(largest));
    EXPECT_EQ(back.GravelModulus, Value(-largest));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textfile::generalForm(back.TrafficData[i].number()), textfile::generalForm(values[i]));
    }
    EXPECT_EQ(formatProjectFile(back), bytes);  // saved again, the same file
}

TEST(ProjectFile, SaveNormalisesTheModelChoice) {
    struct Case {
        Value stored;
        bool ticked;
        Value written;
    };
    const Case cases[] = {{1, false, 0}, {0, true, 1}, {Value(), false, 0}, {Value(), true, 1}, {"", true, 1}};
    for (const auto& c : cases) {
        ProjectData d;
        d.ModelChoice.FatigueCriterion = c.stored;
        d.ModelChoice.RuttingCriterion = c.stored;
        normaliseModelChoice(d, c.ticked, c.ticked);
        EXPECT_EQ(d.ModelChoice.FatigueCriterion, c.written);
        EXPECT_EQ(d.ModelChoice.RuttingCriterion, c.written);
        EXPECT_EQ(d.ModelChoice.FatigueModel, Value(6));
        EXPECT_EQ(d.ModelChoice.RuttingModel, Value(3));
    }
    ProjectData d;
    d.ModelChoice.FatigueModel = 2;
    d.ModelChoice.RuttingModel = 0;
    normaliseModelChoice(d, true, true);
    EXPECT_EQ(d.ModelChoice.FatigueModel, Value(2));
    EXPECT_EQ(d.ModelChoice.RuttingModel, Value(0));
}

TEST(ProjectFile, SavedRightAfterStartUp) {
    ProjectData d;
    SharedState shared;
    applyMainWindowStartValues(d, shared);
    normaliseModelChoice(d, false, false);
    const std::string bytes = formatProjectFile(projectFileToSave(d, shared, {}));
    const auto l = lines(bytes);
    ASSERT_EQ(l.size(), 44u);
    EXPECT_EQ(l[0], " 0 ");     // no design case: written as 0
    EXPECT_EQ(l[3], " 0  0  0  0  0  0  0 ");  // no traffic
    EXPECT_EQ(l[9], " 5 ");     // five layers ...
    for (int i = 10; i < 15; ++i) EXPECT_EQ(l[i], " 0  0 ") << i;  // ... five layer lines
    EXPECT_EQ(l[15], " 0 ");    // material codes of a five-layer structure
    EXPECT_EQ(l[26], " 0 ");    // thicknesses: four of five layers
    EXPECT_EQ(l[28], " 11            5 ");  // mix
    EXPECT_EQ(l[30], " 0 ");    // crack index
    EXPECT_EQ(l[31], " 0             0 ");  // criteria; no model lines
    EXPECT_EQ(l[32], " 0 ");    // failure mode
    EXPECT_EQ(l[33], " 0             0             0 ");  // load counters
    EXPECT_EQ(l[34], " 0 ");    // structure options
    EXPECT_EQ(l[39], " 1 ");    // past traffic included
    EXPECT_EQ(l[40], "");       // no description
    EXPECT_EQ(l[41], " 2 ");    // not reverted to gravel
    EXPECT_EQ(l[43], "");       // no moduli-and-thickness file

    // It loads back, into a record that saves as the same file.
    const ProjectFile back = parseProjectFile(bytes);
    EXPECT_EQ(back.NumLayers, Value(5));
    EXPECT_EQ(back.LayerModulus[4], Value(0));
    EXPECT_EQ(back.SectionDescription, Value());
    ProjectData loaded;
    SharedState loadedShared;
    applyProjectFile(back, loaded, loadedShared);
    SaveControls controls;
    for (int i = 0; i < 3; ++i) controls.structureSelected[i] = loaded.PavementLayers.StructureOption[i].number() == 1;
    EXPECT_EQ(formatProjectFile(projectFileToSave(loaded, loadedShared, controls)), bytes);
}

TEST(ProjectFile, SubgradeIndexDecidesTheLayerLinesOnceSet) {
    Example e = layered(5);
    e.data.PavementLayers.SubgradeIndex = 2;  // as the pavement window left it
    const auto l = lines(formatProjectFile(projectFileToSave(e.data, e.shared, e.controls)));
    EXPECT_EQ(l[12], " 102  .33 ");
    EXPECT_EQ(l[13], " 5 ");  // the material codes follow at once
}

TEST(ProjectFile, MetricUnits) {
    Example e = layered(5);
    PavementLayersRecord& p = e.data.PavementLayers;
    p.LayerModulus[0] = 500;
    p.LayerThickness[0] = 3;
    p.LayerThickness[1] = Value();  // no value: the conversion of 0
    p.BaseK = {11, 5};
    p.SubgradeK = {10, 0.5};
    e.data.ThicknessIncrement = 0.1;
    e.data.OverlayModulusTemp = 70;
    e.data.PavementTemp = Value();
    e.data.GravelModulus = 50;
    e.controls.revertToGravel = true;
    const ProjectFile us = projectFileToSave(e.data, e.shared, e.controls);
    const ProjectFile metric = toMetricUnits(us, true, {20.016, 342.9, 551.6});
    const auto l = lines(formatProjectFile(metric));
    EXPECT_EQ(l[1], " 2.54 ");
    EXPECT_EQ(l[2], "-17.7777777777778  21.1111111111111 ");
    EXPECT_EQ(l[3], " 20.016  342.9  551.6  1000000  0  18.4  4 ");
    EXPECT_EQ(l[7], "-1.11111111111111  12.7777777777778  23.8888888888889  10 ");
    EXPECT_EQ(l[10], " 3447.5  .31 ");
    EXPECT_EQ(l[21], " 11  5 ");         // bitumen-treated base: Vb, Va unchanged
    EXPECT_EQ(l[22], " 558.495  82 ");    // subbase K1 81 ksi
    EXPECT_EQ(l[23], " 68.95  .5 ");      // subgrade K1, K2 unchanged
    EXPECT_EQ(l[24], " 76.2 ");
    EXPECT_EQ(l[25], " 0 ");
    EXPECT_EQ(l[43], " 344.75 ");         // gravel modulus
    EXPECT_EQ(textfile::generalForm(toMetricUnits(us, false, {}).BaseK[0]->number()), "75.845");
}

class ProjectFileSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvex_inp_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ProjectFileSave, SaveAndLoadThroughTheFile) {
    const Example e = fullAcExample();
    const ProjectFile file = projectFileToSave(e.data, e.shared, e.controls);
    const fs::path path = dir_ / "project";  // no extension is added
    textfile::writeFileAtomically(path, "an older project\r\n");
    saveProjectFile(path, file);
    EXPECT_EQ(textfile::readFile(path), fixture("full_ac.inp"));
    EXPECT_EQ(loadProjectFile(path), file);
    EXPECT_THROW(saveProjectFile(dir_ / "missing" / "a.inp", file), textfile::Error);
}

}  // namespace
