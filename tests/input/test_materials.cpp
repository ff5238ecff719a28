// Material codes, the choices of each layer and how a stored code is shown again.
#include "input/materials.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/textfile.h"

using namespace materials;

// Each stored code maps to a subgrade choice and, if it has one, a base and a subbase choice. For
// example, code 2 gives subgrade 1 with base 0 and subbase 0. Codes with no match, such as 1, 2.5,
// an empty Value or the text "2", give subgrade choice 2 and no base or subbase choice.
TEST(Materials, StoredCodeToChoice) {
    struct Case {
        Value code;
        int subgrade;
        std::optional<int> base, subbase;
    };
    const Case cases[] = {
        {3, 0, std::nullopt, std::nullopt},
        {2, 1, 0, 0},
        {0, 2, 1, 1},
        {4, 2, 2, std::nullopt},
        {5, 2, 3, std::nullopt},
        {1, 2, std::nullopt, std::nullopt},
        {2.5, 2, std::nullopt, std::nullopt},
        {Value(), 2, std::nullopt, std::nullopt},  // nothing stored
        {"2", 2, std::nullopt, std::nullopt},      // a text is no code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(subgradeChoiceFor(c.code), c.subgrade) << c.code;
        EXPECT_EQ(choiceFor(kBaseChoices, c.code), c.base) << c.code;
        EXPECT_EQ(choiceFor(kSubbaseChoices, c.code), c.subbase) << c.code;
    }
}

// Only codes 4 and 5 give a base layer index, which is 2; any other value, a fraction included,
// gives none.
TEST(Materials, BaseLayerIndex) {
    EXPECT_EQ(baseLayerIndex(5), 2);
    EXPECT_EQ(baseLayerIndex(4), 2);
    EXPECT_EQ(baseLayerIndex(3), std::nullopt);
    EXPECT_EQ(baseLayerIndex(0), std::nullopt);
    EXPECT_EQ(baseLayerIndex(4.5), std::nullopt);
}

// valChecked reads the leading number as val does, but returns nullopt where the number overflows
// a double, whereas val gives 0. Underflow still reads as 0.
TEST(Materials, CheckedBoxReadingRefusesOverflow) {
    EXPECT_EQ(textfile::valChecked("12abc"), 12);
    EXPECT_EQ(textfile::valChecked(""), 0);
    EXPECT_EQ(textfile::valChecked("1E400"), std::nullopt);
    EXPECT_EQ(textfile::val("1E400"), 0);
    EXPECT_EQ(textfile::valChecked("1E-400"), 0);
}
