// The text conventions: numbers as text, box texts, format patterns, the character set, the
// item writer and reader, and the safe file write.
#include "app/textfile.h"
#include "app/units.h"
#include "tests/support/temporary_names.h"
#include "tests/support/unreadable_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace textfile;
namespace fs = std::filesystem;

namespace {

struct NumberCase {
    double value;
    Precision precision;
    const char* general;
};

const NumberCase kNumbers[] = {
    // whole
    {0, Precision::Double, "0"},
    {-0.0, Precision::Double, "0"},
    {4500, Precision::Double, "4500"},
    {1000000, Precision::Double, "1000000"},
    {-2, Precision::Double, "-2"},
    {123456789012345, Precision::Double, "123456789012345"},
    // fractional: no zero before the point, no trailing zeros, 15 digits
    {13.5, Precision::Double, "13.5"},
    {0.35, Precision::Double, ".35"},
    {-0.5, Precision::Double, "-.5"},
    {0.12692, Precision::Double, ".12692"},
    {0.1 + 0.2, Precision::Double, ".3"},
    {1.0 / 3, Precision::Double, ".333333333333333"},
    {2.0 / 3, Precision::Double, ".666666666666667"},
    {units::fToC(70), Precision::Double, "21.1111111111111"},
    {units::fToC(0), Precision::Double, "-17.7777777777778"},
    {double(0.1f), Precision::Double, ".100000001490116"},
    {0.0001, Precision::Double, ".0001"},
    {0.00012345, Precision::Double, ".00012345"},
    // huge and tiny: exponent form from 1E+15 and below 1E-04, at least two exponent digits
    {999999999999999, Precision::Double, "999999999999999"},
    {1e15, Precision::Double, "1E+15"},
    {999999999999999.9, Precision::Double, "1E+15"},  // rounds up into the exponent form
    {1234567890123456, Precision::Double, "1.23456789012346E+15"},
    {1e20, Precision::Double, "1E+20"},
    {-1e20, Precision::Double, "-1E+20"},
    {1e100, Precision::Double, "1E+100"},
    {0.00001, Precision::Double, "1E-05"},
    {0.000012345, Precision::Double, "1.2345E-05"},
    {1.5e-7, Precision::Double, "1.5E-07"},
    {-5e-6, Precision::Double, "-5E-06"},
    {1.66e-10, Precision::Double, "1.66E-10"},
    {1e-100, Precision::Double, "1E-100"},
    // single precision: 7 digits, exponent form from 1E+07
    {1.2, Precision::Single, "1.2"},
    {0.45, Precision::Single, ".45"},
    {0.1, Precision::Single, ".1"},
    {-0.5, Precision::Single, "-.5"},
    {1.0 / 3, Precision::Single, ".3333333"},
    {2.0 / 3, Precision::Single, ".6666667"},
    {1234567, Precision::Single, "1234567"},
    {12345678, Precision::Single, "1.234568E+07"},
    {16777217, Precision::Single, "1.677722E+07"},
    {1e12, Precision::Single, "1E+12"},
    {0.00001, Precision::Single, "1E-05"},
    {1.5e-7, Precision::Single, "1.5E-07"},
};

TEST(NumberText, GeneralFormAndFileItem) {
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(generalForm(c.value, c.precision), c.general);
        const std::string sign = c.general[0] == '-' ? "" : " ";
        EXPECT_EQ(numberItem(c.value, c.precision), sign + c.general + " ");
    }
}

TEST(NumberText, EveryItemReadsBackToTheValueItShows) {
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.general);
        const auto back = parseNumber(c.general);
        ASSERT_TRUE(back.has_value());
        if (c.precision == Precision::Double)
            EXPECT_NEAR(*back, c.value, std::fabs(c.value) * 1e-14);
        else
            EXPECT_NEAR(*back, c.value, std::fabs(c.value) * 1e-6);
    }
}

