// The spreadsheets of a multiple-location run, read back from the files: the export of the
// location results windows and the summary of Form2.
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <cmath>

#include "app/project_data.h"
#include "results/ui/form2.h"
#include "results/ui/frm_output_m.h"
#include "results/ui/location_workbooks.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/xlsx_reader.h"

using namespace korvex;
using testing::SheetCells;

namespace {

// Columns count from 1, so 1 gives "A" and 8 gives "H". Only single letters are made.
QString column(int c) { return QString(QChar('A' + c - 1)); }
QString addr(int c, int row) { return column(c) + QString::number(row); }

// n locations held; location i has mile post 10 + i, overlay i / 4 in., damage ratios
// i / 1000 + k / 10 (k = 1..5). Moduli and thicknesses for layers 1..4 and 1..3: 100 k + i ksi
// and k + i / 10 in.
void setRun(int n) {
    // For example, location 2 gets mile post 12, overlay 0.5, DAMA22 (k = 5) 0.002 + 0.5 = 0.502,
    // layer 3 modulus 302 and layer 2 thickness 2.2.
    SharedState& s = sharedState();
    s.NumLocations = n;
    s.CompletedLocations = n;
    LocationResultsRecord& r = s.LocationResults;
    for (auto* v : {&r.LocMilePost, &r.LocOverlay, &r.LocDama1, &r.LocDama2, &r.LocDama3, &r.LocDama4, &r.LocDama22})
        v->assign(n + 1, Value());
    // There are 5 layer rows and n + 1 location columns. Layer 0 and location 0 stay unused, since
    // both count from 1.
    r.LocModulus.resize(5, n + 1);
    r.LocThickness.resize(5, n + 1);
    std::vector<Value>* damages[] = {&r.LocDama1, &r.LocDama2, &r.LocDama3, &r.LocDama4, &r.LocDama22};
    for (int i = 1; i <= n; ++i) {
        r.LocMilePost[i] = 10 + i;
        r.LocOverlay[i] = i / 4.0;
        for (int k = 0; k < 5; ++k) (*damages[k])[i] = i / 1000.0 + (k + 1) / 10.0;
        for (int k = 1; k <= 4; ++k) r.LocModulus(k, i) = 100 * k + i;
        for (int k = 1; k <= 3; ++k) r.LocThickness(k, i) = k + i / 10.0;
    }
}

QString text(const SheetCells& s, const QString& a) {
    const testing::SheetCell* c = s.at(a);
    return c ? c->text() : QString("<none>");
}

}  // namespace

class TestLocationWorkbooks : public QObject {
    Q_OBJECT
    testing::UiSession ui;
    std::unique_ptr<QTemporaryDir> dir;

    // The one workbook the last click saved and opened, read back.
    SheetCells lastWorkbook() {
        // qFail records the failure, and an empty sheet is returned so the caller's later lookups
        // find nothing.
        const QStringList& opened = ui.script().spreadsheets();
        if (opened.isEmpty()) {
            QTest::qFail("no workbook was opened", __FILE__, __LINE__);
            return {};
        }
        const auto cells = testing::readSheetCells(opened.last());
        if (!cells) QTest::qFail("the workbook cannot be read back", __FILE__, __LINE__);
        return cells.value_or(SheetCells{});
    }

private slots:
    void init() {
        ui.startAfresh();
        // Each test gets its own temporary folder, and the Documents folder under it does not
        // exist yet.
        dir = std::make_unique<QTemporaryDir>();
        setWorkbookFolder(dir->path() + "/Documents");  // missing: the first save creates it
    }
    void cleanup() {
        ui.finish();
        // The workbook folder is cleared before the temporary directory it points into is deleted.
        setWorkbookFolder({});
        dir.reset();
    }

