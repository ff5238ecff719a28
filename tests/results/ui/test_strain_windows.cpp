// The strain windows of a single-location run, table by window: which window opens, which points
// and labels each one has, the values it shows (formats, "N/A", metric conversion), the texts
// taken from the data-entry windows, OK and "Print this Form".
#include <QtTest>
#include <QPainter>
#include <cstdlib>
#include <functional>

#include "app/project_data.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmpave.h"
#include "input/ui/frmgen.h"
#include "results/ui/strain_window.h"
#include "tests/support/print_this_form.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/station_strains.h"

using namespace korvex;

namespace {

// Tests the strain windows of a single-location run against per-window tables, each window built
// fresh by load with StrainSource::Single. kWindows names, for each of the ten windows, its points
// and the controls that hold depths, drawing, overlay, thicknesses, loading and notes. fillResults
// writes StrainResult values chosen so that each format rule shows in a known cell: three-digit
// exponent form, N/A for an exact 0, and metric conversion. Tests over everyStrainWindow cover the
// single and station windows together and call oneStationRun first. findPicture and textRect
// measure the drawing and the label layout in pixels.
StrainWindow& load(StrainLayout layout, bool metric) {
    return freshStrainWindow(layout, metric, StrainSource::Single);
}

QString nameOf(QWidget* w) { return w ? w->objectName() : QStringLiteral("-"); }

// One window's row of the comparison tables.
struct WindowRow {
    const char* window;
    StrainLayout layout;
    bool metric;
    const char* points;          // points shown, e.g. "124"
    const char* depthCaptions;   // top down, joined by "|"
    const char* drawing;
    const char* overlay;
    const char* thickness;       // old asphalt, base, subbase names, "-" for none
    const char* loading;         // load, spacing, pressure
    const char* unitNote;        // name
    const char* microNote;
};

// Five layouts in US units, then the same five in metric. The metric BS and SBS bituminous window
// draws in Image9, and its thickness labels are Label30 to Label32 rather than Label33, Label31
// and Label32.
const WindowRow kWindows[] = {
    {"frm_strains", StrainLayout::BsAndSbsBituminous, false, "1234", "Depth, Z1|Depth, Z2|Depth, Z3|Depth, Z4",
     "Image3", "Label18", "Label33 Label31 Label32", "Label29 Label14 Label17", "Label28", "values are in Micro Strains"},
    {"frm_strainsN", StrainLayout::BsAndSbs, false, "124", "Depth, Z1|Depth, Z2|Depth, Z3", "Image1", "Label18",
     "Label22 Label28 Label29", "Label12 Label14 Label17", "Label8", "values are in Micro Strains"},
    {"frm_strains3lay", StrainLayout::BsOnlyBituminous, false, "1234", "Depth, Z1|Depth, Z2|Depth, Z3|Depth, Z3",
     "Image1", "Label29", "Label30 Label31 -", "Label14 Label17 Label18", "Label28", "values are in Micro strains"},
    {"frm_strains3layN", StrainLayout::BsOnly, false, "124", "Depth, Z1|Depth, Z2|Depth, Z3", "Image1", "Label18",
     "Label22 Label28 -", "Label12 Label14 Label17", "Label8", "values are in Micro strains"},
    {"frm_strains2layN", StrainLayout::FullAc, false, "124", "Depth, Z1|Depth, Z2|Depth, Z2", "Image1", "Label18",
     "Label22 - -", "Label12 Label14 Label17", "Label8", "values are in Micro strains"},
    {"frm_StrMet", StrainLayout::BsAndSbsBituminous, true, "1234", "Depth, Z1|Depth, Z2|Depth, Z3|Depth, Z4",
     "Image9", "Label18", "Label30 Label31 Label32", "Label29 Label14 Label17", "Label28", "values are in Micro Strains"},
    {"frm_StrMetN", StrainLayout::BsAndSbs, true, "124", "Depth, Z1|Depth, Z2|Depth, Z3", "Image1", "Label18",
     "Label22 Label28 Label29", "Label12 Label14 Label17", "Label8", "values are in Micro Strains"},
    {"frm_StrMet3lay", StrainLayout::BsOnlyBituminous, true, "1234", "Depth, Z1|Depth, Z2|Depth, Z3|Depth, Z3",
     "Image1", "Label29", "Label30 Label31 -", "Label14 Label17 Label18", "Label28", "values are in Micro strains"},
    {"frm_StrMet3layN", StrainLayout::BsOnly, true, "124", "Depth, Z1|Depth, Z2|Depth, Z3", "Image1", "Label18",
     "Label22 Label28 -", "Label12 Label14 Label17", "Label8", "values are in Micro strains"},
    {"frm_StrMet2layN", StrainLayout::FullAc, true, "124", "Depth, Z1|Depth, Z2|Depth, Z2", "Image1", "Label18",
     "Label22 - -", "Label12 Label14 Label17", "Label8", "values are in Micro strains"},
};

// A run's results: every point analysed, with values that show each format rule.
void fillResults() {
    auto& r = sharedState().StrainResult;
    // 0.04 in shows as N/A in the US window but as 1.0 in the metric one (0.04 × 25.4 = 1.016).
    r.DepthZ1 = 0.04;  // below a twentieth of an inch
    r.DepthZ2 = 0.06;
    // 10 in and 2.54 in show as 10.0 and 2.5, or as 254.0 and 64.5 in metric.
    r.DepthZ3 = 10;
    r.DepthZ4 = 2.54;
    for (int s = 1; s <= 4; ++s) {
        r.StrainEt1[s] = 85.5;
        r.StrainEt2[s] = s == 2 ? 0 : -12.25;  // an exact 0 is a missing value
        r.StrainEt3[s] = 300;
        r.StrainEc[s] = 0.5;
        // 456789 and 12345.6 show to three significant digits as 4.57E+05 and 1.23E+04.
        r.LifeNf1[s] = 456789;
        r.LifeNf2[s] = s == 3 ? 0 : 1.0E+12;
        r.LifeNf3[s] = 12345.6;
        r.LifeNr[s] = 1.0E+12;
    }
    // An overlay of 3 in shows as "3" in US and as 76.2 in metric.
    sharedState().OverlayResult.OverlayThickness = 3;
}

// Where a picture stands in an image, to the pixel: the tops and lefts of its copies (the picture
// drawn over white, as the drawing lays it on a white ground).
QList<QPoint> findPicture(const QImage& image, const QPixmap& picture) {
    // The pattern is the picture drawn over white, so its transparent pixels compare as the white
    // ground.
    QImage pattern(picture.size(), QImage::Format_RGB32);
    pattern.fill(Qt::white);
    {
        QPainter p(&pattern);
        p.drawPixmap(0, 0, picture);
    }
    const QImage in = image.convertToFormat(QImage::Format_RGB32);
    // Each colour channel may differ by up to 8, so slight shading differences still match.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    QList<QPoint> found;
    // Tries every placement that fits wholly inside the image and returns every matching top-left
    // corner, so a symbol drawn twice gives two points.
    for (int y = 0; y + pattern.height() <= in.height(); ++y)
        for (int x = 0; x + pattern.width() <= in.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < pattern.height(); ++py)
                for (int px = 0; same && px < pattern.width(); ++px)
                    same = near(in.pixel(x + px, y + py), pattern.pixel(px, py));
            if (same) found << QPoint(x, y);
        }
    return found;
}

