#include "results/ui/frm_output_m.h"

#include <algorithm>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/units.h"
#include "reports/multi_location_report.h"
#include "reports/ui/multi_location_output.h"
#include "results/ui/location_workbooks.h"
#include "results/ui/strain_window.h"

namespace korvex {

namespace {

const QColor kHeadingBlue(0, 0, 255);

int page() { return static_cast<int>(sharedState().OutputPage.number()); }
void setPage(int p) { sharedState().OutputPage = p; }

}  // namespace

frm_Output_M::frm_Output_M() : frm_Output_M("frm_Output_M", false) {}

frm_Output_Metric::frm_Output_Metric() : frm_Output_M("frm_Output_Metric", true) {}

frm_Output_M::frm_Output_M(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Results for Multiple Locations");
    setClientSize(7335, 5625);
    client()->setFont(designFont("MS Sans Serif", 8.25));

    Label4 = new Label(this, "Overlay Results for input file");
    Label4->Move(240, 195, metric ? 3675 : 3690, 390);
    Label4->setFont(designFont("MS Sans Serif", 13.5));
    Label4->setForeColor(QColor(255, 0, 0));
    Text4 = new TextBox(this);
    Text4->Move(4035, 195, 3030, 360);

    Label1 = new Label(this, "No.");
    Label1->Move(300, 870, 555, 240);
    Label2 = new Label(this, "MILE POST");
    Label2->Move(1335, 870, 990, 195);
    Label3 = new Label(this, metric ? "OVERLAY (mm)" : "OVERLAY (in.)");
    Label3->Move(2520, 885, 1260, 240);  // wide enough for "OVERLAY (mm)" in the program's font
    for (Label* l : {Label1, Label2, Label3}) l->setForeColor(kHeadingBlue);

    const QFont rowFont = designFont("MS Sans Serif", 8.25, true);
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int top = 1095 + 270 * r;
        Text1[r] = new TextBox(this);
        Text1[r]->Move(255, top, 1035, 285);
        Text2[r] = new TextBox(this);
        Text2[r]->Move(1290, top, 1200, 285);
        Text3[r] = new TextBox(this);
        Text3[r]->Move(2490, top, 1200, 285);
        for (TextBox* box : {Text1[r], Text2[r], Text3[r]}) {
            box->setFont(rowFont);
            box->setEnabled(false);
        }
    }

    Label5 = new Label(this, "A detailed overlay design report is saved in the file:");
    Label5->Move(4020, 1035, 3030, 1020);
    Text5 = new TextBox(this);
    Text5->Move(metric ? 4005 : 4020, 1635, 3030, 360);
    Label6 = new Label(this, "You may open the file using any word processing program, or print it by clicking");
    Label6->Move(4020, 2145, 3030, 1020);
    for (Label* l : {Label5, Label6}) l->setFont(designFont("MS Sans Serif", 9.75));

    // The column of buttons is a little wider than designed, so that "Export results to Excel"
    // reads on one line in the program's font; it still ends inside the window.
    const int buttonWidth = 1815;
    Command2 = new CommandButton(this, "Print a Report");
    Command2->Move(metric ? 5430 : 5445, 2670, buttonWidth, 525);
    cmd_strains = new CommandButton(this, "Show Strains");
    cmd_strains->Move(metric ? 5430 : 5445, metric ? 3460 : 3440, buttonWidth, 525);
    cmd_excel = new CommandButton(this, "Export results to Excel");
    cmd_excel->Move(5445, metric ? 4250 : 4240, buttonWidth, 525);
    Command1 = new CommandButton(this, "OK");
    Command1->Move(5445, 5040, buttonWidth, 525);
    cmdBack = new CommandButton(this, "Back to First Page");
    cmdBack->Move(255, 5205, 1455, 300);
    cmd_next = new CommandButton(this, "Next");
    cmd_next->Move(2625, 5205, 1065, 300);

