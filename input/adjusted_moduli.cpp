/*
 * Builds the text of the adjusted-moduli table. Each season gets its air temperature, and each row
 * shows a layer's modulus in ksi or MPa, with the structure choosing which layer each row shows.
 */
#include "input/adjusted_moduli.h"

#include "app/textfile.h"
#include "app/units.h"

namespace adjusted_moduli {

std::string modulusText(double psi, bool metric) {
    if (!metric) return textfile::plainForm(static_cast<float>(psi / 1000), textfile::Precision::Single);
    // Rounded through its two-decimal text, then held in single precision.
    const double mpa = psi / 1000 * units::kKpaPerPsi;
    // The value is formatted to two decimals and read back, so the MPa figure is rounded before
    // the single-precision conversion.
    const float rounded = static_cast<float>(textfile::val(textfile::formatNumber(mpa, ".00")));
    return textfile::plainForm(rounded, textfile::Precision::Single);
}

std::string airTempText(const Value& fahrenheit, bool metric) {
    const double f = fahrenheit.number();
    // Converts with (f - 32)·5/9, so 50 F shows as 10.
    return textfile::plainForm(metric ? (f - 32) * 5 / 9 : f);
}

Table table(const run::SeasonModuli& moduli, int structure, const std::array<Value, 5>& airTemps, bool metric) {
    Table t;
    for (int s = 0; s < 4; ++s) t.airTemp[s] = airTempText(airTemps[s], metric);
    // Layer index shown in each row, -1 for "N/A".
    std::array<int, 5> layerOfRow;
    switch (structure) {
    case 0: layerOfRow = {0, 1, 2, 3, 4}; break;
    case 1: layerOfRow = {0, 1, 2, -1, 3}; break;
    case 2: layerOfRow = {0, 1, -1, -1, 2}; break;
    // Any other structure, -1 included, leaves every modulus cell empty but keeps the air
    // temperatures.
    default: return t;
    }
    for (int row = 0; row < 5; ++row)
        for (int s = 0; s < 4; ++s) {
            const int layer = layerOfRow[row];
            // A row of -1 shows N/A. A layer index at or beyond moduli.layers leaves the cell
            // blank.
            t.rows[row][s] = layer < 0 ? "N/A" : layer < moduli.layers ? modulusText(moduli.psi[s][layer], metric) : "";
        }
    return t;
}

}  // namespace adjusted_moduli
