#pragma once
// Readers of the engine's output files in the program's folder: OLAY.TMP (the overlay and its
// damage ratios), LIFE.OUT (critical strains and allowable repetitions) and RESULTS.OUT (the
// final seasonal layer moduli). Each either reads the whole of what the run needs or reports
// that it cannot; nothing is stored from a file that is not complete.
#include "app/project_data.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace run {

inline constexpr const char* kOverlayFile = "OLAY.TMP";
inline constexpr const char* kLifeFile = "LIFE.OUT";
inline constexpr const char* kModuliFile = "RESULTS.OUT";

inline constexpr const char* kDamageNotReported = "DAMAGE RATIOS CAN NOT BE REPORTED";
inline constexpr const char* kRunErrorCaption = "RUN ERROR";
inline constexpr const char* kStrainsUnreadable =
    "The strains of the last run cannot be read from LIFE.OUT. Please run the analysis again.";
inline constexpr const char* kModuliUnreadable =
    "The seasonal moduli of the last run cannot be read from RESULTS.OUT. Please run the analysis again.";

// The largest output file that is read: the engine writes a few hundred bytes to each; a larger
// file, like a missing one, is no output of a run. Every number of the three files is a
// single-precision value: a number beyond that range counts as no number.
inline constexpr std::size_t kMaxOutputFileBytes = std::size_t{64} << 10;

// Why an output of the last engine call is still in place, for the user; `why` is the system's
// reason. Both runs delete the outputs before they call the engine.
std::string outputNotDeletedText(const char* file, const std::string& why);

// ---------------------------------------------------------------- OLAY.TMP

enum class OutputProblem { None, Missing, Short, NotNumber };

struct OverlayRead {
    std::optional<OverlayResultRecord> result;  // the six values, when all six are numbers
    std::string problem;                        // why not, in the user's words
    OutputProblem kind = OutputProblem::None;
};
// Thickness (in), Dama1, Dama2, Dama3, Dama4, Dama22 from the file's first line.
OverlayRead readOverlayResult(const std::filesystem::path& file);

// Why an output that could not be read as a whole failed: missing, a field that is no number,
// or else the wrong count of values.
OutputProblem outputProblem(const std::filesystem::path& file);

// ---------------------------------------------------------------- LIFE.OUT

// What decides which groups the engine wrote for each season: the overlay's and the past
// damage as OLAY.TMP shows them, and the material of the layer below the old asphalt.
struct LifeGroups {
    bool overlay;        // overlay thickness > 0.05 in
    bool oldAsphalt;     // past damage < 1
    bool bitumenBase;    // past damage < 1 and a bitumen-treated base
};
LifeGroups lifeGroups(const OverlayResultRecord& overlay, const Value& baseMaterial);

// Reads the records the groups call for, season by season, into a cleared StrainResult. The file
// must hold exactly those records (three numbers each); otherwise nothing is returned.
std::optional<StrainResultRecord> readStrainResult(const std::filesystem::path& file, const LifeGroups& groups);

// The read-back of "Show Strains": reads LIFE.OUT of the folder by the current overlay result and
// the base material of the project and, when it succeeds, stores it in StrainResult. False when
// the file cannot be read as the run wrote it; StrainResult is then as it was.
bool readBackStrains(const std::filesystem::path& folder, const ProjectData& data, SharedState& shared);


// ---------------------------------------------------------------- RESULTS.OUT

// Final moduli (psi) by season 0..3 (Winter to Fall) and layer index 0..NumLayers - 1.
struct SeasonModuli {
    int layers = 0;
    std::array<std::array<double, 6>, 4> psi{};
};
// The file must hold four lines of `layers` numbers each.
std::optional<SeasonModuli> readSeasonModuli(const std::filesystem::path& file, int layers);

}  // namespace run
