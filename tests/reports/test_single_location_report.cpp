// The single-location report: a whole printed report checked against a capture written by hand
// from the layout, the text file's differences byte for byte, the metric report, and the lines
// that depend on the structure, the zone, the traffic, the models and the damage.
#include "reports/single_location_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace reports;
namespace fs = std::filesystem;

namespace {

// Star rules of 64, 65 and 73 characters border the layer moduli table, the overlay modulus table
// and the overlay results table in the expected capture.
const std::string kStars64(64, '*'), kStars65(65, '*'), kStars73(73, '*');

// A five-layer section with a bitumen-treated base and a granular subbase, after a run.
struct Fixture {
    // The project input the report reads; the tests change it before a capture and never write
    // into it through the report.
    ProjectData data;
    // Holds the input file path, the zone file path and the overlay result; ConditionalLines
    // checks that writing a report leaves OverlayResult as it was.
    SharedState shared;
    // Moduli in ksi indexed [layer][season], with seasons at 1 to 4 as the constructor fills them,
    // so index 0 of each row keeps its zero value.
    SeasonModuli moduli{};
    // The switches the cases set: bsOnly, fullAc, zoneOther, trafficInUsUnits and
    // overlayFailureOnly, each changing which lines or values the report writes.
    ReportControls controls;

    // Fills a five-layer project whose printed US report must equal kPrintedUs line for line, so
    // any change here must be matched in that capture and in the metric and text expectations.
    Fixture() {
        shared.InputFilePath = "C:\\PROJECTS\\ROUTE9.INP";
        data.SectionDescription = "ROUTE 9, KM 12 TO 15";
        // In capture order: wheel load, dual tire spacing, tire pressure, future ESALs, past
        // ESALs, and the fatigue shift factors for new and old asphalt; past traffic 0 prints as
        // "000,000".
        const double traffic[7] = {4500, 13.5, 80, 250000, 0, 18.4, 4};
        for (int i = 0; i < 7; ++i) data.TrafficData[i] = traffic[i];
        auto& sd = data.SeasonData;
        // Air temperatures of 32, 50, 68 and 86 F convert exactly to 0, 10, 20 and 30 C, the
        // values the metric test expects in its temperature rows.
        const double subgrade[4] = {1.2, 0.8, 1, 1}, base[4] = {1, 0.9, 1, 1}, air[4] = {32, 50, 68, 86};
        for (int i = 0; i < 4; ++i) {
            sd.SubgradeSeasonFactor[i] = subgrade[i];
            sd.BaseSeasonFactor[i] = base[i];
            sd.TrafficSeasonFactor[i] = 1;
            sd.SeasonAirTemp[i] = air[i];
            sd.SeasonMonths[i] = 3;
        }
        data.CrackIndex = 12;
        // Zone 3 prints the zone number with a zone name after it on the CLIMATIC ZONE line.
        data.ClimaticZone = 3;
        data.PavementTemp = 70;
        auto& l = data.PavementLayers;
        // Index 4 is the subgrade, so only the four layers above it get a thickness; the subgrade
        // row shows SEMI-INFINITE instead.
        l.NumLayers = 5;
        l.SubgradeIndex = 4;
        // Index 0 is the overlay (500 ksi, Poisson .35, minimum thickness 2 in the overlay data);
        // indices 1 to 4 print as the old AC, base, subbase and subgrade rows.
        const double modulus[5] = {500, 400, 300, 30, 10}, poisson[5] = {0.35, 0.35, 0.35, 0.4, 0.45},
                     thickness[4] = {2, 6, 8, 10};
        for (int i = 0; i < 5; ++i) l.LayerModulus[i] = modulus[i], l.LayerPoisson[i] = poisson[i];
        for (int i = 0; i < 4; ++i) l.LayerThickness[i] = thickness[i];
        // By the capture, code 5 at index 2 gives a bitumen-treated base, 2 at index 3 a granular
        // subbase and 3 at index 4 a fine subgrade.
        l.LayerMaterial[2] = 5, l.LayerMaterial[3] = 2, l.LayerMaterial[4] = 3;
        // Printed as K1 3 and K2 -.2, the fraction written without its leading zero.
        l.SubgradeK[0] = 3, l.SubgradeK[1] = -0.2;
        // For the bitumen-treated base these two values print as bitumen volume 11 and air volume
        // 5 rather than as K1 and K2.
        l.BaseK[0] = 11, l.BaseK[1] = 5;
        l.SubbaseK[0] = 4, l.SubbaseK[1] = 0.5;
        data.OverlayModulusTemp = 70;
        data.OverlayMix[0] = 11, data.OverlayMix[1] = 5;
        // Codes 6 and 4 select the two named models in the report's last two lines; 9 and 6 are
        // user-defined and print no model line.
        data.ModelChoice.FatigueModel = 6;
        data.ModelChoice.RuttingModel = 4;
        // The engine's moduli in psi, read as single-precision values and taken to ksi.
        const float psi[5][4] = {{1230000, 987600, 456000, 612000},
                                 {800000, 700000, 500000, 650000},
                                 {600000, 450000, 300000, 400000},
                                 {30000, 24000, 30000, 30000},
                                 {12300, 9800, 10000, 11000}};
        // Row j of psi fills moduli[j] for seasons 1 to 4; the division stays in float, so 987600
        // gives 987.6 and prints as "987.6". Row 0 is the overlay's E (ksi) row, rows 1 to 4 are
        // E1 to E4.
        for (int j = 0; j < 5; ++j)
            for (int s = 1; s <= 4; ++s) moduli[j][s] = psi[j][s - 1] / 1000.0f;
        // Dama22 of 0.25 is below 1, so DAMA2 prints as a number; Dama3 of 0.00001 prints as
        // "1E-05".
        auto& r = shared.OverlayResult;
        r.OverlayThickness = 3.5, r.Dama1 = 0.12345, r.Dama2 = 0.8, r.Dama3 = 0.00001, r.Dama4 = 0.5,
        r.Dama22 = 0.25;
    }

