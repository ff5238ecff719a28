#pragma once
// Helpers shared by the engine tests: layered systems set up directly in an EngineState, and
// engine calls in a fresh temporary folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace calcore::test {

struct Layer {
  float modulus;  // psi
  float poisson;
  float thickness;  // in.; ignored for the last layer
};

// A state holding the given layered system under a circular load of the given pressure and
// radius (the load is chosen so that the engine's own radius formula gives the radius back).
std::unique_ptr<EngineState> MakeSystem(const std::vector<Layer>& layers, float pressure, float radius);

struct Stresses {
  float vertical, radial, tangential, shear, verticalDisplacement, radialDisplacement;
  int layer;
};
// Stress-only solver call for one point at one offset.
Stresses StressesAt(EngineState& s, float depth, float offset);

// The engine's entry point, loaded by name from the program's folder as the program loads it (and
// kept loaded, as the program keeps it); nullptr when the library or the export is missing.
using FortdllEntry = void (*)();
FortdllEntry LoadFortdll();

// Runs the engine in a fresh temporary folder and restores the current folder afterwards.
class EngineFolder {
 public:
  EngineFolder();
  ~EngineFolder();
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;  // "" when missing
  bool Exists(const std::string& name) const;
  void Run() const;  // the engine call, on the library's own state
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path previous_, dir_;
};

}  // namespace calcore::test

namespace calcore::test {

// Puts a pipe holding one line in place of standard input, to tell whether a call read it.
class StdinProbe {
 public:
  StdinProbe();
  ~StdinProbe();
  bool Untouched() const;  // the line is still there

 private:
  int saved_ = -1, readEnd_ = -1;
};

// What a call wrote to standard output.
std::string CaptureConsole(const std::function<void()>& call);

}  // namespace calcore::test

namespace calcore::test {

// The three output files of one engine call, as text and as numbers.
struct Outputs {
  std::string olay, results, life, console;
  std::vector<double> overlay;                   // the six values of OLAY.TMP
  std::vector<std::vector<double>> moduli;       // RESULTS.OUT, one row per season
  std::vector<std::vector<double>> lifeRecords;  // LIFE.OUT: depth, strain, repetitions
};

// Numbers separated by blanks, one row per line.
std::vector<std::vector<double>> NumberRows(const std::string& text);

// Writes PAVE.DAT into a fresh folder and calls the engine on the given state (by default the
// library's own, carried from call to call).
Outputs RunCall(const std::string& paveDat, EngineState* state = nullptr);

// Leaves the output files of a call with a result in the folder, as an earlier call would, and
// returns its LIFE.OUT. Its overlay is not 2.00 in.
std::string LeaveAnEarlierResult(const EngineFolder& folder);

}  // namespace calcore::test
