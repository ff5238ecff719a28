#pragma once
// The fatigue and rutting laws the overlay design can be controlled by, and the coefficients of
// each published model of the catalogue, numbered as FatigueModel and RuttingModel hold them
// (the reports and the spreadsheet summary name the models by these numbers):
//   fatigue of an asphalt layer   Nf = f1 * et^(-f2) * E1^(-f3)
//   rutting of the subgrade       NR = f4 * ec^(-f5)
// with the strains as ratios (in./in.) and E1, the overlay's modulus, in psi, in both unit systems.
#include <array>
#include <string_view>

#include "app/catalogues.h"

namespace failure_models {

// One coefficient of a catalogue model: the text the form shows in its box and the number it stores.
struct Coefficient {
    std::string_view shown;
    double stored;
};

struct FatigueModel {
    int number;                     // FatigueModel
    std::string_view caption;
    std::array<Coefficient, 3> f;   // f1, f2, f3
    bool mixFactor;                 // f1 is stored times asphaltInstituteMixFactor()
};

struct RuttingModel {
    int number;                     // RuttingModel
    std::string_view caption;
    std::array<Coefficient, 2> f;   // f4, f5
};

// FatigueModel 0..8; 9 is "Other", the engineer's own coefficients.
inline constexpr std::array<FatigueModel, catalogues::kFatigueModelCount> kFatigueModels = {{
    {0, "Illinois DOT", {{{"5.000E-06", 5.0E-06}, {"3.000", 3}, {"0.000", 0}}}, false},
    {1, "Transport and Road Research Laboratory", {{{"1.660E-10", 1.66E-10}, {"4.320", 4.32}, {"0.000", 0}}}, false},
    {2, "Belgian Road Research  Center (BRRC)", {{{"4.920E-14", 4.92E-14}, {"4.760", 4.76}, {"0.000", 0}}}, false},
    {3, "Austin Research Engineers (ARE)", {{{"9.730E-15", 9.73E-15}, {"5.160", 5.16}, {"0.000", 0}}}, false},
    {4, "Federal Highway Adminstration", {{{"7.560E-12", 7.56E-12}, {"4.680", 4.68}, {"0.000", 0}}}, false},
    {5, "Arizona DOT", {{{"9.330E-07", 9.33E-07}, {"3.840", 3.84}, {"0.000", 0}}}, false},
    {6, "The Asphalt Institute (AI)", {{{"4.320E-03", 4.32E-03}, {"3.291", 3.291}, {"0.854", 0.854}}}, true},
    {7, "SHELL Research", {{{"6.850E-02", 0.0685}, {"5.671", 5.671}, {"2.363", 2.363}}}, false},
    {8, "U.S. Army Corps of Engineers", {{{"497.156", 497.156}, {"5.000", 5}, {"2.665", 2.665}}}, false},
}};

// RuttingModel 0..5; 6 is "Other".
inline constexpr std::array<RuttingModel, catalogues::kRuttingModelCount> kRuttingModels = {{
    {0, "Transport and Road Research Laboratory", {{{"1.130E-06", 1.13E-06}, {"3.570", 3.57}}}},
    {1, "Belgian Road Research Center (BRRC)", {{{"3.050E-09", 3.05E-09}, {"4.350", 4.35}}}},
    {2, "U.S. Army Corps of Engineers", {{{"1.807E-15", 1.807E-15}, {"6.527", 6.527}}}},
    {3, "The Asphalt Institute (AI)", {{{"1.365E-09", 1.365E-09}, {"4.477", 4.477}}}},
    {4, "SHELL Research", {{{"6.150E-07", 6.15E-07}, {"4.000", 4}}}},
    {5, "CHEVRON", {{{"1.337E-09", 1.337E-09}, {"4.484", 4.484}}}},
}};

inline constexpr int kOtherFatigueModel = catalogues::kOtherFatigueModel;
inline constexpr int kOtherRuttingModel = catalogues::kOtherRuttingModel;
inline constexpr int kAsphaltInstituteFatigue = 6;
inline constexpr int kAsphaltInstituteRutting = 3;
inline constexpr std::string_view kOtherCaption = "Other";

// The mix factor of the Asphalt Institute fatigue constant, 10^(4.84 (Vb / (Vb + Va) - 0.69)),
// for a mix of 11 % bitumen and 5 % air voids.
double asphaltInstituteMixFactor();

// The numbers a catalogue model stores in its coefficients.
std::array<double, 3> storedCoefficients(const FatigueModel& model);
std::array<double, 2> storedCoefficients(const RuttingModel& model);

// ---------------------------------------------------------------- the engineer's own coefficients

// Coefficients numbered 1..5 as f1..f5.
inline constexpr int kCoefficientCount = 5;

// The least value a coefficient typed in under "Other" may have: f1, f2, f4 and f5 must be
// positive (at least 1E-99), f3 may be 0.
double lowerBound(int f);

enum class CoefficientCheck {
    Ok,
    Missing,   // the box holds no character at all
    BadValue,  // its leading number is below the lower bound or too large for a double
};

// Checks the text of coefficient box f (1..5), read as a box is read (its leading number; a
// text of blanks is not missing and reads 0).
CoefficientCheck checkCoefficient(std::string_view text, int f);

}  // namespace failure_models
