#pragma once
// CALCORE, the analysis engine: one static EngineState and the steps that work on it.
//
// Numbering follows the engine's own: layers 1 (overlay) to layerCount (subgrade), seasons
// 1 (Winter) to 4 (Fall), integration points 1 to 240, intervals 1 to 40. Every such array
// is one longer than its count and element 0 is not used.
//
// Inputs, seasonal moduli, stresses, strains and lives are 32-bit reals; the integration
// points, Bessel values and layer coefficients of the solver are 64-bit reals.
#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace calcore {

inline constexpr int kMaxLayers = 5;
inline constexpr int kSeasonCount = 4;
inline constexpr int kIntervalCount = 40;                      // intervalCount
inline constexpr int kHankelPointCount = 6 * kIntervalCount;   // hankelPointCount
inline constexpr int kBreakPointCount = 42;                    // breakPoints filled 1..42
inline constexpr int kMaxPoints = 10;                          // analysis points of one solver call
inline constexpr int kMaxEvaluations = 2 * kMaxPoints;         // a point on an interface counts twice

inline constexpr float kNoOverlayThickness = 0.02f;   // the nominal overlay of the no-overlay trial
inline constexpr float kThickestOverlay = 99.995f;    // from here on OLAY.TMP shows asterisks
// The design trials one call may make: twice the 1,000 trials an increment of 0.1 in. (the
// smallest the pavement form takes) needs from no overlay to the thickest overlay, which leaves
// room for the no-overlay trial and the restart after a revert to gravel.
inline constexpr int kMaxDesignTrials = 2 * 1000;
inline constexpr float kNoFailureLife = 1.0E12f;      // life of a mode whose criterion is off

// Arrays numbered from 1 to N.
template <class T, int N> using Numbered = std::array<T, N + 1>;
using SeasonValues = Numbered<float, kSeasonCount>;
using LayerValues = Numbered<float, kMaxLayers>;

struct EngineSeason {
  float subgradeFactor = 0, baseFactor = 0, trafficFactor = 0, airTemp = 0, months = 0;
};

inline constexpr const char* kLabelAsphalt = "AC  ";
inline constexpr const char* kLabelBase = "BS  ";
inline constexpr const char* kLabelTreatedBase = "BTB ";
inline constexpr const char* kLabelSubbase = "SBS ";
inline constexpr const char* kLabelSubgrade = "SG  ";

struct EngineLayer {
  float modulus = 0;    // ksi as read
  float poisson = 0;
  float thickness = 0;  // in.; layer 1: the overlay thickness under analysis
  int typeCode = 0;     // 0 linear, 1 asphalt, 2 granular, 3 fine-grained, 4 gravel, 5 bitumen-treated
  std::string label = "    ";
  float k1 = 0;         // ksi
  float k2 = 0;
  SeasonValues seasonModulus{};  // psi
  SeasonValues seasonK2{};
};

// Integration points and Bessel values of one load radius and radial offset. They depend on
// nothing else, so the few pairs of one engine call are kept and their Bessel values are
// computed once, interval by interval as far as the analysis points need them.
struct HankelTable {
  float loadRadius = -1, offset = -1;  // key; -1: unused slot
  float scaleRadius = 0;
  int quietIntervals = 2;
  int readyIntervals = 0;  // Bessel values are valid for intervals 1..readyIntervals
  Numbered<double, kHankelPointCount> hankelParameter{};
  Numbered<double, kIntervalCount> halfWidth{};
  Numbered<double, kHankelPointCount> besselJ0AtOffset{}, besselJ1AtOffset{}, besselJ1AtRadius{};
};

// The parts of an interface matrix that do not depend on the integration point.
struct InterfaceConstants {
  double upperPoisson = 0, lowerPoisson = 0;
  double r = 0, r1 = 0;  // R = E_i (1 + nu_i+1) / (E_i+1 (1 + nu_i)), R - 1
  double p2 = 0, p4 = 0, q1Constant = 0;
  double upperDiagonal = 0, lowerDiagonal = 0;  // 4 nu_i - 3 - R, (4 nu_i+1 - 3) R - 1
  double depth = 0, thickness = 0;              // of the interface, of the layer above it
};

// Layer coefficients of one layered system at the integration points of one HankelTable,
// computed interval by interval as far as the analysis points need them and shared by all
// points (and by later solver calls with the same system and table).
struct CoefficientSet {
  float loadRadius = -1, offset = -1;  // the HankelTable
  int layerCount = 0;                  // 0: unused slot
  LayerValues modulus{}, poisson{};
  Numbered<float, kMaxLayers - 1> interfaceDepth{};
  Numbered<InterfaceConstants, kMaxLayers - 1> interfaces{};
  int readyIntervals = 0;
  Numbered<std::array<double, kMaxLayers + 1>, kHankelPointCount> coefA{}, coefB{}, coefC{}, coefD{};
};

