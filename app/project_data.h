#pragma once
// The project's data: every input of the current project (ProjectData), and beside it the
// program's shared working state and the results of the runs (SharedState). One instance of
// each lives for the whole run of the program: projectData() and sharedState().
//
// Every field is a Value and starts empty: it reads as 0 or "" until something stores into it.
// Fields keep the names the windows and files use; arrays keep their declared bounds (index 0
// up to the bound shown), and elements beyond the used range exist and are never read.
// Values are held in US customary units (lb, in, psi, ksi, F); see app/units.h.
#include "app/value.h"

#include <array>
#include <cstddef>
#include <vector>

// Layer index: 0 overlay, 1 old asphalt concrete, 2 base, 3 subbase; the subgrade takes
// NumLayers - 1.
enum LayerIndex : int { Overlay = 0, OldAsphalt = 1, Base = 2, Subbase = 3 };
// Season index of every input array (the result arrays number them 1 to 4).
enum Season : int { Winter = 0, Spring = 1, Summer = 2, Fall = 3 };
// UnitSystem values.
enum UnitSystemChoice : int { UsCustomary = 1, Metric = 2 };

// A two-dimensional array of values with bounds 0..rows-1 and 0..cols-1; indexing outside the
// bounds throws std::out_of_range.
class ValueGrid {
public:
    ValueGrid() = default;
    ValueGrid(std::size_t rows, std::size_t cols) { resize(rows, cols); }
    // New bounds, every element empty.
    void resize(std::size_t rows, std::size_t cols);
    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return cols_; }
    Value& operator()(std::size_t r, std::size_t c) { return cells_.at(index(r, c)); }
    const Value& operator()(std::size_t r, std::size_t c) const { return cells_.at(index(r, c)); }
    bool operator==(const ValueGrid&) const = default;

private:
    std::size_t index(std::size_t r, std::size_t c) const;
    std::size_t rows_ = 0, cols_ = 0;
    std::vector<Value> cells_;
};

// ---------------------------------------------------------------- ProjectData

struct PavementLayersRecord {
    Value NumLayers;                          // 5 "BS AND SBS", 4 "BS ONLY", 3 "FULL AC"
    Value SubgradeIndex;                      // NumLayers - 1
    std::array<Value, 3> StructureOption;     // states of the structure buttons; nonzero = selected
    std::array<Value, 6> LayerModulus;        // ksi, by layer index
    std::array<Value, 6> LayerPoisson;
    std::array<Value, 6> LayerThickness;      // in; element 0 the minimum overlay thickness
    std::array<Value, 6> LayerMaterial;       // 0 linear, 2 granular, 3 fine, 4 cement-, 5 bitumen-treated
    std::array<Value, 3> SubgradeK;           // K1 (ksi), K2
    std::array<Value, 3> BaseK;               // K1 (ksi), K2; Vb %, Va % for a bitumen-treated base
    std::array<Value, 3> SubbaseK;            // K1 (ksi), K2
    bool operator==(const PavementLayersRecord&) const = default;
};

// Five arrays by Season (0..3 used).
struct SeasonDataRecord {
    std::array<Value, 5> SubgradeSeasonFactor;
    std::array<Value, 5> BaseSeasonFactor;
    std::array<Value, 5> TrafficSeasonFactor;
    std::array<Value, 5> SeasonAirTemp;       // F
    std::array<Value, 5> SeasonMonths;        // the four sum to 12
    bool operator==(const SeasonDataRecord&) const = default;
};

struct ModelChoiceRecord {
    Value FatigueCriterion;                   // 0/1
    Value RuttingCriterion;                   // 0/1
    Value FatigueModel;                       // 0..9, 9 user-defined
    Value RuttingModel;                       // 0..6, 6 user-defined
    Value FatigueF1, FatigueF2, FatigueF3;    // number, or the box's text
    Value RuttingF4, RuttingF5;
    bool operator==(const ModelChoiceRecord&) const = default;
};

