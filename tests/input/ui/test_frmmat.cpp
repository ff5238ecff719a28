// The material types form and its metric twin: codes, choice numbers and K pairs per choice, the
// bitumen-treated base, metric K1 conversion, the layout by structure, the restore at load,
// Next's checks and store, Previous and Print This Form.
#include <QtTest>
#include <cmath>
#include <sstream>

#include "app/project_data.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "tests/support/modal_step.h"
#include "tests/support/print_this_form.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

// The values index the pavement form's three structure options and StructureOption. setStructure
// derives the layer counts from them: BsAndSbs gives 5 layers with the subgrade at 4, BsOnly gives
// 4 and 3, and FullAc gives 3 and 2.
enum Structure { BsAndSbs = 0, BsOnly = 1, FullAc = 2 };
// Layer selects a row of the form's Text, Option and Label arrays and of the K pairs. It is not a
// LayerMaterial element: the subgrade's element moves with the structure.
enum Layer { Subgrade = 0, BaseLayer = 1, SubbaseLayer = 2 };

// Every failed Next check is expected to show this text in a Retry/Cancel box titled "Data Entry
// Error".
const QString kGap = "You must complete the Data Entry in this form";

// Picks the US form for false and its metric twin for true. After forms().clear() the next call
// builds the form again, and the restore tests rely on that to run the restore a second time.
frmmat& mat(bool metric) { return korvex::testing::twin<frmmat, frmmat_Metric>(metric); }

// The structure as the user chooses it on the pavement form of one unit system (-1: none chosen).
// Creating the pavement form arms the materials form's restore; the counter stays as the test set it.
void choosePavementStructure(int s, bool metric) {
    // Creating the pavement form changes MatLoadCount, so the counter is saved here and written
    // back at the end. Tests that set the counter beforehand keep their value.
    const Value count = sharedState().MatLoadCount;
    frmpave& pavement = korvex::testing::twin<frmpave, frmpave_Metric>(metric);
    // Every option but s is unset before s is set, so at most one option ends set. With s = -1 all
    // three end unset, which is how "none chosen" is modelled.
    for (int i = 0; i < 3; ++i)
        if (i != s) pavement.Option1[i]->setValue(false);
    if (s >= 0) pavement.Option1[s]->setValue(true);
    sharedState().MatLoadCount = count;
}

// The structure as the pavement form records it, and as its options show it.
void setStructure(int s, bool metric = false) {
    // The pavement form's options are set first, then the project's flags to match them. The flags
    // use -1 for the chosen structure and 0 otherwise. Example: BsOnly (1) gives flags {0, -1, 0},
    // NumLayers 4 and SubgradeIndex 3, the element where sectionSizeDecidesTheElement expects the
    // subgrade code.
    choosePavementStructure(s, metric);
    auto& layers = projectData().PavementLayers;
    for (int i = 0; i < 3; ++i) layers.StructureOption[i] = i == s ? -1 : 0;
    layers.NumLayers = 5 - s;
    layers.SubgradeIndex = 4 - s;
}

// Returns the layer's K1/K2 box pair by reference: index 0 is K1, index 1 is K2. Any layer other
// than Subgrade or BaseLayer falls through to the subbase boxes.
std::array<TextBox*, 2>& boxes(frmmat& f, int layer) {
    return layer == Subgrade ? f.Text1 : layer == BaseLayer ? f.Text2 : f.Text3;
}

// Maps a layer and a choice index to its option button. Across the rows below, the layer's
// material number is always the index plus one; for example, base index 3 is number 4.
OptionButton* option(frmmat& f, int layer, int index) {
    if (layer == Subgrade) return f.Option1[index];
    if (layer == BaseLayer) return f.Option2[index];
    return f.Option3[index];
}

// The stored K pair of the layer, returned by reference so tests can overwrite it (for example
// with {-1, -1} before Next). Only elements 0 and 1 are used here.
std::array<Value, 3>& pair(int layer) {
    auto& l = projectData().PavementLayers;
    return layer == Subgrade ? l.SubgradeK : layer == BaseLayer ? l.BaseK : l.SubbaseK;
}

