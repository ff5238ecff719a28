// The pavement form's range checks when the user leaves a box, in both unit systems: messages,
// answers, where the focus goes, the kept moduli, the multiple-location case, and that the focus
// moves of a check never start another check.
#include <QtTest>

#include "tests/input/ui/pave_test_support.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::fillBoxes;
using testing::pave;
using testing::paveBox;

namespace {

const QString kCaption = "Warning Message: Data Validation Check";

const char* kAc = "Modulus of AC value is out of range [50 ksi - 2500 ksi]. Do you want to change this value?";
const char* kBase = "Modulus of Base value is out of range [25 ksi - 750 ksi]. Do you want to change this value?";
const char* kSubbase = "Modulus of Subbase value is out of range [25 ksi - 750 ksi]. Do you want to change this value?";
const char* kSubgrade =
    "Modulus of Subgrade value is out of range [1 ksi - 50 ksi]. Do you want to change this value?";
const char* kSubgrade4 = "Modulus of Subgrade is out of range [1 ksi - 50 ksi]. Do you want to change this value?";
const char* kOverlay =
    "Modulus of Overlay value is out of range [50 ksi - 2500 ksi]. Do you want to change this value?";
const char* kPoisson = "Value entered is out of range [0.1 - 0.5]. Correct and Re-Enter";
const char* kOverlayThickness = "Value entered is out of range [0.1 in. - 12 in.]. Correct and Re-Enter";
const char* kBaseThickness = "Value entered is out of range [2 in. - 36 in.]. Correct and Re-Enter";
const char* kMAc = "Modulus of AC value is out of range [345 MPa - 17,250 MPa]. Do you want to change this value?";
const char* kMBase = "Modulus of Base value is out of range [170 MPa - 5200 MPa]. Do you want to change this value?";
const char* kMSubbase =
    "Modulus of Subbase value is out of range [170 MPa - 5200 MPa]. Do you want to change this value?";
const char* kMSubgrade =
    "Modulus of Subgrade value is out of range [7 MPa - 340 MPa]. Do you want to change this value?";
const char* kMOverlay =
    "Modulus of Overlay value is out of range [345 MPa - 17,250 MPa]. Do you want to change this value?";
const char* kTemp = "Value entered is out of range [-1 C ~ 48 C]. Correct and Re-Enter";

}  // namespace

class TestFrmpaveChecks : public QObject {
    Q_OBJECT
    testing::UiSession ui;

