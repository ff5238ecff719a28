#pragma once
// Form2 ("Convert Output File to Excel"): builds the spreadsheet summary of the last
// multiple-location run, one window for both unit systems.
#include "app/ui/form.h"

namespace korvex {

class Form2 : public Form {
    Q_OBJECT
public:
    Form2();

    Label* Label1 = nullptr;
    PictureBox* Picture5 = nullptr;
    CommandButton* Command1 = nullptr;  // "Excel Summary"
    CommandButton* Command2 = nullptr;  // "Exit"

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

// Shows Form2 modally, loading it when it is not loaded ("Excel Summary" of either main window).
void showExcelSummary(bool metric);

}  // namespace korvex
