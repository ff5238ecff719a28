// New in both main windows: when it asks to save, what it resets and hides, the design-case window
// shown modally, and what it sets once that window has closed; and whole data entries started with
// New, finished on form 5 or left through Exit.
#include <QtTest>
#include <functional>
#include <vector>

#include "app/project_data.h"
#include "input/ui/tempadj.h"
#include "run/ui/frminput.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "tests/support/data_entry_fixture.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::DataEntryForms;
using testing::twin;

namespace {

const QString kSaveQuestion = " Do you want to save current Data as [*.INP] file? ";
const QString kLossWarning = "The Data may be lost. Are you sure?";

FRMINPUT& designWindow(bool metric) { return twin<FRMINPUT, FRMINPUT_Metric>(metric); }

Main1& showMain(bool metric) {
    Main1& main = twin<Main1, Main1_Metric>(metric);
    main.Show();
    return main;
}

// Every box of the pavement form typed: moduli of 400 for the first layer and 30 for the others,
// thicknesses of 4.
void typePavementBoxes(frmpave& p) {
    for (TextBox* b : {p.Text4, p.Text5, p.Text6}) b->setText("2");
    for (std::size_t i = 0; i < 5; ++i) {
        p.Text1[i]->setText(i == 0 ? "400" : "30");
        p.Text2[i]->setText(".35");
    }
    for (TextBox* b : p.Text3) b->setText("4");
}

// Runs steps one after the other on the event loop: each is started from the loop of the modal
// window the step before it opened, so a step can click a button that shows the next window.
void runSteps(std::vector<std::function<void()>> steps) {
    auto shared = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    *run = [shared, run](std::size_t i) {
        if (i >= shared->size()) return;
        QTimer::singleShot(0, [shared, run, i] { (*run)(i + 1); });
        (*shared)[i]();
    };
    QTimer::singleShot(0, [run] { (*run)(0); });
}

// Closes the design-case window as soon as New shows it (with its close box or by hiding it),
// noting how it was shown. The check is dropped with the visit, so it never reaches a later test.
struct DesignCaseVisit {
    bool shownModally = false;
    bool cleared = false;
    QTimer timer;
    DesignCaseVisit(bool metric, bool closeBox) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this, metric, closeBox] {
            if (metric ? !forms().isLoaded<FRMINPUT_Metric>() : !forms().isLoaded<FRMINPUT>()) return;
            FRMINPUT& w = designWindow(metric);
            shownModally = w.isVisible() && w.isShownModal();
            cleared = !w.MANUALLY->Value() && !w.AUTO->Value() && w.Command2->isHidden();
            if (closeBox) w.close();
            else w.Hide();
        });
        timer.start(0);
    }
};

DesignCaseVisit* closeDesignCaseWhenShown(bool metric, bool closeBox) { return new DesignCaseVisit(metric, closeBox); }

}  // namespace