TEST(NumberText, NoNumberThatCannotBeReadBack) {
    EXPECT_EQ(generalForm(HUGE_VAL), "1.#INF");
    EXPECT_EQ(generalForm(-HUGE_VAL), "-1.#INF");
    EXPECT_EQ(generalForm(std::nan("")), "1.#IND");
    EXPECT_FALSE(parseNumber("1.#INF").has_value());
}

TEST(BoxText, SignFormAndPlainForm) {
    struct Case {
        Value value;
        const char* sign;
        const char* plain;
    };
    const Case cases[] = {
        {4500, " 4500", "4500"},
        {0.35, " .35", "0.35"},
        {-2, "-2", "-2"},
        {-0.5, "-.5", "-0.5"},
        {0, " 0", "0"},
        {5e-6, " 5E-06", "5E-06"},
        {1e20, " 1E+20", "1E+20"},
        {Value(), "", ""},
        {"4.320E-03", "4.320E-03", "4.320E-03"},  // a text stays as typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(signForm(c.value), c.sign);
        EXPECT_EQ(plainForm(c.value), c.plain);
    }
}

TEST(BoxText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},           {" N/A", 0},        {"abc", 0},          {"4500", 4500},
        {"  12.5", 12.5},  {"12.5kg", 12.5},   {"-.5", -0.5},       {"+3", 3},
        {"1 2 3", 123},    {"\t7\n", 7},       {"- 5", -5},         {"--5", 0},
        {"1.2.3", 1.2},    {".5.", 0.5},       {"1E3", 1000},       {"1e3", 1000},
        {"1D2", 100},      {"2E", 2},          {"2E+", 2},          {"3E-2x", 0.03},
        {"5,5", 5},        {",5", 0},          {"4.320E-03", 0.00432},
        {"&H10", 16},      {"&hff", 255},      {"&HFFFF", -1},      {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H1FFFFFFFF", 0},  {"&O17", 15},
        {"&O177777", -1},  {"&HZZ", 0},        {"1E400", 0},        {"1E-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(val(c.text), c.value);
    }
}

TEST(BoxText, ParseNumberTakesWholeTokensOnly) {
    EXPECT_EQ(parseNumber("4500"), 4500);
    EXPECT_EQ(parseNumber("-.5"), -0.5);
    EXPECT_EQ(parseNumber("+3"), 3);
    EXPECT_EQ(parseNumber("5."), 5);
    EXPECT_EQ(parseNumber("1E+20"), 1e20);
    EXPECT_EQ(parseNumber("1.5D-3"), 0.0015);
    for (const char* bad : {"", ".", "-", "1E", "E5", "12abc", "1 2", "1,5", "&H10", "1E400"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseNumber(bad).has_value());
    }
}

TEST(BoxText, TheLargestDoubleReadsBackFromItsFifteenDigits) {
    const double largest = std::numeric_limits<double>::max();
    ASSERT_EQ(numberItem(largest), " 1.79769313486232E+308 ");
    struct Case {
        const char* text;
        std::optional<double> value;  // nothing: too large for a double
    };
    const Case cases[] = {
        {"1.79769313486232E+308", largest},      // as written: just above the largest double
        {"-1.79769313486232E+308", -largest},
        {"1.7976931348623157E+308", largest},    // in range: read as ever
        {"179769313486232E+294", largest},       // the same number, other digits
        {".000179769313486232D+312", largest},
        {"1.7976931348623200E+308", largest},
        {"1.797693134862320001E+308", std::nullopt},
        {"1.79769313486233E+308", std::nullopt},
        {"1.8E+308", std::nullopt},
        {"1E+309", std::nullopt},
        {"1E+99999999999999999999", std::nullopt},
        {"1E-99999999999999999999", 0.0},
        // Exponents at the ends of the integer range, with digits that move them further.
        {"10E9223372036854775807", std::nullopt},
        {"-100E9223372036854775807", std::nullopt},
        {"1E9223372036854775808", std::nullopt},
        {".01E-9223372036854775807", 0.0},
        {"-.001D-9223372036854775808", -0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text), c.value);
        EXPECT_EQ(valChecked(c.text), c.value);
        EXPECT_EQ(val(c.text), c.value.value_or(0));
    }
    Reader r(" 1.79769313486232E+308 -1.79769313486232E+308 \r\n");
    EXPECT_EQ(r.number(), Value(largest));
    EXPECT_EQ(r.number(), Value(-largest));
}

