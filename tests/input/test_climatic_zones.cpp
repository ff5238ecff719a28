// The climatic-zone table, the subgrade seasonal factors and the zone file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/textfile.h"
#include "app/units.h"
#include "input/climatic_zones.h"
#include "tests/support/unreadable_files.h"

using namespace zones;

namespace {

using Row4 = std::array<std::string, 4>;

TEST(ZoneTable, TextsOfEveryZoneUsAndMetric) {
    struct Case {
        int zone;
        Row4 captions, subgrade, base, airF, airC, months;
    };
    const Row4 frozenCaptions = {" FROZ", " THAW", " NORM", " NORM"};
    const Row4 wetCaptions = {" WET", "WET-R", " NORM", " NORM"};
    const Row4 frozenSubgrade = {"11.2", "0.43", "1", "1"}, wetSubgrade = {"", "", "1", "1"};
    const Row4 frozenBase = {"1", "0.65", "1", "1"}, wetBase = {"0.65", "0.85", "1", "1"};
    const Case cases[] = {
        {1, frozenCaptions, frozenSubgrade, frozenBase, {"31", "55", "62", "34"}, {"-0.56", "12.78", "16.67", "1.11"}, {"4", "1.5", "3.5", "3"}},
        {2, frozenCaptions, frozenSubgrade, frozenBase, {"32", "58", "65", "33"}, {"0", "14.44", "18.33", "0.56"}, {"4", "1.5", "3.5", "3"}},
        {3, wetCaptions, wetSubgrade, wetBase, {"44", "58", "66", "36"}, {"6.67", "14.44", "18.89", "2.22"}, {"3", "1", "4", "4"}},
        {4, frozenCaptions, frozenSubgrade, frozenBase, {"33", "53", "62", "36"}, {"0.56", "11.67", "16.67", "2.22"}, {"3", "1", "4", "4"}},
        {5, frozenCaptions, frozenSubgrade, frozenBase, {"33", "56", "60", "35"}, {"0.56", "13.33", "15.56", "1.67"}, {"4", "1", "4", "3"}},
        {6, wetCaptions, wetSubgrade, wetBase, {"48", "59", "65", "34"}, {"8.89", "15", "18.33", "1.11"}, {"3", "1", "4", "4"}},
    };
    // Each zone is checked in US and metric units, with and without FULL AC, so that 24
    // combinations are covered. Only the air-temperature row may depend on the unit system, and
    // only the base row may depend on FULL AC.
    for (const Case& c : cases) {
        for (bool metric : {false, true}) {
            for (bool fullAc : {false, true}) {
                // The trace names the zone, the unit system and the FULL AC flag, so a failing
                // EXPECT inside the loops tells which of the 24 combinations broke.
                SCOPED_TRACE("zone " + std::to_string(c.zone) + (metric ? " metric" : " US") + (fullAc ? " FULL AC" : ""));
                const ZoneTexts t = zoneTexts(c.zone, metric, fullAc);
                EXPECT_EQ(t.captions, c.captions);
                EXPECT_EQ(t.subgrade, c.subgrade);
                const Row4 naRow = {"N/A", "N/A", "N/A", "N/A"};
                // With FULL AC the base/subbase row is replaced by N/A in all four seasons,
                // whatever the zone.
                EXPECT_EQ(t.base, fullAc ? naRow : c.base);
                EXPECT_EQ(t.airTemp, metric ? c.airC : c.airF);
                EXPECT_EQ(t.months, c.months);
            }
        }
        // A zone counts as frozen exactly when it shows the frozen captions, and as wet exactly
        // when it shows the wet captions. No built-in zone is both or neither.
        EXPECT_EQ(isFrozenZone(c.zone), c.captions == frozenCaptions);
        EXPECT_EQ(isWetZone(c.zone), c.captions == wetCaptions);
    }
    // kOtherZone is neither frozen nor wet, so it gets neither set of seasonal factors.
    EXPECT_FALSE(isFrozenZone(kOtherZone));
    EXPECT_FALSE(isWetZone(kOtherZone));
    // Zone numbers outside 1..6 are refused with std::out_of_range rather than clamped.
    EXPECT_THROW(zoneTexts(0, false, false), std::out_of_range);
    EXPECT_THROW(zoneTexts(7, false, false), std::out_of_range);
}

// Every built-in zone's seasons last a year.
TEST(ZoneTable, MonthsAddUpToAYear) {
    // The months are summed from the shown texts, so a half month such as zone 1's 1.5 must parse
    // exactly: 4 + 1.5 + 3.5 + 3 = 12. EXPECT_EQ on a double relies on these halves being exact in
    // binary.
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        double sum = 0;
        for (const std::string& m : zoneTexts(zone, false, false).months) sum += textfile::val(m);
        EXPECT_EQ(sum, 12) << "zone " << zone;
    }
}

