// "Print a Report" and "Save Report in Text File" of both unit systems, from every way in: the
// menu item, the main window's "Print Results" and the results window's two buttons. The seasonal
// moduli come from RESULTS.OUT in the program's folder, read before the user is asked for anything.
#include <QtTest>
#include <QTemporaryDir>

#include "app/project_data.h"
#include "app/textfile.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frmpave.h"
#include "app/engine_outputs.h"
#include "run/ui/frmresult.h"
#include "tests/support/files.h"
#include "tests/support/modal_step.h"
#include "tests/support/real_file_dialog.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using testing::writeBytes;

namespace {

const QString kSaveTitle = "Save Output File (*.txt)";

enum class Entry { Menu, PrintResults, ResultsWindow, SaveText };
const Entry kPrintEntries[] = {Entry::Menu, Entry::PrintResults, Entry::ResultsWindow};

const char* entryName(Entry e) {
    switch (e) {
    case Entry::Menu: return "menu";
    case Entry::PrintResults: return "Print Results";
    case Entry::ResultsWindow: return "results window";
    case Entry::SaveText: return "Save Report in Text File";
    }
    return "";
}

Main1& mainWindow(bool metric) { return testing::twin<Main1, Main1_Metric>(metric); }
FRMResult& results(bool metric) { return testing::twin<FRMResult, FRMResult_Metric>(metric); }

// Clicks the way in as the user does; the buttons' dialogs are the script's business.
void use(Entry e, bool metric) {
    Main1& m = mainWindow(metric);
    switch (e) {
    case Entry::Menu:
        m.MNURESPRN->setEnabled(true);  // a run enables it
        m.MNURESPRN->trigger();
        break;
    case Entry::PrintResults:
        m.cmdPrint->setVisible(true);  // a run shows it
        m.cmdPrint->click();
        break;
    case Entry::ResultsWindow: results(metric).Command3->click(); break;
    case Entry::SaveText: results(metric).Command4->click(); break;
    }
}

// A RESULTS.OUT line as the engine writes it, one modulus (psi) per layer.
std::string moduliLine(std::initializer_list<const char*> psi) {
    std::string line = "      ";
    for (const char* m : psi) line += std::string("   ") + m;
    return line + "   \r\n";
}

// Four seasons of a five-layer section; the overlay's winter to fall moduli are 1230, 12.3, 350
// and 100 ksi.
std::string fiveLayerResults() {
    return moduliLine({"0.123E+07", "0.457E+05", "0.200E+05", "0.800E+04", "0.100E+05"}) +
           moduliLine({"0.123E+05", "0.457E+05", "0.200E+05", "0.800E+04", "0.100E+05"}) +
           moduliLine({"0.350E+06", "0.457E+05", "0.200E+05", "0.800E+04", "0.100E+05"}) +
           moduliLine({"0.100E+06", "0.457E+05", "0.200E+05", "0.800E+04", "0.100E+05"});
}

// A five-layer section ("BS AND SBS") after a single-location run.
void fiveLayerProject(bool metric) {
    ProjectData& d = projectData();
    d.SectionDescription = "US 12";
    auto& l = d.PavementLayers;
    l.NumLayers = 5, l.SubgradeIndex = 4;
    const double modulus[5] = {500, 400, 45, 20, 10};
    for (int i = 0; i < 5; ++i) l.LayerModulus[i] = modulus[i], l.LayerPoisson[i] = 0.35;
    auto& r = sharedState().OverlayResult;
    r.OverlayThickness = 3.5, r.Dama1 = 0.9, r.Dama2 = 0.4, r.Dama3 = 0, r.Dama4 = 0.2, r.Dama22 = 0.1;
    shell::setInputMode(0);
    testing::twin<frmpave, frmpave_Metric>(metric).Option1[0]->setValue(true);
}

}  // namespace