// TrafficData elements (0..6 used).
enum TrafficIndex : int {
    DualTireLoad = 0,     // lb (kN in the metric system until a metric run converts it)
    DualTireSpacing = 1,  // in (mm)
    TirePressure = 2,     // psi (kPa)
    FutureEsals = 3,
    PastEsals = 4,
    NewAcShiftFactor = 5,
    OldAcShiftFactor = 6,
};

struct ProjectData {
    PavementLayersRecord PavementLayers;
    SeasonDataRecord SeasonData;
    std::array<Value, 8> TrafficData;
    ModelChoiceRecord ModelChoice;
    // Which button of each materials group is selected, numbered from 1.
    Value SubgradeMaterialNo;                 // 1 "FINE", 2 "GRANULAR", 3 "LINEAR"
    Value BaseMaterialNo;                     // 1 "GRANULAR", 2 "GRAN. (LINEAR)", 3 "CEMENT T.B.", 4 "BITUMEN T.B."
    Value SubbaseMaterialNo;                  // 1 "GRANULAR", 2 "GRAN. (LINEAR)"
    std::array<Value, 7> ZoneOption;          // zone buttons: zones 1..6, (6) "OTHER"
    std::array<Value, 5> SoilClassOption;     // soil-class buttons, 0..3 used
    Value InputMode;                          // 0 single location, 1 multiple locations
    Value ClimaticZone;                       // 1..6, 0 "OTHER"
    Value SoilClass;                          // 1..4, 0 none
    Value CrackIndex;
    Value SectionDescription;                 // text
    Value ThicknessIncrement;                 // in
    Value PavementTemp;                       // F
    Value OverlayModulusTemp;                 // F
    Value GravelModulus;                      // ksi, number or the box's text
    Value FailureMode;                        // 1..3
    Value TempSlope;                          // |b| of E^0.35 = a + b T
    std::array<Value, 3> OverlayMix;          // Vb %, Va %: always (11, 5)
    std::array<Value, 3> OldAcMix;            // Vb %, Va %: always (11, 5)
    bool operator==(const ProjectData&) const = default;
};

// ---------------------------------------------------------------- results of the runs

struct OverlayResultRecord {
    Value OverlayThickness;                   // in
    Value Dama1, Dama2, Dama3, Dama4, Dama22;
    bool operator==(const OverlayResultRecord&) const = default;
};

// The four critical points of a single-location run; season arrays indexed 1..4.
struct StrainResultRecord {
    Value DepthZ1, DepthZ2, DepthZ3, DepthZ4;                       // in
    std::array<Value, 5> StrainEt1, StrainEt2, StrainEt3, StrainEc;  // microstrain
    std::array<Value, 5> LifeNf1, LifeNf2, LifeNf3, LifeNr;          // ESALs
    bool operator==(const StrainResultRecord&) const = default;
};

// Per location of a multiple-location run, locations from 1 (element 0 never written). The
// arrays are sized by their writers: the records of the moduli-and-thickness file when it is
// read, the results at a run's first location; LocSeasonModuli has a fixed size.
inline constexpr std::size_t kMaxLocations = 250;
struct LocationResultsRecord {
    std::vector<Value> LocTemperature, LocMilePost;                 // (location)
    ValueGrid LocModulus, LocThickness;                             // (layer, location)
    std::vector<Value> LocOverlay, LocDama1, LocDama2, LocDama3, LocDama4, LocDama22;  // (location)
    std::vector<Value> LocDepthZ1, LocDepthZ2, LocDepthZ3, LocDepthZ4;                 // (location)
    ValueGrid LocStrainEt1, LocStrainEt2, LocStrainEt3, LocStrainEc;                   // (season, location)
    ValueGrid LocLifeNf1, LocLifeNf2, LocLifeNf3, LocLifeNr;                           // (season, location)
    // (layer 0..5)(season 0..5, location 0..250), ksi.
    std::array<ValueGrid, 6> LocSeasonModuli = seasonModuliArrays();
    bool operator==(const LocationResultsRecord&) const = default;

private:
    static std::array<ValueGrid, 6> seasonModuliArrays();
};

