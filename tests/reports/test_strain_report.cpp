// The strain reports: the single-location page written out by hand from its layout, the members
// that differ from it, the multiple-location documents per critical point and station, and the
// station counter a report leaves behind.
#include "reports/strain_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/station_strains.h"

using namespace reports;

namespace {

const std::string kHead =
    "\n"
    "\n"
    "KORVEX 2000's REPORT FOR STRAINS            " "     7 Mar 2026  09:05:30\n"
    "INPUT FILE:C:\\PROJECTS\\ROUTE9.INP\n"
    "\n"
    "DESCRIPTION: ROUTE 9, KM 12 TO 15\n"
    "\n"
    "TRAFFIC DATA\n"
    "------------\n"
    "\n";
const std::string kSeasons = "             WINTER     SPRING      SUMMER      FALL\n";

struct StrainReportTest : ::testing::Test {
    ProjectData data;
    SharedState shared;

    static void SetUpTestSuite() {
        QLocale::setDefault(QLocale::c());
        setReportClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 30)); });
    }
    static void TearDownTestSuite() { setReportClock({}); }

    StrainReportTest() {
        shared.InputFilePath = "C:\\PROJECTS\\ROUTE9.INP";
        data.SectionDescription = "ROUTE 9, KM 12 TO 15";
        data.TrafficData[0] = 4500, data.TrafficData[1] = 13.5, data.TrafficData[2] = 80;
        auto& r = shared.StrainResult;
        r.DepthZ1 = 2, r.DepthZ2 = 3.5, r.DepthZ3 = 11.5, r.DepthZ4 = 0.04;
        for (int i = 1; i <= 4; ++i) {
            r.StrainEt1[i] = 100 + i + 0.1234;
            r.StrainEt2[i] = 200 + i;
            r.StrainEt3[i] = 300.0005 + i;
            r.StrainEc[i] = -400 - i;
            r.LifeNf1[i] = 1234567.0 * i;
            r.LifeNf2[i] = 1.0E+12;
            r.LifeNf3[i] = 0.000123;
            r.LifeNr[i] = 98765.0;
        }
    }

    std::string single(const char* window, bool trafficInUsUnits = true) {
        CaptureSink sink;
        writeSingleStrainReport(sink, strainReportMember(window), data, shared, trafficInUsUnits);
        sink.close();
        return sink.all();
    }
};

// The whole page of the US window with a bituminous base, written out from its layout.
TEST_F(StrainReportTest, SingleUsPageWithBituminousBase) {
    const std::string expected =
        kHead +
        "DESIGN WHEEL LOAD (lb)                 = 4500 \n"
        "DESIGN DUAL TIRE SPACING               = 13.5 \n"
        "TIRE PRESSURE (psi)                    = 80 \n"
        "\n"
        "\n"
        "Notes:\n"
        "======\n"
        "et1 = Tensile strain at the bottom of the overlay layer\n"
        "et2 = Tensile strain at the bottom of the Old AC layer\n"
        "et3 = Tensile strain at the bottom of the bituminous base layer\n"
        "ec = Compressive strain at the top of the subgrade layer\n"
        "Nf = Allowable Fatigue Life, ESALs\n"
        "Nr = Allowable Rutting Life, ESALs\n"
        "Strain values are in Micro Strains\n"
        "\n"
        "\n"
        "STRAINS AND ALLOWABLE LIVES FOR EVERY SEASON\n"
        "-------------------------------------------\n"
        "\n"
        "\n"
        "Depth, Z =    2.0 inch\n"
        "-------------------------\n" +
        kSeasons +
        "et1 =       101.123    102.123     103.123    104.123\n"
        "Nf  =       1.23E+06    2.47E+06    3.70E+06    4.94E+06\n"
        "\n\n\n"
        "Depth, Z =    3.5 inch\n"
        "-------------------------\n" +
        kSeasons +
        "et2 =        201.000       202.000     203.000     204.000\n"
        "Nf  =       1.00E+12    1.00E+12    1.00E+12    1.00E+12\n"
        "\n\n\n"
        "Depth, Z =    11.5 inch\n"
        "-------------------------\n" +
        kSeasons +
        "et3 =        301.001      302.001     303.001     304.001\n"
        "Nf  =       1.23E-04    1.23E-04    1.23E-04    1.23E-04\n"
        "\n\n\n"
        "Depth, Z =    .0 inch\n"
        "-------------------------\n" +
        kSeasons +
        "ec =        -401.000     -402.000    -403.000    -404.000\n"
        "Nr  =       9.88E+04    9.88E+04    9.88E+04    9.88E+04\n"
        "\n\n\n";
    EXPECT_EQ(single("frm_strains"), expected);
}