// A call uses three tables (the stress iteration's load at offset 0, one tire at offset 0 and at
// the tire spacing). A trial with past traffic makes 8 coefficient sets in its past-traffic
// pass and 16 in the thin-overlay sub-analysis before its future-traffic pass reuses the 8.
inline constexpr int kHankelTableSlots = 4;
inline constexpr int kCoefficientSetSlots = 32;

// The layered elastic solver's own state.
struct SolverState {
  Numbered<double, kBreakPointCount> breakPoints{};
  float loadRadius = 0;
  Numbered<float, kMaxLayers - 1> interfaceDepth{};
  LayerValues scaleProduct{};
  int pointLayer = 1;
  bool onInterface = false;
  float pointNumber = 1.0f;
  int offsetIndex = 1;   // which of radialOffset is being evaluated
  float offset = 0;      // its value
  int currentPoint = 1;  // which of pointDepth is being evaluated
  float pointVerticalStress = 0, pointRadialStress = 0, pointTangentialStress = 0, pointShearStress = 0;
  float pointVerticalDisplacement = 0, pointRadialDisplacement = 0;
  // Vertical and radial stress of each point's last evaluation (the stress iteration reads these).
  Numbered<float, kMaxPoints> evaluatedVerticalStress{}, evaluatedRadialStress{};
  // The kept tables and coefficient sets (allocated once, with the state).
  std::vector<HankelTable> tables = std::vector<HankelTable>(kHankelTableSlots);
  std::vector<CoefficientSet> coefficientSets = std::vector<CoefficientSet>(kCoefficientSetSlots);
  int nextTableSlot = 0, nextCoefficientSlot = 0;
  long solveCount = 0;                  // calls of SolveLayeredSystem so far
  bool groupChainTerms = true;          // false: the chain's terms are always summed one by one
  HankelTable* table = nullptr;         // of the current offset
  CoefficientSet* coefficients = nullptr;
};

struct EngineState {
  // ---- read from PAVE.DAT
  float gravelModulus = 0, thicknessIncrement = 0, pavementTempRef = 0, overlayTempRef = 0;
  float tireLoad = 0, tireSpacing = 0, tirePressure = 0, futureEsals = 0, pastEsals = 0;
  float shiftFactorNew = 0, shiftFactorOld = 0;
  Numbered<EngineSeason, kSeasonCount> seasons{};
  int layerCount = 0;
  Numbered<EngineLayer, kMaxLayers> layers{};
  std::array<float, 2> overlayMix{}, oldAcMix{}, treatedBaseMix{};
  float crackIndex = 0;
  float fatigueModel = 0, ruttingModel = 0, fatigueCriterion = 0, ruttingCriterion = 0;
  float fatigueF1 = 0, fatigueF2 = 0, fatigueF3 = 0, ruttingF4 = 0, ruttingF5 = 0;
  int failureMode = 0;
  float tempSlope = 0;

  // ---- design iteration
  int firstPass = 1;
  float thicknessBase = 0, resultThickness = 0;
  float dama1 = 0, dama2 = 0, dama3 = 0, dama4 = 0, dama22 = 0, reportedDama22 = 0;
  // Past-traffic damage of the old asphalt and of the bitumen-treated base, each on its own: in
  // the trial that ran the past-traffic pass, a layer whose own past damage is 1 or more counts
  // no future damage (every later trial goes by reportedDama22 for both layers).
  float oldAcPastDamage = 0, btbPastDamage = 0;
  int trialCount = 0;              // design trials of this call so far
  bool resultsFileOpened = false;  // this call has opened RESULTS.OUT
  bool outputWriteFailed = false;  // an output file could not be written whole
  std::string failureReason;       // why a call ends without a result

  // ---- seasonal moduli and the stress iteration
  Numbered<float, kMaxLayers> stressPointDepth{};
  LayerValues workingModulus{}, trialModulus{};
  LayerValues layerVerticalStress{}, layerRadialStress{};
  int iterationCount = 0;
  Numbered<LayerValues, kSeasonCount> finalModulus{};

  // ---- season analysis and damage
  int currentPass = 2, currentSeason = 1;
  float passTraffic = 0;
  SeasonValues seasonRepetitions{};
  float remainingLifeFactor = 1, btbRemainingLifeFactor = 1;
  Numbered<SeasonValues, 2> thinOverlayStrain{}, thinOldAcStrain{};
  float thinRuleOn = 1.0f;

