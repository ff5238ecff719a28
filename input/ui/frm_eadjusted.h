#pragma once
// The adjusted-moduli window frm_EAdjusted ("Adjusted Moduli Values") and its metric twin
// frm_EadjustedMet: per season the final layer moduli of the last engine call, read afresh from
// RESULTS.OUT each time it opens, beside the seasons' air temperatures. OK or the close box
// unloads it.
#include <array>

#include "app/ui/form.h"

namespace korvex {

class frm_EAdjusted : public Form {
    Q_OBJECT
public:
    frm_EAdjusted();

    Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;  // Winter .. Fall
    Label* Label11 = nullptr;                  // "Air Temp. (F)"
    std::array<Label*, 4> Label10{};           // air temperatures
    Label *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    std::array<TextBox*, 4> Text1{}, Text2{}, Text3{}, Text4{}, Text5{};  // overlay .. subgrade
    Label* Label12 = nullptr;                  // "E values are in ksi "
    Label* Label13 = nullptr;
    CommandButton* Command1 = nullptr;         // "OK"

    // False when RESULTS.OUT could not be read as four seasons of the structure's moduli.
    bool filled() const { return filled_; }

    void Command1_Click();

protected:
    frm_EAdjusted(const QString& name, bool metric);
    void Form_Load() override;

private:
    const bool metric_;
    bool filled_ = false;
};

class frm_EadjustedMet : public frm_EAdjusted {
    Q_OBJECT
public:
    frm_EadjustedMet();
};

// Opens the window of a unit system modally; when the moduli of the last run cannot be read it
// says so instead and opens nothing.
void showAdjustedModuli(bool metric);

}  // namespace korvex
