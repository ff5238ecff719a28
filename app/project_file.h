#pragma once
// The project file (.inp): every input of the project as text, one value or one group of
// values per line, read back in the same order.
//
// ProjectFile holds the file's items by name, in file order. A save builds it from the record
// and the few window states the file holds (projectFileToSave), writes it (formatProjectFile,
// saveProjectFile); a load reads it (parseProjectFile, loadProjectFile) and only then stores it
// (applyProjectFile), so a file that cannot be read changes nothing. The window layer fills its
// boxes from the same ProjectFile. A metric save converts the file's items first
// (toMetricUnits). Files hold Windows-1252 and CR LF; reading accepts LF alone too.
#include "app/project_data.h"
#include "app/textfile.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

// An item that a file may or may not hold: nothing when the layout leaves it out (a layer the
// structure does not have, a model the criteria do not call for); otherwise the value, which
// may itself be empty when the file gave it no value.
using FileItem = std::optional<Value>;

struct ProjectFile {
    Value InputMode;
    Value ThicknessIncrement;
    Value PavementTemp, OverlayModulusTemp;
    std::array<Value, 7> TrafficData;
    std::array<Value, 4> SubgradeSeasonFactor, BaseSeasonFactor, TrafficSeasonFactor, SeasonAirTemp, SeasonMonths;
    Value NumLayers;
    std::array<FileItem, 6> LayerModulus, LayerPoisson;    // one line per layer, by layer index
    std::array<FileItem, 6> LayerMaterial;                 // by layer index, 2 up
    FileItem SubgradeMaterialNo, SubbaseMaterialNo, BaseMaterialNo;
    std::array<FileItem, 2> BaseK, SubbaseK, SubgradeK;
    std::array<FileItem, 6> LayerThickness;                // by layer index
    std::array<Value, 2> OldAcMix, OverlayMix;             // as read; always written as 11, 5
    Value CrackIndex;
    Value FatigueCriterion, RuttingCriterion;
    FileItem FatigueModel, RuttingModel;
    FileItem FatigueF1, FatigueF2, FatigueF3, RuttingF4, RuttingF5;
    Value FailureMode;
    Value PaveLoadCount, GenLoadCount, MatLoadCount;
    std::array<Value, 3> StructureOption;                  // 1 selected, 0 not: "BS AND SBS", "BS ONLY", "FULL AC"
    Value ClimaticZone;
    Value SoilClass;
    Value PastTrafficIncluded;
    Value SectionDescription;
    Value RevertFlag;                                      // 1 old asphalt treated as gravel, 2 not
    FileItem GravelModulus;                                // only after the revert flag 1
    Value TempSlope;
    Value EtfPath;
    bool operator==(const ProjectFile&) const = default;
};

// Window states that the file holds in place of record fields.
struct SaveControls {
    std::array<bool, 3> structureSelected{};  // the pavement window's structure options
    bool revertToGravel = false;              // its box "Treat Old AC as Gravel"
};

// The save's normalisation of the model choice, stored into the record: each criterion becomes
// 1 or 0 by its check box on the models window; a model without a value becomes 6 (fatigue) or
// 3 (rutting), the Asphalt Institute models.
void normaliseModelChoice(ProjectData& data, bool fatigueTicked, bool ruttingTicked);

// The file's items from the record as it stands (normalise first). The groups follow the
// layout: the layer lines run from index 0 to SubgradeIndex (to NumLayers - 1 while
// SubgradeIndex has no value), the material, choice-number and
// K-pair lines by NumLayers (3, 4 or 5; none for another count), the thicknesses from 0 to
// NumLayers - 2, and the model block by the criteria and models.
ProjectFile projectFileToSave(const ProjectData& data, const SharedState& shared, const SaveControls& controls);

// The metric save's items: lengths in mm, temperatures in C, moduli and K1 in MPa (the base's
// first K value unchanged for a bitumen-treated base), the dual-tire load, spacing and pressure
// as the metric general-data boxes show them. A converted item without a value becomes the
// conversion of 0.
ProjectFile toMetricUnits(ProjectFile file, bool baseIsBitumen, const std::array<double, 3>& trafficBoxes);

// The texts of the file as the reader gives them back. A text that runs to the end of its line
// (the description, the .ETF path) ends at a line break and loses the blanks and tabs at its
// start: each line break (CR LF, CR or LF) is stored as one blank, then the blanks and tabs at its
// start are left out; an empty text is no value. A typed text among the numbers (a coefficient,
// the gravel modulus) that holds a blank, a tab, a comma or a line break would be read back as
// several items and shift every item after it: it is stored as the number it reads as
// (textfile::val). Every other text is stored as it is, byte for byte.
bool hasLineBreak(const Value& text);
bool startsWithBlank(const Value& text);  // a blank or tab first, once line breaks are blanks
Value storedLineText(const Value& text);
bool splitsAsItem(const Value& text);
Value storedItemText(const Value& text);
// The file with every text in the form it is stored in.
ProjectFile storedForm(ProjectFile file);

// The file's bytes, line by line, its texts in their stored form. A number item without a value
// is written as 0; the description and the .ETF path, as nothing.
std::string formatProjectFile(const ProjectFile& file);

// Writes the file so that an existing file is replaced only by the complete new one.
// Throws textfile::Error.
void saveProjectFile(const std::filesystem::path& path, const ProjectFile& file);

// The largest project file that a load reads: the file holds about a hundred numbers, a
// description and a path, a few kilobytes; a larger file is none.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t{1} << 20;

// Reads the items in file order; the groups whose presence or length depends on earlier items
// are decided from those items. Throws textfile::Error when the file ends early, an item that
// must be a number is not one, or a count, code or option number is not a whole number in the
// range the save writes: design case 0-1, layer count 3-5, material codes 0-5, subgrade,
// subbase and base material numbers 0-3, 0-2 and 0-4, criteria 0-1, fatigue model 0-9,
// rutting model 0-6, failure mode 0-3, climatic zone 0-6, soil class 0-4 (0 where the save
// writes a field without a value); or when a layer's material code is not one the forms can
// leave in its place beside the material numbers (materials::codeProblem). The message names
// the line and the item.
// The coefficients and the gravel modulus come back as text when they are not numbers. The
// description and the .ETF path run to the end of their lines, commas included.
ProjectFile parseProjectFile(std::string bytes);
ProjectFile loadProjectFile(const std::filesystem::path& path);

// Stores what the load reads into the record: every item the file holds; SubgradeIndex :=
// NumLayers - 1; both mix pairs (11, 5) whatever was read; with one criterion, the other
// criterion's model 6 or 3; the gravel modulus 0 without the revert flag 1; the structure
// flags into StructureOption; the load counters, PastTrafficIncluded and EtfPath into the
// shared state. Items the file does not hold keep their values. What the windows that a load
// fills do on top of this (their change handlers) is theirs.
void applyProjectFile(const ProjectFile& file, ProjectData& data, SharedState& shared);
