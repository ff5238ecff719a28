#include "app/ui/workbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <string_view>

#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/ui/zip_entries.h"

namespace korvex {

std::optional<Workbook::Value> Workbook::cell(int row, int column) const {
    auto it = cells_.find({row, column});
    if (it == cells_.end()) return std::nullopt;
    return it->second;
}

QString Workbook::numberFormat(int row, int column) const {
    auto it = numberFormats_.find({row, column});
    return it == numberFormats_.end() ? QString() : it->second;
}

namespace {

struct SheetContent {
    const std::map<std::pair<int, int>, Workbook::Value>& cells;
    const std::map<std::pair<int, int>, bool>& bold;
    const std::map<std::pair<int, int>, QString>& numberFormats;
    const std::map<int, double>& widths;
};

// Writes the workbook into `file`; nothing when done, else why not in the library's own words.
std::optional<QString> writeXlsx(const QString& file, const QString& sheetName, const SheetContent& content) {
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    if (!book) return QStringLiteral("the spreadsheet library cannot start a workbook");
    const QByteArray name = sheetName.toUtf8();
    if (const lxw_error invalid = workbook_validate_sheet_name(book, name.constData()); invalid != LXW_NO_ERROR) {
        lxw_workbook_free(book);
        return QString::fromUtf8(lxw_strerror(invalid));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    // One format per combination of bold and number format that the cells use; the workbook
    // owns them.
    std::map<std::pair<bool, QString>, lxw_format*> formats;
    const auto formatOf = [&](const std::pair<int, int>& at) -> lxw_format* {
        const bool bold = content.bold.count(at) > 0;
        const auto nf = content.numberFormats.find(at);
        const QString pattern = nf == content.numberFormats.end() ? QString() : nf->second;
        if (!bold && pattern.isEmpty()) return nullptr;
        lxw_format*& f = formats[{bold, pattern}];
        if (!f) {
            f = workbook_add_format(book);
            if (bold) format_set_bold(f);
            if (!pattern.isEmpty()) format_set_num_format(f, pattern.toUtf8().constData());
        }
        return f;
    };
    if (!sheet) {
        lxw_workbook_free(book);
        return QStringLiteral("the spreadsheet library cannot add the sheet ") + sheetName;
    }
    lxw_error failed = LXW_NO_ERROR;
    for (const auto& [column, width] : content.widths)
        if (!failed) failed = worksheet_set_column(sheet, column - 1, column - 1, width, nullptr);
    for (const auto& [at, value] : content.cells) {
        if (failed) break;
        const auto row = static_cast<lxw_row_t>(at.first - 1);
        const auto col = static_cast<lxw_col_t>(at.second - 1);
        lxw_format* format = formatOf(at);
        if (const double* number = std::get_if<double>(&value))
            failed = worksheet_write_number(sheet, row, col, *number, format);
        else
            failed = worksheet_write_string(sheet, row, col, std::get<QString>(value).toUtf8().constData(), format);
    }
    const lxw_error closed = workbook_close(book);  // writes the file and frees the workbook
    if (!failed) failed = closed;
    if (failed) return QString::fromUtf8(lxw_strerror(failed));
    return std::nullopt;
}

// Why the workbook the library built is not whole, nothing when it is. The library builds each
// part in a scratch file before it packs them, and a scratch file that could not be written in
// full (a full disk, a limit on file sizes) goes into the archive cut short without an error.
std::optional<QString> incompletePart(const QByteArray& built) {
    const auto parts = zipEntries(built);
    if (!parts) return QStringLiteral("the spreadsheet library did not build a whole zip archive");
    for (const auto& [name, bytes] : *parts) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) continue;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) xml.readNext();
        if (xml.hasError()) return "the spreadsheet library could not write the part " + name + " of the workbook in full";
    }
    return std::nullopt;
}

// The library writes its file through whatever the name it is given stands for. It is given a
// name in a new folder of our own that no one else can write into; the finished bytes then take
// the target's place as every saved file does (a new file created beside it, never an existing
// name, renamed over the target), so a half-written workbook never stands there. Nothing when
// done, else the reason of the step that failed.
std::optional<QString> writeInPlace(const QString& path, const QString& sheetName, const SheetContent& content) {
    const QTemporaryDir scratch;
    if (!scratch.isValid()) return "no folder for building the workbook: " + scratch.errorString();
    const QString built = scratch.filePath(QStringLiteral("book.xlsx"));
    if (auto failed = writeXlsx(built, sheetName, content)) return failed;
    QFile file(built);
    if (!file.open(QIODevice::ReadOnly)) return "the built workbook cannot be read: " + file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return "the built workbook cannot be read: " + file.errorString();
    if (auto incomplete = incompletePart(bytes)) return incomplete;
    try {
        textfile::writeFileAtomically(path.toStdString(),
                                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const textfile::Error& e) {
        return QString::fromStdString(e.what());
    }
    return std::nullopt;
}

}  // namespace

bool Workbook::save(const QString& path) const {
    const std::optional<QString> failed = writeInPlace(path, sheetName_, {cells_, bold_, numberFormats_, widths_});
    if (failed) services().MsgBox(workbookNotWritten(path, *failed), vbExclamation);
    return !failed;
}

QString workbookNotWritten(const QString& path, const QString& reason) {
    return "Cannot write the workbook " + QDir::toNativeSeparators(path) + " (" + reason +
           "). A file that was there is kept as it was.";
}

bool Workbook::saveAndOpen(const QString& path) const { return save(path) && services().OpenSpreadsheet(path); }

}  // namespace korvex
