// The modulus-temperature fit (against sums and lines worked by hand), the checks of a table
// before a fit, the trace file and the relationship file.
#include "input/temperature_relationship.h"
#include "tests/support/unreadable_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/textfile.h"

using namespace temprel;

namespace {

const std::string kZoneGap(9, ' ');  // after a 5-character item, up to the second print zone

TableText table(const char* count, std::initializer_list<std::pair<const char*, const char*>> rows) {
    TableText t;
    t.count = count;
    std::size_t i = 0;
    for (const auto& [e, temp] : rows) {
        t.e[i] = e;
        t.t[i] = temp;
        ++i;
    }
    return t;
}

}  // namespace

// ---------------------------------------------------------------- the fit

TEST(TemperatureFit, SumsAndLineWorkedByHand) {
    // E^0.35 of 0 is 0 and of 1 is 1, so the sums are plain arithmetic:
    // n 3, ST 200, SX 2, STX 100, STT 15200; b = (300 - 400) / (45600 - 40000) = -1/56,
    // a = 2/3 - 200 (-1/56) / 3 = 13/7.
    const Sums s = sumsOf({{1, 40}, {1, 60}, {0, 100}});
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(s.sumEPower, 2);
    EXPECT_EQ(s.sumT, 200);
    EXPECT_EQ(s.sumTEPower, 100);
    EXPECT_EQ(s.sumTSquared, 15200);
    const Line l = lineOf(s);
    EXPECT_NEAR(l.slope, -1.0 / 56, 1e-15);
    EXPECT_NEAR(l.intercept, 13.0 / 7, 1e-14);
}

TEST(TemperatureFit, ThePowerIsTheSinglePrecisionExponent) {
    // 1024^0.35 with the exponent held in single precision: 2^(10 x 0.3499999940395355), which
    // lies 4.7e-7 below 2^3.5.
    const double expected = std::exp2(10 * 0.3499999940395355);
    const Sums s = sumsOf({{1024, 10}});
    EXPECT_NEAR(s.sumEPower, expected, 1e-13);
    EXPECT_GT(std::abs(s.sumEPower - std::exp2(3.5)), 1e-7);
    EXPECT_NEAR(s.sumTEPower, 10 * expected, 1e-12);
    EXPECT_EQ(s.sumTSquared, 100);
}

TEST(TemperatureFit, PointsOnALineGiveThatLine) {
    // E^0.35 = 20 - 0.1 T at 30, 60, 90 F (E^0.35 = 17, 14, 11); fractional temperatures and
    // moduli enter unrounded.
    const double root = 1 / static_cast<double>(kModulusPower);
    std::vector<Point> points;
    for (const double t : {30.0, 60.0, 77.5, 90.0}) points.push_back({std::pow(20 - 0.1 * t, root), t});
    const Line l = lineOf(sumsOf(points));
    EXPECT_NEAR(l.slope, -0.1, 1e-12);
    EXPECT_NEAR(l.intercept, 20, 1e-10);
}

TEST(TemperatureFit, MetricPointsGiveTheSameSlopeInTheEngineUnits) {
    const double root = 1 / static_cast<double>(kModulusPower);
    std::vector<Point> us, metric;
    for (const double t : {40.0, 70.0, 100.0, 130.0}) {
        const Point p{std::pow(25 - 0.12 * t + 0.0004 * t * t, root), t};
        us.push_back(p);
        metric.push_back({p.e * 6.895, (p.t - 32) * 5 / 9});  // MPa and C, as the engineer types them
    }
    std::vector<Point> converted;
    for (const Point& p : metric) converted.push_back(toEngineUnits(p, true));
    const Line usLine = lineOf(sumsOf(us));
    const Line metricLine = lineOf(sumsOf(converted));
    EXPECT_NEAR(metricLine.slope, usLine.slope, 1e-12 * std::abs(usLine.slope));
    EXPECT_NEAR(metricLine.intercept, usLine.intercept, 1e-11 * std::abs(usLine.intercept));
    // Fitted on the raw metric numbers the slope would be 3.538 times too steep.
    const Line raw = lineOf(sumsOf(metric));
    EXPECT_NEAR(raw.slope / usLine.slope, 1 / ((5.0 / 9) / std::pow(6.895, 0.35)), 1e-6);
    // The US window passes its points through unchanged.
    const Point p = toEngineUnits({512.5, 77.5}, false);
    EXPECT_EQ(p.e, 512.5);
    EXPECT_EQ(p.t, 77.5);
}