class TestNewProject : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("Main1") << false;
        QTest::newRow("Main1_Metric") << true;
    }
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // The questions New asks, as a table of scripted answers: the New that is first in its window,
    // or that finds no design case, asks nothing; Cancel ends New with nothing changed; Yes saves
    // and goes on whatever the save did; No and No again alternate until another answer.
    void questions_data() {
        QTest::addColumn<bool>("firstNew");
        QTest::addColumn<bool>("designCase");
        QTest::addColumn<QList<int>>("answers");  // save question, loss warning, save question, ...
        QTest::addColumn<bool>("resets");
        QTest::addColumn<bool>("saves");
        QTest::newRow("first New") << true << true << QList<int>{} << true << false;
        QTest::newRow("no design case") << false << false << QList<int>{} << true << false;
        QTest::newRow("Cancel") << false << true << QList<int>{vbCancel} << false << false;
        QTest::newRow("Yes, the save cancelled") << false << true << QList<int>{vbYes} << true << true;
        QTest::newRow("No, Yes") << false << true << QList<int>{vbNo, vbYes} << true << false;
        QTest::newRow("No, No, No, No, Cancel")
            << false << true << QList<int>{vbNo, vbNo, vbNo, vbNo, vbCancel} << false << false;
        QTest::newRow("No, No, Yes") << false << true << QList<int>{vbNo, vbNo, vbYes} << true << true;
    }
    void questions() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(bool, firstNew);
        QFETCH(bool, designCase);
        QFETCH(QList<int>, answers);
        QFETCH(bool, resets);
        QFETCH(bool, saves);
        Main1& m = showMain(metric);
        if (!firstNew) sharedState().NewCallCount[metric ? 1 : 0] = 1;
        // The other window's count is its own.
        sharedState().NewCallCount[metric ? 0 : 1] = 5;
        if (designCase) designWindow(metric).MANUALLY->setValue(true);
        const DataEntryForms f = testing::fillCompleteForms(metric, 0);
        sharedState().PastTrafficIncluded = 1;
        projectData().OldAcMix = {9, 9, {}};
        m.cmdSave->show();
        const ProjectData before = projectData();

        for (int i = 0; i < answers.size(); ++i) {
            if (i % 2 == 0) ui.script().expectMsgBox(kSaveQuestion, vbYesNoCancel, "NEW FILE MESSAGE", answers[i]);
            else ui.script().expectMsgBox(kLossWarning, vbYesNo, "Warning Message", answers[i]);
            // Yes to the save question: the project's save dialog, cancelled here.
            if (i % 2 == 0 && answers[i] == vbYes)
                ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
        }
        std::unique_ptr<DesignCaseVisit> visit(closeDesignCaseWhenShown(metric, false));
        m.MNUNEW_CLICK();

        Q_UNUSED(saves);
        QCOMPARE(visit->shownModally, resets);
        QCOMPARE(sharedState().NewCallCount[metric ? 1 : 0].number(), firstNew ? 1.0 : 2.0);
        QCOMPARE(sharedState().NewCallCount[metric ? 0 : 1].number(), 5.0);
        if (!resets) {
            QVERIFY(projectData() == before);
            QCOMPARE(f.pave().Text4->text(), QString("2"));
            QVERIFY(m.cmdSave->isVisibleTo(&m));
            return;
        }
        QVERIFY(visit->cleared);
        QCOMPARE(f.pave().Text4->text(), QString());
        // Empty fatigue shift factors, 0 in TrafficData; the model frames hidden.
        QCOMPARE(f.gen().Text1[5]->text(), QString());
        QCOMPARE(f.gen().Text1[6]->text(), QString());
        QCOMPARE(projectData().TrafficData[5].number(), 0.0);
        QCOMPARE(projectData().TrafficData[6].number(), 0.0);
        QVERIFY(f.models().Frame1->isHidden() && f.models().Frame2->isHidden());
        QCOMPARE(projectData().OldAcMix[0].number(), 11.0);
        QCOMPARE(projectData().OldAcMix[1].number(), 5.0);
        QCOMPARE(sharedState().PastTrafficIncluded.number(), 0.0);
        QVERIFY(!m.cmdSave->isVisibleTo(&m) && !m.cmdRun_S->isVisibleTo(&m) && !m.cmdShow->isVisibleTo(&m));
        QVERIFY(!m.MNURESSHOW->isVisible() && !m.MNUSHOWSEP2->isVisible());
        QVERIFY(!m.MNURESPRN->isEnabled());
    }

    // The menu item, the button and the toolbar key all start New.
    void everyEntryStartsNew() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        for (const auto& start : std::vector<std::function<void()>>{[&m] { m.MNUNEW->trigger(); },
                                                                     [&m] { m.cmdNew->click(); },
                                                                     [&m] { m.Toolbar1_ButtonClick("new"); }}) {
            std::unique_ptr<DesignCaseVisit> visit(closeDesignCaseWhenShown(metric, false));
            start();
            QVERIFY(visit->shownModally);
        }
    }

    // Closing the design-case window with its close box: New still sets the mixes and past traffic;
    // the main window offers only what needs no design case; the next New asks nothing; and the
    // temperature form, opened afterwards, asks nothing and keeps the default slope.
    void closeBoxOfTheDesignCaseWindow() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        sharedState().NewCallCount[metric ? 1 : 0] = 1;
        designWindow(metric).MANUALLY->setValue(true);
        sharedState().PastTrafficIncluded = 1;
        ui.script().expectMsgBox(kSaveQuestion, vbYesNoCancel, "NEW FILE MESSAGE", vbNo);
        ui.script().expectMsgBox(kLossWarning, vbYesNo, "Warning Message", vbYes);
        QPointer<FRMINPUT> closed = &designWindow(metric);
        std::unique_ptr<DesignCaseVisit> visit(closeDesignCaseWhenShown(metric, true));
        m.MNUNEW_CLICK();
        QVERIFY(visit->shownModally);
        // Unloaded: the main window's activation finds a new one, with no design case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QVERIFY(!designWindow(metric).MANUALLY->Value() && !designWindow(metric).AUTO->Value());
        QCOMPARE(sharedState().PastTrafficIncluded.number(), 0.0);
        QCOMPARE(projectData().OldAcMix[0].number(), 11.0);
        m.activateForm();
        QVERIFY(!m.mnudatapave->isEnabled() && !m.MNURESRUN->isEnabled() && !m.mnufilesavefile->isEnabled());

        visit.reset(closeDesignCaseWhenShown(metric, false));
        m.MNUNEW_CLICK();  // no design case: no question
        QVERIFY(visit->shownModally);

        tempadj& t = twin<tempadj, tempadj_Metric>(metric);
        runSteps({[&t] { t.Command5->click(); }});
        ui.script().expectMsgBox("Data Entry is completed. Select Run command from the menu", vbOKOnly, "", vbOK);
        t.showModal();
        QCOMPARE(projectData().TempSlope.number(), 0.12692);
    }

    // A whole data entry: New, the design case, forms 1 to 5 and Finish; back at the main window
    // with the project as typed.
    void newThroughFormsOneToFive() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        const DataEntryForms f{metric};
        sharedState().PastTrafficIncluded = 1;
        // Each step notes a window that is not showing and goes on, so that every window closes.
        QStringList notShown;
        const auto note = [&](Form& w) {
            if (!w.isVisible()) notShown << w.Name();
        };
        runSteps({
            [&] {
                FRMINPUT& w = designWindow(metric);
                w.MANUALLY->setValue(true);
                w.Command1->click();
            },
            [&] {
                frmpave& p = f.pave();
                note(p);
                typePavementBoxes(p);
                p.Option2->setValue(true);
                p.Command1->click();
            },
            [&] {
                frmmat& mat = f.mat();
                note(mat);
                mat.Option1[2]->setValue(true);
                mat.Option2[1]->setValue(true);
                mat.Option3[1]->setValue(true);
                mat.Command1->click();
            },
            [&] {
                note(f.models());
                f.models().Check1->setValue(CheckBox::Checked);
                f.models().Command1->click();
            },
            [&] {
                FRMGEN& g = f.gen();
                note(g);
                g.ZONE[0]->setValue(true);
                g.Text1[3]->setText("2000000");
                g.Text1[5]->setText("10");
                g.Text1[6]->setText("4");
                for (TextBox* b : g.Text4) b->setText("1");
                g.Command1->click();
            },
            [&] {
                tempadj& t = twin<tempadj, tempadj_Metric>(metric);
                note(t);
                t.Command5->click();
            },
        });
        ui.script().expectMsgBox("Data Entry is completed. Select Run command from the menu", vbOKOnly, "", vbOK);
        m.MNUNEW_CLICK();
        QCOMPARE(notShown, QStringList());
        for (Form* w : std::initializer_list<Form*>{&f.pave(), &f.mat(), &f.models(), &f.gen()})
            QVERIFY2(w->isHidden(), qPrintable(w->Name()));
        const ProjectData& d = projectData();
        QCOMPARE(d.InputMode.number(), 0.0);
        QCOMPARE(d.ModelChoice.FatigueCriterion.number(), 1.0);
        QCOMPARE(d.TrafficData[NewAcShiftFactor].number(), 10.0);
        QCOMPARE(d.TrafficData[FutureEsals].number(), 2000000.0);
        QCOMPARE(d.TempSlope.number(), 0.12692);
        QCOMPARE(d.ClimaticZone.number(), 1.0);
        QCOMPARE(sharedState().PastTrafficIncluded.number(), 0.0);
        m.activateForm();
        QVERIFY(m.mnudatapave->isEnabled() && m.MNURESRUN->isEnabled());
    }

    // New, form 1, then Exit from form 2 with no material chosen: Yes, Yes abandons the entry; the
    // main window disables its Modify Data items and every form shows its defaults.
    void newThenExitFromFormTwo() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        const DataEntryForms f{metric};
        bool matShown = false;
        runSteps({
            [&] {
                designWindow(metric).MANUALLY->setValue(true);
                designWindow(metric).Command1->click();
            },
            [&] {
                frmpave& p = f.pave();
                typePavementBoxes(p);
                p.Option3->setValue(true);
                p.Command1->click();
            },
            [&] {
                matShown = f.mat().isVisible();
                f.mat().Command3->click();
            },
        });
        ui.script().expectMsgBox("Data entry is not complete in form No. 2. Do you still want to exit?", vbYesNo,
                                 "Data Entry Error", vbYes);
        ui.script().expectMsgBox("The data will be lost. Are you sure?", vbYesNo, "Warning Message", vbYes);
        m.MNUNEW_CLICK();
        QVERIFY(matShown);
        QVERIFY(f.mat().isHidden() && f.pave().isHidden());
        QCOMPARE(f.pave().Text1[0]->text(), QString());
        QCOMPARE(projectData().PavementLayers.LayerModulus[0].number(), 0.0);
        QCOMPARE(projectData().FailureMode.number(), 2.0);  // kept, though no failure mode is shown
        QVERIFY(!f.pave().Option3->Value());
        QCOMPARE(f.gen().Text1[5]->text(), QString("18.4"));  // the abandon's reset is the whole one
        m.activateForm();
        QVERIFY(!m.mnudatapave->isEnabled() && !m.MNUDATAMAT->isEnabled() && !m.mnudatagen->isEnabled());
    }
};

QTEST_MAIN(TestNewProject)
#include "test_new_project.moc"
