// The value type and the start-up state of the project's data.
#include "app/project_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each row pairs a value with its expected kind flags and its number and text views: a text reads
// as the number it parses to ("4.320E-03" gives 0.00432), or 0 when it does not parse; the empty
// value reads as 0 and "".
TEST(Value, EmptyNumberAndText) {
    struct Case {
        Value value;
        bool empty, number, text;
        double asNumber;
        const char* asText;
    };
    const Case cases[] = {
        {Value(), true, false, false, 0, ""},
        {0, false, true, false, 0, "0"},
        {-0.5, false, true, false, -0.5, "-0.5"},
        {4500, false, true, false, 4500, "4500"},
        {"", false, false, true, 0, ""},
        {"4.320E-03", false, false, true, 0.00432, "4.320E-03"},
        {" N/A", false, false, true, 0, " N/A"},
        {"\u00B0F", false, false, true, 0, "\u00B0F"},
    };
    for (const auto& c : cases) {
        // The expected text labels a failing row; the empty value and the empty text share the
        // label "", so the other fields tell them apart.
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(c.value.isEmpty(), c.empty);
        EXPECT_EQ(c.value.isNumber(), c.number);
        EXPECT_EQ(c.value.isText(), c.text);
        EXPECT_DOUBLE_EQ(c.value.number(), c.asNumber);
        EXPECT_EQ(c.value.text(), c.asText);
    }
    // Empty, the empty text and 0 are told apart; whole numbers equal whatever their type.
    EXPECT_NE(Value(), Value(""));
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(short{3}), Value(3.0));
}

TEST(ProjectData, StartsEmptyAndIsOneInstance) {
    // projectData() and sharedState() are single shared instances that other tests may have
    // changed, so they are reset before the start-up values are checked.
    restoreStartUpState();
    EXPECT_EQ(&projectData(), &projectData());
    EXPECT_EQ(&sharedState(), &sharedState());
    const ProjectData& d = projectData();
    EXPECT_EQ(d, ProjectData());
    EXPECT_TRUE(d.PavementLayers.NumLayers.isEmpty());
    EXPECT_TRUE(d.ModelChoice.FatigueModel.isEmpty());
    for (const Value& v : d.TrafficData) EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(d.SectionDescription.text(), "");
    const SharedState& s = sharedState();
    // Unlike most items, the answer and both call counters start at 0 rather than empty.
    EXPECT_EQ(s.InputErrorAnswer, Value(0));
    EXPECT_EQ(s.NewCallCount[0], Value(0));
    EXPECT_EQ(s.NewCallCount[1], Value(0));
    EXPECT_TRUE(s.UnitSystem.isEmpty());
    EXPECT_TRUE(s.PastTrafficIncluded.isEmpty());
    EXPECT_TRUE(s.OverlayResult.OverlayThickness.isEmpty());
    EXPECT_TRUE(s.LocationResults.LocOverlay.empty());  // no run yet
    // The grids are sized before any run: here 6 rows by kMaxLocations + 1 columns.
    EXPECT_EQ(s.LocationResults.LocSeasonModuli[5].rows(), 6u);
    EXPECT_EQ(s.LocationResults.LocSeasonModuli[5].cols(), kMaxLocations + 1);

    // Both changes go to the live instances, so the reset that follows must clear those instances
    // themselves.
    projectData().CrackIndex = 2;
    sharedState().NumLocations = 3;
    restoreStartUpState();
    EXPECT_TRUE(projectData().CrackIndex.isEmpty());
    EXPECT_TRUE(sharedState().NumLocations.isEmpty());
}

TEST(ProjectData, MainWindowStartValues) {
    ProjectData d;
    SharedState s;
    // Only a few items get start values: five layers, -1 for the first structure option and 1 for
    // past traffic.
    applyMainWindowStartValues(d, s);
    EXPECT_EQ(d.PavementLayers.NumLayers, Value(5));
    EXPECT_EQ(d.PavementLayers.StructureOption[0], Value(-1));
    EXPECT_TRUE(d.PavementLayers.StructureOption[1].isEmpty());
    EXPECT_TRUE(d.PavementLayers.SubgradeIndex.isEmpty());  // a layer loop covers index 0 only
    EXPECT_EQ(s.PastTrafficIncluded, Value(1));
}

TEST(ValueGrid, BoundsAndResize) {
    // The grid is indexed (row, column), so in a 5 by 3 grid (4, 2) is the last cell; (5, 0) and
    // (0, 3) throw std::out_of_range.
    ValueGrid g(5, 3);
    g(4, 2) = 7;
    EXPECT_EQ(g(4, 2), Value(7));
    EXPECT_TRUE(g(0, 0).isEmpty());
    EXPECT_THROW(g(5, 0), std::out_of_range);
    EXPECT_THROW(g(0, 3), std::out_of_range);
    // After resizing to 2 by 2, (1, 1) is empty and (4, 2) throws.
    g.resize(2, 2);
    EXPECT_TRUE(g(1, 1).isEmpty());
    EXPECT_THROW(g(4, 2), std::out_of_range);
}

}  // namespace
