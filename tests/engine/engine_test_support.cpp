/*
 * Builds layered systems straight into an EngineState and solves stresses for one point. It also
 * runs whole engine calls inside a temporary folder that EngineFolder makes current for its
 * lifetime. RunCall writes PAVE.DAT there and captures standard output during the call, then reads
 * the three output files back as text and as number rows. StdinProbe and EngineFolder change
 * process-wide state (standard input and the current folder), so their lifetimes should nest
 * rather than overlap.
 */
#include "engine_test_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "pave_dat.h"

namespace calcore::test {

std::unique_ptr<EngineState> MakeSystem(const std::vector<Layer>& layers, float pressure, float radius) {
  auto s = std::make_unique<EngineState>();
  s->layerCount = int(layers.size());
  // State arrays start at 1, so input layer i-1 fills slot i and slot 0 stays unused.
  for (int i = 1; i <= s->layerCount; ++i) {
    s->workingModulus[i] = layers[i - 1].modulus;
    s->layers[i].poisson = layers[i - 1].poisson;
    s->layers[i].thickness = layers[i - 1].thickness;
  }
  s->tirePressure = pressure;
  // The load is pressure times circle area, so 100 psi on a 6 in. radius gives about 11310 lb.
  s->analysisLoad = pressure * 3.14159f * radius * radius;
  return s;
}

Stresses StressesAt(EngineState& s, float depth, float offset) {
  // Asks for exactly one offset and one depth, then reads that single point's values back from the
  // solver state.
  s.stressOnly = 1;
  s.radialCount = 1;
  s.radialOffset[1] = offset;
  s.pointCount = 1;
  s.pointDepth[1] = depth;
  SolveLayeredSystem(s);
  const SolverState& v = s.solver;
  return {v.pointVerticalStress,       v.pointRadialStress,       v.pointTangentialStress, v.pointShearStress,
          v.pointVerticalDisplacement, v.pointRadialDisplacement, v.pointLayer};
}

FortdllEntry LoadFortdll() {
  // The handle is never closed, so the library stays loaded for later lookups.
  void* library = dlopen(KORVEX_BIN_DIR "/libCALCORE.so", RTLD_NOW);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<FortdllEntry>(dlsym(library, "FORTDLL"));
}

EngineFolder::EngineFolder() : previous_(std::filesystem::current_path()) {
  std::random_device seed;
  // Two random values in the name make clashes between concurrently running tests unlikely.
  dir_ = std::filesystem::temp_directory_path() / ("calcore_test_" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

EngineFolder::~EngineFolder() {
  // The previous folder is restored first, and removal errors are swallowed so the destructor
  // never throws.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void EngineFolder::Write(const std::string& name, const std::string& content) const {
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // call reads it.
  std::ofstream(dir_ / name, std::ios::binary) << content;
}

std::string EngineFolder::Read(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool EngineFolder::Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

void EngineFolder::Run() const { RunEngine(TheEngineState()); }

}  // namespace calcore::test

#include <fcntl.h>
#include <unistd.h>

namespace calcore::test {

namespace {
constexpr char kProbeLine[] = "x\n";
}

StdinProbe::StdinProbe() {
  int ends[2];
  if (pipe(ends) != 0) return;
  // The line is written and the write end closed before the swap, so a reader sees the line, then
  // end of file, and never blocks. If pipe or write fails, saved_ stays -1 and standard input is
  // left as it was.
  if (write(ends[1], kProbeLine, sizeof kProbeLine - 1) < 0) return;
  close(ends[1]);
  saved_ = dup(0);
  dup2(ends[0], 0);
  readEnd_ = ends[0];
}

StdinProbe::~StdinProbe() {
  if (saved_ >= 0) {
    dup2(saved_, 0);
    close(saved_);
  }
  if (readEnd_ >= 0) close(readEnd_);
}

bool StdinProbe::Untouched() const {
  char buffer[8] = {};
  // Non-blocking, so an emptied pipe returns at once instead of waiting. The zeroed buffer keeps
  // the string ending after the two probe bytes.
  fcntl(readEnd_, F_SETFL, O_NONBLOCK);
  const ssize_t got = read(readEnd_, buffer, sizeof buffer);
  return got == ssize_t(sizeof kProbeLine - 1) && std::string(buffer) == kProbeLine;
}

std::string CaptureConsole(const std::function<void()>& call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

}  // namespace calcore::test

namespace calcore::test {

std::vector<std::vector<double>> NumberRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream items(line);
    std::vector<double> row;
    for (std::string item; items >> item;) {  // a field of asterisks reads as not a number
      double v = std::nan("");
      // On a failed parse from_chars leaves v unchanged, so "*****" stays NaN. "12abc" still reads
      // as 12.
      std::from_chars(item.data(), item.data() + item.size(), v);
      row.push_back(v);
    }
    // Blank lines add no row.
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

Outputs RunCall(const std::string& paveDat, EngineState* state) {
  EngineFolder folder;
  folder.Write("PAVE.DAT", paveDat);
  Outputs out;
  out.console = CaptureConsole([&] { RunEngine(state ? *state : TheEngineState()); });
  out.olay = folder.Read("OLAY.TMP");
  out.results = folder.Read("RESULTS.OUT");
  out.life = folder.Read("LIFE.OUT");
  const auto olay = NumberRows(out.olay);
  // Only the first line of OLAY.TMP becomes the overlay values.
  if (!olay.empty()) out.overlay = olay[0];
  out.moduli = NumberRows(out.results);
  out.lifeRecords = NumberRows(out.life);
  return out;
}

std::string LeaveAnEarlierResult(const EngineFolder& folder) {
  PaveInput in = FourLayerSection();
  in.futureEsals = 3e6;
  folder.Write("PAVE.DAT", PaveDat(in));
  // The earlier call must print nothing, and its thickness must differ from 2.00 so a later result
  // can be told from this one.
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), "");
  const std::string olay = folder.Read("OLAY.TMP");
  EXPECT_FALSE(olay.empty());
  EXPECT_NE(olay.substr(0, 5), " 2.00");
  return folder.Read("LIFE.OUT");
}

}  // namespace calcore::test
