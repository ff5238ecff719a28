#pragma once
// The steps between the data-entry forms. Each is defined beside the form it opens, so a
// form only needs this header to pass on to the next one; `metric` picks the twin.
namespace korvex {

void showPavementForm(bool metric);      // form 1 of 5 (frmpave, frmpave_Metric)
void showMaterialsForm(bool metric);     // form 2 of 5 (frmmat, frmmat_Metric)
void showModelsForm(bool metric);        // form 3 of 5 (frmmodels, frmmodels_Metric)
void showGeneralDataForm(bool metric);   // form 4 of 5 (FRMGEN, FRMGEN_Metric)
void showTemperatureAdjustmentForm(bool metric);  // form 5 of 5 (tempadj, tempadj_Metric)

}  // namespace korvex
