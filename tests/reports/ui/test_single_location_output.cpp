// The single-location report from the windows: two printer jobs or one two-page PDF, the text file
// under the name typed, a cancelled dialog, a file that cannot be written, and the options read
// from the data-entry windows of each unit system. With KORVEX_REPORT_DIR set, the reports of the
// fixture are kept there as PDF and text for a person to look at (tools/report_samples.sh).
#include <QtTest>

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "reports/ui/printer_sink.h"
#include "reports/ui/report_font.h"
#include "reports/ui/single_location_output.h"
#include "tests/support/report_sheet.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

const QString kSaveTitle = "Save Output File (*.txt)";

// A three-layer section after a run.
reports::SeasonModuli fillProject() {
    ProjectData& d = projectData();
    sharedState().InputFilePath = "/home/engineer/route9.inp";
    d.SectionDescription = "ROUTE 9";
    const double traffic[7] = {4500, 13.5, 80, 500, 0, 18.4, 4};
    for (int i = 0; i < 7; ++i) d.TrafficData[i] = traffic[i];
    for (int i = 0; i < 4; ++i) {
        d.SeasonData.SubgradeSeasonFactor[i] = 1, d.SeasonData.BaseSeasonFactor[i] = 1;
        d.SeasonData.TrafficSeasonFactor[i] = 1, d.SeasonData.SeasonMonths[i] = 3;
        d.SeasonData.SeasonAirTemp[i] = 32 + 18 * i;
    }
    d.ClimaticZone = 2, d.CrackIndex = 10, d.PavementTemp = 68;
    auto& l = d.PavementLayers;
    l.NumLayers = 3, l.SubgradeIndex = 2;
    const double modulus[3] = {500, 400, 10}, poisson[3] = {0.35, 0.35, 0.45};
    for (int i = 0; i < 3; ++i) l.LayerModulus[i] = modulus[i], l.LayerPoisson[i] = poisson[i];
    l.LayerThickness[0] = 2, l.LayerThickness[1] = 6;
    l.LayerMaterial[2] = 0;
    d.OverlayModulusTemp = 70, d.OverlayMix[0] = 11, d.OverlayMix[1] = 5;
    d.ModelChoice.FatigueModel = 6, d.ModelChoice.RuttingModel = 3;
    auto& r = sharedState().OverlayResult;
    r.OverlayThickness = 3.5, r.Dama1 = 0.9, r.Dama2 = 0.4, r.Dama3 = 0, r.Dama4 = 0.2, r.Dama22 = 0.1;
    reports::SeasonModuli m{};
    for (int s = 1; s <= 4; ++s) m[0][s] = 1230.0f / s, m[1][s] = 800, m[2][s] = 12.3f;
    return m;
}

// The section of fillProject() with 3, 4 or 5 layers and the longest page 1 of its structure: every
// layer of a material with a K line.
reports::SeasonModuli fillProject(int layers) {
    reports::SeasonModuli m = fillProject();
    auto& l = projectData().PavementLayers;
    l.NumLayers = layers, l.SubgradeIndex = layers - 1;
    const double modulus[5] = {500, 400, 300, 30, 10}, poisson[5] = {0.35, 0.35, 0.35, 0.4, 0.45},
                 thickness[4] = {2, 6, 8, 10};
    for (int i = 0; i < layers; ++i) l.LayerModulus[i] = modulus[i], l.LayerPoisson[i] = poisson[i];
    for (int i = 0; i < layers - 1; ++i) l.LayerThickness[i] = thickness[i];
    for (int i = 2; i < layers; ++i) l.LayerMaterial[i] = 2;  // granular: a type line and a K line
    l.SubgradeK[0] = 3, l.SubgradeK[1] = -0.2, l.BaseK[0] = 4, l.BaseK[1] = 0.5, l.SubbaseK[0] = 4, l.SubbaseK[1] = 0.5;
    for (int s = 1; s <= 4; ++s)
        for (int j = 0; j < layers; ++j) m[j][s] = 1000.0f / (j + s);
    return m;
}

