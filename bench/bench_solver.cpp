// One call of the layered elastic solver: one radial offset, all analysis points of a damage
// evaluation, from cold (no integration points, Bessel values or coefficients kept).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"

namespace {

using calcore::EngineState;

std::unique_ptr<EngineState> Section(int layerCount) {
  auto s = std::make_unique<EngineState>();
  // Seasonal moduli (psi), Poisson's ratios and thicknesses (in.) of a summer season.
  const float modulus[] = {0, 250000, 200000, 15000, 8000, 7000};
  const float poisson[] = {0, 0.35f, 0.35f, 0.40f, 0.40f, 0.45f};
  const float thickness[] = {0, 2.0f, 5.0f, 8.0f, 10.0f, 0};
  s->layerCount = layerCount;
  for (int i = 1; i <= layerCount; ++i) {
    const int from = i == layerCount ? 5 : i;  // the last layer is the subgrade
    s->workingModulus[i] = modulus[from];
    s->layers[i].poisson = poisson[from];
    s->layers[i].thickness = thickness[from];
  }
  s->tirePressure = 80.0f;
  s->analysisLoad = 4500.0f;
  s->radialCount = 1;
  s->radialOffset[1] = 0.0f;
  s->stressOnly = 1;
  // Overlay bottom, old-asphalt bottom, subgrade top.
  float top = 0;
  for (int i = 1; i < layerCount; ++i) top += s->layers[i].thickness;
  s->pointCount = 3;
  s->pointDepth[1] = 1.99f;
  s->pointDepth[2] = 6.99f;
  s->pointDepth[3] = top + 0.02f;
  return s;
}

void BM_SolverCall(benchmark::State& state) {
  auto s = Section(int(state.range(0)));
  for (auto _ : state) {
    calcore::ClearSolverCaches(*s);
    calcore::SolveLayeredSystem(*s);
    benchmark::DoNotOptimize(s->solver.pointVerticalStress);
  }
}
BENCHMARK(BM_SolverCall)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
