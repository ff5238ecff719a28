// Whole engine calls that end early: read failures touch no output file and never wait on
// standard input; the design iteration always ends; a call read whole that ends without a result
// leaves no OLAY.TMP, not even an earlier call's. And the library's one export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine_test_support.h"
#include "pave_dat.h"

namespace calcore::test {
namespace {

const char* const kOutputs[] = {"OLAY.TMP", "RESULTS.OUT", "LIFE.OUT"};

struct FailureCase {
  const char* name;
  int line;  // 0-based line of the five-layer file to replace; -1: no file at all
  const char* with;
  const char* said;  // the call's one line on standard output
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailure, SaysWhatItCouldNotReadAndLeavesEarlierOutputs) {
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
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), std::string(c.said) + "\n");
  EXPECT_TRUE(stdinProbe.Untouched());
  for (const char* name : kOutputs) EXPECT_EQ(folder.Read(name), std::string("an earlier call's ") + name + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailure,
    testing::Values(
        FailureCase{"MissingFile", -1, "", "FILE WAS NOT FOUND: PAVE.DAT"},
        FailureCase{"FutureTrafficBeyondARealsRange", 3, " 4500  13.5  80  1E+300  0  18.4  4 ",
                    "PAVE.DAT CANNOT BE READ: LINE 4, ITEM 4: 1E+300 IS NOT A NUMBER A 32-BIT REAL CAN HOLD"},
        FailureCase{"LayerCountWithDecimalPoint", 9, " 5.0 ", "PAVE.DAT CANNOT BE READ: LINE 10, ITEM 1: 5.0 IS NOT A WHOLE NUMBER"},
        FailureCase{"LayerCountBeyondFive", 9, " 7 ", "PAVE.DAT CANNOT BE READ: LINE 10, ITEM 1: 7 IS NOT A LAYER COUNT OF 3 TO 5"},
        FailureCase{"LayerCountBelowThree", 9, " 0 ", "PAVE.DAT CANNOT BE READ: LINE 10, ITEM 1: 0 IS NOT A LAYER COUNT OF 3 TO 5"},
        FailureCase{"GravelModulusAsText", 0, "soft", "PAVE.DAT CANNOT BE READ: LINE 1, ITEM 1: soft IS NOT A NUMBER"}),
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
  const std::string earlierLife = LeaveAnEarlierResult(folder);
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
  EXPECT_EQ(folder.Read("LIFE.OUT"), earlierLife);  // this call wrote none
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

struct NoResultCase {
  const char* name;
  void (*change)(PaveInput&);
  const char* message;
};
void PrintTo(const NoResultCase& c, std::ostream* os) { *os << c.name; }

class NoResult : public testing::TestWithParam<NoResultCase> {};

TEST_P(NoResult, EndsWithItsOneLineReasonAndWithoutOverlayResult) {
  const NoResultCase c = GetParam();
  EngineFolder folder;
  const std::string earlierLife = LeaveAnEarlierResult(folder);
  PaveInput in = FiveLayerSection();
  c.change(in);
  folder.Write("PAVE.DAT", PaveDat(in));
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), std::string(c.message) + "\n");
  EXPECT_FALSE(folder.Exists("OLAY.TMP"));
  EXPECT_EQ(folder.Read("LIFE.OUT"), earlierLife);  // this call wrote none
}

constexpr const char* kNoLoadedArea = "NO RESULT: THE TIRE LOAD AND TIRE PRESSURE GIVE NO USABLE LOADED AREA";
constexpr const char* kInfiniteRatio =
    "NO RESULT: A DAMAGE RATIO IS INFINITE (AN ALLOWABLE NUMBER OF LOAD REPETITIONS IS 0)";
constexpr const char* kUnusableRatio = "NO RESULT: A DAMAGE RATIO IS NEGATIVE OR NOT A NUMBER";
constexpr const char* kUnusableStrain = "NO RESULT: A CRITICAL STRAIN IS NOT A FINITE NUMBER";

// Both criteria off: every life is the no-failure life, so no ratio shows a failed analysis.
void CriteriaOff(PaveInput& in) { in.fatigueCriterion = in.ruttingCriterion = 0; }

