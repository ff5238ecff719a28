// The multiple-location report: its pages per structure, the lines that differ between the
// producers, number texts and formats, and two whole text reports against reviewed files.
#include "reports/multi_location_report.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <filesystem>
#include <functional>

#include "app/textfile.h"
#include "app/etf_file.h"
#include "run/multi_run.h"
#include "tests/reports/multi_report_fixture.h"
#include "tests/support/crlf_lines.h"

using namespace reports;
namespace fs = std::filesystem;

using namespace reports::test;

std::string golden(const std::string& name) {
    return textfile::readFile(fs::path(KORVEX_TEST_DATA) / "reports" / name);
}

const std::string kRunLabel = "DESIGN WHEEL LOAD (lb)             =";
const std::string kAnotherLabel = "DESIGN DUAL TIRE LOAD(Ib)              =";
const std::string kMetricLabel = "DESIGN DUAL TIRE LOAD (kN)             =";

TEST(MultiLocationReport, TextReportsOfAUsAndAMetricRun) {
    FixedClock clock;
    EXPECT_EQ(textReport(Report(section(5), 2), run::Units::Us, kRunLabel), golden("multi_location_us_5_layers.txt"));
    EXPECT_EQ(textReport(Report(section(3), 2), run::Units::Metric, kMetricLabel),
              golden("multi_location_metric_3_layers.txt"));
}

TEST(MultiLocationReport, PagesByStructure) {
    FixedClock clock;
    struct Row {
        int layers;
        std::vector<std::string> marks;
        int printedPageEnds;
    } rows[] = {
        {5, {"Page 1/4", "Page 2/4", "Page 3/4", "Page 4/4"}, 4},
        {4, {"Page 1/4", "Page 2/4", "Page 3/4", "Page 4/4"}, 4},
        {3, {"Page 1/3", "Page 2/3", "Page 3/3"}, 3},
    };
    for (const Row& row : rows) {
        const Report r(section(row.layers), 3);
        for (auto units : {ReportUnits::Us, ReportUnits::Metric}) {
            for (auto variant : {MultiReportVariant::MainWindowPrinted, MultiReportVariant::Text}) {
                const auto lines = r.lines(units, variant, kRunLabel);
                std::vector<std::string> marks;
                int pageEnds = 0;
                for (const std::string& l : lines) {
                    if (l.starts_with("Page ")) marks.push_back(l);
                    pageEnds += l == CaptureSink::kPageMark;
                }
                EXPECT_EQ(marks, row.marks) << row.layers;
                EXPECT_EQ(pageEnds, variant == MultiReportVariant::Text ? 0 : row.printedPageEnds) << row.layers;
                // A printed report ends with its page end, after the model lines.
                if (variant != MultiReportVariant::Text) {
                    EXPECT_EQ(lines.back(), CaptureSink::kPageMark);
                }
            }
        }
    }
}

TEST(MultiLocationReport, EmptyLinesBeforeTheTextPageMarks) {
    FixedClock clock;
    // Empty lines right before each page mark of the text report.
    const auto emptyBefore = [](const std::vector<std::string>& lines) {
        std::vector<int> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].starts_with("Page ") || i == 1) continue;
            int n = 0;
            for (std::size_t j = i; j > 0 && lines[j - 1].empty(); --j) ++n;
            out.push_back(n);
        }
        return out;
    };
    // Five layers: the material lines end page 1, the overlay moduli page 2, the subbase table page 3.
    EXPECT_EQ(emptyBefore(Report(section(5), 1).lines(ReportUnits::Us, MultiReportVariant::Text, kRunLabel)),
              (std::vector<int>{10, 6, 11}));
    EXPECT_EQ(emptyBefore(Report(section(4), 1).lines(ReportUnits::Us, MultiReportVariant::Text, kRunLabel)),
              (std::vector<int>{10, 10, 8}));
    EXPECT_EQ(emptyBefore(Report(section(3), 1).lines(ReportUnits::Us, MultiReportVariant::Text, kRunLabel)),
              (std::vector<int>{14, 9}));  // the empty line after the subgrade type, then 13
}

TEST(MultiLocationReport, RunAndAnotherDifferInTheFirstTrafficLineOnly) {
    FixedClock clock;
    const Report r(section(4), 3);
    const std::string a = textReport(r, run::Units::Us, kRunLabel), b = textReport(r, run::Units::Us, kAnotherLabel);
    const auto x = korvex::testing::crlfLines(a), y = korvex::testing::crlfLines(b);
    ASSERT_EQ(x.size(), y.size());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) differing.push_back(y[i]);
    EXPECT_EQ(differing, std::vector<std::string>{kAnotherLabel + " 5000 "});
    // No page-feed character, every line ended by CR LF.
    EXPECT_EQ(a.find('\f'), std::string::npos);
    EXPECT_TRUE(a.ends_with("'Transportation & Road Research Laboratory'\r\n"));
}