// The rectangle a label's text takes in its window.
QRect textRect(const QLabel* l) {
    // The text's bounding rectangle, laid out with the label's alignment inside its contents rect,
    // then moved by the label's position into its parent's coordinates.
    return l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text()).translated(l->pos());
}

// A run of one completed location, its station results sized and empty, so that the station
// windows open as well as the single-location ones.
void oneStationRun() {
    // One location loaded and completed, with sizeStationStrains giving the station arrays room
    // for it.
    sharedState().NumLocations = 1;
    sharedState().CompletedLocations = 1;
    korvex::testing::sizeStationStrains(sharedState().LocationResults, 1);
}

// Every strain window: of a single location and of the stations, each layout, both unit systems.
struct WindowKind {
    StrainSource source;
    StrainLayout layout;
    bool metric;
};
// 2 sources × 5 layouts × 2 unit systems = 20 kinds. The layouts are taken by casting 0 to 4 to
// StrainLayout.
QList<WindowKind> everyStrainWindow() {
    QList<WindowKind> out;
    for (StrainSource source : {StrainSource::Single, StrainSource::Multiple})
        for (int l = 0; l < 5; ++l)
            for (bool metric : {false, true}) out.append({source, static_cast<StrainLayout>(l), metric});
    return out;
}

// Types thicknesses into Text3 boxes 1 to 3 on the form of the chosen system and leaves the third
// empty.
void typeThicknesses(bool metric) {
    frmpave& pave = metric ? static_cast<frmpave&>(form<frmpave_Metric>()) : form<frmpave>();
    pave.Text3[1]->setText(metric ? "100" : "4.50");
    pave.Text3[2]->setText("12");
    pave.Text3[3]->setText("");
}

}  // namespace

