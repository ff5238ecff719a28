// Reports on the printer: one job per report page on a printer, one PDF file with a page per report
// page, a line that does not fit goes on the next sheet, and Retry/Cancel after a printer error.
#include <QtTest>

#include <QPrinter>

#include "reports/ui/printer_sink.h"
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

}  // namespace

class TestPrinterSink : public QObject {
    Q_OBJECT
    korvex::testing::UiSession ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { ui.finish(); }

    void theFontIsFixedPitchAtTenPoints() {
        const QFont f = PrinterSink::reportFont();
        QCOMPARE(f.pointSize(), 10);
        QVERIFY(QFontInfo(f).fixedPitch());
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