class TestReportCommand : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QTemporaryDir folder;

    QString resultsFile() const { return folder.filePath(run::kModuliFile); }

    // The five-layer project and its run's moduli file, with the main window shown.
    void showFiveLayerResults(bool metric) {
        fiveLayerProject(metric);
        writeBytes(resultsFile(), fiveLayerResults());
        mainWindow(metric).Show();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void initTestCase_data() { testing::addUnitSystemRows(); }
    void init() {
        ui.startAfresh(folder.path());
        QFile::remove(resultsFile());
        QDir(resultsFile()).removeRecursively();
    }
    void cleanup() { ui.finish(); }

    // Each page is a printer job of its own; on a PDF the report is one file of two pages.
    void everyWayInPrintsTheTwoPages() {
        QFETCH_GLOBAL(bool, metric);
        showFiveLayerResults(metric);
        for (Entry e : kPrintEntries) {
            for (bool pdf : {false, true}) {
                ui.script().setPdfOutput(pdf);
                if (e != Entry::Menu) ui.script().expectPrinterDialog(true);
                const int before = ui.script().printedDocuments().size();
                use(e, metric);
                const QStringList documents = ui.script().printedDocuments().mid(before);
                QVERIFY2(documents.size() == (pdf ? 1 : 2), entryName(e));
                for (const QString& d : documents) QCOMPARE(ScriptedServices::pageCount(d), pdf ? 2 : 1);
            }
        }
        QVERIFY(ui.script().messages().empty());
        QVERIFY(QFile::exists(resultsFile()));  // read, never removed
    }

    // On a machine without a printer the report goes to the PDF file the user names in the
    // program's own "Print to PDF File" dialog (the home folder a temporary one without a documents
    // folder). A name in a folder that is not there cannot be written: the printer-error box says
    // why on a second line, and Retry asks for the file again, proposing its name as a whole path
    // in the home folder, where Enter prints the report.
    void aPdfFileInAMissingFolderIsAskedForAgain() {
        QFETCH_GLOBAL(bool, metric);
        showFiveLayerResults(metric);
        const testing::TemporaryHome home(false);
        const QString gone = home.filePath("gone/report.pdf"), written = home.filePath("report.pdf");
        testing::PdfPrintingSession pdf;

        pdf->answers = {{"typed", gone}, {"Enter"}};
        pdf->script.expectMsgBox(testing::printerErrorForMissingFolder(gone), vbRetryCancel, "Print", vbRetry);
        use(Entry::Menu, metric);
        QVERIFY(pdf->script.verifyDone());
        QCOMPARE(pdf->requests.size(), std::size_t(2));
        QCOMPARE(pdf->requests[1].fileName, written);
        QCOMPARE(pdf->seen[1]->folder, home.path());
        QCOMPARE(pdf->seen[1]->name, QString("report.pdf"));
        QCOMPARE(ScriptedServices::pageCount(written), 2);
        QVERIFY(!QFileInfo::exists(home.filePath("gone")));
    }

    // "Print Results" and the results window's "Print a Report" ask for the printer first. After a
    // report that could not be written to its PDF file (its folder is not there; the user cancels
    // at the printer-error box), the printer dialog offers the file's name as a whole path in the
    // home folder instead, after a Cancel too, and Print writes the report there without another
    // question; the dialog after that offers the file written, as it was named.
    void thePrinterDialogOffersAFailedFileInAFolderThatIsThere() {
        QFETCH_GLOBAL(bool, metric);
        showFiveLayerResults(metric);
        const testing::TemporaryHome home(false);
        const QString gone = home.filePath("gone/report.pdf"), written = home.filePath("report.pdf");
        testing::PdfPrintingSession pdf;

        pdf->answers = {{"typed", gone}};
        pdf->script.expectMsgBox(testing::printerErrorForMissingFolder(gone), vbRetryCancel, "Print", vbCancel);
        use(Entry::Menu, metric);
        QVERIFY(pdf->script.verifyDone());

        const std::pair<Entry, bool> steps[] = {
            {Entry::PrintResults, false}, {Entry::ResultsWindow, true}, {Entry::PrintResults, false}};
        for (const auto& [entry, print] : steps) {
            const auto seen = testing::answerNextPrinterDialog(print);
            use(entry, metric);
            QVERIFY2(seen->shown, entryName(entry));
            QCOMPARE(seen->file, written);
            QVERIFY2(seen->boxes.isEmpty() && !seen->stayedOpen, qPrintable(seen->boxes.join('\n')));
        }
        QCOMPARE(pdf->requests.size(), std::size_t(1));
        QCOMPARE(ScriptedServices::pageCount(written), 2);
        QVERIFY(!QFileInfo::exists(home.filePath("gone")));
    }

    void aCancelledPrinterDialogPrintsNothing() {
        QFETCH_GLOBAL(bool, metric);
        showFiveLayerResults(metric);
        for (Entry e : {Entry::PrintResults, Entry::ResultsWindow}) {
            ui.script().expectPrinterDialog(false);
            use(e, metric);
        }
        QVERIFY(ui.script().printedDocuments().isEmpty());
        QVERIFY(ui.script().messages().empty());
    }

    // The text file carries the moduli of the file, in ksi (single precision) or MPa; a cancel in
    // its dialog writes nothing, though the moduli were read.
    void theTextFileCarriesTheModuliOfTheLastRun() {
        QFETCH_GLOBAL(bool, metric);
        fiveLayerProject(metric);
        writeBytes(resultsFile(), fiveLayerResults());
        QTemporaryDir out;
        const QString file = out.filePath("report");
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, std::nullopt);
        use(Entry::SaveText, metric);
        QVERIFY(!QFile::exists(file));

        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, file);
        use(Entry::SaveText, metric);
        const std::string text = textfile::readFile(file.toStdString());
        const std::string overlay = metric ? "E (MPa)       8480.85       84.81         2413.25       689.50\r\n"
                                           : "E (ksi)        1230          12.3          350           100 \r\n";
        QVERIFY2(text.find(overlay) != std::string::npos, text.c_str());
        QVERIFY(ui.script().messages().empty());
    }

    // Temperatures stored by the metric form for zone 1 (-.56, 12.78, 16.67 and 1.11 C): each one
    // stands under its own season, to two decimals.
    void theTextFileKeepsEachTemperatureUnderItsSeason() {
        QFETCH_GLOBAL(bool, metric);
        fiveLayerProject(metric);
        projectData().SeasonData.SeasonAirTemp = {30.992, 55.004, 62.006, 33.998};
        writeBytes(resultsFile(), fiveLayerResults());
        QTemporaryDir out;
        const QString file = out.filePath("report.txt");
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, file);
        use(Entry::SaveText, metric);
        const std::string text = textfile::readFile(file.toStdString());
        const std::string rows = metric ? "               WINTER        SPRING        SUMMER        FALL\r\n"
                                          "Air Temp.(C) -.56         12.78           16.67           1.11 \r\n"
                                        : "               WINTER        SPRING        SUMMER        FALL\r\n"
                                          "Air Temp.(F)   30.99         55.00         62.01        34.00 \r\n";
        const auto at = text.find("Air Temp.");
        QVERIFY2(text.find(rows) != std::string::npos, text.substr(at == std::string::npos ? 0 : at - 70, 140).c_str());
    }

    // A results file that does not belong to the section as it stands: the user is told to run
    // the analysis again, before any printer or file dialog, and nothing is printed or written.
    void anUnreadableResultsFileStopsEveryWayIn_data() {
        QTest::addColumn<QString>("bytes");  // empty: no file at all
        QTest::addColumn<int>("layers");
        QTest::newRow("no file") << "" << 5;
        QTest::newRow("five-layer file read with four layers") << QString::fromStdString(fiveLayerResults()) << 4;
        const std::string line = moduliLine({"0.350E+06", "0.457E+05", "0.200E+05"});
        QTest::newRow("three seasons") << QString::fromStdString(line + line + line) << 3;
        QTest::newRow("a fifth season") << QString::fromStdString(line + line + line + line + line) << 3;
        QTest::newRow("not numeric") << QString::fromStdString(line + line + line + moduliLine({"0.350E+06", "*********", "0.200E+05"}))
                                     << 3;
        QTest::newRow("no layers") << QString::fromStdString(fiveLayerResults()) << 0;
    }
    void anUnreadableResultsFileStopsEveryWayIn() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, bytes);
        QFETCH(int, layers);
        fiveLayerProject(metric);
        mainWindow(metric).Show();
        if (layers > 0)
            projectData().PavementLayers.NumLayers = layers;
        else
            projectData().PavementLayers.NumLayers = Value();
        if (!bytes.isEmpty()) writeBytes(resultsFile(), bytes.toStdString());
        for (Entry e : {Entry::Menu, Entry::PrintResults, Entry::ResultsWindow, Entry::SaveText}) {
            // No printer or file dialog is scripted: asking for one fails the test.
            ui.script().expectMsgBox(run::kModuliUnreadable, vbOKOnly, "", vbOK);
            use(e, metric);
            QVERIFY2(ui.script().scriptUsedUp(), entryName(e));
        }
        QVERIFY(ui.script().printedDocuments().isEmpty());
        QVERIFY(ui.script().fileDialogs().empty());
        // The file is closed again: it can be replaced at once, as the next run does.
        if (!bytes.isEmpty()) QVERIFY(QFile::remove(resultsFile()));
    }

    // With the locations read from a file the results window's "Print a Report" takes the
    // multiple-location report's way, after the printer dialog, and never reads RESULTS.OUT (a
    // folder of that name here: reading it would say so).
    void multipleLocationsTakeTheirOwnReport() {
        QFETCH_GLOBAL(bool, metric);
        fiveLayerProject(metric);
        shell::setInputMode(1);
        QVERIFY(QDir().mkpath(resultsFile()));
        ui.script().expectPrinterDialog(false);
        use(Entry::ResultsWindow, metric);
        QVERIFY(ui.script().printedDocuments().isEmpty());
        ui.script().expectPrinterDialog(true);
        use(Entry::ResultsWindow, metric);
        // Four report pages of the five-layer section, one printer document each.
        QCOMPARE(ui.script().printedDocuments().size(), 4);
        QVERIFY(ui.script().messages().empty());
    }
};

QTEST_MAIN(TestReportCommand)
#include "test_report_command.moc"
