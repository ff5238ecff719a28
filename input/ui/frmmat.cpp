/*
 * Data-entry form 2 of 5 sets the material type and the K1/K2 pair of the base, subbase and
 * subgrade layers. Choosing a type writes its material code into the project's LayerMaterial at
 * that layer's index and shows or hides the layer's K boxes. Typing in a K box stores that layer's
 * whole pair, with K1 kept in ksi; the metric window takes MPa and converts it. Form_Load refills
 * the boxes and options from the project on every load after the first, following the structure
 * flags, and Form_Activate lays the frames out from the pavement form's current choice. Next
 * checks the choices and boxes, stores all three pairs and moves on to the models form.
 */
#include "input/ui/frmmat.h"

#include "input/ui/frmpave.h"

#include <cmath>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/services.h"
#include "app/units.h"
#include "input/materials.h"
#include "input/ui/data_entry_exit.h"
#include "input/ui/data_entry_routes.h"
#include "input/ui/print_this_form.h"

namespace korvex {

using namespace materials;

namespace {

double leadingNumber(const TextBox* box) { return textfile::val(box->text().toStdString()); }

// The element of LayerMaterial at a layer index, or nothing for an index it does not hold.
Value* layerMaterialAt(double layerIndex) {
    // The index arrives as a double computed from NumLayers, so a negative, past-the-end or
    // fractional index gives nothing. For example, numLayers() - 2 with a single layer is -1.
    auto& material = projectData().PavementLayers.LayerMaterial;
    if (layerIndex < 0 || layerIndex >= static_cast<double>(material.size()) || layerIndex != std::floor(layerIndex))
        return nullptr;
    return &material[static_cast<std::size_t>(layerIndex)];
}

void setLayerMaterial(double layerIndex, MaterialType code) {
    // An index that LayerMaterial does not hold leaves the project unchanged, with no error.
    if (Value* v = layerMaterialAt(layerIndex)) *v = static_cast<int>(code);
}

Value layerMaterial(double layerIndex) {
    const Value* v = layerMaterialAt(layerIndex);
    // A missing element reads as a default Value, which the choice lookups in Form_Load then have
    // to map.
    return v ? *v : Value();
}

// Layer positions are counted back from this total. In Form_Load the base is at numLayers() - 2
// for BS ONLY and at numLayers() - 3 for BS AND SBS, and the subbase is at numLayers() - 2.
double numLayers() { return projectData().PavementLayers.NumLayers.number(); }

// Builds one layer frame: its TYPE frame with the options, the K labels and boxes.
template <std::size_t N>
Frame* layerFrame(Form* form, const QString& caption, double left, Frame*& typeFrame,
                  std::array<OptionButton*, N>& options, const std::array<MaterialChoice, N>& choices,
                  Label*& k1Label, Label*& k2Label, std::array<TextBox*, 2>& boxes, const QString& k1Caption) {
    auto* frame = new Frame(form, caption);
    // Each frame is 2895 wide, so the lefts 120, 3112 and 6105 passed by the constructor set the
    // three frames side by side with about 100 between them.
    frame->Move(left, 120, 2895, 2865);
    typeFrame = new Frame(frame, "TYPE");
    typeFrame->Move(120, 240, 2655, 1500);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new OptionButton(typeFrame, QString::fromUtf8(choices[i].caption.data(),
                                                                  static_cast<int>(choices[i].caption.size())));
        // Options stack 300 apart from 255, so option 2 sits at 855 inside the TYPE frame.
        options[i]->Move(120, 255 + static_cast<double>(i) * 300, 2415, 255);
    }
    k1Label = new Label(frame, k1Caption);
    k1Label->Move(120, 1935, 1335, 285);
    k2Label = new Label(frame, "K2");
    k2Label->Move(120, 2370, 1335, 285);
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new TextBox(frame);
        // The K1 box is at 1890 and the K2 box at 2325, which lines each up with its label.
        boxes[i]->Move(1500, 1890 + i * 435, 1215, 315);
    }
    return frame;
}

}  // namespace

