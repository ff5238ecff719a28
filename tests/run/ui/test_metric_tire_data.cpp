// The metric dual-tire load, spacing and pressure around a run: a metric run converts them into
// lb, in and psi for the engine, and afterwards the metric general-data form still shows and keeps
// them in kN, mm and kPa, through every zone choice, its Next, a project save and the next run.
// The runs call the real CALCORE, so "the same design" is the engine's own answer.
#include <QtTest>
#include <QTemporaryDir>

#include "app/project_data.h"
#include "app/textfile.h"
#include "shell/ui/main1.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "results/ui/frm_output_m.h"
#include "app/etf_file.h"
#include "run/multi_run.h"
#include "run/ui/engine_call.h"
#include "run/ui/frmresult.h"
#include "run/ui/multi_run_ui.h"
#include "tests/run/sections.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/files.h"
#include "tests/support/modal_step.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using run::test::kSections;
using testing::writeBytes;

namespace {

const char* const kSingleDone = "Note: The calculation is successfully completed";
const run::test::Section& kSection = kSections[2];  // four layers, "BS ONLY"

QStringList boxTexts(const FRMGEN& g) { return {g.Text1[0]->text(), g.Text1[1]->text(), g.Text1[2]->text()}; }
QList<double> held() {
    const auto& t = projectData().TrafficData;
    return {t[0].number(), t[1].number(), t[2].number()};
}

// What a run designed: the single location's overlay, or every location's.
QList<double> design(bool multiple) {
    if (!multiple) return {sharedState().OverlayResult.OverlayThickness.number()};
    QList<double> out;
    const auto& overlay = sharedState().LocationResults.LocOverlay;
    for (std::size_t k = 1; k < overlay.size(); ++k) out << overlay[k].number();
    return out;
}

}  // namespace

