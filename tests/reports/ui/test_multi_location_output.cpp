// The printed multiple-location report from the windows: the documents per structure, the lines
// that differ between the main window and the location results window, the locations the tables
// list, the checks made before anything is printed, every location of a long file on paper, and
// printer errors.
#include <QtTest>

#include <QFontDatabase>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "shell/ui/main1.h"
#include "shell/ui/shell_links.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "reports/ui/multi_location_output.h"
#include "reports/ui/printer_sink.h"
#include "reports/ui/report_font.h"
#include "results/ui/frm_output_m.h"
#include "app/etf_file.h"
#include "tests/run/sections.h"
#include "tests/support/report_sheet.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;
using reports::CaptureSink;
using reports::MultiReportVariant;
using Lines = std::vector<std::string>;

namespace {

const QString kPrinterError = "Printer error..please check printer";

const run::test::Section& section(int layers) {
    for (const auto& s : run::test::kSections)
        if (static_cast<int>(s.layers.size()) == layers) return s;
    throw std::logic_error("no section");
}

Main1& mainWindow(bool metric) { return twin<Main1, Main1_Metric>(metric); }
frm_Output_M& resultsWindow(bool metric) { return twin<frm_Output_M, frm_Output_Metric>(metric); }

// A project of a reference section after a multiple-location run over `records` locations of
// which `completed` have results. The results differ by location, layer and season, so a row
// read from the wrong location shows: location 1 holds the seasonal moduli
// 500 - 100 * layer + season and each further location 10 more; the damage ratios of location k
// are k times those of location 1, but DAMA3, which is 0 and then .75 more per location. The
// structure button of the pavement form is `structure` (0 "BS AND SBS", 1 "BS ONLY", 2 "FULL AC").
void loadRun(bool metric, int layers, int records, int completed, int structure) {
    // The windows first: loading them and clicking their buttons sets data of their own.
    mainWindow(metric);
    resultsWindow(metric);
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    for (int i = 0; i < 3; ++i) pave.Option1[static_cast<std::size_t>(i)]->setValue(i == structure);
    twin<FRMGEN, FRMGEN_Metric>(metric).ZONE[0]->setValue(true);
    const run::test::Section& s = section(layers);
    ProjectData& d = projectData();
    SharedState& sh = sharedState();
    d = run::test::project(s);
    sh = SharedState{};
    d.OverlayMix = {11, 5};
    d.OldAcMix = {11, 5};
    sh.InputFilePath = "C:\\KORVEX\\road.inp";
    sh.EtfPath = "C:\\KORVEX\\road";
    const int m = layers - 1;
    run::EtfFile file;
    file.layerCount = m;
    for (int k = 1; k <= records; ++k) {
        std::vector<Value> rec;
        rec.emplace_back(70 - 50 * ((k - 1) % 2));
        rec.emplace_back(k * 0.25);
        for (int i = 1; i <= m; ++i) rec.push_back(s.layers[static_cast<std::size_t>(i)].modulus + k);
        for (int i = 1; i < m; ++i) rec.push_back(s.layers[static_cast<std::size_t>(i)].thickness);
        file.records.push_back(rec);
    }
    run::storeEtf(file, d, sh);
    auto& lr = sh.LocationResults;
    for (auto* v : {&lr.LocOverlay, &lr.LocDama1, &lr.LocDama2, &lr.LocDama3, &lr.LocDama4, &lr.LocDama22})
        v->assign(static_cast<std::size_t>(records) + 1, Value());
    for (int k = 1; k <= completed; ++k) {
        lr.LocOverlay[k] = 2.5 * k;
        lr.LocDama1[k] = .125 * k, lr.LocDama2[k] = .5 * k, lr.LocDama3[k] = .75 * (k - 1);
        lr.LocDama4[k] = k, lr.LocDama22[k] = .25 * k;
        for (int layer = 0; layer < layers; ++layer)
            for (int season = 1; season <= 4; ++season)
                lr.LocSeasonModuli[static_cast<std::size_t>(layer)](season, k) =
                    500 - 100 * layer + season + 10 * (k - 1);
    }
    sh.CompletedLocations = completed;
    sh.TrafficInUsUnits = 1;
    shell::setInputMode(1);
}

int structureOf(int layers) { return layers == 5 ? 0 : layers == 4 ? 1 : 2; }

// The report of the project in force, in the variant of a window, written through a sink.
std::function<void(reports::ReportSink&)> layoutOf(bool metric, MultiReportVariant variant) {
    return [metric, variant](reports::ReportSink& sink) {
        reports::writeMultiLocationReport(sink, metric ? reports::ReportUnits::Metric : reports::ReportUnits::Us,
                                          variant, multiLocationReportInputs(metric));
    };
}

Lines capture(bool metric, MultiReportVariant variant) {
    CaptureSink sink;
    layoutOf(metric, variant)(sink);
    return sink.lines();
}


enum class Entry { Menu, PrintResults, ResultsWindow };

// Clicks the way in as the user does; the dialogs are the script's business.
void use(Entry e, bool metric) {
    switch (e) {
    case Entry::Menu:
        mainWindow(metric).MNURESPRN->setEnabled(true);
        mainWindow(metric).MNURESPRN->trigger();
        break;
    case Entry::PrintResults:
        mainWindow(metric).cmdPrint->setVisible(true);
        mainWindow(metric).cmdPrint->click();
        break;
    case Entry::ResultsWindow: resultsWindow(metric).Command2->click(); break;
    }
}
bool asksForPrinter(Entry e) { return e != Entry::Menu; }

// The rows of the table that follows the line `heading`: the first word of each line up to the
// closing line of asterisks.
std::vector<int> tableRows(const Lines& lines, const std::string& heading) {
    std::vector<int> rows;
    auto it = std::find(lines.begin(), lines.end(), heading);
    if (it == lines.end()) return rows;
    // Skip the heading, its rules and its hyphen line: rows start with a number.
    for (++it; it != lines.end() && !it->starts_with("****"); ++it) {}
    for (++it; it != lines.end() && !it->starts_with("****"); ++it) {
        const std::string& l = *it;
        const auto first = l.find_first_not_of(' ');
        if (first == std::string::npos || !std::isdigit(static_cast<unsigned char>(l[first]))) continue;
        rows.push_back(std::stoi(l.substr(first)));
    }
    return rows;
}

std::vector<int> oneTo(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
    return v;
}

}  // namespace