// A metric cell stored as C * 9/5 + 32 lies within 0.008 F of the table's whole degrees.
TEST(ZoneTable, MetricTemperaturesStayCloseToTheTable) {
    // These are the shown Celsius cells of zone 1 converted back, for example -0.56 * 9/5 + 32 =
    // 30.992 and 12.78 * 9/5 + 32 = 55.004, so the two-decimal cells land a few thousandths of a
    // degree off the whole Fahrenheit values.
    const double storedZone1[4] = {30.992, 55.004, 62.006, 33.998};
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        const ZoneTexts t = zoneTexts(zone, true, false);
        for (int s = 0; s < 4; ++s) {
            const double f = units::cToF(textfile::val(t.airTemp[static_cast<std::size_t>(s)]));
            EXPECT_NEAR(f, zoneAirTempF(zone, s), 0.0081) << "zone " << zone << " season " << s;
            if (zone == 1) {
                EXPECT_NEAR(f, storedZone1[s], 1e-9);
            }
        }
    }
}

// ---------------------------------------------------------------- wet zones

double y3(double e) { return 1.3125 + 0.09375 * e; }

// For the wet zones, the winter factor comes from the soil class and the index that wetZoneIndex
// gives for the zone and the modulus. Zone 6 at E = 30 shares its class 2 to 4 cells with zone 6
// at E = 20.
TEST(SubgradeFactors, WetZoneCellsAfterChoosingAClass) {
    // zone, E (ksi), then winter / spring cell per soil class 1..4.
    struct Case {
        int zone;
        double e;
        const char* cells[4][2];
    };
    const Case cases[] = {
        {3, 0, {{"0.87", "0.94"}, {"0.65", "0.83"}, {"0.55", "0.78"}, {"0.40", "0.70"}}},
        {3, 3, {{"0.84", "0.92"}, {"0.63", "0.82"}, {"0.51", "0.76"}, {"0.37", "0.69"}}},
        {3, 6, {{"0.81", "0.91"}, {"0.60", "0.80"}, {"0.48", "0.74"}, {"0.35", "0.68"}}},
        {3, 10, {{"0.78", "0.89"}, {"0.57", "0.79"}, {"0.44", "0.72"}, {"0.32", "0.66"}}},
        {3, 20, {{"0.71", "0.86"}, {"0.50", "0.75"}, {"0.36", "0.68"}, {"0.26", "0.63"}}},
        {3, 30, {{"0.65", "0.83"}, {"0.41", "0.71"}, {"0.30", "0.65"}, {"0.22", "0.61"}}},
        {6, 0, {{"0.78", "0.89"}, {"0.57", "0.79"}, {"0.44", "0.72"}, {"0.32", "0.66"}}},
        {6, 3, {{"0.75", "0.88"}, {"0.55", "0.78"}, {"0.41", "0.71"}, {"0.30", "0.65"}}},
        {6, 6, {{"0.73", "0.87"}, {"0.52", "0.76"}, {"0.38", "0.69"}, {"0.27", "0.64"}}},
        {6, 10, {{"0.70", "0.85"}, {"0.49", "0.75"}, {"0.34", "0.67"}, {"0.25", "0.63"}}},
        {6, 20, {{"0.63", "0.82"}, {"0.41", "0.71"}, {"0.30", "0.65"}, {"0.22", "0.61"}}},
        {6, 30, {{"0.57", "0.79"}, {"0.41", "0.71"}, {"0.30", "0.65"}, {"0.22", "0.61"}}},
    };
    for (const Case& c : cases) {
        for (int soil = 1; soil <= 4; ++soil) {
            SCOPED_TRACE("zone " + std::to_string(c.zone) + " E " + std::to_string(c.e) + " class " + std::to_string(soil));
            // has_value is asserted before dereferencing, because wetWinterFactor returns an empty
            // optional when there is no class or the index is negative.
            const auto w = wetWinterFactor(soil, wetZoneIndex(c.zone, c.e));
            ASSERT_TRUE(w.has_value());
            const std::string winter = textfile::formatNumber(*w, "0.00");
            // The spring cell is worked from the winter cell's shown value.
            const std::string spring = textfile::formatNumber((1 + textfile::val(winter)) / 2, "0.00");
            EXPECT_EQ(winter, c.cells[soil - 1][0]);
            EXPECT_EQ(spring, c.cells[soil - 1][1]);
        }
    }
}

