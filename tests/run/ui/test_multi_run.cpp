// The multiple-location runs from the main windows of both unit systems: the dialogs and boxes
// they show, what they leave in the windows, and three locations with the real CALCORE.
#include <QtTest>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "app/project_data.h"
#include "app/project_file.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "shell/ui/main1.h"
#include "run/ui/runmsg.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "reports/multi_location_report.h"
#include "reports/ui/multi_location_output.h"
#include "app/engine_outputs.h"
#include "app/etf_file.h"
#include "results/ui/frm_output_m.h"
#include "run/multi_run.h"
#include "run/ui/engine_call.h"
#include "run/ui/frminput.h"
#include "run/ui/multi_run_ui.h"
#include "tests/run/sections.h"
#include "tests/support/files.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using run::test::kSections;
using run::test::etfRecords;
using testing::writeBytes;

class TestMultiRun : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QTemporaryDir folder;
    QStringList routes;

    QString file(const char* name) const { return folder.filePath(name); }

    // The commands that show, print or export the results of a multiple-location run, of those
    // that are available.
    static QStringList resultCommandsOn(const Main1& m) {
        QStringList on;
        if (m.cmdShow->isVisible()) on << "cmdShow";
        if (m.MNURESSHOW->isVisible()) on << "MNURESSHOW";
        if (m.cmdPrint->isVisible()) on << "cmdPrint";
        if (m.MNURESPRN->isEnabled()) on << "MNURESPRN";
        if (m.Summary->isEnabled()) on << "Summary";
        return on;
    }

    Main1& prepare(bool metric, int section) {
        Main1& m = testing::twin<Main1, Main1_Metric>(metric);
        m.Show();
        frmpave& p = testing::twin<frmpave, frmpave_Metric>(metric);
        p.Option1[kSections[section].structure]->setValue(true);
        projectData() = run::test::project(kSections[section]);
        projectData().OverlayMix = {11, 5};
        projectData().OldAcMix = {11, 5};
        if (metric) {
            // Storing one box stores them all: every box gets its text before the first is typed.
            const ProjectData project = projectData();
            FRMGEN& general = form<FRMGEN_Metric>();
            const std::array<const char*, 3> tire = {"20.016", "342.9", "551.6"};
            for (std::size_t i = 0; i < 7; ++i)
                general.Text1[i]->setText(i < 3 ? QString(tire[i]) : QString::fromStdString(textfile::plainForm(project.TrafficData[i])));
        }
        routes.clear();
        // The location results window the run ends with, noted instead of shown.
        locationResultsStep = [this](bool metric) { routes << (metric ? "frm_Output_Metric" : "frm_Output_M"); };
        return m;
    }

    // An engine that writes fixed outputs for a section of `layers` layers, except at call
    // `silentCall` (counted from 1), where it writes nothing.
    void engineWrites(int layers, int silentCall = 0) {
        setEngineEntry([this, layers, silentCall, calls = std::make_shared<int>(0)] {
            if (++*calls == silentCall) return;
            writeBytes(file("OLAY.TMP"), " 2.50  0.50000  0.40000  0.00000  0.30000  0.20000\r\n");
            std::string life, moduli;
            for (int s = 0; s < 4; ++s) {
                life += " 2.5 100 1E+06\r\n 6.5 200 2E+06\r\n 20.5 400 4E+06\r\n";
                for (int i = 0; i < layers; ++i) moduli += " 150000";
                moduli += "\r\n";
            }
            writeBytes(file("LIFE.OUT"), life);
            writeBytes(file("RESULTS.OUT"), moduli);
        });
    }

