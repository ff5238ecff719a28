// The strain windows of a multiple-location run: each window's controls filled from one station,
// stepping through the stations, the formats and the cells of a point without values, opening
// the window of the section, and the strain reports of the windows from their button.
#include <QtTest>

#include "app/project_data.h"
#include "app/ui/twips.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmpave.h"
#include "results/ui/strain_window.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/station_strains.h"

using namespace korvex;

namespace {

// Tests the strain windows opened for a multiple-location run, each built fresh by load with
// StrainSource::Multiple. fillRun writes results for n stations into the shared state's
// LocationResults, scaling every value by the station number k so that each station, point and
// season gives its own text. typeLoading types the loading into the US and metric general-data
// forms. Several tests click Next Station and compare control captions against kRows, which names
// each layout's controls and their texts for station 2. Navigation, the report and OK are checked
// through the shared StationIndex, which the window moves as stations are stepped, printed or
// closed.
StrainWindow& load(StrainLayout layout, bool metric) {
    return freshStrainWindow(layout, metric, StrainSource::Multiple);
}

// A run of n stations; station k has depths 2, 4.52, 0.6 and 10 in times k, an overlay of 2.5 in,
// layers of 1.5, 6 and 8 in times k, and strains and lives that differ by point, season and station.
void fillRun(int n) {
    // Both counts are set to n; noStationBeyondTheCompletedOnes later raises NumLocations alone to
    // show that CompletedLocations is the bound.
    SharedState& s = sharedState();
    s.NumLocations = n;
    s.CompletedLocations = n;
    auto& r = s.LocationResults;
    // Sizes the station arrays for n stations. Overlay and mile post get n + 1 values and the
    // thickness table five rows by n + 1 columns, so the loop below indexes stations from 1 and
    // index 0 stays unused.
    testing::sizeStationStrains(r, static_cast<std::size_t>(n));
    for (auto* v : {&r.LocOverlay, &r.LocMilePost}) v->assign(static_cast<std::size_t>(n + 1), Value());
    r.LocThickness.resize(5, static_cast<std::size_t>(n + 1));
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        // For k = 2 this gives depths 4, 9.04, 1.2 and 20. The US windows show them as 4.0, 9.0,
        // 1.2 and 20.0, and the metric ones, times 25.4, as 101.6, 229.6, 30.5 and 508.0.
        r.LocDepthZ1[k] = 2.0 * k, r.LocDepthZ2[k] = 4.52 * k, r.LocDepthZ3[k] = 0.6 * k, r.LocDepthZ4[k] = 10.0 * k;
        r.LocOverlay[k] = 2.5 * k;
        r.LocMilePost[k] = 12.75 * k;
        r.LocThickness(1, k) = 1.5 * k, r.LocThickness(2, k) = 6.0 * k, r.LocThickness(3, k) = 8.0 * k;
        for (std::size_t t = 1; t <= 4; ++t) {
            // Seasons t = 1 to 4. At station 2 the tensile strains are 21 to 24, 42 to 45 and 61
            // to 64 and the compressive strain -81 to -84, so every cell of the grid differs.
            r.LocStrainEt1(t, k) = 10.0 * k + t, r.LocStrainEt2(t, k) = 20.5 * k + t;
            r.LocStrainEt3(t, k) = 30.0 * k + t, r.LocStrainEc(t, k) = -40.0 * k - t;
            // At station 2, Nf1 is 2469134 t, shown as 2.47E+06 up to 9.88E+06. Nf2 is 1E+12 t,
            // Nf3 is 5E+05 t, and Nr is 7.77E+07 + 1E+05 (20 + t), shown as 7.98E+07 for t = 1.
            // Nf2 is zero at k = 1, t = 1.
            r.LocLifeNf1(t, k) = 1234567.0 * k * t, r.LocLifeNf2(t, k) = 1.0E+12 * (t + k - 2);
            r.LocLifeNf3(t, k) = 2.5E+05 * k * t, r.LocLifeNr(t, k) = 7.77E+07 + 1.0E+05 * (10 * k + t);
        }
    }
}

