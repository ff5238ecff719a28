#pragma once
// The reset of all inputs: puts the project's data and the six data-entry windows of one unit
// system (the design-case window, the pavement, materials, models and general-data forms and the
// temperature adjustment form) back to their defaults, so that the engineer starts from an empty
// project. Every control is written through the control, so its handler runs as for the user's
// own change; a window not created yet is created hidden (its Form_Load first). The reset shows
// and hides no window and asks nothing.
namespace korvex {

// What a caller's reset leaves out or adds.
enum class ResetVariant {
    Full,            // the whole reset
    NewProject,      // New: empty fatigue shift factor boxes, the model frames hidden, OldAcMix left to New
    KeepSeasonGrid,  // leaving form 4: the twenty boxes of its seasonal grid keep their texts
};

// The whole reset for the US customary windows, or for their metric twins.
void ResetAllData(bool metric);
void ResetAllDataWith(bool metric, ResetVariant variant);

}  // namespace korvex
