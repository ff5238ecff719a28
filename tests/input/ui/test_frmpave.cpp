// The pavement data form in both unit systems: what each box stores, the refill when the form is
// created again, the gravel option and the failure mode, the structure options, printing, and Next.
#include <QtTest>

#include "tests/input/ui/pave_test_support.h"
#include "tests/support/print_this_form.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::fillBoxes;
using testing::pave;
using testing::paveBox;

// Registering Value as a metatype lets it serve as a QTest data column, as the stored gravel
// modulus does in the Next tests.
Q_DECLARE_METATYPE(Value)

namespace {

// A field of the project's data by name: "LayerModulus(2)", "PavementTemp".
Value& field(const QString& name) {
    ProjectData& d = projectData();
    PavementLayersRecord& l = d.PavementLayers;
    // The index is the single digit before the closing parenthesis, so "LayerModulus(2)" gives 2;
    // a name without a parenthesis gets -1 and goes to the map below.
    const int i = name.endsWith(')') ? name.at(name.size() - 2).digitValue() : -1;
    if (name.startsWith("LayerModulus(")) return l.LayerModulus.at(i);
    if (name.startsWith("LayerPoisson(")) return l.LayerPoisson.at(i);
    if (name.startsWith("LayerThickness(")) return l.LayerThickness.at(i);
    // The map is built once; std::map::at throws for a name it does not hold.
    static const std::map<QString, Value ProjectData::*> single = {
        {"ThicknessIncrement", &ProjectData::ThicknessIncrement}, {"PavementTemp", &ProjectData::PavementTemp},
        {"OverlayModulusTemp", &ProjectData::OverlayModulusTemp}, {"GravelModulus", &ProjectData::GravelModulus},
        {"CrackIndex", &ProjectData::CrackIndex}};
    // The pointer-to-member is applied to the project data, so the returned reference is the field
    // itself.
    return d.*single.at(name);
}

// Typing into a box the user can reach; the hidden, disabled crack-index box is written by code.
void type(TextBox* box, const QString& text) {
    // A disabled widget does not take key events, so such a box gets its text set directly.
    if (!box->isEnabled()) {
        box->setText(text);
        return;
    }
    // Clearing first makes the typed text replace what the box held instead of adding to it.
    box->clear();
    QTest::keyClicks(box, text);
}

// Collects the five stored moduli as plain numbers so a whole column can be compared against one
// array.
std::array<double, 5> moduli() {
    std::array<double, 5> m{};
    for (int i = 0; i < 5; ++i) m[i] = projectData().PavementLayers.LayerModulus[i].number();
    return m;
}

}  // namespace

// Each test starts a fresh UI session and swaps the route Next takes to the materials form for one
// that only records the call.
class TestFrmpave : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QList<bool> routes;  // the steps Next took to the materials form (metric or not)

    // Shows the form and waits until its window is active, so the focus, keyboard and click checks
    // reach it.
    void showForm(frmpave& f) {
        f.Show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }

private slots:
    void init() {
        ui.startAfresh();
        routes.clear();
        // Replacing the hook keeps Next from opening the materials form; cleanup puts the real
        // route back so other code is not left recording.
        frmpave::materialsRoute = [this](bool metric) { routes << metric; };
    }
    void cleanup() {
        ui.finish();
        frmpave::materialsRoute = showMaterialsForm;
    }

    void boxesStoreUsValues_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        // One row per box: the unit system, the box name, the typed text, the field it must reach
        // and that field's US value.
        auto row = [](const char* name, bool metric, const char* box, const char* typed, const char* field,
                      double expected) {
            QTest::newRow(name) << metric << QString(box) << QString(typed) << QString(field) << expected;
        };
        // Metric boxes: MPa / 6.895, mm / 25.4, C x 9/5 + 32; Poisson's ratio and crack index as typed.
        row("metric overlay modulus", true, "Text1(0)", "6895", "LayerModulus(0)", 1000.0);
        row("metric subgrade modulus", true, "Text1(4)", "34.475", "LayerModulus(4)", 5.0);
        // 1379 / 6.895 = 200: the leading number is converted and the trailing text dropped.
        row("metric modulus, letters after", true, "Text1(2)", "1379 MPa", "LayerModulus(2)", 200.0);
        row("metric Poisson", true, "Text2(3)", "0.35", "LayerPoisson(3)", 0.35);
        row("metric min overlay thickness", true, "Text3(0)", "25.4", "LayerThickness(0)", 1.0);
        row("metric subbase thickness", true, "Text3(3)", "304.8", "LayerThickness(3)", 12.0);
        row("metric increment", true, "Text4", "12.7", "ThicknessIncrement", 0.5);
        // -1 C gives -1 × 9/5 + 32 = 30.2 F.
        row("metric pavement temp", true, "Text5", "-1", "PavementTemp", 30.2);
        // An empty metric temperature box counts as 0 C and so stores 32 F, while the empty US box
        // further down stores 0.
        row("metric pavement temp empty", true, "Text5", "", "PavementTemp", 32.0);
        // " N/A" is stored like an empty box, as 0 C, that is 32 F.
        row("metric overlay temp N/A", true, "Text6", " N/A", "OverlayModulusTemp", 32.0);
        row("metric overlay temp", true, "Text6", "100", "OverlayModulusTemp", 212.0);
        // 551.6 / 6.895 = 80 ksi.
        row("metric gravel modulus", true, "Text7", "551.6", "GravelModulus", 80.0);
        row("metric crack index", true, "Text9", "3", "CrackIndex", 3.0);
        // US boxes: the leading number as typed.
        row("US modulus", false, "Text1(1)", "250", "LayerModulus(1)", 250.0);
        row("US modulus, letters after", false, "Text1(2)", "12abc", "LayerModulus(2)", 12.0);
        // Text with no leading number stores 0.
        row("US modulus, letters", false, "Text1(3)", "abc", "LayerModulus(3)", 0.0);
        // A leading blank and a missing leading zero still give 0.35.
        row("US Poisson", false, "Text2(1)", " .35", "LayerPoisson(1)", 0.35);
        row("US thickness", false, "Text3(2)", "8", "LayerThickness(2)", 8.0);
        row("US increment", false, "Text4", "0.5", "ThicknessIncrement", 0.5);
        row("US pavement temp", false, "Text5", "77", "PavementTemp", 77.0);
        row("US pavement temp empty", false, "Text5", "", "PavementTemp", 0.0);
        row("US overlay temp", false, "Text6", "70", "OverlayModulusTemp", 70.0);
        row("US gravel modulus", false, "Text7", "80", "GravelModulus", 80.0);
        row("US crack index", false, "Text9", "2", "CrackIndex", 2.0);
    }

    void boxesStoreUsValues() {
        QFETCH(bool, metric);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, expected);
        frmpave& f = pave(metric);
        // The gravel box only shows once the revert-to-gravel control is set, so it is set before
        // typing.
        if (box == "Text7") f.revertogravel->setValue(1);
        TextBox* b = paveBox(f, box);
        type(b, "9");  // so that typing the empty text is a change
        type(b, typed);
        // The leading :: reaches the namespace function, since the fetched QString named field
        // hides it here.
        QCOMPARE(::field(field).number(), expected);
    }

    void anyChangeInAColumnStoresEveryRow() {
        frmpave& f = pave(true);
        fillBoxes(f, {"Text1(0)=6895", "Text1(2)=1379", "Text3(1)=101.6", "Text3(2)=254"});
        // The stored values are overwritten behind the form's back; the checks below show that
        // typing in another row of the same column writes them again from their boxes.
        projectData().PavementLayers.LayerModulus[2] = 7;
        projectData().PavementLayers.LayerThickness[1] = 7;
        // 275.8 / 6.895 = 40 goes to row 3, and row 2 is rewritten from its box as 1379 / 6.895 =
        // 200, replacing the 7; rows with empty boxes store 0.
        type(f.Text1[3], "275.8");
        // 101.6 / 25.4 = 4 is written back into row 1 over the 7 when a later row of the thickness
        // column changes.
        type(f.Text3[3], "50.8");
        const std::array<double, 5> expected = {1000, 0, 200, 40, 0};
        for (int i = 0; i < 5; ++i) QCOMPARE(moduli()[i], expected[i]);
        QCOMPARE(projectData().PavementLayers.LayerThickness[1].number(), 4.0);
        QVERIFY(projectData().PavementLayers.LayerThickness[4].isEmpty());  // no subgrade thickness
        // The description stays an empty Value until its box changes, and then holds the text as
        // typed.
        QCOMPARE(projectData().SectionDescription, Value());
        f.DESCRIPTION->setText("Route 9, km 3");
        QCOMPARE(projectData().SectionDescription, Value("Route 9, km 3"));
    }

    void createdAgainTheFormShowsTheStoredValues_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("shown");  // box=text after the refill
        // Positive numbers come back with a leading blank and no leading zero, negative ones with
        // their sign; a zero or empty modulus, a zero temperature and a zero crack index show as
        // empty boxes.
        QTest::newRow("US") << false
                            << QStringList{"Text1(0)= 2000", "Text1(1)= 250", "Text1(2)=", "Text1(3)=", "Text1(4)=-2",
                                           "Text2(1)= .35", "Text3(0)= 1",   "Text3(1)= 4", "Text4= .5",
                                           "Text5=",        "Text6= 212",    "Text9="};
        // Metric shows moduli times 6.895 (2000 → 13790, 250 → 1723.75, -2 → -13.79), thicknesses
        // times 25.4 (4 → 101.6, .5 → 12.7) and 212 F as 100 C.
        QTest::newRow("metric") << true
                                << QStringList{"Text1(0)= 13790", "Text1(1)= 1723.75", "Text1(2)=", "Text1(3)=",
                                               "Text1(4)=-13.79", "Text2(1)= .35",     "Text3(0)= 25.4",
                                               "Text3(1)= 101.6", "Text4= 12.7",       "Text5=",
                                               "Text6= 100",      "Text9="};
    }

    void createdAgainTheFormShowsTheStoredValues() {
        QFETCH(bool, metric);
        QFETCH(QStringList, shown);
        // A first creation refills nothing, whatever is stored.
        ProjectData& d = projectData();
        // Slot 2 holds 0 and slot 3 an empty Value; both refill as empty boxes.
        d.PavementLayers.LayerModulus = {2000, 250, 0, Value(), -2, Value()};
        d.PavementLayers.LayerPoisson[1] = 0.35;
        d.PavementLayers.LayerThickness[0] = 1;
        d.PavementLayers.LayerThickness[1] = 4;
        d.ThicknessIncrement = 0.5;
        d.PavementTemp = 0;
        d.OverlayModulusTemp = 212;
        d.CrackIndex = 0;
        d.SectionDescription = "Route 9";
        // A copy taken before any creation, to prove that the refill only reads the project data.
        const ProjectData before = d;
        // The first creation leaves the boxes blank and raises the load counter to 1.
        QCOMPARE(pave(metric).Text1[0]->text(), QString());
        QCOMPARE(sharedState().PaveLoadCount, Value(1));
        // A loaded project file brings the counter with it: the next creation refills the boxes.
        forms().clear();
        sharedState().MatLoadCount = 5;
        frmpave& f = pave(metric);
        // The refilling creation raises this counter to 2, resets the materials and general
        // counters to 1 whatever they held, and sets the edited layer range to 0..4.
        QCOMPARE(sharedState().PaveLoadCount, Value(2));
        QCOMPARE(sharedState().MatLoadCount, Value(1));
        QCOMPARE(sharedState().GenLoadCount, Value(1));
        QCOMPARE(sharedState().EditFirstLayer, Value(0));
        QCOMPARE(sharedState().EditLastLayer, Value(4));
        // Each entry splits at its first '=': the box name before it, the expected text after it.
        for (const QString& e : shown) QCOMPARE(paveBox(f, e.section('=', 0, 0))->text(), e.section('=', 1));
        QCOMPARE(f.DESCRIPTION->text(), QString("Route 9"));
        QCOMPARE(d, before);  // shown in the form's units, stored values untouched
        // The structure, failure-mode and gravel controls come back as created.
        for (auto* o : {f.Option1[0], f.Option1[1], f.Option1[2], f.Option2, f.Option3, f.Option4})
            QVERIFY(!o->Value());
        QCOMPARE(f.revertogravel->Value(), 0);
        QVERIFY(f.Text7->isHidden());
    }

    void failureModeAndGravelOption_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("gravel");
        QTest::addColumn<double>("stored");
        QTest::newRow("US") << false << "80" << 80.0;
        QTest::newRow("metric") << true << "551.6" << 80.0;
    }

    void failureModeAndGravelOption() {
        QFETCH(bool, metric);
        QFETCH(QString, gravel);
        QFETCH(double, stored);
        frmpave& f = pave(metric);
        ProjectData& d = projectData();
        // Each failure-mode option stores its own code as soon as it is chosen: Option3 gives 2,
        // Option2 gives 1, Option4 gives 3.
        f.Option3->setValue(true);
        QCOMPARE(d.FailureMode, Value(2));
        f.Option2->setValue(true);
        QCOMPARE(d.FailureMode, Value(1));
        f.Option4->setValue(true);
        QCOMPARE(d.FailureMode, Value(3));
        // Ticked: failure in the new overlay only, the other two modes out of reach, the box shown.
        f.revertogravel->setValue(1);
        QVERIFY(f.Option2->Value() && !f.Option3->Value() && !f.Option4->Value());
        QVERIFY(!f.Option3->isEnabled() && !f.Option4->isEnabled() && f.Option2->isEnabled());
        QCOMPARE(d.FailureMode, Value(1));
        QVERIFY(!f.Text7->isHidden() && !f.Label5->isHidden());
        // The gravel modulus stays 0 until text is typed into the newly shown box.
        QCOMPARE(d.GravelModulus, Value(0));
        f.Text7->setText(gravel);
        // The metric text is converted on entry, 551.6 / 6.895 = 80.
        QCOMPARE(d.GravelModulus.number(), stored);
        // Unticked: the box is emptied and hidden, the mode stays "new overlay only".
        f.revertogravel->setValue(0);
        QCOMPARE(d.GravelModulus, Value(0));
        QCOMPARE(f.Text7->text(), QString());
        QVERIFY(f.Text7->isHidden() && f.Label5->isHidden());
        QVERIFY(f.Option3->isEnabled() && f.Option4->isEnabled());
        QVERIFY(f.Option2->Value());
        QCOMPARE(d.FailureMode, Value(1));
        // Ticking again does not bring back the earlier text or value.
        f.revertogravel->setValue(1);
        QCOMPARE(f.Text7->text(), QString());
        QCOMPARE(d.GravelModulus, Value(0));
        // Only the unit in the caption differs between the two forms.
        QCOMPARE(f.Label5->Caption(), metric ? QString("Old AC, Revert to Gravel with     E (MPa) =")
                                             : QString("Old AC, Revert to Gravel with     E (ksi) ="));
    }

    void structureOptionsReshapeTheGridAndStoreTheStructure() {
        frmpave& f = pave(true);
        PavementLayersRecord& l = projectData().PavementLayers;
        // Starting from the five-layer structure, the subbase and subgrade rows are filled so
        // their moves can be seen.
        f.Option1[0]->setValue(true);
        fillBoxes(f, {"Text1(3)=689.5", "Text2(3)=0.4", "Text1(4)=68.95", "Text2(4)=0.45"});
        l.LayerMaterial[2] = 5;  // bitumen-treated base

        f.Option1[1]->setValue(true);  // BS ONLY: the subgrade moves up into the subbase row
        QCOMPARE(f.Text1[3]->text(), QString("68.95"));
        QCOMPARE(f.Text2[3]->text(), QString("0.45"));
        // The moved text is stored again as 68.95 / 6.895 = 10 ksi in row 3.
        QCOMPARE(l.LayerModulus[3].number(), 10.0);
        QCOMPARE(l.LayerPoisson[3].number(), 0.45);
        QCOMPARE(l.NumLayers, Value(4));
        QCOMPARE(l.SubgradeIndex, Value(3));
        // Exactly one structure flag is set, matching the chosen option.
        QCOMPARE(l.StructureOption, (std::array<Value, 3>{0, 1, 0}));
        QCOMPARE(f.SBASEL->Caption(), QString("  SUBGRADE"));
        QVERIFY(f.SUGL->isHidden() && f.Text1[4]->isHidden() && f.Text2[4]->isHidden() && f.Text3[3]->isHidden());
        QVERIFY(!f.Text3[2]->isHidden() && !f.SBASEL->isHidden());
        // Under BS ONLY the base row keeps its material code.
        QCOMPARE(l.LayerMaterial[2], Value(5));

        // The subgrade values move up again, now into row 2, and row 2's material is reset to 0.
        f.Option1[2]->setValue(true);  // FULL AC: into the base row; no treated base any more
        QCOMPARE(f.Text1[2]->text(), QString("68.95"));
        QCOMPARE(l.LayerModulus[2].number(), 10.0);
        QCOMPARE(l.NumLayers, Value(3));
        QCOMPARE(l.SubgradeIndex, Value(2));
        QCOMPARE(l.StructureOption, (std::array<Value, 3>{0, 0, 1}));
        QCOMPARE(f.BASEL->Caption(), QString("  SUBGRADE"));
        QVERIFY(f.SBASEL->isHidden() && f.Text1[3]->isHidden() && f.Text3[2]->isHidden());
        QCOMPARE(l.LayerMaterial[2], Value(0));

        // Row 3 still holds the copied 68.95; only the layer count, subgrade index, flags,
        // captions and visibility go back.
        f.Option1[0]->setValue(true);  // back: nothing moves back, every row shows again
        QCOMPARE(f.Text1[3]->text(), QString("68.95"));
        QCOMPARE(l.NumLayers, Value(5));
        QCOMPARE(l.SubgradeIndex, Value(4));
        QCOMPARE(l.StructureOption, (std::array<Value, 3>{1, 0, 0}));
        QCOMPARE(f.BASEL->Caption(), QString("  BASE LAYER"));
        QCOMPARE(f.SBASEL->Caption(), QString("  SUBBASE LAYER"));
        QCOMPARE(f.SUGL->Caption(), QString("  SUBGRADE"));
        for (QWidget* w : std::initializer_list<QWidget*>{f.SUGL, f.Text1[3], f.Text1[4], f.Text3[2], f.Text3[3]})
            QVERIFY(!w->isHidden());
    }

    void theKeyboardReachesTheStructureOptionsAsOneGroup() {
        // Tab from the last overlay box lands on the selected structure, not on the first option,
        // and goes on to Next; an arrow key switches the structure as a click does.
        for (bool metric : {false, true}) {
            frmpave& f = pave(metric);
            // The middle option is chosen so that Tab landing on it, not on the first option,
            // shows the group taking focus at its selected member.
            f.Option1[1]->setValue(true);
            f.Text4->setText(metric ? "12.7" : "0.5");
            showForm(f);
            f.Text4->SetFocus();
            QTest::keyClick(f.Text4, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.Option1[1]);
            QTest::keyClick(f.Option1[1], Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.Command1);
            // Shift+Tab from Next comes back to the selected option, not the last one.
            QTest::keyClick(f.Command1, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), f.Option1[1]);
            // An arrow key moves focus and selection together and stores the new structure at
            // once: FULL AC, three layers.
            QTest::keyClick(f.Option1[1], Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), f.Option1[2]);
            QVERIFY(f.Option1[2]->Value() && !f.Option1[1]->Value());
            QCOMPARE(projectData().PavementLayers.NumLayers, Value(3));
            QCOMPARE(projectData().PavementLayers.StructureOption, (std::array<Value, 3>{0, 0, 1}));
            // Hiding lets the next pass show the other unit system's form.
            f.Hide();
        }
    }

    void unitsOfTheLabels() {
        // The US caption ends with a blank and the metric one does not; the strings are compared
        // exactly.
        QCOMPARE(pave(false).Caption(), QString("Date Entry Form (1/5): PAVEMENT DATA "));
        frmpave& m = pave(true);
        QCOMPARE(m.Caption(), QString("Date Entry Form (1/5): PAVEMENT DATA"));
        // The captions are joined so one comparison covers every unit label.
        QCOMPARE(m.Label1[0]->Caption() + m.Label8->Caption() + m.Label3->Caption() + m.Label2[0]->Caption(),
                 QString("E (MPa)(MPa)TEMP.(C)PAVE. TEMP(C)"));
        QCOMPARE(m.Label1[2]->Caption() + m.Label1[3]->Caption() + m.Label11->Caption(),
                 QString("  Minimum        Thickness  (mm)  Thickness      Increment  (mm)(mm)"));
        // The metric modulus box is wider than the US one.
        QVERIFY(m.Text1[0]->width() > pave(false).Text1[0]->width());
    }

    // Printed, cancelled or failed, on a printer or to a PDF file, in both unit systems; the window
    // stays open.
    void printThisFormPrintsTheWindow() {
        for (bool metric : {false, true}) {
            frmpave& f = pave(metric);
            showForm(f);
            // Both print paths are driven against the same button and the form's name for each
            // unit system.
            testing::checkPrintThisForm(ui, *f.cmdPrint, f.Name());
            testing::checkPrintThisFormToPdf(*f.cmdPrint, f.Name());
            QVERIFY(f.isVisible());
        }
    }

    void showPavementFormShowsModally() {
        bool wasModal = false;
        // showPavementForm blocks while the form is modal, so the check is queued on a zero timer
        // that fires inside the modal loop and hides the form to end it.
        QTimer::singleShot(0, this, [&] {
            wasModal = form<frmpave_Metric>().isShownModal();
            form<frmpave_Metric>().Hide();
        });
        showPavementForm(true);
        QVERIFY(wasModal);
        // The metric call loads only the metric form class, not the US one.
        QVERIFY(!forms().isLoaded<frmpave>());
    }

    void nextStoresTheCompleteFormAndGoesOn_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        QTest::addColumn<QString>("blankBox");  // a box holding one blank, which counts as filled
        for (bool metric : {false, true})
            for (int s = 0; s < 3; ++s)
                QTest::addRow("%s structure %d", metric ? "metric" : "US", s)
                    << metric << s << (s == 1 ? QString("Text5") : QString());
    }

    void nextStoresTheCompleteFormAndGoesOn() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(QString, blankBox);
        frmpave& f = pave(metric);
        ProjectData& d = projectData();
        PavementLayersRecord& l = d.PavementLayers;
        f.Option1[structure]->setValue(true);
        // Structures 0, 1 and 2 have 5, 4 and 3 layers.
        const int layers = 5 - structure;
        // Every box filled, also the rows the structure does not have (Next empties those).
        const QStringList us = {"Text1(0)=1000", "Text1(1)=500", "Text1(2)=40", "Text1(3)=20", "Text1(4)=8",
                                "Text3(0)=2",    "Text3(1)=5",   "Text3(2)=10", "Text3(3)=12", "Text4=.5",
                                "Text5=68",      "Text6=77"};
        // Each metric text converts to the matching US value: 6895 / 6.895 = 1000, 55.16 → 8,
        // 304.8 / 25.4 = 12, 12.7 → .5, 20 C → 68 F, 25 C → 77 F.
        const QStringList mm = {"Text1(0)=6895", "Text1(1)=3447.5", "Text1(2)=275.8", "Text1(3)=137.9",
                                "Text1(4)=55.16", "Text3(0)=50.8",  "Text3(1)=127",   "Text3(2)=254",
                                "Text3(3)=304.8", "Text4=12.7",     "Text5=20",       "Text6=25"};
        fillBoxes(f, metric ? mm : us);
        fillBoxes(f, {"Text2(0)=.35", "Text2(1)=.35", "Text2(2)=.4", "Text2(3)=.4", "Text2(4)=.45"});
        // A single blank passes the completeness check; the metric form then stores it as 0 C,
        // that is 32 F.
        if (!blankBox.isEmpty()) paveBox(f, blankBox)->setText(" ");
        f.DESCRIPTION->setText("Section A");
        f.Option4->setValue(true);
        f.Text7->setText("999");  // ignored while the old asphalt is not treated as gravel
        d.PavementTemp = 50;      // the US form's Next leaves the pavement temperature alone
        // A value other than the typed one shows that Next writes the increment.
        d.ThicknessIncrement = 7;
        showForm(f);

        f.Command1->click();

        // Next takes the route exactly once, passing its own unit system.
        QCOMPARE(routes, QList<bool>{metric});
        QVERIFY(!f.isVisible());
        const std::array<double, 5> e = {1000, 500, 40, 20, 8};
        const std::array<double, 4> h = {2, 5, 10, 12};
        for (int i = 0; i < 5; ++i) {
            // Rows past the layer count store 0 and have their boxes emptied, even though they
            // were filled.
            QCOMPARE(l.LayerModulus[i].number(), i < layers ? e[i] : 0.0);
            QCOMPARE(paveBox(f, QString("Text1(%1)").arg(i))->text().isEmpty(), i >= layers);
        }
        for (int i = 0; i < 4; ++i) {
            // There is one thickness fewer than layers, since the subgrade has none.
            QCOMPARE(l.LayerThickness[i].number(), i < layers - 1 ? h[i] : 0.0);
            QCOMPARE(f.Text3[i]->text().isEmpty(), i >= layers - 1);
        }
        // The last layer keeps its own row's Poisson's ratio: 0.45 from the subgrade row for five
        // layers, 0.4 from row 3 or row 2 otherwise.
        QCOMPARE(l.LayerPoisson[layers - 1].number(), structure == 0 ? 0.45 : 0.4);
        QCOMPARE(l.NumLayers, Value(layers));
        const std::array<Value, 3> flags = {int(structure == 0), int(structure == 1), int(structure == 2)};
        QCOMPARE(l.StructureOption, flags);
        QCOMPARE(d.FailureMode, Value(3));
        // The 999 typed earlier is not stored, since the gravel option is not set.
        QCOMPARE(d.GravelModulus, Value(0));
        QCOMPARE(d.SectionDescription, Value("Section A"));
        QCOMPARE(d.ThicknessIncrement.number(), 0.5);
        QCOMPARE(d.OverlayModulusTemp.number(), 77.0);
        // Only the metric Next writes the pavement temperature: 68 F from 20 C, or 32 F from the
        // blank; the US Next leaves the 50 set above.
        QCOMPARE(d.PavementTemp.number(), metric ? (blankBox.isEmpty() ? 68.0 : 32.0) : 50.0);
    }

    void nextStoresTheGravelModulus_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Value>("stored");
        // The US Next stores the gravel text as typed, while the metric one stores the converted
        // number.
        QTest::newRow("US keeps the text") << false << "60" << Value("60");
        QTest::newRow("metric converts") << true << "350" << Value(350 / 6.895);
    }

    void nextStoresTheGravelModulus() {
        QFETCH(bool, metric);
        QFETCH(QString, typed);
        QFETCH(Value, stored);
        frmpave& f = pave(metric);
        // FULL AC needs only the first three rows filled for Next to accept the form.
        f.Option1[2]->setValue(true);
        fillBoxes(f, {"Text1(0)=1", "Text1(1)=1", "Text1(2)=1", "Text2(0)=1", "Text2(1)=1", "Text2(2)=1",
                      "Text3(0)=1", "Text3(1)=1", "Text4=1", "Text5=1", "Text6=1"});
        // Setting the option forces failure mode 1, which Next keeps.
        f.revertogravel->setValue(1);
        f.Text7->setText(typed);
        f.Command1->click();
        QCOMPARE(projectData().GravelModulus, stored);
        QCOMPARE(projectData().FailureMode, Value(1));
        QCOMPARE(routes.size(), 1);
    }

    void nextWithAGapShowsTheGapBoxAndKeepsEverything_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        QTest::addColumn<QString>("gap");  // the box left empty, "failure mode" or "gravel"
        QTest::addColumn<int>("answer");
        // "failure mode" means no failure-mode option is chosen; "gravel" means the gravel option
        // is set and its box left empty.
        const QString gaps0[] = {"Text5", "Text4", "Text6", "Text1(0)", "Text1(4)", "Text2(4)", "Text3(3)",
                                 "failure mode", "gravel"};
        for (const QString& g : gaps0)
            QTest::addRow("BS AND SBS, %s", qPrintable(g)) << false << 0 << g << int(vbRetry);
        // Row 3 and thickness row 2 are the last rows BS ONLY still asks for.
        for (const char* g : {"Text1(3)", "Text2(3)", "Text3(2)", "failure mode"})
            QTest::addRow("BS ONLY, %s", g) << true << 1 << QString(g) << int(vbRetry);
        // FULL AC asks for the base row and the first two thicknesses, and for the gravel box when
        // its option is set.
        for (const char* g : {"Text1(2)", "Text2(2)", "Text3(1)", "Text3(0)", "gravel"})
            QTest::addRow("FULL AC, %s", g) << true << 2 << QString(g) << int(vbRetry);
        // Cancel, then No to the abandon warning, keeps the form like Retry.
        QTest::addRow("Cancel, No") << false << 1 << "Text6" << int(vbCancel);
    }

    void nextWithAGapShowsTheGapBoxAndKeepsEverything() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(QString, gap);
        QFETCH(int, answer);
        frmpave& f = pave(metric);
        f.Option1[structure]->setValue(true);
        const QStringList boxes = {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)", "Text2(0)",
                                   "Text2(1)", "Text2(2)", "Text2(3)", "Text2(4)", "Text3(0)", "Text3(1)",
                                   "Text3(2)", "Text3(3)", "Text4",    "Text5",    "Text6"};
        // Every box except the gap gets "1", also rows the chosen structure hides.
        for (const QString& b : boxes)
            if (b != gap) paveBox(f, b)->setText("1");
        // A failure mode is chosen unless the gap being tested is the failure mode itself.
        if (gap != "failure mode") f.Option3->setValue(true);
        // The gravel option is set with its box left empty.
        if (gap == "gravel") f.revertogravel->setValue(1);
        showForm(f);
        // Snapshot taken after filling, so a failed Next must leave the project data exactly as
        // the boxes left it.
        const ProjectData before = projectData();
        // The scripted session answers the expected error box with Retry or Cancel.
        ui.script().expectMsgBox("You must complete the Data Entry in this form", vbRetryCancel, "Data Entry Error",
                                 answer);
        // Cancel brings a second warning, answered No, which keeps the form as Retry does.
        if (answer == vbCancel)
            ui.script().expectMsgBox("You will exit from the Data Entry and The Data may be lost. Are you sure?",
                                     vbYesNo, "Warning Message", vbNo);
        f.Command1->click();
        QVERIFY(f.isVisible());
        QVERIFY(routes.isEmpty());
        // A rejected Next writes nothing to the project data.
        QCOMPARE(projectData(), before);
        // No box is emptied, hidden rows included, unlike an accepted Next.
        for (const QString& b : boxes) QCOMPARE(paveBox(f, b)->text(), b == gap ? QString() : QString("1"));
    }
};

QTEST_MAIN(TestFrmpave)
#include "test_frmpave.moc"