INSTANTIATE_TEST_SUITE_P(
    Cases, NoResult,
    testing::Values(
        NoResultCase{"ZeroTirePressure", [](PaveInput& in) { in.tirePressure = 0; }, kNoLoadedArea},
        NoResultCase{"NegativeTirePressure", [](PaveInput& in) { in.tirePressure = -80; }, kNoLoadedArea},
        NoResultCase{"ZeroTireLoad", [](PaveInput& in) { in.tireLoad = 0; }, kNoLoadedArea},
        NoResultCase{"NegativeTireLoad", [](PaveInput& in) { in.tireLoad = -4500; }, kNoLoadedArea},
        // Twice the load, the dual set of the stress iteration, is beyond the 32-bit range.
        NoResultCase{"DualLoadBeyondRange", [](PaveInput& in) { in.tireLoad = 3e38; }, kNoLoadedArea},
        NoResultCase{"PressureTooSmallForAnyRadius", [](PaveInput& in) { in.tirePressure = 1e-44; }, kNoLoadedArea},
        // A fatigue law without its coefficient gives lives of 0 and infinite ratios, in every
        // failure mode, the modes that do not test the ratio included.
        NoResultCase{"ZeroFatigueCoefficientMode1", [](PaveInput& in) { in.f1 = 0, in.failureMode = 1; }, kInfiniteRatio},
        NoResultCase{"ZeroFatigueCoefficientMode2", [](PaveInput& in) { in.f1 = 0, in.failureMode = 2; }, kInfiniteRatio},
        NoResultCase{"ZeroFatigueCoefficientMode3", [](PaveInput& in) { in.f1 = 0, in.failureMode = 3; }, kInfiniteRatio},
        NoResultCase{"ZeroFatigueCoefficientMode0", [](PaveInput& in) { in.f1 = 0, in.failureMode = 0; }, kInfiniteRatio},
        NoResultCase{"ZeroRuttingCoefficient", [](PaveInput& in) { in.f4 = 0; }, kInfiniteRatio},
        // Negative traffic gives negative ratios; traffic factors of 0 in every season share
        // the traffic out as 0 / 0.
        NoResultCase{"NegativeFutureTraffic", [](PaveInput& in) { in.futureEsals = -1e6; }, kUnusableRatio},
        NoResultCase{"NoSeasonCarriesTraffic",
                     [](PaveInput& in) {
                       for (double& f : in.trafficFactor) f = 0;
                     },
                     kUnusableRatio},
        // A load of 1e-30 lb has a loaded radius of about 6e-17 in.: its integration points lie
        // so far out that the strains on linear layers come out as not numbers. A Poisson's
        // ratio of 1e30 does the same to the overlay's strain.
        NoResultCase{"LoadTooSmallForTheIntegration",
                     [](PaveInput& in) {
                       in = ThreeLayerSection();
                       in.layers[2] = {10, 0.45, 0, 0, 0, 0};
                       in.tireLoad = 1e-30;
                       CriteriaOff(in);
                     },
                     kUnusableStrain},
        NoResultCase{"OverlayPoissonRatioFarBeyondItsRange",
                     [](PaveInput& in) {
                       in.layers[0].poisson = 1e30;
                       CriteriaOff(in);
                     },
                     kUnusableStrain},
        // 2,000 trials of 0.0001 in. reach 5.2 in. of the 99.99 the design may take.
        NoResultCase{"IncrementTooSmallForTheTrialBound",
                     [](PaveInput& in) {
                       in = ThreeLayerSection();
                       in.layers[0].thickness = 5.0;           // no thin-overlay sub-analysis
                       in.layers[2] = {10, 0.45, 0, 0, 0, 0};  // linear: quick trials
                       in.thicknessIncrement = 0.0001;
                       in.futureEsals = 1e9;
                     },
                     "NO RESULT: NO DESIGN WITHIN 2000 TRIALS (THE OVERLAY THICKNESS INCREMENT IS TOO SMALL)"}),
    [](const testing::TestParamInfo<NoResultCase>& info) { return std::string(info.param.name); });

// Past traffic with rutting alone deciding, heavy enough that the no-overlay trial fails by
// about a fifth and light enough that a few tenths of an inch of overlay carry it.
PaveInput RuttingOnlyWithPastTraffic(double minimum, double increment) {
  PaveInput in = FiveLayerSection();
  in.fatigueCriterion = 0;
  in.f1 = in.f2 = in.f3 = 0;
  in.pastEsals = 100000;
  in.layers[0].thickness = minimum;
  in.thicknessIncrement = increment;
  PaveInput probe = in;
  probe.failureMode = 0;  // the no-overlay trial is the design: OLAY.TMP shows its ratios
  const double noOverlayRutting = RunCall(PaveDat(probe)).overlay.at(4);
  in.futureEsals = in.futureEsals * 1.2 / noOverlayRutting;
  return in;
}