    // Writes the report into a capture sink and returns its lines; with no arguments it is the
    // printed US report.
    std::vector<std::string> capture(ReportUnits units = ReportUnits::Us,
                                     ReportVariant variant = ReportVariant::Printed) const {
        CaptureSink sink;
        writeSingleLocationReport(sink, units, variant, {data, shared, moduli, controls});
        return sink.lines();
    }
};

class SingleLocationReport : public ::testing::Test {
protected:
    // The C locale keeps number formatting independent of the machine, and the fixed clock makes
    // the header's time stamp match the capture.
    static void SetUpTestSuite() {
        QLocale::setDefault(QLocale::c());
        setReportClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 30)); });
    }
    // An empty function clears the fixed clock so later suites get the report's own clock.
    static void TearDownTestSuite() { setReportClock({}); }
    Fixture f;
};

// The printed report of the fixture, line by line as the layout places the items.
const std::vector<std::string> kPrintedUs = {
    "", "", "",
    "Page 1/2",
    "KORVEX 2000's REPORT FOR SINGLE LOCATION" "        " "     7 Mar 2026  09:05:30",
    "INPUT FILE:C:\\PROJECTS\\ROUTE9.INP",
    "",
    "DESCRIPTION: ROUTE 9, KM 12 TO 15",
    "",
    "1. SUMMARY OF INPUT DATA ",
    "------------------------ ",
    "1.1  TRAFFIC DATA",
    "-----------------",
    "",
    "DESIGN WHEEL LOAD (lb)                  =" " 4500 ",
    "DESIGN DUAL TIRE SPACING (in)          =" " 13.5 ",
    "TIRE PRESSURE (psi)                    =" " 80 ",
    "DESIGN FUTURE TRAFFIC (ESALs)          = " "250,000",
    "ESTIMATED PAST TRAFFIC (ESALs)         = " "000,000",
    "FATIGUE SHIFT FACTOR FOR NEW ASPHALT   =" " 18.4 ",
    "FATIGUE SHIFT FACTOR FOR OLD ASPHALT   =" " 4 ",
    "", "",
    "1.2  SEASONAL VARIATION DATA ",
    "---------------------------- ",
    "                        WINTER  SPRING  SUMMER   FALL",
    "SUBGRADE VARIATION   " "   " "1.20" "    " "0.80" "    " "1.00" "    " "1.00",
    "BASE/SBASE VARIATION " "    " "1.00" "    " "0.90" "    " "1.00" "    " "1.00",
    "TRAFFIC VARIATION    " "    " "1.00" "    " "1.00" "    " "1.00" "    " "1.00",
    "TEMPERATURE VARIATION(F)" " " "32.00" "   " "50.00" "   " "68.00" "   " "86.00",
    "PERIOD (MONTHS)      " "    " "3.00" "    " "3.00" "    " "3.00" "    " "3.00",
    "", "",
    "1.3  PAVEMENT DATA",
    "------------------",
    "CRACK INDEX =                  " " 12 ",
    "CLIMATIC ZONE :                " " 3 " " (Orvana Zone)",
    "TEMPERATURE AT FWD TEST (F)  = " " 70 ",
    "", "", "", "",
    "                    MODULUS    POISSON    THICKNESS",
    "                     (ksi)      RATIO       (in.)",
    "OLD AC LAYER " "       " " 400 " "       " "0.35" "       " " 6 ",
    "BASE LAYER   " "       " " 300 " "        " "0.35" "        " " 8 ",
    "SUBBASE LAYER" "       " " 30 " "        " "0.40" "       " " 10 ",
    "SUBGRADE     " "       " " 10 " "         " "0.45" "        " "SEMI-INFINITE",
    "", "",
    "SUBGRADE TYPE : FINE",
    "K1(ksi) =" " 3 " "   " " K2 = " "-.2 ",
    "",
    "BASE TYPE : BITUMEN TREATED",
    "BITUMEN VOLUME (Vb) % =" " 11 " "   " "AIR VOLUME (Va) % = " " 5 ",
    "SUB-BASE TYPE : GRANULAR",
    "K1(ksi) =" " 4 " "   " " K2 = " " .5 ",
    "\f",
    "", "", "",
    "Page 2/2",
    "",
    "1.4  OVERLAY DATA",
    "-----------------",
    "OVERLAY MODULUS(ksi)  =" " 500 " " AT TEMPERATURE (F) =" " 70 ",
    "POISSON'S RATIO       =" " .35 ",
    "MINIMUM THICKNESS(in.)=" " 2 ",
    "BITUMEN VOLUME (Vb) % =" " 11 " "   " "AIR VOLUME (Va) % = " " 5 ",
    "", "",
    "2.  RESULTS ",
    "----------- ",
    "2.1  PAVEMENT SEASONAL DATA ",
    "---------------------------- ",
    "",
    "VARIATION OF LAYER MODULUS FOR OVERLAY (ksi)",
    kStars65,
    "              " " WINTER       " " SPRING       " " SUMMER       " " FALL",
    "Air Temp.(F)" "    " " 32 " "          " " 50 " "          " " 68 " "         " " 86 ",
    "E (ksi)       " " 1230         " " 987.6        " " 456          " " 612 ",
    kStars65,
    "", "",
    "VARIATION OF LAYER MODULI VALUES FOR EACH LAYER AND SEASON (ksi)",
    kStars64,
    "              " "  WINTER      " "  SPRING      " "  SUMMER      " "  FALL",
    "              " "  ------      " "  ------      " "  ------      " "  ----",
    "E1            " " 800          " " 700          " " 500          " " 650 ",
    "",
    "E2            " " 600          " " 450          " " 300          " " 400 ",
    "",
    "E3            " " 30           " " 24           " " 30           " " 30 ",
    "",
    "E4            " " 12.3         " " 9.8          " " 10           " " 11 ",
    kStars64,
    "  E1 = Modulus for Old Pavement,      E2= Modulus for Base",
    "  E3 = Modulus for Subbase,           E4= Modulus for Subgrade",
    "", "",
    "2.2  OVERLAY RESULTS ",
    "-------------------- ",
    kStars73,
    "OVERLAY(in.)  " " DAMA1        " " DAMA2        " " DAMA3        " " DAMA4        " " DAMA22",
    "------------  " " -----        " " -----        " " -----        " " -----        " " ------",
    " 3.5          " " .12345       " " .8           " " 1E-05        " " .5           " " .25 ",
    kStars73,
    "", "",
    "  DAMA1  = FATIGUE DAMAGE ON OVERLAY",
    "  DAMA2  = FATIGUE DAMAGE ON OLD AC",
    "  DAMA3  = FATIGUE DAMAGE ON BTB",
    "  DAMA4  = RUTTING DAMAGE",
    "  DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC",
    "The fatigue model used was 'Asphalt Institute'",
    "The Rutting model used was 'SHELL Reseach'",
    "\f",
};