TEST(FormatPattern, RoundsHalfAwayFromZeroOnFifteenDigits) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"0.00", 0.35, "0.35"},          {"0.00", 12, "12.00"},
        {"0.00", 0.815, "0.82"},         {"0.00", 2.675, "2.68"},
        {"0.00", -0.125, "-0.13"},       {"0.00", 99.995, "100.00"},
        {"0.00", 0.004, "0.00"},         {"0.00", -0.004, "0.00"},
        {".00", 0.35, ".35"},            {".00", 0, ".00"},
        {".00", 12.345, "12.35"},        {".0", 0, ".0"},
        {".0", 0.5, ".5"},               {".0", 50.8, "50.8"},
        {".0", 0.96, "1.0"},             {"0.0", 20.44, "20.4"},
        {"0.0", 0.05, "0.1"},            {"0.000", 0, "0.000"},
        {"0.000", 3.291, "3.291"},       {"#0.00", 5, "5.00"},
        {"#0.00", 0.5, "0.50"},          {"#.##", 0, "."},
        {"#.##", 1.5, "1.5"},            {"0", 2.5, "3"},
        {"0", -2.5, "-3"},               {"000,000", 0, "000,000"},
        {"000,000", 50000, "050,000"},   {"000,000", 1234567, "1,234,567"},
        {"0.00E+00", 456789, "4.57E+05"}, {"0.00E+00", 1234567, "1.23E+06"},
        {"0.00E+00", 1e12, "1.00E+12"},  {"0.00E+00", 0, "0.00E+00"},
        {"0.00E+00", 999.6, "1.00E+03"}, {"0.00E+00", 0.00123, "1.23E-03"},
        {"0.00E+00", -456789, "-4.57E+05"}, {"0.00E-00", 456789, "4.57E05"},
        {"0.000E+00", 0.00432, "4.320E-03"}, {"0.000E+00", 1.365e-9, "1.365E-09"},
        {"0.000E+00", 1e100, "1.000E+100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text);
    }
    EXPECT_THROW(formatNumber(1, "0.0%"), std::invalid_argument);
}

TEST(CharacterSet, Windows1252BothWays) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"25 \u00B0C", "25 \xB0" "C"}, {"\u20AC", "\x80"},         {"M\u00FCller", "M\xFCller"},
        {"\u0152", "\x8C"},            {"\u2019", "\x92"},         {"\u00FF", "\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toCp1252(c.utf8), c.bytes);
        EXPECT_EQ(fromCp1252(c.bytes), c.utf8);
    }
    // What the code page cannot hold, and broken UTF-8, become "?".
    EXPECT_EQ(toCp1252("a\u2192b"), "a?b");
    EXPECT_EQ(toCp1252("\U0001F600"), "?");
    EXPECT_EQ(toCp1252("a\xC3"), "a?");
    EXPECT_EQ(toCp1252("\xC0\xAF"), "?");  // overlong
    // fitsCp1252 tells beforehand whether a text comes through unchanged; a "?" typed as such does.
    for (const auto& c : cases) EXPECT_TRUE(fitsCp1252(c.utf8)) << c.utf8;
    for (const char* fits : {"", "What?", "C:\\data\\Stra\u00DFe 3,4", "\x7F"}) EXPECT_TRUE(fitsCp1252(fits)) << fits;
    for (const char* lost : {"a\u2192b", "\U0001F600", "a\xC3", "\xC0\xAF", "\u0141\u00F3d\u017A", "\u5317"})
        EXPECT_FALSE(fitsCp1252(lost)) << lost;
    // Every byte comes back unchanged.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Writer, ItemsZonesAndLineEnds) {
    Writer w;
    w.number(11);
    w.zone();
    w.number(5);
    w.endLine();
    w.number(77);
    w.number(-0.5);
    w.value(Value());  // no value: nothing
    w.endLine();
    w.value("Test section A");
    w.endLine();
    w.endLine();
    EXPECT_EQ(w.bytes(), " 11            5 \r\n 77 -.5 \r\nTest section A\r\n\r\n");
}