TEST(TemperatureFit, WholeModulusRoundsHalvesToEvenWithinSixteenBits) {
    const struct {
        double e;
        std::optional<std::int16_t> whole;
    } cases[] = {
        {512.5, 512},   {513.5, 514},     {512.49, 512},        {0, 0},
        {-0.5, 0},      {32767.4, 32767}, {32767.5, std::nullopt}, {-32768.5, -32768},
        {-32769, std::nullopt}, {1e300, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeModulus(c.e), c.whole) << c.e;
}

// ---------------------------------------------------------------- checks before a fit

TEST(TemperatureTableCheck, RefusesWithTheFirstFault) {
    const auto okRows = {std::pair{"500", "40"}, std::pair{"300", "70"}, std::pair{"100", "100"}};
    const struct {
        const char* what;
        TableText t;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"three good rows", table("3", okRows), nullptr},
        {"count empty", table("", okRows), "The number of data points has to be a whole number from 3 to 18"},
        {"count letters", table("abc", okRows), "The number of data points has to be a whole number from 3 to 18"},
        {"count 2", table("2", okRows), "The number of data points has to be a whole number from 3 to 18"},
        {"count 19", table("19", okRows), "The number of data points has to be a whole number from 3 to 18"},
        {"count 3.5", table("3.5", okRows), "The number of data points has to be a whole number from 3 to 18"},
        {"row 4 empty with count 4", table("4", okRows), "You have to enter values in raw number  4"},
        {"row 2 E empty", table("3", {{"500", "40"}, {"", "70"}, {"1", ""}}),
         "You have to enter values in raw number  2"},
        {"row 1 T empty", table("3", {{"500", ""}, {"x", "70"}, {"1", "1"}}),
         "You have to enter values in raw number  1"},
        {"E letters", table("3", {{"500", "40"}, {"5O0", "70"}, {"100", "100"}}),
         "The modulus E of row 2 has to be a number"},
        {"E blanks only", table("3", {{"500", "40"}, {"300", "70"}, {"  ", "100"}}),
         "The modulus E of row 3 has to be a number"},
        {"E with a thousands separator", table("3", {{"1,500", "40"}, {"300", "70"}, {"100", "100"}}),
         "The modulus E of row 1 has to be a number"},
        {"E negative", table("3", {{"500", "40"}, {"-3", "70"}, {"100", "100"}}),
         "The modulus E of row 2 cannot be negative"},
        {"E 32767.5", table("3", {{"500", "40"}, {"300", "70"}, {"32767.5", "100"}}),
         "The modulus E of row 3 has to be less than 32767.5"},
        {"E 32767.4 and E 0", table("3", {{"32767.4", "40"}, {"0", "70"}, {" 12 ", "100"}}), nullptr},
        {"temperatures equal", table("3", {{"500", "70"}, {"300", "70"}, {"100", "70abc"}}),
         "The temperatures of the data points have to differ: with one temperature no relationship can be fitted"},
    };
    for (const auto& c : cases) {
        for (const bool metric : {false, true}) {
            const auto result = checkTable(c.t, metric);
            if (c.refusal) {
                ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << c.what;
                EXPECT_EQ(std::get<Refusal>(result).message, c.refusal) << c.what;
            } else {
                EXPECT_TRUE(std::holds_alternative<CheckedPoints>(result)) << c.what;
            }
        }
    }
}

TEST(TemperatureTableCheck, GivesTheRowsUpToTheCountAsTyped) {
    TableText t = table("3", {{"512.5", "77.5abc"}, {" 300 ", "1e1"}, {"100", "x"}, {"", ""}});
    const auto result = checkTable(t, false);
    ASSERT_TRUE(std::holds_alternative<CheckedPoints>(result));
    const CheckedPoints& p = std::get<CheckedPoints>(result);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].e, 512.5);  // unrounded: the fit takes the power of the typed modulus
    EXPECT_EQ(p[0].t, 77.5);   // a temperature by its leading number
    EXPECT_EQ(p[1].e, 300);
    EXPECT_EQ(p[1].t, 10);
    EXPECT_EQ(p[2].t, 0);
}

// ---------------------------------------------------------------- slope.log

TEST(TemperatureTrace, OneLinePerPointThenTheLine) {
    const std::string bytes = traceFile({512, 514}, {77.5, -10.25}, {-1.0 / 56, 13.0 / 7});
    EXPECT_EQ(bytes, " 512 " + kZoneGap + " 77.5 \r\n"
                     " 514 " + kZoneGap + "-10.25 \r\n"
                     "-.0178571428571429 " + kZoneGap + " 1.85714285714286 \r\n");
}

// ---------------------------------------------------------------- the .ETR file

TEST(RelationshipFile, ThreePointsTakeSixLinesAndComeBack) {
    RelationshipFile r;
    r.count = 3;
    r.e = {512, 514, 600};
    r.t = {77.5, 40, -10.25};
    r.line = {-1.0 / 56, 13.0 / 7};
    r.name = "Lab, 1999";
    const std::string bytes = relationshipBytes(r);
    EXPECT_EQ(bytes, " 3 \r\n"
                     " 512 " + kZoneGap + " 77.5 \r\n"
                     " 514 " + kZoneGap + " 40 \r\n"
                     " 600 " + kZoneGap + "-10.25 \r\n"
                     "-.0178571428571429 " + kZoneGap + " 1.85714285714286 \r\n"
                     "Lab, 1999\r\n");
    const RelationshipFile back = parseRelationship(bytes);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.e, r.e);
    EXPECT_EQ(back.t, r.t);
    EXPECT_EQ(back.line.slope, -0.0178571428571429);  // as written, to 15 significant digits
    EXPECT_EQ(back.line.intercept, 1.85714285714286);
    EXPECT_EQ(back.name, "Lab");  // saved whole, read back up to its first comma
}

