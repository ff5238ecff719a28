// Reports on the printer: the report face, one job per report page on a printer, one PDF file with
// a page per report page, a line that does not fit goes on the next sheet, empty lines that do not
// fit start no sheet, and Retry/Cancel after a printer error.
#include <QtTest>

#include <QPrinter>

#include "reports/ui/printer_sink.h"
#include "reports/ui/report_font.h"
#include "tests/support/report_sheet.h"
#include "tests/support/scripted_qtest.h"

using namespace korvex;

namespace {

const QString kPrinterError = "Printer error..please check printer";

// A two-page report: a few lines, page end, a few lines, page end.
void twoPages(reports::ReportSink& s) {
    for (int page = 1; page <= 2; ++page) {
        s.endLine();
        s.text("Page " + std::to_string(page) + "/2");
        s.endLine();
        s.text("SEASON");
        s.zone();
        s.number(0.35);
        s.endLine();
        s.endPage();
    }
}

// Operation 12 of twoPages is the line end of page 2's "SEASON" line.
constexpr int kPage2Line = 15;

// A printer whose next few documents do not reach it: each fails at its end, its job aborted.
class LosingPrinterSink : public PrinterSink {
public:
    explicit LosingPrinterSink(int losses) : losses_(losses) {}

protected:
    bool endPainting(QPainter& painter) override {
        if (losses_ == 0) return PrinterSink::endPainting(painter);
        --losses_;
        auto* printer = static_cast<QPrinter*>(painter.device());
        printer->abort();
        painter.end();
        QFile::remove(printer->outputFileName());  // nothing reached the printer
        return false;
    }

private:
    int losses_;
};

// A machine's fonts as a test gives them: each family and whether it is fixed-pitch.
class GivenFonts : public FontCatalogue {
public:
    GivenFonts(std::initializer_list<std::pair<const char*, bool>> faces) {
        for (const auto& [family, fixed] : faces) {
            families_ << family;
            if (fixed) fixed_ << family;
        }
    }
    QStringList families() const override { return families_; }
    bool fixedPitch(const QString& family) const override { return fixed_.contains(family); }

private:
    QStringList families_, fixed_;
};

}  // namespace

