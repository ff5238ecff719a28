#pragma once
// The report font on a sheet of a PDF printer, measured as the printer draws it.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>

#include "reports/ui/report_font.h"

namespace korvex::testing {

// A high-resolution PDF printer writing `fileName` in the temporary folder, on `paper` where one
// is given.
inline std::unique_ptr<QPrinter> pdfPrinter(const QString& fileName, const std::optional<QPageSize>& paper = {}) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QDir::temp().filePath(fileName));
    if (paper) printer->setPageSize(*paper);
    return printer;
}

struct ReportSheet {
    int lines;  // whole lines of the report font on a sheet
    int chars;  // whole characters on a row
};

// The sheet of the printer in the report font; the printer's file is removed again.
inline ReportSheet measureReportSheet(QPrinter& printer) {
    QPainter painter(&printer);
    painter.setFont(QFont(reportFont(), &printer));
    const QFontMetricsF metrics(painter.font(), &printer);
    const ReportSheet sheet{static_cast<int>(painter.viewport().height() / metrics.lineSpacing()),
                            static_cast<int>(painter.viewport().width() / metrics.horizontalAdvance(QLatin1Char('M')))};
    painter.end();
    QFile::remove(printer.outputFileName());
    return sheet;
}

}  // namespace korvex::testing
