/*
 * Prints, without asserting, how engine results compare with closed forms and where they jump
 * across layer interfaces: BesselJ against std::cyl_bessel_j, a single-material stack against the
 * Boussinesq axis formulas, a two-layer stress at its interface, and three-layer strains. Each
 * case builds a section with MakeSystem and samples it with StressesAt.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include "engine_test_support.h"
using namespace calcore;
using namespace calcore::test;
TEST(Explore, Bessel) {
  double worst0 = 0, worst1 = 0, at0 = 0, at1 = 0;
  for (double x = 0; x <= 45; x += 0.001) {
    double e0 = std::fabs(BesselJ(0, x) - std::cyl_bessel_j(0.0, x));
    double e1 = std::fabs(BesselJ(1, x) - std::cyl_bessel_j(1.0, x));
    if (e0 > worst0) worst0 = e0, at0 = x;
    if (e1 > worst1) worst1 = e1, at1 = x;
  }
  printf("worst J0 %g at %g, J1 %g at %g\n", worst0, at0, worst1, at1);
}
TEST(Explore, Boussinesq) {
  const float p = 80, a = 4.23f;
  for (float nu : {0.35f, 0.5f}) {
    // Equal modulus and Poisson ratio in every layer make the stack one half-space, so the
    // Boussinesq axis formulas apply.
    auto s = MakeSystem({{100000, nu, 5}, {100000, nu, 7}, {100000, nu, 0}}, p, a);
    for (float z : {0.0f, 1.0f, 2.0f, 4.23f, 8.46f, 16.92f, 30.0f}) {
      auto r = StressesAt(*s, z, 0);
      // At z = 0, c = 0 and sz = -p; at z = a, c ≈ 0.354 and sz ≈ -51.7.
      double c = z * z * z / std::pow(a * a + z * z, 1.5);
      double sz = -p * (1 - c);
      double sr = -(p / 2) * ((1 + 2 * nu) - 2 * (1 + nu) * z / std::sqrt(a * a + z * z) + c);
      // In parentheses: surface deflection 2(1-ν²)pa/E; for ν = 0.5 that is about 0.00508.
      printf("nu %.2f z %6.2f sz %10.5f (%10.5f) sr %10.5f (%10.5f) w %g (%g)\n", nu, z, r.vertical, sz, r.radial, sr,
             r.verticalDisplacement, 2 * (1 - nu * nu) * p * a / 100000);
    }
  }
}
TEST(Explore, Burmister) {
  const float p = 100, a = 6;
  auto s = MakeSystem({{10000, 0.5f, 6}, {1000, 0.5f, 0}}, p, a);
  auto r = StressesAt(*s, 6, 0);
  printf("burmister %g layer %d\n", r.vertical / p, r.layer);
  // Depths straddling the interface at 6 show which layer each side reports.
  auto r2 = StressesAt(*s, 5.99f, 0);
  auto r3 = StressesAt(*s, 6.01f, 0);
  printf("above %g below %g\n", r2.vertical / p, r3.vertical / p);
}
TEST(Explore, ThreeLayer) {
  // Converts mm to in. and MPa to psi, so 0.7 MPa is about 101.5 psi.
  const double mm = 1 / 25.4, MPa = 145.0377;
  const float p = float(0.7 * MPa), a = float(150.8 * mm);
  auto s = MakeSystem({{float(5000 * MPa), 0.35f, float(260 * mm)}, {float(200 * MPa), 0.40f, float(500 * mm)}, {float(50 * MPa), 0.45f, 0}}, p, a);
  auto strain = [&](float z, float r) {
    auto st = StressesAt(*s, z, r);
    int L = st.layer;
    double E = s->workingModulus[L], nu = s->layers[L].poisson;
    // Hooke's law with the point's layer modulus, scaled to microstrain.
    double ez = (st.vertical - nu * (st.radial + st.tangential)) / E * 1e6;
    double er = (st.radial - nu * (st.vertical + st.tangential)) / E * 1e6;
    printf("z %.4f r %.4f layer %d ez %.3f er %.3f\n", z, r, L, ez, er);
  };
  for (float r : {0.0f, a}) {
    // Just above the first interface, just below it, and just below the second at 760 mm.
    strain(float(259.9 * mm), r);
    strain(float(260.01 * mm), r);
    strain(float(760.1 * mm), r);
  }
}