TEST(SubgradeFactors, WetZoneUnroundedWinterFactorsAndThresholds) {
    // These are the unrounded factors behind the zone 3, E = 3 row and the zone 6, E = 10 row of
    // the cell table, checked to within 5e-7.
    const double zone3e3[4] = {0.840625, 0.628399, 0.512985, 0.372056};
    const double zone6e10[4] = {0.701682, 0.490603, 0.34462, 0.248952};
    for (int soil = 1; soil <= 4; ++soil) {
        EXPECT_NEAR(*wetWinterFactor(soil, wetZoneIndex(3, 3)), zone3e3[soil - 1], 5e-7);
        EXPECT_NEAR(*wetWinterFactor(soil, wetZoneIndex(6, 10)), zone6e10[soil - 1], 5e-7);
    }
    // EXPECT_DOUBLE_EQ needs the index to come out as this exact sum, within a few ulps.
    EXPECT_DOUBLE_EQ(wetZoneIndex(6, 3), 2.2857 + 0.3213);
    // A threshold takes the lower branch: "GW,GP,SW,SP" at y = 2 is on the line, at 6 on the power.
    EXPECT_DOUBLE_EQ(*wetWinterFactor(1, 2), 0.8);
    // The two branches nearly meet at y = 2, at 0.8 and about 0.7975, so this checks which branch
    // is taken, not a visible jump.
    EXPECT_NEAR(*wetWinterFactor(1, 2.0000001), 0.963 * std::pow(0.91, 2), 1e-6);  // 0.7975
    // At y = 6 the power branch still applies, giving about 0.5469. Just above 6 the factor is the
    // constant 0.66.
    EXPECT_NEAR(*wetWinterFactor(1, 6), 0.5469, 5e-5);
    EXPECT_DOUBLE_EQ(*wetWinterFactor(1, 6.0000001), 0.66);
    EXPECT_DOUBLE_EQ(*wetWinterFactor(2, y3(0) - 0.3125), 0.7);  // y = 1: line branch of class 2
    // No factor below y = 0 or without a class.
    EXPECT_FALSE(wetWinterFactor(1, -0.01).has_value());
    EXPECT_FALSE(wetWinterFactor(0, 2).has_value());
    // A frozen zone such as 1 has no wet-zone index and throws std::out_of_range.
    EXPECT_THROW(wetZoneIndex(1, 3), std::out_of_range);
}

// ---------------------------------------------------------------- frozen zones