struct MinimumCase {
  const char* name;
  double minimum, increment;
};
void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class AfterTheNoOverlayTrial : public testing::TestWithParam<MinimumCase> {};

TEST_P(AfterTheNoOverlayTrial, TheMinimumThicknessThenWholeIncrements) {
  // The no-overlay trial is not a thickness: the trial after it is the minimum overlay, also
  // when the minimum is the no-overlay trial's nominal 0.02 in., and every later trial is one
  // increment thicker.
  const MinimumCase c = GetParam();
  const Outputs o = RunCall(PaveDat(RuttingOnlyWithPastTraffic(c.minimum, c.increment)));
  ASSERT_EQ(o.overlay.size(), 6u) << o.console;
  const double h = o.overlay[0];
  EXPECT_GE(h, c.minimum - 1e-9);
  const double steps = (h - c.minimum) / c.increment;
  EXPECT_NEAR(steps, std::round(steps), 1e-3) << h;
  EXPECT_LE(o.overlay[4], 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterTheNoOverlayTrial,
                         testing::Values(MinimumCase{"ThreeInchesByHalfInches", 3.0, 0.5},
                                         MinimumCase{"NominalThicknessByItself", 0.02, 0.02},
                                         MinimumCase{"NominalThicknessByHundredths", 0.02, 0.01}),
                         [](const testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.name); });

struct WriteFailureCase {
  const char* name;
  const char* blocked;  // the output that cannot be written
  bool fullDisk;        // it opens but nothing reaches the disk; otherwise it cannot be opened
};
void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class OutputWriteFailure : public testing::TestWithParam<WriteFailureCase> {};

TEST_P(OutputWriteFailure, LeavesNoResultAndNothingThisCallWrote) {
  const WriteFailureCase c = GetParam();
  namespace fs = std::filesystem;
  EngineFolder folder;
  for (const char* name : kOutputs) folder.Write(name, std::string("an earlier call's ") + name + "\r\n");
  const fs::path blocked = folder.path() / c.blocked;
  fs::remove(blocked);
  if (c.fullDisk) {
    fs::create_symlink("/dev/full", blocked);
  } else {  // a folder of that name, not empty, so that nothing can replace or remove it
    fs::create_directory(blocked);
    folder.Write(std::string(c.blocked) + "/keep", "");
  }
  folder.Write("PAVE.DAT", PaveDat(FourLayerSection()));
  EXPECT_EQ(CaptureConsole([&] { folder.Run(); }), std::string("NO RESULT: ") + c.blocked + " COULD NOT BE WRITTEN\n");

  EXPECT_FALSE(fs::is_regular_file(folder.path() / "OLAY.TMP"));
  const bool resultsFailed = std::string(c.blocked) == "RESULTS.OUT";
  for (const char* name : kOutputs) {
    const fs::path file = folder.path() / name;
    if (name == std::string(c.blocked)) {
      // A full disk's file was opened by this call: it is removed; a folder stays as it was.
      EXPECT_EQ(fs::exists(fs::symlink_status(file)), !c.fullDisk) << name;
    } else if (name == std::string("LIFE.OUT") && resultsFailed) {
      // The call ended at its first trial, before LIFE.OUT: an earlier file is not its to remove.
      EXPECT_EQ(folder.Read(name), "an earlier call's LIFE.OUT\r\n");
    } else {
      EXPECT_FALSE(fs::exists(file)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputWriteFailure,
                         testing::Values(WriteFailureCase{"SeasonModuliOnAFullDisk", "RESULTS.OUT", true},
                                         WriteFailureCase{"SeasonModuliCannotBeOpened", "RESULTS.OUT", false},
                                         WriteFailureCase{"LivesOnAFullDisk", "LIFE.OUT", true},
                                         WriteFailureCase{"LivesCannotBeOpened", "LIFE.OUT", false},
                                         WriteFailureCase{"OverlayResultOnAFullDisk", "OLAY.TMP", true},
                                         WriteFailureCase{"OverlayResultCannotBeOpened", "OLAY.TMP", false}),
                         [](const testing::TestParamInfo<WriteFailureCase>& info) { return std::string(info.param.name); });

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
