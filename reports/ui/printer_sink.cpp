#include "reports/ui/printer_sink.h"

#include <algorithm>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>

#include "app/ui/services.h"

namespace korvex {

using reports::SinkError;

PrinterSink::PrinterSink() : font_(reportFont()) {}

PrinterSink::~PrinterSink() { abandon(); }

QFont PrinterSink::reportFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    const QFontInfo info(font);
    if (info.family() == QLatin1String("Courier New") && info.fixedPitch()) return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    return fixed;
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
    document_.clear();
    ++documents_;
    ++sheets_;
    y_ = 0;
}

void PrinterSink::newSheet() {
    if (!printer_->newPage()) throw SinkError("the printer cannot start a new sheet");
    ++sheets_;
    y_ = 0;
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
    const QFontMetricsF metrics(painter_.font(), printer_);
    const double height = metrics.lineSpacing();
    const double pageHeight = painter_.viewport().height();
    // A line wider than the sheet goes on over as many rows as it needs, so that nothing is lost
    // at the right edge (wide unrounded values in the metric tables).
    const double cell = metrics.horizontalAdvance(QLatin1Char('M'));
    const qsizetype perRow = std::max<qsizetype>(1, static_cast<qsizetype>(painter_.viewport().width() / cell));
    const QString text = QString::fromStdString(utf8);
    qsizetype from = 0;
    do {
        if (y_ > 0 && y_ + height > pageHeight) newSheet();
        const QString row = text.mid(from, perRow);
        if (!row.isEmpty()) painter_.drawText(QPointF(0, y_ + metrics.ascent()), row);
        y_ += height;
        from += perRow;
    } while (from < text.size());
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
        return services().MsgBox("Printer error..please check printer", vbRetryCancel, "Print") == vbRetry;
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
