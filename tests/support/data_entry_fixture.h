#pragma once
// Data-entry forms 1 to 4 of either unit system filled through their controls, as an engineer
// leaves them complete: a structure, every box of the pavement form, a failure mode, a type and
// both K boxes for every layer, the fatigue criterion, and the general data with a full grid.
// Tests then take one thing away.
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "tests/support/modal_step.h"

namespace korvex::testing {

struct DataEntryForms {
    bool metric;
    frmpave& pave() const { return twin<frmpave, frmpave_Metric>(metric); }
    frmmat& mat() const { return twin<frmmat, frmmat_Metric>(metric); }
    frmmodels& models() const { return twin<frmmodels, frmmodels_Metric>(metric); }
    FRMGEN& gen() const { return twin<FRMGEN, FRMGEN_Metric>(metric); }
};

// structure: 0 "BS AND SBS", 1 "BS ONLY", 2 "FULL AC".
inline DataEntryForms fillCompleteForms(bool metric, int structure) {
    DataEntryForms f{metric};
    frmpave& p = f.pave();
    p.Option1[static_cast<std::size_t>(structure)]->setValue(true);
    for (TextBox* b : {p.Text4, p.Text5, p.Text6}) b->setText("2");
    for (std::size_t i = 0; i < 5; ++i) {
        p.Text1[i]->setText("300");
        p.Text2[i]->setText(".35");
    }
    for (TextBox* b : p.Text3) b->setText("4");
    p.Option2->setValue(true);

    frmmat& m = f.mat();
    m.Option1[0]->setValue(true);
    m.Option2[0]->setValue(true);
    m.Option3[0]->setValue(true);
    for (auto* row : {&m.Text1, &m.Text2, &m.Text3})
        for (TextBox* b : *row) b->setText("3");

    f.models().Check1->setValue(CheckBox::Checked);

    FRMGEN& g = f.gen();
    g.Text1[3]->setText("1000000");
    g.Text1[5]->setText("18.4");
    g.Text1[6]->setText("4");
    for (auto* row : {&g.Text2, &g.Text3, &g.Text4, &g.Text5, &g.Text6})
        for (TextBox* b : *row) b->setText("3");
    return f;
}

}  // namespace korvex::testing
