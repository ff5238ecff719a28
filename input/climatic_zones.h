#pragma once
// The seasonal data of the general-data form that the program knows by itself: the six climatic
// zones of Orvana with the texts each writes into the seasonal grid, the winter and spring
// subgrade factors that follow the subgrade modulus (frozen zones) or the soil class (wet
// zones), and the zone file (.ZON) that keeps a seasonal table of the engineer's own.
//
// Temperatures are held in F; the metric grid shows C with two decimals.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/catalogues.h"

namespace zones {

// ---------------------------------------------------------------- the zone table

// ClimaticZone: 1..6 the built-in zones, 0 "OTHER".
inline constexpr int kOtherZone = catalogues::kOtherZone;
inline constexpr int kZoneCount = catalogues::kZoneCount;

// Zones 1, 2, 4 and 5 freeze in winter and thaw in spring; zones 3 and 6 are wet.
bool isFrozenZone(int zone);
bool isWetZone(int zone);

// The rows of the seasonal grid, in the order of the zone file.
enum Row : int { SubgradeRow = 0, BaseRow = 1, TrafficRow = 2, AirTempRow = 3, MonthsRow = 4 };

// The texts a built-in zone writes, season by season (winter, spring, summer, fall): the
// season-state captions and the cells of every row but the traffic row, which stays the
// engineer's. A wet zone leaves its winter and spring subgrade cells empty (the soil class fills
// them); FULL AC (no base) writes "N/A" in the base row. The metric grid gets the temperatures in
// C, taken to the nearest hundredth.
struct ZoneTexts {
    std::array<std::string, 4> captions;
    std::array<std::string, 4> subgrade, base, airTemp, months;
};
// zone 1..6; anything else throws std::out_of_range.
ZoneTexts zoneTexts(int zone, bool metric, bool fullAc);

// A zone's air temperature in F, as the table holds it.
double zoneAirTempF(int zone, int season);

// ---------------------------------------------------------------- subgrade seasonal factors

// Soil classes 1..4 of the wet zones ("GW,GP,SW,SP", "GM,SM,ML", "GC,SC,CL", "MH,CH").
inline constexpr std::array<const char*, catalogues::kSoilClassCount> kSoilClassCaptions = {
    "GW,GP,SW,SP", "GM,SM,ML", "GC,SC,CL", "MH,CH"};

// The wet-zone index y of zone 3 or 6 for a subgrade modulus E (ksi).
double wetZoneIndex(int zone, double subgradeModulusKsi);
// The winter subgrade factor of a wet zone: 1 - a*y up to t1, k*b^y up to t2, c above; a
// threshold takes the lower branch. Nothing for y < 0 or without a class (0).
std::optional<double> wetWinterFactor(int soilClass, double y);

// Frozen zones. Winter: (1 + 45 * 0.8838^E) / 2, at least 1; nothing for E <= 0.
std::optional<double> frozenWinterFactor(double subgradeModulusKsi);
// Spring: a cube root up to 6 ksi, a sixth power up to 20 ksi, 1 above; nothing for E <= 0.
std::optional<double> frozenSpringFactor(double subgradeModulusKsi);

// ---------------------------------------------------------------- zone files

// The five rows of SeasonData in file order (Row), four seasons each.
using ZoneTable = std::array<std::array<double, 4>, 5>;

// The file's bytes: five lines of four number items, CR LF after the first four lines, none
// after the last; temperatures in F.
std::string writeZoneFile(const ZoneTable& table);

// Reads the first 20 numbers of a zone file, separated by blanks, tabs, commas or line ends
// (how they are spread over lines does not matter; whatever follows the 20th is not read).
// Throws textfile::Error, naming the item, when the file holds fewer numbers or an item that is
// not a number.
ZoneTable readZoneFile(std::string_view bytes);

// The largest zone file that is read: twenty numbers take a few hundred bytes; a larger file
// is none.
inline constexpr std::size_t kMaxZoneFileBytes = std::size_t{64} << 10;

// Reads the file at the path as readZoneFile reads its bytes. Throws textfile::Error also when
// it cannot be read: missing, not a regular file, or larger than kMaxZoneFileBytes.
ZoneTable loadZoneFile(const std::filesystem::path& path);

}  // namespace zones