TEST(MultiLocationReport, PrintedProducersDifferInSpacingPressureAndOldMix) {
    FixedClock clock;
    const Report r(section(5), 2);
    struct Row {
        ReportUnits units;
        std::vector<std::string> main, results;
    } rows[] = {
        {ReportUnits::Us,
         {"DESIGN DUAL TIRE SPACING               = 14 ", "OLD AC BITUMEN VOLUME (Vb) % =  11 ", "OLD AC AIR VOLUME (Va) %     =  5 "},
         {"DESIGN DUAL TIRE SPACING (in)          = 14 ", "", ""}},
        {ReportUnits::Metric,
         {"DESIGN DUAL TIRE SPACING               = 14 ", "TIRE PRESSURE (psi)                    = 120 ",
          "OLD AC BITUMEN VOLUME (Vb) % =  11 ", "OLD AC AIR VOLUME (Va) %     =  5 "},
         {"DESIGN DUAL TIRE SPACING (mm)          = 355.6 ", "TIRE PRESSURE (kPa)                    = 827.4 ", "", ""}},
    };
    for (const Row& row : rows) {
        const auto a = r.lines(row.units, MultiReportVariant::MainWindowPrinted);
        const auto b = r.lines(row.units, MultiReportVariant::ResultsWindowPrinted);
        ASSERT_EQ(a.size(), b.size());
        std::vector<std::string> inMain, inResults;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) inMain.push_back(a[i]), inResults.push_back(b[i]);
        EXPECT_EQ(inMain, row.main);
        EXPECT_EQ(inResults, row.results);
    }
}

TEST(MultiLocationReport, NumbersAndFormats) {
    FixedClock clock;
    const Report r(section(4), 2);
    const auto us = r.lines(ReportUnits::Us, MultiReportVariant::Text, kRunLabel);
    const auto metric = r.lines(ReportUnits::Metric, MultiReportVariant::Text, kMetricLabel);
    const auto has = [](const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    };
    // Future ESALs of 5000 and past ones of 2 500 000 through "000,000".
    EXPECT_TRUE(has(us, "DESIGN FUTURE TRAFFIC (ESALs)          =005,000"));
    EXPECT_TRUE(has(us, "ESTIMATED PAST TRAFFIC (ESALs)         =2,500,000"));
    // 70 F as 21.11 C in the 4-layer table, E1 (251 ksi, 1730.645 MPa) and E2 (41 ksi, 282.695 MPa)
    // under their heads.
    EXPECT_TRUE(has(metric, " 1             .25          21.11         1730.65       282.70"));
    EXPECT_TRUE(has(metric, "TEMPERATURE VARIATION(C) 1.67   12.78   26.67   15.56"));
    // Damage ratios as number items, the overlay 2.5 in as 63.50 mm and as 2.5.
    EXPECT_TRUE(has(us, " 1             2.5           .12345        .51           0 "));
    EXPECT_TRUE(has(metric, " 1            63.50          .12345        .51           0 "));
    // E3 11 ksi (75.845 MPa) and the thicknesses 4 and 10 in formatted in MPa and mm, or as held.
    EXPECT_TRUE(has(metric, " 1            75.85         101.60        254.00"));
    EXPECT_TRUE(has(us, " 1             11            4             10 "));
    // No location: every table keeps its heading and closing lines.
    Report none(section(4), 0);
    const auto empty = none.lines(ReportUnits::Us, MultiReportVariant::Text, kRunLabel);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), std::string(59, '*')), 6);
}