private slots:
    void initTestCase_data() { testing::addUnitSystemRows(); }
    void init() {
        ui.startAfresh(folder.path());
        setEngineEntry({});
        for (const char* name : {"PAVE.DAT", "OLAY.TMP", "LIFE.OUT", "RESULTS.OUT", "KORVEX.LOG", "TRENDIKA.LOG"})
            QFile::remove(file(name));
    }
    void cleanup() {
        locationResultsStep = showLocationResults;
        ui.finish();
        setEngineEntry({});
    }

    // RUN without records: the file dialog, the note, every location, the report, the results window.
    void runAsksForRecordsRunsThemAndSavesTheReport() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric, 2);  // 4 layers
        engineWrites(4);
        writeBytes(file("route.etf"), etfRecords(kSections[2], 3));
        sharedState().EtfPath = file("old").toStdString();
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file("route report"));
        m.mnurunfile_Click();

        const auto& dialogs = ui.script().fileDialogs();
        QCOMPARE(dialogs.size(), std::size_t(2));
        QCOMPARE(dialogs[0].fileName, file("old"));
        QCOMPARE(dialogs[0].filter, QString("etf|*.etf|All Files|*.*|"));
        QCOMPARE(dialogs[1].fileName, file("route"));  // the records just run
        QCOMPARE(dialogs[1].filter, QString("Text Files|*.txt|All Files|*.*|"));
        QVERIFY(dialogs[1].flags & CommonDialog::cdlOFNOverwritePrompt);
        // The name as typed; the report names the records run.
        const std::string report = textfile::readFile(file("route report").toStdString());
        QVERIFY(report.find("(From ETF FILE:" + file("route").toStdString() + ")") != std::string::npos);
        QVERIFY(report.find(metric ? "DESIGN DUAL TIRE LOAD (kN)             = 20.016 \r\n"
                                   : "DESIGN WHEEL LOAD (lb)             = 5000 \r\n") != std::string::npos);
        QCOMPARE(sharedState().ReportFileTitle, Value("route report"));
        QCOMPARE(sharedState().CompletedLocations, Value(3));
        FRMINPUT& designCase = testing::twin<FRMINPUT, FRMINPUT_Metric>(metric);
        QCOMPARE(designCase.txt_ETF->text(), file("route"));

        Runmsg& progress = form<Runmsg>();
        QVERIFY(!progress.isVisible());
        QCOMPARE(progress.Text1->text(), QString("3"));
        QCOMPARE(progress.Text2->text(), QString("3"));
        QCOMPARE(routes, QStringList({metric ? "frm_Output_Metric" : "frm_Output_M"}));
        QCOMPARE(m.StatusBar1->panelText(2), QString("Finished"));
        frmpave& p = testing::twin<frmpave, frmpave_Metric>(metric);
        QCOMPARE(p.Text5->text(), QString(" N/A"));
        QVERIFY(!p.Text5->isEnabled());
        QCOMPARE(p.Text1[3]->text(), QString(" N/A"));
        QCOMPARE(projectData().PavementTemp, Value(metric ? 32 : 0));
        QCOMPARE(projectData().InputMode, Value(1));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        QVERIFY(m.cmdShow->isVisible());

        // A second RUN uses the records loaded: no open dialog, no note; a cancelled save writes nothing.
        QFile::remove(file("route report"));
        ui.script()
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", std::nullopt);
        m.mnurunfile_Click();
        QCOMPARE(ui.script().fileDialogs().size(), std::size_t(3));
        QVERIFY(!QFile::exists(file("route report")));
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
    }

    // Run with another file: the other file's records are run, and the path recorded before stays
    // the one that the report's suggested name and a later project save show; the report's heading,
    // saved or printed, names the file whose records it lists, also after a later RUN of them.
    void anotherFileKeepsTheEarlierPath() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric, 2);  // 4 layers
        engineWrites(4);
        writeBytes(file("route.etf"), etfRecords(kSections[2], 3));
        const QString earlier = file("earlier");
        FRMINPUT& designCase = testing::twin<FRMINPUT, FRMINPUT_Metric>(metric);
        designCase.txt_ETF->setText(earlier);
        sharedState().EtfPath = earlier.toStdString();
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file("report.txt"));
        m.mnuETFAnother_Click();

        QCOMPARE(sharedState().CompletedLocations, Value(3));  // the other file's three records
        QCOMPARE(sharedState().EtfPath, Value(earlier.toStdString()));
        QCOMPARE(designCase.txt_ETF->text(), earlier);
        const auto& dialogs = ui.script().fileDialogs();
        QCOMPARE(dialogs.back().fileName, earlier);  // the report's suggested name
        const std::string heading = "MODULI AND THICKNESSES DATA (From ETF FILE:" + file("route").toStdString() + ")";
        const auto headings = [](const std::string& text) {
            int n = 0;
            for (auto at = text.find("(From ETF FILE:"); at != std::string::npos; at = text.find("(From ETF FILE:", at + 1)) ++n;
            return n;
        };
        std::string report = textfile::readFile(file("report.txt").toStdString());
        QVERIFY(report.find(heading + "\r\n") != std::string::npos);
        QCOMPARE(headings(report), 1);
        const auto printed = [metric] {
            reports::CaptureSink sink;
            reports::writeMultiLocationReport(sink, metric ? reports::ReportUnits::Metric : reports::ReportUnits::Us,
                                              reports::MultiReportVariant::MainWindowPrinted,
                                              multiLocationReportInputs(metric));
            return sink.all();
        };
        QVERIFY(printed().find(heading + "\n") != std::string::npos);
        QCOMPARE(headings(printed()), 1);

        // RUN again: the records loaded are run, and the heading still names their file.
        ui.script()
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file("again.txt"));
        m.mnurunfile_Click();
        QCOMPARE(ui.script().fileDialogs().back().fileName, earlier);
        report = textfile::readFile(file("again.txt").toStdString());
        QVERIFY(report.find(heading + "\r\n") != std::string::npos);
        QCOMPARE(headings(report), 1);
        QVERIFY(printed().find(heading + "\n") != std::string::npos);

        // A later save proposes the earlier path and writes it as the project's records file.
        ui.script()
            .expectFileDialog(FileDialogRequest::Save, "Save inp. File", file("project.inp"))
            .expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        QCOMPARE(ui.script().fileDialogs().back().fileName, earlier);
        const ProjectFile saved = loadProjectFile(file("project.inp").toStdString());
        QCOMPARE(saved.EtfPath, Value(earlier.toStdString()));
    }

    // A failure after the first engine call: the box with the reason under it, naming the
    // location and its mile post; the log with its two numbers; the result commands off.
    void runErrorShowsItsBoxAndWritesTheLog() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric, 2);
        engineWrites(4, 6);
        writeBytes(file("route.etf"), etfRecords(kSections[2], 12, 1.25));
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox("RUNTIME ERROR....CHECK INPUT DATA\nLocation 6, mile post 7.5: NO RESULT FILE WAS WRITTEN",
                          vbOKOnly, "RUN ERROR", vbOK);
        m.mnuETFAnother_Click();
        QCOMPARE(sharedState().CompletedLocations, Value(5));
        QCOMPARE(textfile::readFile(file("TRENDIKA.LOG").toStdString()), std::string(" 53 \r\n 86 \r\n"));
        QVERIFY(!QFile::exists(file("KORVEX.LOG")));
        QCOMPARE(resultCommandsOn(m), QStringList());
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
        QVERIFY(!services().WaitPointer());
        QVERIFY(routes.isEmpty());
        QCOMPARE(form<Runmsg>().Text1->text(), QString("6"));
    }

    // A run that stops part-way, on an input error (the record's base thickness is 0) or on a run
    // error (no result at the location), offers nothing of the locations before as a finished
    // run's results: Show Results, Print Results, Print a Report and Excel Summary are off, the
    // toolbar's Show Results and the commands behind them say why instead of opening, printing or
    // exporting the results, and the report of the run before is no longer named. A stop at the
    // first location holds no location at all, and is still a stopped run, not data that changed.
    // A run that finishes afterwards offers them all again, records loaded anew or not: RUN of the
    // records that stopped (thenRun), once the user has mended what stopped them, is a run of its
    // own, not the stopped one.
    void aStoppedRunOffersNoResults_data() {
        QTest::addColumn<bool>("inputError");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("earlierRun");
        QTest::addColumn<bool>("thenRun");
        QTest::newRow("input error") << true << 4 << true << false;
        QTest::newRow("run error") << false << 5 << true << false;
        QTest::newRow("input error at location 1") << true << 1 << true << false;
        QTest::newRow("run error at location 1") << false << 1 << true << false;
        QTest::newRow("input error at location 1, no earlier run") << true << 1 << false << false;
        // The input error is the project's, which the user can mend, so it stops at location 1.
        QTest::newRow("input error, then RUN") << true << 1 << true << true;
        QTest::newRow("run error, then RUN") << false << 5 << true << true;
    }
    void aStoppedRunOffersNoResults() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(bool, inputError);
        QFETCH(int, stopAt);
        QFETCH(bool, earlierRun);
        QFETCH(bool, thenRun);
        Main1& m = prepare(metric, 2);  // 4 layers
        const QStringList all = {"cmdShow", "MNURESSHOW", "cmdPrint", "MNURESPRN", "Summary"};
        const auto finishedRun = [&](const char* report) {
            engineWrites(4);
            ui.script()
                .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
                .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
                .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
                .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file(report));
            m.mnuETFAnother_Click();
            QCOMPARE(resultCommandsOn(m), all);
            QCOMPARE(sharedState().ReportFileTitle, Value(report));
            QCOMPARE(routes, QStringList({metric ? "frm_Output_Metric" : "frm_Output_M"}));
            routes.clear();
        };
        writeBytes(file("route.etf"), etfRecords(kSections[2], 3));
        if (earlierRun) finishedRun("first.txt");

        std::string records = etfRecords(kSections[2], 10);
        const Value increment = projectData().ThicknessIncrement;
        if (inputError && thenRun) {
            // The records are good; the overlay thickness increment, checked at every location
            // of the records, is 0.
            projectData().ThicknessIncrement = 0;
            engineWrites(4);
        } else if (inputError) {
            // The stopping record's last item, the base thickness, becomes 0.
            std::size_t line = 0;
            for (int i = 0; i < stopAt; ++i) line = records.find("\r\n", line) + 2;
            const std::size_t end = records.find("\r\n", line);
            records.replace(records.rfind(' ', end) + 1, end - records.rfind(' ', end) - 1, "0");
            engineWrites(4);
        } else {
            engineWrites(4, stopAt);
        }
        writeBytes(file("stop.etf"), records);
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("stop.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK);
        if (inputError)
            ui.script().expectMsgBox(thenRun ? "Ivalid overlay thickness increment" : "INVALID BASE THICKNESS ",
                                     vbOKCancel, "INPUT ERROR", vbOK);
        else
            ui.script().expectMsgBox(QString("RUNTIME ERROR....CHECK INPUT DATA\nLocation %1, mile post %1: NO RESULT FILE WAS WRITTEN")
                                         .arg(stopAt),
                                     vbOKOnly, "RUN ERROR", vbOK);
        m.mnuETFAnother_Click();
        QCOMPARE(sharedState().CompletedLocations, Value(stopAt - 1));
        QCOMPARE(resultCommandsOn(m), QStringList());
        QCOMPARE(sharedState().ReportFileTitle, Value(""));
        QVERIFY(routes.isEmpty());

        // The toolbar's Show Results, Excel Summary, Print Results and Print a Report, each after
        // the steps `expect` scripts for it; the windows they would open are held and noted, and
        // so are the documents each prints (one a page).
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"toolbar's Show Results", [&m] { m.Toolbar1_ButtonClick("showresults"); }},
            {"Excel Summary", [&m] { m.Summary_Click(); }},
            {"Print Results", [&m] { m.MNURESPRN_Click(); }},
            {"Print a Report", [&m] { m.cmdPrint_Click(); }},
        };
        QStringList taken;
        std::map<QString, qsizetype> printed;
        const auto clickResultCommands = [&](const std::function<void(const QString& what)>& expect) {
            m.holdBuiltRoutes = true;
            connect(&m, &Main1::routeTaken, this, [&taken](const QString& t) { taken << t; });
            for (const auto& [what, click] : commands) {
                expect(what);
                const qsizetype documents = ui.script().printedDocuments().size();
                click();
                QVERIFY2(ui.script().scriptUsedUp(), what);
                printed[what] = ui.script().printedDocuments().size() - documents;
            }
            m.holdBuiltRoutes = false;
            disconnect(&m, &Main1::routeTaken, this, nullptr);
        };

        // The toolbar's button, always there, opens no results of the stopped run; the commands
        // behind the buttons and menus say the same.
        clickResultCommands([this](const QString&) { ui.script().expectMsgBox(kMultiRunStopped, vbOKOnly, "", vbOK); });
        if (QTest::currentTestFailed()) return;
        QVERIFY(taken.isEmpty());
        QVERIFY(ui.script().printedDocuments().isEmpty());

        if (thenRun) {
            // RUN of the records loaded, none loaded anew: every location is run, and the results
            // open, export and print without a word of the run that stopped.
            projectData().ThicknessIncrement = increment;
            engineWrites(4);
            ui.script()
                .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
                .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file("rerun.txt"));
            m.mnurunfile_Click();
            QCOMPARE(sharedState().CompletedLocations, Value(10));
            QCOMPARE(resultCommandsOn(m), all);
            QCOMPARE(sharedState().ReportFileTitle, Value("rerun.txt"));
            const QString results = metric ? "frm_Output_Metric" : "frm_Output_M";
            QCOMPARE(routes, QStringList{results});
            const std::size_t told = ui.script().messages().size();
            clickResultCommands([this](const QString& what) {
                if (what == "Print a Report") ui.script().expectPrinterDialog(true);
            });
            if (QTest::currentTestFailed()) return;
            QCOMPARE(ui.script().messages().size(), told);
            QCOMPARE(taken, QStringList({results, "Form2"}));
            QVERIFY(printed["Print Results"] > 0);
            QCOMPARE(printed["Print a Report"], printed["Print Results"]);
            return;
        }

        // A run cancelled at its file dialog leaves them off: the results held are still the
        // stopped run's.
        ui.script().expectFileDialog(FileDialogRequest::Open, "Open etf. File", std::nullopt);
        m.mnuETFAnother_Click();
        QCOMPARE(resultCommandsOn(m), QStringList());

        // Records loaded anew through the design-case window have not been run: their results do
        // not match, whatever the run before them did.
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("stop.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox(kMultiResultsStale, vbOKOnly, "", vbOK);
        testing::twin<FRMINPUT, FRMINPUT_Metric>(metric).Command2->click();
        m.Toolbar1_ButtonClick("showresults");
        QVERIFY(ui.script().scriptUsedUp());

        finishedRun("again.txt");
        QCOMPARE(sharedState().CompletedLocations, Value(3));
    }

    // A report that names records whose path the file's code page cannot hold: the user is asked
    // after choosing the report's name; No saves no report, Yes saves the path with "?".
    void aReportBeyondTheCodePageIsSavedOnlyWhenAccepted_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void aReportBeyondTheCodePageIsSavedOnlyWhenAccepted() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(int, answer);
        const QString records = file("\u0141\u00f3d\u017a.etf");
        const QString report = file("lodz report");
        QFile::remove(report);
        Main1& m = prepare(metric, 2);
        engineWrites(4);
        writeBytes(records, etfRecords(kSections[2], 2));
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", records)
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", report)
            .expectMsgBox("The report holds characters that cannot be saved in this file (\u0141 \u017a); they "
                          "will be replaced by ?\n\nDo you want to save anyway?",
                          vbYesNo + vbExclamation, "Warning Message", answer);
        m.mnurunfile_Click();  // RUN records the file it reads, so the report names it
        QCOMPARE(sharedState().CompletedLocations, Value(2));
        QCOMPARE(routes.size(), answer == vbYes ? 1 : 0);
        QCOMPARE(QFile::exists(report), answer == vbYes);
        if (answer == vbNo) return;
        const std::string saved = textfile::readFile(report.toStdString());
        QVERIFY(saved.find("(From ETF FILE:" + folder.path().toStdString() + "/?\xf3" "d?)") != std::string::npos);
    }

    // A refused file: its box, and nothing of the project changes.
    void aRefusedFileLeavesTheProject() {
        QFETCH_GLOBAL(bool, metric);
        Main1& m = prepare(metric, 0);  // 5 layers
        writeBytes(file("route.etf"), etfRecords(kSections[2], 2));  // records of 4 layers
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfIncorrect, vbOKOnly, "INPUT ERROR", vbOK);
        const ProjectData before = projectData();
        m.mnuETFAnother_Click();
        QCOMPARE(projectData().PavementLayers.NumLayers, before.PavementLayers.NumLayers);
        QCOMPARE(sharedState().NumLocations, Value());
        QCOMPARE(projectData().TrafficData[3], before.TrafficData[3]);
        QVERIFY(!m.cmdShow->isVisible());
        QVERIFY(!m.lbl_Wait_Msg->isVisible());
    }

    // Last: binds the real library, which stays bound.
    void threeLocationsWithTheRealEngine() {
        QFETCH_GLOBAL(bool, metric);
        const QString library = file("libCALCORE.so");
        if (!QFile::exists(library)) QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), library));
        Main1& m = prepare(metric, 0);
        // Three locations along the road: the section as designed, a weaker and a stronger one.
        std::string records = "4,route\r\n";
        records += "70 1 300 50 25 8 4 8 10\r\n";
        records += "70 2 150 30 15 6 3 6 8\r\n";
        records += "70 3 500 80 40 12 6 10 12\r\n";
        writeBytes(file("route.etf"), records);
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)", file("route.txt"));
        m.mnuETFAnother_Click();
        QCOMPARE(sharedState().CompletedLocations, Value(3));
        const LocationResultsRecord& lr = sharedState().LocationResults;
        // The weaker the existing pavement, the thicker the overlay it needs.
        const double weak = lr.LocOverlay[2].number(), designed = lr.LocOverlay[1].number(),
                     strong = lr.LocOverlay[3].number();
        QVERIFY2(weak >= designed && designed >= strong, qPrintable(QString("%1 %2 %3").arg(weak).arg(designed).arg(strong)));
        for (std::size_t k = 1; k <= 3; ++k) {
            QVERIFY(lr.LocDepthZ4[k].isNumber());
            QVERIFY(lr.LocStrainEc(4, k).number() != 0);  // compressive: its sign is the engine's
            QVERIFY(lr.LocSeasonModuli[4](1, k).number() > 0);
        }
        QCOMPARE(routes, QStringList({metric ? "frm_Output_Metric" : "frm_Output_M"}));
        QVERIFY(QFile::exists(file("route.txt")));
    }

    // The real engine finds no result where the fifth record's subgrade modulus (its E4) is 0: the
    // reason names the layer as the records and the windows do, not by the engine's own count,
    // which starts at the overlay. The run stops there, and its results are not offered.
    void aRunErrorNamesTheLayerAsTheRecordsDo() {
        QFETCH_GLOBAL(bool, metric);
        const QString library = file("libCALCORE.so");
        if (!QFile::exists(library)) QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), library));
        Main1& m = prepare(metric, 0);  // 5 layers
        std::string records = "4,route\r\n";
        for (int k = 1; k <= 6; ++k) records += "70 " + std::to_string(k) + (k == 5 ? " 300 50 25 0" : " 300 50 25 8") + " 4 8 10\r\n";
        writeBytes(file("route.etf"), records);
        ui.script()
            .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
            .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK)
            .expectMsgBox("RUNTIME ERROR....CHECK INPUT DATA\nLocation 5, mile post 5: NO RESULT: SEASONAL MODULUS OF "
                          "THE SUBGRADE (E4) IN SEASON 1 IS NOT A POSITIVE NUMBER",
                          vbOKOnly, "RUN ERROR", vbOK);
        m.mnuETFAnother_Click();
        QCOMPARE(sharedState().CompletedLocations, Value(4));
        QCOMPARE(resultCommandsOn(m), QStringList());
        QVERIFY(routes.isEmpty());
    }
};

QTEST_MAIN(TestMultiRun)
#include "test_multi_run.moc"
