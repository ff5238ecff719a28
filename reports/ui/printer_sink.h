#pragma once
// A report on the printer: one line of the report is one line of the fixed-pitch report font
// (reports/ui/report_font.h), so the print zones line up. A sheet holds as many lines, and a row as
// many characters, as Courier New's 10-point cells fit into its printable area, whichever face
// draws them (sheetLayout). A line that no longer fits on the sheet goes
// on the next sheet of the same document; a line wider than the sheet goes on over further rows,
// broken between items (rowsOf).
// Empty lines that no longer fit wait for the next line with text: when a page end comes first
// they are dropped, so no sheet holds nothing but empty lines. A page end ends the printer
// document, so each report page reaches the printer as a job of its own. Where the report goes to
// a PDF file instead, it stays one document: the file is named once and each page end starts a
// new PDF page.
#include "reports/report_sink.h"

#include <QFont>
#include <QString>
#include <QPainter>
#include <QPointer>
#include <optional>
#include <string>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace korvex {

class PrinterSink : public reports::ReportSink {
public:
    // A report in the report font (reportFont()), or drawn in another face at 10 points.
    PrinterSink();
    explicit PrinterSink(const QFont& face);
    // An open document is abandoned (see abandon()).
    ~PrinterSink() override;

    // Ends the open document, handing over an unfinished line first.
    void close() override;
    // Drops the open document: the printer job is aborted, a PDF file of this report removed.
    void abandon();

    // Lines of a font with the given line spacing on a sheet whose printable area has the given
    // height (both in the same unit); at least one.
    static int linesPerSheet(double printableHeight, double lineSpacing);

    // How a report lies on the sheets of a printer, in its device pixels: in the cells of Courier
    // New at 10 points (report_font.h), whatever face draws the lines.
    struct SheetLayout {
        double lineHeight = 1;  // from the top of a line to the top of the next
        double ascent = 0;      // from the top of a line to its baseline
        int lines = 1;          // lines on a sheet (linesPerSheet)
        int chars = 1;          // characters on a row, by the same rule
    };
    static SheetLayout sheetLayout(const QPaintDevice& printer);

    // The rows a line takes on a sheet `chars` characters wide. A line wider than the sheet goes on
    // at the start of the next row, broken at the last blank between items that still fits, so that
    // no number is cut in two; only an item wider than a whole row is cut at the edge. The blanks at
    // a break are dropped. Every row fits: blanks before the first item that fill more than a row
    // give one row of blanks, the rest of them dropped at the break.
    static std::vector<QString> rowsOf(const QString& line, int chars);

    // Documents begun and sheets printed so far.
    int documents() const { return documents_; }
    int sheets() const { return sheets_; }
    // Lines printed (empty ones included), a document printed again counted again.
    int linesPrinted() const { return lines_; }
    // For each sheet begun so far, the rows with text drawn on it.
    const std::vector<int>& textRowsPerSheet() const { return textRows_; }

protected:
    void putLine(const std::string& utf8) override;
    void putPageEnd() override;
    // Ends the painting of a document; false when the document did not reach the printer.
    virtual bool endPainting(QPainter& painter);

private:
    void begin();   // a new document on services().Printer()
    void newSheet();
    void sheetBegun();  // counts the sheet and starts at its first line
    void end();
    void draw(const std::string& utf8);
    void printed(const std::string& utf8);  // counts the line and keeps it for a replay
    void markPageEnd();  // PDF: the next line starts a new page
    // A document whose end failed is printed again from its lines before anything else.
    void redoLostDocument();

    QPrinter* printer_ = nullptr;
    QPainter painter_;
    QFont font_;
    bool pdf_ = false;
    bool pageEndPending_ = false;  // PDF: the next line starts a new page
    SheetLayout sheet_;            // the open document's sheets on its printer
    int row_ = 0;                  // the sheet's next line, from 0
    int waitingEmpty_ = 0;         // empty lines past the sheet's end, not yet placed
    int documents_ = 0;
    int sheets_ = 0;
    int lines_ = 0;
    std::vector<int> textRows_;
    // The lines of the open document, a page end as an empty entry, and of a document lost at its end.
    std::vector<std::optional<std::string>> document_, lostDocument_;
    bool lost_ = false;
};

// Prints a report: the layout writes its lines through a printer sink. A failure of the printer
// shows "Printer error..please check printer" with Retry (the failed step again: a line is printed
// again from its first item, a document that did not reach the printer is printed again) and Cancel (the report ends and its open document is abandoned).
// Returns false when the report was cancelled.
bool printReport(const std::function<void(reports::ReportSink&)>& layout);
// The same on a given sink.
bool printReport(PrinterSink& sink, const std::function<void(reports::ReportSink&)>& layout);

}  // namespace korvex
