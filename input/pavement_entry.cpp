/*
 * Converts box numbers between the metric form's units and the stored US values, and holds the two
 * forms' range tables. The form picks a table with ranges(metric). modulusRange or thicknessRange
 * then chooses the entry for a grid row, and its bounds are tested on the value that toStored
 * produced.
 */
#include "input/pavement_entry.h"

#include <cmath>
#include <limits>

#include "app/units.h"

namespace pavement {

double toStored(Quantity q, double typed, bool metric) {
    if (!metric) return typed;
    double v = typed;
    switch (q) {
    case Quantity::Plain: break;
    case Quantity::Modulus: v = units::mpaToKsi(typed); break;
    case Quantity::Thickness: v = units::mmToIn(typed); break;
    case Quantity::Temperature: v = units::cToF(typed); break;
    }
    // A conversion that overflows to infinity or gives NaN stores 0, as an unreadable large number
    // does.
    return std::isfinite(v) ? v : 0.0;
}

double toShown(Quantity q, double stored, bool metric) {
    if (!metric) return stored;
    switch (q) {
    case Quantity::Plain: return stored;
    case Quantity::Modulus: return units::ksiToMpa(stored);
    case Quantity::Thickness: return units::inToMm(stored);
    case Quantity::Temperature: return units::fToC(stored);
    }
    // Reached only for a Quantity value outside the enum's four cases.
    return stored;
}

namespace {

// An infinite upper bound means the increment range refuses only values below its lower bound.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Entries follow the field order of Ranges: the four moduli, the two subgrade moduli, Poisson's
// ratio, the three thicknesses, the increment and the temperature, then the gravel threshold and
// its message.
const Ranges kUs{
    {50, 2500, "Modulus of AC value is out of range [50 ksi - 2500 ksi]. Do you want to change this value?"},
    {25, 750, "Modulus of Base value is out of range [25 ksi - 750 ksi]. Do you want to change this value?"},
    {25, 750, "Modulus of Subbase value is out of range [25 ksi - 750 ksi]. Do you want to change this value?"},
    {50, 2500, "Modulus of Overlay value is out of range [50 ksi - 2500 ksi]. Do you want to change this value?"},
    {1, 50, "Modulus of Subgrade value is out of range [1 ksi - 50 ksi]. Do you want to change this value?"},
    {1, 50, "Modulus of Subgrade is out of range [1 ksi - 50 ksi]. Do you want to change this value?"},
    {0.1, 0.5, "Value entered is out of range [0.1 - 0.5]. Correct and Re-Enter"},
    {1, 14, "Value entered is out of range [1 in. - 14 in.]. Correct and Re-Enter"},
    {2, 36, "Value entered is out of range [2 in. - 36 in.]. Correct and Re-Enter"},
    {0.1, 12, "Value entered is out of range [0.1 in. - 12 in.]. Correct and Re-Enter"},
    {0.1, kNoLimit, "The value entered is too small. It must be equal to or greater than 0.1"},
    {30, 120, "Value entered is out of range [30 F - 120 F]. Correct and Re-Enter"},
    49.99,
    "E value for old AC (Revert to Gravel) must be greater than 50 ksi. Correct and Re-Enter",
};

// The metric bounds lie just outside the quoted MPa values converted to ksi, so that every value
// inside a quoted range passes.
const Ranges kMetric{
    {50, 2501.9, "Modulus of AC value is out of range [345 MPa - 17,250 MPa]. Do you want to change this value?"},
    {24.6, 755, "Modulus of Base value is out of range [170 MPa - 5200 MPa]. Do you want to change this value?"},
    {24.6, 755,
     "Modulus of Subbase value is out of range [170 MPa - 5200 MPa]. Do you want to change this value?"},
    {50, 2501.9,
     "Modulus of Overlay value is out of range [345 MPa - 17,250 MPa]. Do you want to change this value?"},
    {1, 50, "Modulus of Subgrade value is out of range [7 MPa - 340 MPa]. Do you want to change this value?"},
    {1, 50, "Modulus of Subgrade value is out of range [7 MPa - 340 MPa]. Do you want to change this value?"},
    {0.1, 0.5, "Value entered is out of range [0.1 - 0.5]. Correct and Re-Enter"},
    {1, 14, "Value entered is out of range [25.4 mm. - 355 mm.]. Correct and Re-Enter"},
    {2, 36, "Value entered is out of range [50 mm. - 900 mm.]. Correct and Re-Enter"},
    {0.1, 12, "Value entered is out of range [2.54 mm. - 304.5 mm.]. Correct and Re-Enter"},
    {0.1, kNoLimit, "The value entered is too small. It must be equal to or greater than 3 mm"},
    {30, 120, "Value entered is out of range [-1 C ~ 48 C]. Correct and Re-Enter"},
    50.761,
    "E value for old AC (Revert to Gravel) must be greater than 350 MPa. Correct and Re-Enter",
};

}  // namespace

// Both tables hold their bounds in ksi, in. and F, because the checks run on stored values; a
// metric AC modulus of 17,250 MPa stores 17250 / 6.895 ≈ 2501.8 ksi, inside the metric high of
// 2501.9.
const Ranges& ranges(bool metric) { return metric ? kMetric : kUs; }

// The subgrade is matched first as the last row, so in three layers row 2 is the subgrade, not the
// base. Otherwise row 1 is old asphalt, row 2 is base and any other row is subbase. For example,
// layers 4 and row 3 give the four-layer subgrade range, while layers 5 and row 3 give the subbase
// range.
const Range& modulusRange(const Ranges& r, int layers, int row) {
    if (row == layers - 1) return layers == 4 ? r.subgradeModulusFourLayers : r.subgradeModulus;
    switch (row) {
    case 1: return r.oldAcModulus;
    case 2: return r.baseModulus;
    default: return r.subbaseModulus;
    }
}

// Row 1 takes the old asphalt range; every other row, base or subbase, shares the base range.
const Range& thicknessRange(const Ranges& r, int row) { return row == 1 ? r.oldAcThickness : r.baseThickness; }

}  // namespace pavement
