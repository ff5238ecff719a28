#pragma once
// The spreadsheets of a multiple-location run: the export of the location results window (one
// row per location, with its number, mile post, overlay and damage ratios) and the summary of
// Form2 (the results, the moduli and the thicknesses of each location as three blocks, with the
// chosen models). Each is written as a new .xlsx file in the user's documents folder and opened
// with the desktop's spreadsheet application.
#include <QString>

#include "app/ui/workbook.h"

namespace korvex {

// The export of the location results window; `metric` gives the overlay column in millimetres.
Workbook locationResultsWorkbook(bool metric);
// The summary, in inches and ksi whichever unit system asks for it.
Workbook locationSummaryWorkbook();

// The summary's names of the fatigue and rutting models by index; empty for the user's own
// coefficients (and any other index), whose cell stays empty.
QString summaryFatigueModelName(int model);
QString summaryRuttingModelName(int model);

// Saves `book` as "<baseName>.xlsx" in the workbook folder, or "<baseName> (2).xlsx" and so on
// when that name is taken (nothing is overwritten), and opens it. The folder is created when it
// is missing. Returns the file's path; empty, after telling the user, when it was not written.
QString saveNewWorkbook(const Workbook& book, const QString& baseName);

// The folder of the workbooks: the user's documents folder unless set (tests set their own).
QString workbookFolder();
void setWorkbookFolder(const QString& folder);  // empty: back to the documents folder

}  // namespace korvex
