#pragma once
// Data-entry form 2 of 5, MATERIAL TYPES: the material type of the base, the subbase and the
// subgrade, and the two coefficients K1, K2 of each stress-dependent layer. Every choice and
// every keystroke is stored in the project's data at once (the layer's code in LayerMaterial, the
// choice number, the K pair); Next checks the form, stores the K pairs again and goes on to the
// models form. The metric twin shows K1 in MPa and stores it in ksi.
#include <array>

#include "app/ui/form.h"

namespace korvex {

class frmmat : public Form {
    Q_OBJECT
public:
    frmmat() : frmmat("frmmat", false) {}

    // One frame per layer, each holding its "TYPE" frame, K labels and K boxes.
    Frame* Frame5 = nullptr;  // "BASE", left
    Frame* Frame6 = nullptr;  // "SUBBASE", middle
    Frame* Frame4 = nullptr;  // "SUBGRADE", right
    Frame* Frame2 = nullptr;  // "TYPE" of the base
    Frame* Frame3 = nullptr;  // "TYPE" of the subbase
    Frame* Frame1 = nullptr;  // "TYPE" of the subgrade
    std::array<OptionButton*, 3> Option1{};  // subgrade: "FINE", "GRANULAR", "LINEAR"
    std::array<OptionButton*, 4> Option2{};  // base: "GRANULAR", "GRAN. (LINEAR)", "CEMENT T.B.", "BITUMEN T.B."
    std::array<OptionButton*, 2> Option3{};  // subbase: "GRANULAR", "GRAN. (LINEAR)"
    std::array<Label*, 3> Label1{};          // K1 labels of the subgrade, base, subbase
    std::array<Label*, 3> Label2{};          // K2 labels of the subgrade, base, subbase
    std::array<TextBox*, 2> Text1{};         // subgrade K1, K2
    std::array<TextBox*, 2> Text2{};         // base K1, K2 (Vb, Va of a bitumen-treated base)
    std::array<TextBox*, 2> Text3{};         // subbase K1, K2
    CommandButton* Command3 = nullptr;       // "Exit"
    CommandButton* cmdPrint = nullptr;       // "Print This Form"
    CommandButton* Command2 = nullptr;       // "Previous"
    CommandButton* Command1 = nullptr;       // "Next"

protected:
    frmmat(const QString& name, bool metric);
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The layers of the form, numbered as the K labels are.
    enum Layer { Subgrade = 0, BaseLayer = 1, SubbaseLayer = 2 };
    // The layer structures of the pavement form.
    enum Structure { BsAndSbs = 0, BsOnly = 1, FullAc = 2 };

    void option1_Click(int index);
    void OPTION2_Click(int index);
    void OPTION3_Click(int index);
    void Text1_Change(int index);
    void TEXT2_Change(int index);
    void Text3_Change(int index);
    void cmdPrint_Click();
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();

    // Whether the structure is the one selected on the pavement form.
    bool structureSelected(Structure s) const;
    // Shows the frames of a structure and empties the choices of the layers it does not have.
    void layOut(Structure s);

    std::array<TextBox*, 2>& kBoxes(Layer layer);
    // The layer's K pair from its two boxes: K1 (the metric twin converts MPa to ksi, except a
    // bitumen-treated base's Vb) and K2 as read.
    void storeKPair(Layer layer);
    // Shows the layer's K boxes (texts kept) and labels with the given captions.
    void showK(Layer layer, const QString& k1Caption, const QString& k2Caption);
    // Hides the layer's K boxes, then empties them, and hides its labels.
    void hideK(Layer layer);
    // The text a K1 box shows for a stored K1 (ksi), and a K2 box for a stored K2.
    QString k1Text(double ksi) const;
    static QString k2Text(double k2);
    QString k1Unit() const;

    const bool metric_;
};

class frmmat_Metric : public frmmat {
    Q_OBJECT
public:
    frmmat_Metric() : frmmat("frmmat_Metric", true) {}
};

}  // namespace korvex
