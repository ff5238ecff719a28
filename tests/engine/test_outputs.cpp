// The fixed-width fields of OLAY.TMP and RESULTS.OUT.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine_test_support.h"

namespace calcore::test {
namespace {

// One expected rendering: the value, the field width and decimal count passed to FixedField, and
// the exact text it must return.
struct FieldCase {
  float value;
  int width, decimals;
  const char* text;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.value << " as \"" << c.text << "\""; }

class Fields : public testing::TestWithParam<FieldCase> {};

TEST_P(Fields, RoundedRightJustifiedOrAsterisks) {
  const FieldCase c = GetParam();
  EXPECT_EQ(FixedField(c.value, c.width, c.decimals), c.text);
}

// The tie 12.125, exact in a float, comes out as 12.12, while 12.126 comes out as 12.13.
INSTANTIATE_TEST_SUITE_P(Cases, Fields,
                         testing::Values(FieldCase{3.5f, 5, 2, " 3.50"}, FieldCase{0.0f, 5, 2, " 0.00"},
                                         FieldCase{0.02f, 5, 2, " 0.02"}, FieldCase{12.125f, 5, 2, "12.12"},
                                         FieldCase{12.126f, 5, 2, "12.13"}, FieldCase{99.994f, 5, 2, "99.99"},
                                         FieldCase{99.995f, 5, 2, "*****"}, FieldCase{123.0f, 5, 2, "*****"},
                                         FieldCase{0.123456f, 8, 5, " 0.12346"}, FieldCase{1.5f, 8, 5, " 1.50000"},
                                         FieldCase{99.99999f, 8, 5, "99.99999"}, FieldCase{100.0f, 8, 5, "********"},
                                         FieldCase{-1.5f, 8, 5, "-1.50000"}, FieldCase{-9.99999f, 8, 5, "-9.99999"},
                                         FieldCase{-10.0f, 8, 5, "********"}, FieldCase{1e30f, 8, 5, "********"}),
                         [](const testing::TestParamInfo<FieldCase>& info) { return "Case" + std::to_string(info.index); });

// Widths 5.2 for the thickness and 8.5 for the five damages, with the line ended by CR LF as the
// expected text shows.
TEST(WriteOverlayResult, SixFieldsWithTwoBlanksBetween) {
  EngineFolder folder;
  EngineState s;
  s.resultThickness = 3.5f;
  s.dama1 = 0.123456f;
  s.dama2 = 1.0f;
  s.dama3 = 0.0f;
  s.dama4 = 123.4f;  // not bounded by the criterion: asterisks
  // Above 99, so the last field reads 99.00000 rather than asterisks.
  s.reportedDama22 = 250.0f;
  ASSERT_TRUE(WriteOverlayResult(s));
  EXPECT_EQ(folder.Read("OLAY.TMP"), " 3.50   0.12346   1.00000   0.00000  ********  99.00000\r\n");
  EXPECT_EQ(s.reportedDama22, 99.0f);  // capped for what follows too
}

// The mantissa is rounded to three digits; 999600 rounds up to 1.000, and the exponent then grows
// by one to give 0.100E+07. Zero keeps exponent +00.
TEST(ExponentField, MantissaBelowOneWithThreeDigits) {
  EXPECT_EQ(ExponentField(152000.0f), " 0.152E+06");
  EXPECT_EQ(ExponentField(1234567.0f), " 0.123E+07");
  EXPECT_EQ(ExponentField(999600.0f), " 0.100E+07");
  EXPECT_EQ(ExponentField(8000.0f), " 0.800E+04");
  EXPECT_EQ(ExponentField(0.5f), " 0.500E+00");
  EXPECT_EQ(ExponentField(0.0f), " 0.000E+00");
  EXPECT_EQ(ExponentField(0.01234f), " 0.123E-01");
}

TEST(WriteSeasonModuli, FourLinesOfLayerModuli) {
  EngineFolder folder;
  EngineState s;
  s.layerCount = 3;
  // Each modulus encodes its season and layer: season 2, layer 3 is 203000, written 0.203E+06.
  for (int season = 1; season <= 4; ++season)
    for (int i = 1; i <= 3; ++i) s.finalModulus[season][i] = float(season * 100000 + i * 1000);
  ASSERT_TRUE(WriteSeasonModuli(s));
  EXPECT_EQ(folder.Read("RESULTS.OUT"),
            "         0.101E+06    0.102E+06    0.103E+06\r\n"
            "         0.201E+06    0.202E+06    0.203E+06\r\n"
            "         0.301E+06    0.302E+06    0.303E+06\r\n"
            "         0.401E+06    0.402E+06    0.403E+06\r\n");
}

// The depths are the first column expected in each group of one season's rows, in order.
struct LifeCase {
  const char* name;
  float resultThickness, reportedDama22;
  bool treatedBase;
  std::vector<float> depths;  // of one season's records
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class LifeFileGroups : public testing::TestWithParam<LifeCase> {};

TEST_P(LifeFileGroups, WrittenUnderTheirConditions) {
  const LifeCase c = GetParam();
  EngineFolder folder;
  auto s = std::make_unique<EngineState>();
  s->layerCount = 4;
  // Type code 5 marks a treated base and adds its own group of rows.
  s->layers[3].typeCode = c.treatedBase ? 5 : 2;
  s->resultThickness = c.resultThickness;
  s->reportedDama22 = c.reportedDama22;
  // A treated base adds a fourth point.
  s->pointCount = c.treatedBase ? 4 : 3;
  const float points[] = {0, 2.99f, 7.99f, 16.01f, 16.02f};
  for (int p = 1; p <= 3; ++p) s->pointDepth[p] = points[p];
  // The last point is always the subgrade's at 16.02; with four points, point 3 keeps 16.01.
  s->pointDepth[s->pointCount] = 16.02f;
  for (int season = 1; season <= 4; ++season) {
    // Each strain's value modulo 100 is its season, so a row showing another season's cell fails
    // the fmod check below.
    s->overlayStrain[season] = 100.0f + season;
    s->oldAcStrain[season] = 200.0f + season;
    s->btbStrain[season] = 300.0f + season;
    s->subgradeStrain[season] = -400.0f - season;
    s->overlayLife[season] = s->oldAcLife[season] = s->btbLife[season] = 1.0E12f;
    s->subgradeLife[season] = 2.5E6f;
  }
  ASSERT_TRUE(WriteLifeFile(*s));
  const auto rows = NumberRows(folder.Read("LIFE.OUT"));
  const size_t groups = c.depths.size();
  // One group per kept layer for each of the four seasons, seasons in order.
  ASSERT_EQ(rows.size(), 4 * groups);
  for (size_t line = 0; line < rows.size(); ++line) {
    ASSERT_EQ(rows[line].size(), 3u);
    EXPECT_NEAR(rows[line][0], c.depths[line % groups], 1e-5);
    const int season = int(line / groups) + 1;
    EXPECT_EQ(std::fmod(std::fabs(rows[line][1]), 100.0), season);  // the season's own cell
  }
  // The file ends with the last season's subgrade row, whose life is 2.5E6; the first row is an
  // asphalt life of 1.0E12.
  EXPECT_EQ(rows.back()[2], 2.5E6);
  EXPECT_EQ(float(rows.front()[2]), 1.0E12f);  // reads back as the same single-precision value
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeFileGroups,
    testing::Values(LifeCase{"OverlayAndOldAsphalt", 3.0f, 0.5f, false, {2.99f, 7.99f, 16.02f}},
                    LifeCase{"TreatedBase", 3.0f, 0.5f, true, {2.99f, 7.99f, 16.01f, 16.02f}},
                    // No overlay: the old asphalt's depth is counted from the existing surface.
                    LifeCase{"NoOverlay", 0.0f, 0.5f, true, {7.97f, 16.01f, 16.02f}},
                    LifeCase{"ExistingLayersFailed", 3.0f, 1.0f, true, {2.99f, 16.02f}},
                    // 0.999997 shows as 1.00000 in OLAY.TMP: the groups follow what it shows.
                    LifeCase{"PastDamageShownAsOne", 3.0f, 0.999997f, true, {2.99f, 16.02f}},
                    LifeCase{"PastDamageShownAsOneFromBelow", 3.0f, 0.999996f, true, {2.99f, 16.02f}},
                    LifeCase{"PastDamageJustBelowOne", 3.0f, 0.99999f, false, {2.99f, 7.99f, 16.02f}},
                    // The overlay group follows the thickness as OLAY.TMP shows it: 0.0549 shows
                    // as 0.05, no overlay; 0.0551 as 0.06.
                    LifeCase{"ThicknessShownAsFiveHundredths", 0.0549f, 0.5f, false, {7.97f, 16.02f}},
                    LifeCase{"ThicknessShownAsSixHundredths", 0.0551f, 0.5f, false, {2.99f, 7.99f, 16.02f}}),
    [](const testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

// Three groups (overlay, old asphalt, subgrade) over four seasons give twelve rows, the overlay
// first in each season.
TEST(WriteLifeFile, ALifeBeyondTheSingleRangeIsWrittenAsTheLargestValue) {
  // Below about a microstrain the allowable repetitions overflow; the file must still read back.
  EngineFolder folder;
  auto s = std::make_unique<EngineState>();
  s->layerCount = 3;
  s->pointCount = 3;
  s->resultThickness = 3.0f;
  // Index 0 is unused; points are counted from 1.
  s->pointDepth = {0, 2.99f, 7.99f, 16.02f};
  for (int season = 1; season <= 4; ++season) {
    s->overlayStrain[season] = -0.2746503f;
    s->overlayLife[season] = std::numeric_limits<float>::infinity();
    s->oldAcLife[season] = s->subgradeLife[season] = 1.0E12f;
  }
  ASSERT_TRUE(WriteLifeFile(*s));
  const std::string text = folder.Read("LIFE.OUT");
  // No infinity may be printed as text; the overlay's infinite life must appear as the largest
  // finite float instead.
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  const auto rows = NumberRows(text);
  ASSERT_EQ(rows.size(), 12u);
  // Row 3 × season is that season's overlay row.
  for (int season = 0; season < 4; ++season) EXPECT_EQ(float(rows[3 * season][2]), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace calcore::test