std::vector<std::string> captured(bool metric, const reports::SeasonModuli& moduli) {
    reports::CaptureSink sink;
    reports::writeSingleLocationReport(sink, metric ? reports::ReportUnits::Metric : reports::ReportUnits::Us,
                                       reports::ReportVariant::Printed,
                                       {projectData(), sharedState(), moduli, singleLocationReportControls(metric)});
    return sink.lines();
}

}  // namespace

class TestSingleLocationOutput : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;
    QTemporaryDir dir;
    QString keep_;

    // Keeps a copy for a person to look at when KORVEX_REPORT_DIR is set.
    void keep(const QString& file, const QString& name) {
        if (keep_.isEmpty()) return;
        QFile::remove(QDir(keep_).filePath(name));
        QVERIFY(QFile::copy(file, QDir(keep_).filePath(name)));
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        keep_ = qEnvironmentVariable("KORVEX_REPORT_DIR");
        if (!keep_.isEmpty()) QVERIFY(QDir().mkpath(keep_));
    }
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    // Each report page is one sheet: on a printer two jobs of one page, in a PDF file two pages,
    // on Letter and on A4 paper, for the shortest and the longest page 1.
    void aPrinterGetsTwoJobsAndAPdfTwoPages() {
        for (int layers : {3, 5})
            for (QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
                const auto moduli = fillProject(layers);
                ui.script().setPaper(QPageSize(paper));
                for (bool metric : {false, true}) {
                    const QString units = metric ? "metric" : "us";
                    ui.script().setPdfOutput(false);
                    const int before = ui.script().printedDocuments().size();
                    QVERIFY(printSingleLocationReport(metric, moduli));
                    const QStringList jobs = ui.script().printedDocuments().mid(before);
                    QCOMPARE(jobs.size(), 2);
                    for (const QString& job : jobs) QCOMPARE(ScriptedServices::pageCount(job), 1);

                    ui.script().setPdfOutput(true);
                    QVERIFY(printSingleLocationReport(metric, moduli));
                    const QString pdf = ui.script().printedDocuments().last();
                    QCOMPARE(ui.script().printedDocuments().size(), before + 3);
                    QCOMPARE(ScriptedServices::pageCount(pdf), 2);
                    if (paper == QPageSize::Letter)
                        keep(pdf, QString("single-location-%1-%2.pdf").arg(layers == 3 ? "full-ac" : "5-layers", units));
                }
            }
    }

    // Page 1 of every structure's report, in both unit systems, holds no more lines than a Letter
    // or an A4 sheet holds in Courier New at 10 points (line spacing (1705 + 615) / 2048 of the
    // size), which is what a sheet holds whichever face prints the report.
    void pageOneFitsOneSheet() {
        const double courierNew = 10.0 * (1705 + 615) / 2048;
        for (QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
            const double height =
                testing::pdfPrinter(dir, "measure.pdf", QPageSize(paper))->pageLayout().paintRect(QPageLayout::Point).height();
            const int courierLines = PrinterSink::linesPerSheet(height, courierNew);
            QCOMPARE(testing::reportSheet(QPageSize(paper)).lines, courierLines);
            QVERIFY2(courierLines >= (paper == QPageSize::Letter ? 66 : 70), qPrintable(QString::number(courierLines)));
            for (int layers : {3, 4, 5})
                for (bool metric : {false, true}) {
                    const auto lines = captured(metric, fillProject(layers));
                    const auto end = std::find(lines.begin(), lines.end(), reports::CaptureSink::kPageMark);
                    QVERIFY(end != lines.end());
                    const int pageOne = static_cast<int>(end - lines.begin());
                    if (layers == 5) QCOMPARE(pageOne, 57);  // 50 lines, 3 type lines and their K lines, 1 empty line
                    QVERIFY2(pageOne <= courierLines, qPrintable(QString("%1 lines, %2 on a sheet").arg(pageOne).arg(courierLines)));
                }
        }
    }

    // Every character of the report's lines has the same advance in the report font on the
    // printer, so a line is as wide as its characters times one cell and the print zones line up.
    void everyCharacterOfTheReportHasTheSameAdvance() {
        const auto printer = testing::pdfPrinter(dir, "advance.pdf", QPageSize(QPageSize::Letter));
        QPainter painter(printer.get());
        painter.setFont(QFont(reportFont(), printer.get()));
        const QFontMetricsF metrics(painter.font(), printer.get());
        const qreal cell = metrics.horizontalAdvance(QLatin1Char(' '));
        QVERIFY(cell > 0);
        for (bool metric : {false, true})
            for (const std::string& line : captured(metric, fillProject(5))) {
                if (line == reports::CaptureSink::kPageMark) continue;
                const QString text = QString::fromStdString(line);
                for (QChar c : text) QVERIFY2(metrics.horizontalAdvance(c) == cell, qPrintable(text + " at " + c));
                QVERIFY2(std::abs(metrics.horizontalAdvance(text) - text.size() * cell) < cell / 100, qPrintable(text));
            }
        painter.end();
        QFile::remove(printer->outputFileName());
    }

    void theTextFileTakesTheNameAsTyped() {
        const auto moduli = fillProject();
        for (bool metric : {false, true}) {
            const QString file = dir.filePath(metric ? "metric report" : "report");  // no extension added
            ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, file);
            QVERIFY(SaveReportTextFile(metric, moduli));
            const std::string bytes = textfile::readFile(file.toStdString());
            QVERIFY(bytes.rfind("\r\nPage 1/2\r\n", 0) == 0);
            QVERIFY(bytes.find(metric ? "(MPa)      RATIO       (mm.)\r\n" : "(ksi)      RATIO       (in.)\r\n") !=
                    std::string::npos);
            QVERIFY(bytes.find("DESIGN FUTURE TRAFFIC (ESALs)          = 000,500\r\n") != std::string::npos);
            QVERIFY(bytes.size() > 2 && bytes.substr(bytes.size() - 2) == "\r\n");
            keep(file, QString("single-location-full-ac-%1.txt").arg(metric ? "metric" : "us"));
        }
        const auto& request = ui.script().fileDialogs().back();
        QCOMPARE(request.filter, QStringLiteral("Text Files|*.txt|All Files|*.*|"));
        QVERIFY(request.fileName.isEmpty());
        QVERIFY(request.initDir.isEmpty());
    }

    void aCancelWritesNothingAndAFailedWriteKeepsTheOldFile() {
        const auto moduli = fillProject();
        QTemporaryDir dir;
        // The name of an earlier save is not taken for a cancelled one.
        form<Form1>().CommonDialog3.FileName = dir.filePath("earlier.txt");
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, std::nullopt);
        QVERIFY(!SaveReportTextFile(false, moduli));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
        QVERIFY(ui.script().messages().empty());

        // A folder stands where the file would go: the report cannot replace it.
        const QString blocked = dir.filePath("taken");
        QVERIFY(QDir().mkpath(blocked + "/inside"));
        ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, blocked);
        ui.script().expectMsgBox("The report cannot be written to " + blocked + ".\nPlease choose another file.",
                                 vbOKOnly + vbExclamation, "Save Report in Text File", vbOK);
        QVERIFY(!SaveReportTextFile(false, moduli));
        QVERIFY(QFileInfo(blocked + "/inside").isDir());
    }

    // A report reads the project and changes none of it: printing and saving leave the project
    // and the shared state as they were and open no general-data window (whose load would store
    // its boxes into the project).
    void theReportChangesNothingAndOpensNoWindow() {
        for (bool metric : {false, true}) {
            ui.finish();
            ui.startAfresh();
            const auto moduli = fillProject();
            // Armed for a refill, as after a project was loaded or a zone chosen.
            sharedState().GenLoadCount = 1;
            projectData().ZoneOption[1] = 1;
            const ProjectData data = projectData();
            const SharedState shared = sharedState();
            const QString file = dir.filePath(metric ? "unchanged-metric.txt" : "unchanged-us.txt");
            ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, file);
            QVERIFY(SaveReportTextFile(metric, moduli));
            ui.script().setPdfOutput(true);
            QVERIFY(printSingleLocationReport(metric, moduli));
            QVERIFY(projectData() == data);
            QVERIFY(sharedState().GenLoadCount == shared.GenLoadCount);
            QVERIFY(!forms().isLoaded<FRMGEN>() && !forms().isLoaded<FRMGEN_Metric>());
            const std::string bytes = textfile::readFile(file.toStdString());
            QVERIFY(bytes.find("BASE/SBASE VARIATION     1.00    1.00    1.00    1.00\r\n") != std::string::npos);
        }
    }

    // The zone "OTHER" of a general-data window that is not open is the one it shows once opened.
    void theZoneOfAWindowNotOpenIsTheOneItWouldShow() {
        const struct {
            int loadCount;
            int recorded;  // ZoneOption of the project: 0..5 a zone, 6 "OTHER"
            bool other;
        } rows[] = {{1, 6, true}, {1, 2, false}, {2, 6, true}, {0, 6, false}, {0, 0, false}};
        for (bool metric : {false, true})
            for (const auto& row : rows) {
                ui.finish();
                ui.startAfresh();
                sharedState().GenLoadCount = row.loadCount;
                for (int i = 0; i < 7; ++i) projectData().ZoneOption[static_cast<std::size_t>(i)] = i == row.recorded ? 1 : 0;
                const bool read = FRMGEN::otherZoneSelected(metric);
                QVERIFY(!forms().isLoaded<FRMGEN>() && !forms().isLoaded<FRMGEN_Metric>());
                QCOMPARE(read, row.other);
                FRMGEN& general = twin<FRMGEN, FRMGEN_Metric>(metric);
                QCOMPARE(general.ZONE[6]->Value(), row.other);
                // Open, the window's own button counts, whatever the project recorded.
                general.ZONE[row.other ? 0 : 6]->setValue(true);
                projectData().ZoneOption[6] = row.other ? 1 : 0;
                QCOMPARE(FRMGEN::otherZoneSelected(metric), !row.other);
            }
    }

    // A description with characters the file's code page lacks: the user is told; No writes
    // nothing, Yes writes them as "?".
    void charactersBeyondTheCodePageAreSavedOnlyWhenAccepted() {
        const auto moduli = fillProject();
        projectData().SectionDescription = std::string("ROUTE 9 \u2192 \u0141\u00f3d\u017a");
        const QString file = dir.filePath("lodz report");
        for (int answer : {int(vbNo), int(vbYes)}) {
            ui.script().expectFileDialog(FileDialogRequest::Save, kSaveTitle, file);
            ui.script().expectMsgBox(QString::fromUtf8("The report holds characters that cannot be saved in this file "
                                                       "(\u2192 \u0141 \u017a); they will be replaced by ?\n\nDo you "
                                                       "want to save anyway?"),
                                     vbYesNo + vbExclamation, "Warning Message", answer);
            QCOMPARE(SaveReportTextFile(false, moduli), answer == vbYes);
            QCOMPARE(QFileInfo::exists(file), answer == vbYes);
        }
        const std::string bytes = textfile::readFile(file.toStdString());
        QVERIFY(bytes.find("ROUTE 9 ? ?\xf3" "d?\r\n") != std::string::npos);
    }

    void theOptionsComeFromTheFormsOfTheUnitSystem() {
        for (bool metric : {false, true}) {
            frmpave& own = metric ? static_cast<frmpave&>(form<frmpave_Metric>()) : form<frmpave>();
            frmpave& other = metric ? form<frmpave>() : static_cast<frmpave&>(form<frmpave_Metric>());
            for (int structure = 0; structure < 3; ++structure) {
                own.Option1[structure]->setValue(true);
                other.Option1[2 - structure]->setValue(true);
                own.Option2->setValue(structure == 1);
                other.Option2->setValue(structure != 1);
                const auto c = singleLocationReportControls(metric);
                QCOMPARE(c.bsOnly, structure == 1);
                QCOMPARE(c.fullAc, structure == 2);
                QCOMPARE(c.overlayFailureOnly, structure == 1);
            }
        }
    }
};

QTEST_MAIN(TestSingleLocationOutput)
#include "test_single_location_output.moc"