  // ---- solver inputs
  int pointCount = 0;
  Numbered<float, kMaxPoints> pointDepth{};
  int radialCount = 1;
  Numbered<float, 2> radialOffset{};
  float analysisLoad = 0;
  int stressOnly = 1;

  // ---- responses (microstrain, load repetitions)
  Numbered<float, kMaxEvaluations> ownTireTangentialStrain{}, ownTireVerticalStrain{};
  Numbered<SeasonValues, 2> thinPassStrain{};
  SeasonValues overlayStrain{}, overlayLife{}, oldAcStrain{}, oldAcLife{};
  SeasonValues btbStrain{}, btbLife{}, subgradeStrain{}, subgradeLife{};

  SolverState solver;
};

// The library's one record.
EngineState& TheEngineState();

// ---- entry (design.cpp)
// The whole job of FORTDLL on the given state: reads PAVE.DAT and writes the output files in
// the current folder.
void RunEngine(EngineState& s);
// The reset made at the start of every call.
void ResetForCall(EngineState& s);
// The design trials; false when the call must end without a result (reason in failureReason).
bool RunDesignIteration(EngineState& s);
bool FailureCriterionViolated(const EngineState& s);

// ---- input (reader.cpp)
// Reads PAVE.DAT from the current folder (or the given text); false on a read failure, whose
// reason is then in failureReason (the file missing, or the line and item it could not read).
bool ReadEngineInput(EngineState& s);
bool ReadEngineInputText(EngineState& s, const std::string& text);
bool ReadEngineInputStream(EngineState& s, std::istream& in);
void SetUpLayers(EngineState& s);

// ---- seasonal moduli (moduli.cpp)
void SetSeasonModuli(EngineState& s);
void SetStressPoints(EngineState& s);
// The stress iteration of all four seasons; false when a modulus is not a positive number.
// It starts from the moduli as read, and each season from where the season before ended.
bool IterateSeasonModuli(EngineState& s);
bool IterateSeason(EngineState& s, int season);
// Finds a seasonal modulus (layers 1..layerCount, seasons 1..4) that is not a positive number.
bool SeasonModuliUsable(EngineState& s);

// ---- season analysis and damage (damage.cpp)
// Whether layer 3 is a bitumen-treated base over a subgrade (an analysis point of its own).
bool HasTreatedBasePoint(const EngineState& s);
bool AnalyseSeasons(EngineState& s);
void SetAnalysisPoints(EngineState& s);
void SetDualTireLoad(EngineState& s);
void SetSeasonRepetitions(EngineState& s);
// Steps 9 to 14 of a damage pass: damage ratios from the season lives.
void AccumulateDamage(EngineState& s, int pass);

// ---- responses (responses.cpp)
// What EvaluatePoint does after the stresses (strains, dual tires, lives).
void ComputePointResponse(EngineState& s);
float FatigueLife(const EngineState& s, float strain, float shiftFactor);
float RuttingLife(const EngineState& s, float verticalStrain);
float ThinOverlayStrain(float strain, float thickness, float strain5, float strain8);

// ---- solver (solver.cpp)
// Radius of the circle over which `load` is spread at `pressure`.
float LoadedRadius(float load, float pressure);
void SolveLayeredSystem(EngineState& s);
void ComputeLayerCoefficients(EngineState& s, int k);
void EvaluatePoint(EngineState& s);
// Forgets every kept table and coefficient set (the results never depend on them).
void ClearSolverCaches(EngineState& s);

// ---- Bessel functions and integration points (bessel.cpp)
double BesselJ(int order, double x);
void CompleteBreakPoints(SolverState& sv);
void SetIntegrationPoints(EngineState& s);
// Fills the Bessel values of the current table for intervals up to `interval`.
void EnsureBesselValues(EngineState& s, int interval);
extern const std::array<double, 3> kGaussNodes;
extern const std::array<double, 6> kGaussWeights;

// ---- output files (outputs.cpp)
// Caps reportedDama22 at 99 first.
bool WriteOverlayResult(EngineState& s);
bool WriteSeasonModuli(EngineState& s);
// Notes that `file` could not be written whole, as the reason the call ends without a result;
// always false.
bool OutputNotWritten(EngineState& s, const std::string& file);
// `opened`: whether LIFE.OUT was opened (and so replaced), whatever happened after.
bool WriteLifeFile(const EngineState& s, bool* opened = nullptr);
// Fixed-width number: rounded to `decimals`, right-justified, asterisks when it does not fit.
std::string FixedField(float value, int width, int decimals);
// Exponent form of width 10 with a mantissa below 1 and three digits: " 0.152E+06".
std::string ExponentField(float value);
// Shortest text that reads back as the same 32-bit value.
std::string FreeFormNumber(float value);

}  // namespace calcore
