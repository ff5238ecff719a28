// The moduli-and-thickness file: how records are cut from the items, what a rejected file
// leaves, and the name shown for a loaded file.
#include "app/etf_file.h"
#include "tests/support/unreadable_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace run;

namespace {

// Two locations of a four-layer file: temperature, mile post, E1..E4, H1..H3.
const char* kRecord1 = "68 1.5 450 60 25 12 4.5 8 10";
const char* kRecord2 = "72 2.25 380 55 20 9.5 5 6 12";

// The values of a record as plain numbers, so whole records can be compared with one EXPECT_EQ.
std::vector<double> numbers(const std::vector<Value>& record) {
    std::vector<double> out;
    for (const Value& v : record) out.push_back(v.number());
    return out;
}

// Replaces every space with the separator, building other layouts of the same items.
std::string spread(std::string items, char separator) {
    for (char& c : items)
        if (c == ' ') c = separator;
    return items;
}

class TempFolder {
public:
    // The folder name depends only on the process id, and the folder is not cleared first; the
    // destructor removes it together with every file written.
    TempFolder() : dir_(std::filesystem::temp_directory_path() / ("korvex_etf_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() { std::filesystem::remove_all(dir_); }
    // Returns the full path as a string, the form loadEtfFile takes.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace

// The first item of the first line is the layer count m, and the rest of that line is the header.
// After it, spaces, line ends, commas and tabs all separate items, and every 2m + 1 items make one
// record: 9 for m = 4.
TEST(EtfFile, RecordsDoNotDependOnLineEnds) {
    const std::string header = "4 Route 7 northbound\r\n";
    const std::string layouts[] = {
        header + kRecord1 + "\r\n" + kRecord2 + "\r\n",                           // one record a line
        header + kRecord1 + " " + kRecord2 + "\r\n",                              // one line for all
        header + spread(std::string(kRecord1) + " " + kRecord2, '\n'),            // one item a line
        header + spread(kRecord1, ',') + "," + spread(kRecord2, '\t') + "\r\n",   // commas and tabs
    };
    for (const std::string& bytes : layouts) {
        const EtfRead r = parseEtf(bytes);
        ASSERT_EQ(r.problem, EtfProblem::None) << r.detail;
        EXPECT_EQ(r.file.layerCount, 4);
        // The header is what follows the count on its line, without the blank before it and
        // without the line end.
        EXPECT_EQ(r.file.header, Value("Route 7 northbound"));
        ASSERT_EQ(r.file.records.size(), 2u);
        EXPECT_EQ(numbers(r.file.records[0]), (std::vector<double>{68, 1.5, 450, 60, 25, 12, 4.5, 8, 10}));
        EXPECT_EQ(numbers(r.file.records[1]), (std::vector<double>{72, 2.25, 380, 55, 20, 9.5, 5, 6, 12}));
    }
}

TEST(EtfFile, RejectedAndAcceptedFiles) {
    struct Row {
        const char* what;
        std::string bytes;
        EtfProblem problem;
        std::size_t records;
    };
    // Only a whole number of records of 2m + 1 items, with m of 2, 3 or 4, is accepted. For m = 4,
    // 17 or 10 items are refused, and m = 5 is refused even with a whole record of 11. Every
    // refused file keeps no records.
    const Row rows[] = {
        {"header only", "4 empty route\r\n", EtfProblem::None, 0},
        {"header without line end", "3 x", EtfProblem::None, 0},
        {"17 items for m = 4", std::string("4 h\r\n") + kRecord1 + " 72 2.25 380 55 20 9.5 5 6\r\n",
         EtfProblem::Incorrect, 0},
        {"one item more", std::string("4 h\r\n") + kRecord1 + " 1\r\n", EtfProblem::Incorrect, 0},
        {"m = 5 with whole records of 11", "5 h\r\n1 2 3 4 5 6 7 8 9 10 11\r\n", EtfProblem::Incorrect, 0},
        {"m = 1", "1 h\r\n1 2 3\r\n", EtfProblem::Incorrect, 0},
        {"m = 0", "0 h\r\n1 2 3\r\n", EtfProblem::Incorrect, 0},
        {"m = 2.5", "2.5 h\r\n1 2 3 4 5 6\r\n", EtfProblem::Incorrect, 0},
        {"m not a number", "four h\r\n", EtfProblem::Incorrect, 0},
        {"empty file", "", EtfProblem::Incorrect, 0},
        {"item not a number", "2 h\r\n70 1 300 12 x5\r\n", EtfProblem::Incorrect, 0},
        {"m = 2, two records", "2 h\r\n70 1 300 12 5\r\n71 2 310 13 5.5\r\n", EtfProblem::None, 2},
        {"m = 3, one record", "3 h\r\n70 1 300 40 12 5 8\r\n", EtfProblem::None, 1},
        // An empty line after the last record is one more item.
        {"empty last line", "2 h\r\n70 1 300 12 5\r\n\r\n", EtfProblem::Incorrect, 0},
        {"blanks after the last line end", "2 h\r\n70 1 300 12 5\r\n  ", EtfProblem::None, 1},
        // A comma in the header makes the rest of its line record items.
        {"comma in the header", "2 route, 70 1 300 12\r\n5\r\n", EtfProblem::None, 1},
    };
    for (const Row& row : rows) {
        const EtfRead r = parseEtf(row.bytes);
        EXPECT_EQ(r.problem, row.problem) << row.what << ": " << r.detail;
        EXPECT_EQ(r.file.records.size(), row.records) << row.what;
    }
}

// The location arrays hold one entry more than there are records; index 0 stays empty, so record k
// lands at index k. LocModulus and LocThickness take the layer first and the location second. For
// m = 3 the second record, 71 2 310 45 13 5.5 9, gives E1 310, E3 13, H1 5.5, H2 9 and no H3.
// NumLayers becomes m + 1, and CompletedLocations goes back to 0.
TEST(EtfFile, StoreFillsLocationsFromOne) {
    ProjectData d;
    SharedState s;
    d.PavementLayers.SubgradeIndex = 4;
    s.CompletedLocations = 7;  // a run of earlier records
    const EtfRead r = parseEtf(std::string("3 h\r\n70 1 300 40 12 5 8\r\n71 2 310 45 13 5.5 9\r\n"));
    ASSERT_EQ(r.problem, EtfProblem::None);
    storeEtf(r.file, d, s);
    EXPECT_EQ(s.NumLocations, Value(2));
    EXPECT_EQ(s.CompletedLocations, Value(0));
    EXPECT_EQ(s.EtfLayerCount, Value(3));
    EXPECT_EQ(d.PavementLayers.NumLayers, Value(4));
    EXPECT_EQ(d.PavementLayers.SubgradeIndex, Value(4));  // the structure decides it later
    const auto& l = s.LocationResults;
    ASSERT_EQ(l.LocTemperature.size(), 3u);
    EXPECT_TRUE(l.LocTemperature[0].isEmpty());
    EXPECT_EQ(l.LocTemperature[2], Value(71));
    EXPECT_EQ(l.LocMilePost[2], Value(2));
    EXPECT_EQ(l.LocModulus(1, 2), Value(310));
    EXPECT_EQ(l.LocModulus(3, 2), Value(13));   // the subgrade of a three-layer file
    EXPECT_EQ(l.LocThickness(1, 2), Value(5.5));
    EXPECT_EQ(l.LocThickness(2, 2), Value(9));
    EXPECT_TRUE(l.LocThickness(3, 2).isEmpty());
    EXPECT_TRUE(l.LocModulus(0, 1).isEmpty());

    // A four-layer file into a project whose structure has fewer layers still has its rows.
    d.PavementLayers.SubgradeIndex = 2;
    // The reference l sees this second store: the first record of an m = 4 file puts 12 into E4
    // and 10 into H3, although SubgradeIndex is 2.
    storeEtf(parseEtf(std::string("4 h\r\n") + kRecord1).file, d, s);
    EXPECT_EQ(l.LocModulus(4, 1), Value(12));
    EXPECT_EQ(l.LocThickness(3, 1), Value(10));
}

// Exactly four characters are dropped, whatever they are, so a path without an extension loses
// "oute", and a path of fewer than four characters gives an empty text.
TEST(EtfFile, PathShownWithoutItsLastFourCharacters) {
    EXPECT_EQ(etfPathText("C:\\data\\route.etf"), "C:\\data\\route");
    EXPECT_EQ(etfPathText("/data/route.ETF"), "/data/route");
    EXPECT_EQ(etfPathText("C:\\data\\route"), "C:\\data\\r");
    EXPECT_EQ(etfPathText("/data/wäg.etf"), "/data/wäg");
    EXPECT_EQ(etfPathText("abc"), "");
}

// A correct file is loaded first, so each refused file below must leave a loaded state unchanged,
// not merely an empty one. The shown path is the file's path without ".etf".
TEST(EtfFile, OnlyACorrectFileIsStored) {
    TempFolder folder;
    ProjectData d;
    SharedState s;
    d.PavementLayers.SubgradeIndex = 4;
    const std::string first = folder.write("route.etf", std::string("4 first\r\n") + kRecord1 + "\r\n" + kRecord2 + "\r\n");
    ASSERT_EQ(loadEtfFile(first, d, s), EtfLoadOutcome::Loaded);
    EXPECT_EQ(s.EtfPath, Value((folder.path() / "route").string()));
    EXPECT_EQ(s.NumLocations, Value(2));

    const ProjectData dataBefore = d;
    const SharedState sharedBefore = s;
    const std::string rejected[] = {
        folder.write("short.etf", std::string("4 second\r\n") + kRecord1 + " 1 2\r\n"),
        folder.write("bad.etf", "2 second\r\n70 1 300 12 x\r\n"),
        folder.write("five.etf", "5 second\r\n1 2 3 4 5 6 7 8 9 10 11\r\n"),
    };
    for (const std::string& path : rejected) {
        EXPECT_EQ(loadEtfFile(path, d, s), EtfLoadOutcome::Rejected) << path;
        EXPECT_EQ(d, dataBefore) << path;
        EXPECT_EQ(s, sharedBefore) << path;
    }
    // A file that does not exist changes nothing either.
    EXPECT_EQ(loadEtfFile((folder.path() / "none.etf").string(), d, s), EtfLoadOutcome::CannotOpen);
    EXPECT_EQ(s, sharedBefore);
    EXPECT_STREQ(etfLoadMessage(EtfLoadOutcome::Rejected), "Incorrect .ETF file. Please check and ReLoad");
    EXPECT_STREQ(etfLoadMessage(EtfLoadOutcome::CannotOpen), "Can't open the file");
}

// Numbers no double holds are no numbers, also in the header; a layer count is one of the three
// the format knows; only a regular file within the bound is read, and a refused one changes nothing.
TEST(EtfFile, RefusesNumbersAndFilesBeyondTheFormat) {
    struct Row {
        const char* what;
        std::string bytes;
        EtfProblem problem;
    };
    const Row rows[] = {
        {"m = -3E+09", "-3E+09 h\r\n1 2 3\r\n", EtfProblem::Incorrect},
        {"m = 1E+300", "1E+300 h\r\n1 2 3\r\n", EtfProblem::Incorrect},
        {"m beyond any double", "10E9223372036854775807 h\r\n1 2 3 4 5\r\n", EtfProblem::Incorrect},
        {"m too small for a double", ".02E-9223372036854775807 h\r\n1 2 3 4 5\r\n", EtfProblem::Incorrect},
        {"m = 2E0", "2E0 h\r\n1 2 3 4 5\r\n", EtfProblem::None},
        {"item beyond any double", "2 h\r\n70 1 10E9223372036854775807 12 5\r\n", EtfProblem::Incorrect},
        {"item too small for a double", "2 h\r\n70 1 300 .01E-9223372036854775807 5\r\n", EtfProblem::None},
    };
    // A count written as 2E0 is read as 2, while -3E+09 and 1E+300 are numbers outside 2 to 4. An
    // exponent too large for a double is refused both in the count and in a record; one too small
    // is refused only in the count.
    for (const Row& row : rows) {
        const EtfRead r = parseEtf(row.bytes);
        EXPECT_EQ(r.problem, row.problem) << row.what << ": " << r.detail;
    }

    // Bounds: a good file padded to kMaxEtfFileBytes still reads as one record. One byte more, and
    // every path notRegularFiles makes, gives CannotOpen from both readEtf and loadEtfFile, and
    // the project and shared state stay as they were.
    korvex::testing::ScratchFolder folder("korvex_etf_bounds");
    const std::string good = std::string("4 route\r\n") + kRecord1 + "\r\n";
    const EtfRead largest = readEtf(folder.file("largest.etf", korvex::testing::paddedTo(good, kMaxEtfFileBytes)));
    EXPECT_EQ(largest.problem, EtfProblem::None) << largest.detail;
    EXPECT_EQ(largest.file.records.size(), 1u);

    ProjectData d;
    SharedState s;
    d.PavementLayers.SubgradeIndex = 4;
    const ProjectData dataBefore = d;
    const SharedState sharedBefore = s;
    std::vector<std::pair<const char*, std::filesystem::path>> refused = korvex::testing::notRegularFiles(folder);
    refused.emplace_back("one byte too large",
                         folder.file("larger.etf", korvex::testing::paddedTo(good, kMaxEtfFileBytes + 1)));
    for (const auto& [what, path] : refused) {
        SCOPED_TRACE(what);
        EXPECT_EQ(readEtf(path).problem, EtfProblem::CannotOpen);
        EXPECT_EQ(loadEtfFile(path.string(), d, s), EtfLoadOutcome::CannotOpen);
        EXPECT_EQ(d, dataBefore);
        EXPECT_EQ(s, sharedBefore);
    }
}
