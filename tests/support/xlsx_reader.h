#pragma once
// Reads back the cells of a workbook file that the program wrote: the cells of one sheet with
// their values and number formats. Only what the tests compare: numbers, shared and inline
// strings, and the number format of each cell's style.
#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "app/ui/zip_entries.h"

namespace korvex::testing {

// The entries of a zip file by name; nothing when it is not a zip file the reader understands.
inline std::optional<std::map<QString, QByteArray>> readZipEntries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return zipEntries(file.readAll());
}

struct SheetCell {
    std::variant<double, QString> value;
    QString format;  // the number format's code; empty for the general format
    bool isNumber() const { return std::holds_alternative<double>(value); }
    double number() const { return isNumber() ? std::get<double>(value) : 0.0; }
    QString text() const { return isNumber() ? QString() : std::get<QString>(value); }
};

// The cells of the workbook's first sheet, by address ("B11").
struct SheetCells {
    std::map<QString, SheetCell> cells;
    const SheetCell* at(const QString& address) const {
        auto it = cells.find(address);
        return it == cells.end() ? nullptr : &it->second;
    }
    // The rows that hold a cell, in order.
    std::vector<int> rows() const {
        std::vector<int> found;
        static const QRegularExpression digits("[0-9]+$");
        for (const auto& [address, cell] : cells) {
            const int row = digits.match(address).captured().toInt();
            if (std::find(found.begin(), found.end(), row) == found.end()) found.push_back(row);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

inline std::optional<SheetCells> readSheetCells(const QString& path) {
    const auto entries = readZipEntries(path);
    if (!entries || !entries->count("xl/worksheets/sheet1.xml")) return std::nullopt;

    std::vector<QString> strings;
    if (entries->count("xl/sharedStrings.xml")) {
        QXmlStreamReader x(entries->at("xl/sharedStrings.xml"));
        QString current;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") current.clear();
            else if (x.isStartElement() && x.name() == u"t") current += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si") strings.push_back(current);
        }
    }

    // Number formats: the built-in ones the writer may choose, then the workbook's own.
    std::map<int, QString> codes = {{0, {}}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
    std::vector<int> styleFormats;
    if (entries->count("xl/styles.xml")) {
        QXmlStreamReader x(entries->at("xl/styles.xml"));
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                codes[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
            else if (x.isStartElement() && x.name() == u"cellXfs") inCellXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs") inCellXfs = false;
            else if (inCellXfs && x.isStartElement() && x.name() == u"xf")
                styleFormats.push_back(x.attributes().value("numFmtId").toInt());
        }
    }

    SheetCells sheet;
    QXmlStreamReader x(entries->at("xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (!(x.isStartElement() && x.name() == u"c")) continue;
        const QString address = x.attributes().value("r").toString();
        const QString type = x.attributes().value("t").toString();
        const int style = x.attributes().value("s").toInt();
        SheetCell cell;
        if (style >= 0 && std::size_t(style) < styleFormats.size()) cell.format = codes[styleFormats[style]];
        QString v, inlineText;
        while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"v") v = x.readElementText();
            else if (x.isStartElement() && x.name() == u"t") inlineText += x.readElementText();
        }
        if (type == "s") {
            const int k = v.toInt();
            cell.value = k >= 0 && std::size_t(k) < strings.size() ? strings[k] : QString();
        } else if (type == "inlineStr" || type == "str") {
            cell.value = type == "str" ? v : inlineText;
        } else {
            cell.value = v.toDouble();
        }
        sheet.cells[address] = cell;
    }
    return sheet;
}

}  // namespace korvex::testing
