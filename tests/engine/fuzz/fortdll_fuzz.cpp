// Structured fuzz target for whole engine calls: each input becomes a PAVE.DAT whose values are
// mostly within what the program writes, now and then extreme (0, negative, tiny, huge), or,
// when its first byte is a multiple of 16 (a blank, say), the bytes after that one as they are.
// Every call must return, and what it leaves must be a result the program can read or no
// result at all:
//   - OLAY.TMP, when present, is one line of six fixed-width fields. Its thickness is one the
//     design can end on, as the engine writes it (two decimals, a minus sign when negative,
//     asterisks when it does not fit five places): the minimum overlay thickness of PAVE.DAT
//     or that plus whole increments, below 99.995 in.; with past traffic also 0 (no overlay).
//     LIFE.OUT and RESULTS.OUT then stand beside it, LIFE.OUT holding 4, 8, 12 or 16 lines of
//     three finite numbers and RESULTS.OUT four lines of moduli;
//   - without OLAY.TMP, the call has said why on its standard output.
// Built with clang and libFuzzer, AddressSanitizer and UBSan; CI never builds it.
//
// How to run (from the repository's root):
//   tools/fuzz_fortdll.sh 600        # ten minutes; findings land in build-fuzz/findings/
// and to replay one finding:
//   build-fuzz/fortdll_fuzz build-fuzz/findings/crash-...
// The script starts from the PAVE.DAT files of the engine tests, in the raw form (a blank, then
// the file), so that whole sections are reached from the first run.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/pave_dat.h"

extern "C" void FORTDLL();

namespace {

using calcore::test::PaveInput;
using calcore::test::PaveLayer;

// A value within [lo, hi] for most inputs; otherwise one of the extremes a project file or a
// hand-edited PAVE.DAT can carry.
double Pick(FuzzedDataProvider& in, double lo, double hi) {
  static const double kExtremes[] = {0.0, -1.0, 1e-12, 1e-6, 1e-30, 1e-38, 1e-45, 1e6, 1e12, 1e30, 3.4e38, -3.4e38, -1e-6};
  const uint8_t choice = in.ConsumeIntegral<uint8_t>();
  if (choice < 232) return lo + (hi - lo) * in.ConsumeProbability<double>();
  return kExtremes[choice % (sizeof kExtremes / sizeof kExtremes[0])];
}

int PickInt(FuzzedDataProvider& in, int lo, int hi) {
  const uint8_t choice = in.ConsumeIntegral<uint8_t>();
  if (choice < 240) return in.ConsumeIntegralInRange(lo, hi);
  return in.ConsumeIntegralInRange(-3, 9);
}

PaveInput Section(FuzzedDataProvider& in) {
  PaveInput p;
  p.gravelModulus = calcore::test::PaveNumber(Pick(in, 50, 300));
  p.thicknessIncrement = Pick(in, 0.1, 2.0);
  p.pavementTemp = Pick(in, 30, 120);
  p.overlayTemp = Pick(in, 30, 120);
  p.tireLoad = Pick(in, 1000, 12000);
  p.tireSpacing = Pick(in, 6, 24);
  p.tirePressure = Pick(in, 40, 150);
  p.futureEsals = Pick(in, 1e3, 1e8);
  p.pastEsals = in.ConsumeBool() ? 0.0 : Pick(in, 1e3, 1e7);
  p.shiftNew = Pick(in, 1, 20);
  p.shiftOld = Pick(in, 1, 20);
  for (int season = 0; season < 4; ++season) {
    p.subgradeFactor[season] = Pick(in, 0.3, 2.0);
    p.baseFactor[season] = Pick(in, 0.3, 2.0);
    p.trafficFactor[season] = Pick(in, 0.5, 2.0);
    p.airTemp[season] = Pick(in, 0, 110);
    p.months[season] = Pick(in, 1, 6);
  }
  const int n = PickInt(in, 3, 5);
  const double moduli[][2] = {{100, 1000}, {50, 1000}, {10, 150}, {5, 60}, {2, 40}};
  const double thickness[][2] = {{0.5, 8}, {1, 14}, {4, 20}, {4, 20}, {0, 0}};
  for (int i = 0; i < std::min(std::max(n, 0), 5); ++i) {
    const int row = i == std::min(std::max(n, 0), 5) - 1 ? 4 : i;
    PaveLayer l{Pick(in, moduli[row][0], moduli[row][1]), Pick(in, 0.15, 0.5), Pick(in, thickness[row][0], thickness[row][1]),
                i == 1 ? PickInt(in, 1, 2) : PickInt(in, 0, 5)};
    if (i >= 2) {
      l.k1 = in.ConsumeBool() ? 0.0 : Pick(in, 1, 30);
      l.k2 = Pick(in, -0.6, 0.8);
    }
    p.layers.push_back(l);
  }
  p.fatigueCriterion = in.ConsumeIntegralInRange(0, 1);
  p.ruttingCriterion = in.ConsumeIntegralInRange(0, 1);
  if (in.ConsumeBool()) {  // coefficients of the catalogue's laws, or anything nearby
    p.f1 = Pick(in, 1e-6, 500);
    p.f2 = Pick(in, 2, 6);
    p.f3 = Pick(in, 0, 3);
    p.f4 = Pick(in, 1e-15, 1e-6);
    p.f5 = Pick(in, 3, 7);
  }
  p.failureMode = PickInt(in, 1, 3);
  p.tempSlope = Pick(in, 0, 0.2);
  return p;
}

bool Exists(const char* name) { return std::filesystem::exists(name); }

std::string Read(const char* name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream out;
  out << f.rdbuf();
  return out.str();
}

std::string paveDat;  // of the current input

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "FINDING: %s\n%s\nPAVE.DAT:\n%s\n", what, text.c_str(), paveDat.c_str());
  std::abort();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) Fail("a line without CR LF", text);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool FiniteNumber(const std::string& item) {
  char* end = nullptr;
  const double v = std::strtod(item.c_str(), &end);
  return end && *end == 0 && !item.empty() && std::isfinite(v);
}

