// The fatigue and rutting catalogue (numbers, captions, shown and stored coefficients, typed in
// here from the published table) and the check of coefficients typed in under "Other".
#include "input/failure_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace failure_models;

namespace {

// One expected fatigue row: the model's number, which is also its index into kFatigueModels, its
// caption, the three coefficient texts as shown, and the three values storedCoefficients must
// return. Shown and stored can differ, as in the Asphalt Institute row, where 4.320E-03 is shown
// but the stored f1 is smaller.
struct FatigueRow {
    int number;
    const char* caption;
    const char* shown[3];
    double stored[3];
};

// The Asphalt Institute f1 is 0.00432 times 10^(4.84 (11/16 - 0.69)).
const FatigueRow kExpectedFatigue[] = {
    {0, "Illinois DOT", {"5.000E-06", "3.000", "0.000"}, {5.0E-06, 3, 0}},
    {1, "Transport and Road Research Laboratory", {"1.660E-10", "4.320", "0.000"}, {1.66E-10, 4.32, 0}},
    {2, "Belgian Road Research  Center (BRRC)", {"4.920E-14", "4.760", "0.000"}, {4.92E-14, 4.76, 0}},
    {3, "Austin Research Engineers (ARE)", {"9.730E-15", "5.160", "0.000"}, {9.73E-15, 5.16, 0}},
    {4, "Federal Highway Adminstration", {"7.560E-12", "4.680", "0.000"}, {7.56E-12, 4.68, 0}},
    {5, "Arizona DOT", {"9.330E-07", "3.840", "0.000"}, {9.33E-07, 3.84, 0}},
    {6, "The Asphalt Institute (AI)", {"4.320E-03", "3.291", "0.854"}, {0.004201300510141023, 3.291, 0.854}},
    {7, "SHELL Research", {"6.850E-02", "5.671", "2.363"}, {0.0685, 5.671, 2.363}},
    {8, "U.S. Army Corps of Engineers", {"497.156", "5.000", "2.665"}, {497.156, 5, 2.665}},
};

// The rutting row has the same shape but only two coefficients, which the test labels f4 and f5.
struct RuttingRow {
    int number;
    const char* caption;
    const char* shown[2];
    double stored[2];
};

// Rutting models are numbered 0 to 5; the Asphalt Institute row is number 3, the value
// kAsphaltInstituteRutting is checked against below.
const RuttingRow kExpectedRutting[] = {
    {0, "Transport and Road Research Laboratory", {"1.130E-06", "3.570"}, {1.13E-06, 3.57}},
    {1, "Belgian Road Research Center (BRRC)", {"3.050E-09", "4.350"}, {3.05E-09, 4.35}},
    {2, "U.S. Army Corps of Engineers", {"1.807E-15", "6.527"}, {1.807E-15, 6.527}},
    {3, "The Asphalt Institute (AI)", {"1.365E-09", "4.477"}, {1.365E-09, 4.477}},
    {4, "SHELL Research", {"6.150E-07", "4.000"}, {6.15E-07, 4}},
    {5, "CHEVRON", {"1.337E-09", "4.484"}, {1.337E-09, 4.484}},
};

}  // namespace

// The size check is an ASSERT so the test stops before indexing kFatigueModels by row.number could
// run past its end. Stored values are compared with exact equality, so any change in how
// storedCoefficients rounds or derives a value shows up here.
TEST(FailureModels, FatigueCatalogueAsTabled) {
    ASSERT_EQ(std::size(kExpectedFatigue), kFatigueModels.size());
    for (const FatigueRow& row : kExpectedFatigue) {
        // Every failure inside this row's checks names the row's caption.
        SCOPED_TRACE(row.caption);
        const FatigueModel& m = kFatigueModels[static_cast<std::size_t>(row.number)];
        EXPECT_EQ(m.number, row.number);
        EXPECT_EQ(std::string(m.caption), row.caption);
        const auto stored = storedCoefficients(m);
        for (int i = 0; i < 3; ++i) {
            // i + 1 labels the coefficients f1 to f3 in the failure message.
            EXPECT_EQ(std::string(m.f[i].shown), row.shown[i]) << "f" << i + 1;
            EXPECT_EQ(stored[i], row.stored[i]) << "f" << i + 1;
        }
    }
    // The "Other" choice is number 9, one past the last catalogue index 8, so it has no entry in
    // kFatigueModels.
    EXPECT_EQ(kOtherFatigueModel, 9);
    EXPECT_EQ(kAsphaltInstituteFatigue, 6);
}

