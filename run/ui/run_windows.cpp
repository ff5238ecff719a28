/*
 * Reads the check boxes and option buttons of the pavement, models and general-data forms of one
 * unit system into a run::RunForms. For the metric windows it also copies the three tire boxes as
 * raw text.
 */
#include "run/ui/run_windows.h"

#include "input/ui/frmgen.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"

namespace korvex {

run::RunForms readRunForms(bool metric) {
    run::RunForms f;
    const frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    const frmmodels& models = twin<frmmodels, frmmodels_Metric>(metric);
    f.controls.oldAcAsGravel = pave.revertogravel->Value() == CheckBox::Checked;
    // The three structure buttons are copied as they stand, whichever of them is on.
    for (std::size_t i = 0; i < 3; ++i) f.controls.structure[i] = pave.Option1[i]->Value();
    f.controls.fatigueCriterion = models.Check1->Value() == CheckBox::Checked;
    f.controls.ruttingCriterion = models.Check2->Value() == CheckBox::Checked;
    // 0 to 5 the zones, 6 OTHER; -1 when none is chosen.
    const FRMGEN& general = twin<FRMGEN, FRMGEN_Metric>(metric);
    // The first zone button that is on wins; the loop stops there.
    for (std::size_t i = 0; i < general.ZONE.size(); ++i)
        if (general.ZONE[i]->Value()) {
            f.zoneOption = static_cast<int>(i);
            break;
        }
    // Only the metric windows fill metricTireTexts; for US units they keep RunForms' defaults.
    if (metric)
        for (std::size_t i = 0; i < 3; ++i) f.metricTireTexts[i] = general.Text1[i]->text().toStdString();
    return f;
}

}  // namespace korvex