// A thickness as OLAY.TMP's first field shows it: two decimals, right-justified in five places,
// a minus sign when negative; five asterisks when it does not fit.
std::string ThicknessField(float value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%5.2f", double(value));
  if (!std::isfinite(value) || length > 5) return "*****";
  return text;
}

// The minimum overlay thickness, the increment and the past traffic, as the engine read them.
struct DesignInputs {
  float minimum = 0, increment = 0;
  bool pastTraffic = false;
};

DesignInputs ReadDesignInputs() {
  static auto* read = new calcore::EngineState;
  if (!calcore::ReadEngineInputText(*read, paveDat)) Fail("a result from a PAVE.DAT the engine cannot read", paveDat);
  return {read->layers[1].thickness, read->thicknessIncrement, read->pastEsals != 0.0f};
}

std::string ThicknessInputs() {
  const DesignInputs in = ReadDesignInputs();
  char text[160];
  std::snprintf(text, sizeof text, "minimum %.9g in., increment %.9g in., %s past traffic\n", double(in.minimum),
                double(in.increment), in.pastTraffic ? "with" : "without");
  return text;
}

// Whether the field shows a thickness the design can end on. Without past traffic the first
// trial takes the minimum as read; with past traffic the first trial has no overlay (a result
// of 0) and the next takes the minimum again as (minimum - increment) + increment. Each later
// trial adds one increment, as long as that makes the overlay thicker; no trial reaches
// 99.995 in. All of it in 32-bit reals, as the engine reckons.
bool DesignThickness(const std::string& field) {
  const DesignInputs in = ReadDesignInputs();
  if (in.pastTraffic && field == ThicknessField(0.0f)) return true;
  float trial = in.pastTraffic ? (in.minimum - in.increment) + in.increment : in.minimum;
  for (int trials = 0; trials < calcore::kMaxDesignTrials && !(trial >= 99.995f); ++trials) {
    if (field == ThicknessField(trial)) return true;
    const float next = trial + in.increment;
    if (!(next > trial)) break;
    trial = next;
  }
  return false;
}

void CheckResult() {
  const std::string olay = Read("OLAY.TMP");
  const auto olayLines = Lines(olay);
  if (olayLines.size() != 1 || olayLines[0].size() != 55) Fail("OLAY.TMP is not one line of six fields", olay);
  if (!DesignThickness(olayLines[0].substr(0, 5)))
    Fail("OLAY.TMP's thickness is none the design can end on", olay + ThicknessInputs());
  for (int field = 0; field < 5; ++field) {
    const std::string gap = olayLines[0].substr(5 + 10 * field, 2), value = olayLines[0].substr(7 + 10 * field, 8);
    if (gap != "  ") Fail("OLAY.TMP's gaps", olay);
    if (value != "********" && !FiniteNumber(value.substr(value.find_first_not_of(' ')))) Fail("OLAY.TMP's ratios", olay);
  }
  if (!Exists("LIFE.OUT") || !Exists("RESULTS.OUT")) Fail("OLAY.TMP without LIFE.OUT or RESULTS.OUT", olay);
  const std::string life = Read("LIFE.OUT");
  const auto lifeLines = Lines(life);
  if (lifeLines.empty() || lifeLines.size() > 16 || lifeLines.size() % 4 != 0) Fail("LIFE.OUT's line count", life);
  for (const std::string& line : lifeLines) {
    std::istringstream items(line);
    int count = 0;
    for (std::string item; items >> item; ++count)
      if (!FiniteNumber(item)) Fail("LIFE.OUT holds a value the program cannot read", life);
    if (count != 3) Fail("LIFE.OUT's line is not three numbers", life);
  }
  const std::string results = Read("RESULTS.OUT");
  if (Lines(results).size() != 4) Fail("RESULTS.OUT is not four lines", results);
}

}  // namespace

std::filesystem::path workFolder, startFolder;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startFolder = std::filesystem::current_path();
  workFolder = std::filesystem::temp_directory_path() / ("fortdll_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(workFolder);
  return 0;
}

void RunOne();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The engine works in the current folder; the fuzzer's own paths are relative to the start.
  std::filesystem::current_path(workFolder);
  FuzzedDataProvider in(data, size);
  paveDat.clear();
  if (size > 0 && data[0] % 16 == 0) {
    paveDat.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    in.ConsumeIntegral<uint8_t>();
    paveDat = calcore::test::PaveDat(Section(in));
  }
  RunOne();
  std::filesystem::current_path(startFolder);
  return 0;
}

void RunOne() {
  std::ofstream("PAVE.DAT", std::ios::binary | std::ios::trunc) << paveDat;
  for (const char* name : {"OLAY.TMP", "LIFE.OUT", "RESULTS.OUT"}) std::remove(name);

  // The call's console line goes to a file, to tell a said failure from a silent one.
  std::fflush(stdout);
  const int saved = dup(1);
  std::FILE* console = std::freopen("CONSOLE.TXT", "w", stdout);
  FORTDLL();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  (void)console;
  const std::string said = Read("CONSOLE.TXT");

  if (Exists("OLAY.TMP")) {
    if (!said.empty()) Fail("a result and a message", said);
    CheckResult();
  } else if (said.empty() || said.back() != '\n' || said.find('\n') != said.size() - 1) {
    Fail("no result and no one-line reason", said);
  }
}
