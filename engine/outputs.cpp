// The engine's output files OLAY.TMP, RESULTS.OUT and LIFE.OUT, created or replaced in the
// current folder. Numbers are formatted without the locale.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"

namespace calcore {

namespace {

constexpr const char* kLineEnd = "\r\n";

bool WriteFile(const char* name, const std::string& content) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && written;
}

std::string RightJustified(const std::string& text, int width) {
  return text.size() >= size_t(width) ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FixedField(float value, int width, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, decimals);
  const std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (!std::isfinite(value) || text.empty() || text.size() > size_t(width)) return std::string(width, '*');
  return RightJustified(text, width);
}

std::string ExponentField(float value) {
  constexpr int kWidth = 10;
  if (!std::isfinite(value)) return std::string(kWidth, '*');
  if (value == 0.0f) return RightJustified("0.000E+00", kWidth);
  // d.dde+X from the exact value, then as 0.dddE+(X+1).
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double(value)), std::chars_format::scientific, 2);
  const std::string text(buffer, result.ptr);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1) + 1;
  const std::string digits = text.substr(0, 1) + text.substr(2, 2);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return RightJustified(std::string(value < 0.0f ? "-" : "") + "0." + digits + "E" + exponentText, kWidth);
}

std::string FreeFormNumber(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool WriteOverlayResult(EngineState& s) {
  if (s.reportedDama22 > 99.0f) s.reportedDama22 = 99.0f;
  std::string line = FixedField(s.resultThickness, 5, 2);
  for (float ratio : {s.dama1, s.dama2, s.dama3, s.dama4, s.reportedDama22}) line += "  " + FixedField(ratio, 8, 5);
  return WriteFile("OLAY.TMP", line + kLineEnd);
}

bool WriteSeasonModuli(const EngineState& s) {
  std::string content;
  for (int season = 1; season <= kSeasonCount; ++season) {
    content += "        ";
    for (int i = 1; i <= s.layerCount; ++i) content += ExponentField(s.finalModulus[season][i]) + "   ";
    content += kLineEnd;
  }
  return WriteFile("RESULTS.OUT", content);
}

bool WriteLifeFile(const EngineState& s) {
  const bool overlay = s.resultThickness > 0.05f;
  // The past-damage test is made on the value as OLAY.TMP shows it (five decimals), so that a
  // reader deciding from OLAY.TMP which groups to expect finds exactly these.
  const std::string shown = FixedField(s.reportedDama22, 8, 5);
  double shownDama22 = 0.0;
  std::from_chars(shown.data() + shown.find_first_not_of(' '), shown.data() + shown.size(), shownDama22);
  const bool existingLayers = shownDama22 < 1.0;
  const bool treatedBase = existingLayers && s.layers[3].typeCode == 5;
  float depth2 = s.pointDepth[2];
  if (!overlay) depth2 -= 0.02f;  // counted from the surface of the existing pavement
  auto record = [](float depth, float strain, float life) {
    return " " + FreeFormNumber(depth) + "  " + FreeFormNumber(strain) + "  " + FreeFormNumber(life) + kLineEnd;
  };
  std::string content;
  for (int season = 1; season <= kSeasonCount; ++season) {
    if (overlay) content += record(s.pointDepth[1], s.overlayStrain[season], s.overlayLife[season]);
    if (existingLayers) content += record(depth2, s.oldAcStrain[season], s.oldAcLife[season]);
    if (treatedBase) content += record(s.pointDepth[3], s.btbStrain[season], s.btbLife[season]);
    content += record(s.pointDepth[s.pointCount], s.subgradeStrain[season], s.subgradeLife[season]);
  }
  return WriteFile("LIFE.OUT", content);
}

}  // namespace calcore
