#pragma once
// The single-location results window FRMResult ("Results") and its metric twin: the required
// overlay thickness and the five damage ratios of the last run, with the ways on to the strains,
// the adjusted moduli and the reports. The run fills its value labels and shows it; Show Results
// shows it again. OK hides it with its labels; the close box discards it, and the next showing
// fills the labels afresh from the overlay result.
#include <array>

#include "app/ui/form.h"

namespace korvex {

class FRMResult : public Form {
    Q_OBJECT
public:
    FRMResult();

    Frame* Frame1 = nullptr;
    std::array<Label*, 7> Label1{};  // row captions; indexes 0, 1, 2, 4, 3, 6 from the top (no 5)
    std::array<Label*, 6> Label2{};  // values: thickness, Dama1, Dama2, Dama3, Dama4, Dama22
    Label* Label3 = nullptr;         // "Click here to show adjusted moduli values"
    CommandButton* cmd_strain = nullptr;  // "Show Strains"
    CommandButton* Command4 = nullptr;    // "Save Report in Text File"
    CommandButton* Command3 = nullptr;    // "Print a Report"
    CommandButton* Command1 = nullptr;    // "OK"

    bool isMetric() const { return metric_; }

    // Handlers.
    void cmd_strain_Click();
    void Command4_Click();
    void Command3_Click();
    void Command1_Click();
    void Label3_Click();

    // "Save Report in Text File": the single-location report of the last run, in the window's
    // units, to a text file the user names.
    void SaveReportTextFile();

protected:
    FRMResult(const QString& name, bool metric);
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The link label's look: resting (blue, regular, 8 pt) or under the pointer (bold, 11 pt).
    void setLinkLook(bool hover);
    const bool metric_;
};

class FRMResult_Metric : public FRMResult {
    Q_OBJECT
public:
    FRMResult_Metric();
};

}  // namespace korvex
