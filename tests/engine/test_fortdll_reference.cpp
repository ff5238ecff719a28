// Whole FORTDLL calls on hand-written sections (3, 4 and 5 layers, linear layers, temperature slope
// 0, both failure criteria off, no past traffic), so that LIFE.OUT holds plain dual-tire
// layered-elastic strains of the first overlay trial. The expected strains come from an independent
// solver (tests/engine/reference/layered_reference.py: displacement formulation, stiffness
// assembly, adaptive quadrature), never from the engine's own output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCases = fs::path(KORVEX_TEST_DATA) / "engine" / "fortdll_reference";

// 0.5 %: the engine works in 32-bit reals with a fixed 240-point Gauss rule that is truncated at
// its last interval and may stop early. Applied to the reference kernel, that rule stays within
// 0.02 % of the converged integrals at these points, so 0.5 % leaves room for single precision,
// while a wrong point, layer, seasonal modulus, strain component or tire superposition moves these
// strains by about 1 % or (mostly) far more.
constexpr double kStrainTolerance = 0.005;

struct LifeLine {
  int season;
  std::string point;
  double depth;   // in.
  double strain;  // microstrain
};

// The expected LIFE.OUT lines of one case, in file order.
std::vector<LifeLine> ExpectedLines(const std::string& name) {
  std::ifstream in(kCases / "expected_life.csv");
  std::vector<LifeLine> lines;
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#' || row.rfind("case,", 0) == 0) continue;
    std::vector<std::string> cell;
    std::stringstream fields(row);
    for (std::string c; std::getline(fields, c, ',');) cell.push_back(c);
    if (cell.size() == 5 && cell[0] == name)
      lines.push_back({std::stoi(cell[1]), cell[2], std::stod(cell[3]), std::stod(cell[4])});
  }
  return lines;
}

// Every number of a free-form text file; empty when the file is missing.
std::vector<double> ReadNumbers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<double> numbers;
  for (std::string word; in >> word;) numbers.push_back(std::strtod(word.c_str(), nullptr));
  return numbers;
}

class FortdllReference : public testing::TestWithParam<const char*> {};

TEST_P(FortdllReference, LifeFileHoldsTheIndependentDualTireStrains) {
  const std::string name = GetParam();
  const std::vector<LifeLine> expected = ExpectedLines(name);
  ASSERT_FALSE(expected.empty()) << "no expected values for " << name;
  calcore::test::FortdllEntry fortdll = calcore::test::LoadFortdll();
  ASSERT_NE(fortdll, nullptr) << "libCALCORE.so or its FORTDLL export cannot be loaded";

  std::vector<double> life, overlay;
  {
    calcore::test::EngineFolder folder;
    fs::copy_file(kCases / name / "PAVE.DAT", folder.path() / "PAVE.DAT");
    fortdll();
    life = ReadNumbers(folder.path() / "LIFE.OUT");
    overlay = ReadNumbers(folder.path() / "OLAY.TMP");
  }

  // The design ends at the first trial: the minimum overlay thickness (overlay point + 0.01 in.).
  ASSERT_FALSE(overlay.empty()) << "OLAY.TMP was not written";
  EXPECT_NEAR(overlay[0], expected[0].depth + 0.01, 0.006);

  ASSERT_EQ(life.size(), 3 * expected.size()) << "LIFE.OUT should hold one line per point and season";
  for (size_t i = 0; i < expected.size(); ++i) {
    const LifeLine& e = expected[i];
    SCOPED_TRACE("season " + std::to_string(e.season) + ", " + e.point + " point");
    EXPECT_NEAR(life[3 * i], e.depth, 1e-3);
    EXPECT_NEAR(life[3 * i + 1], e.strain, kStrainTolerance * std::fabs(e.strain));
    EXPECT_NEAR(life[3 * i + 2], 1.0e12, 1.0e6);  // criteria off
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, FortdllReference,
                         testing::Values("full_ac_3_layer", "bs_only_4_layer", "bs_sbs_5_layer",
                                         "btb_5_layer", "thin_overlay_4_layer"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