    void exportWritesHeadingsAndOneRowPerLocation() {
        for (bool metric : {false, true}) {
            setRun(3);
            sharedState().LocationResults.LocMilePost[1] = 12;
            sharedState().LocationResults.LocOverlay[1] = 1;
            sharedState().LocationResults.LocDama1[1] = 0.25;
            sharedState().LocationResults.LocDama4[1] = 0.12345;  // rounds to three decimals
            sharedState().OpenedFileTitle = "SITE4.INP";
            frm_Output_M& w = metric ? static_cast<frm_Output_M&>(form<frm_Output_Metric>()) : form<frm_Output_M>();
            w.cmd_excel->click();
            const SheetCells s = lastWorkbook();

            const std::pair<const char*, QString> headings[] = {
                {"A1", "Multiple Locations"}, {"A2", "Overlay"}, {"B2", "Results for"}, {"C2", "Input File"},
                {"D2", "SITE4.INP"},
                {"A4", "DAMA1  = FATIGUE DAMAGE ON OVERLAY"}, {"A5", "DAMA2  = FATIGUE DAMAGE ON OLD AC"},
                {"A6", "DAMA3  = FATIGUE DAMAGE ON BTB"}, {"A7", "DAMA4  = RUTTING DAMAGE"},
                {"A8", "DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC"},
                {"A10", "No."}, {"B10", "Mile Post"}, {"C10", metric ? "Overlay,mm" : "Overlay,in."},
                {"D10", "DAMA1"}, {"E10", "DAMA2"}, {"F10", "DAMA3"}, {"G10", "DAMA4"}, {"H10", "DAMA22"}};
            for (const auto& [a, expected] : headings) QCOMPARE(text(s, a), expected);
            // Rows 3 and 9 stay empty, and locations 1 to 3 fill rows 11 to 13.
            QCOMPARE(s.rows(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13}));

            // Location 1: the values the patterns show, as numbers carrying the pattern.
            struct Expect {
                const char* cell;
                double value;
                const char* format;
            };
            // Mile post 12 carries the pattern "0.000". The 1 in. overlay becomes 25.4 mm in the
            // metric window, with the pattern "0.00". The location number carries no pattern.
            const Expect row11[] = {{"A11", 1, ""},          {"B11", 12, "0.000"},
                                    {"C11", metric ? 25.4 : 1, "0.00"}, {"D11", 0.25, "0.000"},
                                    {"G11", 0.123, "0.000"}};
            for (const Expect& e : row11) {
                const testing::SheetCell* c = s.at(e.cell);
                QVERIFY2(c && c->isNumber(), e.cell);
                QCOMPARE(c->number(), e.value);
                QCOMPARE(c->format, QString(e.format));
            }
            // Location 3: overlay 0.75 in. = 19.05 mm; damage 3 / 1000 + 0.5 = 0.503.
            QCOMPARE(s.at("A13")->number(), 3.0);
            QCOMPARE(s.at("C13")->number(), metric ? 19.05 : 0.75);
            QCOMPARE(s.at("H13")->number(), 0.503);
            // Nothing is written beyond column H.
            QVERIFY(!s.at("I11"));
        }
        // Two clicks, two files under their own names; nothing overwritten.
        QCOMPARE(ui.script().spreadsheets(),
                 QStringList({dir->path() + "/Documents/Multiple Locations.xlsx",
                              dir->path() + "/Documents/Multiple Locations (2).xlsx"}));
    }

    void exportRowsFollowTheLocationsHeld_data() {
        QTest::addColumn<int>("locations");
        QTest::addColumn<int>("lastRow");
        QTest::newRow("none") << 0 << 10;
        QTest::newRow("250") << 250 << 260;
    }
    void exportRowsFollowTheLocationsHeld() {
        QFETCH(int, locations);
        QFETCH(int, lastRow);
        setRun(locations);
        sharedState().SavedFileTitle = "NEW.INP";  // only saved: D2 stays blank
        form<frm_Output_M>().cmd_excel->click();
        const SheetCells s = lastWorkbook();
        QCOMPARE(s.rows().back(), lastRow);
        QCOMPARE(text(s, "C2"), QString("Input File"));
        QVERIFY(!s.at("D2"));
        if (locations) {
            QCOMPARE(s.at(addr(1, lastRow))->number(), double(locations));
            QCOMPARE(s.at(addr(8, lastRow))->number(), 0.75);  // 250 / 1000 + 0.5
        }
        // With no locations the sheet holds only the 17 heading cells, and with 250 it holds 17 +
        // 2000 = 2017.
        QCOMPARE(s.cells.size(), std::size_t(17 + 8 * locations));  // the 18 headings but D2, 8 per location
    }

    void anUnwritableFolderGetsTheMessageAndNoFile() {
        setRun(2);
        QFile blocker(dir->path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder under a regular file cannot be created, so the save fails with ENOTDIR. The
        // message gives the path once in native separators and once as written.
        const QString folder = dir->path() + "/file/Documents";  // under a file: cannot be created
        setWorkbookFolder(folder);
        const QString path = folder + "/Multiple Locations.xlsx";
        ui.script().expectMsgBox("Cannot write the workbook " + QDir::toNativeSeparators(path) +
                                     " (cannot create a file beside " + path +
                                     ": " + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + "). A file that was there is kept as it was.",
                                 vbExclamation, "", vbOK);
        frm_Output_M& w = form<frm_Output_Metric>();
        // A copy of the records is taken to check that a failed export leaves them unchanged.
        const LocationResultsRecord before = sharedState().LocationResults;
        w.cmd_excel->click();
        QVERIFY(ui.script().spreadsheets().isEmpty());
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo::exists(path + ".part"));
        QVERIFY(forms().isLoaded<frm_Output_Metric>());
        QVERIFY(sharedState().LocationResults == before);
    }

    void summaryWritesTheBlocksUnderTheHeaders_data() {
        QTest::addColumn<int>("subgrade");  // S: moduli E1..ES from column I, thicknesses H1..H(S-1) from N
        QTest::newRow("BS AND SBS") << 4;
        QTest::newRow("BS ONLY") << 3;
        QTest::newRow("FULL AC") << 2;
    }
    void summaryWritesTheBlocksUnderTheHeaders() {
        QFETCH(int, subgrade);
        setRun(2);
        sharedState().LocationResults.LocOverlay[2] = 2.37;
        projectData().PavementLayers.SubgradeIndex = subgrade;
        // Model 0 and model 5 put the captions "Illionis" and "Chevron" in C1 and C2, spelled as
        // they stand.
        projectData().ModelChoice.FatigueModel = 0;
        projectData().ModelChoice.RuttingModel = 5;
        form<Form2>().Command1->click();
        const SheetCells s = lastWorkbook();
        QCOMPARE(ui.script().spreadsheets().last(), dir->path() + "/Documents/Excel Summary.xlsx");

        QCOMPARE(text(s, "A1"), QString("Fatigue equation    ="));
        QCOMPARE(text(s, "C1"), QString("Illionis"));
        QCOMPARE(text(s, "A2"), QString("Rutting Equation  ="));
        QCOMPARE(text(s, "C2"), QString("Chevron"));
        const QStringList headers = {"A4:Summary", "B4:Overlay", "C4:Dama1", "D4:Dama2", "E4:Dama3", "F4:Dama4",
                                     "G4:Dama22", "I4:E1", "J4:E2", "K4:E3", "L4:E4", "N4:H1", "O4:H2", "P4:H3"};
        for (const QString& h : headers) QCOMPARE(text(s, h.section(':', 0, 0)), h.section(':', 1));
        // Columns H and M hold 0 on the header row, and columns A, H and M hold 0 on each location
        // row, between the blocks.
        QCOMPARE(s.at("H4")->number(), 0.0);
        QCOMPARE(s.at("M4")->number(), 0.0);

        for (int i = 1; i <= 2; ++i) {
            const int row = 4 + i;
            for (const char zeroColumn : {'A', 'H', 'M'}) QCOMPARE(s.at(QString(zeroColumn) + QString::number(row))->number(), 0.0);
            // Single precision: 2.37 arrives as the float nearest to it.
            QCOMPARE(s.at(addr(2, row))->number(), double(float(i == 2 ? 2.37 : 0.25)));
            QCOMPARE(s.at(addr(7, row))->number(), double(float(i / 1000.0 + 0.5)));
            for (int k = 1; k <= 4; ++k) {
                const QString cell = QString(QChar('H' + k)) + QString::number(row);
                if (k <= subgrade) QCOMPARE(s.at(cell)->number(), double(float(100 * k + i)));
                else QVERIFY2(!s.at(cell), qPrintable(cell));
            }
            for (int k = 1; k <= 3; ++k) {
                // 'M' + k starts the thicknesses at column N for layer 1.
                const QString cell = QString(QChar('M' + k)) + QString::number(row);
                if (k < subgrade) QCOMPARE(s.at(cell)->number(), double(float(k + i / 10.0)));
                else QVERIFY2(!s.at(cell), qPrintable(cell));
            }
        }
        QCOMPARE(s.rows(), (std::vector<int>{1, 2, 4, 5, 6}));
        QVERIFY(forms().isLoaded<Form2>());
    }

    void summaryEdges() {
        // No locations: rows 1, 2 and 4 only; the user's own models leave C1 and C2 empty.
        setRun(0);
        projectData().PavementLayers.SubgradeIndex = 3;
        // Models 9 and 6 leave C1 and C2 empty, as the check below shows.
        projectData().ModelChoice.FatigueModel = 9;
        projectData().ModelChoice.RuttingModel = 6;
        form<Form2>().Command1->click();
        SheetCells s = lastWorkbook();
        QCOMPARE(s.rows(), (std::vector<int>{1, 2, 4}));
        QVERIFY(!s.at("C1") && !s.at("C2"));
        QCOMPARE(text(s, "A1"), QString("Fatigue equation    ="));
        QCOMPARE(text(s, "L4"), QString("E4"));
        QCOMPARE(text(s, "P4"), QString("H3"));

        // A structure changed after the run: layers the records do not hold keep the block's 0.
        setRun(1);
        // resize(3, 2) keeps layers 0 to 2 for locations 0 and 1. With SubgradeIndex 4, layers 3
        // and 4 are absent, so K5 and L5 keep the block's 0.
        sharedState().LocationResults.LocModulus.resize(3, 2);  // layers 0..2 only
        sharedState().LocationResults.LocModulus(1, 1) = 150;
        sharedState().LocationResults.LocModulus(2, 1) = 250;
        projectData().PavementLayers.SubgradeIndex = 4;
        form<Form2>().Command1->click();
        s = lastWorkbook();
        QCOMPARE(s.at("I5")->number(), 150.0);
        QCOMPARE(s.at("J5")->number(), 250.0);
        QCOMPARE(s.at("K5")->number(), 0.0);
        QCOMPARE(s.at("L5")->number(), 0.0);
        // The second summary in the same folder is saved as "(2)" rather than over the first.
        QCOMPARE(ui.script().spreadsheets().last(), dir->path() + "/Documents/Excel Summary (2).xlsx");
    }
};

QTEST_MAIN(TestLocationWorkbooks)
#include "test_location_workbooks.moc"