// Returns the index of the first line at or after from that begins with prefix (rfind at 0 is a
// starts-with test), or npos when there is none.
std::size_t indexOf(const std::vector<std::string>& lines, std::string_view prefix, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return std::string::npos;
}

std::string lineStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    const auto i = indexOf(lines, prefix);
    return i == std::string::npos ? "<none>" : lines[i];
}

TEST_F(SingleLocationReport, PrintedUsReportMatchesTheHandWrittenCapture) {
    const auto lines = f.capture();
    // Asserted first so the loop below never reads past either vector.
    ASSERT_EQ(lines.size(), kPrintedUs.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], kPrintedUs[i]) << "line " << i + 1;
}

TEST_F(SingleLocationReport, TheTextVersionDiffersOnlyAtThePageEnds) {
    // One empty line at the start, seven empty lines in place of the page end and page 2's three,
    // nothing after the last line.
    std::vector<std::string> expected(kPrintedUs.begin() + 2, kPrintedUs.end() - 1);
    // The first form feed ends page 1; with the three empty lines after it, those four entries are
    // replaced by seven empty lines before "Page 2/2". The two dropped leading lines and the final
    // form feed were removed when expected was built.
    const auto pageEnd = std::find(expected.begin(), expected.end(), "\f");
    ASSERT_NE(pageEnd, expected.end());
    const auto at = expected.erase(pageEnd, pageEnd + 4);
    expected.insert(at, 7, "");
    EXPECT_EQ(f.capture(ReportUnits::Us, ReportVariant::Text), expected);
}

