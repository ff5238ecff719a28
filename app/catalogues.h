#pragma once
// How many entries the program's catalogues hold, as the project's numbers count them: the
// failure models (FatigueModel, RuttingModel), the climatic zones (ClimaticZone) and the soil
// classes (SoilClass). The catalogues themselves, the project file's reader and the windows that
// offer them take their bounds from here, so each count is written once.
namespace catalogues {

// FatigueModel 0..8 the published fatigue models; the number after them is "Other", the
// engineer's own coefficients.
inline constexpr int kFatigueModelCount = 9;
inline constexpr int kOtherFatigueModel = kFatigueModelCount;

// RuttingModel 0..5 the published rutting models; the number after them is "Other".
inline constexpr int kRuttingModelCount = 6;
inline constexpr int kOtherRuttingModel = kRuttingModelCount;

// ClimaticZone 1..6 the built-in zones, 0 "OTHER" (a seasonal table of the engineer's own).
inline constexpr int kZoneCount = 6;
inline constexpr int kOtherZone = 0;

// SoilClass 1..4 the soil classes of the wet zones; 0 none chosen.
inline constexpr int kSoilClassCount = 4;

}  // namespace catalogues
