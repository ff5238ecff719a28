#include "results/ui/location_workbooks.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/units.h"
#include "reports/multi_location_report.h"
#include "reports/ui/multi_location_output.h"

namespace korvex {

namespace {

QString g_folder;

using reports::locationEntry;

// A number cell showing `v` through `pattern`: the number that the pattern's text reads as,
// carrying the pattern as its format, so that the sheet shows 12.000 and holds 12.
void setPatternCell(Workbook& book, int row, int column, double v, const char* pattern) {
    book.setCell(row, column, textfile::val(textfile::formatNumber(v, pattern)));
    book.setNumberFormat(row, column, QString::fromLatin1(pattern));
}

// A value narrowed to single precision, as the summary's blocks hold it.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }

// Writes a block whose element (0, 0) lands in (row, column); every element starts at 0.
void setBlock(Workbook& book, int row, int column, const std::vector<std::vector<double>>& block) {
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            book.setCell(row + static_cast<int>(r), column + static_cast<int>(c), block[r][c]);
}

std::optional<int> wholeIndex(const Value& v) {
    // An empty choice counts as the first model, as a comparison with 0 takes it.
    const double n = v.number();
    if (n != static_cast<int>(n)) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

Workbook locationResultsWorkbook(bool metric) {
    const SharedState& shared = sharedState();
    const LocationResultsRecord& r = shared.LocationResults;
    Workbook book;
    book.setCell(1, 1, "Multiple Locations");
    book.setCell(2, 1, "Overlay");
    book.setCell(2, 2, "Results for");
    book.setCell(2, 3, "Input File");
    // Only a project opened from a file is named here, not one that was only saved.
    const QString opened = QString::fromStdString(shared.OpenedFileTitle.text());
    if (!opened.isEmpty()) book.setCell(2, 4, opened);
    book.setCell(4, 1, "DAMA1  = FATIGUE DAMAGE ON OVERLAY");
    book.setCell(5, 1, "DAMA2  = FATIGUE DAMAGE ON OLD AC");
    book.setCell(6, 1, "DAMA3  = FATIGUE DAMAGE ON BTB");
    book.setCell(7, 1, "DAMA4  = RUTTING DAMAGE");
    book.setCell(8, 1, "DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC");
    const char* headings[] = {"No.", "Mile Post", metric ? "Overlay,mm" : "Overlay,in.", "DAMA1", "DAMA2", "DAMA3",
                              "DAMA4", "DAMA22"};
    for (int c = 0; c < 8; ++c) book.setCell(10, c + 1, headings[c]);

    const int n = locationsHeld();
    for (int i = 1; i <= n; ++i) {
        const int row = i + 10;
        book.setCell(row, 1, static_cast<double>(i));
        setPatternCell(book, row, 2, locationEntry(r.LocMilePost, i).number(), "0.000");
        const double overlay = locationEntry(r.LocOverlay, i).number();
        setPatternCell(book, row, 3, metric ? units::inToMm(overlay) : overlay, "0.00");
        const std::vector<Value>* damages[] = {&r.LocDama1, &r.LocDama2, &r.LocDama3, &r.LocDama4, &r.LocDama22};
        for (int d = 0; d < 5; ++d) setPatternCell(book, row, 4 + d, locationEntry(*damages[d], i).number(), "0.000");
    }
    return book;
}

QString summaryFatigueModelName(int model) {
    static const char* const names[] = {"Illionis", "Transportation Road Research Center", "Belgian Road Research",
                                        "Austin Research Engineers", "FHWA", "Arizona DOT", "AI", "SHELL",
                                        "U.S. Army Corps"};
    return model >= 0 && model < 9 ? QString::fromLatin1(names[model]) : QString();
}

QString summaryRuttingModelName(int model) {
    static const char* const names[] = {"Transportation Road Research Center", "Belgian Road Research",
                                        "U.S. Army Corps", "AI", "SHELL", "Chevron"};
    return model >= 0 && model < 6 ? QString::fromLatin1(names[model]) : QString();
}

Workbook locationSummaryWorkbook() {
    const LocationResultsRecord& r = sharedState().LocationResults;
    const ProjectData& data = projectData();
    const int n = locationsHeld();
    const double s = data.PavementLayers.SubgradeIndex.number();
    // Moduli E1..ES and thicknesses H1..H(S-1) of the existing layers; no layer columns for a
    // structure other than the three.
    const int layers = s == 2 || s == 3 || s == 4 ? static_cast<int>(s) : 0;

    using Block = std::vector<std::vector<double>>;
    Block results(n + 1, std::vector<double>(7, 0.0));
    Block moduli(n + 1, std::vector<double>(layers + 1, 0.0));
    Block thicknesses(n + 1, std::vector<double>(layers > 0 ? layers : 1, 0.0));
    const std::vector<Value>* columns[] = {&r.LocOverlay, &r.LocDama1, &r.LocDama2,
                                           &r.LocDama3,   &r.LocDama4, &r.LocDama22};
    for (int i = 1; i <= n; ++i)
        for (int c = 0; c < 6; ++c) results[i][c + 1] = single(locationEntry(*columns[c], i).number());
    for (int i = 1; i <= n; ++i) {
        // A layer the grids do not reach (the structure was changed after the run) stays 0.
        for (int k = 1; k <= layers; ++k) moduli[i][k] = single(locationEntry(r.LocModulus, k, i).number());
        for (int k = 1; k < layers; ++k) thicknesses[i][k] = single(locationEntry(r.LocThickness, k, i).number());
    }

    // In this order, so that the labels and headers overwrite the blocks' row 0.
    Workbook book;
    setBlock(book, 4, 1, results);
    book.setCell(4, 1, "Summary");
    setBlock(book, 4, 8, moduli);
    setBlock(book, 4, 13, thicknesses);
    const std::pair<int, const char*> headers[] = {{2, "Overlay"}, {3, "Dama1"}, {4, "Dama2"}, {5, "Dama3"},
                                                   {6, "Dama4"},   {7, "Dama22"}, {9, "E1"},   {10, "E2"},
                                                   {11, "E3"},     {12, "E4"},   {14, "H1"}, {15, "H2"},
                                                   {16, "H3"}};
    for (const auto& [column, text] : headers) book.setCell(4, column, text);
    book.setCell(1, 1, "Fatigue equation    =");
    if (const auto m = wholeIndex(data.ModelChoice.FatigueModel)) {
        const QString name = summaryFatigueModelName(*m);
        if (!name.isEmpty()) book.setCell(1, 3, name);
    }
    book.setCell(2, 1, "Rutting Equation  =");
    if (const auto m = wholeIndex(data.ModelChoice.RuttingModel)) {
        const QString name = summaryRuttingModelName(*m);
        if (!name.isEmpty()) book.setCell(2, 3, name);
    }
    return book;
}

QString workbookFolder() {
    return g_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : g_folder;
}

void setWorkbookFolder(const QString& folder) { g_folder = folder; }

QString saveNewWorkbook(const Workbook& book, const QString& baseName) {
    QDir dir(workbookFolder());
    if (!dir.exists()) dir.mkpath(".");  // a failure shows as the write's own message
    // A name no file has yet: the user's earlier workbooks stay as they are.
    QString path = dir.filePath(baseName + ".xlsx");
    for (int k = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++k)
        path = dir.filePath(QString("%1 (%2).xlsx").arg(baseName).arg(k));
    return book.saveAndOpen(path) ? path : QString();
}

}  // namespace korvex