// A relative tolerance of 1e-12 times |expected|, but never below an absolute 1e-12. Example:
// expected 50 allows a difference of 5e-11, and expected 0 allows 1e-12. A Value that is not a
// number always fails, so an empty Value never counts as 0.
bool near(const Value& v, double expected) {
    return v.isNumber() && std::fabs(v.number() - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
}

// Renders a Value through its stream operator for failure messages.
QString describe(const Value& v) {
    std::ostringstream s;
    s << v;
    return QString::fromStdString(s.str());
}

// On failure it prints the expression text, its actual Value and the expected number to 17
// significant digits. That way a tiny conversion error shows up instead of rounding away.
#define CHECK_NEAR(value, expected)                                                                   \
    QVERIFY2(near(value, expected), qPrintable(QString("%1 is %2, expected %3")                       \
                                                   .arg(#value, describe(value)).arg(expected, 0, 'g', 17)))

// Types into a box as the user would: the text changes in one step.
void type(TextBox* box, const QString& text) { box->setText(text); }

// Runs the action and reports whether the fatigue-and-rutting models form of the same unit system
// was shown modally. The Next tests treat that as the sign that Next passed its checks.
bool modelsShownBy(bool metric, const std::function<void()>& action) {
    return korvex::testing::twinShowsModally<frmmodels, frmmodels_Metric>(metric, action);
}

}  // namespace

// Qt runs each private slot between init and cleanup, so every test starts from the same start-up
// data and a fresh UI session.
class TestFrmmat : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    // The main window's start values are applied to the freshly restored state before any form is
    // created. These include the start-up structure flags that
    // nextReadsTheStructureFromThePavementForm treats as stale.
    void init() {
        restoreStartUpState();
        applyMainWindowStartValues(projectData(), sharedState());
        ui.start();
    }
    // Ends the session that init started.
    void cleanup() { ui.finish(); }

    // ------------------------------------------------------------ type choices

    void typeChoiceStores_data() {
        // Under BsAndSbs, element is the LayerMaterial index (subgrade 4, base 2, subbase 3). code
        // is the value stored there, and number is the layer's material number.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("element");  // of LayerMaterial
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("k1");
        QTest::addColumn<double>("k2");
        QTest::addColumn<bool>("boxesShown");
        QTest::addColumn<QString>("k1Text");  // the boxes afterwards
        QTest::addColumn<QString>("k2Text");
        QTest::addColumn<QString>("k1Caption");  // of shown labels
        QTest::addColumn<QString>("k2Caption");
        // Typed first: subgrade K1 50 ksi (344.75 MPa), K2 .5; base 30 ksi (206.85 MPa), .6;
        // subbase 20 ksi (137.9 MPa), .45.
        for (const bool metric : {false, true}) {
            // The unit shown in the K1 captions, and the K1 texts typed in the form's units.
            // 344.75, 206.85 and 137.9 MPa divided by 6.895 give 50, 30 and 20 ksi.
            const QString u = metric ? "MPa" : "ksi";
            const QString sg = metric ? "344.75" : "50", bs = metric ? "206.85" : "30", sb = metric ? "137.9" : "20";
            // Prefixes each row name with its unit system and pushes metric as the first column.
            // Returning the QTestData reference lets the remaining columns chain on.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", metric ? "metric" : "US", name) << metric;
            };
            // FINE and GRANULAR keep the typed boxes, store K1 back in ksi (50) with K2 as typed,
            // and label the boxes with the padded "-F" and "-G" captions.
            row("subgrade FINE") << int(Subgrade) << 0 << 4 << 3 << 1 << 50.0 << 0.5 << true << sg << "0.5"
                                 << "K1-F (" + u + ") " << "K2-F       ";
            row("subgrade GRANULAR") << int(Subgrade) << 1 << 4 << 2 << 2 << 50.0 << 0.5 << true << sg << "0.5"
                                     << "K1-G (" + u + ") " << "K2-G       ";
            // LINEAR zeroes the pair, empties and hides the boxes, and sets blank labels. It
            // writes code 0 and number 3.
            row("subgrade LINEAR") << int(Subgrade) << 2 << 4 << 0 << 3 << 0.0 << 0.0 << false << "" << ""
                                   << " " << " ";
            row("base GRANULAR") << int(BaseLayer) << 0 << 2 << 2 << 1 << 30.0 << 0.6 << true << bs << "0.6"
                                 << "K1 (" + u + ")" << "K2";
            // GRAN. (LINEAR) and CEMENT T.B. zero the base pair and empty and hide the boxes. An
            // empty caption column means the captions are not compared.
            row("base GRAN. (LINEAR)") << int(BaseLayer) << 1 << 2 << 0 << 2 << 0.0 << 0.0 << false << "" << ""
                                       << "" << "";
            row("base CEMENT T.B.") << int(BaseLayer) << 2 << 2 << 4 << 3 << 0.0 << 0.0 << false << "" << ""
                                    << "" << "";
            // BITUMEN T.B. stores 11 and 5 whatever was typed, and writes them into the hidden
            // boxes as plain "11" and "5". Both unit systems get the same unconverted numbers.
            row("base BITUMEN T.B.") << int(BaseLayer) << 3 << 2 << 5 << 4 << 11.0 << 5.0 << false << "11" << "5"
                                     << "" << "";
            row("subbase GRANULAR") << int(SubbaseLayer) << 0 << 3 << 2 << 1 << 20.0 << 0.45 << true << sb
                                    << "0.45" << "K1 (" + u + ")" << "K2";
            row("subbase GRAN. (LINEAR)") << int(SubbaseLayer) << 1 << 3 << 0 << 2 << 0.0 << 0.0 << false << ""
                                          << "" << "" << "";
        }
    }

    void typeChoiceStores() {
        QFETCH(bool, metric);
        QFETCH(int, layer);
        QFETCH(int, choice);
        QFETCH(int, element);
        QFETCH(int, code);
        QFETCH(int, number);
        QFETCH(double, k1);
        QFETCH(double, k2);
        QFETCH(bool, boxesShown);
        QFETCH(QString, k1Text);
        QFETCH(QString, k2Text);
        QFETCH(QString, k1Caption);
        QFETCH(QString, k2Caption);
        // Five layers give every layer an element and let a subbase choice take effect; with four
        // it does nothing (see subbaseChoiceNeedsFiveLayers).
        setStructure(BsAndSbs, metric);
        frmmat& f = mat(metric);
        // The same texts as the data rows, so the FINE and GRANULAR rows can expect the boxes to
        // keep them.
        const QString typed[3][2] = {{metric ? "344.75" : "50", "0.5"},
                                     {metric ? "206.85" : "30", "0.6"},
                                     {metric ? "137.9" : "20", "0.45"}};
        // Typing before choosing stores a pair first. The choice then shows what it keeps, clears
        // or overwrites.
        type(boxes(f, layer)[0], typed[layer][0]);
        type(boxes(f, layer)[1], typed[layer][1]);

        option(f, layer, choice)->setValue(true);

        auto& data = projectData();
        // The code lands in the element fixed by the five-layer structure.
        QCOMPARE(data.PavementLayers.LayerMaterial[element], Value(code));
        const Value& no = layer == Subgrade ? data.SubgradeMaterialNo
                          : layer == BaseLayer ? data.BaseMaterialNo
                                               : data.SubbaseMaterialNo;
        QCOMPARE(no, Value(number));
        CHECK_NEAR(pair(layer)[0], k1);
        CHECK_NEAR(pair(layer)[1], k2);
        // The boxes and both labels are hidden exactly when the row says the boxes are not shown.
        for (TextBox* b : boxes(f, layer)) QCOMPARE(b->isHidden(), !boxesShown);
        QCOMPARE(boxes(f, layer)[0]->text(), k1Text);
        QCOMPARE(boxes(f, layer)[1]->text(), k2Text);
        QCOMPARE(f.Label1[layer]->isHidden(), !boxesShown);
        QCOMPARE(f.Label2[layer]->isHidden(), !boxesShown);
        if (!k1Caption.isEmpty()) {
            QCOMPARE(f.Label1[layer]->Caption(), k1Caption);
            QCOMPARE(f.Label2[layer]->Caption(), k2Caption);
        }
        // No other layer's code, number or pair moved.
        for (int other = 0; other < 3; ++other) {
            if (other == layer) continue;
            // isEmpty separates a never-stored Value from a stored 0, which any box change in that
            // layer would have written.
            QVERIFY(pair(other)[0].isEmpty() && pair(other)[1].isEmpty());
        }
    }

    // After LINEAR has emptied and zeroed everything, FINE brings the boxes back empty rather than
    // with 8 and 0.4. The pair stays 0, and code 3 and number 1 go to element 4.
    void linearThenFineAgain() {
        setStructure(BsAndSbs);
        frmmat& f = mat(false);
        f.Option1[0]->setValue(true);
        type(f.Text1[0], "8");
        type(f.Text1[1], "0.4");
        f.Option1[2]->setValue(true);
        f.Option1[0]->setValue(true);
        // Visible again, but LINEAR's emptying is not undone.
        QVERIFY(!f.Text1[0]->isHidden() && f.Text1[0]->text().isEmpty() && f.Text1[1]->text().isEmpty());
        QCOMPARE(f.Label1[0]->Caption(), QString("K1-F (ksi) "));
        QCOMPARE(f.Label2[0]->Caption(), QString("K2-F       "));
        QCOMPARE(projectData().PavementLayers.SubgradeK[0], Value(0));
        QCOMPARE(projectData().PavementLayers.SubgradeK[1], Value(0));
        QCOMPARE(projectData().PavementLayers.LayerMaterial[4], Value(3));
        QCOMPARE(projectData().SubgradeMaterialNo, Value(1));
    }

    // The element a choice writes follows the layer count that setStructure recorded, not a fixed
    // slot per layer.
    void sectionSizeDecidesTheElement() {
        // "BS ONLY": the subgrade is element 3, the base element 2.
        setStructure(BsOnly);
        frmmat& f = mat(false);
        // FINE's code 3 goes to element 3 and CEMENT T.B.'s code 4 to element 2 in a four-layer
        // section.
        f.Option1[0]->setValue(true);
        f.Option2[2]->setValue(true);
        const auto& material = projectData().PavementLayers.LayerMaterial;
        QCOMPARE(material[3], Value(3));
        QCOMPARE(material[2], Value(4));
        // "FULL AC": the subgrade is element 2; a base choice writes no element but still its
        // number, pair and controls.
        setStructure(FullAc);
        // With three layers the subgrade's GRANULAR code 2 takes element 2.
        f.Option1[1]->setValue(true);
        QCOMPARE(material[2], Value(2));
        // The bitumen base leaves element 2 holding the subgrade's code, yet still stores number
        // 4, the 11/5 pair and the "11" text.
        f.Option2[3]->setValue(true);
        QCOMPARE(material[2], Value(2));
        QCOMPARE(projectData().BaseMaterialNo, Value(4));
        QCOMPARE(projectData().PavementLayers.BaseK[0], Value(11));
        QCOMPARE(f.Text2[0]->text(), QString("11"));
    }

    // With four layers a subbase choice changes nothing in the project data, and comparing the
    // whole ProjectData catches any stored field. The controls keep their state too: GRAN.
    // (LINEAR) neither hides the boxes nor changes the default "K1 (ksi)" caption.
    void subbaseChoiceNeedsFiveLayers() {
        setStructure(BsOnly);
        frmmat& f = mat(false);
        const ProjectData before = projectData();
        f.Option3[1]->setValue(true);
        QVERIFY(projectData() == before);
        QVERIFY(!f.Text3[0]->isHidden());
        QCOMPARE(f.Label1[SubbaseLayer]->Caption(), QString("K1 (ksi)"));
    }

    // ------------------------------------------------------------ K boxes

    void kBoxStoresThePair_data() {
        // Each box stores the leading number of its text after leading blanks, or 0 when there is
        // none. In metric only K1 is divided by 6.895, so 68.95 gives 10, 206.85 gives 30 and
        // "344.75 MPa" gives 50, while K2 0.45 stays 0.45.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("US K1 as typed") << false << int(Subgrade) << 0 << "12" << 12.0;
        QTest::newRow("US leading number") << false << int(BaseLayer) << 0 << "12abc" << 12.0;
        QTest::newRow("US blank first") << false << int(SubbaseLayer) << 0 << " 1.5" << 1.5;
        QTest::newRow("US no number") << false << int(Subgrade) << 1 << "abc" << 0.0;
        QTest::newRow("US K2") << false << int(BaseLayer) << 1 << "0.45" << 0.45;
        QTest::newRow("metric subgrade K1 MPa") << true << int(Subgrade) << 0 << "68.95" << 10.0;
        QTest::newRow("metric base K1 MPa") << true << int(BaseLayer) << 0 << "206.85" << 30.0;
        QTest::newRow("metric subbase K1 MPa") << true << int(SubbaseLayer) << 0 << "137.9" << 20.0;
        QTest::newRow("metric K1 leading number") << true << int(Subgrade) << 0 << "344.75 MPa" << 50.0;
        QTest::newRow("metric K2 never converted") << true << int(Subgrade) << 1 << "0.45" << 0.45;
        QTest::newRow("metric base K2") << true << int(BaseLayer) << 1 << "0.6" << 0.6;
    }

    void kBoxStoresThePair() {
        QFETCH(bool, metric);
        QFETCH(int, layer);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        // No structure or choice is set: typing alone stores the pair.
        frmmat& f = mat(metric);
        type(boxes(f, layer)[index], typed);
        CHECK_NEAR(pair(layer)[index], stored);
        CHECK_NEAR(pair(layer)[1 - index], 0.0);  // the other box, empty, is stored too
        // Clearing the box by hand stores 0.
        type(boxes(f, layer)[index], "");
        // A box cleared by hand stores the number 0, not an empty Value.
        QCOMPARE(pair(layer)[index], Value(0));
    }

    // A change in either box re-reads both. K1 forced to 99 by hand returns to 12, read from
    // "12abc", as soon as K2 is typed.
    void eitherBoxStoresBoth() {
        frmmat& f = mat(false);
        type(f.Text1[0], "12abc");
        projectData().PavementLayers.SubgradeK[0] = 99;
        type(f.Text1[1], "5");
        QCOMPARE(projectData().PavementLayers.SubgradeK[0], Value(12));
        QCOMPARE(projectData().PavementLayers.SubgradeK[1], Value(5));
    }

    // Choosing GRANULAR re-reads the boxes even after the pair was cleared: 68.95 MPa / 6.895
    // gives 10 ksi, and K2 stays 0.45.
    void metricSubgradeChoiceConvertsK1() {
        setStructure(BsAndSbs, true);
        frmmat& f = mat(true);
        type(f.Text1[0], "68.95");
        type(f.Text1[1], "0.45");
        projectData().PavementLayers.SubgradeK = {};
        f.Option1[1]->setValue(true);
        CHECK_NEAR(projectData().PavementLayers.SubgradeK[0], 10.0);
        CHECK_NEAR(projectData().PavementLayers.SubgradeK[1], 0.45);
    }

    // ------------------------------------------------------------ bitumen-treated base

    void bitumenBaseKeepsElevenAndFive_data() { testing::addUnitSystemRows(); }

    // Runs once per unit system: the bitumen-treated base forces 11 and 5 and hides the boxes in
    // both.
    void bitumenBaseKeepsElevenAndFive() {
        QFETCH(bool, metric);
        setStructure(BsAndSbs, metric);
        frmmat& f = mat(metric);
        f.Option2[3]->setValue(true);
        QCOMPARE(projectData().PavementLayers.BaseK[0], Value(11));
        QCOMPARE(projectData().PavementLayers.BaseK[1], Value(5));
        QVERIFY(f.Text2[0]->isHidden() && f.Text2[1]->isHidden());
        // A change of the hidden boxes while it is chosen is taken as read, in both systems.
        type(f.Text2[0], "12");
        // The metric twin stores 12 too: no MPa conversion while the bitumen base is chosen.
        QCOMPARE(projectData().PavementLayers.BaseK[0], Value(12));
        // Puts "11" back so that the GRANULAR step below finds 11 in the box.
        type(f.Text2[0], "11");

        // Back to "GRANULAR": the boxes reappear with 11 and 5 and the pair stays until a box changes.
        f.Option2[0]->setValue(true);
        QVERIFY(!f.Text2[0]->isHidden());
        QCOMPARE(f.Text2[0]->text(), QString("11"));
        QCOMPARE(f.Text2[1]->text(), QString("5"));
        // GRANULAR does not re-read the boxes here, so the pair keeps the bitumen 11. In metric
        // the box then reads as 11 MPa, which Next converts (see
        // metricNextAfterBitumenThenGranularConverts).
        QCOMPARE(projectData().PavementLayers.BaseK[0], Value(11));
        QCOMPARE(projectData().PavementLayers.LayerMaterial[2], Value(2));
        QCOMPARE(projectData().BaseMaterialNo, Value(1));
    }

    // ------------------------------------------------------------ layout by structure

    void layoutByStructure_data() {
        // flags are written to StructureOption with -1 on the chosen structure. The "none" row
        // (all 0) lays out like five layers and empties nothing.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("subbaseShown");
        QTest::addColumn<bool>("baseShown");
        QTest::addColumn<bool>("subbaseEmptied");
        QTest::addColumn<bool>("baseEmptied");
        for (const bool metric : {false, true}) {
            const char* m = metric ? "metric" : "US";
            QTest::addRow("%s BS AND SBS", m) << metric << QList<int>{-1, 0, 0} << true << true << false << false;
            QTest::addRow("%s BS ONLY", m) << metric << QList<int>{0, -1, 0} << false << true << true << false;
            QTest::addRow("%s FULL AC", m) << metric << QList<int>{0, 0, -1} << false << false << true << true;
            QTest::addRow("%s none", m) << metric << QList<int>{0, 0, 0} << true << true << false << false;
        }
    }

    void layoutByStructure() {
        QFETCH(bool, metric);
        QFETCH(QList<int>, flags);
        QFETCH(bool, subbaseShown);
        QFETCH(bool, baseShown);
        QFETCH(bool, subbaseEmptied);
        QFETCH(bool, baseEmptied);
        // Starting from five layers shows every frame, so all three layers can be filled before
        // the layout changes.
        setStructure(BsAndSbs, metric);
        frmmat& f = mat(metric);
        f.Option1[0]->setValue(true);
        f.Option2[0]->setValue(true);
        f.Option3[0]->setValue(true);
        // Every box gets "7", so an emptied box is easy to tell from a kept one.
        for (auto* b : {f.Text1[0], f.Text1[1], f.Text2[0], f.Text2[1], f.Text3[0], f.Text3[1]}) type(b, "7");

        // The flags are written directly, and the pavement form is set to match. indexOf(-1) is -1
        // for the "none" row, which leaves all of its options unset.
        for (int i = 0; i < 3; ++i) projectData().PavementLayers.StructureOption[i] = flags[i];
        choosePavementStructure(static_cast<int>(flags.indexOf(-1)), metric);
        f.Show();  // activation lays the form out

        // The rows show Frame6 as the subbase, Frame5 as the base and Frame4 as the subgrade. The
        // subgrade frame is shown in every structure.
        QCOMPARE(f.Frame6->isHidden(), !subbaseShown);
        QCOMPARE(f.Frame5->isHidden(), !baseShown);
        QVERIFY(!f.Frame4->isHidden());
        // A hidden layer loses its first option and its box texts, while the subgrade keeps its
        // choice and its "7".
        QCOMPARE(f.Option3[0]->Value(), !subbaseEmptied);
        QCOMPARE(f.Text3[0]->text().isEmpty() && f.Text3[1]->text().isEmpty(), subbaseEmptied);
        QCOMPARE(f.Option2[0]->Value(), !baseEmptied);
        QCOMPARE(f.Text2[0]->text().isEmpty() && f.Text2[1]->text().isEmpty(), baseEmptied);
        QVERIFY(f.Option1[0]->Value());
        QCOMPARE(f.Text1[0]->text(), QString("7"));
        // Emptied boxes store their layer's pair (0, 0).
        if (subbaseEmptied) QCOMPARE(projectData().PavementLayers.SubbaseK[0], Value(0));
        if (baseEmptied) QCOMPARE(projectData().PavementLayers.BaseK[0], Value(0));
    }

    // Choices cleared by FULL AC do not come back: returning to five layers shows both frames with
    // no option set. Each Show runs the activation layout again, which is why the form is hidden
    // in between.
    void backToFiveLayersShowsEmptyChoices() {
        setStructure(BsAndSbs);
        frmmat& f = mat(false);
        f.Option2[0]->setValue(true);
        f.Option3[0]->setValue(true);
        setStructure(FullAc);
        f.Show();
        f.Hide();
        setStructure(BsAndSbs);
        f.Show();
        QVERIFY(!f.Frame5->isHidden() && !f.Frame6->isHidden());
        for (auto* o : f.Option2) QVERIFY(!o->Value());
        for (auto* o : f.Option3) QVERIFY(!o->Value());
    }

    // ------------------------------------------------------------ restore at load

    void startsEmptyWhenCounterReachesOne() {
        // Only the pavement form has been created, so the counter is still at its start-up value.
        // Creating the materials form brings it to 1 and restores nothing, although element 3 and
        // SubgradeK hold data. All three frames show, even under BsOnly, because the layout runs
        // only at activation.
        setStructure(BsOnly);
        projectData().PavementLayers.LayerMaterial[3] = 3;
        projectData().PavementLayers.SubgradeK = {5, 0.5};
        frmmat& f = mat(false);
        QCOMPARE(sharedState().MatLoadCount, Value(1));
        for (auto* o : f.Option1) QVERIFY(!o->Value());
        QVERIFY(f.Text1[0]->text().isEmpty());
        QVERIFY(!f.Frame6->isHidden() && !f.Frame5->isHidden() && !f.Frame4->isHidden());
    }

    // With the counter at 1, creation restores each layer's option from its element's code, writes
    // the pairs into the boxes and raises the counter to 2. Codes 3, 2 and 0 give FINE, GRANULAR
    // and GRAN. (LINEAR). Restored numbers show a leading blank and no leading zero, such as " 5"
    // and " .5".
    void restoresFiveLayers() {
        setStructure(BsAndSbs);
        auto& layers = projectData().PavementLayers;
        layers.LayerMaterial[4] = 3;
        layers.LayerMaterial[2] = 2;
        layers.LayerMaterial[3] = 0;
        layers.SubgradeK = {5, 0.5};
        layers.BaseK = {30, 0.6};
        layers.SubbaseK = {20, 0.45};
        sharedState().MatLoadCount = 1;  // the pavement form was created
        frmmat& f = mat(false);
        QCOMPARE(sharedState().MatLoadCount, Value(2));
        QVERIFY(f.Option1[0]->Value());
        QVERIFY(f.Option2[0]->Value());
        QVERIFY(f.Option3[1]->Value());
        QCOMPARE(f.Text1[0]->text(), QString(" 5"));
        QCOMPARE(f.Text1[1]->text(), QString(" .5"));
        QCOMPARE(f.Text2[0]->text(), QString(" 30"));
        QCOMPARE(f.Text2[1]->text(), QString(" .6"));
        QVERIFY(f.Text3[0]->text().isEmpty() && f.Text3[0]->isHidden());  // "GRAN. (LINEAR)" empties them
        QCOMPARE(layers.SubgradeK[0], Value(5));
        QCOMPARE(layers.SubgradeK[1], Value(0.5));
        QCOMPARE(layers.BaseK[0], Value(30));
        QCOMPARE(layers.BaseK[1], Value(0.6));
        // GRAN. (LINEAR) on the subbase zeroes the pair although 20 was stored.
        QCOMPARE(layers.SubbaseK[0], Value(0));
        QCOMPARE(f.Label1[0]->Caption(), QString("K1-F (ksi) "));
    }

    // Under BsOnly the subbase frame hides, and its stored 20 and 0.45 are cleared to 0. Subgrade
    // code 2 restores GRANULAR and base code 5 restores BITUMEN T.B.
    void restoresFourLayers() {
        setStructure(BsOnly);
        auto& layers = projectData().PavementLayers;
        layers.LayerMaterial[3] = 2;
        layers.LayerMaterial[2] = 5;
        layers.SubgradeK = {8, 0.4};
        layers.BaseK = {11, 5};
        layers.SubbaseK = {20, 0.45};
        sharedState().MatLoadCount = 1;
        frmmat& f = mat(false);
        QVERIFY(f.Frame6->isHidden() && !f.Frame5->isHidden() && !f.Frame4->isHidden());
        QVERIFY(!f.Option3[0]->Value() && !f.Option3[1]->Value());
        QVERIFY(f.Text3[0]->text().isEmpty() && f.Text3[1]->text().isEmpty());
        QCOMPARE(layers.SubbaseK[0], Value(0));
        QCOMPARE(layers.SubbaseK[1], Value(0));
        QVERIFY(f.Option1[1]->Value());
        QCOMPARE(f.Text1[0]->text(), QString(" 8"));
        QVERIFY(f.Option2[3]->Value());
        // The bitumen text is written as plain "11", without the leading blank that other restored
        // numbers get.
        QCOMPARE(f.Text2[0]->text(), QString("11"));
        QCOMPARE(layers.BaseK[0], Value(11));
        QCOMPARE(layers.BaseK[1], Value(5));
    }

    // Element 2, the subgrade's element in three layers, holds code 0, which restores LINEAR.
    void restoresThreeLayers() {
        setStructure(FullAc);
        auto& layers = projectData().PavementLayers;
        layers.LayerMaterial[2] = 0;
        layers.SubgradeK = {6, 0.3};
        sharedState().MatLoadCount = 1;
        frmmat& f = mat(false);
        QVERIFY(f.Frame6->isHidden() && f.Frame5->isHidden() && !f.Frame4->isHidden());
        // Filled first, then "LINEAR" empties and hides them.
        QVERIFY(f.Option1[2]->Value());
        QVERIFY(f.Text1[0]->text().isEmpty() && f.Text1[0]->isHidden());
        QCOMPARE(layers.SubgradeK[0], Value(0));
        for (auto* o : f.Option2) QVERIFY(!o->Value());
    }

    // Codes that match none of a layer's options leave the base and subbase unchosen, but the
    // subgrade falls back to LINEAR.
    void restoreCodesWithoutAnOption() {
        setStructure(BsAndSbs);
        auto& layers = projectData().PavementLayers;
        layers.LayerMaterial[4] = 4;  // no subgrade option: "LINEAR"
        layers.LayerMaterial[2] = 3;  // no base option
        layers.LayerMaterial[3] = 5;  // no subbase option
        sharedState().MatLoadCount = 1;
        frmmat& f = mat(false);
        QVERIFY(f.Option1[2]->Value());
        for (auto* o : f.Option2) QVERIFY(!o->Value());
        for (auto* o : f.Option3) QVERIFY(!o->Value());
        // Nothing stored at all shows "LINEAR" for the subgrade too.
        forms().clear();
        layers.LayerMaterial = {};
        sharedState().MatLoadCount = 1;
        QVERIFY(mat(false).Option1[2]->Value());
        for (auto* o : mat(false).Option2) QVERIFY(!o->Value());
    }

    // With no flag set, the restore follows NumLayers 5 and SubgradeIndex 4. Subgrade code 2
    // restores GRANULAR with " 9", yet the base stays unchosen and empty although element 2 holds
    // 2.
    void restoreWithoutOrWithSeveralFlags() {
        auto& layers = projectData().PavementLayers;
        layers.StructureOption = {0, 0, 0};
        layers.NumLayers = 5;
        layers.SubgradeIndex = 4;
        layers.LayerMaterial[4] = 2;
        layers.LayerMaterial[2] = 2;
        layers.SubgradeK = {9, 0.2};
        layers.BaseK = {30, 0.6};
        sharedState().MatLoadCount = 1;
        frmmat& f = mat(false);
        QVERIFY(f.Option1[1]->Value());
        QCOMPARE(f.Text1[0]->text(), QString(" 9"));
        QVERIFY(f.Text2[0]->text().isEmpty());
        for (auto* o : f.Option2) QVERIFY(!o->Value());

        // "BS ONLY" wins over "FULL AC", which wins over "BS AND SBS".
        forms().clear();
        layers.StructureOption = {-1, -1, -1};
        sharedState().MatLoadCount = 1;
        // Each case builds a fresh form with the counter at 1, and only the frames are compared.
        QVERIFY(mat(false).Frame6->isHidden() && !mat(false).Frame5->isHidden());
        forms().clear();
        layers.StructureOption = {-1, 0, -1};
        sharedState().MatLoadCount = 1;
        QVERIFY(mat(false).Frame6->isHidden() && mat(false).Frame5->isHidden());
    }

    // The metric twin shows stored ksi multiplied by 6.895: 10 becomes " 68.95" and 20 becomes "
    // 137.9", while K2 stays " .45". The restore stores K1 back in ksi, so CHECK_NEAR allows for
    // the round trip through MPa.
    void metricRestoreShowsMpa() {
        setStructure(BsAndSbs);
        auto& layers = projectData().PavementLayers;
        layers.LayerMaterial[4] = 2;
        layers.LayerMaterial[2] = 5;
        layers.LayerMaterial[3] = 2;
        layers.SubgradeK = {10, 0.45};
        layers.BaseK = {11, 5};
        layers.SubbaseK = {20, 0.5};
        sharedState().MatLoadCount = 1;
        frmmat& f = mat(true);
        // Restore fills the boxes before the layout; the structure here comes from the flags that
        // setStructure wrote.
        QCOMPARE(f.Text1[0]->text(), QString(" 68.95"));
        QCOMPARE(f.Text1[1]->text(), QString(" .45"));
        QCOMPARE(f.Text3[0]->text(), QString(" 137.9"));
        QCOMPARE(f.Label1[0]->Caption(), QString("K1-G (MPa) "));
        QCOMPARE(f.Label1[2]->Caption(), QString("K1 (MPa)"));
        CHECK_NEAR(layers.SubgradeK[0], 10.0);
        QCOMPARE(layers.SubgradeK[1], Value(0.45));
        CHECK_NEAR(layers.SubbaseK[0], 20.0);
        // The bitumen-treated base ends at 11 and 5, not converted.
        QCOMPARE(layers.BaseK[0], Value(11));
        QCOMPARE(layers.BaseK[1], Value(5));
    }

    // ------------------------------------------------------------ Next

    void nextChecks_data() {
        // The numbered groups follow the order of Next's checks. A choice of -1 leaves every
        // option of that layer unset. Passing means the models form opens and this form hides.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        QTest::addColumn<int>("subgrade");  // option, -1 none
        QTest::addColumn<QStringList>("subgradeK");  // typed after the choice; empty list: nothing typed
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("baseK");
        QTest::addColumn<int>("subbase");
        QTest::addColumn<QStringList>("subbaseK");
        QTest::addColumn<bool>("passes");
        // k is a complete pair; none types nothing, leaving whatever the choice or layout left in
        // the boxes.
        const QStringList k = {"10", "0.5"}, none;
        for (const bool metric : {false, true}) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", metric ? "metric" : "US", name) << metric;
            };
            row("complete five layers") << 0 << 0 << k << 0 << k << 0 << k << true;
            // 1. five layers: a type for base, subgrade and subbase
            row("1 no base type") << 0 << 0 << k << -1 << k << 0 << k << false;
            row("1 no subgrade type") << 0 << -1 << k << 0 << k << 0 << k << false;
            row("1 no subbase type") << 0 << 0 << k << 0 << k << -1 << k << false;
            // 2. four layers: base and subgrade; the subbase is not looked at
            row("2 no base type") << 1 << 0 << k << -1 << k << -1 << none << false;
            row("2 no subgrade type") << 1 << -1 << k << 0 << k << -1 << none << false;
            row("2 complete") << 1 << 0 << k << 0 << k << -1 << none << true;
            // 3. three layers: the subgrade only
            row("3 no subgrade type") << 2 << -1 << k << -1 << none << -1 << none << false;
            row("3 complete") << 2 << 1 << k << -1 << none << -1 << none << true;
            // 4. the subgrade boxes unless "LINEAR", whatever the structure
            row("4 subgrade K2 empty") << 2 << 0 << QStringList{"10", ""} << -1 << none << -1 << none << false;
            row("4 subgrade K1 empty") << 0 << 1 << QStringList{"", "0.5"} << 0 << k << 0 << k << false;
            row("4 linear subgrade") << 2 << 2 << none << -1 << none << -1 << none << true;
            // 5. five layers: the subbase boxes unless "GRAN. (LINEAR)"
            row("5 subbase K1 empty") << 0 << 0 << k << 0 << k << 0 << QStringList{"", "0.5"} << false;
            row("5 linear subbase") << 0 << 0 << k << 0 << k << 1 << none << true;
            // 6. not three layers: the base boxes unless "GRAN. (LINEAR)" or "CEMENT T.B."
            row("6 base K2 empty") << 1 << 0 << k << 0 << QStringList{"30", ""} << -1 << none << false;
            row("6 linear base") << 1 << 0 << k << 1 << none << -1 << none << true;
            row("6 cement base") << 0 << 0 << k << 2 << none << 0 << k << true;
            row("6 bitumen base") << 1 << 0 << k << 3 << none << -1 << none << true;
            // Blanks and texts without a number pass.
            row("blanks pass") << 0 << 0 << QStringList{" ", "abc"} << 0 << k << 0 << k << true;
        }
    }

    void nextChecks() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(int, subgrade);
        QFETCH(QStringList, subgradeK);
        QFETCH(int, base);
        QFETCH(QStringList, baseK);
        QFETCH(int, subbase);
        QFETCH(QStringList, subbaseK);
        QFETCH(bool, passes);
        // Sets both the pavement form's choice and the flags; Next reads the former (see the next
        // test).
        setStructure(structure, metric);
        frmmat& f = mat(metric);
        // Shown before the choices, so the activation layout, which empties hidden layers, runs
        // first and cannot undo them.
        f.Show();
        const int choices[3] = {subgrade, base, subbase};
        const QStringList typed[3] = {subgradeK, baseK, subbaseK};
        for (int layer = 0; layer < 3; ++layer) {
            // Choices come before typing because a choice can empty the boxes (LINEAR) or fill
            // them (BITUMEN T.B.).
            if (choices[layer] >= 0) option(f, layer, choices[layer])->setValue(true);
            for (int i = 0; i < typed[layer].size(); ++i) type(boxes(f, layer)[i], typed[layer][i]);
        }
        // Next stores the pairs from the boxes: make them differ first.
        for (int layer = 0; layer < 3; ++layer) pair(layer) = {-1, -1};
        // The snapshot is taken after the pairs are set to -1, so a failed Next is shown to store
        // nothing at all.
        const ProjectData before = projectData();

        // A failing row scripts exactly one Retry answer, and Retry leaves the form shown.
        if (!passes) ui.script().expectMsgBox(kGap, vbRetryCancel, "Data Entry Error", vbRetry);
        const bool modelsShown = modelsShownBy(metric, [&] { f.Command1->click(); });

        QCOMPARE(modelsShown, passes);
        QCOMPARE(f.isVisible(), !passes);
        if (!passes) {
            QVERIFY(projectData() == before);
            return;
        }
        // After a pass every K1 is a non-negative number, with no -1 left. That includes layers
        // the structure hides, so Next stores all three pairs.
        for (int layer = 0; layer < 3; ++layer) QVERIFY(pair(layer)[0].isNumber() && pair(layer)[0].number() >= 0);
    }

    // Next judges the layers by the structure chosen on the pavement form, not by the flags in the
    // project's data (which hold the start-up "BS AND SBS" until a structure is chosen).
    void nextReadsTheStructureFromThePavementForm_data() {
        // With a subgrade and a base filled in and nothing on the subbase, the result shows
        // whether a subbase is required. "None chosen" passes although the flags say BS AND SBS.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("chosen");          // on the pavement form, -1 none
        QTest::addColumn<QList<int>>("flags");    // StructureOption
        QTest::addColumn<bool>("passes");         // with a subgrade and a base, and no subbase
        for (const bool metric : {false, true}) {
            const char* m = metric ? "metric" : "US";
            QTest::addRow("%s none chosen, start-up flags", m) << metric << -1 << QList<int>{-1, 0, 0} << true;
            QTest::addRow("%s BS ONLY chosen, stale flags", m) << metric << int(BsOnly) << QList<int>{-1, 0, 0} << true;
            QTest::addRow("%s BS AND SBS chosen, stale flags", m) << metric << int(BsAndSbs) << QList<int>{0, -1, 0}
                                                                  << false;
        }
    }

    void nextReadsTheStructureFromThePavementForm() {
        QFETCH(bool, metric);
        QFETCH(int, chosen);
        QFETCH(QList<int>, flags);
        QFETCH(bool, passes);
        // The structure is chosen only on the pavement form and the flags are written separately,
        // so the two can disagree. NumLayers stays as init left it.
        choosePavementStructure(chosen, metric);
        for (int i = 0; i < 3; ++i) projectData().PavementLayers.StructureOption[i] = flags[i];
        frmmat& f = mat(metric);
        f.Show();
        f.Option1[0]->setValue(true);
        f.Option2[0]->setValue(true);
        for (auto* b : {f.Text1[0], f.Text2[0]}) type(b, "10");
        for (auto* b : {f.Text1[1], f.Text2[1]}) type(b, "0.5");

        if (!passes) ui.script().expectMsgBox(kGap, vbRetryCancel, "Data Entry Error", vbRetry);
        QCOMPARE(modelsShownBy(metric, [&] { f.Command1->click(); }), passes);
    }

    // Next reads the boxes the same way a box change does: the leading number, 0 for blanks or no
    // number, and metric K1 divided by 6.895. The bitumen base keeps 11 and 5 unconverted in
    // metric too.
    void nextStoresThePairs_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("typed");  // subgrade K1, K2, base K1, K2, subbase K1, K2
        QTest::addColumn<QList<double>>("stored");  // SubgradeK, BaseK, SubbaseK
        QTest::newRow("US granular") << false << 0 << QStringList{"50", "0.5", "30", "0.6", "20", "0.45"}
                                     << QList<double>{50, 0.5, 30, 0.6, 20, 0.45};
        QTest::newRow("US as read") << false << 0 << QStringList{"12abc", " ", "30", "0.6", "x", "0.45"}
                                    << QList<double>{12, 0, 30, 0.6, 0, 0.45};
        QTest::newRow("metric granular") << true << 0 << QStringList{"344.75", "0.5", "206.85", "0.6", "137.9", "0.45"}
                                         << QList<double>{50, 0.5, 30, 0.6, 20, 0.45};
        QTest::newRow("US linear base") << false << 1 << QStringList{"50", "0.5", "", "", "20", "0.45"}
                                        << QList<double>{50, 0.5, 0, 0, 20, 0.45};
        QTest::newRow("metric cement base") << true << 2 << QStringList{"344.75", "0.5", "", "", "137.9", "0.45"}
                                            << QList<double>{50, 0.5, 0, 0, 20, 0.45};
        QTest::newRow("US bitumen base") << false << 3 << QStringList{"50", "0.5", "11", "5", "20", "0.45"}
                                         << QList<double>{50, 0.5, 11, 5, 20, 0.45};
        QTest::newRow("metric bitumen base") << true << 3 << QStringList{"344.75", "0.5", "11", "5", "137.9", "0.45"}
                                             << QList<double>{50, 0.5, 11, 5, 20, 0.45};
    }

    void nextStoresThePairs() {
        QFETCH(bool, metric);
        QFETCH(int, base);
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, stored);
        setStructure(BsAndSbs, metric);
        frmmat& f = mat(metric);
        // GRANULAR subgrade and GRANULAR subbase keep their boxes shown, so every typed text
        // reaches Next.
        f.Option1[1]->setValue(true);
        f.Option2[base]->setValue(true);
        f.Option3[0]->setValue(true);
        const std::array<TextBox*, 6> all = {f.Text1[0], f.Text1[1], f.Text2[0], f.Text2[1], f.Text3[0], f.Text3[1]};
        // Typing after the choices replaces what a choice wrote; the bitumen rows retype "11" and
        // "5" unchanged.
        for (int i = 0; i < 6; ++i) type(all[i], typed[i]);
        // Set to -1 so that only Next's store can produce the expected values.
        for (int layer = 0; layer < 3; ++layer) pair(layer) = {-1, -1};
        QVERIFY(modelsShownBy(metric, [&] { f.Command1->click(); }));
        const auto& l = projectData().PavementLayers;
        CHECK_NEAR(l.SubgradeK[0], stored[0]);
        CHECK_NEAR(l.SubgradeK[1], stored[1]);
        CHECK_NEAR(l.BaseK[0], stored[2]);
        CHECK_NEAR(l.BaseK[1], stored[3]);
        CHECK_NEAR(l.SubbaseK[0], stored[4]);
        CHECK_NEAR(l.SubbaseK[1], stored[5]);
    }

    void metricNextAfterBitumenThenGranularConverts() {
        // "GRANULAR" after "BITUMEN T.B." shows 11 and 5 in the boxes, now K1 in MPa.
        setStructure(BsOnly, true);
        frmmat& f = mat(true);
        // A LINEAR subgrade under BsOnly needs no boxes, so Next's checks hinge on the base alone.
        f.Option1[2]->setValue(true);
        f.Option2[3]->setValue(true);
        // GRANULAR brings the base boxes back showing "11" and "5", while the pair still holds the
        // bitumen 11.
        f.Option2[0]->setValue(true);
        QCOMPARE(projectData().PavementLayers.BaseK[0], Value(11));
        QVERIFY(modelsShownBy(true, [&] { f.Command1->click(); }));
        // Next reads the "11" as MPa: 11 / 6.895 ≈ 1.595 ksi. K2 stays 5.
        CHECK_NEAR(projectData().PavementLayers.BaseK[0], 11 / 6.895);
        QCOMPARE(projectData().PavementLayers.BaseK[1], Value(5));
    }

    // A press shows a single message even when several checks fail. messages() counts every
    // message shown so far in the session.
    void oneGapBoxPerPress() {
        setStructure(BsAndSbs);
        frmmat& f = mat(false);
        f.Show();
        f.Option1[0]->setValue(true);
        // A GRAN. (LINEAR) subbase needs no boxes, so only the base type and the subgrade boxes
        // can fail.
        f.Option3[1]->setValue(true);
        // No base type and no subgrade K1: one box.
        ui.script().expectMsgBox(kGap, vbRetryCancel, "Data Entry Error", vbRetry);
        f.Command1->click();
        QCOMPARE(ui.script().messages().size(), std::size_t(1));
        // With the base type, the empty subgrade boxes are the gap.
        f.Option2[1]->setValue(true);
        ui.script().expectMsgBox(kGap, vbRetryCancel, "Data Entry Error", vbRetry);
        f.Command1->click();
        QCOMPARE(ui.script().messages().size(), std::size_t(2));
        // After two Retry answers the form is still shown.
        QVERIFY(f.isVisible());
    }

    // ------------------------------------------------------------ Previous, print

    void previousHidesAndStoresNothing() {
        setStructure(BsAndSbs, true);
        frmmat& f = mat(true);
        f.Option1[0]->setValue(true);
        // Typing "70" stores its pair before the snapshot, so the comparison shows Previous stores
        // nothing further.
        type(f.Text1[0], "70");
        f.Show();
        const ProjectData before = projectData();
        // Previous goes back to the pavement form of the same unit system, modally.
        QVERIFY(korvex::testing::showsModally<frmpave_Metric>([&f] { f.Command2->click(); }));
        QVERIFY(!f.isVisible());
        QVERIFY(projectData() == before);
        // The form keeps its typed text and choice while hidden.
        QCOMPARE(f.Text1[0]->text(), QString("70"));
        QVERIFY(f.Option1[0]->Value());
    }

    // Printed, cancelled (nothing printed, nothing said) or failed (the printer-error box).
    void printThisForm() {
        for (bool metric : {false, true}) {
            frmmat& f = mat(metric);
            // The shared helper presses cmdPrint and checks the printed, cancelled and failed
            // outcomes, using the form's Name.
            testing::checkPrintThisForm(ui, *f.cmdPrint, f.Name());
        }
    }

    void designOfTheTwins() {
        for (const bool metric : {false, true}) {
            sharedState().MatLoadCount = 0;  // each created empty
            frmmat& f = mat(metric);
            // Both twins share the caption, option captions and tooltips; only the unit in the K1
            // caption differs.
            QCOMPARE(f.Caption(), QString("Data Entry Form (2/5): MATERIAL TYPES"));
            QCOMPARE(f.Label1[0]->Caption(), QString(metric ? "K1 (MPa)" : "K1 (ksi)"));
            QCOMPARE(f.Command1->toolTip(), QString("To Fatigue and Rutting Models Form"));
            QCOMPARE(f.Command2->toolTip(), QString("To Pavement Data Entry Form"));
            QCOMPARE(f.Option2[1]->Caption(), QString("GRAN. (LINEAR)"));
        }
        // The two unit systems are separate form objects.
        QVERIFY(&mat(false) != &mat(true));
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each one.
QTEST_MAIN(TestFrmmat)
#include "test_frmmat.moc"