// Types 4500, 13.5 and 80 on the US form. On the metric form it types 20.016 and 342.9 and leaves
// the tire pressure empty, so the metric pressure label shows its unit alone, " kPa".
void typeLoading() {
    for (std::size_t i = 0; i < 3; ++i) {
        form<FRMGEN>().Text1[i]->setText(QStringList{"4500", "13.5", "80"}[static_cast<int>(i)]);
        form<FRMGEN_Metric>().Text1[i]->setText(QStringList{"20.016", "342.9", ""}[static_cast<int>(i)]);
    }
}

// Caption of the named control when it is a Label. Otherwise it returns a text naming the control,
// so a missing control fails the comparison with a readable message instead of dereferencing null.
QString captionOf(StrainWindow& w, const QString& name) {
    auto* l = qobject_cast<Label*>(w.control(name));
    return l ? l->Caption() : QStringLiteral("<no %1>").arg(name);
}

// Expected contents of one layout's station window, read by eachWindowShowsAStationInItsControls.
struct StationRow {
    StrainLayout layout;
    // Digits of the points the layout shows; a point whose digit is absent must have null strain
    // boxes.
    const char* points;
    const char* marks;  // the mark on the drawing by point, "-" for none
    // name=text pairs of station 2: in both unit systems, US only, metric only.
    const char* both;
    const char* us;
    const char* metric;
};

// Captions every station window shows under the same names.
const char* const kEveryWindow =
    "Label1=Winter|Label2=Spring|Label3=Summer|Label4=Fall|Label15=Dual Spacing=|Label16=Tire Pressure=|"
    "Label24=:Allowable Fatigue Life, ESALs|Label25=:Allowable Rutting Life, ESALs|Label26=Nf|Label27=Nr|"
    "Label34=Station No.|Label36=Mile Post";
// Legend texts shared by several rows; their leading colons are part of the expected captions.
#define LEGEND_OVERLAY ":Tensile strain at the bottom of the overlay layer"
#define LEGEND_OLD_AC "::Tensile strain at the bottom of the Old AC layer"
#define LEGEND_BASE "::Tensile strain at the bottom of the bituminous base layer"
#define LEGEND_SUBGRADE ":Compressive strain at the top of the subgrade layer"