frmmat::frmmat(const QString& name, bool metric) : Form(name), metric_(metric) {
    setCaption("Data Entry Form (2/5): MATERIAL TYPES");
    setFont(designFont("MS Sans Serif", 8.25));
    setClientSize(9120, 3840);
    const QString k1 = "K1 (" + k1Unit() + ")";
    Frame5 = layerFrame(this, "BASE", 120, Frame2, Option2, kBaseChoices, Label1[BaseLayer], Label2[BaseLayer],
                        Text2, k1);
    Frame6 = layerFrame(this, "SUBBASE", 3112, Frame3, Option3, kSubbaseChoices, Label1[SubbaseLayer],
                        Label2[SubbaseLayer], Text3, k1);
    Frame4 = layerFrame(this, "SUBGRADE", 6105, Frame1, Option1, kSubgradeChoices, Label1[Subgrade],
                        Label2[Subgrade], Text1, k1);

    Command3 = new CommandButton(this, "Exit");
    cmdPrint = new CommandButton(this, "Print This Form");
    Command2 = new CommandButton(this, "Previous");
    Command2->setToolTip("To Pavement Data Entry Form");
    Command1 = new CommandButton(this, "Next");
    Command1->setToolTip("To Fatigue and Rutting Models Form");
    Command1->setDefaultButton();
    const std::array<CommandButton*, 4> row = {Command3, cmdPrint, Command2, Command1};
    // The four buttons sit 1800 apart from 1140, giving Exit, Print, Previous and Next at 1140,
    // 2940, 4740 and 6540.
    for (std::size_t i = 0; i < row.size(); ++i) row[i]->Move(1140 + static_cast<double>(i) * 1800, 3135, 1500, 525);

    connectArray(Option1, &OptionButton::Click, this, &frmmat::option1_Click);
    connectArray(Option2, &OptionButton::Click, this, &frmmat::OPTION2_Click);
    connectArray(Option3, &OptionButton::Click, this, &frmmat::OPTION3_Click);
    connectArray(Text1, &TextBox::Change, this, &frmmat::Text1_Change);
    connectArray(Text2, &TextBox::Change, this, &frmmat::TEXT2_Change);
    connectArray(Text3, &TextBox::Change, this, &frmmat::Text3_Change);
    connect(cmdPrint, &CommandButton::Click, this, &frmmat::cmdPrint_Click);
    connect(Command2, &CommandButton::Click, this, &frmmat::Command2_Click);
    connect(Command1, &CommandButton::Click, this, &frmmat::Command1_Click);
    connect(Command3, &CommandButton::Click, this, &frmmat::Command3_Click);
}

// ---------------------------------------------------------------- helpers

QString frmmat::k1Unit() const { return metric_ ? "MPa" : "ksi"; }

std::array<TextBox*, 2>& frmmat::kBoxes(Layer layer) {
    switch (layer) {
    case Subgrade: return Text1;
    case BaseLayer: return Text2;
    // Every layer other than Subgrade and BaseLayer falls here, which is how SubbaseLayer gets
    // Text3.
    default: return Text3;
    }
}

// Both boxes are read on every call, so a change in either box rewrites the layer's whole pair.
void frmmat::storeKPair(Layer layer) {
    const auto& boxes = kBoxes(layer);
    double k1 = leadingNumber(boxes[0]);
    const bool bitumenBase = layer == BaseLayer && Option2[kBaseBitumenTreated]->Value();
    // The metric window types K1 in MPa and the project keeps ksi. A bitumen-treated base is
    // exempt from this conversion.
    if (metric_ && !bitumenBase) k1 = units::mpaToKsi(k1);
    auto& layers = projectData().PavementLayers;
    auto& pair = layer == Subgrade ? layers.SubgradeK : layer == BaseLayer ? layers.BaseK : layers.SubbaseK;
    pair[0] = k1;
    pair[1] = leadingNumber(boxes[1]);
}

