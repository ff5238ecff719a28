#pragma once
// The moduli-and-thickness file (.ETF): per location along a road the pavement temperature at
// the test (F), the mile post, the moduli of the m existing layers from the old asphalt down to
// the subgrade (ksi) and the thicknesses of the m - 1 layers above the subgrade (in).
//
// Layout: the layer count m (2, 3 or 4) and a header text on the first line, then one record of
// 2m + 1 items per location; items are separated by blanks, tabs, commas or line ends, and a
// record may run over several lines or share one with others. The design-case window and the
// multiple-location runs read it with this one parser.
#include "app/project_data.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace run {

inline constexpr const char* kEtfLoaded = "Note: The file is successfully loaded";
inline constexpr const char* kEtfIncorrect = "Incorrect .ETF file. Please check and ReLoad";
inline constexpr const char* kEtfCannotOpen = "Can't open the file";
// The title of the open dialogs that choose such a file.
inline constexpr const char* kEtfDialogTitle = "Open etf. File";

// The largest moduli-and-thickness file that is read: a record of a location takes about a
// hundred bytes, so 250 locations take tens of kilobytes; a larger file is none.
inline constexpr std::size_t kMaxEtfFileBytes = std::size_t{2} << 20;

struct EtfFile {
    int layerCount = 0;                       // m
    Value header;                             // the header text
    std::vector<std::vector<Value>> records;  // 2m + 1 items each; an empty field has no value
};

enum class EtfProblem {
    None,
    CannotOpen,   // the file cannot be read: missing, not a regular file, or larger than kMaxEtfFileBytes
    Incorrect,    // not a layer count of 2, 3 or 4, an item that is not a number, or not whole records
};

struct EtfRead {
    EtfProblem problem = EtfProblem::None;
    EtfFile file;        // complete only when problem is None
    std::string detail;  // what is wrong, for the developer
};

EtfRead parseEtf(std::string bytes);
EtfRead readEtf(const std::filesystem::path& path);

// Puts a read file into the project: EtfLayerCount, EtfHeaderSecond, NumLocations, NumLayers
// (m + 1) and the location arrays, created anew with locations 1 to NumLocations (element 0
// and the overlay's layer row stay empty). SubgradeIndex is left as it is. LoadedEtfPath is
// cleared: the caller names the file the records came from.
void storeEtf(const EtfFile& file, ProjectData& data, SharedState& shared);

// The chosen path less its last four characters: C:\data\route.etf gives C:\data\route.
std::string etfPathText(const std::string& chosenPath);

enum class EtfLoadOutcome { Loaded, Rejected, CannotOpen };

// Reads the chosen file and, only when it is a correct file, stores it and sets EtfPath; a
// rejected or unreadable file leaves every value as it was. The message to show is
// etfLoadMessage(outcome).
EtfLoadOutcome loadEtfFile(const std::string& chosenPath, ProjectData& data, SharedState& shared);
const char* etfLoadMessage(EtfLoadOutcome outcome);

}  // namespace run
