#pragma once
// The location results window of a multiple-location run, frm_Output_M ("Results for Multiple
// Locations"), and its metric twin frm_Output_Metric: each location's number, mile post and
// required overlay, fifteen to a page, with the names of the project file and of the text report,
// and the ways on to the printed report, the strain windows and the spreadsheet export.
//
// Both windows show the locations the last run completed (locationsHeld(), which the printed report
// counts by too), page on to the last of them and share one page index (SharedState::OutputPage),
// which is 0 whenever a window loads.
#include <QString>
#include <array>
#include <optional>

#include "app/ui/form.h"

namespace korvex {

inline constexpr int kRowsPerPage = 15;

class frm_Output_M : public Form {
    Q_OBJECT
public:
    frm_Output_M();

    Label* Label1 = nullptr;  // "No."
    Label* Label2 = nullptr;  // "MILE POST"
    Label* Label3 = nullptr;  // "OVERLAY (in.)", metric "OVERLAY (mm)"
    Label* Label4 = nullptr;  // "Overlay Results for input file"
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    std::array<TextBox*, kRowsPerPage> Text1{};  // location numbers, by row
    std::array<TextBox*, kRowsPerPage> Text2{};  // mile posts
    std::array<TextBox*, kRowsPerPage> Text3{};  // overlays
    TextBox* Text4 = nullptr;                    // project file title
    TextBox* Text5 = nullptr;                    // text report's file title
    CommandButton* Command2 = nullptr;     // "Print a Report"
    CommandButton* cmd_strains = nullptr;  // "Show Strains"
    CommandButton* cmd_excel = nullptr;    // "Export results to Excel"
    CommandButton* Command1 = nullptr;     // "OK"
    CommandButton* cmdBack = nullptr;      // "Back to First Page"
    CommandButton* cmd_next = nullptr;     // "Next"

    bool isMetric() const { return metric_; }

    // Handlers.
    void Command1_Click();
    void Command2_Click();
    void cmd_strains_Click();
    void cmd_excel_Click();
    void cmdBack_Click();
    void cmd_next_Click();

    // The printed multiple-location report, in the window's units, on the printer just chosen.
    void Print_Report_M();

protected:
    frm_Output_M(const QString& name, bool metric);
    void Form_Load() override;

private:
    // Fills the rows of the page OutputPage and sets the paging buttons for it.
    void showPage();
    QString overlayText(int location) const;
    const bool metric_;
};

class frm_Output_Metric : public frm_Output_M {
    Q_OBJECT
public:
    frm_Output_Metric();
};

// Shows the location results window of a unit system modally, loaded afresh, and returns when it
// is closed. The multiple-location runs call it at their end; "Show Results" calls it too.
void showLocationResults(bool metric);

}  // namespace korvex