// ---------------------------------------------------------------- shared working state

struct SharedState {
    // Working values of the application shell.
    Value UnitSystem;                         // UnitSystemChoice once chosen
    Value InputFilePath;                      // project file last loaded
    Value SavedFileTitle;                     // title of the project file last saved
    Value OpenedFileTitle;                    // title of the project file last opened
    Value InputErrorAnswer = 0;               // 1 OK, 2 Cancel
    Value NewEtfLayers;                       // 1..3 layers choice, 4 cancelled
    Value NewEtfHeader;
    std::array<Value, 2> NewCallCount = {0, 0};  // by main window: [0] US, [1] metric

    // Other shared state.
    Value PastTrafficIncluded;                // 0/1
    Value PaveLoadCount, GenLoadCount, MatLoadCount;
    std::array<Value, 5> ModulusAccepted;     // by layer index 0..4
    Value EtfPath;                            // moduli-and-thickness file, without extension
    // The moduli-and-thickness file whose records are loaded, without extension: EtfPath, or the
    // file a run with another file read. Empty when no records are loaded or their file is unknown.
    Value LoadedEtfPath;
    Value NumLocations;
    // Locations of the last multiple-location run whose results were all read (1..count hold
    // results); 0 when records are loaded anew or the data are reset.
    Value CompletedLocations = 0;
    // 1 when the last multiple-location run stopped before its last location (an input error or a
    // run error at a location, the first one too): the locations it completed, if any, are not a
    // finished run's results. 0 once a run starts, when records are loaded anew or the data reset.
    Value RunStoppedPartWay = 0;
    Value EtfLayerCount, EtfHeaderSecond;
    Value ReportFileTitle;
    Value ZonePath;
    Value RelationshipName, TempIntercept;
    Value EditFirstLayer, EditLastLayer;
    Value OutputPage;
    Value StationIndex;
    // 1 once a metric run has converted TrafficData(0..2) into lb, in and psi; the metric
    // general-data form clears it when it stores its metric boxes again, or when it converts the
    // three back to kN, mm and kPa before it refills its boxes.
    Value TrafficInUsUnits;

    // Results of the runs.
    OverlayResultRecord OverlayResult;
    StrainResultRecord StrainResult;
    LocationResultsRecord LocationResults;

    bool operator==(const SharedState&) const = default;
};

// ---------------------------------------------------------------- the instances

// The one ProjectData and the one SharedState of the program, as they are at start-up until
// something writes them.
ProjectData& projectData();
SharedState& sharedState();

// Whether TrafficData(0..2) hold lb, in and psi for the windows and reports of a unit system:
// always in US units; in metric units only while the last metric run left them converted.
inline bool trafficInUsUnits(const SharedState& s, bool metric) { return !metric || s.TrafficInUsUnits.number() == 1; }

// Puts both back to their start-up state (for tests, which share one process).
void restoreStartUpState();

// What a main window sets when it is created: "BS AND SBS" selected (-1), five layers, past
// traffic included.
void applyMainWindowStartValues(ProjectData& data, SharedState& shared);

// Defaults that the reset writes.
inline constexpr std::array<double, 7> kUsTrafficDefaults = {4500, 13.5, 80, 0, 0, 18.4, 4};
inline constexpr std::array<double, 7> kMetricTrafficDefaults = {20.016, 342.9, 551.6, 0, 0, 18.4, 4};
inline constexpr double kDefaultTempSlope = 0.12692;
inline constexpr int kMixBitumenVolume = 11;  // Vb %, of OverlayMix and OldAcMix
inline constexpr int kMixAirVoids = 5;        // Va %
