#pragma once
// What the pavement data form stores and accepts, in both unit systems: the conversion of a box's
// number into the US customary units that the project's data holds, and the ranges that the form
// checks when the user leaves a box, with their messages.
#include <string>

namespace pavement {

// What a box of the form holds, for the unit conversion of the metric form.
enum class Quantity {
    Plain,        // Poisson's ratio, crack index: no unit
    Modulus,      // ksi (metric form: MPa)
    Thickness,    // in (metric form: mm)
    Temperature,  // F (metric form: C)
};

// The value stored for the number of a box typed in the form's units: the US form stores it as
// typed; the metric form converts MPa / 6.895, mm / 25.4, C x 9/5 + 32. A conversion beyond the
// range of a double stores 0, as a number too large to read does.
double toStored(Quantity q, double typed, bool metric);
// The number that a box shows for a stored value, in the form's units.
double toShown(Quantity q, double stored, bool metric);

// A closed range with the message that refuses a value outside it.
struct Range {
    double low;
    double high;
    std::string message;
    bool refuses(double v) const { return v < low || v > high; }
};

// The ranges of one unit system's form. The bounds are tested on the stored US values; the
// messages quote the form's own units.
struct Ranges {
    Range oldAcModulus, baseModulus, subbaseModulus, overlayModulus;
    Range subgradeModulus;          // five and three layers
    Range subgradeModulusFourLayers;
    Range poisson;
    Range oldAcThickness, baseThickness, overlayThickness;  // base and subbase share one
    Range increment;                // no upper bound
    Range temperature;              // pavement and overlay-modulus temperatures
    double gravelAbove;             // the gravel modulus must be greater than this
    std::string gravelMessage;
};

const Ranges& ranges(bool metric);

// The modulus range of grid row `row` (1 old asphalt .. 4) in a structure of `layers` layers
// (5, 4 or 3); the last row of a structure is its subgrade.
const Range& modulusRange(const Ranges& r, int layers, int row);
// The thickness range of grid row `row` (1 old asphalt, 2 base, 3 subbase).
const Range& thicknessRange(const Ranges& r, int row);

}  // namespace pavement