TEST(Writer, ZoneAlwaysMovesToTheNextZone) {
    Writer w;
    w.zone();  // from column 1 to 15
    EXPECT_EQ(w.column(), 15);
    w.text("12345678901234");  // fills the second zone exactly
    EXPECT_EQ(w.column(), 29);
    w.zone();
    EXPECT_EQ(w.column(), 43);
    w.text("\u00B0");  // one column, one byte
    EXPECT_EQ(w.column(), 44);
    EXPECT_EQ(w.bytes(), std::string(42, ' ').replace(14, 14, "12345678901234") + "\xB0");
}

// The reader's rules, each as a file and the values its reads give.
TEST(Reader, Rules) {
    enum Kind { N, T, X };  // number, text, number-or-text
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Kind> reads;
        std::vector<Value> values;
    };
    const Case cases[] = {
        {"blanks between numbers", " 4500  13.5  80 \r\n", {N, N, N}, {4500, 13.5, 80}},
        {"commas", "1,2,3\r\n", {N, N, N}, {1, 2, 3}},
        {"blanks then comma", "1 ,2\r\n", {N, N}, {1, 2}},
        {"tabs", "\t1\t2\r\n", {N, N}, {1, 2}},
        {"print zones", " 11            5 \r\n", {N, N}, {11, 5}},
        {"number lines", " 1 \r\n 2 \r\n", {N, N}, {1, 2}},
        {"empty line gives no value", "1\r\n\r\n2\r\n", {N, N, N}, {1, Value(), 2}},
        {"blank line gives no value", "   \r\n5\r\n", {N, N}, {Value(), 5}},
        {"empty item between commas", "1,,3\r\n", {N, N, N}, {1, Value(), 3}},
        {"LF only", "1\n\n2\n", {N, N, N}, {1, Value(), 2}},
        {"CR only", "1\r\r2\r", {N, N, N}, {1, Value(), 2}},
        {"last line without line end", "7", {N}, {7}},
        {"text to comma", "Test section A, rest\r\n", {T, T}, {"Test section A", "rest"}},
        {"text to line end", "  a b c  \r\nd\r\n", {T, T}, {"a b c  ", "d"}},
        {"empty text line", "\r\nx\r\n", {T, T}, {Value(), "x"}},
        {"text between numbers", "1, Test ,2\r\n", {N, T, N}, {1, "Test ", 2}},
        {"text in the code page", "\xB0" "F\r\n", {T}, {"\u00B0" "F"}},
        {"number or text", "4.320E-03\r\nabc def\r\n", {X, X, X}, {0.00432, "abc", "def"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            const Value v = c.reads[i] == N ? r.number() : c.reads[i] == T ? r.text() : r.numberOrText();
            EXPECT_EQ(v, c.values[i]) << "read " << i;
        }
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Reader, ReadingPastTheEndOrAWrongItemIsAnError) {
    const std::vector<std::function<void(Reader&)>> reads = {
        [](Reader& r) { r.number(); }, [](Reader& r) { r.text(); }, [](Reader& r) { r.numberOrText(); }};
    for (const auto& read : reads) {
        Reader r(" 1 \r\n");
        r.number();
        try {
            read(r);
            ADD_FAILURE() << "read past the end";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "line 2: the file ends before all its items were read");
        }
    }
    Reader r("1\r\nx1\r\n");
    r.number();
    try {
        r.number();
        ADD_FAILURE() << "took x1 as a number";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "line 2: \"x1\" is not a number");
    }
}