// The title line's time shows the seconds in the user's regional settings too, where the short
// time form has none.
TEST_F(StrainReportTest, TitleTimeWithSecondsInAnyLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string report = single("frm_strains");
    QLocale::setDefault(QLocale::c());
    const std::string title = "KORVEX 2000's REPORT FOR STRAINS            " "     07.03.26  09:05:30\n";
    EXPECT_NE(report.find(title), std::string::npos) << report.substr(0, 120);
}
}  // namespace

namespace {

std::vector<std::string> linesOf(const std::string& all) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(all.substr(from, at - from));
    return out;
}

// Line counts by the bituminous-base group and the revert note, which only a zero (or never set)
// DepthZ2 brings.
TEST_F(StrainReportTest, SingleLineCountsAndRevertNote) {
    struct Case {
        const char* window;
        bool clearDepth;  // DepthZ2 never set
        double depthZ2;
        std::size_t lines;
        bool note;
    } cases[] = {
        {"frm_strains", false, 3.5, 62, false},   {"frm_strains", false, 0, 65, true},
        {"frm_StrMet3lay", true, 0, 65, true},    {"frm_strainsN", false, 3.5, 53, false},
        {"frm_StrMet2layN", false, 0, 56, true},  {"frm_strains2layN", false, 0.01, 53, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " DepthZ2 " + std::to_string(c.depthZ2));
        shared.StrainResult.DepthZ2 = c.clearDepth ? Value() : Value(c.depthZ2);
        const auto lines = linesOf(single(c.window));
        EXPECT_EQ(lines.size(), c.lines);
        const auto note = std::find(lines.begin(), lines.end(), "Strain values are in Micro Strains");
        ASSERT_NE(note, lines.end());
        EXPECT_EQ(note[1] == "Damage due to past traffic in the existing asphalt layer is more than 1.0", c.note);
        if (c.note) {
            EXPECT_EQ(note[2], "(no remaining life). The program has reverted the existing AC layer to ");
            // The single-location report keeps the ksi wording in both unit systems.
            EXPECT_EQ(note[3], "gravel with E=100 ksi. In this case, there is no tensile strain, et2.");
        }
    }
}

// The metric report converts the traffic (only while it holds lb, in and psi) and the depths; the
// strains and lives stay as held.
TEST_F(StrainReportTest, SingleMetricConversions) {
    const auto lines = linesOf(single("frm_StrMetN"));
    EXPECT_EQ(lines[10], "DESIGN WHEEL LOAD (kN)                 = 20.016 ");
    EXPECT_EQ(lines[11], "DESIGN DUAL TIRE SPACING (mm)          = 342.9 ");
    EXPECT_EQ(lines[12], "TIRE PRESSURE (Kpa)                    = 551.6 ");
    EXPECT_EQ(lines[29], "Depth, Z =    50.8 mm");
    EXPECT_EQ(lines[37], "Depth, Z =    88.9 mm");
    EXPECT_EQ(lines[45], "Depth, Z =    1.0 mm");  // 0.04 in
    EXPECT_EQ(lines[32], "et1 =       101.123    102.123     103.123    104.123");

    // Typed again on the metric form since the last run: already kN, mm and kPa.
    data.TrafficData[0] = 20, data.TrafficData[1] = 340, data.TrafficData[2] = 550;
    const auto held = linesOf(single("frm_StrMetN", false));
    EXPECT_EQ(held[10], "DESIGN WHEEL LOAD (kN)                 = 20 ");
    EXPECT_EQ(held[11], "DESIGN DUAL TIRE SPACING (mm)          = 340 ");
    EXPECT_EQ(held[12], "TIRE PRESSURE (Kpa)                    = 550 ");
}