// The name is a text item: it ends at the first comma or at the end of its line, blanks inside
// and at its end kept; the rest of the line is not read.
TEST(RelationshipFile, NameEndsAtACommaOrTheLineEnd) {
    const std::string head = " 3 \r\n 500  40 \r\n 300  70 \r\n 100  100 \r\n-.1  20 \r\n";
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Mix B, hot\r\n", "Mix B"},
        {"Mix B,hot,dry\r\n", "Mix B"},
        {"Mix B hot \r\n", "Mix B hot "},
        {",hot\r\n", ""},
        {"Mix B", "Mix B"},  // no line end after the last line
    };
    for (const auto& c : cases) EXPECT_EQ(parseRelationship(head + c.line).name, c.name) << c.line;
}

TEST(RelationshipFile, ReaderTakesCommasFractionsAndAnEmptyName) {
    const RelationshipFile r = parseRelationship("2,512.5,77.5,513.5\t40\n-.1 , 20\n\n");
    EXPECT_EQ(r.count, 2);  // a count below 3 is not refused
    EXPECT_EQ(r.e, (std::vector<std::int16_t>{512, 514}));
    EXPECT_EQ(r.t, (std::vector<double>{77.5, 40}));
    EXPECT_EQ(r.line.slope, -0.1);
    EXPECT_EQ(r.line.intercept, 20);
    EXPECT_EQ(r.name, "");
}

TEST(RelationshipFile, RefusesWhatItCannotRead) {
    const std::string points3 = " 500  40 \r\n 300  70 \r\n 100  100 \r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"count of 20", " 20 \r\n" + points3 + "-.1  20 \r\nname\r\n"},
        {"count of 3.5", " 3.5 \r\n" + points3 + "-.1  20 \r\nname\r\n"},
        {"count letters", "three\r\n" + points3 + "-.1  20 \r\nname\r\n"},
        {"modulus letters", " 3 \r\n 500  40 \r\n abc  70 \r\n 100  100 \r\n-.1  20 \r\nname\r\n"},
        {"modulus beyond 16 bits", " 3 \r\n 500  40 \r\n 40000  70 \r\n 100  100 \r\n-.1  20 \r\nname\r\n"},
        {"missing temperature", " 3 \r\n 500  40 \r\n 300 \r\n\r\n 100  100 \r\n-.1  20 \r\nname\r\n"},
        {"ends before the slope", " 3 \r\n" + points3},
        {"ends before the name", " 3 \r\n" + points3 + "-.1  20 \r\n"},
    };
    for (const auto& c : cases) EXPECT_THROW(parseRelationship(c.bytes), textfile::Error) << c.what;
}

// The count is read only as the whole number of points the table can hold; a number no double
// holds is no number; only a regular file of at most kMaxRelationshipFileBytes is read.
TEST(RelationshipFile, RefusesCountsNumbersAndFilesBeyondTheFormat) {
    const std::string points3 = " 500  40 \r\n 300  70 \r\n 100  100 \r\n";
    const std::string tail = "-.1  20 \r\nname\r\n";
    std::string points18;
    for (int i = 0; i < 18; ++i) points18 += " " + std::to_string(100 + i) + "  " + std::to_string(i) + " \r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {
        {"count of 18", " 18 \r\n" + points18 + tail, true},
        {"count of 0", " 0 \r\n" + tail, true},
        {"count of -1", "-1 \r\n" + tail, false},
        {"count of -3E+09", "-3E+09 \r\n" + tail, false},
        {"count beyond any double", " 10E9223372036854775807 \r\n" + tail, false},
        {"count too small for a double: 0", " .01E-9223372036854775807 \r\n" + tail, true},
        {"modulus beyond any double", " 3 \r\n 10E9223372036854775807  40 \r\n 300  70 \r\n 100  100 \r\n" + tail, false},
        {"slope beyond any double", " 3 \r\n" + points3 + "-10E9223372036854775807  20 \r\nname\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.read) EXPECT_NO_THROW(parseRelationship(c.bytes));
        else EXPECT_THROW(parseRelationship(c.bytes), textfile::Error);
    }

    korvex::testing::ScratchFolder folder("korvex_etr_bounds");
    // Blanks after the name's line end are no part of the file's items.
    const std::string good = " 3 \r\n" + points3 + tail;
    EXPECT_EQ(readRelationship(folder.file("largest.etr", korvex::testing::paddedTo(good, kMaxRelationshipFileBytes))).count,
              3);
    EXPECT_THROW(readRelationship(folder.file("larger.etr", korvex::testing::paddedTo(good, kMaxRelationshipFileBytes + 1))),
                 textfile::Error);
    for (const auto& [what, path] : korvex::testing::notRegularFiles(folder)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(readRelationship(path), textfile::Error);
    }
}
