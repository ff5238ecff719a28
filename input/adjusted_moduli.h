#pragma once
// The table of the adjusted-moduli window: per season (Winter to Fall) the final moduli of each
// layer with which the engine made its last design, and the seasons' air temperatures. The US
// window shows ksi and F, the metric window MPa (to two decimals) and C.
#include "app/value.h"
#include "app/engine_outputs.h"

#include <array>
#include <string>

namespace adjusted_moduli {

struct Table {
    std::array<std::string, 4> airTemp;                  // Label10(0..3)
    std::array<std::array<std::string, 4>, 5> rows;      // Text1..Text5, columns Winter..Fall
};

// One modulus of the file (psi) as a cell shows it: ksi in the general form of a single-precision
// number (345, 45.7, 0.987); metric MPa rounded to two decimals, then shown the same way (3447.5).
std::string modulusText(double psi, bool metric);

// A season's air temperature as held (F), or in C for the metric window, unrounded.
std::string airTempText(const Value& fahrenheit, bool metric);

// The rows by the structure selected (0 "BS AND SBS", 1 "BS ONLY", 2 "FULL AC"; -1 none, every
// box empty): overlay, existing asphalt, base or "N/A", subbase or "N/A", subgrade.
Table table(const run::SeasonModuli& moduli, int structure, const std::array<Value, 5>& airTemps, bool metric);

}  // namespace adjusted_moduli