// Members that print the same page, and the one overlay line of its own.
TEST_F(StrainReportTest, SingleMembersAlikeAndOverlayGaps) {
    shared.InputFilePath = Value();
    data.SectionDescription = Value();
    const std::vector<std::vector<const char*>> alike = {
        {"frm_strains", "frm_strains3lay"},
        {"frm_strains3layN", "frm_strains2layN"},
        {"frm_StrMet", "frm_StrMet3lay"},
        {"frm_StrMetN", "frm_StrMet3layN", "frm_StrMet2layN"},
    };
    for (const auto& group : alike)
        for (const char* w : group) EXPECT_EQ(single(w), single(group[0])) << w;
    const auto page = linesOf(single("frm_strains3layN"));
    EXPECT_EQ(page[3], "INPUT FILE:");
    EXPECT_EQ(page[5], "DESCRIPTION: ");
    EXPECT_EQ(page[32], "et1 =       101.123    102.123     103.123    104.123");
    EXPECT_EQ(linesOf(single("frm_strainsN"))[32], "et1 =        101.123     102.123     103.123    104.123");
    // Three figures before the point leave Fall's strain past FALL with the gaps 5, 8, 6, 6, which
    // were made for two: those are kept.
    for (int i = 1; i <= 4; ++i) shared.StrainResult.StrainEt1[i] = 11.111 * i;
    EXPECT_EQ(linesOf(single("frm_strains3layN"))[32], "et1 =        11.111        22.222      33.333      44.444");
    // Groups the run did not produce print as zeros.
    shared.StrainResult = {};  // DepthZ2 never set: the note comes first (3 lines)
    const auto empty = linesOf(single("frm_strainsN"));
    EXPECT_EQ(empty[32], "Depth, Z =    .0 inch");
    EXPECT_EQ(empty[35], "et1 =        0.000      0.000       0.000      0.000");
    EXPECT_EQ(empty[36], "Nf  =       0.00E+00    0.00E+00    0.00E+00    0.00E+00");
}

}  // namespace

namespace {

// A multiple-location run of three stations; the old asphalt of station 2 was reverted to gravel,
// so its old-asphalt and base groups were never written.
struct MultiStrainReportTest : StrainReportTest {
    MultiStrainReportTest() {
        shared.NumLocations = 3;
        shared.CompletedLocations = 3;
        shared.StationIndex = 3;
        auto& r = shared.LocationResults;
        korvex::testing::sizeStationStrains(r, 3);
        for (std::size_t k = 1; k <= 3; ++k) {
            r.LocDepthZ1[k] = 1.0 * k, r.LocDepthZ4[k] = 20.0 + k;
            for (std::size_t s = 1; s <= 4; ++s) {
                r.LocStrainEt1(s, k) = 100.0 * k + s, r.LocLifeNf1(s, k) = 1.0E+6 * k;
                r.LocStrainEc(s, k) = -400.0 * k - s, r.LocLifeNr(s, k) = 2.0E+5 * k;
            }
            if (k == 2) continue;
            r.LocDepthZ2[k] = 5.0 + k, r.LocDepthZ3[k] = 10.0 + k;
            for (std::size_t s = 1; s <= 4; ++s) {
                r.LocStrainEt2(s, k) = 200.0 * k + s, r.LocLifeNf2(s, k) = 3.0E+6 * k;
                r.LocStrainEt3(s, k) = 300.0 * k + s, r.LocLifeNf3(s, k) = 4.0E+6 * k;
            }
        }
    }

    // The documents of the report, each as its lines.
    std::vector<std::vector<std::string>> multi(const char* window) {
        CaptureSink sink;
        writeMultiStrainReport(sink, strainReportMember(window), data, shared, true);
        sink.close();
        std::vector<std::vector<std::string>> docs(1);
        for (const std::string& l : sink.lines()) {
            if (l == CaptureSink::kPageMark) docs.emplace_back();
            else docs.back().push_back(l);
        }
        EXPECT_TRUE(docs.back().empty()) << "every section ends its document";
        docs.pop_back();
        return docs;
    }
};

const std::string kRevert1 = "Damage due to past traffic in the existing asphalt layer is more than 1.0";
const std::string kRevert2 = "(no remaining life). The program has reverted the existing AC layer to ";
const std::string k55(55, '-'), k57(57, '-'), k25(25, '-');

// The old-asphalt section of the US window: value, revert and value block in station order; the
// base section has the rule line; the subgrade blocks begin with an empty line.
TEST_F(MultiStrainReportTest, UsSectionsByStation) {
    const auto docs = multi("frm_strainsM");
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[0][10], "DESIGN WHEEL LOAD (lb)                 = 4500 ");
    EXPECT_EQ(docs[0][11], "DESIGN DUAL TIRE SPACING (in.)         = 13.5 ");
    // Head 7, traffic 8, notes 9 (et3), heading 6: the first station line follows.
    EXPECT_EQ(docs[0][30], "Station No. 1 ");
    EXPECT_EQ(docs[0][31], "Depth, Z =    1.0 inch");
    EXPECT_EQ(docs[0][32], kSeasons.substr(0, kSeasons.size() - 1));
    EXPECT_EQ(docs[0][33], "et1 =        101.000    102.000     103.000    104.000");
    EXPECT_EQ(docs[0][34], "Nf  =       1.00E+06    1.00E+06    1.00E+06    1.00E+06");
    EXPECT_EQ(docs[0][35], "");
    EXPECT_EQ(docs[0][36], k55);
    EXPECT_EQ(docs[0].size(), 30u + 3 * 7 + 1);