class TempDir : public ::testing::Test {
protected:
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
        return out;
    }
    korvex::testing::ScratchFolder folder_{"korvex_textfile"};
    const fs::path& dir_ = folder_.path();
};

TEST_F(TempDir, AtomicWriteReplacesTheWholeFile) {
    const fs::path file = dir_ / "a.inp";
    writeFileAtomically(file, "old contents, longer\r\n");
    writeFileAtomically(file, "new\r\n");
    EXPECT_EQ(readFile(file), "new\r\n");
    EXPECT_EQ(files(), std::vector<fs::path>{"a.inp"});
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFileAtomically(file, "newer\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TempDir, FailedWriteLeavesNothingBehind) {
    const fs::path target = dir_ / "taken";
    fs::create_directories(target / "inside");  // a folder cannot be replaced by a file
    EXPECT_THROW(writeFileAtomically(target, "x"), Error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(files(), std::vector<fs::path>{"taken"});
    EXPECT_THROW(writeFileAtomically(dir_ / "missing" / "a.inp", "x"), Error);
    EXPECT_THROW(readFile(dir_ / "missing.inp"), Error);
    EXPECT_THROW(readFile(target), Error);  // a folder is not an empty file
}

TEST_F(TempDir, ReadsRegularFilesOnlyAndNoMoreThanTheirBound) {
    const fs::path file = dir_ / "a.inp";
    writeFileAtomically(file, std::string(100, 'x'));
    EXPECT_EQ(readFile(file, 100), std::string(100, 'x'));
    EXPECT_THROW(readFile(file, 99), Error);
    fs::create_symlink("a.inp", dir_ / "link.inp");  // a link to a regular file is read
    EXPECT_EQ(readFile(dir_ / "link.inp", 100).size(), 100u);
    writeFileAtomically(dir_ / "empty.inp", "");
    EXPECT_EQ(readFile(dir_ / "empty.inp", 0), "");

    // Refused before anything is read: no wait on a pipe, no endless read of a device.
    for (const auto& [what, path] : korvex::testing::notRegularFiles(folder_)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(readFile(path), Error);
    }
}

TEST_F(TempDir, WriteThroughASymbolicLinkKeepsTheLink) {
    fs::create_directories(dir_ / "data");
    const fs::path target = dir_ / "data" / "a.inp";
    writeFileAtomically(target, "old\r\n");
    struct Case {
        fs::path link, pointsTo;  // a relative link points from the link's folder
    };
    const Case cases[] = {
        {dir_ / "direct.inp", target},
        {dir_ / "relative.inp", fs::path("data") / "a.inp"},
        {dir_ / "chain.inp", "direct.inp"},  // a link to a link
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.filename().string());
        fs::create_symlink(c.pointsTo, c.link);
        const std::string bytes = "saved " + std::to_string(++round) + "\r\n";
        writeFileAtomically(c.link, bytes);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo);
        EXPECT_EQ(readFile(target), bytes);
    }
    EXPECT_EQ(std::vector<fs::path>{"a.inp"}, [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_ / "data")) out.push_back(e.path().filename());
        return out;
    }());

    // A link to a file not yet there creates that file; a loop of links is refused.
    fs::create_symlink("new.inp", dir_ / "dangling.inp");
    writeFileAtomically(dir_ / "dangling.inp", "x");
    EXPECT_EQ(readFile(dir_ / "new.inp"), "x");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.inp"));
    fs::create_symlink("loop2", dir_ / "loop1");
    fs::create_symlink("loop1", dir_ / "loop2");
    EXPECT_THROW(writeFileAtomically(dir_ / "loop1", "x"), Error);
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop1"));
}