// Each process gets its own temporary directory, emptied before and removed after every test, so a
// file left by an earlier run is never read.
class SingleLocationTextFile : public SingleLocationReport {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvex_slr_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes the text variant to a file, closes the sink, then returns the file's bytes, CRLF line
    // ends included.
    std::string write(ReportUnits units) {
        TextFileSink sink(dir_ / "report");
        writeSingleLocationReport(sink, units, ReportVariant::Text, {f.data, f.shared, f.moduli, f.controls});
        sink.close();
        return textfile::readFile(dir_ / "report");
    }
    fs::path dir_;
};

TEST_F(SingleLocationTextFile, ByteForByteAtTheStartBetweenThePagesAndAtTheEnd) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        const char* lastLineOfPage1;
        // Counted as the CRLFs before "Page 2/2" less the one ending the last line.
        int emptyLines;  // between it and "Page 2/2"
        const char* end;
    };
    const Case cases[] = {
        {"five layers: seven empty lines after the subbase lines", [](Fixture&) {}, "K1(ksi) = 4     K2 =  .5 ", 7,
         "'SHELL Reseach'\r\n"},
        {"FULL AC: the empty line after the subgrade lines makes eight",
         [](Fixture& x) {
             // Three layers with the subgrade at index 2; code 0 there prints "SUBGRADE TYPE :
             // LINEAR" as the last line of page 1.
             x.data.PavementLayers.NumLayers = 3, x.data.PavementLayers.SubgradeIndex = 2;
             x.data.PavementLayers.LayerMaterial[2] = 0;
         },
         "SUBGRADE TYPE : LINEAR", 8, "'SHELL Reseach'\r\n"},
        {"both models user-defined: the file ends with the legend",
         [](Fixture& x) { x.data.ModelChoice.FatigueModel = 9, x.data.ModelChoice.RuttingModel = 6; },
         "K1(ksi) = 4     K2 =  .5 ", 7, "\r\n  DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, so one case's change never reaches the next.
        f = Fixture();
        c.change(f);
        const std::string bytes = write(ReportUnits::Us);
        // The file begins with one empty line, its CRLF, then the page 1 header.
        EXPECT_EQ(bytes.rfind("\r\nPage 1/2\r\nKORVEX 2000's REPORT", 0), 0u);
        auto at = bytes.find("\r\nPage 2/2\r\n");
        ASSERT_NE(at, std::string::npos);
        int lineEnds = 0;
        while (at >= 2 && bytes.compare(at, 2, "\r\n") == 0) at -= 2, ++lineEnds;
        EXPECT_EQ(lineEnds - 1, c.emptyLines);
        const std::string last = c.lastLineOfPage1;
        // at + 2 is the first byte after the last line of page 1, so this reads that line's final
        // characters.
        EXPECT_EQ(bytes.substr(at + 2 - last.size(), last.size()), last);
        const std::string end = c.end;
        EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
        EXPECT_EQ(bytes.find('\f'), std::string::npos);
    }
}

