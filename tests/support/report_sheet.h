#pragma once
// PDF printers for the report tests, and the sheet a report is laid out on.
#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "reports/ui/printer_sink.h"

namespace korvex::testing {

// A high-resolution PDF printer (as the scripted services print on) writing `fileName` in
// `folder`, a temporary folder of the test's own, on `paper` where one is given.
inline std::unique_ptr<QPrinter> pdfPrinter(const QTemporaryDir& folder, const QString& fileName,
                                            const std::optional<QPageSize>& paper = {}) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QDir(folder.path()).filePath(fileName));
    if (paper) printer->setPageSize(*paper);
    return printer;
}

// The sheet of such a printer as a report is laid out on it, by the printer sink's own rule (so a
// count made from it cannot fall on the other side of a boundary). Nothing is drawn, so no file is
// written.
inline PrinterSink::SheetLayout reportSheet(const std::optional<QPageSize>& paper = {}) {
    const QTemporaryDir folder;
    return PrinterSink::sheetLayout(*pdfPrinter(folder, "sheet.pdf", paper));
}

}  // namespace korvex::testing
