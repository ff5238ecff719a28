#pragma once
// Data-entry form 1 of 5, the pavement section: layer structure, the moduli, Poisson's ratios and
// thicknesses of the existing layers, the overlay's data, the failure mode and the old asphalt
// treated as gravel. Every box stores its value into the project's data as it is typed; leaving a
// box checks the stored value against its range; Next checks that the form is complete, stores
// it again and goes on to the materials form.
//
// frmpave works in US customary units; its metric twin frmpave_Metric is the same window with
// metric labels, messages and limits, whose boxes convert MPa, mm and C into the ksi, in and F
// that the project's data holds.
#include <array>
#include <functional>

#include "app/ui/form.h"
#include "input/pavement_entry.h"
#include "input/ui/data_entry_routes.h"

class Value;

namespace korvex {

class frmpave : public Form {
    Q_OBJECT
public:
    frmpave();
    ~frmpave() override;

    bool isMetric() const { return metric_; }

    // The step that Next takes to the materials form (showMaterialsForm). A test may put its own
    // in its place to watch the step without opening that form.
    static inline std::function<void(bool metric)> materialsRoute = showMaterialsForm;

    // Controls, in the window's order. Row i of Text1/Text2/Text3 holds the layer of index i
    // (0 the overlay, in the OVERLAY frame; 1..4 the grid); Text3 has no subgrade row.
    CommandButton* Command1 = nullptr;  // "Next"
    Frame* Frame3 = nullptr;            // "OVERLAY"
    CommandButton* Command2 = nullptr;  // "Exit"
    CommandButton* cmdPrint = nullptr;  // "Print This form"
    Frame* Frame4 = nullptr;
    TextBox* Text6 = nullptr;           // temperature at which the overlay modulus is given
    std::array<TextBox*, 5> Text1{};    // moduli
    Label* Label3 = nullptr;
    std::array<Label*, 4> Label1{};
    std::array<TextBox*, 4> Text3{};    // (0) minimum overlay thickness, (1..3) thicknesses
    std::array<TextBox*, 5> Text2{};    // Poisson's ratios
    TextBox* Text4 = nullptr;           // overlay thickness increment
    Frame* Frame2 = nullptr;            // "PAVEMENT SECTION"
    CheckBox* revertogravel = nullptr;  // "Treat Old AC as Gravel"
    Frame* Frame5 = nullptr;            // "FAILURE MODE"
    TextBox* Text7 = nullptr;           // modulus of the old asphalt treated as gravel
    OptionButton* Option4 = nullptr;    // failure mode 3
    OptionButton* Option3 = nullptr;    // failure mode 2
    OptionButton* Option2 = nullptr;    // failure mode 1
    Label* Label5 = nullptr;
    MultiLineTextBox* DESCRIPTION = nullptr;
    TextBox* Text9 = nullptr;           // crack index (never shown)
    TextBox* Text5 = nullptr;           // pavement temperature
    Frame* Frame1 = nullptr;            // "OPTIONS"
    std::array<OptionButton*, 3> Option1{};  // "BS AND SBS", "BS ONLY", "FULL AC"
    Label* Label4 = nullptr;
    Label* Label12 = nullptr;
    std::array<Label*, 2> Label2{};
    Label *Label11 = nullptr, *Label10 = nullptr, *Label9 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
          *Label6 = nullptr;
    Label *SUGL = nullptr, *SBASEL = nullptr, *BASEL = nullptr, *OLDP = nullptr;

protected:
    // The metric twin's constructor.
    frmpave(bool metric, const QString& name);
    void Form_Load() override;

private:
    // The three columns of the grid, checked and stored row by row.
    enum class Column { Modulus, Poisson, Thickness };
    enum class RowCheck { Skipped, Passed, Kept, Refused };

    void build();
    void applyColours();
    void applyTabOrder();

    // Change handlers: each stores its box's value, converted to US units.
    void DESCRIPTION_Change();
    void Text1_Change(int index);
    void TEXT2_Change(int index);
    void Text3_Change(int index);
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Text7_Change();
    void Text9_Change();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void revertogravel_Click();
    void option1_Click(int index);
    void cmdPrint_Click();
    void Command1_Click();
    void Command2_Click();

    // Focus-leaving checks.
    void Text1_LostFocus(int index);
    void Text2_LostFocus(int index);
    void Text3_LostFocus(int index);
    void Text4_LostFocus();
    void Text5_LostFocus();
    void Text6_LostFocus();
    void Text7_LostFocus();

    double stored(pavement::Quantity q, const TextBox* box) const;
    void restore(TextBox* box, Value& field, pavement::Quantity q);
    template <class Check>
    void runFocusCheck(Check check);
    void checkColumn(Column c);
    RowCheck checkRow(Column c, int row, const pavement::Range& range);
    void checkBox(TextBox* box, double value, const pavement::Range& range);

    bool formComplete() const;
    void storeForm();

    bool metric_ = false;
    bool checking_ = false;  // a focus-leaving check is running
};

class frmpave_Metric : public frmpave {
    Q_OBJECT
public:
    frmpave_Metric();
};

}  // namespace korvex
