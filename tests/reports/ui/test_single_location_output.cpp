// The single-location report from the windows: two printer jobs or one two-page PDF, the text file
// under the name typed, a cancelled dialog, a file that cannot be written, and the options read
// from the data-entry windows of each unit system. With KORVEX_REPORT_DIR set, the reports of the
// fixture are kept there as PDF and text for a person to look at (tools/report_samples.sh).
#include <QtTest>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/form1.h"
#include "input/ui/frmpave.h"
#include "reports/ui/single_location_output.h"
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

    void aPrinterGetsTwoJobsAndAPdfTwoPages() {
        const auto moduli = fillProject();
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
            keep(pdf, "single-location-full-ac-" + units + ".pdf");
        }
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