void frmmat::showK(Layer layer, const QString& k1Caption, const QString& k2Caption) {
    for (TextBox* box : kBoxes(layer)) box->show();
    Label1[layer]->show();
    Label2[layer]->show();
    Label1[layer]->setCaption(k1Caption);
    Label2[layer]->setCaption(k2Caption);
}

void frmmat::hideK(Layer layer) {
    for (TextBox* box : kBoxes(layer)) box->hide();
    // The cleared text fires each box's Change, which stores the layer's pair from the emptied
    // boxes.
    for (TextBox* box : kBoxes(layer)) box->setText("");
    Label1[layer]->hide();
    Label2[layer]->hide();
}

QString frmmat::k1Text(double ksi) const {
    // This is the inverse of storeKPair's conversion: a stored ksi value is shown in MPa in the
    // metric window.
    return QString::fromStdString(textfile::signForm(metric_ ? units::ksiToMpa(ksi) : ksi));
}

QString frmmat::k2Text(double k2) { return QString::fromStdString(textfile::signForm(k2)); }

// The structure chosen on the pavement form of this unit system, as its options stand now (the
// project's StructureOption holds the start-up "BS AND SBS" until the user chooses).
bool frmmat::structureSelected(Structure s) const {
    return twin<frmpave, frmpave_Metric>(metric_).Option1[s]->Value();
}

void frmmat::layOut(Structure s) {
    // The subbase frame shows only for BS AND SBS, and the base frame shows for every structure
    // but FULL AC.
    Frame6->setVisible(s == BsAndSbs);
    Frame5->setVisible(s != FullAc);
    Frame4->show();
    // Only the layers a structure drops are cleared. BS ONLY clears the subbase, and FULL AC
    // clears the subbase and the base as well.
    if (s == BsAndSbs) return;
    for (OptionButton* o : Option3) o->setValue(false);
    for (TextBox* box : Text3) box->setText("");
    if (s == BsOnly) return;
    for (OptionButton* o : Option2) o->setValue(false);
    for (TextBox* box : Text2) box->setText("");
}

// ---------------------------------------------------------------- type choices

void frmmat::option1_Click(int) {
    auto& data = projectData();
    const double subgradeIndex = data.PavementLayers.SubgradeIndex.number();
    // The handler acts on the one selected option and returns after it.
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        if (!Option1[i]->Value()) continue;
        const MaterialChoice& choice = kSubgradeChoices[i];
        if (choice.takesK) {
            // The caption letter is F for a fine-grained subgrade and G for any other subgrade
            // that takes K.
            const QString kind = choice.code == FineGrained ? "F" : "G";
            showK(Subgrade, "K1-" + kind + " (" + k1Unit() + ") ", "K2-" + kind + "       ");
        } else {
            hideK(Subgrade);
            Label1[Subgrade]->setCaption(" ");
            Label2[Subgrade]->setCaption(" ");
        }
        setLayerMaterial(subgradeIndex, choice.code);
        if (choice.takesK) {
            storeKPair(Subgrade);
        } else {
            // A subgrade type without K leaves a pair of zeros, whatever the boxes held before.
            data.PavementLayers.SubgradeK[0] = 0;
            data.PavementLayers.SubgradeK[1] = 0;
        }
        data.SubgradeMaterialNo = choice.choiceNo;
        return;
    }
}

void frmmat::OPTION2_Click(int) {
    auto& data = projectData();
    for (std::size_t i = 0; i < Option2.size(); ++i) {
        if (!Option2[i]->Value()) continue;
        const MaterialChoice& choice = kBaseChoices[i];
        auto& pair = data.PavementLayers.BaseK;
        if (choice.takesK) {
            showK(BaseLayer, "K1 (" + k1Unit() + ")", "K2");
        } else if (choice.code == BitumenTreatedBase) {
            // The boxes are hidden but still filled. Their Change events store the typed pair
            // without conversion, because the bitumen option is already selected, and the two
            // lines below then overwrite that pair with the constants.
            for (TextBox* box : Text2) box->hide();
            Text2[0]->setText("11");
            Text2[1]->setText("5");
            Label1[BaseLayer]->hide();
            Label2[BaseLayer]->hide();
            pair[0] = kBitumenBaseVb;
            pair[1] = kBitumenBaseVa;
        } else {
            hideK(BaseLayer);
            pair[0] = 0;
            pair[1] = 0;
        }
        data.BaseMaterialNo = choice.choiceNo;
        // The base material is written only when baseLayerIndex yields an index for the current
        // layer count.
        if (const auto base = baseLayerIndex(numLayers())) setLayerMaterial(*base, choice.code);
        return;
    }
}

