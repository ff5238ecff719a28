#pragma once
// Leaving the data entry from forms 1 to 4 (pavement, materials, models, general data) of either
// unit system: the completeness check of the four forms, the Exit command that keeps complete data
// or abandons the entry after two confirmations, and the abandon that a Next finding a gap offers.
// An abandon hides the form and puts every input back to its defaults.
#include <QString>
#include <optional>

namespace korvex {

// The four data-entry forms that can be left, by their number in the sequence.
enum class DataEntryForm { Pavement = 1, Materials = 2, Models = 3, GeneralData = 4 };

// The first gap found: the form it lies in, the question put to the engineer and the loss
// warning that follows a Yes.
struct DataEntryGap {
    int formNo = 0;
    QString question;
    QString warning;
    bool operator==(const DataEntryGap&) const = default;
};

// Whether forms 1 to 4 of one unit system hold every value the engineer has to supply, as the
// Exit of `caller` judges them (only the pavement form's Exit looks at the gravel modulus). Reads
// the controls only: a box is empty only at the empty text. Nothing, when complete.
std::optional<DataEntryGap> CheckDataComplete(bool metric, DataEntryForm caller);

// The Exit button of `form`: hides it when the data are complete (and, on the models and
// general-data forms, their own coefficients or months pass); otherwise asks twice and on two
// Yes hides it and resets every input.
void ExitDataEntry(bool metric, DataEntryForm form);

// A Next that found a gap in `form` (pavement, materials or general data): Retry goes back to the
// form; Cancel and then Yes hide it and reset every input (form 4 keeps its grid's texts).
// True when the data entry was abandoned.
bool AbandonDataEntry(bool metric, DataEntryForm form);

}  // namespace korvex