class TestMultiLocationOutput : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        ui.start();
        reports::setReportClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); });
    }
    void cleanup() {
        reports::setReportClock({});
        shell::setInputMode(std::nullopt);
        ui.finish();
    }

    void initTestCase_data() { testing::addUnitSystemRows(); }

    // The report the US main window prints, against captures written out by hand, page ends
    // included ("\f").
    void printedGoldenCaptures() {
        QFETCH_GLOBAL(bool, metric);
        if (metric) QSKIP("US captures");
        for (int layers : {3, 4, 5}) {
            const QString name = QString("multi_location_printed_us_%1_layers.txt").arg(layers);
            QFile file(QDir(KORVEX_TEST_DATA).filePath("reports/" + name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            Lines expected;
            for (const QByteArray& l : file.readAll().split('\n')) expected.push_back(l.toStdString());
            expected.pop_back();  // after the last line end
            loadRun(false, layers, 2, 2, structureOf(layers));
            const Lines lines = capture(false, MultiReportVariant::MainWindowPrinted);
            for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
                QVERIFY2(lines[i] == expected[i],
                         qPrintable(QString("%1 line %2: [%3] expected [%4]").arg(name).arg(i + 1)
                                        .arg(QString::fromStdString(lines[i]), QString::fromStdString(expected[i]))));
            QCOMPARE(lines.size(), expected.size());
        }
    }

    // The traffic lines of the metric reports: the results window converts to mm and kPa and
    // prints them as held once the metric general-data form has stored its own values again; the
    // main window prints spacing and pressure in inches and psi whatever units are held
    // (13.5 in = 342.9 mm, 80 psi = 551.6 kPa; 300 mm = 11.8110236220472 in, 700 kPa =
    // 101.522842639594 psi at 6.895 kPa per psi).
    void metricTrafficLines() {
        QFETCH_GLOBAL(bool, metric);
        if (!metric) QSKIP("metric lines");
        struct Row {
            const char* what;
            bool heldInUsUnits;
            double load, spacing, pressure;
            MultiReportVariant variant;
            Lines lines;
        } rows[] = {
            {"results window after a run", true, 4500, 13.5, 80, MultiReportVariant::ResultsWindowPrinted,
             {"DESIGN WHEEL LOAD (kN)                  = 20.016 ", "DESIGN DUAL TIRE SPACING (mm)          = 342.9 ",
              "TIRE PRESSURE (kPa)                    = 551.6 "}},
            {"main window after a run", true, 4500, 13.5, 80, MultiReportVariant::MainWindowPrinted,
             {"DESIGN WHEEL LOAD (kN)                  = 20.016 ", "DESIGN DUAL TIRE SPACING               = 13.5 ",
              "TIRE PRESSURE (psi)                    = 80 "}},
            {"results window, metric values stored again", false, 20.016, 342.9, 551.6,
             MultiReportVariant::ResultsWindowPrinted,
             {"DESIGN WHEEL LOAD (kN)                  = 20.016 ", "DESIGN DUAL TIRE SPACING (mm)          = 342.9 ",
              "TIRE PRESSURE (kPa)                    = 551.6 "}},
            {"main window, metric values stored again", false, 20.016, 342.9, 551.6,
             MultiReportVariant::MainWindowPrinted,
             {"DESIGN WHEEL LOAD (kN)                  = 20.016 ", "DESIGN DUAL TIRE SPACING               = 13.5 ",
              "TIRE PRESSURE (psi)                    = 80 "}},
            {"main window, other metric values stored", false, 20, 300, 700, MultiReportVariant::MainWindowPrinted,
             {"DESIGN WHEEL LOAD (kN)                  = 20 ",
              "DESIGN DUAL TIRE SPACING               = 11.8110236220472 ",
              "TIRE PRESSURE (psi)                    = 101.522842639594 "}},
        };
        for (const Row& row : rows) {
            loadRun(true, 3, 1, 1, 2);
            auto& t = projectData().TrafficData;
            t[0] = row.load, t[1] = row.spacing, t[2] = row.pressure;
            sharedState().TrafficInUsUnits = row.heldInUsUnits ? 1 : 0;
            const Lines lines = capture(true, row.variant);
            const auto at = std::find(lines.begin(), lines.end(), row.lines[0]);
            QVERIFY2(at != lines.end() && lines.end() - at >= 3, row.what);
            QCOMPARE(Lines(at, at + 3), row.lines);
        }
    }

    // Columns: each season's entry in the print zone of its season.
    void columns() {
        QFETCH_GLOBAL(bool, metric);
        // The air temperatures under the old pavement of a four-layer section, all 70 F: 21.1 C
        // unrounded would fill more than a zone; to two decimals it keeps to its own.
        loadRun(metric, 4, 1, 1, 1);
        projectData().SeasonData.SeasonAirTemp = {70, 70, 70, 70};
        Lines lines = capture(metric, MultiReportVariant::MainWindowPrinted);
        auto title = std::find(lines.begin(), lines.end(),
                               metric ? "VARIATION OF MODULUS FOR OLD PAVEMENT , E1 (MPa)"
                                      : "VARIATION OF MODULUS FOR OLD PAVEMENT , E1 (ksi)");
        QVERIFY(lines.end() - title > 4);
        const std::string& temps = title[3];
        std::vector<int> starts;
        for (auto p = temps.find("Temp."); p != std::string::npos; p = temps.find("Temp.", p + 1))
            starts.push_back(static_cast<int>(p) + 1);
        QCOMPARE(starts, (std::vector<int>{15, 29, 43, 57}));
        QVERIFY2(!metric || temps.find("Temp. 21.11 C") != std::string::npos, temps.c_str());

        // The base factors of a five-layer section, all 1; a modulus of 500 ksi.
        loadRun(metric, 5, 1, 1, 0);
        projectData().SeasonData.BaseSeasonFactor = {1, 1, 1, 1};
        sharedState().LocationResults.LocSeasonModuli[0](1, 1) = 500;
        lines = capture(metric, MultiReportVariant::MainWindowPrinted);
        title = std::find(lines.begin(), lines.end(),
                          metric ? "VARIATION OF MODULUS FOR BASE , E2 (MPa)" : "VARIATION OF MODULUS FOR BASE , E2 (ksi)");
        QVERIFY(lines.end() - title > 4);
        QCOMPARE(title[3], std::string("            Factor= 1     Factor= 1   Factor= 1     Factor= 1 "));
        const auto moduli = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("E ("); });
        QVERIFY(moduli != lines.end());
        QVERIFY2(moduli->find(metric ? "3447.50" : " 500 ") == 14, moduli->c_str());
    }

    // Each report page is one printer document, from every way in; the printer dialog comes first
    // where there is one.
    void documentsPerStructure() {
        QFETCH_GLOBAL(bool, metric);
        struct Row {
            int layers, structure, documents;
        } rows[] = {{3, 2, 3}, {4, 1, 4}, {5, 0, 4},
                    // "FULL AC" with five layers: every page end whose test holds is carried out.
                    {5, 2, 6}};
        for (const Row& row : rows)
            for (Entry e : {Entry::Menu, Entry::PrintResults, Entry::ResultsWindow}) {
                ui.start();
                loadRun(metric, row.layers, 2, 2, row.structure);
                if (asksForPrinter(e)) ui.script().expectPrinterDialog(true);
                use(e, metric);
                QCOMPARE(ui.script().printedDocuments().size(), row.documents);
                for (const QString& doc : ui.script().printedDocuments()) QCOMPARE(ScriptedServices::pageCount(doc), 1);
                QVERIFY(ui.script().messages().empty());
                ui.finish();
            }
    }

    void mixedStructureMarks() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 5, 2, 2, 2);
        Lines marks;
        for (const std::string& l : capture(metric, MultiReportVariant::MainWindowPrinted))
            if (l.starts_with("Page ") || l == CaptureSink::kPageMark) marks.push_back(l == CaptureSink::kPageMark ? "|" : l);
        QCOMPARE(marks, (Lines{"Page 1/3", "Page 1/4", "|", "Page 2/3", "|", "Page 2/4", "|", "Page 3/4", "|",
                               "Page 4/4", "|", "Page 3/3", "|"}));
    }

    // A cancelled printer dialog prints nothing and says nothing.
    void cancelledPrinterDialog() {
        QFETCH_GLOBAL(bool, metric);
        for (Entry e : {Entry::PrintResults, Entry::ResultsWindow}) {
            loadRun(metric, 4, 2, 2, 1);
            ui.script().expectPrinterDialog(false);
            use(e, metric);
            QVERIFY(ui.script().printedDocuments().isEmpty());
            QVERIFY(ui.script().messages().empty());
        }
    }

    // The tables list the locations the run completed, not every record loaded.
    void tablesListTheLocationsHeld() {
        QFETCH_GLOBAL(bool, metric);
        for (int layers : {3, 4, 5}) {
            loadRun(metric, layers, 5, 3, structureOf(layers));
            const Lines lines = capture(metric, MultiReportVariant::ResultsWindowPrinted);
            const std::string first = metric ? "MODULI AND THICKNESSES DATA (From ETF FILE:C:\\KORVEX\\road)"
                                             : "MODULI AND THICKNESSES DATA (From ETF FILE:C:\\KORVEX\\road)";
            QCOMPARE(tableRows(lines, first), oneTo(3));
            QCOMPARE(tableRows(lines, "2.2  OVERLAY RESULTS "), oneTo(3));
            QCOMPARE(tableRows(lines, "OVERLAY RESULTS, Cont'd "), oneTo(3));
        }
    }

    // No records loaded: the report prints its headings and no location, and no overlay moduli
    // of a location that is not there.
    void noLocations() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 3, 0, 0, 2);
        sharedState().LocationResults.LocSeasonModuli[0](1, 1) = 777;  // left from an earlier run
        ui.script().expectPrinterDialog(true);
        use(Entry::PrintResults, metric);
        QCOMPARE(ui.script().printedDocuments().size(), 3);
        const Lines lines = capture(metric, MultiReportVariant::MainWindowPrinted);
        const auto moduli = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("E ("); });
        QVERIFY(moduli != lines.end());
        QCOMPARE(moduli->find_first_not_of(' ', 7), std::string::npos);
        QVERIFY(tableRows(lines, "2.2  OVERLAY RESULTS ").empty());
    }

    // Held results that no longer fit the data: the message, and no printer is asked for (an
    // unexpected printer dialog fails the test).
    void staleResultsPrintNothing() {
        QFETCH_GLOBAL(bool, metric);
        struct Row {
            const char* what;
            std::function<void()> change;
        } rows[] = {
            {"records loaded, none completed", [] { sharedState().CompletedLocations = 0; }},
            {"a layer fewer since the run", [] { projectData().PavementLayers.NumLayers = 3; }},
            {"a layer more since the run", [] { projectData().PavementLayers.NumLayers = 5; }},
        };
        for (const Row& row : rows)
            for (Entry e : {Entry::Menu, Entry::PrintResults, Entry::ResultsWindow}) {
                ui.start();
                loadRun(metric, 4, 3, 3, 1);
                row.change();
                ui.script().expectMsgBox(kMultiResultsStale, vbOKOnly, "", vbOK);
                use(e, metric);
                QVERIFY2(ui.script().printedDocuments().isEmpty(), row.what);
                QVERIFY2(ui.script().scriptUsedUp(), row.what);
                ui.finish();
            }
    }

    // 250 locations: every table holds every location, in order, and the page marks stay those of
    // the layout.
    void everyLocationOfALongFileIsListed() {
        QFETCH_GLOBAL(bool, metric);
        for (int layers : {3, 4, 5}) {
            loadRun(metric, layers, 250, 250, structureOf(layers));
            const Lines lines = capture(metric, MultiReportVariant::MainWindowPrinted);
            for (const std::string& heading : {std::string("MODULI AND THICKNESSES DATA (From ETF FILE:C:\\KORVEX\\road)"),
                                               std::string("2.2  OVERLAY RESULTS "), std::string("OVERLAY RESULTS, Cont'd ")})
                QCOMPARE(tableRows(lines, heading), oneTo(250));
            Lines marks;
            for (const std::string& l : lines)
                if (l.starts_with("Page ")) marks.push_back(l);
            Lines unique = marks;
            std::sort(unique.begin(), unique.end());
            QVERIFY(std::adjacent_find(unique.begin(), unique.end()) == unique.end());
            QCOMPARE(static_cast<int>(marks.size()), layers == 3 ? 3 : 4);
        }
    }

    // Printed to a PDF file (Letter paper) the report is one file with a sheet per report page
    // while the pages fit. With KORVEX_REPORT_DIR set, the files are kept there for a person to
    // look at (tools/report_samples.sh), the 250-location report too.
    void aPdfIsOneFile() {
        QFETCH_GLOBAL(bool, metric);
        const QString keep = qEnvironmentVariable("KORVEX_REPORT_DIR");
        struct Row {
            int layers, locations, sheets;
        } rows[] = {{3, 2, 3}, {4, 2, 4}, {5, 2, 4}, {5, 250, 0}};
        for (const Row& row : rows) {
            loadRun(metric, row.layers, row.locations, row.locations, structureOf(row.layers));
            ui.script().setPdfOutput(true);
            ui.script().setPaper(QPageSize(QPageSize::Letter));
            use(Entry::Menu, metric);
            QCOMPARE(ui.script().printedDocuments().size(), 1);
            const QString pdf = ui.script().printedDocuments()[0];
            if (row.sheets) QCOMPARE(ScriptedServices::pageCount(pdf), row.sheets);
            if (!keep.isEmpty()) {
                QVERIFY(QDir().mkpath(keep));
                const QString name = QString("multiple-locations-%1-layers-%2-locations-%3.pdf")
                                         .arg(row.layers).arg(row.locations).arg(metric ? "metric" : "us");
                QFile::remove(QDir(keep).filePath(name));
                QVERIFY(QFile::copy(pdf, QDir(keep).filePath(name)));
            }
            ui.finish();
            ui.start();
        }
    }

    // Printed to a PDF file: a report page that is longer than a sheet runs on over as many sheets
    // as its lines need, so no line is drawn below the printable area; in metric units some lines
    // are wider than the sheet and take further rows. A page takes the sheets its rows need up to
    // its last line with text (empty lines after it that no longer fit are dropped).
    void aLongFileRunsOverSheets() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 5, 250, 250, 0);
        const Lines lines = capture(metric, MultiReportVariant::MainWindowPrinted);
        for (QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
            ui.script().setPaper(QPageSize(paper));
            ui.script().setPdfOutput(true);
            PrinterSink sink;
            QVERIFY(printReport(sink, layoutOf(metric, MultiReportVariant::MainWindowPrinted)));
            // Lines per sheet of the same printer set-up.
            const PrinterSink::SheetLayout sheet = testing::reportSheet(QPageSize(paper));
            const int perSheet = sheet.lines, perRow = sheet.chars;
            QVERIFY(perSheet > 20 && perRow > 60);
            int sheets = 0, onPage = 0, throughText = 0, printed = 0;
            for (const std::string& l : lines) {
                if (l == CaptureSink::kPageMark) {
                    sheets += std::max(1, (throughText + perSheet - 1) / perSheet);
                    onPage = throughText = 0;
                    continue;
                }
                // A line wider than the sheet takes further rows.
                onPage += static_cast<int>(PrinterSink::rowsOf(QString::fromStdString(l), perRow).size());
                if (l.find_first_not_of(' ') != std::string::npos) throughText = onPage;
                ++printed;
            }
            QVERIFY(sheets > 4);  // the long tables take sheets of their own
            QCOMPARE(sink.linesPrinted(), printed);
            QCOMPARE(sink.sheets(), sheets);
            QCOMPARE(ScriptedServices::pageCount(ui.script().printedDocuments().last()), sheets);
        }
    }

    // The sheets of the 250-location report do not depend on the face that draws it: a sheet holds
    // the lines of Courier New at 10 points whatever the face's own line spacing. Liberation Mono
    // draws it always (the set-up installs it, and it is the test fonts' fixed-pitch face). Courier
    // New, Cousine and Nimbus Mono PS draw it where their Debian packages have put them on the
    // machine; where a face is not there its row is skipped and says so, it does not pass.
    // Liberation Sans, whose own lines are further apart than Courier New's (11.5 points against
    // 11.33), always draws it too, for the faces whose lines are further apart (Nimbus Mono PS:
    // 12.54).
    void theSheetsAreTheSameWhicheverFaceDraws_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("file");  // where the face is loaded from: the test fonts lack it
        QTest::addColumn<bool>("linesFurtherApart");
        QTest::newRow("Liberation Mono") << "Liberation Mono" << QString() << false;
        QTest::newRow("Courier New") << "Courier New" << "/usr/share/fonts/truetype/msttcorefonts/Courier_New.ttf" << false;
        QTest::newRow("Cousine") << "Cousine" << "/usr/share/fonts/truetype/croscore/Cousine-Regular.ttf" << false;
        QTest::newRow("Nimbus Mono PS") << "Nimbus Mono PS"
                                        << "/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf" << true;
        QTest::newRow("lines further apart") << "Liberation Sans" << QString() << true;
    }
    void theSheetsAreTheSameWhicheverFaceDraws() {
        QFETCH_GLOBAL(bool, metric);
        QFETCH(QString, family);
        QFETCH(QString, file);
        QFETCH(bool, linesFurtherApart);
        reportFont();  // the program's own choice is made before any face is added
        int added = -1;
        if (!file.isEmpty()) {
            if (!QFile::exists(file)) QSKIP(qPrintable(family + " is not on this machine (" + file + "): not checked"));
            added = QFontDatabase::addApplicationFont(file);
            QVERIFY2(added >= 0, qPrintable(file));
        }
        const auto remove = qScopeGuard([added] {
            if (added >= 0) QFontDatabase::removeApplicationFont(added);
        });
        const QFont face(family, 10);
        QCOMPARE(QFontInfo(face).family(), family);  // the face itself, not a substitute
        const QTemporaryDir folder;
        const auto printer = testing::pdfPrinter(folder, "measure.pdf", QPageSize(QPageSize::Letter));
        const double ownSpacing = QFontMetricsF(QFont(face, printer.get()), printer.get()).lineSpacing();
        QCOMPARE(ownSpacing > PrinterSink::sheetLayout(*printer).lineHeight * 1.01, linesFurtherApart);

        loadRun(metric, 5, 250, 250, 0);
        ui.script().setPaper(QPageSize(QPageSize::Letter));
        ui.script().setPdfOutput(true);
        const auto sheets = [metric](const QFont& f) {
            PrinterSink sink(f);
            return printReport(sink, layoutOf(metric, MultiReportVariant::MainWindowPrinted)) ? sink.sheets() : 0;
        };
        const int inLiberationMono = sheets(QFont("Liberation Mono"));
        QVERIFY(inLiberationMono > 10);
        QCOMPARE(sheets(face), inLiberationMono);
        QCOMPARE(ScriptedServices::pageCount(ui.script().printedDocuments().last()), inLiberationMono);
    }

    // The report reads the project and changes none of it: with the general-data window closed
    // and the zone "OTHER" recorded, it prints the zone file and leaves the window closed.
    void theReportChangesNothingAndOpensNoWindow() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 5, 2, 2, 0);
        QVERIFY(metric ? forms().unload<FRMGEN_Metric>() : forms().unload<FRMGEN>());
        sharedState().GenLoadCount = 1;
        sharedState().ZonePath = "C:\\KORVEX\\hills.zon";
        projectData().ZoneOption = {0, 0, 0, 0, 0, 0, 1};
        const ProjectData data = projectData();
        const Lines lines = capture(metric, MultiReportVariant::MainWindowPrinted);
        QVERIFY(std::find(lines.begin(), lines.end(), "CLIMATIC ZONE :                C:\\KORVEX\\hills.zon (Other)") !=
                lines.end());
        ui.script().setPdfOutput(true);
        use(Entry::Menu, metric);
        QCOMPARE(ui.script().printedDocuments().size(), 1);
        QVERIFY(projectData() == data);
        QVERIFY(!forms().isLoaded<FRMGEN>() && !forms().isLoaded<FRMGEN_Metric>());
    }

    // The long report on a printer: every sheet of every job holds text, whatever number of lines
    // a sheet holds (Letter, A4 and sheets of every height between them, a line apart): the empty
    // lines that no longer fit at the end of a report page are not carried to a sheet of their own.
    void noSheetIsBlank() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 5, 250, 250, 0);
        std::vector<QPageSize> papers = {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4)};
        for (double height = 640; height <= 860; height += 11)
            papers.emplace_back(QSizeF(612, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
        for (std::size_t n = 0; n < papers.size(); ++n)
            for (bool pdf : {true, false}) {
                if (!pdf && n >= 2) continue;  // a printer's jobs on Letter and A4
                const QPageSize& paper = papers[n];
                ui.script().setPaper(paper);
                ui.script().setPdfOutput(pdf);
                PrinterSink sink;
                QVERIFY(printReport(sink, layoutOf(metric, MultiReportVariant::MainWindowPrinted)));
                QVERIFY(sink.sheets() > 10);
                QCOMPARE(static_cast<int>(sink.textRowsPerSheet().size()), sink.sheets());
                for (std::size_t i = 0; i < sink.textRowsPerSheet().size(); ++i)
                    QVERIFY2(sink.textRowsPerSheet()[i] > 0,
                             qPrintable(QString("sheet %1 of %2, paper %3 pt high")
                                            .arg(i + 1).arg(sink.sheets()).arg(paper.size(QPageSize::Point).height())));
            }
    }

    // A printer failure in the middle of a location table: Retry prints the row once and the
    // report goes on; Cancel ends it and drops the open document.
    void printerErrorInATable() {
        QFETCH_GLOBAL(bool, metric);
        loadRun(metric, 4, 20, 20, 1);
        const auto layout = layoutOf(metric, MultiReportVariant::MainWindowPrinted);
        const Lines clean = capture(metric, MultiReportVariant::MainWindowPrinted);
        // An operation in the row of location 7 in the table of DAMA4 and DAMA22.
        int failing = 0;
        for (int n = 1; n < 20000 && !failing; ++n) {
            CaptureSink probe;
            std::string at;
            probe.failAt(n);
            probe.setFailureHandler([&](const reports::SinkError&) {
                at = probe.currentLine();
                return false;
            });
            try {
                layout(probe);
            } catch (const reports::ReportCancelled&) {
            }
            if (at.starts_with(" 7             7 ")) failing = n;
        }
        QVERIFY(failing > 0);

        CaptureSink retried;
        int asked = 0;
        retried.failAt(failing);
        retried.setFailureHandler([&](const reports::SinkError&) { return ++asked, true; });
        layout(retried);
        QCOMPARE(asked, 1);
        QCOMPARE(retried.lines(), clean);

        // On the printer: the box, then Retry or Cancel.
        {
            PrinterSink sink;
            sink.failAt(failing);
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbRetry);
            QVERIFY(printReport(sink, layout));
            QCOMPARE(sink.linesPrinted(), static_cast<int>(clean.size()) - 4);  // 4 page ends
            QCOMPARE(sink.documents(), 4);
        }
        {
            PrinterSink sink;
            sink.failAt(failing);
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbCancel);
            QVERIFY(!printReport(sink, layout));
            QCOMPARE(sink.documents(), 4);  // the fourth was begun, then dropped
            QVERIFY(sink.linesPrinted() < static_cast<int>(clean.size()) - 4);
        }
    }
};

QTEST_MAIN(TestMultiLocationOutput)
#include "test_multi_location_output.moc"
