#pragma once
// Builds engine input files in the project's PAVE.DAT layout, for the engine tests and the
// engine benchmarks. Values are given as the main program holds them (ksi, in., lb, psi, °F).
#include <charconv>
#include <string>
#include <vector>

namespace calcore::test {

struct PaveLayer {
  double modulus;    // ksi
  double poisson;
  double thickness;  // in.; layer 1: the minimum overlay thickness; ignored for the subgrade
  int typeCode;      // layers 2 and below: as written by the program (old asphalt 1 or 2)
  double k1 = 0, k2 = 0;  // layers 3 and below
};

struct PaveInput {
  std::string gravelModulus = "60";
  double thicknessIncrement = 0.5;
  double pavementTemp = 70, overlayTemp = 70;
  double tireLoad = 4500, tireSpacing = 13.5, tirePressure = 80;
  double futureEsals = 1000000, pastEsals = 0, shiftNew = 18.4, shiftOld = 4;
  double subgradeFactor[4] = {1.2, 0.8, 1.0, 1.0};
  double baseFactor[4] = {1.1, 0.85, 1.0, 1.0};
  double trafficFactor[4] = {1, 1, 1, 1};
  double airTemp[4] = {40, 60, 85, 60};
  double months[4] = {3, 3, 3, 3};
  std::vector<PaveLayer> layers;
  double crackIndex = 0;
  double fatigueModel = 6, ruttingModel = 3, fatigueCriterion = 1, ruttingCriterion = 1;
  double f1 = 0.004201300510141023, f2 = 3.291, f3 = 0.854, f4 = 1.365E-09, f5 = 4.477;
  int failureMode = 3;
  double tempSlope = 0.12692;
};

// A number as the program writes it: sign place, digits, one blank; whole numbers without a
// point, others with up to 15 significant digits and no zero before the point.
inline std::string PaveNumber(double v) {
  char buffer[64];
  const bool whole = v < 1e15 && v > -1e15 && v == double(static_cast<long long>(v));
  const auto end = whole ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v)).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  std::string digits(buffer, end);
  for (char& c : digits)
    if (c == 'e') c = 'E';
  const bool negative = v < 0;
  if (negative) digits.erase(0, 1);
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return std::string(negative ? "-" : " ") + digits + " ";
}

// Items joined directly.
inline std::string PaveLine(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) line += PaveNumber(v);
  return line + "\r\n";
}

// Items joined by zone: each starts at the next print zone (columns 1, 15, 29, ...).
inline std::string PaveZones(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) {
    if (!line.empty()) line.append(14 - line.size() % 14, ' ');
    line += PaveNumber(v);
  }
  return line + "\r\n";
}

inline std::string PaveDat(const PaveInput& in) {
  const int n = int(in.layers.size());
  std::string t;
  t += in.gravelModulus + "\r\n";
  t += PaveLine({in.thicknessIncrement});
  t += PaveLine({in.pavementTemp, in.overlayTemp});
  t += PaveLine({in.tireLoad, in.tireSpacing, in.tirePressure, in.futureEsals, in.pastEsals, in.shiftNew, in.shiftOld});
  for (const double* row : {in.subgradeFactor, in.baseFactor, in.trafficFactor, in.airTemp, in.months})
    t += PaveLine({row[0], row[1], row[2], row[3]});
  t += PaveLine({double(n)});
  for (const PaveLayer& l : in.layers) t += PaveLine({l.modulus, l.poisson});
  for (int i = 1; i < n; ++i) t += PaveLine({double(in.layers[i].typeCode)});
  for (int i = 2; i < n; ++i) t += PaveLine({in.layers[i].k1, in.layers[i].k2});
  for (int i = 0; i < n - 1; ++i) t += PaveLine({in.layers[i].thickness});
  t += PaveZones({11, 5}) + PaveZones({11, 5});
  t += PaveLine({in.crackIndex});
  t += PaveZones({in.fatigueModel, in.ruttingModel, in.fatigueCriterion, in.ruttingCriterion});
  t += PaveZones({in.f1, in.f2, in.f3, in.f4, in.f5});
  t += PaveLine({double(in.failureMode)});
  t += PaveLine({in.tempSlope});
  t += " 1 \r\n 1 \r\n 0 \r\n 0 \r\nTEST SECTION\r\n";
  return t;
}

// Realistic sections: granular base and subbase, fine-grained subgrade.
inline PaveInput FiveLayerSection() {
  PaveInput in;
  in.layers = {{500, 0.35, 2.0, 1},   {400, 0.35, 5.0, 1},    {30, 0.40, 8.0, 2, 4.0, 0.5},
               {15, 0.40, 10.0, 2, 3.0, 0.55}, {10, 0.45, 0, 3, 9.0, -0.3}};
  return in;
}
inline PaveInput FourLayerSection() {
  PaveInput in;
  in.layers = {{500, 0.35, 2.0, 1}, {400, 0.35, 5.0, 1}, {30, 0.40, 10.0, 2, 4.0, 0.5}, {10, 0.45, 0, 3, 9.0, -0.3}};
  return in;
}
inline PaveInput ThreeLayerSection() {
  PaveInput in;
  in.layers = {{500, 0.35, 2.0, 1}, {400, 0.35, 6.0, 1}, {10, 0.45, 0, 3, 9.0, -0.3}};
  for (double& f : in.baseFactor) f = 0;  // a full-depth asphalt section gets no base factors
  return in;
}

}  // namespace calcore::test