    const std::vector<std::string> oldAc = {
        "Station No. 1 ", "Depth, Z =    6.0 inch", kSeasons.substr(0, kSeasons.size() - 1),
        "et2 =        201.000       202.000     203.000     204.000",
        "Nf  =       3.00E+06    3.00E+06    3.00E+06    3.00E+06", "", k55,
        "Station No. 2 ", "Depth, Z =    .0 inch", kRevert1, kRevert2,
        "gravel with E=100 ksi. In this case, there is no tensile strain, et2.", k55,
        "Station No. 3 ", "Depth, Z =    8.0 inch", kSeasons.substr(0, kSeasons.size() - 1),
        "et2 =        601.000       602.000     603.000     604.000",
        "Nf  =       9.00E+06    9.00E+06    9.00E+06    9.00E+06", "", k55, ""};
    EXPECT_EQ(docs[1], oldAc);
    EXPECT_EQ(docs[2][0], "Station No. 1 ");
    EXPECT_EQ(docs[2][2], k25);
    EXPECT_EQ(docs[2][4], "et3 =        301.000      302.000     303.000     304.000");
    EXPECT_EQ(docs[2][8], "Station No. 2 ");
    EXPECT_EQ(docs[2][10], kRevert1);
    EXPECT_EQ(docs[3][0], "");
    EXPECT_EQ(docs[3][1], "Station No. 1 ");
    EXPECT_EQ(docs[3][4], "ec =        -401.000     -402.000    -403.000    -404.000");
    EXPECT_EQ(docs[3].size(), 3u * 8 + 2);
    EXPECT_EQ(docs[3][24], "");
    EXPECT_EQ(docs[3][25], "");
    EXPECT_EQ(shared.StationIndex, Value(1));
}

