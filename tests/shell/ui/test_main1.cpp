// The main windows: start-up step, activation step by design case, routing of the menus, buttons
// and toolbar keys, Ctrl shortcuts, view options, help, exit and close box, the wait indicator,
// the input-error boxes, "Print Results", and what the metric twin changes.
#include <QtTest>

#include <QMenuBar>
#include <QTemporaryDir>
#include <memory>

#include "app/ui/form1.h"
#include "app/ui/frmedit_open.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "input/ui/tempadj.h"
#include "run/ui/frminput.h"
#include "run/ui/runmsg.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

using Case = shell::DesignCase;

// Chooses the design case in the design-case window of one unit system: an option as the user
// clicks it (its handler runs), or none, with both options cleared as the reset clears them.
void chooseDesignCase(bool metric, Case c) {
    FRMINPUT& w = testing::twin<FRMINPUT, FRMINPUT_Metric>(metric);
    if (c.MANUALLY)
        w.MANUALLY->setValue(true);
    else if (c.AUTO)
        w.AUTO->setValue(true);
    else
        for (OptionButton* o : {w.MANUALLY, w.AUTO}) o->setValue(false);
}

// A modal window that closes at once: when it ends, the window that opened it becomes active again
// and runs its activation step.
class frmProbe : public Form {
    Q_OBJECT
public:
    frmProbe() : Form("frmProbe") {}
};

void activateAgainAfterAModalWindow() {
    QTimer::singleShot(0, [] { form<frmProbe>().Hide(); });
    form<frmProbe>().showModal();
}

Main1& showMain(bool metric) {
    Main1& main = metric ? static_cast<Main1&>(form<Main1_Metric>()) : form<Main1>();
    main.Show();
    return main;
}

// The captions of the button row that are shown.
QStringList shownButtons(const Main1& main) {
    QStringList shown;
    for (CommandButton* b : {main.cmdNew, main.cmdOpen, main.cmdSave, main.cmdModels, main.cmdRun_S, main.cmdRun_M,
                             main.cmdShow, main.cmdPrint, main.cmdExit})
        if (b->isVisibleTo(&main)) shown << b->Caption();
    return shown;
}

QStringList objectNames(std::initializer_list<const QObject*> objects) {
    QStringList names;
    for (const QObject* o : objects) names << o->objectName();
    return names;
}

QStringList enabledOf(const QList<MenuItem*>& items) {
    QStringList names;
    for (const MenuItem* i : items)
        if (i->isEnabled()) names << i->objectName();
    return names;
}

QStringList visibleOf(const QList<MenuItem*>& items) {
    QStringList names;
    for (const MenuItem* i : items)
        if (i->isVisible()) names << i->objectName();
    return names;
}

// Records the routes a window takes, without running them.
struct Routes {
    QStringList targets;
    explicit Routes(Main1& main) {
        QObject::connect(&main, &Main1::routeTaken, [this](const QString& t) { targets << t; });
        main.holdBuiltRoutes = true;
    }
};

const char* const kResultFiles[] = {"LIFE.OUT", "RESULTS.OUT", "RMLIFE.TMP", "OLAY.TMP"};

// A temporary folder that is the current one for as long as it lives; the folder current before
// is current again after.
class CurrentFolder {
public:
    CurrentFolder() : before_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
    ~CurrentFolder() { QDir::setCurrent(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    QString filePath(const char* name) const { return folder_.filePath(name); }

private:
    QString before_;
    QTemporaryDir folder_;
};

}  // namespace

class TestMain1 : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    // The program's folder of each test: a temporary one holding a copy of the help file, so that
    // nothing a command writes or deletes there is a file of the build's own.
    std::unique_ptr<QTemporaryDir> program;

