// The layered elastic solver against independent values: Boussinesq's closed forms for a
// homogeneous half-space, Burmister's two-layer chart value and a published three-layer
// benchmark on which three established programs agree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"

namespace calcore::test {
namespace {

constexpr double kMillimetre = 1.0 / 25.4;   // in.
constexpr double kMegapascal = 145.0377377;  // psi

// The same E and nu in every layer, so interfaces (at 3, 8 and 20 in.) must be invisible.
std::unique_ptr<EngineState> HalfSpace(int layers, float poisson, float pressure, float radius) {
  const float thickness[] = {3, 5, 12, 9};
  std::vector<Layer> l;
  for (int i = 0; i < layers; ++i) l.push_back({100000.0f, poisson, i + 1 < layers ? thickness[i] : 0.0f});
  return MakeSystem(l, pressure, radius);
}

struct HalfSpaceCase {
  int layers;
  float poisson;
};
void PrintTo(const HalfSpaceCase& c, std::ostream* os) { *os << c.layers << " layers, nu " << c.poisson; }

class Boussinesq : public testing::TestWithParam<HalfSpaceCase> {};

TEST_P(Boussinesq, StressesUnderTheCentre) {
  const float p = 80.0f, a = 4.23f;
  const HalfSpaceCase c = GetParam();
  auto s = HalfSpace(c.layers, c.poisson, p, a);
  const double nu = c.poisson;
  for (double zOverA : {0.5, 1.0, 2.0, 4.0, 7.0}) {
    const double z = zOverA * a;
    const Stresses r = StressesAt(*s, float(z), 0.0f);
    const double cube = z * z * z / std::pow(a * a + z * z, 1.5);
    const double sz = -p * (1.0 - cube);
    const double sr = -(p / 2.0) * ((1 + 2 * nu) - 2 * (1 + nu) * z / std::sqrt(a * a + z * z) + cube);
    EXPECT_NEAR(r.vertical, sz, 1e-4 * p) << "z/a " << zOverA;
    EXPECT_NEAR(r.radial, sr, 1e-4 * p) << "z/a " << zOverA;
    // On the axis there is no shear and no radial displacement, and sigma_r = sigma_t.
    EXPECT_EQ(r.shear, 0.0f);
    EXPECT_EQ(r.radialDisplacement, 0.0f);
    EXPECT_EQ(r.radial, r.tangential);
  }
}

TEST_P(Boussinesq, SurfaceDeflection) {
  const float p = 80.0f, a = 4.23f, e = 100000.0f;
  const HalfSpaceCase c = GetParam();
  auto s = HalfSpace(c.layers, c.poisson, p, a);
  const Stresses r = StressesAt(*s, 0.0f, 0.0f);
  EXPECT_NEAR(r.verticalDisplacement / (2.0 * (1.0 - c.poisson * c.poisson) * p * a / e), 1.0, 1e-3);
  EXPECT_NEAR(r.vertical, -p, 1e-4 * p);
}

INSTANTIATE_TEST_SUITE_P(PoissonAndLayers, Boussinesq,
                         testing::Values(HalfSpaceCase{2, 0.35f}, HalfSpaceCase{3, 0.35f}, HalfSpaceCase{5, 0.35f},
                                         HalfSpaceCase{3, 0.5f}, HalfSpaceCase{5, 0.5f}),
                         [](const testing::TestParamInfo<HalfSpaceCase>& info) {
                           return std::to_string(info.param.layers) + "Layers_Poisson" +
                                  std::to_string(int(info.param.poisson * 100 + 0.5f));
                         });

TEST(Burmister, TwoLayersStiffnessTenThicknessOneRadius) {
  // E1/E2 = 10, nu = 0.5, h1 = a: 0.291 p at the interface under the centre (chart value).
  const float p = 100.0f, a = 6.0f;
  auto s = MakeSystem({{10000.0f, 0.5f, a}, {1000.0f, 0.5f, 0.0f}}, p, a);
  for (float depth : {a - 0.00005f, a + 0.00005f}) {  // taken onto the interface
    const Stresses r = StressesAt(*s, depth, 0.0f);
    EXPECT_NEAR(r.vertical / p, -0.291, 0.001);
  }
  // Just above and below, in each layer: the vertical stress is continuous.
  EXPECT_NEAR(StressesAt(*s, a - 0.001f, 0.0f).vertical, StressesAt(*s, a + 0.001f, 0.0f).vertical, 0.002f * p);
}

// The published benchmark in the engine's units.
std::unique_ptr<EngineState> PublishedThreeLayerSystem() {
  const float a = float(150.8 * kMillimetre);
  return MakeSystem({{float(5000 * kMegapascal), 0.35f, float(260 * kMillimetre)},
                     {float(200 * kMegapascal), 0.40f, float(500 * kMillimetre)},
                     {float(50 * kMegapascal), 0.45f, 0.0f}},
                    float(0.7 * kMegapascal), a);
}

struct StrainCase {
  double depthMm, offsetMm;
  bool vertical;   // vertical strain, else radial horizontal strain
  double lo, hi;   // published range, microstrain (tension positive)
};
void PrintTo(const StrainCase& c, std::ostream* os) { *os << c.depthMm << " mm, r " << c.offsetMm << " mm"; }

class ThreeLayerBenchmark : public testing::TestWithParam<StrainCase> {};

TEST_P(ThreeLayerBenchmark, StrainsWithinOnePercent) {
  const StrainCase c = GetParam();
  auto s = PublishedThreeLayerSystem();
  const Stresses r = StressesAt(*s, float(c.depthMm * kMillimetre), float(c.offsetMm * kMillimetre));
  const double e = s->workingModulus[r.layer], nu = s->layers[r.layer].poisson;
  const double strain = c.vertical ? (r.vertical - nu * (r.radial + r.tangential)) / e * 1e6
                                   : (r.radial - nu * (r.vertical + r.tangential)) / e * 1e6;
  const double expected = (c.lo + c.hi) / 2.0;
  EXPECT_NEAR(strain, expected, 0.01 * std::fabs(expected) + (c.hi - c.lo) / 2.0);
}

INSTANTIATE_TEST_SUITE_P(Published, ThreeLayerBenchmark,
                         testing::Values(StrainCase{259.9, 0, false, 100.5, 100.5},
                                         StrainCase{260.01, 0, true, -251.7, -251.6},
                                         StrainCase{760.1, 0, true, -185.3, -185.0},
                                         StrainCase{259.9, 150.8, false, 61.9, 62.0},
                                         StrainCase{260.01, 150.8, true, -192.2, -192.2},
                                         StrainCase{760.1, 150.8, true, -177.5, -177.0}),
                         [](const testing::TestParamInfo<StrainCase>& info) {
                           return std::string(info.param.vertical ? "Vertical" : "Horizontal") + "_Depth" +
                                  std::to_string(int(info.param.depthMm * 100)) + "_Offset" +
                                  std::to_string(int(info.param.offsetMm * 10));
                         });

TEST(PointLayer, SurfaceInterfacesAndBelow) {
  auto s = MakeSystem({{400000, 0.35f, 2}, {300000, 0.35f, 5}, {30000, 0.4f, 8}, {10000, 0.45f, 0}}, 80, 4.23f);
  EXPECT_EQ(StressesAt(*s, 0.0f, 0.0f).layer, 1);
  EXPECT_EQ(StressesAt(*s, 1.99f, 0.0f).layer, 1);
  EXPECT_EQ(StressesAt(*s, 7.01f, 0.0f).layer, 3);
  EXPECT_EQ(StressesAt(*s, 15.0f, 0.0f).layer, 4);  // on the last interface: evaluated last in the layer below
  EXPECT_EQ(StressesAt(*s, 40.0f, 0.0f).layer, 4);
}

TEST(PointLayer, PointsWithinATenThousandthOfAnInterfaceAreTakenOntoIt) {
  auto s = MakeSystem({{400000, 0.35f, 2}, {300000, 0.35f, 5}, {10000, 0.45f, 0}}, 80, 4.23f);
  s->stressOnly = 1;
  s->radialCount = 1;
  s->radialOffset[1] = 0.0f;
  s->pointCount = 3;
  s->pointDepth[1] = 2.00009f;  // onto interface 1
  s->pointDepth[2] = 7.0002f;   // stays
  s->pointDepth[3] = 6.99992f;  // onto interface 2
  SolveLayeredSystem(*s);
  EXPECT_EQ(s->pointDepth[1], 2.0f);
  EXPECT_EQ(s->pointDepth[2], 7.0002f);
  EXPECT_EQ(s->pointDepth[3], 7.0f);
}

TEST(SolverCaches, KeptWorkNeverChangesAResult) {
  // Every input the kept tables and coefficient sets depend on, changed one at a time and
  // interleaved: each result equals the one a fresh state computes.
  using Change = void (*)(EngineState&);
  const Change changes[] = {
      [](EngineState&) {},
      [](EngineState& s) { s.workingModulus[2] *= 1.5f; },
      [](EngineState& s) { s.layers[3].poisson = 0.3f; },
      [](EngineState& s) { s.layers[1].thickness = 2.5f; },
      [](EngineState& s) { s.analysisLoad *= 2.0f; },
      [](EngineState& s) { s.tirePressure = 100.0f; },
  };
  auto base = [] {
    return MakeSystem({{400000, 0.35f, 2}, {300000, 0.35f, 5}, {30000, 0.4f, 8}, {10000, 0.45f, 0}}, 80, 4.23f);
  };
  auto shared = base();
  for (int round = 0; round < 2; ++round) {
    for (float offset : {0.0f, 13.5f}) {
      for (const Change& change : changes) {
        auto fresh = base();
        change(*fresh);
        const Stresses expected = StressesAt(*fresh, 6.99f, offset);
        auto again = base();
        std::swap(again->solver, shared->solver);  // the shared solver's kept work
        change(*again);
        const Stresses got = StressesAt(*again, 6.99f, offset);
        std::swap(again->solver, shared->solver);
        EXPECT_EQ(got.vertical, expected.vertical);
        EXPECT_EQ(got.radial, expected.radial);
        EXPECT_EQ(got.tangential, expected.tangential);
      }
    }
  }
}

TEST(LayerCoefficients, GroupedChainTermsGiveTheTermByTermSums) {
  // Where no term of the chain can fall below e^-180 the terms are summed as they arise;
  // term by term throughout, every stress comes out the same.
  const std::vector<std::vector<Layer>> sections = {
      {{400000, 0.35f, 2}, {300000, 0.35f, 5}, {10000, 0.45f, 0}},
      {{150000, 0.35f, 6}, {900000, 0.30f, 3}, {30000, 0.4f, 12}, {8000, 0.45f, 0}},
      {{500000, 0.35f, 1}, {400000, 0.35f, 7}, {40000, 0.4f, 8}, {15000, 0.4f, 10}, {9000, 0.5f, 0}}};
  for (const auto& layers : sections) {
    float depth = 0;
    for (const Layer& l : layers) {
      for (float offset : {0.0f, 13.5f}) {
        for (float z : {depth + 0.01f, depth + l.thickness / 2}) {
          auto grouped = MakeSystem(layers, 80, 4.23f);
          auto byTerms = MakeSystem(layers, 80, 4.23f);
          byTerms->solver.groupChainTerms = false;
          const Stresses a = StressesAt(*grouped, z, offset), b = StressesAt(*byTerms, z, offset);
          EXPECT_NEAR(a.vertical, b.vertical, 1e-5f * 80) << z << " " << offset;
          EXPECT_NEAR(a.radial, b.radial, 1e-5f * 80) << z << " " << offset;
          EXPECT_NEAR(a.tangential, b.tangential, 1e-5f * 80) << z << " " << offset;
          EXPECT_NEAR(a.verticalDisplacement / b.verticalDisplacement, 1.0f, 1e-5f);
        }
      }
      depth += l.thickness;
    }
  }
}

// sigma_z of a homogeneous half-space at offset r and depth z, from its Hankel integral
// -p a Int (1 + m z) e^{-mz} J1(m a) J0(m r) dm, taken here with a fine three-point Gauss rule
// and the standard library's Bessel functions up to m = 60 / z.
double HalfSpaceVerticalStress(double p, double a, double r, double z) {
  const double nodes[3] = {-0.7745966692414834, 0.0, 0.7745966692414834}, weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  const int steps = 20000;
  const double h = 60.0 / z / steps;
  double sum = 0.0;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double m = (i + 0.5 + 0.5 * nodes[j]) * h;
      sum += weights[j] * h / 2 * (1 + m * z) * std::exp(-m * z) * std::cyl_bessel_j(1.0, m * a) *
             std::cyl_bessel_j(0.0, m * r);
    }
  }
  return -p * a * sum;
}

