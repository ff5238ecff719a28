// The temperature adjustment form and its metric twin: the button states of each step, the two
// questions, the point count and its rows, Calculate (its checks, the fit, slope.log), the
// relationship file's save and load, and the window's captions.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "input/ui/data_entry_routes.h"
#include "input/ui/frmgen.h"
#include "input/ui/tempadj.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

// Returns the US window when metric is false and its metric twin otherwise, both reached through
// the tempadj interface so that every test body runs unchanged against either window.
tempadj& win(bool metric) { return testing::twin<tempadj, tempadj_Metric>(metric); }

// The exact texts that the scripted message boxes expect. A test that is shown a different text,
// or is shown no box where one is scripted, does not match its script.
const QString kDone = "Data Entry is completed. Select Run command from the menu";
const QString kFitted = "Note: The calculation for this relationship is successfully completed";
const QString kLoaded = "The file is loaded successfully";
const QString kKeepQuestion = "The Relationship for This File is not the Default. Do you want to keep it?";
const QString kFinishQuestion = "Some changes happened. Do you want to finish without calculation?";
const QString kSaveTitle = "Save E Vs T Relationship (*.ETR) File";
const QString kOpenTitle = "Open E Vs T Relationship (*.ETR) File";

// What 7 columns of the state table show: name box and frames, "New"/"Load" visible and enabled,
// "Save" visible and enabled, "Calculate" and "Finish" enabled.
struct State {
    bool nameAndFrames, newLoadShown, newLoadEnabled, saveShown, saveEnabled, calculate, finish;
    bool operator==(const State&) const = default;
};

// Reads the seven columns off the live widgets. The name box, its label and the two frames must
// show or hide as one group, and "New"/"Load" count only when both buttons agree.
State stateOf(tempadj& f) {
    const bool nameAndFrames = !f.txt_ETR->isHidden() && !f.Label4->isHidden() && !f.Frame2->isHidden() &&
                               !f.Frame3->isHidden();
    const bool anyShown = !f.txt_ETR->isHidden() || !f.Label4->isHidden() || !f.Frame2->isHidden() ||
                          !f.Frame3->isHidden();
    // A split group gives the all-false State. None of the states the tests expect is all false,
    // so any comparison against it fails.
    if (nameAndFrames != anyShown) return {};  // the four go together
    return {nameAndFrames,
            !f.Command6->isHidden() && !f.Command3->isHidden(),
            f.Command6->isEnabled() && f.Command3->isEnabled(),
            !f.Command4->isHidden(),
            f.Command4->isEnabled(),
            f.Command1->isEnabled(),
            f.Command5->isEnabled()};
}

QString describe(const State& s) {
    return QString("name/frames %1, new/load shown %2 enabled %3, save shown %4 enabled %5, calculate %6, finish %7")
        .arg(s.nameAndFrames).arg(s.newLoadShown).arg(s.newLoadEnabled).arg(s.saveShown).arg(s.saveEnabled)
        .arg(s.calculate).arg(s.finish);
}