void frmmat::OPTION3_Click(int) {
    auto& data = projectData();
    // A subbase choice is ignored unless the project's BS AND SBS flag is set.
    if (data.PavementLayers.StructureOption[BsAndSbs].number() == 0) return;
    for (std::size_t i = 0; i < Option3.size(); ++i) {
        if (!Option3[i]->Value()) continue;
        const MaterialChoice& choice = kSubbaseChoices[i];
        if (choice.takesK) {
            showK(SubbaseLayer, "K1 (" + k1Unit() + ")", "K2");
        } else {
            hideK(SubbaseLayer);
        }
        // For a type that takes K the pair is not written here. It is written only when the boxes
        // change or when Next runs.
        setLayerMaterial(numLayers() - 2, choice.code);
        if (!choice.takesK) {
            data.PavementLayers.SubbaseK[0] = 0;
            data.PavementLayers.SubbaseK[1] = 0;
        }
        data.SubbaseMaterialNo = choice.choiceNo;
        return;
    }
}

// ---------------------------------------------------------------- K boxes

void frmmat::Text1_Change(int) { storeKPair(Subgrade); }
void frmmat::TEXT2_Change(int) { storeKPair(BaseLayer); }
void frmmat::Text3_Change(int) { storeKPair(SubbaseLayer); }

// ---------------------------------------------------------------- load and activation

void frmmat::Form_Load() {
    CenterForm(*this);
    SharedState& shared = sharedState();
    // The first load only centers the form and counts; the boxes are filled only from the second
    // load on.
    shared.MatLoadCount = shared.MatLoadCount.number() + 1;
    if (shared.MatLoadCount.number() == 1) return;

    // The stored pairs as they are now: filling a box stores its layer's pair from both boxes.
    auto& layers = projectData().PavementLayers;
    // Copies are taken because filling K1 stores the pair from K1 and the still-stale K2 box,
    // overwriting the stored K2. The copies give the second fill the original value.
    const auto subgradeK = layers.SubgradeK, baseK = layers.BaseK, subbaseK = layers.SubbaseK;
    const auto fill = [this](std::array<TextBox*, 2>& boxes, const std::array<Value, 3>& pair, int i) {
        boxes[i]->setText(i == 0 ? k1Text(pair[0].number()) : k2Text(pair[1].number()));
    };
    const auto selectSubgrade = [&] {
        Option1[subgradeChoiceFor(layerMaterial(layers.SubgradeIndex.number()))]->setValue(true);
    };
    const auto selectBase = [&](double layerIndex) {
        if (const auto c = choiceFor(kBaseChoices, layerMaterial(layerIndex))) Option2[*c]->setValue(true);
    };

    // The structure: the first set flag of "BS ONLY", "FULL AC", "BS AND SBS".
    const auto& flags = layers.StructureOption;
    // Only the first set flag counts. With no flag set, only the subgrade is filled and the layout
    // is left as it is.
    if (flags[BsOnly].number() != 0) {
        layOut(BsOnly);
        // BS ONLY has no subbase, so its stored pair is zeroed.
        layers.SubbaseK[0] = 0;
        layers.SubbaseK[1] = 0;
        for (int i = 0; i < 2; ++i) {
            fill(Text1, subgradeK, i);
            fill(Text2, baseK, i);
        }
        selectSubgrade();
        selectBase(numLayers() - 2);
    } else if (flags[FullAc].number() != 0) {
        layOut(FullAc);
        for (int i = 0; i < 2; ++i) fill(Text1, subgradeK, i);
        selectSubgrade();
    } else if (flags[BsAndSbs].number() != 0) {
        layOut(BsAndSbs);
        for (int i = 0; i < 2; ++i) {
            fill(Text1, subgradeK, i);
            fill(Text2, baseK, i);
            fill(Text3, subbaseK, i);
        }
        selectSubgrade();
        selectBase(numLayers() - 3);
        // The subbase option is selected only when choiceFor finds a match for the stored code, so
        // an unknown code leaves all subbase options clear.
        if (const auto c = choiceFor(kSubbaseChoices, layerMaterial(numLayers() - 2))) Option3[*c]->setValue(true);
    } else {
        for (int i = 0; i < 2; ++i) fill(Text1, subgradeK, i);
        selectSubgrade();
    }
}

