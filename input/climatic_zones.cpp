/*
 * Holds the six climatic zones' seasonal data and turns it into the texts a zone shows. It also
 * computes the seasonal subgrade factors from an index, either by wet zone or soil class or by the
 * frozen formulas. It writes and reads zone files of twenty numbers: five rows of four seasons
 * each, read back in the same row-major order they are written. Zone numbers are checked by
 * zoneOf, which throws for anything outside 1..6; the frozen flag selects the captions and factor
 * texts.
 */
#include "input/climatic_zones.h"

#include <cmath>
#include <stdexcept>

#include "app/textfile.h"
#include "app/units.h"

namespace zones {

namespace {

// airTempF and months hold one value per season, in the order of the captions winter to fall.
struct Zone {
    bool frozen;
    std::array<double, 4> airTempF;
    std::array<double, 4> months;
};

// Zones 1..6. Frozen zones write the subgrade factors 11.2, 0.43, 1, 1 and the base factors
// 1, 0.65, 1, 1 (the thaw weakens the base in spring); wet zones leave the winter and spring
// subgrade factors to the soil class and write the base factors 0.65, 0.85, 1, 1.
constexpr std::array<Zone, kZoneCount> kZones = {{
    {true, {31, 55, 62, 34}, {4, 1.5, 3.5, 3}},
    {true, {32, 58, 65, 33}, {4, 1.5, 3.5, 3}},
    {false, {44, 58, 66, 36}, {3, 1, 4, 4}},
    {true, {33, 53, 62, 36}, {3, 1, 4, 4}},
    {true, {33, 56, 60, 35}, {4, 1, 4, 3}},
    {false, {48, 59, 65, 34}, {3, 1, 4, 4}},
}};

const Zone& zoneOf(int zone) {
    if (zone < 1 || zone > kZoneCount) throw std::out_of_range("climatic zone " + std::to_string(zone));
    return kZones[static_cast<std::size_t>(zone - 1)];
}

// The shortest decimal form of a table value: "11.2", "0.43", "3", "-0.56".
std::string shortest(double v) { return textfile::plainForm(v); }

// Parameters of wetWinterFactor: the factor is 1 - a·y up to t1, k·b^y up to t2, and the constant
// c beyond t2.
struct SoilClass {
    double a, t1, k, b, t2, c;
};
constexpr std::array<SoilClass, 4> kSoilClasses = {{
    {0.1, 2, 0.963, 0.91, 6, 0.66},
    {0.3, 1, 0.786, 0.869, 4, 0.41},
    {0.4, 1, 0.735, 0.798, 4, 0.3},
    {0.5, 1, 0.535, 0.7962, 4, 0.22},
}};

}  // namespace

// The range test runs first, so numbers outside 1..6 give false instead of reaching zoneOf's
// throw.
bool isFrozenZone(int zone) { return zone >= 1 && zone <= kZoneCount && zoneOf(zone).frozen; }
bool isWetZone(int zone) { return zone >= 1 && zone <= kZoneCount && !zoneOf(zone).frozen; }

ZoneTexts zoneTexts(int zone, bool metric, bool fullAc) {
    const Zone& z = zoneOf(zone);
    ZoneTexts t;
    t.captions = z.frozen ? std::array<std::string, 4>{" FROZ", " THAW", " NORM", " NORM"}
                          : std::array<std::string, 4>{" WET", "WET-R", " NORM", " NORM"};
    t.subgrade = z.frozen ? std::array<std::string, 4>{"11.2", "0.43", "1", "1"}
                          : std::array<std::string, 4>{"", "", "1", "1"};
    // A full-AC structure has no base, so every base cell shows N/A whatever the zone.
    if (fullAc) t.base = {"N/A", "N/A", "N/A", "N/A"};
    else t.base = z.frozen ? std::array<std::string, 4>{"1", "0.65", "1", "1"}
                           : std::array<std::string, 4>{"0.65", "0.85", "1", "1"};
    for (std::size_t s = 0; s < 4; ++s) {
        // C to the nearest hundredth; no value lies halfway, (F - 32) * 500 / 9 never ends in .5.
        t.airTemp[s] = metric ? shortest(std::round(units::fToC(z.airTempF[s]) * 100) / 100) : shortest(z.airTempF[s]);
        t.months[s] = shortest(z.months[s]);
    }
    return t;
}

// at() throws std::out_of_range for a season outside 0..3.
double zoneAirTempF(int zone, int season) { return zoneOf(zone).airTempF.at(static_cast<std::size_t>(season)); }

// ---------------------------------------------------------------- factors

double wetZoneIndex(int zone, double e) {
    // Zone 3 with e = 4 gives 1.3125 + 0.375 = 1.6875.
    if (zone == 3) return 1.3125 + 0.09375 * e;
    if (zone == 6) return 2.2857 + 0.1071 * e;
    throw std::out_of_range("not a wet zone: " + std::to_string(zone));
}

std::optional<double> wetWinterFactor(int soilClass, double y) {
    // Class 1 with y = 1 gives 1 - 0.1 = 0.9; y = 10 exceeds t2 = 6 and gives 0.66. A negative or
    // NaN y fails every test and yields no value.
    if (soilClass < 1 || soilClass > 4) return std::nullopt;
    const SoilClass& c = kSoilClasses[static_cast<std::size_t>(soilClass - 1)];
    if (y >= 0 && y <= c.t1) return 1 - c.a * y;
    if (y > c.t1 && y <= c.t2) return c.k * std::pow(c.b, y);
    if (y > c.t2) return c.c;
    return std::nullopt;
}

std::optional<double> frozenWinterFactor(double e) {
    // The negated test also rejects NaN, not just zero and negatives.
    if (!(e > 0)) return std::nullopt;
    const double w = (1 + 45 * std::pow(0.8838, e)) / 2;
    // For e = 1 the formula gives (1 + 45·0.8838)/2 ≈ 20.39. Large e would push the result below
    // 1, so it is held at 1.
    return w < 1 ? 1.0 : w;
}

std::optional<double> frozenSpringFactor(double e) {
    // Three pieces meet at 6 and 20, with a cube root first, then a sixth-power term, then 1.
    // Zero, negative or NaN input gives no value.
    if (e > 0 && e <= 6) return std::pow(0.012549 * e + 0.002778, 1.0 / 3.0);
    if (e > 6 && e <= 20) return 8.84e-9 * std::pow(e, 6) + 0.43127;
    if (e > 20) return 1.0;
    return std::nullopt;
}

// ---------------------------------------------------------------- zone files

std::string writeZoneFile(const ZoneTable& table) {
    textfile::Writer w;
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (double v : table[row]) w.number(v);
        // Line ends go between rows only, so none follows the last row.
        if (row + 1 < table.size()) w.endLine();
    }
    return w.bytes();
}