class TestStrainWindows : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    void eachWindowHasItsPointsLabelsAndCaptions() {
        for (const auto& w : kWindows) {
            StrainWindow& win = load(w.layout, w.metric);
            const QString at = QString::fromLatin1(w.window);
            // The window's name comes from its layout and unit system, and every window has the
            // title Strains.
            QCOMPARE(win.Name(), at);
            QCOMPARE(win.Caption(), QStringLiteral("Strains"));
            QStringList captions;
            for (int p = 1; p <= 4; ++p) {
                // The point digits from the table decide whether a point is shown; a hidden point
                // has neither strain boxes nor a depth label.
                const bool shown = QByteArray(w.points).contains(char('0' + p));
                QVERIFY2(win.showsPoint(p) == shown, qPrintable(at));
                QVERIFY2((win.strainBoxes(p)[0] != nullptr) == shown && (win.depthLabel(p) != nullptr) == shown,
                         qPrintable(at));
                if (shown) {
                    captions << win.depthCaption(p)->Caption();
                    // The depth labels are Label10 to Label13 for points 1 to 4, and the row heads
                    // are Nf(1) to Nf(3), then Nr.
                    QCOMPARE(nameOf(win.depthLabel(p)), QString("Label%1").arg(9 + p));
                    QCOMPARE(win.Label6[p - 1]->Caption(), p == 4 ? QString("Nr") : QString("Nf(%1)").arg(p));
                }
            }
            QCOMPARE(captions.join('|'), QString::fromLatin1(w.depthCaptions));
            QCOMPARE(nameOf(win.drawing()), QString::fromLatin1(w.drawing));
            QCOMPARE(nameOf(win.overlayLabel()), QString::fromLatin1(w.overlay));
            QStringList thickness, loading;
            for (int i = 1; i <= 3; ++i) thickness << nameOf(win.thicknessLabel(i));
            for (int i = 0; i < 3; ++i) loading << nameOf(win.loadingLabel(i));
            QCOMPARE(thickness.join(' '), QString::fromLatin1(w.thickness));
            QCOMPARE(loading.join(' '), QString::fromLatin1(w.loading));
            QCOMPARE(nameOf(win.unitNote()), QString::fromLatin1(w.unitNote));
            QCOMPARE(win.unitNote()->Caption(), w.metric ? QString("All Distances are in Millimeters")
                                                          : QString("All Distances are in inches"));
            // Label35 holds the microstrain note in every single-location window, and its
            // capitalisation differs by layout.
            auto* micro = qobject_cast<QLabel*>(win.control("Label35"));
            QVERIFY(micro);
            QCOMPARE(micro->text(), QString::fromLatin1(w.microNote));
            QCOMPARE(win.Command2->Caption(), QStringLiteral("Print a Report  for Strains"));
            // Every caption shows whole.
            for (QLabel* l : win.findChildren<QLabel*>()) {
                if (l->text().isEmpty()) continue;
                // Each label's text must fit its width in the label's font, and each button must
                // be at least as wide as its size hint.
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                         qPrintable(at + ": " + l->text()));
            }
            for (QPushButton* b : win.findChildren<QPushButton*>())
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(at + ": " + b->text()));
        }
    }

    void valuesDepthsAndThicknessesByUnitSystem() {
        fillResults();
        // The thicknesses are typed on the form of the system under test before its window is
        // built.
        for (bool metric : {false, true}) {
            typeThicknesses(metric);
            StrainWindow& win = load(StrainLayout::BsAndSbsBituminous, metric);
            const QString at = metric ? "metric" : "US";
            for (int i = 0; i < 4; ++i) {
                // Per season, Text1 holds Et1, Text2 Nf1, Text3 Et2, Text4 Nf2, Text6 Nf3 and
                // Text7 Ec.
                QCOMPARE(win.Text1[i]->text(), QStringLiteral("85.5"));
                QCOMPARE(win.Text2[i]->text(), QStringLiteral("4.57E+05"));
                // The season-2 Et2 and the season-3 Nf2 are the zeros set in fillResults, so they
                // read N/A.
                QCOMPARE(win.Text3[i]->text(), i == 1 ? QStringLiteral("N/A") : QStringLiteral("-12.25"));
                QCOMPARE(win.Text4[i]->text(), i == 2 ? QStringLiteral("N/A") : QStringLiteral("1.00E+12"));
                QCOMPARE(win.Text6[i]->text(), QStringLiteral("1.23E+04"));
                QCOMPARE(win.Text7[i]->text(), QStringLiteral("0.5"));
                QVERIFY(win.Text1[i]->isReadOnly());
            }
            const char* depthsUs[4] = {"N/A", ".1", "10.0", "2.5"};
            // Metric depths are the inch values times 25.4 to one decimal, for example 0.06 × 25.4
            // = 1.524, shown as 1.5.
            const char* depthsMetric[4] = {"1.0", "1.5", "254.0", "64.5"};
            for (int p = 1; p <= 4; ++p)
                QVERIFY2(win.depthLabel(p)->Caption() == (metric ? depthsMetric : depthsUs)[p - 1],
                         qPrintable(at + ": " + win.depthLabel(p)->Caption()));
            QCOMPARE(win.overlayLabel()->Caption(), metric ? QString("76.2") : QString("3"));
            // The boxes' texts as typed, unchecked and unconverted, with the unit alone for an empty box.
            QCOMPARE(win.thicknessLabel(1)->Caption(), metric ? QString("100 mm") : QString("4.50 in"));
            QCOMPARE(win.thicknessLabel(2)->Caption(), metric ? QString("12 mm") : QString("12 in"));
            QCOMPARE(win.thicknessLabel(3)->Caption(), metric ? QString(" mm") : QString(" in"));
        }
    }

    void aPointNotAnalysedShowsNAEverywhere() {
        fillResults();
        auto& r = sharedState().StrainResult;
        // Point 2 is zeroed in its depth, strains and lives, so each of its cells reads N/A while
        // the Ec values stay.
        r.DepthZ2 = 0;
        for (int s = 1; s <= 4; ++s) r.StrainEt2[s] = 0, r.LifeNf2[s] = 0;
        StrainWindow& win = load(StrainLayout::FullAc, false);
        // A zero depth reads N/A here, where the station windows show an empty Value as an empty
        // text.
        QCOMPARE(win.depthLabel(2)->Caption(), QStringLiteral("N/A"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(win.Text3[i]->text(), QStringLiteral("N/A"));
            QCOMPARE(win.Text4[i]->text(), QStringLiteral("N/A"));
            QCOMPARE(win.Text7[i]->text(), QStringLiteral("0.5"));
        }
    }

    void theLoadingCarriesTheUnitsOfItsSystem() {
        // The loading as typed on the general-data form of the window's own unit system; with
        // nothing typed the labels show their units alone.
        const char* us[5] = {" in.", " in.", " in.", " in.", " in"};
        for (bool typed : {false, true}) {
            if (typed) {
                for (int i = 0; i < 3; ++i) {
                    form<FRMGEN>().Text1[static_cast<std::size_t>(i)]->setText(QStringList{"9000", "13.5", "80"}[i]);
                    form<FRMGEN_Metric>().Text1[static_cast<std::size_t>(i)]->setText(
                        QStringList{"40", "342.9", "551.6"}[i]);
                }
            }
            for (int l = 0; l < 5; ++l) {
                for (bool metric : {false, true}) {
                    StrainWindow& win = load(static_cast<StrainLayout>(l), metric);
                    // With nothing typed the number part is empty and the unit stands alone, for
                    // example " kN".
                    const QStringList shown = !typed ? QStringList{"", "", ""}
                                              : metric ? QStringList{"40", "342.9", "551.6"}
                                                       : QStringList{"9000", "13.5", "80"};
                    QCOMPARE(win.loadingLabel(0)->Caption(), shown[0] + (metric ? " kN" : " Ib"));
                    QCOMPARE(win.loadingLabel(1)->Caption(),
                             shown[1] + (metric ? QString(" mm") : QString::fromLatin1(us[l])));
                    QCOMPARE(win.loadingLabel(2)->Caption(), shown[2] + (metric ? " kPa" : " psi"));
                }
            }
        }
    }

    void theDrawingsShowTheSymbolOfEachPointBesideItsMark() {
        // Every strain window, of a single location as of the stations: each point shown has its
        // symbol once in the drawing, top down in the order of the points, and a point not shown
        // has none.
        oneStationRun();
        // Subscripts for points 1 to 4, passed to strainSymbol to draw the picture that is
        // searched for.
        const char* subscripts[4] = {"t1", "t2", "t3", "c"};
        for (const WindowKind& kind : everyStrainWindow()) {
            StrainWindow& win = freshStrainWindow(kind.layout, kind.metric, kind.source);
            // The drawing's picture as an image, in which the symbols are searched.
            const QImage drawing = win.drawing()->Picture().toImage();
            int lastTop = -1;
            for (int p = 1; p <= 4; ++p) {
                const QList<QPoint> at = findPicture(drawing, strainSymbol(subscripts[p - 1]));
                const QString where = win.Name() + " " + subscripts[p - 1];
                // Exactly one match for a shown point and none for a hidden one.
                QVERIFY2(at.size() == (win.showsPoint(p) ? 1 : 0), qPrintable(where));
                if (at.isEmpty()) continue;
                // The tops must not decrease, so the symbols stand top down in point order.
                QVERIFY2(at[0].y() >= lastTop, qPrintable(where));
                lastTop = at[0].y();
            }
        }
    }

    void theLoadingValuesStandOnTheLinesOfTheirCaptions() {
        for (int i = 0; i < 3; ++i) {
            form<FRMGEN>().Text1[static_cast<std::size_t>(i)]->setText(QStringList{"4500", "13.5", "80"}[i]);
            form<FRMGEN_Metric>().Text1[static_cast<std::size_t>(i)]->setText(QStringList{"20.016", "342.9", "551.6"}[i]);
        }
        oneStationRun();
        const QString captions[3] = {"Load=", "Dual Spacing=", "Tire Pressure="};
        for (const WindowKind& kind : everyStrainWindow()) {
            StrainWindow& win = freshStrainWindow(kind.layout, kind.metric, kind.source);
            for (int i = 0; i < 3; ++i) {
                const QLabel* caption = nullptr;
                // The caption label is found by its text; when several labels match, the last one
                // found is used.
                for (const QLabel* c : win.findChildren<QLabel*>())
                    if (c->text() == captions[i]) caption = c;
                QVERIFY(caption);
                // Both rectangles are in the same parent coordinates, so they can be compared
                // directly.
                const QRect c = textRect(caption), v = textRect(win.loadingLabel(i));
                const QString where = win.Name() + " " + win.loadingLabel(i)->text();
                // The caption and its value share a centre line, and the value starts no more than
                // 8 pixels right of the caption's end.
                QVERIFY2(c.center().y() == v.center().y(), qPrintable(where));
                QVERIFY2(c.right() < v.left() && v.left() - c.right() <= 8, qPrintable(where));
            }
        }
    }

    void theWindowFollowsTheStructureAndBaseOptions() {
        struct Case {
            int structure;  // -1 none
            bool bituminous;
            std::optional<StrainLayout> expected;
        };
        // Structure option 2 gives FULL AC whatever the base; with no structure option set there
        // is no layout.
        const Case cases[] = {
            {0, true, StrainLayout::BsAndSbsBituminous}, {0, false, StrainLayout::BsAndSbs},
            {1, true, StrainLayout::BsOnlyBituminous},   {1, false, StrainLayout::BsOnly},
            {2, true, StrainLayout::FullAc},             {2, false, StrainLayout::FullAc},
            {-1, true, std::nullopt},
        };
        for (bool metric : {false, true}) {
            for (const auto& c : cases) {
                frmpave& pave = metric ? static_cast<frmpave&>(form<frmpave_Metric>()) : form<frmpave>();
                frmmat& mat = metric ? static_cast<frmmat&>(form<frmmat_Metric>()) : form<frmmat>();
                for (int i = 0; i < 3; ++i) pave.Option1[i]->setValue(i == c.structure);
                // A bituminous base sets Option2 index 3; otherwise index 0 is set.
                for (int i = 0; i < 4; ++i) mat.Option2[i]->setValue(c.bituminous ? i == 3 : i == 0);
                // Both unit systems map the options to the same layouts.
                QCOMPARE(strainLayoutFor(metric), c.expected);
            }
        }
    }

    // "Print this Form" of every strain window: printed; cancelled (no printer chosen, no PDF file
    // named) with nothing printed and nothing said; failed with the printer-error box alone.
    void printThisFormOfEveryStrainWindow() {
        oneStationRun();
        for (const WindowKind& kind : everyStrainWindow()) {
            StrainWindow& win = freshStrainWindow(kind.layout, kind.metric, kind.source);
            // Print this Form is Command3 in the single-location windows and Command4 in the
            // station windows.
            CommandButton* print = kind.source == StrainSource::Single ? win.Command3 : win.Command4;
            QCOMPARE(print->Caption(), QString("Print this Form"));
            // checkPrintThisForm drives the printed, cancelled and failed cases for this button.
            korvex::testing::checkPrintThisForm(ui, *print, win.Name());
            // Stops at the first window that fails, so one fault is not reported twenty times.
            if (QTest::currentTestFailed()) return;
        }
    }

    void okUnloadsAndPrintThisFormPrintsTheWindow() {
        StrainWindow& win = load(StrainLayout::BsOnly, true);
        // Print this Form prints one document, and only the metric window is loaded, not its US
        // counterpart.
        win.Command3->click();
        QCOMPARE(ui.script().printedDocuments().size(), 1);
        QVERIFY(forms().isLoaded<frm_StrMet3layN>());
        QVERIFY(!forms().isLoaded<frm_strains3layN>());
        ui.script().expectPrinterDialog(false);  // the strain report, cancelled: the window stays
        win.Command2->click();
        QVERIFY(forms().isLoaded<frm_StrMet3layN>());
        // OK unloads the window.
        win.Command1->click();
        QVERIFY(!forms().isLoaded<frm_StrMet3layN>());
    }

    void showStrainsOpensTheChosenWindowModally() {
        // Structure option 2 on the US form selects FULL AC, which opens frm_strains2layN.
        form<frmpave>().Option1[2]->setValue(true);
        bool shown = false;
        // Runs inside the modal loop of the opened window, checks it, then closes it with OK so
        // that showStrainWindow returns.
        QTimer::singleShot(0, [&] {
            shown = forms().isLoaded<frm_strains2layN>() && form<frm_strains2layN>().isShownModal();
            form<frm_strains2layN>().Command1->click();
        });
        showStrainWindow(false);
        QVERIFY(shown);
        QVERIFY(!forms().isLoaded<frm_strains2layN>());
    }
};

QTEST_MAIN(TestStrainWindows)
#include "test_strain_windows.moc"
