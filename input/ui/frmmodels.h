#pragma once
// Data-entry form 3 of 5, MODELS: which failure criteria control the overlay design (fatigue of
// the asphalt layers, rutting of the subgrade) and which law of each, from the catalogue of
// published models or "Other" with the engineer's own coefficients. A catalogue choice shows its
// coefficients in locked boxes and stores their numbers; "Other" unlocks the boxes and stores
// their texts as typed. Ticking a criterion opens its frame with the Asphalt Institute model.
// The metric twin is the same window (the coefficients have no units) with its own messages.
#include <array>
#include <vector>

#include "app/ui/form.h"

class Value;
struct ModelChoiceRecord;

namespace korvex {

class frmmodels : public Form {
    Q_OBJECT
public:
    frmmodels() : frmmodels("frmmodels", false) {}

    CheckBox* Check1 = nullptr;  // "Failure Controlled by Fatigue"
    CheckBox* Check2 = nullptr;  // "Failure Controlled by Rutting In Subgrade"
    Frame* Frame1 = nullptr;     // "Fatigue Models"
    Frame* Frame2 = nullptr;     // "Rutting Models"
    // Fatigue models 0..8 are Option1..Option9, "Other" Option16; rutting models 0..5 are
    // Option10..Option15, "Other" Option17; Option18..Option22 are the entries not available.
    OptionButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
                 *Option5 = nullptr, *Option6 = nullptr, *Option7 = nullptr, *Option8 = nullptr,
                 *Option9 = nullptr, *Option10 = nullptr, *Option11 = nullptr, *Option12 = nullptr,
                 *Option13 = nullptr, *Option14 = nullptr, *Option15 = nullptr, *Option16 = nullptr,
                 *Option17 = nullptr, *Option18 = nullptr, *Option19 = nullptr, *Option20 = nullptr,
                 *Option21 = nullptr, *Option22 = nullptr;
    TextBox *txt_f1 = nullptr, *txt_f2 = nullptr, *txt_f3 = nullptr, *txt_f4 = nullptr, *txt_f5 = nullptr;
    // Label1..Label3 name f1..f3, Label5 and Label4 f4 and f5; Label6..Label10 "(Not Available)".
    Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
          *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    Line *Line1 = nullptr, *Line2 = nullptr;
    Image *Image1 = nullptr, *Image2 = nullptr;  // the fatigue and the rutting law
    CommandButton* Command4 = nullptr;  // "Exit"
    CommandButton* cmdPrint = nullptr;  // "Print This Form"
    CommandButton* Command2 = nullptr;  // "Previous"
    CommandButton* Command1 = nullptr;  // "Next"

    // The window's two layouts: expanded while a criterion is ticked, collapsed when neither is.
    // The project file's load sets them too.
    void setExpandedLayout();
    void setCollapsedLayout();

protected:
    frmmodels(const QString& name, bool metric);
    void Form_Load() override;

private:
    // One of the two laws: its criterion, frame, options by model number ("Other" last), boxes
    // and fields of ModelChoice.
    struct Law {
        CheckBox* check = nullptr;
        Frame* frame = nullptr;
        std::vector<OptionButton*> options;
        std::vector<TextBox*> boxes;
        Value ModelChoiceRecord::*model = nullptr;
        std::vector<Value ModelChoiceRecord::*> coefficients;
        int firstCoefficient = 1;  // boxes are f1.. or f4..
        int other = 0;             // model number of "Other"
        int asphaltInstitute = 0;  // model number ticking the criterion chooses
    };

    void FatigueOption_Click(int model);
    void RuttingOption_Click(int model);
    void Coefficient_Change(int f);  // f 0..4 for txt_f1..txt_f5
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void cmdPrint_Click();

    void chooseModel(Law& law, int model);
    // A catalogue model: its number, its texts in the locked boxes, its numbers in ModelChoice.
    void applyCatalogue(Law& law, int model);
    void tick(Law& law);
    void untick(Law& law, const Law& other);
    void setWindowHeight(double twips);
    void moveButtons(double top);
    static bool modelChosen(const Law& law);
    // Checks 1 to 3 of Next and Previous, then the model number of an unticked criterion;
    // false (after its message) when a check fails.
    bool checkChoice();
    // The engineer's coefficients of a ticked law under "Other"; false after a message.
    bool checkOwnCoefficients(const Law& law);

    Law fatigue_, rutting_;
    const bool metric_;
};

class frmmodels_Metric : public frmmodels {
    Q_OBJECT
public:
    frmmodels_Metric() : frmmodels("frmmodels_Metric", true) {}
};

}  // namespace korvex
