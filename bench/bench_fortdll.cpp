// Whole engine calls on realistic sections with stress-dependent layers and past traffic, as a
// multiple-location run makes them: each call gets a location of its own (the old asphalt's
// modulus and thickness vary), so nothing computed for one location serves the next.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/pave_dat.h"

namespace {

using namespace calcore::test;

PaveInput SectionWithLayers(int layerCount) {
  PaveInput in = layerCount == 5 ? FiveLayerSection() : layerCount == 4 ? FourLayerSection() : ThreeLayerSection();
  in.pastEsals = layerCount == 5 ? 500000 : layerCount == 4 ? 300000 : 100000;
  return in;
}

void BM_EngineCall(benchmark::State& state) {
  const auto previous = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "calcore_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::vector<std::string> locations;
  for (int i = 0; i < 16; ++i) {
    PaveInput in = SectionWithLayers(int(state.range(0)));
    in.layers[1].modulus = 300 + 25 * i;
    in.layers[1].thickness += 0.25 * (i % 4);
    locations.push_back(PaveDat(in));
  }
  size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream("PAVE.DAT", std::ios::binary) << locations[next++ % locations.size()];
    state.ResumeTiming();
    calcore::RunEngine(calcore::TheEngineState());
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EngineCall)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