TEST(EarlyStop, WaitsForTheQuietIntervalsOfTheOffset) {
  // Far from the load the kernel's oscillation has quiet stretches; the integration may only
  // stop after as many quiet intervals as the offset holds radii (here 4, 6 and 10), or it
  // stops on a lull: with 2 the stresses below are off by 1e-5 to 2e-3 of their value.
  const struct {
    float offset, depth;
  } points[] = {{13.5f, 10.0f}, {25.0f, 20.0f}, {40.0f, 20.0f}};
  for (const auto& point : points) {
    auto s = MakeSystem({{100000, 0.35f, 3}, {100000, 0.35f, 5}, {100000, 0.35f, 0}}, 80, 4.23f);
    const double engine = StressesAt(*s, point.depth, point.offset).vertical;
    const double expected = HalfSpaceVerticalStress(80, s->solver.loadRadius, point.offset, point.depth);
    EXPECT_NEAR(engine / expected, 1.0, 5e-6) << "offset " << point.offset << ", depth " << point.depth;
  }
}

TEST(LayerCoefficients, ChainTermsBelowEMinus180AreDropped) {
  // Two layers: the growing components (D, A) of the upper layer carry the one factor
  // e^{-2 m h1}. Where its exponent is below -180 the term is dropped and they are exactly 0;
  // up to -180 they are kept, however small (e^-180 is about 7E-79).
  auto s = MakeSystem({{400000, 0.35f, 30}, {10000, 0.45f, 0}}, 80, 4.23f);
  StressesAt(*s, 1.0f, 0.0f);
  const HankelTable& table = *s->solver.table;
  // A thickness that puts one integration point just inside the cut: 2 m h1 = 179.9.
  int firstCut = 1;
  while (2.0 * table.hankelParameter[firstCut] * 30.0 <= 180.0) ++firstCut;
  const float h1 = float(179.9 / (2.0 * table.hankelParameter[firstCut]));
  s = MakeSystem({{400000, 0.35f, h1}, {10000, 0.45f, 0}}, 80, 4.23f);
  for (bool grouped : {true, false}) {
    s->solver.groupChainTerms = grouped;
    ClearSolverCaches(*s);
    StressesAt(*s, 1.0f, 0.0f);
    const CoefficientSet& c = *s->solver.coefficients;
    int kept = 0, dropped = 0;
    for (int k = 1; k <= kHankelPointCount; ++k) {
      ComputeLayerCoefficients(*s, k);
      const double exponent = -2.0 * s->solver.table->hankelParameter[k] * double(h1);
      if (exponent < -180.0) {
        ++dropped;
        EXPECT_EQ(c.coefA[k][1], 0.0) << "point " << k;
        EXPECT_EQ(c.coefD[k][1], 0.0) << "point " << k;
      } else {
        ++kept;
        EXPECT_NE(c.coefA[k][1], 0.0) << "point " << k << ", exponent " << exponent;
        EXPECT_NE(c.coefD[k][1], 0.0) << "point " << k << ", exponent " << exponent;
      }
      EXPECT_NE(c.coefC[k][1], 0.0);
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
  }
}

}  // namespace
}  // namespace calcore::test