TEST(MultiLocationReport, MetricTextCases) {
    FixedClock clock;
    struct Row {
        const char* what;
        int layers;
        std::function<void(Report&)> change;
        std::vector<std::string> lines;  // each found in the metric text report
    } rows[] = {
        {"77 F rounded in the five-layer table", 5,
         [](Report& r) { r.shared.LocationResults.LocTemperature[1] = 77; },
         {" 1             .25          25.00         2075.40       351.65"}},
        {"77 F rounded in the four-layer table", 4,
         [](Report& r) { r.shared.LocationResults.LocTemperature[1] = 77; },
         {" 1             .25          25.00         1730.65       282.70"}},
        {"77 F rounded in the three-layer table", 3,
         [](Report& r) { r.shared.LocationResults.LocTemperature[1] = 77; },
         {" 1             .25          25.00         1385.90       89.64         127.00"}},
        {"an overlay of 0.02 in", 3, [](Report& r) { r.shared.LocationResults.LocOverlay[1] = 0.02; },
         {" 1            .51            .12345        .51           0 "}},
        {"air temperatures of 32 and 50 F", 3,
         [](Report& r) { r.data.SeasonData.SeasonAirTemp = {32, 50, 32, 50}; },
         {"TEMPERATURE VARIATION(C) 0.00   10.00   0.00   10.00",
          "Air Temp.(C)     0            10            0           10 ",
          // Each "Temp." entry starts in the next print zone, the first one after the lead too:
          // columns 15, 29, 43 and 57.
          "              Temp. 0 C     Temp. 10 C    Temp. 0 C     Temp. 10 C"}},
        {"ESALs of 12 and 0", 3,
         [](Report& r) { r.data.TrafficData[3] = 12, r.data.TrafficData[4] = 0; },
         {"DESIGN FUTURE TRAFFIC (ESALs)          =000,012", "ESTIMATED PAST TRAFFIC (ESALs)         =000,000"}},
        {"one and a half million ESALs", 3, [](Report& r) { r.data.TrafficData[3] = 1500000; },
         {"DESIGN FUTURE TRAFFIC (ESALs)          =1,500,000"}},
        {"zone OTHER", 3,
         [](Report& r) { r.controls.zoneOther = true, r.shared.ZonePath = "C:\\zones\\hills.zon"; },
         {"CLIMATIC ZONE :                C:\\zones\\hills.zon (Other)"}},
        {"zone 3", 3, [](Report& r) { r.data.ClimaticZone = 3; }, {"CLIMATIC ZONE :                 3  (Orvana Zone)"}},
    };
    for (Row& row : rows) {
        Report r(section(row.layers), 1);
        row.change(r);
        const auto lines = r.lines(ReportUnits::Metric, MultiReportVariant::Text, kMetricLabel);
        for (const std::string& l : row.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << row.what << ": " << l;
    }

    // User-defined models leave both model lines out.
    Report r(section(3), 1);
    r.data.ModelChoice.FatigueModel = 9;
    r.data.ModelChoice.RuttingModel = 6;
    EXPECT_TRUE(textReport(r, run::Units::Metric, kMetricLabel).ends_with("\r\ncompute DAMA2.\r\n"));
}

// In the tables of the records every value starts in the print zone of its heading, whatever the
// structure, the units, the producer and the temperature: a converted temperature with many
// decimals (70 F is 21.1111111111111 C) must not push the moduli after it under the next heading.
TEST(MultiLocationReport, LocationTablesKeepEveryValueUnderItsHeading) {
    FixedClock clock;
    constexpr std::size_t kZone = 14;
    const double temperatures[] = {70, 20, -40, 77, 140.5, 0.1, 33.3};
    for (int layers : {3, 4, 5}) {
        Report r(section(layers), static_cast<int>(std::size(temperatures)));
        for (std::size_t k = 0; k < std::size(temperatures); ++k)
            r.shared.LocationResults.LocTemperature[k + 1] = temperatures[k];
        for (ReportUnits units : {ReportUnits::Us, ReportUnits::Metric}) {
            for (MultiReportVariant variant : {MultiReportVariant::Text, MultiReportVariant::ResultsWindowPrinted,
                                               MultiReportVariant::MainWindowPrinted}) {
                const auto lines = r.lines(units, variant, kMetricLabel);
                int tables = 0, rows = 0;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    // The heads of a table of the records: the location's number, then E and H columns.
                    const bool moduli = lines[i].find("(MPa)") != std::string::npos ||
                                        lines[i].find("(ksi)") != std::string::npos;
                    if (lines[i].rfind(" No. ", 0) != 0 || !moduli) continue;
                    ++tables;
                    // The heads, one per print zone.
                    const std::size_t heads = (lines[i].size() + kZone - 1) / kZone;
                    for (std::size_t j = i + 2; j < lines.size() && lines[j].find('*') == std::string::npos; ++j) {
                        ++rows;
                        const std::string& row = lines[j];
                        std::vector<std::size_t> starts;
                        for (std::size_t c = 0; c < row.size(); ++c)
                            if (row[c] != ' ' && (c == 0 || row[c - 1] == ' ')) starts.push_back(c);
                        const std::string what = std::to_string(layers) + " layers, " +
                                                 (units == ReportUnits::Metric ? "metric" : "US") + ", variant " +
                                                 std::to_string(static_cast<int>(variant)) + ":\n" + lines[i] + "\n" + row;
                        ASSERT_EQ(starts.size(), heads) << what;
                        for (std::size_t v = 0; v < starts.size(); ++v)
                            EXPECT_EQ(starts[v] / kZone, v) << what;
                    }
                }
                EXPECT_EQ(tables, layers == 3 ? 1 : 2);
                EXPECT_EQ(rows, tables * static_cast<int>(std::size(temperatures)));
            }
        }
    }
}