    QString programFile(const char* name) const { return QDir(program->path()).filePath(name); }

private slots:
    void init() {
        ui.start();
        shell::setInputMode(std::nullopt);
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(program->isValid());
        QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("KX HELP.html"), programFile("KX HELP.html")));
        setProgramFolder(program->path());
    }
    void cleanup() {
        ui.finish();
        setProgramFolder({});
        program.reset();
    }

    void startUpStep() {
        QFETCH_GLOBAL(bool, metric);
        Main1& main = showMain(metric);
        const auto start = shell::mainWindowStartValues();
        QCOMPARE(start.StructureOption0, std::optional<qint16>(-1));
        QCOMPARE(start.NumLayers, std::optional<qint16>(5));
        QCOMPARE(start.PastTrafficIncluded, std::optional<qint16>(1));
        QCOMPARE(main.Caption(), QString("KORVEX 2000"));
        QCOMPARE(main.client()->size(), QSize(654, 487));  // 9810 x 7305 twips
        // The background starts covered, "&Show Background" offered; toolbar and status bar on.
        QVERIFY(main.Label1->isVisible());
        QVERIFY(main.mnu_Ap_Pic->isVisible());
        QVERIFY(!main.mnu_Hide_Pic->isVisible());
        QVERIFY(!main.lbl_Wait_Msg->isVisible());
        QVERIFY(main.mnuViewToolbar->Checked() && main.mnuViewStatusBar->Checked());
        QVERIFY(main.Toolbar1->isVisible() && main.StatusBar1->isVisible());
        QCOMPARE(main.StatusBar1->panelCount(), 3);
        QCOMPARE(main.dlgHelp.HelpFile, QString("KX HELP.html"));
    }

    // The four blocks of the activation step: no case; single location; multiple locations; and
    // the result commands, which only the runs switch on and which go off with no case.
    void activationByDesignCase() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        const QList<MenuItem*> dataItems = {m.mnudatapave, m.MNUDATAMAT, m.mnudatagen, m.Models, m.mnufilesavefile, m.temadjmnt};
        const QList<MenuItem*> runItems = {m.MNURESRUN, m.mnurunfile, m.mnurun_multiple, m.mnuETFAnother};
        const QList<MenuItem*> resultItems = {m.MNURESPRN, m.Summary};
        const QList<MenuItem*> shownItems = {m.mnuline, m.mnuEditETF, m.MNURESSHOW, m.MNUSHOWSEP2};

        // No design case (the first activation).
        QCOMPARE(enabledOf(dataItems), QStringList());
        QCOMPARE(enabledOf(runItems), QStringList());
        QCOMPARE(enabledOf(resultItems), QStringList());
        QCOMPARE(visibleOf(shownItems), QStringList());
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Exit"}));
        // Always available.
        QCOMPARE(enabledOf({m.MNUNEW, m.mnufileopen, m.MNUFILEEXIT, m.mnuSystem, m.MNUABOUT, m.mnu_Help}).size(), 6);

        chooseDesignCase(metric, {true, false});  // SINGLE LOCATION
        activateAgainAfterAModalWindow();
        QCOMPARE(enabledOf(dataItems).size(), 6);
        QCOMPARE(enabledOf(runItems), QStringList({"MNURESRUN"}));
        QCOMPARE(enabledOf(resultItems), QStringList());
        QCOMPARE(visibleOf(shownItems), QStringList());
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Save", "Modify Models", "Run Single", "Exit"}));

        chooseDesignCase(metric, {false, true});  // MULTIPLE LOCATIONS
        activateAgainAfterAModalWindow();
        QCOMPARE(enabledOf(dataItems).size(), 6);
        QCOMPARE(enabledOf(runItems), QStringList({"mnurunfile", "mnurun_multiple", "mnuETFAnother"}));
        QCOMPARE(visibleOf(shownItems), QStringList({"mnuline", "mnuEditETF"}));
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Save", "Modify Models", "Run Multiple", "Exit"}));

        // A run switches the result commands on; a later activation with a case keeps them.
        for (MenuItem* i : {m.MNURESSHOW, m.MNUSHOWSEP2}) i->setVisible(true);
        m.MNURESPRN->setEnabled(true);
        m.Summary->setEnabled(true);
        for (CommandButton* b : {m.cmdShow, m.cmdPrint}) b->setVisible(true);
        activateAgainAfterAModalWindow();
        QCOMPARE(enabledOf(resultItems), QStringList({"MNURESPRN", "Summary"}));
        QCOMPARE(visibleOf(shownItems), QStringList({"mnuline", "mnuEditETF", "MNURESSHOW", "MNUSHOWSEP2"}));
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Save", "Modify Models", "Run Multiple", "Show Results",
                                               "Print Results", "Exit"}));

        // Back to no design case (after a reset): everything of the case and the results goes off.
        chooseDesignCase(metric, {false, false});
        activateAgainAfterAModalWindow();
        QCOMPARE(enabledOf(dataItems), QStringList());
        QCOMPARE(enabledOf(runItems), QStringList());
        QCOMPARE(enabledOf(resultItems), QStringList());
        QCOMPARE(visibleOf(shownItems), QStringList());
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Exit"}));
    }

    // Every routed command reaches its window or procedure, from its menu
    // item, its button and its toolbar key; the metric window reaches the metric twins.
    void routingOfCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("metric_target");
        const struct {
            const char* command;
            const char* us;
            const char* metric;
        } rows[] = {
            {"MNUNEW", "MNUNEW_CLICK", "MNUNEW_CLICK"},
            {"cmdNew", "MNUNEW_CLICK", "MNUNEW_CLICK"},
            {"key new", "MNUNEW_CLICK", "MNUNEW_CLICK"},
            {"mnudatapave", "frmpave", "frmpave_Metric"},
            {"MNUDATAMAT", "frmmat", "frmmat_Metric"},
            {"Models", "frmmodels", "frmmodels_Metric"},
            {"cmdModels", "frmmodels", "frmmodels_Metric"},
            {"key fm", "frmmodels", "frmmodels_Metric"},
            {"key rm", "frmmodels", "frmmodels_Metric"},
            {"mnudatagen", "FRMGEN", "FRMGEN_Metric"},
            {"mnuEditETF", "frmEdit_Open", "frmEdit_Open"},
            {"MNURESRUN", "MNURESRUN_Click", "MNURESRUN_Click"},
            {"cmdRun_S", "MNURESRUN_Click", "MNURESRUN_Click"},
            {"key run", "MNURESRUN_Click", "MNURESRUN_Click"},
            {"mnurunfile", "mnurunfile_Click", "mnurunfile_Click"},
            {"cmdRun_M", "mnurunfile_Click", "mnurunfile_Click"},
            {"key runfile", "mnurunfile_Click", "mnurunfile_Click"},
            {"mnuETFAnother", "mnuETFAnother_Click", "mnuETFAnother_Click"},
            {"MNURESSHOW", "FRMResult", "FRMResult_Metric"},
            {"cmdShow", "FRMResult", "FRMResult_Metric"},
            {"key showresults", "FRMResult", "FRMResult_Metric"},
            {"Summary", "Form2", "Form2"},
        };
        for (const auto& r : rows) QTest::newRow(r.command) << r.command << r.us << r.metric;
    }
    // The data-entry commands open the form of the window's own unit system, modally.
    void dataEntryCommandsOpenTheirFormsModally() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        const auto trigger = [&m](const char* name) {
            return [&m, name] {
                auto* item = m.findChild<MenuItem*>(name);
                QVERIFY(item);
                item->setEnabled(true);  // a design case would enable it
                item->trigger();
            };
        };
        if (metric) {
            QVERIFY(testing::showsModally<frmpave_Metric>(trigger("mnudatapave")));
            QVERIFY(testing::showsModally<frmmat_Metric>(trigger("MNUDATAMAT")));
            QVERIFY(testing::showsModally<frmmodels_Metric>(trigger("Models")));
            QVERIFY(testing::showsModally<FRMGEN_Metric>(trigger("mnudatagen")));
            QVERIFY(testing::showsModally<tempadj_Metric>(trigger("temadjmnt")));
            QVERIFY(testing::showsModally<frmEdit_Open>(trigger("mnuEditETF")));  // one editor for both
            QVERIFY(!forms().isLoaded<frmpave>());
            QVERIFY(!forms().isLoaded<FRMGEN>());
        } else {
            QVERIFY(testing::showsModally<frmpave>(trigger("mnudatapave")));
            QVERIFY(testing::showsModally<frmmat>(trigger("MNUDATAMAT")));
            QVERIFY(testing::showsModally<frmmodels>(trigger("Models")));
            QVERIFY(testing::showsModally<FRMGEN>(trigger("mnudatagen")));
            QVERIFY(testing::showsModally<tempadj>(trigger("temadjmnt")));
            QVERIFY(testing::showsModally<frmEdit_Open>(trigger("mnuEditETF")));
            QVERIFY(!forms().isLoaded<frmpave_Metric>());
            QVERIFY(!forms().isLoaded<FRMGEN_Metric>());
        }
    }
    void routingOfCommands() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, command);
        QFETCH(QString, us);
        QFETCH(QString, metric_target);
        Main1& m = showMain(metric);
        Routes routes(m);
        if (command.startsWith("key ")) {
            m.Toolbar1->button(command.mid(4))->trigger();
        } else if (auto* button = m.findChild<CommandButton*>(command)) {
            button->setVisible(true);  // a run or a design case would show it
            button->click();
        } else {
            auto* item = m.findChild<MenuItem*>(command);
            QVERIFY(item);
            item->setEnabled(true);  // a design case or a run would enable it
            item->trigger();
        }
        QCOMPARE(routes.targets, QStringList{metric ? metric_target : us});
        QVERIFY(ui.script().messages().empty());
        // No window opened in place of one not built; the activation step only read the design case.
        for (const Form* f : forms().loaded())
            if (f != &m) QVERIFY2(qobject_cast<const FRMINPUT*>(f) && f->isHidden(), qPrintable(f->Name()));
    }

    void toolbarButtonsAndKeys() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        const QStringList keys = {"new", "load", "", "fm", "rm", "", "run", "runfile", "", "showresults", "", "exit"};
        QCOMPARE(m.Toolbar1->buttonCount(), 12);
        for (int i = 1; i <= 12; ++i) {
            QAction* b = m.Toolbar1->Buttons(i);
            QCOMPARE(b->isSeparator(), keys[i - 1].isEmpty());
            if (!b->isSeparator()) QCOMPARE(Toolbar::Key(b), keys[i - 1]);
        }
        QCOMPARE(m.Toolbar1->button("run")->toolTip(), QString("Run Single Loaction"));
        // The keys are compared exactly: an upper-case key matches nothing.
        Routes routes(m);
        for (const char* key : {"RUN", "Exit", "", "showResults"}) emit m.Toolbar1->ButtonClick(key);
        QVERIFY(routes.targets.isEmpty());
        QVERIFY(ui.script().messages().empty());
        // The toolbar keys work whatever the state of the commands of their rows.
        QVERIFY(!m.MNURESRUN->isEnabled());
        m.Toolbar1->button("run")->trigger();
        QCOMPARE(routes.targets, QStringList{"MNURESRUN_Click"});
    }

    void showResultsFollowsInputMode_data() {
        QTest::addColumn<std::optional<qint16>>("mode");
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("metric_target");
        QTest::newRow("empty") << std::optional<qint16>() << "FRMResult" << "FRMResult_Metric";
        QTest::newRow("single") << std::optional<qint16>(0) << "FRMResult" << "FRMResult_Metric";
        QTest::newRow("multiple") << std::optional<qint16>(1) << "frm_Output_M" << "frm_Output_Metric";
    }
    void showResultsFollowsInputMode() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(std::optional<qint16>, mode);
        QFETCH(QString, us);
        QFETCH(QString, metric_target);
        Main1& m = showMain(metric);
        Routes routes(m);
        shell::setInputMode(mode);
        m.MNURESSHOW_Click();
        QCOMPARE(routes.targets, QStringList{metric ? metric_target : us});
    }

    void ctrlShortcutsReachEnabledItemsOnly() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        QVERIFY(QTest::qWaitForWindowActive(&m));
        Routes routes(m);
        // No design case yet: the data and run items are off, their shortcuts do nothing.
        for (char key : {'P', 'L', 'D', 'G', 'E', 'M', 'R', 'S'}) QTest::keyClick(&m, key, Qt::ControlModifier);
        QVERIFY(routes.targets.isEmpty());
        QTest::keyClick(&m, 'N', Qt::ControlModifier);
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open inp. File", std::nullopt);
        QTest::keyClick(&m, 'O', Qt::ControlModifier);
        QVERIFY(ui.script().scriptUsedUp());
        QCOMPARE(routes.targets, QStringList({"MNUNEW_CLICK"}));

        chooseDesignCase(metric, {true, false});
        activateAgainAfterAModalWindow();
        m.activateWindow();  // the window system would give it the focus back
        QVERIFY(QTest::qWaitForWindowActive(&m));
        routes.targets.clear();
        ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File", std::nullopt);
        for (char key : {'P', 'L', 'D', 'G', 'E', 'S', 'M', 'R'}) QTest::keyClick(&m, key, Qt::ControlModifier);
        QVERIFY(ui.script().scriptUsedUp());
        const QString suffix = metric ? "_Metric" : "";
        QCOMPARE(routes.targets, QStringList({"frmpave" + suffix, "frmmat" + suffix, "frmmodels" + suffix,
                                              "FRMGEN" + suffix, "MNURESRUN_Click"}));

        chooseDesignCase(metric, {false, true});
        activateAgainAfterAModalWindow();
        m.activateWindow();  // the window system would give it the focus back
        QVERIFY(QTest::qWaitForWindowActive(&m));
        routes.targets.clear();
        QTest::keyClick(&m, 'E', Qt::ControlModifier);
        QTest::keyClick(&m, 'M', Qt::ControlModifier);
        QCOMPARE(routes.targets, QStringList({"mnurunfile_Click"}));

        ui.script().expectMsgBox(" SAVE [.INP] FILE BEFORE EXIT ", vbYesNoCancel, "EXIT MESSAGE", vbCancel);
        QTest::keyClick(&m, 'X', Qt::ControlModifier);
        QCOMPARE(ui.script().endProgramCalls(), 0);
    }

    void viewOptions() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        m.mnuViewToolbar->trigger();
        QVERIFY(!m.mnuViewToolbar->Checked());
        QVERIFY(!m.Toolbar1->isVisible());
        QVERIFY(!m.cmdNew->isVisible() && !m.cmdExit->isVisible());  // the row goes with the toolbar
        m.mnuViewToolbar->trigger();
        QVERIFY(m.mnuViewToolbar->Checked());
        QVERIFY(m.Toolbar1->isVisible());
        QCOMPARE(shownButtons(m), QStringList({"New", "Load", "Exit"}));

        m.mnuViewStatusBar->trigger();
        QVERIFY(!m.mnuViewStatusBar->Checked());
        QVERIFY(!m.StatusBar1->isVisible());
        m.mnuViewStatusBar->trigger();
        QVERIFY(m.mnuViewStatusBar->Checked() && m.StatusBar1->isVisible());

        // Show and Blank Background alternate; neither carries a check mark.
        m.mnu_Ap_Pic->trigger();
        QVERIFY(!m.Label1->isVisible());
        QVERIFY(!m.mnu_Ap_Pic->isVisible() && m.mnu_Hide_Pic->isVisible());
        m.mnu_Hide_Pic->trigger();
        QVERIFY(m.Label1->isVisible());
        QVERIFY(m.mnu_Ap_Pic->isVisible() && !m.mnu_Hide_Pic->isVisible());
        QVERIFY(!m.mnu_Ap_Pic->isChecked() && !m.mnu_Hide_Pic->isChecked());
    }

    void helpTopicsOpenTheHelpFileAtContext100() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        m.mnu_Help->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QTest::keyClick(&m, Qt::Key_F1);
        const QString path = programFile("KX HELP.html");
        const std::vector<std::pair<QString, int>> expected = {{path, 100}, {path, 100}};
        QCOMPARE(ui.script().helpCalls(), expected);
        QCOMPARE(m.mnu_Help->Caption(), QString("&Help Topics             F1"));
    }

    void helpFileHasTheTopicOfContext100() {
        QFile help(QDir(KORVEX_BIN_DIR).filePath("KX HELP.html"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        QVERIFY(help.readAll().contains("id=\"topic-100\""));
    }

    void helpFileMissingGetsAMessage() {
        QTemporaryDir empty;
        setProgramFolder(empty.path());
        Main1& m = showMain(false);
        ui.script().expectMsgBox("Cannot find the help file " + QDir::toNativeSeparators(empty.filePath("KX HELP.html")) + ".",
                                 vbExclamation, "", vbOK);
        m.mnu_Help_Click();
        QVERIFY(ui.script().helpCalls().empty());
    }

    void exitFromEveryEntryAsksAndCancelStays_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("menu") << "MNUFILEEXIT";
        QTest::newRow("button") << "cmdExit";
        QTest::newRow("toolbar key") << "exit";
    }
    void exitFromEveryEntryAsksAndCancelStays() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, entry);
        Main1& m = showMain(metric);
        ui.script().expectMsgBox(" SAVE [.INP] FILE BEFORE EXIT ", vbYesNoCancel, "EXIT MESSAGE", vbCancel);
        if (entry == "MNUFILEEXIT")
            m.MNUFILEEXIT->trigger();
        else if (entry == "cmdExit")
            m.cmdExit->click();
        else
            m.Toolbar1->button("exit")->trigger();
        QCOMPARE(ui.script().endProgramCalls(), 0);
        QVERIFY(m.isVisible());
    }

    // Exit: No, or Yes with the project saved, deletes the result files and ends; Yes with the
    // save cancelled or failed ends nothing and deletes nothing, and the project stays open.
    void exitEndsOnlyOnceTheAnswerIsKept_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo");  // the save dialog's answer: empty for a cancel
        QTest::addColumn<QString>("saveSays");
        QTest::addColumn<bool>("ends");
        QTest::newRow("No") << int(vbNo) << QString() << QString() << true;
        QTest::newRow("Yes, saved") << int(vbYes) << "project.inp" << "Input File is saved correctly" << true;
        QTest::newRow("Yes, save cancelled") << int(vbYes) << QString() << QString() << false;
        QTest::newRow("Yes, save failed") << int(vbYes) << "missing/project.inp" << "Can't save the file" << false;
    }
    void exitEndsOnlyOnceTheAnswerIsKept() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(QString, saveSays);
        QFETCH(bool, ends);
        // The runs write their files into the program's folder; another folder is current, and
        // files of the same names there are not the program's.
        const QDir folder(program->path());
        const CurrentFolder current;
        for (const char* name : kResultFiles) {
            QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
            QVERIFY(QFile(current.filePath(name)).open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile(folder.filePath("PAVE.DAT")).open(QIODevice::WriteOnly));

        Main1& m = showMain(metric);
        projectData().SectionDescription = "Route 9, lane 2";
        const ProjectData project = projectData();
        ui.script().expectMsgBox(" SAVE [.INP] FILE BEFORE EXIT ", vbYesNoCancel, "EXIT MESSAGE", answer);
        if (answer == vbYes)
            ui.script().expectFileDialog(FileDialogRequest::Save, "Save inp. File",
                                         saveTo.isEmpty() ? std::nullopt : std::optional(folder.filePath(saveTo)));
        if (!saveSays.isEmpty()) ui.script().expectMsgBox(saveSays, vbOKOnly, "", vbOK);
        m.mnuFileExit_Click();

        QCOMPARE(ui.script().endProgramCalls(), ends ? 1 : 0);
        for (const char* name : kResultFiles) {
            QVERIFY2(QFile::exists(folder.filePath(name)) == !ends, name);
            QVERIFY2(QFile::exists(current.filePath(name)), name);
        }
        QVERIFY(QFile::exists(folder.filePath("PAVE.DAT")));
        QCOMPARE(QFile::exists(folder.filePath("project.inp")), saveTo == "project.inp");
        if (!ends) {
            QVERIFY(m.isVisible());
            QVERIFY(projectData() == project);
        }
    }

    // Exit deletes the engine's result files from the program's folder only: with none there it
    // still ends, and files of the same names in the current folder are not the program's.
    void exitWithoutResultFilesStillEnds() {
        const CurrentFolder current;
        for (const char* name : kResultFiles) QVERIFY(QFile(current.filePath(name)).open(QIODevice::WriteOnly));
        ui.script().expectMsgBox(" SAVE [.INP] FILE BEFORE EXIT ", vbYesNoCancel, "EXIT MESSAGE", vbNo);
        showMain(false).mnuFileExit_Click();
        QCOMPARE(ui.script().endProgramCalls(), 1);
        for (const char* name : kResultFiles) QVERIFY2(QFile::exists(current.filePath(name)), name);
    }

    // The close box ends the program without a question and deletes nothing: the result files stay
    // in the program's folder (and in the current one).
    void closeBoxEndsWithoutQuestions() {
        QFETCH_GLOBAL(bool, metric);
        const CurrentFolder current;
        for (const char* name : kResultFiles) {
            QVERIFY(QFile(programFile(name)).open(QIODevice::WriteOnly));
            QVERIFY(QFile(current.filePath(name)).open(QIODevice::WriteOnly));
        }
        showMain(metric).close();
        QCOMPARE(ui.script().endProgramCalls(), 1);
        QVERIFY(ui.script().messages().empty());
        for (const char* name : kResultFiles) {
            QVERIFY2(QFile::exists(programFile(name)), name);
            QVERIFY2(QFile::exists(current.filePath(name)), name);
        }
    }

    // With the locations read from a file, "Print a Report" prints the multiple-location report:
    // "Print Results" asks for the printer first, the menu item does not, and neither looks at the
    // results file of a single-location run (there is none here; reading it would say so).
    void printResultsAsksForThePrinterFirst() {
        QFETCH_GLOBAL(bool, metric);
        QTemporaryDir empty;
        setProgramFolder(empty.path());
        shell::setInputMode(1);
        Main1& m = showMain(metric);
        m.cmdPrint->setVisible(true);
        ui.script().expectPrinterDialog(false);
        m.cmdPrint->click();
        // Cancelled: nothing printed, no message.
        QVERIFY(ui.script().printedDocuments().isEmpty());
        QVERIFY(ui.script().messages().empty());
        QVERIFY(form<Form1>().CommonDialog4.CancelError);

        ui.script().expectPrinterDialog(true);
        m.cmdPrint->click();
        const qsizetype printed = ui.script().printedDocuments().size();
        QVERIFY(printed > 0);
        m.MNURESPRN->setEnabled(true);
        m.MNURESPRN->trigger();
        QCOMPARE(ui.script().printedDocuments().size(), 2 * printed);
        QVERIFY(ui.script().messages().empty());
    }

    void inputErrorBoxes_data() {
        QTest::addColumn<bool>("okOnly");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("answer");
        QTest::newRow("INPUTERROR OK") << false << int(vbOK) << 1;
        QTest::newRow("INPUTERROR Cancel or Esc") << false << int(vbCancel) << 2;
        QTest::newRow("INPUTERROR1 OK or Esc") << true << int(vbOK) << 1;
    }
    void inputErrorBoxes() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(bool, okOnly);
        QFETCH(int, pressed);
        QFETCH(int, answer);
        Main1& m = showMain(metric);
        shell::setInputErrorAnswer(okOnly ? 2 : 0);  // the last answer is overwritten
        const QString message = "Poisson's ratio of layer 2 is out of range";
        ui.script().expectMsgBox(message, okOnly ? vbOKOnly : vbOKCancel, "INPUT ERROR", pressed);
        if (okOnly)
            m.INPUTERROR1(message);
        else
            m.INPUTERROR(message);
        QCOMPARE(shell::InputErrorAnswer(), qint16(answer));
    }

    void waitLabelAndPointer() {
        // Before Main1 exists only the pointer changes, and no window is created.
        ShowWaitMessage();
        QVERIFY(services().WaitPointer());
        QVERIFY(forms().loaded().isEmpty());
        HideWaitMessage();
        QVERIFY(!services().WaitPointer());

        Main1& us = showMain(false);
        ShowWaitMessage();
        QVERIFY(us.lbl_Wait_Msg->isVisible());
        QCOMPARE(us.lbl_Wait_Msg->text(), QString("Calculation is in progress .... Please wait"));
        QVERIFY(services().WaitPointer());
        ShowWaitMessage();  // a second call changes nothing
        HideWaitMessage();
        QVERIFY(!us.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());

        // The metric window's label is its own: the shared procedures act on Main1's.
        Main1& metric = showMain(true);
        ShowWaitMessage();
        QVERIFY(us.lbl_Wait_Msg->isVisibleTo(&us));
        QVERIFY(!metric.lbl_Wait_Msg->isVisible());
        HideWaitMessage();
    }

    void metricTwinDifferences() {
        Main1& us = form<Main1>();
        Main1& metric = form<Main1_Metric>();
        const QString usPanel = us.StatusBar1->panelText(1);
        const QString metricPanel = metric.StatusBar1->panelText(1);
        QCOMPARE(usPanel, "English System" + QString(50, ' ') + "Press F1 for Help");
        QCOMPARE(metricPanel, "Metric System" + QString(51, ' ') + "Press F1 for Help");
        QCOMPARE(usPanel.size(), 81);
        QCOMPARE(metricPanel.size(), 81);
        QCOMPARE(us.mnuETFAnother->Caption(), QString("Run Existing Data with anothor ETF File"));
        QCOMPARE(metric.mnuETFAnother->Caption(), QString("Run Existing Data with another ETF File"));
        QCOMPARE(us.mnuSystem->Caption(), QString("&Go To Metric System"));
        QCOMPARE(metric.mnuSystem->Caption(), QString("&Go To English system"));
        QCOMPARE(us.mnuLiner->objectName(), QString("mnuLiner"));
        QCOMPARE(metric.mnuLiner->objectName(), QString("mnuliner"));
        QCOMPARE(metric.Caption(), QString("KORVEX 2000"));

        // The button row: where the twin's buttons differ, in twips (whole pixels).
        auto geometry = [](CommandButton* b) { return QList<int>{b->Left(), b->Top(), b->Width(), b->Height()}; };
        QCOMPARE(geometry(us.cmdNew), QList<int>({105, 135, 825, 450}));
        QCOMPARE(geometry(metric.cmdNew), QList<int>({105, 120, 825, 465}));
        const std::pair<CommandButton* Main1::*, QList<int>> moved[] = {
            {&Main1::cmdModels, {3360, 135}}, {&Main1::cmdRun_S, {4455, 135}}, {&Main1::cmdRun_M, {5520, 135}},
            {&Main1::cmdShow, {6615, 135}},   {&Main1::cmdPrint, {7665, 135}}, {&Main1::cmdOpen, {1185, 135}},
        };
        for (const auto& [button, at] : moved)
            QCOMPARE(geometry(metric.*button).mid(0, 2), at);
        QCOMPARE(geometry(us.cmdRun_S).mid(0, 2), QList<int>({4455, 120}));
        QCOMPARE(geometry(us.cmdPrint).mid(0, 2), QList<int>({7665, 120}));
        QCOMPARE(objectNames({us.cmdNew, us.cmdExit}), QStringList({"cmdNew", "cmdExit"}));
        // The captions and tooltips are shared.
        QCOMPARE(metric.cmdModels->toolTip(), QString("Modify Fatigue or Rutting Models"));
        QCOMPARE(us.cmdRun_M->toolTip(), QString("Run Multiple Location"));
    }

    void runProgressWindowIsNeverShown() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = showMain(metric);
        form<Runmsg>().Text1->setText("3");
        form<Runmsg>().Text2->setText("12");
        QVERIFY(!form<Runmsg>().isVisible());
        chooseDesignCase(metric, {false, true});
        activateAgainAfterAModalWindow();
        QVERIFY(!form<Runmsg>().isVisible());
        QCOMPARE(form<Runmsg>().Text2->text(), QString("12"));
        QCOMPARE(form<Runmsg>().Label3->Caption(), QString("NOW RUNNING CASE NO."));
        QVERIFY(m.isVisible());
    }

    void initTestCase_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("Main1") << false;
        QTest::newRow("Main1_Metric") << true;
    }
};

QTEST_MAIN(TestMain1)
#include "test_main1.moc"