// Where each member's layout puts rule lines, empty lines and separators; the metric members
// convert depths and traffic and name the gravel in MPa.
TEST_F(MultiStrainReportTest, LayoutOfTheTenMembers) {
    struct Case {
        const char* window;
        std::size_t documents;
        const char* rules;     // sections (by document) whose value blocks have the rule line
        bool subgradeGap;
        std::size_t dashes;
    } cases[] = {
        {"frm_strainsM", 4, "--R-", true, 55},     {"frm_strains3layM", 4, "--R-", true, 55},
        {"frm_strainsNM", 3, "---", true, 55},     {"frm_strains3layNM", 3, "---", true, 55},
        {"frm_strains2layNM", 3, "---", true, 55}, {"frm_StrMetM", 4, "-RRR", false, 55},
        {"frm_StrMet3layNM", 3, "-RR", false, 55}, {"frm_StrMet3layM", 4, "----", false, 57},
        {"frm_StrMetNM", 3, "---", false, 55},     {"frm_StrMet2layNM", 3, "---", false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const bool metric = std::string(c.window).find("StrMet") != std::string::npos;
        const auto docs = multi(c.window);
        ASSERT_EQ(docs.size(), c.documents);
        for (std::size_t d = 0; d < docs.size(); ++d) {
            const bool subgrade = d + 1 == docs.size();
            // Station 1 of the section: where it starts and what follows its depth line.
            const std::size_t start = d == 0 ? (c.documents == 4 ? 30 : 29) : (subgrade && c.subgradeGap ? 1 : 0);
            if (subgrade && c.subgradeGap) {
                EXPECT_EQ(docs[d][start - 1], "");
            }
            EXPECT_EQ(docs[d][start], "Station No. 1 ");
            EXPECT_EQ(docs[d][start + 2] == k25, c.rules[d] == 'R') << "section " << d;
            const std::size_t sep = start + (c.rules[d] == 'R' ? 7 : 6);
            EXPECT_EQ(docs[d][sep].size(), c.dashes) << "section " << d;
            if (d == 1) {  // station 2 was reverted: its block has the short separator
                EXPECT_EQ(docs[d][sep + 1], "Station No. 2 ");
                EXPECT_EQ(docs[d][sep + 2], metric ? "Depth, Z =    .0 mm" : "Depth, Z =    .0 inch");
                EXPECT_EQ(docs[d][sep + 5], metric ? "gravel with E=689.5 MPa. In this case, there is no tensile strain, et2."
                                                   : "gravel with E=100 ksi. In this case, there is no tensile strain, et2.");
                EXPECT_EQ(docs[d][sep + 6], k55);
            }
        }
        const std::string overlay = metric ? "et1 =       101.000    102.000     103.000    104.000"
                                           : "et1 =        101.000    102.000     103.000    104.000";
        EXPECT_EQ(docs[0][c.documents == 4 ? 33 : 32], overlay);
        if (metric) {
            EXPECT_EQ(docs[0][10], "DESIGN WHEEL LOAD (kN)                 = 20.016 ");
            EXPECT_EQ(docs[0][11], "DESIGN DUAL TIRE SPACING (mm)          = 342.9 ");
            EXPECT_EQ(docs.back()[1], "Depth, Z =    533.4 mm");  // 21 in
        }
    }
}

// The structure does not change a report: members that differ only in it print the same lines.
TEST_F(MultiStrainReportTest, MembersAlikePrintTheSame) {
    const std::vector<std::vector<const char*>> alike = {
        {"frm_strainsM", "frm_strains3layM"},
        {"frm_strainsNM", "frm_strains3layNM", "frm_strains2layNM"},
        {"frm_StrMetNM", "frm_StrMet2layNM"},
    };
    for (const auto& group : alike)
        for (const char* w : group) EXPECT_EQ(multi(w), multi(group[0])) << w;
    EXPECT_NE(multi("frm_StrMetNM"), multi("frm_StrMet3layNM"));  // rule lines
}

// Absence is judged on the four strains only: one missing season still gives a value block, with
// the missing value as 0.
TEST_F(MultiStrainReportTest, PartlyAbsentStrainsGiveAValueBlock) {
    shared.LocationResults.LocStrainEt2(3, 1) = Value();
    shared.LocationResults.LocLifeNf2(1, 3) = Value();
    const auto oldAc = multi("frm_StrMetNM")[1];
    EXPECT_EQ(oldAc[0], "Station No. 1 ");
    EXPECT_EQ(oldAc[3], "et2 =        201.000       202.000     0.000     204.000");
    EXPECT_EQ(oldAc[13], "Station No. 3 ");
    EXPECT_EQ(oldAc[17], "Nf  =       0.00E+00    9.00E+06    9.00E+06    9.00E+06");
}

// Only the stations the last run completed are printed, never beyond the arrays; with none, the
// first document holds the head alone and the others only their closing lines.
TEST_F(MultiStrainReportTest, StationsHeldBound) {
    struct Case {
        Value numLocations, completed;
        int held;
    } cases[] = {{3, 3, 3}, {3, 2, 2}, {5, 5, 3}, {3, Value(), 0}, {0, 3, 0}, {Value(), Value(), 0}};
    for (const Case& c : cases) {
        shared.NumLocations = c.numLocations, shared.CompletedLocations = c.completed;
        EXPECT_EQ(heldStations(shared), c.held);
    }
    shared.NumLocations = 0;
    const auto docs = multi("frm_strainsNM");
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].size(), 29u + 1);
    EXPECT_EQ(docs[0][28], "");
    EXPECT_EQ(docs[1], std::vector<std::string>{""});
    EXPECT_EQ(docs[2], (std::vector<std::string>{"", ""}));
    EXPECT_EQ(shared.StationIndex, Value(1));
}

// A failing output: Retry prints the failed line again and the report goes on; Cancel ends it,
// and the station counter is back at 1 all the same.
TEST_F(MultiStrainReportTest, FailingSinkRetryAndCancel) {
    CaptureSink reference;
    writeMultiStrainReport(reference, strainReportMember("frm_strainsM"), data, shared, true);
    for (bool retry : {true, false}) {
        shared.StationIndex = 2;
        CaptureSink sink;
        int asked = 0;
        sink.setFailureHandler([&](const SinkError&) { return ++asked, retry; });
        sink.failAt(200, 2);
        if (retry) {
            writeMultiStrainReport(sink, strainReportMember("frm_strainsM"), data, shared, true);
            EXPECT_EQ(asked, 2);
            EXPECT_EQ(sink.lines(), reference.lines());
        } else {
            EXPECT_THROW(writeMultiStrainReport(sink, strainReportMember("frm_strainsM"), data, shared, true),
                         ReportCancelled);
            EXPECT_EQ(asked, 1);
            EXPECT_LT(sink.lines().size(), reference.lines().size());
        }
        EXPECT_EQ(shared.StationIndex, Value(1));
    }
}

}  // namespace