// A name that is no regular file, reached directly or through a link, is refused with the writer's
// message and stays what it was; nothing is left beside it.
TEST_F(TempDir, WriteRefusesWhatIsNoRegularFile) {
    const korvex::testing::OwnNodes own = korvex::testing::ownNotRegularNodes(folder_);
    if (!own.leftOut.empty()) std::cout << "[   NOTE   ] " << own.leftOut << "\n";
    ASSERT_GE(own.nodes.size(), 3u);
    const auto sorted = [this] {
        std::vector<fs::path> names = files();
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<fs::path> before = sorted();
    for (const auto& [what, node] : own.nodes) {
        const fs::path link = dir_ / ("link to " + what);
        fs::create_symlink(node.filename(), link);
        const unsigned kind = korvex::testing::nodeKind(node);
        for (const fs::path& name : {node, link}) {
            SCOPED_TRACE(name.filename().string());
            try {
                writeFileAtomically(name, "saved\r\n");
                ADD_FAILURE() << "written";
            } catch (const Error& e) {
                const std::string why = what == "a folder" ? std::strerror(EISDIR) : "it is not a regular file";
                EXPECT_EQ(std::string(e.what()), "cannot write " + name.string() + ": " + why);
            }
            EXPECT_EQ(korvex::testing::nodeKind(node), kind);
            EXPECT_TRUE(fs::is_symlink(link));
        }
        fs::remove(link);
    }
    EXPECT_EQ(sorted(), before);
    EXPECT_TRUE(fs::is_directory(dir_ / "own folder" / "inside"));
}

// A name the writer would take for its temporary file is never opened when it is already there:
// a link planted at it must not lead the saved bytes into the file it points to.
TEST_F(TempDir, WriteNeverOpensANameAlreadyThere) {
    const fs::path notes = dir_ / "notes.txt";
    std::ofstream(notes, std::ios::binary) << "the user's own notes\r\n";
    const std::vector<std::string> links = korvex::testing::linksAtTemporaryNames(dir_, "notes.txt");
    for (const char* bytes : {"first\r\n", "second\r\n"}) {
        writeFileAtomically(dir_ / "a.inp", bytes);
        EXPECT_EQ(readFile(dir_ / "a.inp"), bytes);
    }
    EXPECT_EQ(readFile(notes), "the user's own notes\r\n");
    EXPECT_FALSE(fs::is_symlink(dir_ / "a.inp"));
    for (const std::string& link : links) ASSERT_EQ(fs::read_symlink(dir_ / link), "notes.txt") << link;
    EXPECT_EQ(files().size(), links.size() + 2);
}

// What a body run as an unprivileged user found: what was wrong (empty: nothing), or why it could
// not run as such a user on this machine.
struct UnprivilegedRun {
    std::string wrong;
    std::string notRun;
};

// Runs `body` in a new folder of its own as a user whom the file system holds to a file's
// permissions. Root may write any file, so when the tests run as root the body runs in a child
// process that first drops to the user "nobody", who owns the folder; otherwise it runs here.
UnprivilegedRun asUnprivilegedUser(const std::function<std::string(const fs::path& folder)>& body) {
    std::string name = (fs::temp_directory_path() / "korvex_protected_XXXXXX").string();
    if (!::mkdtemp(name.data())) return {std::string("no folder of its own: ") + std::strerror(errno), {}};
    const fs::path folder = name;
    struct Removed {
        fs::path folder;
        ~Removed() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } removed{folder};
    const auto guarded = [&]() -> std::string {
        try {
            return body(folder);
        } catch (const std::exception& e) {
            return std::string("failed: ") + e.what();
        }
    };
    if (::geteuid() != 0) return {guarded(), {}};

    const passwd* nobody = ::getpwnam("nobody");  // looked up here: the child only makes system calls
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::chown(folder.c_str(), uid, gid) != 0) return {std::string("cannot give the folder away: ") + std::strerror(errno), {}};
    int fds[2];
    if (::pipe(fds) != 0) return {std::string("no pipe: ") + std::strerror(errno), {}};
    const pid_t child = ::fork();
    if (child < 0) return {std::string("no child process: ") + std::strerror(errno), {}};
    if (child == 0) {
        ::close(fds[0]);
        std::string said;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            said = std::string("-the user nobody cannot be taken on here: ") + std::strerror(errno);
        else if (::geteuid() == 0)
            said = "still root";
        else if (::access(folder.c_str(), W_OK | X_OK) != 0)
            said = "-the temporary folder cannot be reached by an unprivileged user";
        else {
            ::prctl(PR_SET_DUMPABLE, 1);  // a sanitizer's report can still read this process's maps
            said = guarded();
        }
        if (said.empty()) said = "ok";
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(fds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);  // nothing of the test process runs again in the child
    }
    ::close(fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) said.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child process ended abnormally (status " + std::to_string(status) + "): " + said, {}};
    if (said.rfind('-', 0) == 0) return {{}, said.substr(1)};
    return {said == "ok" ? std::string() : said.empty() ? "the child process said nothing" : said, {}};
}

