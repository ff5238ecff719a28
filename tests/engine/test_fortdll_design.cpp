// Whole FORTDLL calls along the design path: stress-dependent layers with a temperature slope, past
// traffic with and without the revert to gravel, old asphalt given as gravel, a thin overlay, a
// bitumen-treated base, past failures of the old asphalt or of the bitumen-treated base (after which
// the later trials count no future damage of either existing layer), no overlay needed, and failure
// modes 1, 2 and 3, both criteria on. The
// expected OLAY.TMP, RESULTS.OUT and LIFE.OUT values of each section come from an independent
// reference (tests/engine/reference/design_reference.py), which follows the whole call on its own
// layered solver and is run by hand; its results are committed beside each PAVE.DAT.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSections = fs::path(KORVEX_TEST_DATA) / "engine" / "fortdll_design";

// The reference integrates with the engine's own rule, so the two differ by the engine's 32-bit
// arithmetic only (1e-5 or less on these sections); 1e-4 still catches a wrong modulus, point,
// remaining-life factor or traffic share, which move these values by far more.
constexpr double kRelative = 1e-4;

struct LifeLine {
  int season;
  std::string group;
  double depth, strain, repetitions;
};

struct Expected {
  std::vector<double> overlay;              // thickness as written, dama1..dama4, dama22
  std::vector<std::vector<double>> moduli;  // one row per season, layers 1..n (psi)
  std::vector<LifeLine> life;               // in file order
};

Expected ReadExpected(const std::string& section) {
  std::ifstream in(kSections / section / "expected.txt");
  Expected e;
  for (std::string line; std::getline(in, line);) {
    std::istringstream items(line);
    std::string kind;
    if (!(items >> kind) || kind[0] == '#') continue;
    if (kind == "olay") {
      for (double v; items >> v;) e.overlay.push_back(v);
    } else if (kind == "moduli") {
      int season;
      items >> season;
      std::vector<double> row;
      for (double v; items >> v;) row.push_back(v);
      e.moduli.push_back(row);
    } else if (kind == "life") {
      LifeLine l;
      items >> l.season >> l.group >> l.depth >> l.strain >> l.repetitions;
      e.life.push_back(l);
    }
  }
  return e;
}

// A value written with `decimals` digits after the point: its rounding plus the relative tolerance.
double WrittenTolerance(double expected, int decimals) {
  return 0.5 * std::pow(10.0, -decimals) + kRelative * std::fabs(expected);
}

// RESULTS.OUT gives three significant digits (.152E+06).
double ThreeDigitTolerance(double expected) {
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 2);
  return 0.5 * unit + kRelative * std::fabs(expected);
}

class FortdllDesign : public testing::TestWithParam<const char*> {};

TEST_P(FortdllDesign, OutputFilesHoldTheIndependentDesign) {
  const std::string section = GetParam();
  const Expected expected = ReadExpected(section);
  ASSERT_EQ(expected.overlay.size(), 6u) << "no expected values for " << section;
  const calcore::test::FortdllEntry fortdll = calcore::test::LoadFortdll();
  ASSERT_NE(fortdll, nullptr) << "libCALCORE.so or its FORTDLL export cannot be loaded";

  std::string olay, results, life;
  {
    calcore::test::EngineFolder folder;
    fs::copy_file(kSections / section / "PAVE.DAT", folder.path() / "PAVE.DAT");
    fortdll();
    olay = folder.Read("OLAY.TMP");
    results = folder.Read("RESULTS.OUT");
    life = folder.Read("LIFE.OUT");
  }

  const auto overlayRows = calcore::test::NumberRows(olay);
  ASSERT_EQ(overlayRows.size(), 1u) << "OLAY.TMP should hold one line:\n" << olay;
  const std::vector<double>& overlay = overlayRows[0];
  ASSERT_EQ(overlay.size(), 6u) << olay;
  EXPECT_EQ(overlay[0], expected.overlay[0]) << "design thickness";
  const char* ratio[] = {"", "dama1", "dama2", "dama3", "dama4", "dama22"};
  for (int k = 1; k < 6; ++k)
    EXPECT_NEAR(overlay[k], expected.overlay[k], WrittenTolerance(expected.overlay[k], 5)) << ratio[k];

  const auto moduli = calcore::test::NumberRows(results);
  ASSERT_EQ(moduli.size(), 4u) << "RESULTS.OUT should hold one line per season:\n" << results;
  for (int s = 0; s < 4; ++s) {
    ASSERT_EQ(moduli[s].size(), expected.moduli[s].size()) << "season " << s + 1;
    for (size_t i = 0; i < moduli[s].size(); ++i)
      EXPECT_NEAR(moduli[s][i], expected.moduli[s][i], ThreeDigitTolerance(expected.moduli[s][i]))
          << "season " << s + 1 << ", layer " << i + 1;
  }

  const auto records = calcore::test::NumberRows(life);
  ASSERT_EQ(records.size(), expected.life.size()) << "LIFE.OUT groups differ:\n" << life;
  for (size_t i = 0; i < records.size(); ++i) {
    const LifeLine& e = expected.life[i];
    SCOPED_TRACE("season " + std::to_string(e.season) + ", " + e.group + " line");
    ASSERT_EQ(records[i].size(), 3u);
    EXPECT_NEAR(records[i][0], e.depth, 1e-4);
    EXPECT_NEAR(records[i][1], e.strain, kRelative * std::fabs(e.strain));
    EXPECT_NEAR(records[i][2], e.repetitions, kRelative * e.repetitions);
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, FortdllDesign,
                         testing::Values("stress_dependent_5_layer", "past_traffic_4_layer",
                                         "revert_to_gravel_4_layer", "gravel_given_3_layer",
                                         "thin_overlay_4_layer", "btb_5_layer", "no_overlay_4_layer",
                                         "gravel_btb_failed_5_layer", "btb_failed_mode_2_5_layer",
                                         "revert_with_btb_5_layer", "mode_1_4_layer", "mode_2_4_layer"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