TEST_F(SingleLocationReport, MetricReportConvertsAndLabelsInItsUnits) {
    // 0.02 in is 0.508 mm and prints as ".51", the row the last check finds. A winter E1 of 500
    // ksi gives 3447.50 MPa in the E1 row.
    f.shared.OverlayResult.OverlayThickness = 0.02;
    f.moduli[1][1] = 500;
    for (auto variant : {ReportVariant::Printed, ReportVariant::Text}) {
        const bool text = variant == ReportVariant::Text;
        const auto lines = f.capture(ReportUnits::Metric, variant);
        // 4500 lb is 20.016 kN, 13.5 in is 342.9 mm and 80 psi is 551.6 kPa.
        EXPECT_EQ(lineStarting(lines, "DESIGN WHEEL LOAD"), "DESIGN WHEEL LOAD (kN)                  = 20.016 ");
        EXPECT_EQ(lineStarting(lines, "DESIGN DUAL TIRE"), "DESIGN DUAL TIRE SPACING (mm)          = 342.9 ");
        EXPECT_EQ(lineStarting(lines, "TIRE PRESSURE"), "TIRE PRESSURE (kPa)                    = 551.6 ");
        EXPECT_EQ(lineStarting(lines, "TEMPERATURE VARIATION"),
                  "TEMPERATURE VARIATION(C)" " " "0.00" "   " "10.00" "   " "20.00" "   " "30.00");
        // 70 F converts to 21.1111111111111 C and is printed unrounded.
        EXPECT_EQ(lineStarting(lines, "TEMPERATURE AT FWD"), "TEMPERATURE AT FWD TEST (C)  =  21.1111111111111 ");
        // The text variant writes "(mm.)" where the printed one writes "(mm)"; the minimum
        // thickness label below differs the same way.
        EXPECT_EQ(lineStarting(lines, "                     ("),
                  text ? "                     (MPa)      RATIO       (mm.)" : "                     (MPa)      RATIO       (mm)");
        // 400 ksi is 2758 MPa and 6 in is 152.4 mm; the K1 of 3 ksi becomes 20.685 MPa.
        EXPECT_EQ(lineStarting(lines, "OLD AC LAYER"), "OLD AC LAYER " "       " " 2758 " "       " "0.35" "       " " 152.4 ");
        EXPECT_EQ(lineStarting(lines, "K1("), "K1(MPa) =" " 20.685 " "   " " K2 = " "-.2 ");
        EXPECT_EQ(lineStarting(lines, "OVERLAY MODULUS"),
                  "OVERLAY MODULUS(MPa)  =" " 3447.5 " " AT TEMPERATURE (C) =" " 21.1111111111111 ");
        EXPECT_EQ(lineStarting(lines, "MINIMUM THICKNESS"),
                  text ? "MINIMUM THICKNESS(mm.)=" " 50.8 " : "MINIMUM THICKNESS(mm)=" " 50.8 ");
        // The text file's own spacing (1, 7, 9 and 9 blanks) would leave 20 nearer SPRING than
        // SUMMER, so its temperatures stand centred under their seasons.
        EXPECT_EQ(lineStarting(lines, "Air Temp."), text ? "Air Temp.(C)     0             10            20           30 "
                                                         : "Air Temp.(C)" "    " " 0 " "          " " 10 " "          " " 20 " "         " " 30 ");
        // 1230 ksi and 12.3 ksi in MPa to two decimals.
        EXPECT_EQ(lineStarting(lines, "E (MPa)"), "E (MPa)       " "8480.85       " "6809.50       " "3144.12       " "4219.74");
        EXPECT_EQ(lineStarting(lines, "E1"), "E1            " "3447.50       " "4826.50       " "3447.50       " "4481.75");
        // 12.3 ksi is 84.8085 MPa, written as 84.81 with two decimals.
        EXPECT_EQ(lineStarting(lines, "E4"), "E4            " "84.81         " "67.57         " "68.95         " "75.85");
        EXPECT_EQ(lineStarting(lines, "OVERLAY("), "OVERLAY(mm)   " " DAMA1        " " DAMA2        " " DAMA3        " " DAMA4        " " DAMA22");
        EXPECT_EQ(lineStarting(lines, ".51"), ".51           " " .12345       " " .8           " " 1E-05        " " .5           " " .25 ");
    }
}

