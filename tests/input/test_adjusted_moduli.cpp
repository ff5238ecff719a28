// The adjusted-moduli table: moduli of RESULTS.OUT in ksi or MPa, air temperatures in F or C,
// and the rows each structure shows.
#include "input/adjusted_moduli.h"

#include <gtest/gtest.h>

using namespace adjusted_moduli;

TEST(AdjustedModuli, CellTexts) {
    struct Row {
        double psi;
        const char* ksi;
        const char* mpa;
    };
    const Row rows[] = {
        {350000, "350", "2413.25"},
        {45700, "45.7", "315.1"},     // 315.1015 rounds to 315.10
        {20000, "20", "137.9"},
        {987, "0.987", "6.81"},       // 6.805365
        {500000, "500", "3447.5"},
        {152000, "152", "1048.04"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(modulusText(r.psi, false), r.ksi) << r.psi;
        EXPECT_EQ(modulusText(r.psi, true), r.mpa) << r.psi;
    }
    EXPECT_EQ(airTempText(50, false), "50");
    EXPECT_EQ(airTempText(50, true), "10");
    EXPECT_EQ(airTempText(55, false), "55");
    EXPECT_EQ(airTempText(55, true), "12.7777777777778");
    EXPECT_EQ(airTempText(35.5, false), "35.5");
}

TEST(AdjustedModuli, RowsByStructure) {
    run::SeasonModuli m;
    m.layers = 5;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 5; ++i) m.psi[s][i] = 1000.0 * (100 * (s + 1) + i);  // ksi 100s+i
    const std::array<Value, 5> air = {35, 55, 80, 60};

    Table t = table(m, 0, air, false);
    EXPECT_EQ(t.rows[0][0], "100");
    EXPECT_EQ(t.rows[4][3], "404");  // subgrade: the fifth number of the Fall line
    EXPECT_EQ(t.airTemp[1], "55");

    m.layers = 4;
    t = table(m, 1, air, false);
    EXPECT_EQ(t.rows[2][1], "202");
    EXPECT_EQ(t.rows[3], (std::array<std::string, 4>{"N/A", "N/A", "N/A", "N/A"}));
    EXPECT_EQ(t.rows[4][2], "303");  // subgrade: the fourth number

    m.layers = 3;
    t = table(m, 2, air, true);
    EXPECT_EQ(t.rows[2][0], "N/A");
    EXPECT_EQ(t.rows[3][0], "N/A");
    EXPECT_EQ(t.rows[4][0], "703.29");  // 102 ksi, the third number of the Winter line
    EXPECT_EQ(t.rows[1][3], "2764.9");  // 401 ksi

    t = table(m, -1, air, false);  // no structure selected: temperatures only
    EXPECT_EQ(t.rows[0][0], "");
    EXPECT_EQ(t.airTemp[0], "35");
}
