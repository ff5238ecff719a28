// The engine's output files OLAY.TMP, RESULTS.OUT and LIFE.OUT, created or replaced in the
// current folder. Numbers are formatted without the locale.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/engine.h"

namespace calcore {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Creates or replaces the file. `opened` tells whether the file was opened (and so emptied),
// whatever happened after; the result whether the whole content reached it.
bool WriteFile(const char* name, const std::string& content, bool* opened = nullptr) {
  std::FILE* f = std::fopen(name, "wb");
  if (opened) *opened = f != nullptr;
  if (!f) return false;
  bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  written = std::fflush(f) == 0 && written;
  return std::fclose(f) == 0 && written;
}

// A value as its fixed-width field shows it; the value itself when the field is asterisks.
double AsWritten(float value, int width, int decimals) {
  const std::string shown = FixedField(value, width, decimals);
  const size_t start = shown.find_first_not_of(' ');
  double v = 0.0;
  const auto result = std::from_chars(shown.data() + start, shown.data() + shown.size(), v);
  return result.ec == std::errc() ? v : double(value);
}

// A life beyond the 32-bit range (a strain below about a microstrain) is written as the
// largest 32-bit value, which the program's number reader takes; its damage is 0 all the same.
float WritableLife(float life) {
  if (life == std::numeric_limits<float>::infinity()) return std::numeric_limits<float>::max();
  if (life == -std::numeric_limits<float>::infinity()) return std::numeric_limits<float>::lowest();
  return life;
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

bool WriteSeasonModuli(EngineState& s) {
  std::string content;
  for (int season = 1; season <= kSeasonCount; ++season) {
    content += "        ";
    for (int i = 1; i <= s.layerCount; ++i) {
      if (i > 1) content += "   ";
      content += ExponentField(s.finalModulus[season][i]);
    }
    content += kLineEnd;
  }
  bool opened = false;
  const bool written = WriteFile("RESULTS.OUT", content, &opened);
  if (opened) s.resultsFileOpened = true;
  return written;
}

bool OutputNotWritten(EngineState& s, const std::string& file) {
  s.failureReason = "NO RESULT: " + file + " COULD NOT BE WRITTEN";
  s.outputWriteFailed = true;
  return false;
}

bool WriteLifeFile(const EngineState& s, bool* opened) {
  // Both conditions of the groups are decided on the values as OLAY.TMP shows them, so that a
  // reader deciding from OLAY.TMP which groups to expect finds exactly these: the overlay group
  // on the thickness as written (two decimals, more than 0.05 in.), the groups of the existing
  // bound layers on the past damage as written (five decimals, less than 1; capped at 99 or
  // not, a past damage beyond 99 gives no such groups).
  const bool overlay = AsWritten(s.resultThickness, 5, 2) > 0.05;
  const bool existingLayers = AsWritten(s.reportedDama22, 8, 5) < 1.0;
  const bool treatedBase = existingLayers && s.layers[3].typeCode == 5;
  float depth2 = s.pointDepth[2];
  if (!overlay) depth2 -= 0.02f;  // counted from the surface of the existing pavement
  auto record = [](float depth, float strain, float life) {
    return " " + FreeFormNumber(depth) + "  " + FreeFormNumber(strain) + "  " + FreeFormNumber(WritableLife(life)) +
           kLineEnd;
  };
  std::string content;
  for (int season = 1; season <= kSeasonCount; ++season) {
    if (overlay) content += record(s.pointDepth[1], s.overlayStrain[season], s.overlayLife[season]);
    if (existingLayers) content += record(depth2, s.oldAcStrain[season], s.oldAcLife[season]);
    if (treatedBase) content += record(s.pointDepth[3], s.btbStrain[season], s.btbLife[season]);
    content += record(s.pointDepth[s.pointCount], s.subgradeStrain[season], s.subgradeLife[season]);
  }
  return WriteFile("LIFE.OUT", content, opened);
}

}  // namespace calcore