namespace {

// The strain rows of every member keep each season's strain under its own season: however many
// figures a strain has, some of it stands under its own season's name or in the column just
// beside it, it reaches under no other season's name and stands no nearer another season's name
// than its own.
TEST_F(MultiStrainReportTest, EveryStrainStandsUnderItsSeason) {
    const std::vector<std::array<double, 4>> strainSets = {
        {101.123, 102.123, 103.123, 104.123},      {13.492, 26.419, 158.29, 33.884},
        {1234.567, 2345.678, 3456.789, 4567.891},  {-1234.567, -2345.678, -3456.789, -4567.891},
        {12345.678, 23456.789, 34567.891, 45678.912}, {1.5, 2.25, .125, 3},
        {0, 0, 0, 0},                               {80.079, 115.771, 120.672, 117.744},
        {-209.216, -340.166, -590.175, -340.426},
    };
    const std::string heading = kSeasons.substr(0, kSeasons.size() - 1);
    std::array<std::pair<std::size_t, std::size_t>, 4> names;
    for (std::size_t s = 0, from = 0; s < 4; ++s) {
        const std::string name = std::array{"WINTER", "SPRING", "SUMMER", "FALL"}[s];
        from = heading.find(name, from);
        names[s] = {from, from + name.size() - 1};
    }
    for (const auto& strains : strainSets) {
        auto& r = shared.LocationResults;
        for (std::size_t s = 1; s <= 4; ++s) {
            for (auto* grid : {&r.LocStrainEt1, &r.LocStrainEt2, &r.LocStrainEt3, &r.LocStrainEc})
                for (std::size_t k = 1; k <= 3; ++k)
                    if (!(*grid)(s, k).isEmpty()) (*grid)(s, k) = strains[s - 1];  // station 2 was reverted
            for (auto* strain : {&shared.StrainResult.StrainEt1, &shared.StrainResult.StrainEt2,
                                 &shared.StrainResult.StrainEt3, &shared.StrainResult.StrainEc})
                (*strain)[s] = strains[s - 1];
        }
        for (const StrainReportMember& m : strainReportMembers()) {
            CaptureSink sink;
            if (m.multiple) writeMultiStrainReport(sink, m, data, shared, true);
            else writeSingleStrainReport(sink, m, data, shared, true);
            const auto& lines = sink.lines();
            int rows = 0;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                if (lines[i] != heading) continue;
                const std::string& row = lines[i + 1];
                const std::string where = std::string(m.window) + ":\n" + heading + "\n" + row;
                ++rows;
                // The label ends at its equals sign; the four strains follow.
                std::vector<std::pair<std::size_t, std::size_t>> entries;
                for (std::size_t at = row.find_first_not_of(' ', row.find('=') + 1); at != std::string::npos;) {
                    const std::size_t end = std::min(row.find(' ', at), row.size());
                    entries.emplace_back(at, end - 1);
                    EXPECT_NEAR(std::stod(row.substr(at, end - at)), strains[std::min<std::size_t>(entries.size(), 4) - 1], 5e-4)
                        << where;
                    at = row.find_first_not_of(' ', end);
                }
                ASSERT_EQ(entries.size(), 4u) << where;
                for (std::size_t s = 0; s < 4; ++s) {
                    const auto [first, last] = entries[s];
                    EXPECT_TRUE(last + 1 >= names[s].first && first <= names[s].second + 1)
                        << where << "\nseason " << s << " beside no character of its own season's name";
                    const auto apart = [&](std::size_t k) {
                        return std::labs(static_cast<long>(first + last) - static_cast<long>(names[k].first + names[k].second));
                    };
                    for (std::size_t k = 0; k < 4; ++k) {
                        if (k == s) continue;
                        EXPECT_TRUE(last < names[k].first || first > names[k].second)
                            << where << "\nseason " << s << " under season " << k;
                        EXPECT_LE(apart(s), apart(k)) << where << "\nseason " << s << " nearer season " << k;
                    }
                }
            }
            EXPECT_GE(rows, m.bituminousBase ? 4 : 3) << m.window;
        }
    }
}

}  // namespace