class TestMetricTireData : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    QTemporaryDir folder;
    int runs = 0;

    QString file(const QString& name) const { return folder.filePath(name); }
    FRMGEN& general() { return form<FRMGEN_Metric>(); }

    // The zone as the user chooses it; a wet zone then needs its soil class again.
    void chooseZone(int zone) {
        FRMGEN& g = general();
        if (g.ZONE[static_cast<std::size_t>(zone)]->Value()) g.ZONE_Click(zone);
        else g.ZONE[static_cast<std::size_t>(zone)]->setValue(true);
        if (zone == 2 || zone == 5) g.SUGCLASS[1]->setValue(true);
    }

    // The section's project as a user has it: written by the metric save with the tire data typed
    // into the general-data form, then loaded, so that every metric window shows its values.
    void loadProject(const QStringList& tire) {
        Main1_Metric& m = form<Main1_Metric>();
        form<frmpave_Metric>().Option1[kSection.structure]->setValue(true);
        projectData() = run::test::project(kSection);
        // Storing one box stores them all: every box gets its text before the first is typed.
        const ProjectData project = projectData();
        FRMGEN& g = general();
        for (std::size_t i = 0; i < 7; ++i)
            g.Text1[i]->setText(i < 3 ? tire[static_cast<int>(i)]
                                      : QString::fromStdString(textfile::plainForm(project.TrafficData[i])));
        ui.script()
            .expectFileDialog(FileDialogRequest::Save, "Save inp. File", file("start.inp"))
            .expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK)
            .expectFileDialog(FileDialogRequest::Open, "Open inp. File", file("start.inp"))
            .expectMsgBox("The file is loaded successfully. Do you want to review and edit the data?", vbYesNo,
                          "Open an Existing File", vbNo);
        m.MNUFILESAVEFILE_CLICK();
        m.mnuFileOpen_Click();
    }

    void next() {
        bool stepped = false;
        FRMGEN::temperatureRoute = [&stepped](bool metric) { stepped = metric; };
        general().Command1->click();
        FRMGEN::temperatureRoute = showTemperatureAdjustmentForm;
        QVERIFY2(stepped, "Next did not step on to the temperature adjustment form");
    }

    // One run from the metric main window, with every prompt it shows answered; the engine input
    // it wrote last is returned.
    QByteArray run(bool multiple) {
        Main1_Metric& m = form<Main1_Metric>();
        ++runs;
        if (!multiple) {
            ui.script().expectMsgBox(kSingleDone, vbOKOnly, "", vbOK);
            [&] { QVERIFY(testing::showsModally<FRMResult_Metric>([&] { m.MNURESRUN_Click(); })); }();
        } else {
            // The first run asks for the records; the next one runs the records loaded.
            if (runs == 1)
                ui.script()
                    .expectFileDialog(FileDialogRequest::Open, "Open etf. File", file("route.etf"))
                    .expectMsgBox(run::kEtfLoaded, vbOKOnly, "", vbOK);
            ui.script()
                .expectMsgBox(run::kRunCompleted, vbOKOnly, "", vbOK)
                .expectFileDialog(FileDialogRequest::Save, "Save Output File (*.txt)",
                                  file(QString("report %1.txt").arg(runs)));
            m.mnurunfile_Click();
            [&] { QCOMPARE(sharedState().CompletedLocations, Value(3)); }();
        }
        QFile pave(file("PAVE.DAT"));
        if (!pave.open(QIODevice::ReadOnly)) return {};
        return pave.readAll();
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        QVERIFY(QFile::copy(QDir(KORVEX_BIN_DIR).filePath("libCALCORE.so"), file("libCALCORE.so")));
    }
    void init() {
        ui.startAfresh(folder.path());
        setEngineEntry({});
        runs = 0;
        locationResultsStep = [](bool) {};
    }
    void cleanup() {
        locationResultsStep = showLocationResults;
        ui.finish();
    }

    void boxesStayMetricAfterARun_data() {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");     // after a refill: a blank before each number
        QTest::addColumn<QString>("engineLine");   // the start of PAVE.DAT line 4: lb, in, psi
        const QStringList defaults = {"20.016", "342.9", "551.6"};
        const QStringList defaultsShown = {" 20.016", " 342.9", " 551.6"};
        for (const bool multiple : {false, true}) {
            for (int zone = 0; zone < 7; ++zone) {
                const QString name = QString("%1, zone %2").arg(multiple ? "multiple" : "single")
                                         .arg(zone < 6 ? QString::number(zone + 1) : QString("OTHER"));
                QTest::newRow(qPrintable(name)) << multiple << zone << defaults << defaultsShown
                                                << QString(" 4500  13.5  80 ");
            }
        }
        // 35.584 kN = 8000 lb, 330.2 mm = 13 in, 689.5 kPa = 100 psi.
        QTest::newRow("single, zone 4, other tire data") << false << 3 << QStringList{"35.584", "330.2", "689.5"}
                                                         << QStringList{" 35.584", " 330.2", " 689.5"}
                                                         << QString(" 8000  13  100 ");
    }
    void boxesStayMetricAfterARun() {
        QFETCH(bool, multiple);
        QFETCH(int, zone);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, engineLine);
        Main1_Metric& m = form<Main1_Metric>();
        m.Show();
        loadProject(typed);
        writeBytes(file("route.etf"), run::test::etfRecords(kSection, 3));
        FRMGEN& g = general();
        const QList<double> typedNumbers = {typed[0].toDouble(), typed[1].toDouble(), typed[2].toDouble()};
        QCOMPARE(boxTexts(g), shown);
        QCOMPARE(held(), typedNumbers);
        if (multiple) {
            // A multiple-location run leaves the pavement form's boxes of the records at " N/A",
            // and with them the subgrade modulus that the zones' subgrade factors follow: a first
            // run settles that, so that the two runs compared differ only by what happens between.
            chooseZone(zone);
            next();
            run(multiple);
        }
        chooseZone(zone);
        next();
        QCOMPARE(boxTexts(g), shown);
        QCOMPARE(held(), typedNumbers);

        const QByteArray first = run(multiple);
        QCOMPARE(QString::fromLatin1(first.split('\n').at(3)).left(engineLine.size()), engineLine);
        const QList<double> designed = design(multiple);
        QVERIFY(!designed.isEmpty());
        for (double h : designed) QVERIFY2(h > 0 && h < 99.99, qPrintable(QString::number(h)));
        QCOMPARE(sharedState().TrafficInUsUnits, Value(1));
        QCOMPARE(boxTexts(g), shown);  // the run converts; the boxes keep their texts

        // The zone chosen again: the boxes show the metric numbers, and the project holds them so.
        chooseZone(zone);
        QCOMPARE(boxTexts(g), shown);
        QCOMPARE(held(), typedNumbers);
        QCOMPARE(sharedState().TrafficInUsUnits, Value(0));
        // Every built-in zone in turn, then back to the run's zone ("OTHER" would keep the last
        // zone's table, and so change the design).
        if (zone != 6) {
            for (int other = 0; other < 6; ++other) {
                chooseZone(other);
                QCOMPARE(boxTexts(g), shown);
                QCOMPARE(held(), typedNumbers);
            }
            chooseZone(zone);
        }
        next();
        QCOMPARE(boxTexts(g), shown);
        QCOMPARE(held(), typedNumbers);

        // A save writes the metric numbers as the boxes show them.
        ui.script()
            .expectFileDialog(FileDialogRequest::Save, "Save inp. File", file("project.inp"))
            .expectMsgBox("Input File is saved correctly", vbOKOnly, "", vbOK);
        m.MNUFILESAVEFILE_CLICK();
        const std::vector<std::string> saved =
            testing::crlfLines(textfile::readFile(file("project.inp").toStdString()));
        QVERIFY(saved.size() > 3);
        const QString savedTire = " " + typed.join("  ") + " ";
        QCOMPARE(QString::fromStdString(saved[3]).left(savedTire.size()), savedTire);

        // The next run: the same engine input and the same design.
        const QByteArray second = run(multiple);
        QCOMPARE(second, first);
        QCOMPARE(design(multiple), designed);
        QCOMPARE(boxTexts(g), shown);
    }
};

QTEST_MAIN(TestMetricTireData)
#include "test_metric_tire_data.moc"