    // The form shown and active, with a structure chosen.
    frmpave& shown(bool metric, int structure) {
        frmpave& f = pave(metric);
        f.Option1[structure]->setValue(true);
        f.Show();
        if (!QTest::qWaitForWindowActive(&f)) qWarning("the form did not become active");
        return f;
    }
    // The user leaves `box` for a button that runs no check of its own.
    static void leave(frmpave& f, QWidget* box) {
        box->setFocus(Qt::MouseFocusReason);
        f.Command2->setFocus(Qt::MouseFocusReason);
    }

private slots:
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    void leavingABoxChecksItsValue_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        QTest::addColumn<int>("inputMode");
        QTest::addColumn<QStringList>("boxes");  // box=text written before the user leaves `left`
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<int>("answer");       // Yes/No for a modulus, else OK
        QTest::addColumn<QString>("focus");    // where the focus ends; "" the button the user went to
        QTest::addColumn<QString>("emptied");  // the box emptied, if any
        auto row = [](const char* name, bool metric, int structure, QStringList boxes, const char* left,
                      QString message = {}, int answer = vbOK, QString focus = {}, QString emptied = {},
                      int inputMode = 0) {
            QTest::newRow(name) << metric << structure << inputMode << boxes << QString(left) << message << answer
                                << focus << emptied;
        };
        // US moduli: the bounds pass; Yes empties the box and returns to it, No moves on to its ratio.
        row("AC 49.9 No", false, 0, {"Text1(1)=49.9"}, "Text1(1)", kAc, vbNo, "Text2(1)");
        row("base 900 No", false, 0, {"Text1(2)=900"}, "Text1(2)", kBase, vbNo, "Text2(2)");
        row("subbase row under five layers", false, 0, {"Text1(3)=100"}, "Text1(3)");
        row("subgrade, three layers", false, 2, {"Text1(2)=60"}, "Text1(2)", kSubgrade, vbNo, "Text2(2)");
        row("blank modulus reads 0", false, 0, {"Text1(2)= "}, "Text1(2)", kBase, vbYes, "Text1(2)", "Text1(2)");
        row("empty modulus not checked", false, 0, {"Text1(2)="}, "Text1(2)");
        row("overlay: grid rows first", false, 0, {"Text1(1)=10", "Text1(0)=3000"}, "Text1(0)", kAc, vbYes,
            "Text1(1)", "Text1(1)");
        row("overlay No goes to its temperature", false, 0, {"Text1(0)=3000"}, "Text1(0)", kOverlay, vbNo, "Text6");
        row("empty subgrade: on to the overlay", false, 0, {"Text1(0)=3000"}, "Text1(2)", kOverlay, vbYes, "Text1(0)",
            "Text1(0)");
        // Poisson's ratios: whichever box is left, the first bad row of the column is refused.
        row("Poisson 0.5 passes", false, 0, {"Text2(2)=0.5", "Text2(0)=0.1"}, "Text2(0)");
        row("Poisson 0.51", false, 0, {"Text2(2)=0.51"}, "Text2(0)", kPoisson, vbOK, "Text2(2)", "Text2(2)");
        row("Poisson letters", false, 1, {"Text2(3)=abc"}, "Text2(3)", kPoisson, vbOK, "Text2(3)", "Text2(3)");
        row("Poisson overlay 0.09", false, 2, {"Text2(0)=0.09"}, "Text2(1)", kPoisson, vbOK, "Text2(0)", "Text2(0)");
        row("Poisson .3 with a letter", true, 0, {"Text2(1)=.3x"}, "Text2(1)");
        // US thicknesses, increment, temperatures, gravel.
        row("base thickness reported from the overlay box", false, 0, {"Text3(2)=40"}, "Text3(0)", kBaseThickness, vbOK,
            "Text3(2)", "Text3(2)");
        row("subbase thickness unchecked in BS ONLY", false, 1, {"Text3(3)=100"}, "Text3(1)");
        row("base thickness unchecked in FULL AC", false, 2, {"Text3(2)=100"}, "Text3(1)");
        row("increment 0.1 passes", false, 0, {"Text4=0.1"}, "Text4");
        row("increment 100 passes", false, 0, {"Text4=100"}, "Text4");
        row("increment 0.05", false, 0, {"Text4=0.05"}, "Text4",
            "The value entered is too small. It must be equal to or greater than 0.1", vbOK, "Text4", "Text4");
        row("pavement temp 29", false, 0, {"Text5=29"}, "Text5",
            "Value entered is out of range [30 F - 120 F]. Correct and Re-Enter", vbOK, "Text5", "Text5");
        row("overlay temp 121", false, 0, {"Text6=121"}, "Text6",
            "Value entered is out of range [30 F - 120 F]. Correct and Re-Enter", vbOK, "Text6", "Text6");
        const char* usGravel =
            "E value for old AC (Revert to Gravel) must be greater than 50 ksi. Correct and Re-Enter";
        row("gravel 50 passes", false, 0, {"Text7=50"}, "Text7");
        row("gravel 50.04 passes", false, 0, {"Text7=50.04"}, "Text7");
        row("gravel 49.99: emptied, focus moves on", false, 0, {"Text7=49.99"}, "Text7", usGravel, vbOK, "", "Text7");
        row("gravel empty", false, 0, {"Text7="}, "Text7", usGravel, vbOK, "", "Text7");
        // Metric: tested on the stored US values with bounds just outside the quoted ones.
        row("metric overlay 17251", true, 0, {"Text1(0)=17251"}, "Text1(0)", kMOverlay, vbNo, "Text6");
        row("metric AC 17251", true, 2, {"Text1(1)=17251"}, "Text1(1)", kMAc, vbNo, "Text2(1)");
        row("metric subgrade 6.8", true, 2, {"Text1(2)=6.8"}, "Text1(2)", kMSubgrade, vbNo, "Text2(2)");
        row("metric 1000 in row 3: subbase passes", true, 0, {"Text1(3)=1000"}, "Text1(3)");
        row("metric 1000 in row 3: subgrade asks", true, 1, {"Text1(3)=1000"}, "Text1(3)", kMSubgrade, vbNo,
            "Text2(3)");
        row("metric increment 2.6 passes", true, 0, {"Text4=2.6"}, "Text4");
        row("metric increment 2.5", true, 0, {"Text4=2.5"}, "Text4",
            "The value entered is too small. It must be equal to or greater than 3 mm", vbOK, "Text4", "Text4");
        row("metric temps -1 and 48.8 pass", true, 0, {"Text5=-1", "Text6=48.8"}, "Text5");
        row("metric pavement temp -1.2", true, 0, {"Text5=-1.2"}, "Text5", kTemp, vbOK, "Text5", "Text5");
        row("metric overlay temp 48.9", true, 0, {"Text6=48.9"}, "Text6", kTemp, vbOK, "Text6", "Text6");
        row("metric temp of letters reads 32 F", true, 0, {"Text6=warm"}, "Text6");
        const char* mGravel =
            "E value for old AC (Revert to Gravel) must be greater than 350 MPa. Correct and Re-Enter";
        row("metric gravel 350 passes", true, 0, {"Text7=350"}, "Text7");
        row("metric gravel 349.99", true, 0, {"Text7=349.99"}, "Text7", mGravel, vbOK, "", "Text7");
        row("metric gravel 345", true, 0, {"Text7=345"}, "Text7", mGravel, vbOK, "", "Text7");
        // Multiple locations: the file brings the existing layers' moduli, thicknesses and temperature.
        row("multiple: only the overlay modulus", false, 0, {"Text1(1)=10", "Text1(0)=3000"}, "Text1(1)", kOverlay,
            vbNo, "Text6", "", 1);
        row("multiple: only the min overlay thickness", false, 0, {"Text3(1)=0.5", "Text3(0)=13"}, "Text3(1)",
            kOverlayThickness, vbOK, "Text3(0)", "Text3(0)", 1);
        row("multiple: no pavement temperature", false, 0, {"Text5=200"}, "Text5", {}, vbOK, {}, {}, 1);
        row("multiple: Poisson's ratios still", true, 0, {"Text2(4)=0.6"}, "Text2(4)", kPoisson, vbOK, "Text2(4)",
            "Text2(4)", 1);
    }

    void leavingABoxChecksItsValue() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(int, inputMode);
        QFETCH(QStringList, boxes);
        QFETCH(QString, left);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(QString, focus);
        QFETCH(QString, emptied);
        frmpave& f = shown(metric, structure);
        projectData().InputMode = inputMode;
        if (left == "Text7") f.revertogravel->setValue(1);
        fillBoxes(f, boxes);
        if (!message.isEmpty())
            ui.script().expectMsgBox(message, message.startsWith("Modulus") ? vbYesNo : vbOKOnly, kCaption, answer);
        leave(f, paveBox(f, left));
        QWidget* expectedFocus = focus.isEmpty() ? static_cast<QWidget*>(f.Command2) : paveBox(f, focus);
        QCOMPARE(QApplication::focusWidget(), expectedFocus);
        for (const QString& b : boxes) {
            const QString name = b.section('=', 0, 0);
            QCOMPARE(paveBox(f, name)->text(), name == emptied ? QString() : b.section('=', 1));
        }
        // An emptied box stores 0 (32 F for a temperature); a kept modulus stays stored as typed.
        if (emptied == "Text1(1)") QCOMPARE(projectData().PavementLayers.LayerModulus[1], Value(0));
        if (emptied == "Text5" && metric) QCOMPARE(projectData().PavementTemp, Value(32));
        if (emptied == "Text7") QCOMPARE(projectData().GravelModulus, Value(0));
        if (answer == vbNo && boxes.first() == "Text1(2)=900")
            QCOMPARE(projectData().PavementLayers.LayerModulus[2], Value(900));
    }

    // Every modulus and thickness box, each in its own box and structure, in both unit systems: the
    // bounds its message quotes pass (where the form's own bound lies inside a quoted one, as for
    // the metric base thickness, that bound instead); a value just outside each bound is refused
    // with the box's message, and the box is emptied and takes the focus back.
    void boundsOfEachBox_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("structure");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("passing");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("message");
        auto row = [](const char* name, bool metric, int structure, const char* box, QStringList passing,
                      QStringList refused, QString message) {
            QTest::newRow(name) << metric << structure << QString(box) << passing << refused << message;
        };
        row("US overlay modulus", false, 0, "Text1(0)", {"50", "2500"}, {"49.9", "2500.1"}, kOverlay);
        row("US AC modulus", false, 0, "Text1(1)", {"50", "2500"}, {"49.9", "2500.1"}, kAc);
        row("US base modulus", false, 0, "Text1(2)", {"25", "750"}, {"24.9", "750.1"}, kBase);
        row("US subbase modulus", false, 0, "Text1(3)", {"25", "750"}, {"24.9", "750.1"}, kSubbase);
        row("US subgrade modulus, five layers", false, 0, "Text1(4)", {"1", "50"}, {"0.9", "50.1"}, kSubgrade);
        row("US subgrade modulus, four layers", false, 1, "Text1(3)", {"1", "50"}, {"0.9", "50.1"}, kSubgrade4);
        row("US subgrade modulus, three layers", false, 2, "Text1(2)", {"1", "50"}, {"0.9", "50.1"}, kSubgrade);
        row("US min overlay thickness", false, 0, "Text3(0)", {"0.1", "12"}, {"0.09", "12.1"}, kOverlayThickness);
        row("US AC thickness", false, 0, "Text3(1)", {"1", "14"}, {"0.9", "14.1"},
            "Value entered is out of range [1 in. - 14 in.]. Correct and Re-Enter");
        row("US base thickness", false, 0, "Text3(2)", {"2", "36"}, {"1.9", "36.1"}, kBaseThickness);
        row("US subbase thickness", false, 0, "Text3(3)", {"2", "36"}, {"1.9", "36.1"}, kBaseThickness);

        row("metric overlay modulus", true, 0, "Text1(0)", {"345", "17250"}, {"344", "17251"}, kMOverlay);
        row("metric AC modulus", true, 0, "Text1(1)", {"345", "17250"}, {"344", "17251"}, kMAc);
        row("metric base modulus", true, 0, "Text1(2)", {"170", "5200", "5205"}, {"169", "5206"}, kMBase);
        row("metric subbase modulus", true, 0, "Text1(3)", {"170", "5200", "5205"}, {"169", "5206"}, kMSubbase);
        row("metric subgrade modulus, five layers", true, 0, "Text1(4)", {"7", "340", "344"}, {"6.8", "345"},
            kMSubgrade);
        row("metric subgrade modulus, four layers", true, 1, "Text1(3)", {"7", "340", "344"}, {"6.8", "345"},
            kMSubgrade);
        row("metric subgrade modulus, three layers", true, 2, "Text1(2)", {"7", "340", "344"}, {"6.8", "345"},
            kMSubgrade);
        const char* mBaseThickness = "Value entered is out of range [50 mm. - 900 mm.]. Correct and Re-Enter";
        row("metric min overlay thickness", true, 0, "Text3(0)", {"2.54", "304.5"}, {"2.5", "304.8"},
            "Value entered is out of range [2.54 mm. - 304.5 mm.]. Correct and Re-Enter");
        row("metric AC thickness", true, 0, "Text3(1)", {"25.4", "355"}, {"25.3", "355.6"},
            "Value entered is out of range [25.4 mm. - 355 mm.]. Correct and Re-Enter");
        // 50 mm is 1.97 in, below the form's 2 in.
        row("metric base thickness", true, 0, "Text3(2)", {"50.8", "900", "914.4"}, {"50", "914.5"}, mBaseThickness);
        row("metric subbase thickness", true, 0, "Text3(3)", {"50.8", "900", "914.4"}, {"50", "914.5"},
            mBaseThickness);
    }

    void boundsOfEachBox() {
        QFETCH(bool, metric);
        QFETCH(int, structure);
        QFETCH(QString, box);
        QFETCH(QStringList, passing);
        QFETCH(QStringList, refused);
        QFETCH(QString, message);
        frmpave& f = shown(metric, structure);
        TextBox* b = paveBox(f, box);
        const bool modulus = box.startsWith("Text1");
        for (const QString& v : passing) {
            b->setText(v);
            leave(f, b);  // an unexpected message fails the test
            QVERIFY2(QApplication::focusWidget() == f.Command2, qPrintable(v));
            QCOMPARE(b->text(), v);
        }
        for (const QString& v : refused) {
            b->setText(v);
            ui.script().expectMsgBox(message, modulus ? vbYesNo : vbOKOnly, kCaption, modulus ? vbYes : vbOK);
            leave(f, b);
            QVERIFY2(ui.script().scriptUsedUp(), qPrintable(v));
            QVERIFY2(QApplication::focusWidget() == b, qPrintable(v));
            QCOMPARE(b->text(), QString());
        }
    }

    void aKeptModulusIsNotAskedAgain() {
        frmpave& f = shown(false, 0);
        auto& accepted = sharedState().ModulusAccepted;
        // No for two rows in one pass: both asked in row order, both kept, the focus at the last.
        fillBoxes(f, {"Text1(1)=10", "Text1(2)=900"});
        ui.script().expectMsgBox(kAc, vbYesNo, kCaption, vbNo).expectMsgBox(kBase, vbYesNo, kCaption, vbNo);
        leave(f, f.Text1[0]);
        QCOMPARE(QApplication::focusWidget(), f.Text2[2]);
        QCOMPARE(accepted, (std::array<Value, 5>{Value(), 1, 1, Value(), Value()}));
        // A later value of a kept row is not asked about, whichever structure holds the row.
        f.Text1[2]->setText("5000");
        leave(f, f.Text1[2]);
        f.Option1[2]->setValue(true);  // row 2 is the subgrade now (and receives the empty subgrade box)
        f.Text1[2]->setText("5000");
        leave(f, f.Text1[2]);
        QVERIFY(ui.script().scriptUsedUp());
        // Until the flags are cleared (reset or project load).
        accepted[2] = 0;
        ui.script().expectMsgBox(kSubgrade, vbYesNo, kCaption, vbYes);
        leave(f, f.Text1[2]);
        QCOMPARE(f.Text1[2]->text(), QString());
        QCOMPARE(projectData().PavementLayers.LayerModulus[2], Value(0));
        // Yes ends the pass: the rows after it are not asked about.
        f.Option1[0]->setValue(true);
        accepted = {};
        fillBoxes(f, {"Text1(1)=10", "Text1(2)=900", "Text1(0)=3000"});
        ui.script().expectMsgBox(kAc, vbYesNo, kCaption, vbYes);
        leave(f, f.Text1[2]);
        QCOMPARE(QApplication::focusWidget(), f.Text1[1]);
        QCOMPARE(accepted, (std::array<Value, 5>{}));
    }

    // A check that sends the focus back into a box makes the box that the focus was going to lose
    // it again; that box's own check must not run then (no second message, no back and forth).
    void aCheckThatMovesTheFocusStartsNoOtherCheck_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("focus");
        QTest::newRow("same column") << false << QStringList{"Text1(1)=10", "Text1(2)=900"} << "Text1(1)"
                                     << "Text1(2)" << kAc << int(vbYes) << "Text1(1)";
        QTest::newRow("into a bad temperature") << true << QStringList{"Text1(0)=30000", "Text6=60"} << "Text1(0)"
                                                << "Text6" << kMOverlay << int(vbYes) << "Text1(0)";
        QTest::newRow("No moves on past a bad box")
            << false << QStringList{"Text1(1)=10", "Text3(2)=99"} << "Text1(1)"
            << "Text3(2)" << kAc << int(vbNo) << "Text2(1)";
        QTest::newRow("into an empty gravel box")
            << false << QStringList{"Text3(0)=20", "Text7="} << "Text3(0)"
            << "Text7" << kOverlayThickness << int(vbOK) << "Text3(0)";
    }

    void aCheckThatMovesTheFocusStartsNoOtherCheck() {
        QFETCH(bool, metric);
        QFETCH(QStringList, boxes);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(QString, focus);
        frmpave& f = shown(metric, 0);
        f.revertogravel->setValue(1);
        fillBoxes(f, boxes);
        TextBox* target = paveBox(f, to);
        int targetFocusOut = 0;
        connect(target, &TextBox::LostFocus, this, [&] { ++targetFocusOut; });
        ui.script().expectMsgBox(message, message.startsWith("Modulus") ? vbYesNo : vbOKOnly, kCaption, answer);
        paveBox(f, from)->setFocus(Qt::TabFocusReason);
        target->setFocus(Qt::TabFocusReason);  // the user tabs or clicks into the other box
        QCOMPARE(QApplication::focusWidget(), paveBox(f, focus));
        QCOMPARE(ui.script().messages().size(), std::size_t(1));
        QCOMPARE(targetFocusOut, 1);  // the target did lose the focus again, and nothing followed
        QCOMPARE(target->text(), boxes.at(1).section('=', 1));
        // Checks run as before once that check is over: leaving the target now checks it.
        if (to == "Text6") {
            ui.script().expectMsgBox(kTemp, vbOKOnly, kCaption, vbOK);
            leave(f, target);
            QCOMPARE(QApplication::focusWidget(), target);
        }
    }
};

QTEST_MAIN(TestFrmpaveChecks)
#include "test_frmpave_checks.moc"
