// Whole engine calls that end early: read failures touch no output file and never wait on
// standard input; the design iteration always ends. And the library's one export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "pave_dat.h"

namespace calcore::test {
namespace {

const char* const kOutputs[] = {"OLAY.TMP", "RESULTS.OUT", "LIFE.OUT"};

struct FailureCase {
  const char* name;
  int line;  // 0-based line of the five-layer file to replace; -1: no file at all
  const char* with;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailure, LeavesEarlierOutputsAndReturnsAtOnce) {
  const FailureCase c = GetParam();
  EngineFolder folder;
  for (const char* name : kOutputs) folder.Write(name, std::string("an earlier call's ") + name + "\r\n");
  if (c.line >= 0) {
    std::string text = PaveDat(FiveLayerSection());
    size_t start = 0;
    for (int i = 0; i < c.line; ++i) start = text.find("\r\n", start) + 2;
    text.replace(start, text.find("\r\n", start) - start, c.with);
    folder.Write("PAVE.DAT", text);
  }
  StdinProbe stdinProbe;
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), "FILE WAS NOT FOUND\n");
  EXPECT_TRUE(stdinProbe.Untouched());
  for (const char* name : kOutputs) EXPECT_EQ(folder.Read(name), std::string("an earlier call's ") + name + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFailure,
                         testing::Values(FailureCase{"MissingFile", -1, ""},
                                         FailureCase{"LayerCountWithDecimalPoint", 9, " 5.0 "},
                                         FailureCase{"LayerCountBeyondFive", 9, " 7 "},
                                         FailureCase{"LayerCountBelowThree", 9, " 0 "},
                                         FailureCase{"GravelModulusAsText", 0, "soft"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct BoundCase {
  const char* name;
  double increment, futureEsals;
  const char* message;  // "" when a result is written
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class DesignIterationBound : public testing::TestWithParam<BoundCase> {};

TEST_P(DesignIterationBound, EndsWithoutAResultWhenTheOverlayCannotGrow) {
  const BoundCase c = GetParam();
  EngineFolder folder;
  PaveInput in = FiveLayerSection();
  in.thicknessIncrement = c.increment;
  in.futureEsals = c.futureEsals;
  folder.Write("PAVE.DAT", PaveDat(in));
  const std::string said = CaptureConsole([&] { folder.Run(); });
  if (*c.message == 0) {
    EXPECT_EQ(said, "");
    EXPECT_EQ(folder.Read("OLAY.TMP").substr(0, 5), " 2.00");  // the minimum passes at once
    return;
  }
  EXPECT_EQ(said, std::string(c.message) + "\n");
  EXPECT_FALSE(folder.Exists("OLAY.TMP"));
  EXPECT_FALSE(folder.Exists("LIFE.OUT"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignIterationBound,
    testing::Values(BoundCase{"ZeroIncrement", 0.0, 1e6, "NO RESULT: THE OVERLAY THICKNESS INCREMENT IS NOT POSITIVE"},
                    BoundCase{"NegativeIncrement", -0.5, 1e6, "NO RESULT: THE OVERLAY THICKNESS INCREMENT IS NOT POSITIVE"},
                    BoundCase{"IncrementTooSmallToCount", 1e-9, 1e6,
                              "NO RESULT: THE OVERLAY THICKNESS INCREMENT IS NOT POSITIVE"},
                    BoundCase{"BeyondTheLargestOverlay", 30.0, 1e14, "NO RESULT: THE OVERLAY NEEDED IS THICKER THAN 99.99 IN."},
                    BoundCase{"ZeroIncrementNotNeeded", 0.0, 1000, ""}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST(Fortdll, TheLibraryExportsItAlone) {
  void* library = dlopen(KORVEX_BIN_DIR "/libCALCORE.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "FORTDLL"), nullptr);
  for (const char* inside : {"_ZN7calcore9RunEngineERNS_11EngineStateE", "_ZN7calcore14TheEngineStateEv",
                             "_ZN7calcore18SolveLayeredSystemERNS_11EngineStateE"})
    EXPECT_EQ(dlsym(library, inside), nullptr) << inside;
  dlclose(library);
}

}  // namespace
}  // namespace calcore::test