class TestPrinterSink : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { ui.finish(); }

    // "Courier New", else a face with its metrics in the order preferred, else the first face whose
    // characters have one advance; a face's name alone does not make it fixed-pitch.
    void theReportFaceIsChosenByPitchAndPreference() {
        const struct {
            const char* machine;
            GivenFonts fonts;
            QString chosen;
        } rows[] = {
            {"Courier New with its twins",
             {{"Arial", false}, {"Courier New", true}, {"Cousine", true}, {"Liberation Mono", true}},
             "Courier New"},
            {"Debian after the set-up",
             {{"DejaVu Sans", false}, {"DejaVu Sans Mono", true}, {"Liberation Mono", true}, {"Liberation Sans", false}},
             "Liberation Mono"},
            {"an office suite's fonts",
             {{"Caladea", false}, {"Carlito", false}, {"DejaVu Sans Mono", true}, {"Liberation Mono", true},
              {"Noto Sans Mono", true}, {"OpenSymbol", false}},
             "Liberation Mono"},
            {"the preferred order, not the database's",
             {{"Cousine", true}, {"Liberation Mono [1ASC]", true}, {"Nimbus Mono PS", true}},
             "Liberation Mono [1ASC]"},
            {"Cousine before Nimbus Mono PS", {{"Nimbus Mono PS", true}, {"Cousine", true}}, "Cousine"},
            {"Nimbus Mono PS alone", {{"Andale Mono", true}, {"Nimbus Mono PS", true}}, "Nimbus Mono PS"},
            {"only proportional faces and one fixed",
             {{"Carlito", false}, {"DejaVu Sans", false}, {"Noto Sans Mono", true}, {"Noto Serif", false}},
             "Noto Sans Mono"},
            {"names that are not fixed-pitch faces",
             {{"Courier New", false}, {"Liberation Mono", false}, {"Noto Sans", false}, {"Noto Sans Mono", true}},
             "Noto Sans Mono"},
            {"a name in other letter case", {{"Arial", false}, {"courier new", true}}, "courier new"},
            {"no fixed-pitch face", {{"Arial", false}, {"Times", false}}, QString()},
        };
        for (const auto& row : rows) QVERIFY2(chooseReportFamily(row.fonts) == row.chosen, row.machine);
    }

    // The face the report is printed in is the chosen one, at 10 points, with one advance for
    // every report character; the measure tells a proportional face from a fixed one.
    void theChosenFaceIsFixedPitchAtTenPoints() {
        const QFont f = reportFont();
        QCOMPARE(f.pointSize(), 10);
        const QString chosen = chooseReportFamily(SystemFontCatalogue());
        QVERIFY2(!chosen.isEmpty(), "no fixed-pitch face: tools/setup.sh installs fonts-liberation2");
        QVERIFY2(QFontInfo(f).family().compare(chosen.section(QLatin1String(" ["), 0, 0), Qt::CaseInsensitive) == 0,
                 qPrintable(QFontInfo(f).family() + " for " + chosen));
        QVERIFY(sameAdvanceForReportCharacters(f));
        // The set-up's two faces of one design: the sans serif one is proportional.
        const SystemFontCatalogue machine;
        QVERIFY(machine.fixedPitch("Liberation Mono"));
        QVERIFY(!machine.fixedPitch("Liberation Sans"));
        QVERIFY(!machine.fixedPitch("No Such Face Anywhere"));  // a substitute is not the face
    }

    // A sheet holds the lines whose spacing fits into its printable height.
    void linesPerSheetFromTheLineSpacing() {
        const struct {
            double height, spacing;
            int lines;
        } rows[] = {{772, 11.328, 68}, {822, 11.328, 72}, {772, 13.65, 56}, {822, 13.65, 60},
                    {113.28, 11.328, 10}, {5, 11.328, 1}, {772, 0, 1}};
        for (const auto& row : rows) QCOMPARE(PrinterSink::linesPerSheet(row.height, row.spacing), row.lines);
    }

    void aPrinterGetsOneJobPerPage() {
        QVERIFY(printReport(twoPages));
        QCOMPARE(ui.script().printedDocuments().size(), 2);
        for (const QString& doc : ui.script().printedDocuments()) QCOMPARE(ScriptedServices::pageCount(doc), 1);
    }

    void aPdfFileIsOneDocumentWithAPagePerReportPage() {
        ui.script().setPdfOutput(true);
        QVERIFY(printReport(twoPages));
        QCOMPARE(ui.script().printedDocuments().size(), 1);
        QCOMPARE(ScriptedServices::pageCount(ui.script().printedDocuments()[0]), 2);
    }

    void aLineThatDoesNotFitGoesOnTheNextSheet() {
        for (bool pdf : {false, true}) {
            ui.script().setPdfOutput(pdf);
            PrinterSink sink;
            for (int i = 0; i < 200; ++i) sink.text("line " + std::to_string(i)), sink.endLine();
            sink.endPage();
            sink.text("second page");
            sink.endLine();
            sink.endPage();
            sink.close();
            QVERIFY2(sink.sheets() >= 4, qPrintable(QString::number(sink.sheets())));
            QCOMPARE(sink.documents(), pdf ? 1 : 2);
        }
    }

    // A line wider than the sheet is not cut at the right edge: it goes on over further rows, so
    // forty lines of a thousand characters fill several sheets where forty short ones fill one.
    void aLineWiderThanTheSheetGoesOnOverFurtherRows() {
        ui.script().setPdfOutput(true);
        for (int width : {5, 1000}) {
            PrinterSink sink;
            for (int i = 0; i < 40; ++i) sink.text(std::string(static_cast<std::size_t>(width), 'x')), sink.endLine();
            sink.endPage();
            sink.close();
            QCOMPARE(sink.linesPrinted(), 40);
            if (width == 5) QCOMPARE(sink.sheets(), 1);
            else QVERIFY2(sink.sheets() >= 5, qPrintable(QString::number(sink.sheets())));
        }
    }

    // A line of numbers wider than an A4 and a Letter sheet is broken between its items: every row
    // fits the sheet, and the rows hold the line's numbers whole and in order. Only an item wider
    // than a row is cut at the edge. Printed, the line takes as many rows as the rule gives.
    void aWideLineIsBrokenBetweenItemsNeverInsideANumber() {
        ui.script().setPdfOutput(true);
        reports::CaptureSink numbers;
        numbers.text("E (MPa)");
        for (int k = 1; k <= 24; ++k) {
            numbers.zone();
            numbers.number((k % 2 ? 1 : -1) * 1234.56789012345 * k);
            numbers.text(k % 3 ? "C" : "");
        }
        numbers.endLine();
        const QString line = QString::fromStdString(numbers.lines().at(0));
        const auto items = [](const QString& text) { return text.split(' ', Qt::SkipEmptyParts); };
        for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
            const int chars = testing::reportSheet(QPageSize(paper)).chars;
            QVERIFY(line.size() > 3 * chars);
            const std::vector<QString> rows = PrinterSink::rowsOf(line, chars);
            QStringList again;
            for (const QString& row : rows) {
                QVERIFY2(row.size() <= chars, qPrintable(row));
                again << items(row);
            }
            QCOMPARE(again, items(line));
            QVERIFY(rows.size() > 3);

            ui.script().setPaper(QPageSize(paper));
            PrinterSink sink;
            sink.text(numbers.lines().at(0));
            sink.endLine();
            sink.close();
            QCOMPARE(sink.textRowsPerSheet(), std::vector<int>{static_cast<int>(rows.size())});
        }

        // Rows of ten characters: an item wider than a row is cut at the edge and the items around
        // it stay whole; an item after blanks that leave it no room starts the next row whole.
        // Blanks before the first item that fill more than a row give one row of blanks; the rest
        // of them go at the break like any blanks there.
        const struct {
            QString line;
            std::vector<QString> rows;
        } cases[] = {
            {"a " + QString(25, 'x') + " 12.5 b", {"a", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx 12.5", "b"}},
            {"   123456789012", {"   1234567", "89012"}},
            {"   1234567890", {"   ", "1234567890"}},  // an item exactly as wide as a row
            {"        12345 6", {"        ", "12345 6"}},
            {" 1.5  2.5", {" 1.5  2.5"}},
            {" 1.5  -2.25", {" 1.5", "-2.25"}},
            {" 12.5 -3.25", {" 12.5", "-3.25"}},
            {"1234567890", {"1234567890"}},             // as wide as the row
            {"123456789 1", {"123456789", "1"}},          // one character more
            {" 1.5" + QString(20, ' '), {" 1.5"}},       // blanks after the last item
            {QString(11, ' ') + "cegik", {QString(10, ' '), "cegik"}},  // one blank more than a row
            {QString(25, ' '), {QString(10, ' ')}},                     // blanks only
            {QString(25, ' ') + "12.5 7", {QString(10, ' '), "12.5 7"}},  // more than two rows of them
            {QString(11, ' ') + "123456789012", {QString(10, ' '), "1234567890", "12"}},
        };
        for (const auto& c : cases) {
            const std::vector<QString> rows = PrinterSink::rowsOf(c.line, 10);
            for (const QString& row : rows) QVERIFY2(row.size() <= 10, qPrintable('"' + c.line + '"'));
            QCOMPARE(rows, c.rows);
        }
    }

    // Empty lines (or lines of blanks) that no longer fit on a sheet start no sheet of their own:
    // before a page end they are dropped, before a line with text they go on the next sheet, less
    // the whole sheets they would fill.
    void emptyLinesThatDoNotFitStartNoSheet() {
        for (bool pdf : {false, true}) {
            ui.script().setPdfOutput(pdf);
            const int perSheet = testing::reportSheet().lines;
            QVERIFY(perSheet > 20);
            const struct {
                int textLines, emptyAfter;
                bool blanks, textAfter;
                int sheets;
            } rows[] = {
                {perSheet, 3, false, false, 2},          // a full sheet, three empty lines, page end
                {perSheet, 3, true, false, 2},           // the same with lines of blanks
                {perSheet - 1, 1, false, false, 2},      // the empty line still fits
                {perSheet, 3, false, true, 3},           // a line with text follows: a new sheet
                {perSheet, perSheet + 2, false, false, 2},
                {perSheet, perSheet + 2, false, true, 3},  // more than a sheet of them, then text
            };
            for (const auto& row : rows) {
                PrinterSink sink;
                for (int i = 0; i < row.textLines; ++i) sink.text("line " + std::to_string(i)), sink.endLine();
                for (int i = 0; i < row.emptyAfter; ++i) {
                    if (row.blanks) sink.text("    ");
                    sink.endLine();
                }
                if (row.textAfter) sink.text("after the empty lines"), sink.endLine();
                sink.endPage();
                sink.text("second page");
                sink.endLine();
                sink.endPage();
                sink.close();
                QCOMPARE(sink.sheets(), row.sheets);
                QCOMPARE(sink.linesPrinted(), row.textLines + row.emptyAfter + (row.textAfter ? 1 : 0) + 1);
                const QString last = ui.script().printedDocuments().last();
                const QString first = ui.script().printedDocuments()[ui.script().printedDocuments().size() - 2];
                if (pdf) QCOMPARE(ScriptedServices::pageCount(last), row.sheets);
                else QCOMPARE(ScriptedServices::pageCount(first), row.sheets - 1);
            }
        }
    }

    void noPrinterAndNoFilePrintsNothingAndAsksNothing() {
        ui.script().setPrinterAvailable(false);
        QVERIFY(!printReport(twoPages));
        QVERIFY(ui.script().printedDocuments().isEmpty());
    }

    void retryPrintsTheFailedLineOnceMore() {
        for (bool pdf : {false, true}) {
            ui.script().setPdfOutput(pdf);
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbRetry);
            PrinterSink sink;
            sink.failAt(kPage2Line);
            QVERIFY(printReport(sink, twoPages));
            QCOMPARE(sink.linesPrinted(), 6);
            QCOMPARE(sink.documents(), pdf ? 1 : 2);
        }
    }

    void cancelEndsTheReportAndAbandonsTheOpenDocument() {
        for (bool pdf : {false, true}) {
            ui.script().setPdfOutput(pdf);
            const int before = ui.script().printedDocuments().size();
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbRetry);
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbCancel);
            PrinterSink sink;
            sink.failAt(kPage2Line, 5);
            QVERIFY(!printReport(sink, twoPages));
            QCOMPARE(sink.linesPrinted(), 5);  // page 1, then page 2 up to the failed line
            const QStringList docs = ui.script().printedDocuments().mid(before);
            if (pdf) {
                QCOMPARE(docs.size(), 1);
                QVERIFY2(!QFile::exists(docs[0]), "a cancelled PDF report leaves no file");
            } else {
                QCOMPARE(docs.size(), 2);
                QCOMPARE(ScriptedServices::pageCount(docs[0]), 1);  // page 1 was already sent
            }
        }
    }

    // A document that failed at its end is printed again on Retry, not replaced by an empty job,
    // and the report is not reported as printed when the user cancels instead.
    void retryPrintsALostDocumentAgain() {
        for (bool pdf : {false, true}) {
            ui.script().setPdfOutput(pdf);
            const int before = ui.script().printedDocuments().size();
            ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbRetry);
            LosingPrinterSink sink(1);
            QVERIFY(printReport(sink, twoPages));
            // Printer: page 1 lost and printed again, then page 2. PDF: the whole file again.
            QCOMPARE(sink.linesPrinted(), pdf ? 12 : 9);
            QStringList reached;
            for (const QString& doc : ui.script().printedDocuments().mid(before))
                if (QFile::exists(doc)) reached << doc;
            QCOMPARE(reached.size(), pdf ? 1 : 2);
            for (const QString& doc : reached) QCOMPARE(ScriptedServices::pageCount(doc), pdf ? 2 : 1);
        }
        ui.script().setPdfOutput(true);
        ui.script().expectMsgBox(kPrinterError, vbRetryCancel, "Print", vbCancel);
        LosingPrinterSink sink(1);
        QVERIFY(!printReport(sink, twoPages));
    }
};

QTEST_MAIN(TestPrinterSink)
#include "test_printer_sink.moc"