// Fills the E and T boxes of the first rows.size() rows, in order. Rows past the list keep their
// text, which lets later tests check what survives a shorter count.
void typeRows(tempadj& f, const QList<QPair<QString, QString>>& rows) {
    for (int i = 0; i < rows.size(); ++i) {
        f.Text3[static_cast<std::size_t>(i)]->setText(rows[i].first);
        f.Text4[static_cast<std::size_t>(i)]->setText(rows[i].second);
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable or absent file gives empty bytes, so a comparison against expected file
    // contents fails instead of stopping the test.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Seventeen significant digits write any double so that it reads back as the same value, so the
// typed points sit exactly on the line.
QString num(double v) { return QString::number(v, 'g', 17); }

// E^0.35 = 20 - 0.1 T through 30, 60 and 90 F, as the US window takes them and as the metric
// window takes the same points in MPa and C.
QList<QPair<QString, QString>> pointsOnALine(bool metric) {
    QList<QPair<QString, QString>> rows;
    for (const double t : {30.0, 60.0, 90.0}) {
        // Solves the line for E: raising 20 - 0.1 T to 1/kModulusPower gives an E whose
        // kModulusPower-th power is, for example, 17 at 30 F.
        const double e = std::pow(20 - 0.1 * t, 1 / static_cast<double>(temprel::kModulusPower));
        // For the metric window, E is multiplied by 6.895 to give MPa and T goes through (T - 32)
        // * 5 / 9 to give C. At 30 F that is about -1.11 C.
        rows.append(metric ? qMakePair(num(e * 6.895), num((t - 32) * 5 / 9)) : qMakePair(num(e), num(t)));
    }
    return rows;
}

}  // namespace

class TestTempadj : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    // Recreated in each init() and made the current folder, so each test reads and writes
    // slope.log in a directory of its own.
    std::unique_ptr<QTemporaryDir> folder;  // a fresh current folder for each test
    QTemporaryDir& dir() { return *folder; }
    // The folder that was current before the test, put back in cleanup().
    QString startFolder;

    // New Relationship with three rows of (1, 40), (1, 60), (0, 100), whose line worked by hand is
    // E^0.35 = 13/7 - T/56, and Calculate.
    void fitByHand(tempadj& f) {
        // Choosing the user relationship and then "New" comes first; only after "New" is the table
        // shown and Calculate enabled, as buttonStatesFollowEachStep checks.
        f.Option4->setValue(true);
        f.Command6->click();
        typeRows(f, {{"1", "40"}, {"1", "60"}, {"0", "100"}});
        // The success box is scripted before the click, since Calculate raises it while the click
        // is still running.
        ui.script().expectMsgBox(kFitted, vbOKOnly, "", vbOK);
        f.Command1->click();
    }

private slots:
    // Global data, so every test runs twice: once against tempadj and once against tempadj_Metric.
    void initTestCase_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("tempadj") << false;
        QTest::newRow("tempadj_Metric") << true;
    }
    void init() {
        restoreStartUpState();
        // Tests leave fitted or loaded slopes in the project data. Resetting to the default keeps
        // the keep-the-relationship question from being asked on a test's first Show.
        projectData().TempSlope = kDefaultTempSlope;
        ui.start();
        startFolder = QDir::currentPath();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
        // Calculate writes slope.log relative to the current folder
        // (traceThatCannotBeWrittenKeepsTheFit names it through QDir::current), so the temporary
        // folder must be current before any window acts.
        QVERIFY(QDir::setCurrent(dir().path()));
        QFile::remove(dir().filePath("slope.log"));
    }
    void cleanup() {
        // The old folder is made current again before the next init() replaces, and so removes,
        // the temporary folder.
        QDir::setCurrent(startFolder);
        ui.finish();
    }

    // ------------------------------------------------------------ states and questions

    void buttonStatesFollowEachStep() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        // Each row lists, in order: name and frames, new/load shown, new/load enabled, save shown,
        // save enabled, calculate, finish. With the default relationship only Finish is on.
        // Choosing the user relationship turns Finish off until "New" or "Load" is used.
        const State defaultRelationship{false, false, false, false, false, false, true};
        const State userChosen{false, true, true, false, false, false, false};
        const State newRelationship{true, true, true, false, false, true, false};
        const State calculated{true, true, true, true, true, false, true};
        const State loaded{true, true, true, false, false, false, true};

        QVERIFY2(stateOf(f) == defaultRelationship, qPrintable(describe(stateOf(f))));
        QVERIFY(f.Option3->Value() && !f.Option4->Value());
        f.Option4->setValue(true);
        QVERIFY2(stateOf(f) == userChosen, qPrintable(describe(stateOf(f))));
        f.Command6->click();
        QVERIFY2(stateOf(f) == newRelationship, qPrintable(describe(stateOf(f))));
        // These are the same three rows that fitByHand types. A successful Calculate then turns
        // Save on and Calculate off.
        typeRows(f, {{"1", "40"}, {"1", "60"}, {"0", "100"}});
        ui.script().expectMsgBox(kFitted, vbOKOnly, "", vbOK);
        f.Command1->click();
        QVERIFY2(stateOf(f) == calculated, qPrintable(describe(stateOf(f))));

        // Editing a row or the name enables Calculate and keeps Save; a count change hides Save.
        f.Text4[1]->setText("61");
        QCOMPARE(stateOf(f), (State{true, true, true, true, true, true, true}));
        f.Text2->setText("4");
        // Going from 3 to 4 points hides Save but leaves its enabled flag set, which is why
        // saveShown and saveEnabled are separate columns.
        QCOMPARE(stateOf(f), (State{true, true, true, false, true, true, true}));

        // The default relationship hides the table but keeps its points.
        f.Option3->setValue(true);
        QVERIFY2(stateOf(f) == defaultRelationship, qPrintable(describe(stateOf(f))));
        f.Option4->setValue(true);
        QVERIFY2(stateOf(f) == userChosen, qPrintable(describe(stateOf(f))));
        // Row 2's edited 61 is still in the box after the round trip through the default
        // relationship.
        QCOMPARE(f.Text4[1]->text(), QString("61"));

        // A load from the user relationship.
        const QString path = dir().filePath("state.etr");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A count line, three points, one more line of two numbers and a name, each ended by
            // CR LF. After it loads, Save is hidden and Calculate is off.
            file.write(" 3 \r\n 500  40 \r\n 300  70 \r\n 100  100 \r\n-.1  20 \r\nname\r\n");
        }
        ui.script().expectFileDialog(FileDialogRequest::Open, kOpenTitle, path);
        ui.script().expectMsgBox(kLoaded, vbOKOnly, "", vbOK);
        f.Command3->click();
        QVERIFY2(stateOf(f) == loaded, qPrintable(describe(stateOf(f))));
    }

    void activationAsksWhileTheSlopeIsNotTheDefault_data() {
        QTest::addColumn<Value>("slope");
        // Answer 0 means no question is scripted. With vbYes the stored slope is kept at Finish;
        // with vbNo the window falls back to the default relationship.
        QTest::addColumn<int>("answer");  // 0: no question
        QTest::addColumn<double>("slopeAfterFinish");
        QTest::newRow("default") << Value(0.12692) << 0 << 0.12692;
        // An empty stored value is not asked about, and Finish stores the default 0.12692.
        QTest::newRow("none stored yet") << Value() << 0 << 0.12692;
        QTest::newRow("kept") << Value(0.2) << int(vbYes) << 0.2;
        QTest::newRow("not kept") << Value(0.2) << int(vbNo) << 0.12692;
        // A difference in the ninth decimal place still raises the question, so the comparison
        // with the default is exact.
        QTest::newRow("barely different, kept") << Value(0.126920001) << int(vbYes) << 0.126920001;
    }
    void activationAsksWhileTheSlopeIsNotTheDefault() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(Value, slope);
        QFETCH(int, answer);
        QFETCH(double, slopeAfterFinish);
        tempadj& f = win(metric);
        f.Option4->setValue(true);  // "Finish" disabled until the question enables it
        projectData().TempSlope = slope;
        for (int showing = 0; showing < 2; ++showing) {  // asked at every showing
            if (showing == 1) f.Hide();
            // One message is scripted per showing. The window is hidden before the second Show so
            // that Show activates it again.
            if (answer) ui.script().expectMsgBox(kKeepQuestion, vbYesNo, "Warning Message", answer);
            f.Show();
        }
        if (answer) {
            // Answering No selects the default relationship (Option3); Yes leaves the user
            // relationship selected.
            QCOMPARE(f.Option3->Value(), answer == vbNo);
            QVERIFY(f.Command5->isEnabled());
            QCOMPARE(projectData().TempSlope, slope);  // only Finish changes it
        } else {
            // With no question asked, Finish stays disabled under the user relationship, so the
            // default relationship is chosen to enable it.
            f.Option3->setValue(true);
        }
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        f.Command5->click();
        QVERIFY(f.isHidden());
        // Finish stores the default slope unless the kept relationship is still selected. For
        // "kept", 0.2 stays.
        QCOMPARE(projectData().TempSlope, Value(slopeAfterFinish));
    }

    void finishAfterAnEditAsks() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        const Value fitted = projectData().TempSlope;
        // The fitted slope 1/56 differs from the default, so this Show asks the question. Yes
        // keeps the fit.
        ui.script().expectMsgBox(kKeepQuestion, vbYesNo, "Warning Message", vbYes);  // a fitted slope
        f.Show();
        f.Text4[0]->setText("45");
        // An edit after the fit makes Finish ask first. No leaves the window open and changes
        // nothing.
        ui.script().expectMsgBox(kFinishQuestion, vbYesNo, "Warning Message", vbNo);
        f.Command5->click();
        QVERIFY(f.isVisible());
        ui.script().expectMsgBox(kFinishQuestion, vbYesNo, "Warning Message", vbYes);
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        f.Command5->click();
        QVERIFY(f.isHidden());
        // Finishing without a new Calculate keeps the slope fitted before the edit, not one from
        // the edited row.
        QCOMPARE(projectData().TempSlope, fitted);
    }

    void newRelationshipEmptiesTheRowsOfTheCount() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        f.Show();
        f.Option4->setValue(true);
        f.Text2->setText("9");
        for (int i = 0; i < 9; ++i) {
            f.Text3[static_cast<std::size_t>(i)]->setText("E");
            f.Text4[static_cast<std::size_t>(i)]->setText("T");
        }
        // The name is filled so the test can show that "New" empties both the box and the shared
        // RelationshipName.
        f.txt_ETR->setText("old");
        // Nine rows are filled and then the count is lowered to 7, so "New" is seen clearing only
        // the rows within the current count.
        f.Text2->setText("7");
        f.Command6->click();
        for (int i = 0; i < 9; ++i) {
            const auto k = static_cast<std::size_t>(i);
            QCOMPARE(f.Text3[k]->text(), i < 7 ? QString() : QString("E"));  // rows above the count keep theirs
            QCOMPARE(f.Text4[k]->text(), i < 7 ? QString() : QString("T"));
        }
        QCOMPARE(f.Text2->text(), QString("7"));
        QCOMPARE(f.txt_ETR->text(), QString());
        QCOMPARE(sharedState().RelationshipName, Value(""));
        // The name box gets focus through the event loop, so the check polls instead of testing
        // once.
        QTRY_VERIFY(f.txt_ETR->hasFocus());
        QVERIFY(!f.Command5->isEnabled());
        f.Hide();
    }

    void closeBoxHidesAndKeepsTheTable() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        ui.script().expectMsgBox(kKeepQuestion, vbYesNo, "Warning Message", vbYes);
        bool shownModally = false;
        // A zero-delay timer fires only once the modal loop below is running. It records that the
        // window is shown modally and then closes it as the close box would.
        QTimer::singleShot(0, &f, [&] {
            shownModally = f.isVisible() && f.isShownModal();
            f.close();  // the close box
        });
        showTemperatureAdjustmentForm(metric);  // returns when the window is hidden
        QVERIFY(shownModally);
        QVERIFY(f.isHidden());
        // Closing hides the window without unloading it, so the fitted table is still there on the
        // next showing.
        QVERIFY(metric ? forms().isLoaded<tempadj_Metric>() : forms().isLoaded<tempadj>());
        QCOMPARE(f.Text3[0]->text(), QString("1"));
        QCOMPARE(f.Text2->text(), QString("3"));
    }

    // ------------------------------------------------------------ the point count

    void countLaysOutTheRows_data() {
        QTest::addColumn<QStringList>("typed");  // texts the count box gets in turn
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<bool>("secondHeaders");
        QTest::addColumn<int>("rowsEnabled");
        // A count of 10 or more shows the second pair of column headers. After a count of 18,
        // lowering it to 3 hides rows 4 to 18 but leaves all 18 enabled.
        QTest::newRow("9") << QStringList{"9"} << 9 << false << 9;
        QTest::newRow("10") << QStringList{"10"} << 10 << true << 10;
        QTest::newRow("3 after 18") << QStringList{"18", "3"} << 3 << false << 18;
        // "", then "1", then "12" mimics typing 12 key by key. The "1" step alone lays out 3 rows,
        // as the "1 alone" row shows.
        QTest::newRow("1 then 2") << QStringList{"", "1", "12"} << 12 << true << 12;
        QTest::newRow("1 alone") << QStringList{"", "1"} << 3 << false << 3;
        // For 25 the layout falls back to 3 shown rows with all 18 enabled, while PointCount still
        // becomes 25 through textfile::val.
        QTest::newRow("25") << QStringList{"25"} << 3 << false << 18;
        QTest::newRow("3.5") << QStringList{"3.5"} << 3 << false << 3;
    }
    void countLaysOutTheRows() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QStringList, typed);
        QFETCH(int, rowsShown);
        QFETCH(bool, secondHeaders);
        QFETCH(int, rowsEnabled);
        tempadj& f = win(metric);
        // Row 18's text is set before any count change, to show that hiding a row never clears its
        // box.
        f.Text3[17]->setText("kept");
        for (const QString& t : typed) f.Text2->setText(t);
        for (int r = 1; r <= 18; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            QCOMPARE(!f.Text3[i]->isHidden(), r <= rowsShown);
            QCOMPARE(!f.Text4[i]->isHidden(), r <= rowsShown);
            // Row 1's label is Label3[0] and any later row r uses Label3[r], so Label3[1] is not
            // part of this check.
            QCOMPARE(!f.Label3[r == 1 ? 0 : i + 1]->isHidden(), r <= rowsShown);
            QCOMPARE(f.Text3[i]->isEnabled(), r <= rowsEnabled);
            QCOMPARE(f.Text4[i]->isEnabled(), r <= rowsEnabled);
        }
        QCOMPARE(!f.Label1[1]->isHidden(), secondHeaders);
        QCOMPARE(!f.Label2[1]->isHidden(), secondHeaders);
        QVERIFY(!f.Label1[0]->isHidden() && !f.Label2[0]->isHidden());
        QCOMPARE(f.Text3[17]->text(), QString("kept"));
        // PointCount follows the number textfile::val reads from the last text, even where the
        // layout refused it. For example, "3.5" gives 3.5.
        QCOMPARE(f.PointCount, textfile::val(typed.last().toStdString()));
    }

    void leavingTheCountBoxRefusesOutsideThreeToEighteen_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");  // empty: accepted
        // Empty and non-numeric counts give the same message as too few points: each is refused
        // for being below three.
        QTest::newRow("2") << "2" << "Please Enter AT Least Three Data Points";
        QTest::newRow("empty") << "" << "Please Enter AT Least Three Data Points";
        QTest::newRow("letters") << "abc" << "Please Enter AT Least Three Data Points";
        QTest::newRow("25") << "25" << "Please Enter Not More Than 18 Data Points";
        QTest::newRow("3") << "3" << "";
        QTest::newRow("18") << "18" << "";
    }
    void leavingTheCountBoxRefusesOutsideThreeToEighteen() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, count);
        QFETCH(QString, message);
        tempadj& f = win(metric);
        f.Show();
        f.Option4->setValue(true);
        f.Command6->click();
        // The text is set while the count box has no focus. The check runs only when focus later
        // leaves the box.
        f.Text2->setText(count);
        f.Text2->setFocus();
        QTRY_VERIFY(f.Text2->hasFocus());
        if (!message.isEmpty()) ui.script().expectMsgBox(message, vbOKOnly, "", vbOK);
        f.Text3[0]->setFocus();  // leaves the count box
        // A refused count empties the box and sets PointCount to 0. Focus goes back to the count
        // box, and verifyDone confirms the scripted message was shown.
        QCOMPARE(f.Text2->text(), message.isEmpty() ? count : QString());
        QCOMPARE(f.PointCount, message.isEmpty() ? count.toDouble() : 0.0);
        if (!message.isEmpty()) QTRY_VERIFY(f.Text2->hasFocus());
        ui.script().verifyDone();
        f.Hide();
    }

    // A click on one of the scroll bar's two arrows, as the user clicks it.
    static void clickArrow(ScrollBar* bar, bool upper) {
        // Builds a style option that mirrors the bar's current range, value and steps, so the
        // style reports the arrow rectangles where the bar really draws them.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        option.subControls = QStyle::SC_All;
        const QRect arrow = bar->style()->subControlRect(
            QStyle::CC_ScrollBar, &option, upper ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
        QVERIFY(!arrow.isEmpty());
        // SubLine must be the upper arrow and AddLine the lower one. A style that places them
        // otherwise fails here instead of clicking the wrong arrow.
        QVERIFY(upper ? arrow.center().y() < bar->height() / 2 : arrow.center().y() >= bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    }

    // The upper arrow raises the count and the lower one lowers it, each by one from where the
    // arrows last put it, whatever the box holds.
    void scrollArrowsStepFromTheirOwnValue() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        f.Frame2->show();
        f.Text2->setText("10");
        // Calculate is turned off so the test can show that an arrow step turns it back on.
        f.Command1->setEnabled(false);
        clickArrow(f.VScroll1, true);
        // The step starts from the bar's own value, not from the typed 10. One step up lands on 4.
        QCOMPARE(f.Text2->text(), QString("4"));
        QVERIFY(f.Command1->isEnabled());
        for (int i = 0; i < 20; ++i) clickArrow(f.VScroll1, true);
        // Twenty steps up stop at 18, the bar's upper end.
        QCOMPARE(f.Text2->text(), QString("18"));
        f.Text2->setText("5");
        // The bar already sits at 18, so its value does not change and the typed 5 is left alone.
        clickArrow(f.VScroll1, true);  // at the end: nothing
        QCOMPARE(f.Text2->text(), QString("5"));
        clickArrow(f.VScroll1, false);
        // One step down from the bar's 18 gives 17, ignoring the 5 in the box.
        QCOMPARE(f.Text2->text(), QString("17"));
        for (int i = 0; i < 20; ++i) clickArrow(f.VScroll1, false);
        QCOMPARE(f.Text2->text(), QString("3"));
        clickArrow(f.VScroll1, false);  // at the end: nothing
        QCOMPARE(f.Text2->text(), QString("3"));
        // The keys and the wheel go the same way: up raises the count.
        f.Text2->setText("9");
        f.VScroll1->setFocus();
        QTest::keyClick(f.VScroll1, Qt::Key_Up);
        // The bar was at 3 after the lower arrow, so Up gives 4 and Down gives 3 again, whatever
        // the 9 typed.
        QCOMPARE(f.Text2->text(), QString("4"));
        QTest::keyClick(f.VScroll1, Qt::Key_Down);
        QCOMPARE(f.Text2->text(), QString("3"));
        // A single wheel notch up (angle delta 120). How many steps one notch makes can vary, so
        // only the direction is checked.
        QWheelEvent up(QPointF(5, 5), f.VScroll1->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.VScroll1, &up);
        QVERIFY(f.Text2->text().toInt() > 3);
        f.Frame2->hide();
    }

    // ------------------------------------------------------------ Calculate

    void calculateFitsAndWritesTheTrace() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        if (!metric) {
            // Only the US window reads the typed numbers as ksi and F, so only its fit equals the
            // hand-worked -1/56 and 13/7. The stored slope is the fit's absolute value.
            QCOMPARE(f.FitSlope, -1.0 / 56);
            QVERIFY(std::abs(projectData().TempSlope.number() - 1.0 / 56) < 1e-15);
            QVERIFY(std::abs(sharedState().TempIntercept.number() - 13.0 / 7) < 1e-14);
        }
        QCOMPARE(projectData().TempSlope.number(), std::abs(f.FitSlope));
        // The intercept is the mean of E^power minus the slope times the mean T. Here sumEPower is
        // 2 and sumT is 200, so 2/3 + 200/(3*56) = 13/7.
        QCOMPARE(sharedState().TempIntercept.number(), f.FitSums.sumEPower / 3 - f.FitSums.sumT * f.FitSlope / 3);
        // The points stay in the window's units; the last line is the fitted line.
        // " 1 " fills columns 1 to 3; T starts at the second print zone, column 15, with its sign place.
        const std::string gap(11, ' ');
        std::string expected = " 1 " + gap + " 40 \r\n" + " 1 " + gap + " 60 \r\n" + " 0 " + gap + " 100 \r\n";
        // -1/56 written with 15 significant digits and a trailing space, 19 characters in all, so
        // nine spaces pad it to column 28 before the intercept.
        const std::string last = metric ? textfile::numberItem(f.FitSlope) : "-.0178571428571429 ";
        std::string lastLine = last;
        lastLine += std::string(static_cast<std::size_t>(28 - static_cast<int>(last.size())), ' ');
        lastLine += metric ? textfile::numberItem(sharedState().TempIntercept.number()) : " 1.85714285714286 ";
        expected += lastLine + "\r\n";
        QCOMPARE(fileBytes(dir().filePath("slope.log")), QByteArray::fromStdString(expected));
        // E is kept as a 16-bit integer, while T keeps its fraction.
        QCOMPARE(f.PointE[0], std::int16_t(1));
        QCOMPARE(f.PointT[2], 100.0);
    }

    void samePointsInEitherSystemGiveTheSameSlope() {
        // This test runs both windows itself instead of reading the global column, so each global
        // row repeats the whole comparison.
        double slopes[2] = {};
        for (const bool metric : {false, true}) {
            tempadj& f = win(metric);
            f.Option4->setValue(true);
            f.Command6->click();
            typeRows(f, pointsOnALine(metric));
            ui.script().expectMsgBox(kFitted, vbOKOnly, "", vbOK);
            f.Command1->click();
            slopes[metric] = projectData().TempSlope.number();
        }
        // A slope of -0.1 per F, stored as the absolute value, from either window. The metric
        // window's MPa and C points lead back to the same figure.
        QVERIFY(std::abs(slopes[0] - 0.1) < 1e-9);
        QVERIFY(std::abs(slopes[1] - 0.1) < 1e-9);
    }

    void refusedTableChangesNothing_data() {
        QTest::addColumn<QString>("count");
        // Row 0 means that no row is retyped, so the message depends only on the count, or on a
        // row beyond the three typed by fitByHand.
        QTest::addColumn<int>("row");  // row to retype, from 1; 0 none
        QTest::addColumn<QString>("e");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty E") << "3" << 2 << "" << "60" << "You have to enter values in raw number  2";
        QTest::newRow("empty T") << "3" << 3 << "0" << "" << "You have to enter values in raw number  3";
        QTest::newRow("row 4 of 4 empty") << "4" << 0 << "" << "" << "You have to enter values in raw number  4";
        QTest::newRow("E letters") << "3" << 1 << "1a" << "40" << "The modulus E of row 1 has to be a number";
        QTest::newRow("E negative") << "3" << 2 << "-1" << "60" << "The modulus E of row 2 cannot be negative";
        // 32767.5 is refused while smaller values pass, which keeps the rounded E within the
        // 16-bit PointE.
        QTest::newRow("E too large") << "3" << 2 << "32767.5" << "60" << "The modulus E of row 2 has to be less than 32767.5";
        QTest::newRow("count 3.5") << "3.5" << 0 << "" << ""
                                   << "The number of data points has to be a whole number from 3 to 18";
        QTest::newRow("count empty") << "" << 0 << "" << ""
                                     << "The number of data points has to be a whole number from 3 to 18";
        QTest::newRow("one temperature") << "3" << 3 << "0" << "40"
                                         << "The temperatures of the data points have to differ: with one temperature "
                                            "no relationship can be fitted";
    }
    void refusedTableChangesNothing() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, count);
        QFETCH(int, row);
        QFETCH(QString, e);
        QFETCH(QString, t);
        QFETCH(QString, message);
        tempadj& f = win(metric);
        fitByHand(f);
        // The trace written by fitByHand is removed, so the final check shows a refused Calculate
        // writes no trace. QVERIFY also confirms the first Calculate wrote one.
        QVERIFY(QFile::remove(dir().filePath("slope.log")));
        const Value slope = projectData().TempSlope;
        const Value intercept = sharedState().TempIntercept;
        const auto pointE = f.PointE;
        const auto pointT = f.PointT;
        const double fitSlope = f.FitSlope;
        // For "one temperature" all three rows are set to 40, because a single changed row would
        // still leave different temperatures.
        if (row == 3 && t == "40") typeRows(f, {{"1", "40"}, {"1", "40"}, {"0", "40"}});
        else if (row) {
            f.Text3[static_cast<std::size_t>(row - 1)]->setText(e);
            f.Text4[static_cast<std::size_t>(row - 1)]->setText(t);
        }
        f.Text2->setText(count);
        // The state is taken after the edits and before Calculate, so the comparison shows the
        // refusal itself leaves every button as it was.
        const State before = stateOf(f);

        ui.script().expectMsgBox(message, vbOKOnly, "", vbOK);
        f.Command1->click();

        QCOMPARE(stateOf(f), before);
        QVERIFY(f.Command1->isEnabled());
        QCOMPARE(projectData().TempSlope, slope);
        QCOMPARE(sharedState().TempIntercept, intercept);
        QCOMPARE(f.FitSlope, fitSlope);
        QVERIFY(f.PointE == pointE);
        QVERIFY(f.PointT == pointT);
        QVERIFY(!QFile::exists(dir().filePath("slope.log")));
    }

    void traceThatCannotBeWrittenKeepsTheFit() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        // A directory with the trace's name makes writing the trace fail while the fit itself can
        // still go ahead.
        QVERIFY(QDir(dir().path()).mkdir("slope.log"));  // a folder where the trace should go
        f.Option4->setValue(true);
        f.Command6->click();
        typeRows(f, {{"1", "40"}, {"1", "60"}, {"0", "100"}});
        const QString target = QDir::current().filePath("slope.log");
        // The two boxes are scripted in the order they appear: first the failed trace, then the
        // success note.
        ui.script().expectMsgBox(
            QString("The calculation trace slope.log could not be written (cannot write %1: Is a directory).").arg(target),
            vbOKOnly, "", vbOK);
        ui.script().expectMsgBox(kFitted, vbOKOnly, "", vbOK);
        f.Command1->click();
        QCOMPARE(projectData().TempSlope.number(), std::abs(f.FitSlope));
        QCOMPARE(stateOf(f), (State{true, true, true, true, true, false, true}));
        QVERIFY(QDir(dir().path()).rmdir("slope.log"));
    }

    // ------------------------------------------------------------ the relationship file

    void savedRelationshipLoadsBackInEitherWindow() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        f.Option4->setValue(true);
        f.Command6->click();
        // 512.5 and 513.5 are saved as 512 and 514, so halves round to the even integer.
        typeRows(f, {{"512.5", "40"}, {"513.5", "77.5"}, {"0", "100"}});
        f.txt_ETR->setText("Mix B, hot");
        ui.script().expectMsgBox(kFitted, vbOKOnly, "", vbOK);
        f.Command1->click();
        const double fitted = f.FitSlope;
        const double intercept = sharedState().TempIntercept.number();

        // The file holds the points of the fit, not a temperature edited since.
        f.Text4[0]->setText("99");
        const QString path = dir().filePath("lab.etr");
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, path);
        f.Command4->click();
        const FileDialogRequest& save = ui.script().fileDialogs().back();
        QCOMPARE(save.filter, QString("ETR|*.etr|All Files|*.*|"));
        QCOMPARE(save.initDir, programFolder());
        QCOMPARE(save.fileName, QString());
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // Splitting on LF leaves an empty piece after the last CR LF, so six lines give seven
        // pieces.
        QCOMPARE(lines.size(), 7);  // six lines, each ended by CR LF
        QCOMPARE(lines[0], QByteArray(" 3 \r"));
        QCOMPARE(lines[1], QByteArray(" 512 " + QByteArray(9, ' ') + " 40 \r"));
        QCOMPARE(lines[2], QByteArray(" 514 " + QByteArray(9, ' ') + " 77.5 \r"));
        QCOMPARE(lines[5], QByteArray("Mix B, hot\r"));  // the name saved whole

        // Into the other window, over a table of other points.
        tempadj& other = win(!metric);
        other.Option4->setValue(true);
        other.Command6->click();
        other.Text2->setText("5");
        // The other window gets five rows of 9 so that the 3-point load can be seen leaving row
        // 4's text in place.
        typeRows(other, {{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
        // Resetting to the default shows that the load, not the earlier fit, sets the slope.
        projectData().TempSlope = kDefaultTempSlope;
        ui.script().expectFileDialog(FileDialogRequest::Open, kOpenTitle, path);
        ui.script().expectMsgBox(kLoaded, vbOKOnly, "", vbOK);
        other.Command3->click();
        QCOMPARE(other.Text2->text(), QString("3"));
        QCOMPARE(other.PointCount, 3.0);
        const QStringList e = {other.Text3[0]->text(), other.Text3[1]->text(), other.Text3[2]->text(), other.Text3[3]->text()};
        const QStringList t = {other.Text4[0]->text(), other.Text4[1]->text(), other.Text4[2]->text(), other.Text4[3]->text()};
        QCOMPARE(e, (QStringList{"512", "514", "0", "9"}));  // rows above the count keep their text
        QCOMPARE(t, (QStringList{"40", "77.5", "100", "9"}));
        // The name is read up to its first comma.
        QCOMPARE(other.txt_ETR->text(), QString("Mix B"));
        QCOMPARE(sharedState().RelationshipName, Value("Mix B"));
        // The loading window's slope and intercept agree with the saving window's to a relative
        // 1e-14, even though the two windows read points in different units.
        QVERIFY(std::abs(other.FitSlope - fitted) <= 1e-14 * std::abs(fitted));
        QCOMPARE(projectData().TempSlope.number(), std::abs(other.FitSlope));
        QVERIFY(std::abs(sharedState().TempIntercept.number() - intercept) <= 1e-14 * std::abs(intercept));
        // After a load, Save is hidden and Calculate is off, while Finish is on.
        QCOMPARE(stateOf(other), (State{true, true, true, false, false, false, true}));
        QVERIFY(other.Option4->Value());
        // Finish keeps the loaded slope.
        const Value loaded = projectData().TempSlope;
        ui.script().expectMsgBox(kDone, vbOKOnly, "", vbOK);
        other.Command5->click();
        QCOMPARE(projectData().TempSlope, loaded);
    }

    void failedLoadChangesNothing() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        f.txt_ETR->setText("mine");
        const Value slope = projectData().TempSlope;
        const Value intercept = sharedState().TempIntercept;
        const State before = stateOf(f);
        const auto pointE = f.PointE;

        const QString path = dir().filePath("twenty.etr");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(" 20 \r\n");
            for (int i = 0; i < 20; ++i) file.write(" 500  40 \r\n");
            file.write("-.1  20 \r\nname\r\n");
        }
        ui.script().expectFileDialog(FileDialogRequest::Open, kOpenTitle, path);
        ui.script().expectMsgBox("The relationship file could not be loaded (line 1: the number of data points has to "
                                 "be a whole number of at most 18). Nothing was changed.",
                                 vbOKOnly, "", vbOK);
        f.Command3->click();
        QCOMPARE(stateOf(f), before);
        QCOMPARE(projectData().TempSlope, slope);
        QCOMPARE(sharedState().TempIntercept, intercept);
        QCOMPARE(sharedState().RelationshipName, Value("mine"));
        QCOMPARE(f.Text2->text(), QString("3"));
        QCOMPARE(f.Text3[0]->text(), QString("1"));
        QVERIFY(f.PointE == pointE);
        // The refused load leaves Form1's CommonDialog7 file name empty as well.
        QCOMPARE(form<Form1>().CommonDialog7.FileName, QString());

        // A cancelled load changes nothing either.
        ui.script().expectFileDialog(FileDialogRequest::Open, kOpenTitle, std::nullopt);
        f.Command3->click();
        QCOMPARE(stateOf(f), before);
    }

    void saveCancelledOrFailedWritesNothing() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        // A cancelled save dialog creates no .etr file in the folder.
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, std::nullopt);
        f.Command4->click();
        QCOMPARE(QDir(dir().path()).entryList({"*.etr"}, QDir::Files), QStringList());

        // The folder "missing" does not exist, so the save cannot create its file. The message
        // names the full chosen path.
        const QString path = dir().filePath("missing/lab.etr");
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, path);
        ui.script().expectMsgBox(QString("The relationship could not be saved (cannot create a file beside %1: No such "
                                         "file or directory). The file was not changed.")
                                     .arg(path),
                                 vbOKOnly, "", vbOK);
        f.Command4->click();
        QVERIFY(!QFile::exists(path));
    }

    // A name with characters the file's code page lacks: the user is told; No writes nothing and
    // changes nothing, Yes saves the name with "?" in their place.
    void nameBeyondTheCodePageIsSavedOnlyWhenAccepted() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        fitByHand(f);
        f.txt_ETR->setText(QString::fromUtf8("Krak\u00f3w \u2192 \u5317 lab"));
        const QString prompt = QString::fromUtf8("The relationship name holds characters that cannot be saved in this "
                                                 "file (\u2192 \u5317); they will be replaced by ?\n\nDo you want "
                                                 "to save anyway?");
        const QString path = dir().filePath("name.etr");
        // No is answered first and then Yes, with the same path, so the No branch is checked
        // before any file exists.
        for (int answer : {int(vbNo), int(vbYes)}) {
            // The slope is reset before each click, so the No branch can show that the save's
            // later steps never ran.
            projectData().TempSlope = kDefaultTempSlope;
            ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, path);
            ui.script().expectMsgBox(prompt, vbYesNo + vbExclamation, "Warning Message", answer);
            f.Command4->click();
            if (answer == vbNo) {
                QVERIFY(!QFile::exists(path));
                QCOMPARE(projectData().TempSlope, kDefaultTempSlope);  // the save's own steps did not run
            } else {
                // The accented o is kept as one byte, while the arrow and the ideograph each
                // become "?".
                QCOMPARE(fileBytes(path).split('\n').at(5), QByteArray("Krak\xf3w ? ? lab\r"));
            }
        }
    }

    // ------------------------------------------------------------ the window

    void everyCaptionReadsWhole() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        QCOMPARE(f.Caption(), QString("Data Entry form (5/5): MODULUS - TEMPERATURE ADJUSTMENT"));
        QCOMPARE(f.ScaleWidth(), 9105);
        QCOMPARE(f.ScaleHeight(), 5670);
        QCOMPARE(f.Label1[0]->text(), QString(metric ? "E (MPa)" : "E (ksi)"));
        QCOMPARE(f.Label2[1]->text(), QString(metric ? "T (C)" : "T (F)"));
        QCOMPARE(f.Command2->toolTip(), QString("To General Data Entry Form"));
        // Every label and button is at least as wide as its size hint, so no text is cut off.
        for (auto* w : f.findChildren<QLabel*>())
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->text()));
        for (auto* w : f.findChildren<QAbstractButton*>())
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->text()));
        // Each frame is wide enough for its title plus 16 pixels.
        for (auto* w : f.findChildren<QGroupBox*>())
            QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(w->title()) + 16, qPrintable(w->title()));
        // Nothing leaves the window or its frame.
        for (QWidget* w : f.findChildren<QWidget*>()) {
            // Top-level windows and parentless widgets are skipped. Only children laid out inside
            // a Frame or the client area are measured against their parent.
            if (!w->parentWidget() || w->isWindow()) continue;
            if (qobject_cast<Frame*>(w->parentWidget()) || w->parentWidget() == f.client())
                QVERIFY2(w->geometry().right() < w->parentWidget()->width(), qPrintable(w->objectName()));
        }
    }

    void previousReturnsToTheGeneralDataForm() {
        QFETCH_GLOBAL(bool, metric);
        tempadj& f = win(metric);
        f.Show();
        // Clicking "Previous" must show the general data form that matches this window, modally,
        // and hide this window.
        QVERIFY((testing::twinShowsModally<FRMGEN, FRMGEN_Metric>(metric, [&] { f.Command2->click(); })));
        QVERIFY(f.isHidden());
    }
};

QTEST_MAIN(TestTempadj)
#include "test_tempadj.moc"
