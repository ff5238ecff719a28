#include "reports/ui/printer_sink.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QPrinter>

#include "app/ui/services.h"
#include "reports/ui/report_font.h"

namespace korvex {

using reports::SinkError;

PrinterSink::PrinterSink() : PrinterSink(reportFont()) {}

PrinterSink::PrinterSink(const QFont& face) : font_(face) { font_.setPointSize(kReportPointSize); }

PrinterSink::~PrinterSink() { abandon(); }

int PrinterSink::linesPerSheet(double printableHeight, double lineSpacing) {
    if (!(lineSpacing > 0)) return 1;
    // A line that ends a hair below the printable area (rounding of the two heights) still fits.
    return std::max(1, static_cast<int>(std::floor(printableHeight / lineSpacing + 1e-6)));
}

PrinterSink::SheetLayout PrinterSink::sheetLayout(const QPaintDevice& printer) {
    const double pixelsPerPointX = printer.logicalDpiX() / 72.0, pixelsPerPointY = printer.logicalDpiY() / 72.0;
    SheetLayout sheet;
    sheet.lineHeight = kReportLineSpacing * pixelsPerPointY;
    sheet.ascent = kReportAscent * pixelsPerPointY;
    // The printable area: what a painter on the printer sees as its viewport.
    sheet.lines = linesPerSheet(printer.height(), sheet.lineHeight);
    sheet.chars = linesPerSheet(printer.width(), kReportAdvance * pixelsPerPointX);
    return sheet;
}

void PrinterSink::begin() {
    printer_ = services().Printer();
    // No printer and no PDF file chosen: nothing can be printed, and asking again would not help.
    if (!printer_) throw reports::ReportCancelled();
    pdf_ = services().PrinterWritesPdf();
    if (!painter_.begin(printer_)) {
        printer_ = nullptr;
        throw SinkError("the printer cannot start a document");
    }
    painter_.setFont(QFont(font_, printer_));
    sheet_ = sheetLayout(*printer_);
    document_.clear();
    ++documents_;
    sheetBegun();
}

void PrinterSink::newSheet() {
    if (!printer_->newPage()) throw SinkError("the printer cannot start a new sheet");
    sheetBegun();
}

void PrinterSink::sheetBegun() {
    ++sheets_;
    textRows_.push_back(0);
    row_ = 0;
    waitingEmpty_ = 0;
}

bool PrinterSink::endPainting(QPainter& painter) { return painter.end(); }

void PrinterSink::end() {
    if (!painter_.isActive()) return;
    const bool ended = endPainting(painter_);
    printer_ = nullptr;
    if (!ended) {
        // The document did not reach the printer: kept, so that Retry can print it again.
        lostDocument_ = std::move(document_);
        lost_ = true;
        document_.clear();
        throw SinkError("the printer cannot end the document");
    }
    document_.clear();
}

void PrinterSink::redoLostDocument() {
    if (!lost_) return;
    if (painter_.isActive()) abandon();  // a replay that failed on the way starts over
    begin();
    for (const auto& line : lostDocument_) {
        if (line) draw(*line);
        else markPageEnd();
    }
    lostDocument_.clear();
    lost_ = false;
}

void PrinterSink::markPageEnd() {
    pageEndPending_ = true;
    document_.emplace_back();
}

void PrinterSink::putLine(const std::string& utf8) {
    redoLostDocument();
    if (!painter_.isActive()) begin();
    draw(utf8);
}

void PrinterSink::draw(const std::string& utf8) {
    if (pageEndPending_) {
        newSheet();
        pageEndPending_ = false;
    }
    if (utf8.find_first_not_of(' ') == std::string::npos) {
        // An empty line (or one of blanks only) past the sheet's end starts no sheet of its own:
        // it waits for a line with text, and a page end drops it.
        if (row_ < sheet_.lines) ++row_;
        else ++waitingEmpty_;
        printed(utf8);
        return;
    }
    if (waitingEmpty_ > 0) {
        const int carried = waitingEmpty_ % sheet_.lines;  // whole sheets of empty lines are dropped
        newSheet();
        row_ = carried;
    }
    // A line wider than the sheet goes on over as many rows as it needs, so that nothing is lost
    // at the right edge (wide unrounded values in the metric tables).
    for (const QString& text : rowsOf(QString::fromStdString(utf8), sheet_.chars)) {
        if (row_ >= sheet_.lines) newSheet();
        painter_.drawText(QPointF(0, row_ * sheet_.lineHeight + sheet_.ascent), text);
        ++row_;
        ++textRows_.back();
    }
    printed(utf8);
}

std::vector<QString> PrinterSink::rowsOf(const QString& line, int chars) {
    const qsizetype width = std::max(chars, 1);
    std::vector<QString> rows;
    qsizetype from = 0;
    while (line.size() - from > width) {
        // The last item that ends within the row: a blank at or before the edge with text before it.
        qsizetype end = -1;
        for (qsizetype c = from + width; c > from; --c)
            if (line[c] == ' ' && line[c - 1] != ' ') {
                end = c;
                break;
            }
        if (end < 0) {
            // Blanks, then one item: the item goes whole on the next row where it fits one, else
            // it is wider than a row and is cut at the edge. Blanks that fill more than the row
            // give a row of blanks; the rest of them are dropped at the break.
            qsizetype item = from, itemEnd;
            while (item < line.size() && line[item] == ' ') ++item;
            for (itemEnd = item; itemEnd < line.size() && line[itemEnd] != ' '; ++itemEnd) {
            }
            end = item > from && itemEnd - item <= width ? std::min(item, from + width) : from + width;
        }
        rows.push_back(line.mid(from, end - from));
        from = end;
        while (from < line.size() && line[from] == ' ') ++from;
    }
    if (from < line.size() || rows.empty()) rows.push_back(line.mid(from));
    return rows;
}

void PrinterSink::printed(const std::string& utf8) {
    ++lines_;
    document_.push_back(utf8);
}

void PrinterSink::putPageEnd() {
    redoLostDocument();
    if (pdf_ && painter_.isActive()) {
        markPageEnd();
        return;
    }
    if (!painter_.isActive()) begin();  // an empty page is still a page
    end();
}

void PrinterSink::close() {
    redoLostDocument();
    if (!currentLine().empty()) putLine(currentLine());
    clearLine();
    pageEndPending_ = false;
    end();
}

void PrinterSink::abandon() {
    if (!painter_.isActive()) return;
    const QString file = pdf_ ? printer_->outputFileName() : QString();
    printer_->abort();
    painter_.end();
    printer_ = nullptr;
    if (!file.isEmpty()) QFile::remove(file);
}

bool printReport(const std::function<void(reports::ReportSink&)>& layout) {
    PrinterSink sink;
    return printReport(sink, layout);
}

bool printReport(PrinterSink& sink, const std::function<void(reports::ReportSink&)>& layout) {
    const auto retry = [](const SinkError&) {
        return services().MsgBox(printerErrorText(), vbRetryCancel, "Print") == vbRetry;
    };
    sink.setFailureHandler(retry);
    try {
        layout(sink);
        for (;;) {
            try {
                sink.close();
                return true;
            } catch (const SinkError& failure) {
                if (!retry(failure)) throw reports::ReportCancelled();
            }
        }
    } catch (const reports::ReportCancelled&) {
        sink.abandon();
        return false;
    }
}

}  // namespace korvex