TEST(SubgradeFactors, FrozenZoneFactorsFollowTheModulus) {
    struct Case {
        double e, winter;
        const char* winterCell;
        double spring;
        const char* springCell;
    };
    // The winter factor falls from about 20.4 at E = 1 to exactly 1 at E = 31. The spring factor
    // rises to 1 from E = 25 on. At E = 20 the unrounded 0.99703 still shows as "1.00".
    const Case cases[] = {
        {1, 20.3855, "20.4", 0.2484, "0.25"},  {3, 16.0326, "16.0", 0.3432, "0.34"},
        {6, 11.2228, "11.2", 0.4274, "0.43"},  {6.5, 10.5805, "10.6", 0.4319, "0.43"},
        {10, 7.0422, "7.0", 0.4401, "0.44"},   {15, 4.0277, "4.0", 0.5320, "0.53"},
        {20, 2.4022, "2.4", 0.99703, "1.00"},  {25, 1.5257, "1.5", 1, "1.00"},
        {30, 1.0531, "1.1", 1, "1.00"},        {31, 1, "1.0", 1, "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("E " + std::to_string(c.e));
        const auto w = frozenWinterFactor(c.e);
        const auto s = frozenSpringFactor(c.e);
        // Both factors must exist before they are dereferenced. A failing ASSERT ends this case
        // instead of reading an empty optional.
        ASSERT_TRUE(w && s);
        EXPECT_NEAR(*w, c.winter, 5e-5);
        EXPECT_EQ(textfile::formatNumber(*w, "0.0"), c.winterCell);
        EXPECT_NEAR(*s, c.spring, 5e-5);
        EXPECT_EQ(textfile::formatNumber(*s, "0.00"), c.springCell);
    }
    // Nothing is computed for a modulus not entered.
    for (double e : {0.0, -3.0}) {
        EXPECT_FALSE(frozenWinterFactor(e).has_value());
        EXPECT_FALSE(frozenSpringFactor(e).has_value());
    }
    // The winter factor never drops below 1.
    EXPECT_EQ(*frozenWinterFactor(100), 1.0);
}

// ---------------------------------------------------------------- zone files

ZoneTable exampleTable() {
    // The five rows hold 20 numbers in this order: subgrade factors, base/subbase factors, a row
    // of 1s, air temperatures in F, then months. Each row runs winter, spring, a third season,
    // then fall.
    return {{{0.8, 0.9, 1, 1}, {0.65, 0.85, 1, 1}, {1, 1, 1, 1}, {44, 58, 66, 36}, {3, 1, 4, 4}}};
}

// Each byte is shown as two uppercase hex digits, separated by single spaces, so a mismatch in the
// file is readable in the failure message.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The written file is compared in full against a fixed 78-byte dump, including line endings and
// the missing final line break.
TEST(ZoneFile, WritesTheExampleByteForByte) {
    const std::string bytes = writeZoneFile(exampleTable());
    EXPECT_EQ(bytes.size(), 78u);
    EXPECT_EQ(hex(bytes),
              "20 2E 38 20 20 2E 39 20 20 31 20 20 31 20 0D 0A "
              "20 2E 36 35 20 20 2E 38 35 20 20 31 20 20 31 20 0D 0A "
              "20 31 20 20 31 20 20 31 20 20 31 20 0D 0A "
              "20 34 34 20 20 35 38 20 20 36 36 20 20 33 36 20 0D 0A "
              "20 33 20 20 31 20 20 34 20 20 34 20");
    // A negative air temperature changes the bytes written for that cell. Reading the file back
    // must return exactly the same table.
    ZoneTable cold = exampleTable();
    cold[AirTempRow][0] = -2;
    EXPECT_EQ(hex(writeZoneFile(cold).substr(48, 3)), "2D 32 20");
    EXPECT_EQ(readZoneFile(writeZoneFile(cold)), cold);
}

// The reader takes the first 20 numbers in order. Spaces, tabs, commas, CR and LF all separate
// them, leading zeros, exponents and a plus sign are accepted, and anything after the twentieth
// number is ignored.
TEST(ZoneFile, ReadsTheNumbersWhateverTheLines) {
    const ZoneTable expected = exampleTable();
    const char* files[] = {
        " .8  .9  1  1 \r\n .65  .85  1  1 \r\n 1  1  1  1 \r\n 44  58  66  36 \r\n 3  1  4  4 ",
        ".8 .9 1 1 .65 .85 1 1 1 1 1 1 44 58 66 36 3 1 4 4",
        "0.8,0.9,1,1\n0.65,0.85,1,1\n1,1,1,1\n44,58,66,36\n3,1,4,4\n",
        ".8, .9,\t1 ,1\r.65 .85 1 1 1 1 1 1 4.4E1 58 66 36 +3 1 4 4 and whatever follows",
    };
    for (const char* f : files) EXPECT_EQ(readZoneFile(f), expected) << f;
}

// Each refused file must raise textfile::Error whose message names the position and field of the
// first number that failed.
TEST(ZoneFile, RefusesShortOrBrokenFiles) {
    struct Case {
        const char* bytes;
        const char* names;  // what the message names
    };
    const Case cases[] = {
        {".8 .9 1 1 .65 .85 1 1 1 1 1 1 44 58 66 36", "before the winter period (months) (number 17)"},
        {".8 .9 1 1 .65 x 1 1", "spring base/subbase factor (number 6) is not a number"},
        {".8,,.9 1 1", "spring subgrade factor (number 2) is not a number"},
        {"", "before the winter subgrade factor (number 1)"},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,", "before the fall period (months)"},
    };
    // If no exception is thrown, ADD_FAILURE reports the accepted bytes. An exception of another
    // type escapes the catch and fails the test.
    for (const Case& c : cases) {
        try {
            readZoneFile(c.bytes);
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const textfile::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

// A number no double holds is no number; one too small for a double is 0. Only a regular file of
// at most kMaxZoneFileBytes is read.
TEST(ZoneFile, RefusesNumbersAndFilesBeyondTheFormat) {
    // These are the other 19 numbers, so only the first number decides whether the file is read.
    const std::string rest = " .9 1 1 .65 .85 1 1 1 1 1 1 44 58 66 36 3 1 4 4";
    EXPECT_THROW(readZoneFile("10E9223372036854775807" + rest), textfile::Error);
    EXPECT_THROW(readZoneFile("-1E+309" + rest), textfile::Error);
    // An exponent too small for a double is read as 0.0 instead of being refused.
    EXPECT_EQ(readZoneFile(".01E-9223372036854775807" + rest)[SubgradeRow][0], 0.0);

    korvex::testing::ScratchFolder folder("korvex_zone_bounds");
    const std::string good = writeZoneFile(exampleTable());
    // A file padded to exactly kMaxZoneFileBytes still loads, and one byte more is refused.
    EXPECT_EQ(loadZoneFile(folder.file("largest.zon", korvex::testing::paddedTo(good, kMaxZoneFileBytes))),
              exampleTable());
    EXPECT_THROW(loadZoneFile(folder.file("larger.zon", korvex::testing::paddedTo(good, kMaxZoneFileBytes + 1))),
                 textfile::Error);
    // Each path that is not a regular file must be refused, and its description is traced with it.
    for (const auto& [what, path] : korvex::testing::notRegularFiles(folder)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(loadZoneFile(path), textfile::Error);
    }
}

}  // namespace