// Station 2: depths 4, 9.04, 1.2 and 20 in; overlay 5 in; layers 3, 12 and 16 in; mile post 25.5.
const StationRow kRows[] = {
    {StrainLayout::BsAndSbsBituminous, "1234", "Z1,Z2,Z3,Z4",
     "Label5=Depth, Z1|Label7=Depth, Z2|Label8=Depth, Z3|Label9=Depth, Z4|Label38=Load=|"
     "Label39=values are in Micro strains|Label20=" LEGEND_OVERLAY "|Label21=" LEGEND_OLD_AC "|Label22=" LEGEND_BASE
     "|Label23=" LEGEND_SUBGRADE,
     "Label10=4.0|Label11=9.0|Label12=1.2|Label13=20.0|Label33=5|Label30=3|Label31=12|Label32=16|Label29=4500 Ib|"
     "Label14=13.5 in.|Label17=80 psi|Label28=All Distances are in inches",
     "Label10=101.6|Label11=229.6|Label12=30.5|Label13=508.0|Label33=127|Label30=76.2|Label31=304.8|"
     "Label32=406.4|Label29=20.016 kN|Label14=342.9 mm|Label17= kPa|Label28=All Distances are in Millimeters"},
    {StrainLayout::BsAndSbs, "124", "Z1,Z2,-,Z3",
     "Label5=Depth, Z1|Label7=Depth, Z2|Label9=Depth, Z3|Label31=Load=|Label30=values are in Micro strains|"
     "Label20=" LEGEND_OVERLAY "|Label21=" LEGEND_OLD_AC "|Label23=" LEGEND_SUBGRADE,
     "Label10=4.0|Label11=9.0|Label13=20.0|Label18=5|Label22=3|Label28=12|Label29=16|Label12=4500 Ib|"
     "Label14=13.5 in.|Label17=80 psi|Label8=All Distances are in inches",
     "Label10=101.6|Label11=229.6|Label13=508.0|Label18=127|Label22=76.2|Label28=304.8|Label29=406.4|"
     "Label12=20.016 kN|Label14=342.9 mm|Label17= kPa|Label8=All Distances are in Millimeters"},
    {StrainLayout::BsOnlyBituminous, "1234", "Z1,Z2,Z3,-",
     "Label5=Depth, Z1|Label7=Depth, Z2|Label8=Depth, Z3|Label9=Depth, Z3|Label32=Load=|"
     "Label33=values are in Micro strains|Label20=" LEGEND_OVERLAY "|Label21=" LEGEND_OLD_AC "|Label22=" LEGEND_BASE
     "|Label23=" LEGEND_SUBGRADE,
     "Label10=4.0|Label11=9.0|Label12=1.2|Label13=20.0|Label29=5|Label30=3|Label31=12|Label14=4500 Ib|"
     "Label17=13.5 in.|Label18=80 psi|Label28=All Distances are in inches",
     "Label10=101.6|Label11=229.6|Label12=30.5|Label13=508.0|Label29=127|Label30=76.2|Label31=304.8|"
     "Label14=20.016 kN|Label17=342.9 mm|Label18= kPa|Label28=All Distances are in Millimeters"},
    {StrainLayout::BsOnly, "124", "Z1,Z2,-,Z3",
     "Label5=Depth, Z1|Label7=Depth, Z2|Label9=Depth, Z3|Label29=Load=|Label30=values are in Micro strains|"
     "Label31=" LEGEND_OVERLAY "|Label21=" LEGEND_OLD_AC "|Label23=" LEGEND_SUBGRADE,
     "Label10=4.0|Label11=9.0|Label13=20.0|Label18=5|Label22=3|Label28=12|Label12=4500 Ib|Label14=13.5 in.|"
     "Label17=80 psi|Label8=All Distances are in inches",
     "Label10=101.6|Label11=229.6|Label13=508.0|Label18=127|Label22=76.2|Label28=304.8|Label12=20.016 kN|"
     "Label14=342.9 mm|Label17= kPa|Label8=All Distances are in Millimeters"},
    {StrainLayout::FullAc, "124", "Z1,Z2,-,-",
     "Label5=Depth, Z1|Label7=Depth, Z2|Label9=Depth, Z2|Label38=Load=|Label30=values are in Micro strains|"
     "Label20=" LEGEND_OVERLAY "|Label21=" LEGEND_OLD_AC "|Label23=" LEGEND_SUBGRADE,
     "Label10=4.0|Label11=9.0|Label13=20.0|Label18=5|Label22=3|Label12=4500 Ib|Label14=13.5 in|Label17=80 psi|"
     "Label8=All Distances are in inches",
     "Label10=101.6|Label11=229.6|Label13=508.0|Label18=127|Label22=76.2|Label12=20.016 kN|Label14=342.9 mm|"
     "Label17= kPa|Label8=All Distances are in Millimeters"},
};

}  // namespace

