#pragma once
// A spreadsheet workbook built cell by cell (a new workbook with the one sheet "sheet1", cells by
// row and column from 1), written as an .xlsx file and opened with the desktop's default
// application through the service layer.
//
//     Workbook book;
//     book.setCell(1, 1, "Mile Post");
//     book.setCell(2, 1, 12.5);
//     book.saveAndOpen(path);      // a write failure gets a message with its reason, returns false

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace korvex {

class Workbook {
public:
    using Value = std::variant<double, QString>;
    explicit Workbook(QString sheetName = QStringLiteral("sheet1")) : sheetName_(std::move(sheetName)) {}

    void setCell(int row, int column, double value) { cells_[{row, column}] = value; }
    void setCell(int row, int column, const QString& text) { cells_[{row, column}] = text; }
    void setCell(int row, int column, const char* text) { setCell(row, column, QString::fromUtf8(text)); }
    std::optional<Value> cell(int row, int column) const;
    void setColumnWidth(int column, double characters) { widths_[column] = characters; }
    void setBold(int row, int column) { bold_[{row, column}] = true; }
    // The number format of a cell ("0.000"): how the spreadsheet shows the cell's number.
    void setNumberFormat(int row, int column, const QString& pattern) { numberFormats_[{row, column}] = pattern; }
    QString numberFormat(int row, int column) const;
    const QString& sheetName() const { return sheetName_; }

    // Writes the .xlsx file: built in a private folder, then put in `path`'s place in one step
    // as a new file created beside it (never through an existing name). False, after telling the
    // user why (workbookNotWritten), when it cannot be written; a file that was there is kept.
    bool save(const QString& path) const;
    // save(), then opens the file with the desktop's default application.
    bool saveAndOpen(const QString& path) const;

private:
    QString sheetName_;
    std::map<std::pair<int, int>, Value> cells_;
    std::map<std::pair<int, int>, bool> bold_;
    std::map<std::pair<int, int>, QString> numberFormats_;
    std::map<int, double> widths_;
};

// The message of a workbook that cannot be written: its path and the reason of the step that
// failed (the file system's error, or the spreadsheet library's own message).
QString workbookNotWritten(const QString& path, const QString& reason);

}  // namespace korvex
