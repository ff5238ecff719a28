// Whole engine calls on realistic sections with stress-dependent layers and past traffic, as a
// multiple-location run makes them: each call gets a location of its own (the old asphalt's
// modulus and thickness vary), so nothing computed for one location serves the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/pave_dat.h"

namespace {

using namespace calcore::test;

// Granular base and subbase, fine-grained subgrade, past traffic.
PaveInput Section(int layerCount, bool thickOverlay) {
  PaveInput in = layerCount == 5 ? FiveLayerSection() : layerCount == 4 ? FourLayerSection() : ThreeLayerSection();
  in.pastEsals = layerCount == 5 ? 500000 : layerCount == 4 ? 300000 : 100000;
  // A full-depth section carries the gravel factors, so that an old asphalt reverted to gravel
  // gets a usable seasonal modulus (with factors of 0 the call ends without a result).
  if (layerCount == 3) {
    const double gravel[4] = {1.0, 0.85, 1.0, 1.0};
    std::copy(std::begin(gravel), std::end(gravel), in.baseFactor);
  }
  if (thickOverlay) {  // heavy future traffic on a weak old asphalt: many trials
    in.pastEsals = 50000;
    in.futureEsals = 3e6;
  }
  return in;
}

void EngineCalls(benchmark::State& state, bool thickOverlay) {
  const auto previous = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "calcore_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::vector<std::string> locations;
  for (int i = 0; i < 16; ++i) {
    PaveInput in = Section(int(state.range(0)), thickOverlay);
    in.layers[1].modulus = 300 + 25 * i;
    in.layers[1].thickness += 0.25 * (i % 4);
    locations.push_back(PaveDat(in));
  }
  calcore::EngineState& engine = calcore::TheEngineState();
  const long solvesBefore = engine.solver.solveCount;
  double overlay = 0;
  size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream("PAVE.DAT", std::ios::binary) << locations[next++ % locations.size()];
    state.ResumeTiming();
    calcore::RunEngine(engine);
    overlay += engine.resultThickness;
  }
  state.counters["solver_calls"] =
      benchmark::Counter(double(engine.solver.solveCount - solvesBefore), benchmark::Counter::kAvgIterations);
  state.counters["overlay_in"] = benchmark::Counter(overlay, benchmark::Counter::kAvgIterations);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

void BM_EngineCall(benchmark::State& state) { EngineCalls(state, false); }
void BM_EngineCallThickOverlay(benchmark::State& state) { EngineCalls(state, true); }
BENCHMARK(BM_EngineCall)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCallThickOverlay)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