TEST_F(SingleLocationReport, MetricTrafficTypedInMetricUnitsIsPrintedAsHeld) {
    // With this off, the traffic values are taken as already metric and printed as held, with no
    // conversion.
    f.controls.trafficInUsUnits = false;
    f.data.TrafficData[0] = 20.016, f.data.TrafficData[1] = 342.9, f.data.TrafficData[2] = 551.6;
    const auto lines = f.capture(ReportUnits::Metric);
    EXPECT_EQ(lineStarting(lines, "DESIGN WHEEL LOAD"), "DESIGN WHEEL LOAD (kN)                  = 20.016 ");
    EXPECT_EQ(lineStarting(lines, "TIRE PRESSURE"), "TIRE PRESSURE (kPa)                    = 551.6 ");
}

// The conditional lines, case by case: a change to the fixture and the lines it must give.
TEST_F(SingleLocationReport, ConditionalLines) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        std::function<void(const std::vector<std::string>&)> check;
    };
    // Returns one letter per moduli table: C when its first legend line pairs the old pavement
    // with the subgrade, B when the second legend line names the subgrade as E3, otherwise A.
    auto tables = [](const std::vector<std::string>& lines) {
        std::string heads;
        for (const auto& l : lines)
            if (l.rfind("VARIATION OF LAYER MODULI VALUES", 0) == 0) heads += l.find("LAYER AND") != std::string::npos ? "A" : "?";
        std::string kinds;
        for (std::size_t i = indexOf(lines, "VARIATION OF LAYER MODULI"); i != std::string::npos;
             i = indexOf(lines, "VARIATION OF LAYER MODULI", i + 1)) {
            // The legend's first line is the first line after the heading that begins with "  E".
            const auto last = indexOf(lines, "  E", i);
            kinds += lines[last] == "  E1 = Modulus for Old Pavement,      E2= Modulus for Subgrade" ? "C"
                     : lines[last + 1] == "  E3 = Modulus for Subgrade"                               ? "B"
                                                                                                      : "A";
        }
        return kinds;
    };
    const Case cases[] = {
        {"five layers: table A", [](Fixture&) {}, [&](const auto& l) { EXPECT_EQ(tables(l), "A"); }},
        {"five layers with BS ONLY selected: table A, then B",
         [](Fixture& x) { x.controls.bsOnly = true; }, [&](const auto& l) { EXPECT_EQ(tables(l), "AB"); }},
        {"BS ONLY, four layers: table B, a base row and no subbase",
         [](Fixture& x) {
             // Four layers with the subgrade at index 3, so the subgrade row shows 30 ksi and
             // 0.40, and E3 is the subgrade in table B.
             x.data.PavementLayers.NumLayers = 4, x.data.PavementLayers.SubgradeIndex = 3;
             x.data.PavementLayers.LayerMaterial[3] = 2;
             x.controls.bsOnly = true;
         },
         [&](const auto& l) {
             EXPECT_EQ(tables(l), "B");
             EXPECT_NE(indexOf(l, "BASE LAYER"), std::string::npos);
             EXPECT_EQ(indexOf(l, "SUBBASE LAYER"), std::string::npos);
             EXPECT_EQ(indexOf(l, "SUB-BASE TYPE"), std::string::npos);
             EXPECT_EQ(lineStarting(l, "SUBGRADE     "), "SUBGRADE     " "       " " 30 " "         " "0.40" "        " "SEMI-INFINITE");
             EXPECT_EQ(lineStarting(l, "E3"), "E3            " " 30           " " 24           " " 30           " " 30 ");
         }},
        {"FULL AC, three layers: table C and no base lines",
         [](Fixture& x) {
             // Three layers with FULL AC give table C; code 5 stays at index 2, now the subgrade,
             // and it names no subgrade type.
             x.data.PavementLayers.NumLayers = 3, x.data.PavementLayers.SubgradeIndex = 2;
             x.controls.fullAc = true;
         },
         [&](const auto& l) {
             EXPECT_EQ(tables(l), "C");
             EXPECT_EQ(indexOf(l, "BASE LAYER"), std::string::npos);
             EXPECT_EQ(indexOf(l, "BASE TYPE"), std::string::npos);
             EXPECT_EQ(indexOf(l, "SUBGRADE TYPE"), std::string::npos) << "code 5 at index 2 is no subgrade type";
         }},
        {"type lines by code",
         [](Fixture& x) {
             // Code 2 at the subgrade gives GRANULAR, 4 at the base CEMENT TREATED and 0 at the
             // subbase LINEAR.
             x.data.PavementLayers.LayerMaterial[4] = 2, x.data.PavementLayers.LayerMaterial[2] = 4;
             x.data.PavementLayers.LayerMaterial[3] = 0;
         },
         [&](const auto& l) {
             const auto i = indexOf(l, "SUBGRADE TYPE");
             ASSERT_NE(i, std::string::npos);
             EXPECT_EQ(std::vector<std::string>(l.begin() + i, l.begin() + i + 5),
                       (std::vector<std::string>{"SUBGRADE TYPE : GRANULAR", "K1(ksi) = 3     K2 = -.2 ", "",
                                                 "BASE TYPE : CEMENT TREATED", "SUB-BASE TYPE : LINEAR"}));
         }},
        {"an unknown code prints no type line", [](Fixture& x) { x.data.PavementLayers.LayerMaterial[2] = 7; },
         [&](const auto& l) { EXPECT_EQ(indexOf(l, "BASE TYPE"), std::string::npos); }},
        {"zone 3", [](Fixture&) {},
         [&](const auto& l) { EXPECT_EQ(lineStarting(l, "CLIMATIC"), "CLIMATIC ZONE :                 3  (Orvana Zone)"); }},
        {"OTHER without a zone file", [](Fixture& x) { x.controls.zoneOther = true; },
         [&](const auto& l) { EXPECT_EQ(lineStarting(l, "CLIMATIC"), "CLIMATIC ZONE :                 (Other)"); }},
        {"OTHER with a zone file",
         [](Fixture& x) { x.controls.zoneOther = true, x.shared.ZonePath = "C:\\ZONES\\NORTH.ZON"; },
         [&](const auto& l) {
             EXPECT_EQ(lineStarting(l, "CLIMATIC"), "CLIMATIC ZONE :                C:\\ZONES\\NORTH.ZON (Other)");
         }},
        {"500 ESALs and a million and a half", [](Fixture& x) { x.data.TrafficData[3] = 500, x.data.TrafficData[4] = 1500000; },
         [&](const auto& l) {
             EXPECT_EQ(lineStarting(l, "DESIGN FUTURE"), "DESIGN FUTURE TRAFFIC (ESALs)          = 000,500");
             EXPECT_EQ(lineStarting(l, "ESTIMATED PAST"), "ESTIMATED PAST TRAFFIC (ESALs)         = 1,500,000");
         }},
        {"user-defined models 9 and 6 give no line",
         [](Fixture& x) { x.data.ModelChoice.FatigueModel = 9, x.data.ModelChoice.RuttingModel = 6; },
         [&](const auto& l) { EXPECT_EQ(l[l.size() - 2], "  DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC"); }},
        {"models 0 and 5", [](Fixture& x) { x.data.ModelChoice.FatigueModel = 0, x.data.ModelChoice.RuttingModel = 5; },
         [&](const auto& l) {
             EXPECT_EQ(l[l.size() - 3], "The fatigue model used was 'ILLINOIS DOT'");
             EXPECT_EQ(l[l.size() - 2], "The Rutting model used was 'CHEVRON'");
         }},
        {"Dama22 1.5: N/A for DAMA2", [](Fixture& x) { x.shared.OverlayResult.Dama22 = 1.5; },
         [&](const auto& l) {
             // Dama22 above 1 prints N/A in the DAMA2 column.
             EXPECT_EQ(l[indexOf(l, "OVERLAY(in.)") + 2], " 3.5           .12345        N/A           1E-05         .5            1.5 ");
         }},
        {"Dama22 exactly 1: DAMA2 as a number", [](Fixture& x) { x.shared.OverlayResult.Dama22 = 1; },
         [&](const auto& l) { EXPECT_EQ(l[indexOf(l, "OVERLAY(in.)") + 2].substr(28, 5), " .8  "); }},
        {"failure in the new overlay only: N/A for DAMA2", [](Fixture& x) { x.controls.overlayFailureOnly = true; },
         [&](const auto& l) { EXPECT_EQ(l[indexOf(l, "OVERLAY(in.)") + 2].substr(28, 5), " N/A "); }},
        {"a value never set prints nothing",
         [](Fixture& x) { x.data.CrackIndex = Value(), x.data.SeasonData.SeasonMonths[1] = Value(); },
         [&](const auto& l) {
             // An unset crack index leaves the label and its blanks with no value after them.
             EXPECT_EQ(lineStarting(l, "CRACK INDEX"), "CRACK INDEX =                  ");
             // Summer and fall stay under their own seasons, not one season on to the left.
             EXPECT_EQ(lineStarting(l, "PERIOD"), "PERIOD (MONTHS)      " "    " "3.00" "    " "    " "    " "3.00" "    " "3.00");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own fixture rather than using f, and the shared state is copied
        // before capture to confirm the report leaves the overlay result unchanged.
        Fixture x;
        c.change(x);
        const SharedState before = x.shared;
        c.check(x.capture());
        EXPECT_EQ(x.shared.OverlayResult, before.OverlayResult) << "the report changes no result";
    }
}

}  // namespace