    connect(Command1, &CommandButton::Click, this, &frm_Output_M::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &frm_Output_M::Command2_Click);
    connect(cmd_strains, &CommandButton::Click, this, &frm_Output_M::cmd_strains_Click);
    connect(cmd_excel, &CommandButton::Click, this, &frm_Output_M::cmd_excel_Click);
    connect(cmdBack, &CommandButton::Click, this, &frm_Output_M::cmdBack_Click);
    connect(cmd_next, &CommandButton::Click, this, &frm_Output_M::cmd_next_Click);
}

void frm_Output_M::Form_Load() {
    CenterForm(*this);
    const SharedState& shared = sharedState();
    // The saved title when there is one: after an opened project is saved, the file the user
    // saved last is the one these results belong with.
    const std::string saved = shared.SavedFileTitle.text();
    Text4->setText(QString::fromStdString(saved.empty() ? shared.OpenedFileTitle.text() : saved));
    Text5->setText(QString::fromStdString(shared.ReportFileTitle.text()));
    setPage(0);
    showPage();
}

QString frm_Output_M::overlayText(int location) const {
    const Value& overlay = reports::locationEntry(sharedState().LocationResults.LocOverlay, location);
    if (metric_) return QString::fromStdString(textfile::formatNumber(units::inToMm(overlay.number()), ".00"));
    return QString::fromStdString(textfile::plainForm(overlay));
}

void frm_Output_M::showPage() {
    const int n = locationsHeld();
    const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
    // A page beyond the last (the page index is shared) shows the last one.
    const int p = std::clamp(page(), 0, std::max(pages - 1, 0));
    setPage(p);
    const LocationResultsRecord& r = sharedState().LocationResults;
    for (int row = 0; row < kRowsPerPage; ++row) {
        const int i = p * kRowsPerPage + row + 1;
        const bool filled = i <= n;
        Text1[row]->setText(filled ? QString::number(i) : QString());
        Text2[row]->setText(filled ? QString::fromStdString(textfile::plainForm(reports::locationEntry(r.LocMilePost, i))) : QString());
        Text3[row]->setText(filled ? overlayText(i) : QString());
        // A box shows only when it has something to show.
        for (TextBox* box : {Text1[row], Text2[row], Text3[row]}) box->setVisible(!box->text().isEmpty());
    }
    const bool paging = n > kRowsPerPage;
    cmd_next->setVisible(paging);
    cmdBack->setVisible(paging);
    cmd_next->setEnabled(p < pages - 1);
    cmdBack->setEnabled(p > 0);
}

void frm_Output_M::cmd_next_Click() {
    setPage(page() + 1);
    showPage();
}

void frm_Output_M::cmdBack_Click() {
    setPage(0);
    showPage();
}

void frm_Output_M::Command1_Click() {
    setPage(0);
    Unload();
}

void frm_Output_M::Command2_Click() { Print_Report_M(); }

// Held results that no longer fit the data are said before the printer dialog; Cancel in the
// dialog ends the command without a word.
void frm_Output_M::Print_Report_M() {
    printMultiLocationReport(metric_, reports::MultiReportVariant::ResultsWindowPrinted, true);
}

void frm_Output_M::cmd_strains_Click() {
    // Without a location there is nothing to show strains of.
    if (locationsHeld() == 0) return;
    showStationStrainWindow(metric_);
}

void frm_Output_M::cmd_excel_Click() {
    saveNewWorkbook(locationResultsWorkbook(metric_), QStringLiteral("Multiple Locations"));
}

void showLocationResults(bool metric) {
    // Loaded afresh: the first page, the titles as they stand now.
    if (metric) {
        forms().unload<frm_Output_Metric>();
        form<frm_Output_Metric>().showModal();
    } else {
        forms().unload<frm_Output_M>();
        form<frm_Output_M>().showModal();
    }
}

}  // namespace korvex
