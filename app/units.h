#pragma once
// Conversion between US customary units, in which the project's data is held, and the metric
// units of the metric windows. Each formula keeps its order of operations, so that a value
// converted here is the same double wherever it is converted.
namespace units {

inline constexpr double kMmPerInch = 25.4;   // in -> mm
inline constexpr double kKpaPerPsi = 6.895;  // psi -> kPa, and ksi -> MPa
inline constexpr double kNPerLb = 4.448;     // lb -> N

inline double inToMm(double in) { return in * kMmPerInch; }
inline double mmToIn(double mm) { return mm / kMmPerInch; }
inline double psiToKpa(double psi) { return psi * kKpaPerPsi; }
inline double kpaToPsi(double kpa) { return kpa / kKpaPerPsi; }
inline double ksiToMpa(double ksi) { return ksi * kKpaPerPsi; }
inline double mpaToKsi(double mpa) { return mpa / kKpaPerPsi; }
inline double lbToKn(double lb) { return lb * kNPerLb / 1000; }
inline double knToLb(double kn) { return kn / kNPerLb * 1000; }
// (F - 32) x 5/9, and C x 9/5 + 32, with the quotients taken first.
inline double fToC(double f) { return (f - 32) * (5.0 / 9.0); }
inline double cToF(double c) { return c * (9.0 / 5.0) + 32; }

}  // namespace units
