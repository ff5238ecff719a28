#pragma once
// The engine's input file PAVE.DAT: its layout, the checks made while it is written, and the
// presets the single-location run makes before writing it.
//
// Every value is written in US customary units. Each checked value is checked just before it
// is written; a failed check shows its message through the running window's INPUTERROR, which
// answers OK (1) or Cancel (2). A counted error deletes the file, so the engine never reads a
// file whose values were refused.
#include "app/project_data.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace run {

// The file's name in the program's folder, where the engine reads it.
inline constexpr const char* kEngineInputFile = "PAVE.DAT";

// The state of the window controls the file repeats (rather than values of ProjectData).
struct EngineInputControls {
    bool oldAcAsGravel = false;            // "Treat Old AC as Gravel" ticked
    std::array<bool, 3> structure{};       // "BS AND SBS", "BS ONLY", "FULL AC" selected
    bool fatigueCriterion = false;         // "Failure Controlled by Fatigue" ticked
    bool ruttingCriterion = false;         // "Failure Controlled by Rutting In Subgrade" ticked
};

// The values that belong to one location. The single-location run takes them from the project;
// a multiple-location run puts each location's own values in their place.
struct LocationValues {
    Value pavementTemp;                    // F, line 3
    std::array<Value, 6> modulus;          // ksi by layer index; 1 and up are used (the overlay's is the project's)
    std::array<Value, 6> thickness;        // in by layer index; 1 and up are used
    std::array<std::array<Value, 2>, 2> mixLines;  // the two mix lines: Vb %, Va %
};

// The project's own values, with 11 and 5 on both mix lines.
LocationValues singleLocationValues(const ProjectData& data);

// The values of location k (1-based) of the loaded moduli-and-thickness records, with the
// project's overlay and old-asphalt mixes on the mix lines.
LocationValues recordLocationValues(const ProjectData& data, const SharedState& shared, int k);

// Which checks the writing makes. A single location checks every layer's modulus and the
// overlay's Poisson's ratio and wants the months to make a year. A location of the records checks
// the thickness increment, the minimum overlay thickness and the record's thicknesses instead,
// takes record moduli as they are (only a missing one is refused), and warns only when the months
// add up to nothing.
enum class CheckProfile { SingleLocation, RecordLocation };

// Shows a message as the running window's INPUTERROR does and returns the answer: 1 OK, 2 Cancel.
using InputErrorFn = std::function<int(const std::string& message)>;
inline constexpr int kInputErrorCancel = 2;

// The file's text as it would be written, with the count of counted errors and whether a Cancel
// stopped the writing. Changes data where the file says so: the two failure criteria take the
// check boxes' state, and the coefficients of a criterion that is off become 0.
struct EngineInputText {
    std::string bytes;
    int errors = 0;
    bool stopped = false;
};
EngineInputText buildEngineInput(ProjectData& data, const EngineInputControls& controls,
                                 const LocationValues& location, const InputErrorFn& inputError,
                                 CheckProfile profile = CheckProfile::SingleLocation);

enum class WriteOutcome {
    Written,        // the file is complete
    InputErrors,    // values were refused; the file is deleted
    FileError,      // the file could not be written; fileError says why
};
struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    int errors = 0;
    std::string fileError;
};
// Why the file could not be written, as the run's error box tells the user.
std::string engineInputFileErrorText(const WriteResult& result);

// Writes the file (file = the program's folder / kEngineInputFile), or deletes it when a counted
// error occurred, so that no earlier run's input is left in its place.
WriteResult WriteEngineInput(const std::filesystem::path& file, ProjectData& data,
                             const EngineInputControls& controls, const LocationValues& location,
                             const InputErrorFn& inputError, CheckProfile profile = CheckProfile::SingleLocation);

// ---------------------------------------------------------------- presets of the run

// A three-layer ("FULL AC") section gets its base factors here: 0 in every season, or, when its
// old asphalt is treated as gravel, the gravel factors of the selected climatic zone.
// Sections with a base keep theirs.
void presetBaseFactors(ProjectData& data, bool fullAc, bool oldAcAsGravel, int zoneOption);

// The metric run's conversion of those three texts into lb, in and psi in TrafficData(0..2):
// the leading number of each text, 0 when there is none.
void convertMetricTireData(ProjectData& data, const std::array<std::string, 3>& texts);

}  // namespace run
