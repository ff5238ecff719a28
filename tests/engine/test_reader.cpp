// The reader of PAVE.DAT: its list-directed rules, the read failures and the layer set-up.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "engine_test_support.h"
#include "pave_dat.h"
#include "tests/support/crlf_lines.h"

namespace calcore::test {
namespace {

// The file's lines (without line ends) of a five-layer section.
std::vector<std::string> Lines(const PaveInput& in) { return korvex::testing::crlfLines(PaveDat(in)); }

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

TEST(ReadEngineInput, TakesEveryValueOfTheLayout) {
  PaveInput in = FiveLayerSection();
  in.pastEsals = 250000;
  in.layers[2] = {300, 0.4, 6.5, 5, 11, 6};  // bitumen-treated base: the K line holds its mix
  EngineState s;
  ASSERT_TRUE(ReadEngineInputText(s, PaveDat(in)));
  EXPECT_EQ(s.gravelModulus, 60.0f);
  EXPECT_EQ(s.thicknessIncrement, 0.5f);
  EXPECT_EQ(s.tireSpacing, 13.5f);
  EXPECT_EQ(s.pastEsals, 250000.0f);
  EXPECT_EQ(s.shiftFactorOld, 4.0f);
  EXPECT_EQ(s.seasons[1].subgradeFactor, 1.2f);
  EXPECT_EQ(s.seasons[2].baseFactor, 0.85f);
  EXPECT_EQ(s.seasons[3].airTemp, 85.0f);
  EXPECT_EQ(s.seasons[4].months, 3.0f);
  EXPECT_EQ(s.layerCount, 5);
  EXPECT_EQ(s.layers[5].poisson, 0.45f);
  EXPECT_EQ(s.layers[1].thickness, 2.0f);
  EXPECT_EQ(s.layers[4].thickness, 10.0f);
  EXPECT_EQ(s.layers[4].k1, 3.0f);
  EXPECT_EQ(s.layers[5].k2, -0.3f);
  EXPECT_EQ(s.treatedBaseMix[0], 11.0f);
  EXPECT_EQ(s.treatedBaseMix[1], 6.0f);
  EXPECT_EQ(s.layers[3].k1, 300.0f);  // K1 of 0 becomes the modulus
  EXPECT_EQ(s.layers[3].k2, 0.0f);
  EXPECT_EQ(s.layers[1].k1, 500.0f);
  EXPECT_EQ(s.fatigueModel, 6.0f);
  EXPECT_EQ(s.ruttingCriterion, 1.0f);
  EXPECT_EQ(s.ruttingF4, 1.365E-09f);
  EXPECT_EQ(s.failureMode, 3);
  EXPECT_EQ(s.tempSlope, 0.12692f);
}

struct ReadCase {
  const char* name;
  int line;                 // 0-based line of the five-layer file to replace
  std::vector<std::string> with;  // its replacement lines
  const char* refusal;      // empty: the file reads; else the reason after "PAVE.DAT CANNOT BE READ: "
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingRules : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, AsListDirectedReads) {
  const ReadCase c = GetParam();
  std::vector<std::string> lines = Lines(FiveLayerSection());
  lines.erase(lines.begin() + c.line);
  lines.insert(lines.begin() + c.line, c.with.begin(), c.with.end());
  EngineState s;
  const bool readable = *c.refusal == 0;
  ASSERT_EQ(ReadEngineInputText(s, Join(lines)), readable);
  if (!readable) {
    EXPECT_EQ(s.failureReason, std::string("PAVE.DAT CANNOT BE READ: ") + c.refusal);
    return;
  }
  // The values after the changed line still land where they belong.
  EXPECT_EQ(s.layerCount, 5);
  EXPECT_EQ(s.tempSlope, 0.12692f);
  EXPECT_EQ(s.failureMode, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRules,
    testing::Values(
        ReadCase{"ValuesAcrossLines", 2, {" 70", "", " 70 "}, ""},
        ReadCase{"CommasAndTabs", 3, {"4500,13.5,\t80 1000000 ,0, 18.4  4"}, ""},
        ReadCase{"BlankLinesPassed", 1, {"", "   ", " .5 "}, ""},
        ReadCase{"LeftoversDropped", 0, {"60 ksi 99 whatever"}, ""},
        ReadCase{"ExponentsAndNoLeadingZero", 3, {"4.5E3 1.35d1 +80 1E+06 0 18.4 .4E1"}, ""},
        ReadCase{"IntegerWithSign", 9, {"+5"}, ""},
        // What cannot be read is named by its line and its item on that line.
        ReadCase{"IntegerItemRefusesADecimalPoint", 9, {" 5.0 "}, "LINE 10, ITEM 1: 5.0 IS NOT A WHOLE NUMBER"},
        ReadCase{"IntegerItemRefusesAnExponent", 9, {" 5E0 "}, "LINE 10, ITEM 1: 5E0 IS NOT A WHOLE NUMBER"},
        ReadCase{"IntegerBeyondItsRange", 9, {" 99999999999 "},
                 "LINE 10, ITEM 1: 99999999999 IS NOT A WHOLE NUMBER A 32-BIT INTEGER CAN HOLD"},
        ReadCase{"LayerCountTooLarge", 9, {" 6 "}, "LINE 10, ITEM 1: 6 IS NOT A LAYER COUNT OF 3 TO 5"},
        ReadCase{"LayerCountTooSmall", 9, {" 2 "}, "LINE 10, ITEM 1: 2 IS NOT A LAYER COUNT OF 3 TO 5"},
        ReadCase{"TypeCodeWithDecimalPoint", 15, {" 2. "}, "LINE 16, ITEM 1: 2. IS NOT A WHOLE NUMBER"},
        ReadCase{"FailureModeWithDecimalPoint", 31, {" 3.0 "}, "LINE 32, ITEM 1: 3.0 IS NOT A WHOLE NUMBER"},
        ReadCase{"TextWhereANumberBelongs", 0, {"sixty"}, "LINE 1, ITEM 1: sixty IS NOT A NUMBER"},
        ReadCase{"MalformedNumber", 1, {" 1.2.3 "}, "LINE 2, ITEM 1: 1.2.3 IS NOT A NUMBER"},
        ReadCase{"SignAlone", 1, {" - "}, "LINE 2, ITEM 1: - IS NOT A NUMBER"},
        ReadCase{"NotANumberWord", 1, {" nan "}, "LINE 2, ITEM 1: nan IS NOT A NUMBER"},
        ReadCase{"CarriageReturnInsideAnItem", 1, {" .5\r5 "}, "LINE 2, ITEM 1: .5?5 IS NOT A NUMBER"},
        ReadCase{"LongButReasonableItem", 1, {" 0." + std::string(500, '5')}, ""},
        ReadCase{"ItemLongerThanAnyNumber", 1, {" 0." + std::string(5000, '5')},
                 "LINE 2, ITEM 1: 0.5555555555555555555555... IS NOT A NUMBER"},
        ReadCase{"StrayCarriageReturnsAfterTheItems", 2, {" 70  70 \r\r"}, ""},
        ReadCase{"FutureTrafficBeyondARealsRange", 3, {" 4500  13.5  80  1E+300  0  18.4  4 "},
                 "LINE 4, ITEM 4: 1E+300 IS NOT A NUMBER A 32-BIT REAL CAN HOLD"},
        ReadCase{"IncrementTooSmallForAReal", 1, {" 1E-50 "}, "LINE 2, ITEM 1: 1E-50 IS NOT A NUMBER A 32-BIT REAL CAN HOLD"},
        // A statement that goes on over a blank line: the item is counted on its own line.
        ReadCase{"SecondItemOnTheNextLineButOne", 2, {" 70", "", " hot "}, "LINE 5, ITEM 1: hot IS NOT A NUMBER"},
        // A blank first line: every statement reads the line below its own, and the layer count
        // is taken from the subgrade's modulus.
        ReadCase{"EmptyGravelShiftsEverythingDownALine", 0, {""}, "LINE 15, ITEM 1: 10 IS NOT A LAYER COUNT OF 3 TO 5"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadEngineInput, TheFileEndingEarlyIsAFailure) {
  std::vector<std::string> lines = Lines(FiveLayerSection());
  lines.resize(32);  // up to the failure mode, without the temperature slope
  EngineState s;
  EXPECT_FALSE(ReadEngineInputText(s, Join(lines)));
  EXPECT_EQ(s.failureReason, "PAVE.DAT CANNOT BE READ: THE FILE ENDS AFTER LINE 32, BEFORE ALL ITS ITEMS");
  // Within a statement, on a last line without its line end.
  EXPECT_FALSE(ReadEngineInputText(s, Join(lines).substr(0, Join({lines.begin(), lines.begin() + 4}).size() - 6)));
  EXPECT_EQ(s.failureReason, "PAVE.DAT CANNOT BE READ: THE FILE ENDS AFTER LINE 4, BEFORE ALL ITS ITEMS");
  lines = Lines(FiveLayerSection());
  lines.resize(33);  // nothing after the temperature slope is read
  EXPECT_TRUE(ReadEngineInputText(s, Join(lines)));
  EXPECT_TRUE(ReadEngineInputText(s, Join(lines).substr(0, Join(lines).size() - 2)));  // no last line end
}

TEST(ReadEngineInput, AMissingFileIsAFailure) {
  EngineFolder folder;
  EngineState s;
  EXPECT_FALSE(ReadEngineInput(s));
  EXPECT_EQ(s.failureReason, "FILE WAS NOT FOUND: PAVE.DAT");
}

struct SetUpCase {
  const char* name;
  int layerCount;
  int oldAcCode, layer3Code;
  std::vector<std::string> labels;  // layers 1..n
  std::vector<int> codes;           // layers 1..n
};
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class LayerSetUp : public testing::TestWithParam<SetUpCase> {};

TEST_P(LayerSetUp, TypeCodesAndLabels) {
  const SetUpCase c = GetParam();
  PaveInput in = c.layerCount == 5 ? FiveLayerSection() : c.layerCount == 4 ? FourLayerSection() : ThreeLayerSection();
  in.layers[1].typeCode = c.oldAcCode;
  in.layers[2].typeCode = c.layer3Code;
  EngineState s;
  ASSERT_TRUE(ReadEngineInputText(s, PaveDat(in)));
  for (int i = 1; i <= c.layerCount; ++i) {
    EXPECT_EQ(s.layers[i].label, c.labels[i - 1]) << "layer " << i;
    EXPECT_EQ(s.layers[i].typeCode, c.codes[i - 1]) << "layer " << i;
  }
  if (c.oldAcCode != 1) {  // gravel: the gravel modulus replaces the old asphalt's
    EXPECT_EQ(s.layers[2].modulus, 60.0f);
    EXPECT_EQ(s.layers[2].k1, 60.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerSetUp,
    testing::Values(SetUpCase{"FullAc", 3, 1, 3, {"AC  ", "AC  ", "SG  "}, {1, 1, 3}},
                    SetUpCase{"FullAcGravel", 3, 2, 0, {"AC  ", "BS  ", "SG  "}, {1, 4, 0}},
                    SetUpCase{"BaseOnly", 4, 1, 2, {"AC  ", "AC  ", "BS  ", "SG  "}, {1, 1, 2, 3}},
                    SetUpCase{"CementTreatedBase", 4, 1, 4, {"AC  ", "AC  ", "BS  ", "SG  "}, {1, 1, 2, 3}},
                    SetUpCase{"TreatedBase", 4, 1, 5, {"AC  ", "AC  ", "BTB ", "SG  "}, {1, 1, 5, 3}},
                    SetUpCase{"BaseAndSubbase", 5, 1, 2, {"AC  ", "AC  ", "BS  ", "SBS ", "SG  "}, {1, 1, 2, 2, 3}},
                    SetUpCase{"GravelOverTreatedBase", 5, 2, 5, {"AC  ", "BS  ", "BTB ", "SBS ", "SG  "},
                              {1, 4, 5, 2, 3}}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

TEST(ReadEngineInput, KeepsNoLineItHasPassed) {
  // Four million blank lines (4 MB) between two items: read as a stream they cost nothing; the
  // file held whole costs its size, kept line by line some 130 MB.
  EngineFolder folder;
  std::vector<std::string> lines = Lines(FiveLayerSection());
  {
    std::ofstream out(folder.path() / "PAVE.DAT", std::ios::binary);
    out << lines[0] << "\r\n";
    const std::string blanks(1 << 16, '\n');
    for (int i = 0; i < (4 << 20) / int(blanks.size()); ++i) out << blanks;
    for (size_t i = 1; i < lines.size(); ++i) out << lines[i] << "\r\n";
  }
  auto s = std::make_unique<EngineState>();
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  ASSERT_TRUE(ReadEngineInput(*s));
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(s->tempSlope, 0.12692f);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 1024);  // kilobytes
}

}  // namespace
}  // namespace calcore::test