ZoneTable readZoneFile(std::string_view bytes) {
    static const char* const kRowNames[5] = {"subgrade factor", "base/subbase factor", "traffic factor",
                                             "air temperature", "period (months)"};
    static const char* const kSeasonNames[4] = {"winter", "spring", "summer", "fall"};
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    ZoneTable table{};
    std::size_t pos = 0;
    // Item i goes to row i/4 and season i%4; item 4 (reported as number 5) is the winter
    // base/subbase factor.
    for (int item = 0; item < 20; ++item) {
        const std::string what = std::string(kSeasonNames[item % 4]) + " " + kRowNames[item / 4] + " (number " +
                                 std::to_string(item + 1) + ")";
        while (pos < bytes.size() && isBlank(bytes[pos])) ++pos;
        // One comma may end the previous number; a second one leaves an item empty.
        if (item > 0 && pos < bytes.size() && bytes[pos] == ',') {
            ++pos;
            while (pos < bytes.size() && isBlank(bytes[pos])) ++pos;
        }
        // Running out of data throws an error that names the missing item.
        if (pos >= bytes.size()) throw textfile::Error("the file ends before the " + what);
        const std::size_t start = pos;
        while (pos < bytes.size() && !isBlank(bytes[pos]) && bytes[pos] != ',') ++pos;
        const std::optional<double> v = textfile::parseNumber(bytes.substr(start, pos - start));
        if (!v) throw textfile::Error("the " + what + " is not a number");
        table[static_cast<std::size_t>(item / 4)][static_cast<std::size_t>(item % 4)] = *v;
    }
    // Anything after the twentieth number is not read.
    return table;
}

ZoneTable loadZoneFile(const std::filesystem::path& path) {
    return readZoneFile(textfile::readFile(path, kMaxZoneFileBytes));
}

}  // namespace zones