// The rutting check has the same shape: six rows, "Other" is 6 (one past the last index 5), and
// the Asphalt Institute model is 3.
TEST(FailureModels, RuttingCatalogueAsTabled) {
    ASSERT_EQ(std::size(kExpectedRutting), kRuttingModels.size());
    for (const RuttingRow& row : kExpectedRutting) {
        SCOPED_TRACE(row.caption);
        const RuttingModel& m = kRuttingModels[static_cast<std::size_t>(row.number)];
        EXPECT_EQ(m.number, row.number);
        EXPECT_EQ(std::string(m.caption), row.caption);
        const auto stored = storedCoefficients(m);
        for (int i = 0; i < 2; ++i) {
            // i + 4 carries on the fatigue numbering, so the two rutting coefficients are reported
            // as f4 and f5.
            EXPECT_EQ(std::string(m.f[i].shown), row.shown[i]) << "f" << i + 4;
            EXPECT_EQ(stored[i], row.stored[i]) << "f" << i + 4;
        }
    }
    EXPECT_EQ(kOtherRuttingModel, 6);
    EXPECT_EQ(kAsphaltInstituteRutting, 3);
}

// The tolerance is tight enough that the factor must come from this same power, not from a rounded
// constant.
TEST(FailureModels, AsphaltInstituteMixFactor) {
    // 10^(4.84 x (11/16 - 0.69)) = 10^-0.0121.
    EXPECT_NEAR(asphaltInstituteMixFactor(), std::pow(10.0, -0.0121), 1e-15);
}

// checkCoefficient takes the typed text and the coefficient number, 1 to 5, and returns Missing
// only for an empty text. The text is read by its leading number: "3.5abc" is 3.5, while "abc" and
// blanks are 0. Only f3 accepts 0; f1, f2, f4 and f5 refuse it, and negative values are refused
// for both f1 and f3. A value too large for a double is BadValue even for f3, while one too small
// to hold reads as 0.
TEST(FailureModels, OwnCoefficientChecks) {
    struct Case {
        const char* text;
        int f;
        CoefficientCheck expected;
    };
    const Case cases[] = {
        {"", 1, CoefficientCheck::Missing},
        {"", 3, CoefficientCheck::Missing},
        {" ", 1, CoefficientCheck::BadValue},   // blanks are not missing; they read 0
        {" ", 3, CoefficientCheck::Ok},         // f3 may be 0
        {"0", 1, CoefficientCheck::BadValue},
        {"0", 2, CoefficientCheck::BadValue},
        {"0", 3, CoefficientCheck::Ok},
        {"0", 4, CoefficientCheck::BadValue},
        {"0", 5, CoefficientCheck::BadValue},
        {"-0.5", 3, CoefficientCheck::BadValue},
        {"-2", 1, CoefficientCheck::BadValue},
        {"1E-99", 1, CoefficientCheck::Ok},     // the bound itself passes
        {"9.99E-100", 1, CoefficientCheck::BadValue},
        {"3.5abc", 2, CoefficientCheck::Ok},    // read as 3.5
        {"abc", 4, CoefficientCheck::BadValue},
        {"1D-5", 4, CoefficientCheck::Ok},
        {"&H10", 5, CoefficientCheck::Ok},
        {"4.320E-03", 1, CoefficientCheck::Ok},
        // beyond a double: refused, not taken as 0
        {"1E400", 3, CoefficientCheck::BadValue},
        {"-1E400", 3, CoefficientCheck::BadValue},
        {"1E400", 1, CoefficientCheck::BadValue},
        {"1E-400", 3, CoefficientCheck::Ok},    // too small to hold is 0
    };
    // The failure message quotes the text and the coefficient number it was checked as.
    for (const Case& c : cases)
        EXPECT_EQ(checkCoefficient(c.text, c.f), c.expected) << "\"" << c.text << "\" as f" << c.f;
    // lowerBound has values only for coefficients 1 to 5; 0 and 6 throw std::out_of_range.
    EXPECT_THROW(lowerBound(0), std::out_of_range);
    EXPECT_THROW(lowerBound(6), std::out_of_range);
}