// A save never replaces a file the user may not write, even though the folder would let it put a
// new file in its place: the save is refused, and the file keeps its bytes and its permissions.
// Held for whoever runs the tests, root included.
TEST(ProtectedFile, ASaveOverAReadOnlyFileIsRefused) {
    const UnprivilegedRun run = asUnprivilegedUser([](const fs::path& dir) {
        const fs::path file = dir / "road.inp";
        std::ofstream(file, std::ios::binary) << "the engineer's project\r\n";
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const fs::perms readOnly = fs::status(file).permissions();
        if (::access(file.c_str(), W_OK) == 0)
            return std::string("the read-only file can be written by this user: the test would prove nothing");
        try {
            writeFileAtomically(file, "replaced\r\n");
            return std::string("the read-only file was replaced");
        } catch (const Error& e) {
            if (std::string(e.what()).rfind("cannot write " + file.string() + ": ", 0) != 0)
                return std::string("unexpected message: ") + e.what();
        }
        if (readFile(file) != "the engineer's project\r\n") return std::string("the file's bytes changed");
        if (fs::status(file).permissions() != readOnly) return std::string("the file's permissions changed");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
        if (entries != 1) return std::string("something was left beside the file");
        return std::string();
    });
    if (!run.notRun.empty()) GTEST_SKIP() << run.notRun;
    EXPECT_EQ(run.wrong, "");
}

TEST_F(TempDir, TheLongestLegalNameCanBeSaved) {
    // The temporary file beside the target must not make a name of its own from the target's:
    // a name of the file system's full length leaves no room for anything added to it.
    const long limit = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    std::string utf8Name;  // two bytes a character
    while (utf8Name.size() + 2 <= 250) utf8Name += "\u00E9";
    utf8Name += ".inp";
    const std::string names[] = {std::string(static_cast<std::size_t>(limit), 'a'), std::string(250, 'b'), utf8Name};
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        const fs::path file = dir_ / name;
        writeFileAtomically(file, "first\r\n");
        writeFileAtomically(file, "second\r\n");
        EXPECT_EQ(readFile(file), "second\r\n");
        EXPECT_EQ(files(), std::vector<fs::path>{name});  // no temporary file left beside it
        fs::remove(file);
    }
}

TEST(Units, ConversionsKeepTheirOrderOfOperations) {
    EXPECT_EQ(generalForm(units::inToMm(3)), "76.2");
    EXPECT_EQ(generalForm(units::inToMm(0.1)), "2.54");
    EXPECT_EQ(generalForm(units::ksiToMpa(500)), "3447.5");
    EXPECT_EQ(generalForm(units::psiToKpa(80)), "551.6");
    EXPECT_EQ(generalForm(units::lbToKn(4500)), "20.016");
    EXPECT_EQ(generalForm(units::knToLb(20.016)), "4500");
    EXPECT_EQ(generalForm(units::mmToIn(342.9)), "13.5");
    EXPECT_EQ(generalForm(units::kpaToPsi(551.6)), "80");
    EXPECT_EQ(generalForm(units::mpaToKsi(3447.5)), "500");
    EXPECT_EQ(units::fToC(32), 0);
    EXPECT_EQ(generalForm(units::cToF(units::fToC(70))), "70");
    EXPECT_EQ(generalForm(units::cToF(12.78)), "55.004");
}

}  // namespace