void frmmat::Form_Activate() {
    // The pavement form's current options decide the layout here, not the project's flags. BS AND
    // SBS is tested on its own, so it applies even after one of the first two.
    if (structureSelected(BsOnly)) layOut(BsOnly);
    else if (structureSelected(FullAc)) layOut(FullAc);
    if (structureSelected(BsAndSbs)) layOut(BsAndSbs);
}

// ---------------------------------------------------------------- commands

void frmmat::cmdPrint_Click() { printThisForm(*this); }

void frmmat::Command2_Click() {
    Hide();
    // Previous hides this form without checking or storing anything.
    showPavementForm(metric_);
}

void frmmat::Command3_Click() { ExitDataEntry(metric_, DataEntryForm::Materials); }

void frmmat::Command1_Click() {
    const auto none = [](const auto& options) {
        for (const OptionButton* o : options)
            if (o->Value()) return false;
        return true;
    };
    const auto anyEmpty = [](const std::array<TextBox*, 2>& boxes) {
        return boxes[0]->text().isEmpty() || boxes[1]->text().isEmpty();
    };
    // These are read from the pavement form of the same unit system as it stands now.
    const bool bsAndSbs = structureSelected(BsAndSbs), bsOnly = structureSelected(BsOnly),
               fullAc = structureSelected(FullAc);
    // The gaps in the order they are looked for: the type choices, then the K pairs.
    const bool typeMissing = (bsAndSbs && (none(Option2) || none(Option1) || none(Option3))) ||
                             (bsOnly && (none(Option2) || none(Option1))) || (fullAc && none(Option1));
    // The linear subgrade choice takes no K, so its boxes may stay empty.
    const bool subgradeKMissing = !Option1[kSubgradeLinear]->Value() && anyEmpty(Text1);
    // Subbase option 1 and base options 1 and 2 are exempt from the K-box check, and the base
    // boxes are not checked at all for FULL AC.
    const bool gap = typeMissing || subgradeKMissing || (bsAndSbs && !Option3[1]->Value() && anyEmpty(Text3)) ||
                     (!fullAc && !Option2[1]->Value() && !Option2[2]->Value() && anyEmpty(Text2));
    if (gap) {
        // Abandoned for a subgrade K box, the US form keeps a title of its own until the next
        // reset or project load sets it again.
        if (AbandonDataEntry(metric_, DataEntryForm::Materials) && !metric_ && !typeMissing && subgradeKMissing)
            setCaption("Data Entry Form (2/5): Material Types");
        return;
    }
    // All three pairs are stored again, so the project holds the boxes as they stand when Next is
    // pressed.
    storeKPair(Subgrade);
    storeKPair(SubbaseLayer);
    storeKPair(BaseLayer);
    Hide();
    showModelsForm(metric_);
}

// ---------------------------------------------------------------- the step to this form

void showMaterialsForm(bool metric) {
    // The form opens modally, as the metric or the US window according to the flag.
    if (metric) form<frmmat_Metric>().showModal();
    else form<frmmat>().showModal();
}

}  // namespace korvex