// The UI session is started afresh before each test and finished after it. Within one test, shared
// state and forms carry over from one step to the next.
class TestStationStrainWindows : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    // The C locale as default, so any number formatting that follows the default locale gives the
    // decimal points the tables expect.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // The windows stand at their designed sizes; the four-point US window and the compact metric
    // FULL AC window have their season cells and buttons where they were designed (twips).
    void theWindowsStandAtTheirDesignedPositions() {
        struct Size {
            StrainLayout layout;
            bool metric;
            int width, height;
        };
        // Client-area sizes in twips. Every window is 8610 wide except the metric FULL AC one at
        // 8580 by 5655, and the US and metric windows of the other layouts share their sizes.
        for (const Size& c : {Size{StrainLayout::BsAndSbsBituminous, false, 8610, 7035},
                              Size{StrainLayout::BsAndSbs, false, 8610, 6015},
                              Size{StrainLayout::BsOnlyBituminous, false, 8610, 6900},
                              Size{StrainLayout::BsOnly, false, 8610, 6090},
                              Size{StrainLayout::FullAc, false, 8610, 6120},
                              Size{StrainLayout::BsAndSbsBituminous, true, 8610, 7035},
                              Size{StrainLayout::BsAndSbs, true, 8610, 6015},
                              Size{StrainLayout::BsOnlyBituminous, true, 8610, 6900},
                              Size{StrainLayout::BsOnly, true, 8610, 6090},
                              Size{StrainLayout::FullAc, true, 8580, 5655}}) {
            // A fresh window for each case, so the sizes are those set when it is built.
            StrainWindow& w = load(c.layout, c.metric);
            // pixelsToTwips converts the pixel geometry back, so it can be compared against the
            // designed twip values.
            QCOMPARE(pixelsToTwips(w.client()->width()), c.width);
            QCOMPARE(pixelsToTwips(w.client()->height()), c.height);
        }
        struct Design {
            StrainLayout layout;
            bool metric;
            std::array<int, 4> columns;
            std::vector<int> rows;
            int buttonTop;
            std::array<int, 5> buttonLefts;  // Go To First Station, Print this Form, report, OK, Next Station
        };
        for (const Design& d :
             {Design{StrainLayout::BsAndSbsBituminous, false, {1695, 3195, 4710, 6210},
                     {4200, 4485, 4785, 5070, 5370, 5655, 5955, 6240}, 6630, {30, 1800, 3615, 5730, 7275}},
              Design{StrainLayout::FullAc, true, {1620, 3120, 4635, 6135}, {3405, 3690, 3990, 4275, 4575, 4860}, 5250,
                     {75, 1815, 3630, 5700, 7140}}}) {
            StrainWindow& w = load(d.layout, d.metric);
            // Collects, for each shown point, the top of its strain row and then of its life row:
            // four points give eight rows and three points six. Every season box in a row must
            // share that top.
            std::vector<int> rows;
            for (int point = 1; point <= 4; ++point) {
                if (!w.showsPoint(point)) continue;
                for (auto* boxes : {&w.strainBoxes(point), &w.lifeBoxes(point)}) {
                    rows.push_back((*boxes)[0]->Top());
                    for (int s = 0; s < 4; ++s) {
                        // Each box is 1500 by 285 twips, and the four season columns stand about
                        // 1500 twips apart.
                        QCOMPARE((*boxes)[s]->Left(), d.columns[s]);
                        QCOMPARE((*boxes)[s]->Top(), rows.back());
                        QCOMPARE((*boxes)[s]->Width(), 1500);
                        QCOMPARE((*boxes)[s]->Height(), 285);
                    }
                }
            }
            // The collected tops must match the designed rows exactly, in point order.
            QCOMPARE(rows, d.rows);
            // Only the four-point US window's station column and drawing are checked for position.
            if (d.layout == StrainLayout::BsAndSbsBituminous) {
                // The station column and the drawing of the four-point window.
                const std::pair<const char*, std::array<int, 2>> column[] = {
                    {"Label34", {7740, 4680}}, {"Label35", {7950, 4920}}, {"Label36", {7800, 5550}},
                    {"Label37", {7800, 5895}}};
                for (const auto& [name, at] : column) {
                    auto* label = qobject_cast<Label*>(w.control(name));
                    QVERIFY2(label, name);
                    QCOMPARE((std::array<int, 2>{label->Left(), label->Top()}), at);
                }
                PictureBox* drawing = w.drawing();
                // The drawing starts 30 twips above the client area.
                QCOMPARE((std::array<int, 4>{drawing->Left(), drawing->Top(), drawing->Width(), drawing->Height()}),
                         (std::array<int, 4>{3885, -30, 4260, 3585}));
            }
            // Buttons in left-to-right screen order, matching Design::buttonLefts. All share one
            // top and a height of 360 twips.
            const CommandButton* buttons[5] = {w.Command3, w.Command4, w.Command2, w.Command1, w.cmd_next};
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(buttons[i]->Left(), d.buttonLefts[i]);
                QCOMPARE(buttons[i]->Top(), d.buttonTop);
                QCOMPARE(buttons[i]->Height(), 360);
            }
        }
    }

    // Station 2 of each window: every role's control, by its designed name.
    void eachWindowShowsAStationInItsControls() {
        // Three stations, so one click of Next Station reaches station 2, which is neither the
        // first nor the last.
        fillRun(3);
        typeLoading();
        for (const StationRow& row : kRows) {
            for (bool metric : {false, true}) {
                StrainWindow& win = load(row.layout, metric);
                // The window's name, used to tell which window failed in the messages.
                const QString at = win.Name();
                QVERIFY(win.source() == StrainSource::Multiple);
                // Windows open at station 1. One click makes StationIndex 2 and refills the
                // controls from station 2.
                win.cmd_next->click();
                QCOMPARE(sharedState().StationIndex, Value(2));
                QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("2"));
                // 12.75 × 2 = 25.5.
                QCOMPARE(win.milePostLabel()->Caption(), QStringLiteral("25.5"));
                // The station and mile-post labels are Label35 and Label37 in every layout.
                QCOMPARE(nameOf(win.stationLabel()), QStringLiteral("Label35"));
                QCOMPARE(nameOf(win.milePostLabel()), QStringLiteral("Label37"));
                // Expected name=text pairs: first the common captions, then the layout's captions
                // for both systems, then those of the unit system under test.
                const QString pairs = QString::fromLatin1(kEveryWindow) + '|' + row.both + '|' + (metric ? row.metric : row.us);
                for (const QString& pair : pairs.split('|')) {
                    // section splits at the first '=' only, so a text that holds '=' itself, such
                    // as "Load=", keeps it.
                    const QString name = pair.section('=', 0, 0), text = pair.section('=', 1);
                    QVERIFY2(captionOf(win, name) == text,
                             qPrintable(at + ": " + name + " shows '" + captionOf(win, name) + "', not '" + text + "'"));
                }
                const std::pair<CommandButton*, const char*> buttons[] = {
                    {win.Command3, "Go To First Station"}, {win.Command4, "Print this Form"},
                    {win.Command2, "Print a Report  for Strains"}, {win.Command1, "OK"}, {win.cmd_next, "Next Station"}};
                // The report caption is compared with the two spaces it holds.
                for (const auto& [button, caption] : buttons) QCOMPARE(button->text(), QString(caption));
                // The grid: strains as held, lives to three digits, in both unit systems; the row heads
                // and the marks on the drawing.
                for (int p = 1; p <= 4; ++p) {
                    // A point is shown when its digit is in row.points; the layouts whose points
                    // are "124" leave point 3 out.
                    const bool shown = QByteArray(row.points).contains(char('0' + p));
                    QVERIFY2((win.strainBoxes(p)[0] != nullptr) == shown, qPrintable(at));
                    if (!shown) continue;
                    // Indexed by point, then season. At station 2, point 1 holds Et1 and Nf1,
                    // point 2 Et2 and Nf2, point 3 Et3 and Nf3, and point 4 Ec and Nr.
                    const QStringList strains[4] = {{"21", "22", "23", "24"}, {"42", "43", "44", "45"},
                                                    {"61", "62", "63", "64"}, {"-81", "-82", "-83", "-84"}};
                    const QStringList lives[4] = {{"2.47E+06", "4.94E+06", "7.41E+06", "9.88E+06"},
                                                  {"1.00E+12", "2.00E+12", "3.00E+12", "4.00E+12"},
                                                  {"5.00E+05", "1.00E+06", "1.50E+06", "2.00E+06"},
                                                  {"7.98E+07", "7.99E+07", "8.00E+07", "8.01E+07"}};
                    for (int i = 0; i < 4; ++i) {
                        QCOMPARE(win.strainBoxes(p)[i]->text(), strains[p - 1][i]);
                        QCOMPARE(win.lifeBoxes(p)[i]->text(), lives[p - 1][i]);
                        // Both grids are display only.
                        QVERIFY(win.strainBoxes(p)[i]->isReadOnly());
                        QVERIFY(win.lifeBoxes(p)[i]->isReadOnly());
                    }
                    const char* heads[4] = {"Nf(1)", "Nf(2)", "Nf(3)", "Nr"};
                    QCOMPARE(win.Label6[p - 1]->Caption(), QString(heads[p - 1]));
                    // The marks come from row.marks by point. A null Label19 entry counts as "-",
                    // so a layout with no mark for a point must have no label there.
                    const QString mark = QString::fromLatin1(row.marks).split(',')[p - 1];
                    QCOMPARE(win.Label19[p - 1] ? win.Label19[p - 1]->Caption() : QStringLiteral("-"), mark);
                }
            }
        }
    }

    // Formats of station 1, and a point the run left without values: its cells stay empty.
    void formatsAndPointsWithoutValues() {
        // A single station whose point 2 is then cleared to empty Values. Point 2's depth, strains
        // and Nf2 lives show empty texts rather than numbers.
        fillRun(1);
        auto& r = sharedState().LocationResults;
        // 0.02 in shows as .0 in US and, times 25.4 = 0.508, as .5 in metric; values below 1 drop
        // their leading zero.
        r.LocDepthZ1[1] = 0.02, r.LocDepthZ2[1] = 4.52, r.LocDepthZ3[1] = 0.6, r.LocThickness(1, 1) = 1.5;
        for (std::size_t t = 1; t <= 4; ++t) r.LocStrainEt2(t, 1) = Value(), r.LocLifeNf2(t, 1) = Value();
        // The Z2 depth set just above is cleared again, so point 2's depth label is empty.
        r.LocDepthZ2[1] = Value();
        // 4.52 in shows as 4.5 in US and, times 25.4 = 114.808, as 114.8 in metric.
        r.LocDepthZ4[1] = 4.52;
        StrainWindow& us = load(StrainLayout::BsOnlyBituminous, false);
        // 1234567 × 1 × 1 to three significant digits.
        QCOMPARE(us.lifeBoxes(1)[0]->text(), QStringLiteral("1.23E+06"));
        QCOMPARE(us.lifeBoxes(2)[0]->text(), QString());
        QCOMPARE(us.strainBoxes(2)[3]->text(), QString());
        QCOMPARE(us.depthLabel(2)->Caption(), QString());
        QCOMPARE(us.depthLabel(1)->Caption(), QStringLiteral(".0"));
        QCOMPARE(us.depthLabel(3)->Caption(), QStringLiteral(".6"));
        QCOMPARE(us.depthLabel(4)->Caption(), QStringLiteral("4.5"));
        QCOMPARE(us.thicknessLabel(1)->Caption(), QStringLiteral("1.5"));
        QCOMPARE(us.lifeBoxes(3)[0]->text(), QStringLiteral("2.50E+05"));
        QCOMPARE(us.strainBoxes(1)[0]->text(), QStringLiteral("11"));
        StrainWindow& metric = load(StrainLayout::BsOnlyBituminous, true);
        QCOMPARE(metric.depthLabel(1)->Caption(), QStringLiteral(".5"));
        QCOMPARE(metric.depthLabel(2)->Caption(), QString());
        QCOMPARE(metric.depthLabel(4)->Caption(), QStringLiteral("114.8"));
        // 1.5 in × 25.4 = 38.1, and the 2.5 in overlay gives 63.5.
        QCOMPARE(metric.thicknessLabel(1)->Caption(), QStringLiteral("38.1"));
        QCOMPARE(metric.overlayLabel()->Caption(), QStringLiteral("63.5"));
        QCOMPARE(metric.strainBoxes(1)[0]->text(), QStringLiteral("11"));  // microstrain in both systems
    }

    // Stepping through one and three stations: the last-station message, the buttons and the index.
    void navigationThroughTheStations() {
        for (int n : {1, 3}) {
            fillRun(n);
            // One station in US units, then three in metric. With one station, Next Station is
            // still enabled at the start, and its first click already goes past the end.
            StrainWindow& win = load(StrainLayout::BsAndSbs, n == 3);
            // Go To First Station is disabled on station 1 and becomes enabled once a later
            // station is shown.
            QVERIFY(!win.Command3->isEnabled());
            QVERIFY(win.cmd_next->isEnabled());
            for (int k = 2; k <= n; ++k) {
                win.cmd_next->click();
                QCOMPARE(win.stationLabel()->Caption(), QString::number(k));
                QVERIFY(win.Command3->isEnabled());
            }
            // The click past the last station must raise this message box, answered with OK.
            ui.script().expectMsgBox("This is the last station", vbOKOnly, "", vbOK);
            win.cmd_next->click();
            // StationIndex goes one past the last station, to n + 1, while the window keeps
            // station n on screen and disables Next Station.
            QCOMPARE(sharedState().StationIndex, Value(n + 1));
            QVERIFY(!win.cmd_next->isEnabled());
            QCOMPARE(win.stationLabel()->Caption(), QString::number(n));  // the last stays on screen
            // For n = 3 this is QString::number(38.25), "38.25".
            QCOMPARE(win.milePostLabel()->Caption(), QString::number(12.75 * n));
            win.Command3->click();
            // Go To First Station puts the index back to 1 and enables Next Station again.
            QCOMPARE(sharedState().StationIndex, Value(1));
            QVERIFY(win.cmd_next->isEnabled());
            QVERIFY(!win.Command3->isEnabled());
            QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("1"));
        }
        // OK on station 3 sets the index back; the next opening starts at station 1. Printing the
        // window's image moves nothing.
        StrainWindow& win = load(StrainLayout::FullAc, false);
        // This is still the three-station run from the loop's last pass, so two clicks show
        // station 3.
        win.cmd_next->click();
        win.cmd_next->click();
        // Print this Form prints one document and leaves both the station on screen and
        // StationIndex unchanged.
        win.Command4->click();
        QCOMPARE(ui.script().printedDocuments().size(), 1);
        QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("3"));
        QCOMPARE(sharedState().StationIndex, Value(3));
        // OK resets StationIndex to 1 and unloads the window, so reopening it shows station 1.
        win.Command1->click();
        QCOMPARE(sharedState().StationIndex, Value(1));
        QVERIFY(!forms().isLoaded<frm_strains2layNM>());
        QCOMPARE(load(StrainLayout::FullAc, false).stationLabel()->Caption(), QStringLiteral("1"));
    }

    // The report while station 3 is shown: four documents (one per critical point), the window
    // stays on station 3 and the next station is 2. A cancel prints nothing and moves nothing.
    void theReportFromAStationWindow() {
        fillRun(3);
        StrainWindow& win = load(StrainLayout::BsAndSbsBituminous, true);
        win.cmd_next->click();
        win.cmd_next->click();
        // A cancelled printer dialog prints no document, and StationIndex stays at 3.
        ui.script().expectPrinterDialog(false);
        win.Command2->click();
        QCOMPARE(ui.script().printedDocuments().size(), 0);
        QCOMPARE(sharedState().StationIndex, Value(3));

        // Printed output rather than PDF, so each critical point makes its own document.
        ui.script().setPdfOutput(false);
        ui.script().expectPrinterDialog(true);
        win.Command2->click();
        // Four documents, one per point of this four-point layout.
        QCOMPARE(ui.script().printedDocuments().size(), 4);
        // The report leaves StationIndex at 1 while the window still shows station 3, so the next
        // click shows station 2.
        QCOMPARE(sharedState().StationIndex, Value(1));
        QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("3"));
        win.cmd_next->click();
        QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("2"));

        // To a PDF: one file, each critical point on a page of its own.
        ui.script().setPdfOutput(true);
        ui.script().expectPrinterDialog(true);
        // BS only has points 1, 2 and 4, so the PDF is one more document, the fifth, with three
        // pages.
        load(StrainLayout::BsOnly, false).Command2->click();
        QCOMPARE(ui.script().printedDocuments().size(), 5);
        // One page per critical point of the layout.
        QCOMPARE(ScriptedServices::pageCount(ui.script().printedDocuments().last()), 3);
    }

    // Each of the ten single-location windows prints its one-document report and stays open.
    void theSingleWindowsPrintTheirReport() {
        ui.script().setPdfOutput(false);
        int printed = 0;
        for (StrainLayout layout : {StrainLayout::BsAndSbsBituminous, StrainLayout::BsAndSbs,
                                    StrainLayout::BsOnlyBituminous, StrainLayout::BsOnly, StrainLayout::FullAc})
            for (bool metric : {false, true}) {
                // Single-location windows, each with a printer-dialog answer scripted before its
                // report.
                StrainWindow& w = freshStrainWindow(layout, metric, StrainSource::Single);
                ui.script().expectPrinterDialog(true);
                w.Command2->click();
                // Each report adds exactly one document to the running count, so the tenth window
                // makes ten.
                QVERIFY2(ui.script().printedDocuments().size() == ++printed, qPrintable(w.Name()));
            }
        // The last window built, metric FULL AC, is still loaded after its report.
        QVERIFY(forms().isLoaded<frm_StrMet2layN>());
    }

    // Stations are bounded by the locations the run completed, not by the locations loaded.
    void noStationBeyondTheCompletedOnes() {
        fillRun(3);
        // Five locations loaded but only three completed.
        sharedState().NumLocations = 5;
        StrainWindow& win = load(StrainLayout::BsAndSbs, false);
        // Two clicks reach station 3, the last completed one.
        win.cmd_next->click();
        win.cmd_next->click();
        QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("3"));
        ui.script().expectMsgBox("This is the last station", vbOKOnly, "", vbOK);
        win.cmd_next->click();
        // Next Station is disabled at the completed bound, and station 3 stays on screen.
        QVERIFY(!win.cmd_next->isEnabled());
        QCOMPARE(win.stationLabel()->Caption(), QStringLiteral("3"));
    }

    // "Show Strains" of the location results opens the window of the section at station 1, and
    // none before a run has completed a location.
    void showStrainsOpensTheStationWindowOfTheSection() {
        // Structure option 1 and base option 3 on the metric forms; with these choices the window
        // named frm_StrMet3layM opens.
        for (int i = 0; i < 3; ++i) form<frmpave_Metric>().Option1[i]->setValue(i == 1);
        for (int i = 0; i < 4; ++i) form<frmmat_Metric>().Option2[i]->setValue(i == 3);
        // No location has been completed before fillRun, so this call opens nothing.
        showStationStrainWindow(true);  // no run yet: nothing opens
        QVERIFY(!forms().isLoaded<frm_StrMet3layM>());
        fillRun(2);
        bool shown = false;
        // The zero-delay timer runs inside the modal window's event loop. It checks that the
        // window is loaded, modal and at station 1, then clicks OK so that the call below returns.
        QTimer::singleShot(0, [&] {
            shown = forms().isLoaded<frm_StrMet3layM>() && form<frm_StrMet3layM>().isShownModal() &&
                    form<frm_StrMet3layM>().stationLabel()->Caption() == "1";
            form<frm_StrMet3layM>().Command1->click();
        });
        showStationStrainWindow(true);
        QVERIFY(shown);
        // OK has unloaded the window again.
        QVERIFY(!forms().isLoaded<frm_StrMet3layM>());
    }

private:
    // Object name of a control, or "-" when the accessor returned null.
    static QString nameOf(QWidget* w) { return w ? w->objectName() : QStringLiteral("-"); }
};

QTEST_MAIN(TestStationStrainWindows)
#include "test_station_strain_windows.moc"
