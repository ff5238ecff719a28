/*
 * Converts a project's inputs between the in-memory record and the line-by-line .inp text. A save
 * copies the record and a few window states into a ProjectFile, may convert it to metric, puts its
 * texts into stored form and writes it one group per line through LineWriter. A load parses bytes
 * into a ProjectFile, refusing out-of-range counts, codes and option numbers, and only then
 * applies it to the record and shared state. Both directions decide the optional groups with the
 * same helpers (loopEnd, structureLayers, modelBlock), so the reader takes exactly the lines the
 * writer produced.
 */
#include "app/project_file.h"

#include "app/catalogues.h"
#include "app/material_types.h"
#include "app/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kLastLayer = 5;  // highest index of the per-layer arrays
constexpr int kMinLayers = 3;  // the fewest layers a project has ("FULL AC")
constexpr int kMaxLayers = 5;  // the most layers a project has

// The highest index of a loop "0 to bound", kept inside the arrays; -1 when it runs no step.
int loopEnd(double bound) {
    // The negated test also sends NaN to -1. Examples: 3.7 gives 3, 9 is capped at 5, and -1 gives
    // -1, so a loop "i <= loopEnd(...)" runs no step.
    if (!(bound >= 0)) return -1;
    return bound > kLastLayer ? kLastLayer : static_cast<int>(std::floor(bound));
}

// The layer count when it is one of the three structures, else 0.
int structureLayers(const Value& numLayers) {
    const double n = numLayers.number();
    // A count such as 4.5 or 6 yields 0, which leaves out every material, choice-number and K-pair
    // group on both save and load.
    return n == 3 || n == 4 || n == 5 ? static_cast<int>(n) : 0;
}

// Which model lines the criteria call for. Criteria other than 0 and 1 call for none.
struct ModelBlock {
    bool fatigue = false, rutting = false;
};
ModelBlock modelBlock(const Value& fatigueCriterion, const Value& ruttingCriterion) {
    const double f = fatigueCriterion.number(), r = ruttingCriterion.number();
    // Both criteria must be 0 or 1 before either block counts: f=1, r=0 gives {true, false}, but
    // f=1, r=2 gives no block at all.
    if ((f == 0 || f == 1) && (r == 0 || r == 1)) return {f == 1, r == 1};
    return {};
}
// "Other": the user's coefficients follow.
bool isUserFatigueModel(const Value& model) { return model.number() == catalogues::kOtherFatigueModel; }
bool isUserRuttingModel(const Value& model) { return model.number() == catalogues::kOtherRuttingModel; }

// ---------------------------------------------------------------- writing

using Items = std::vector<const Value*>;

// Writes the file's lines. A number item without a value (nothing, or an empty text from a box)
// is written as 0, so that every line holds as many items as the reader takes from it; only the
// two texts (the description and the .ETF path) are written as nothing when they are empty.
class LineWriter {
public:
    // Number items on one line, each following the previous at once.
    void line(const Items& items) {
        for (const Value* v : items) number(*v);
        w_.endLine();
    }
    // Number items on one line, each starting at the next print zone; no line for no items.
    void zoned(const Items& items) {
        if (items.empty()) return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) w_.zone();
            number(*items[i]);
        }
        w_.endLine();
    }
    // A text item on a line of its own.
    void textLine(const Value& text) {
        w_.value(text);
        w_.endLine();
    }
    const std::string& bytes() const { return w_.bytes(); }

private:
    void number(const Value& v) {
        if (v.isEmpty() || (v.isText() && v.text().empty())) w_.number(0);
        else w_.value(v);
    }
    textfile::Writer w_;
};

// The returned pointers point into the given array, so the array must outlive the Items.
template <std::size_t N>
Items all(const std::array<Value, N>& values) {
    Items out;
    for (const Value& v : values) out.push_back(&v);
    return out;
}

// The items that the file holds, of those given.
Items present(std::initializer_list<const FileItem*> items) {
    // Absent items are skipped, so a line holds only the items present. A list with none present
    // makes zoned() write no line at all.
    Items out;
    for (const FileItem* i : items)
        if (*i) out.push_back(&**i);
    return out;
}

// ---------------------------------------------------------------- metric conversion

void convert(Value& v, double (*to)(double)) { v = to(v.number()); }
// An absent item stays absent, so conversion never adds a line to the file.
void convert(FileItem& v, double (*to)(double)) {
    if (v) convert(*v, to);
}

}  // namespace

// The criteria follow the boxes every time. A model is defaulted only when it has no value, so an
// earlier choice survives unticking and reticking. It must run before projectFileToSave, whose
// model block reads these criteria.
void normaliseModelChoice(ProjectData& data, bool fatigueTicked, bool ruttingTicked) {
    ModelChoiceRecord& m = data.ModelChoice;
    m.FatigueCriterion = fatigueTicked ? 1 : 0;
    m.RuttingCriterion = ruttingTicked ? 1 : 0;
    if (m.FatigueModel.isEmpty()) m.FatigueModel = 6;
    if (m.RuttingModel.isEmpty()) m.RuttingModel = 3;
}

ProjectFile projectFileToSave(const ProjectData& data, const SharedState& shared, const SaveControls& controls) {
    const PavementLayersRecord& p = data.PavementLayers;
    const SeasonDataRecord& s = data.SeasonData;
    const ModelChoiceRecord& m = data.ModelChoice;
    ProjectFile f;
    f.InputMode = data.InputMode;
    f.ThicknessIncrement = data.ThicknessIncrement;
    f.PavementTemp = data.PavementTemp;
    f.OverlayModulusTemp = data.OverlayModulusTemp;
    // All seven traffic values are copied; toMetricUnits later replaces the first three.
    for (int i = 0; i < 7; ++i) f.TrafficData[i] = data.TrafficData[i];
    for (int i = 0; i < 4; ++i) {
        f.SubgradeSeasonFactor[i] = s.SubgradeSeasonFactor[i];
        f.BaseSeasonFactor[i] = s.BaseSeasonFactor[i];
        f.TrafficSeasonFactor[i] = s.TrafficSeasonFactor[i];
        f.SeasonAirTemp[i] = s.SeasonAirTemp[i];
        f.SeasonMonths[i] = s.SeasonMonths[i];
    }
    f.NumLayers = p.NumLayers;
    // The layer lines run to the subgrade; before the pavement window has set its index they
    // follow the layer count, as the reader does.
    const double subgrade = p.SubgradeIndex.isEmpty() ? p.NumLayers.number() - 1 : p.SubgradeIndex.number();
    for (int i = 0; i <= loopEnd(subgrade); ++i) {
        f.LayerModulus[i] = p.LayerModulus[i];
        f.LayerPoisson[i] = p.LayerPoisson[i];
    }
    const int n = structureLayers(p.NumLayers);
    // Codes exist only from index 2 below the subgrade: 3 layers gives index 2 only, and 5 layers
    // gives indices 2, 3 and 4.
    for (int i = 2; i < n; ++i) f.LayerMaterial[i] = p.LayerMaterial[i];
    if (n > 0) f.SubgradeMaterialNo = data.SubgradeMaterialNo;
    // Material numbers and K pairs follow the layers present: subgrade for any structure, base
    // from 4 layers, subbase only with 5.
    if (n == 5) f.SubbaseMaterialNo = data.SubbaseMaterialNo;
    if (n >= 4) f.BaseMaterialNo = data.BaseMaterialNo;
    for (int k = 0; k < 2; ++k) {
        if (n >= 4) f.BaseK[k] = p.BaseK[k];
        if (n == 5) f.SubbaseK[k] = p.SubbaseK[k];
        if (n > 0) f.SubgradeK[k] = p.SubgradeK[k];
    }
    // The subgrade has no thickness: 4 layers writes thicknesses 0 to 2.
    for (int i = 0; i <= loopEnd(p.NumLayers.number() - 2); ++i) f.LayerThickness[i] = p.LayerThickness[i];
    // The record's mix values are not saved; the file always carries the constants, and
    // applyProjectFile restores them whatever is read.
    f.OldAcMix = {kMixBitumenVolume, kMixAirVoids};
    f.OverlayMix = {kMixBitumenVolume, kMixAirVoids};
    f.CrackIndex = data.CrackIndex;
    f.FatigueCriterion = m.FatigueCriterion;
    f.RuttingCriterion = m.RuttingCriterion;
    const ModelBlock block = modelBlock(m.FatigueCriterion, m.RuttingCriterion);
    if (block.fatigue) {
        f.FatigueModel = m.FatigueModel;
        // The coefficients are written only for the "Other" model, which is the only case in which
        // parseProjectFile reads them.
        if (isUserFatigueModel(m.FatigueModel)) {
            f.FatigueF1 = m.FatigueF1;
            f.FatigueF2 = m.FatigueF2;
            f.FatigueF3 = m.FatigueF3;
        }
    }
    if (block.rutting) {
        f.RuttingModel = m.RuttingModel;
        if (isUserRuttingModel(m.RuttingModel)) {
            f.RuttingF4 = m.RuttingF4;
            f.RuttingF5 = m.RuttingF5;
        }
    }
    f.FailureMode = data.FailureMode;
    f.PaveLoadCount = shared.PaveLoadCount;
    f.GenLoadCount = shared.GenLoadCount;
    f.MatLoadCount = shared.MatLoadCount;
    for (int i = 0; i < 3; ++i) f.StructureOption[i] = controls.structureSelected[i] ? 1 : 0;
    f.ClimaticZone = data.ClimaticZone;
    f.SoilClass = data.SoilClass;
    f.PastTrafficIncluded = shared.PastTrafficIncluded;
    f.SectionDescription = data.SectionDescription;
    // The gravel modulus is kept only with flag 1, matching the reader, which reads it only after
    // a 1.
    f.RevertFlag = controls.revertToGravel ? 1 : 2;
    if (controls.revertToGravel) f.GravelModulus = data.GravelModulus;
    f.TempSlope = data.TempSlope;
    f.EtfPath = shared.EtfPath;
    return f;
}

// Works on its own copy of the file and returns the converted copy.
ProjectFile toMetricUnits(ProjectFile f, bool baseIsBitumen, const std::array<double, 3>& trafficBoxes) {
    convert(f.ThicknessIncrement, units::inToMm);
    convert(f.PavementTemp, units::fToC);
    convert(f.OverlayModulusTemp, units::fToC);
    // The first three traffic values are taken from the metric boxes as shown, not converted from
    // the stored values.
    for (int i = 0; i < 3; ++i) f.TrafficData[i] = trafficBoxes[i];
    for (Value& t : f.SeasonAirTemp) convert(t, units::fToC);
    for (FileItem& e : f.LayerModulus) convert(e, units::ksiToMpa);
    for (FileItem& h : f.LayerThickness) convert(h, units::inToMm);
    // Only the first value of each K pair is converted; the second is kept as it stands.
    convert(f.SubgradeK[0], units::ksiToMpa);
    convert(f.SubbaseK[0], units::ksiToMpa);
    if (!baseIsBitumen) convert(f.BaseK[0], units::ksiToMpa);
    convert(f.GravelModulus, units::ksiToMpa);
    return f;
}

namespace {
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool hasLineBreak(const Value& text) {
    return text.isText() && text.text().find_first_of("\r\n") != std::string::npos;
}

bool startsWithBlank(const Value& text) {
    const std::string s = text.isText() ? text.text() : std::string();
    return !s.empty() && (s.front() == ' ' || s.front() == '\t' || isLineBreak(s.front()));
}

// Example: "\r\n  Road 5\nEast". The CR LF becomes one blank and the LF another, giving "   Road 5
// East", and the leading blanks are then cut to "Road 5 East". A non-text value is returned
// unchanged.
Value storedLineText(const Value& text) {
    if (!text.isText()) return text;
    std::string s;
    const std::string typed = text.text();
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;  // CR LF: one line break
        s += isLineBreak(typed[i]) ? ' ' : typed[i];
    }
    s.erase(0, std::min(s.find_first_not_of(" \t"), s.size()));
    if (s.empty()) return {};
    return s;
}

bool splitsAsItem(const Value& text) {
    return text.isText() && text.text().find_first_of(" \t,\r\n") != std::string::npos;
}

Value storedItemText(const Value& text) { return splitsAsItem(text) ? Value(textfile::val(text.text())) : text; }

// Only the items that can hold typed text are touched: the five coefficients, the gravel modulus
// and the two line texts.
ProjectFile storedForm(ProjectFile f) {
    for (FileItem* item : {&f.FatigueF1, &f.FatigueF2, &f.FatigueF3, &f.RuttingF4, &f.RuttingF5, &f.GravelModulus})
        if (*item) **item = storedItemText(**item);
    f.SectionDescription = storedLineText(f.SectionDescription);
    f.EtfPath = storedLineText(f.EtfPath);
    return f;
}

// The order of writes here must match parseProjectFile read for read; a group added or moved on
// one side shifts every later item on the other.
std::string formatProjectFile(const ProjectFile& given) {
    const ProjectFile f = storedForm(given);
    // Written in place of f.OldAcMix and f.OverlayMix, so values read from another file are not
    // carried into a save.
    const Value bitumenVolume = kMixBitumenVolume, airVoids = kMixAirVoids;
    LineWriter w;
    w.line({&f.InputMode});
    w.line({&f.ThicknessIncrement});
    w.line({&f.PavementTemp, &f.OverlayModulusTemp});
    w.line(all(f.TrafficData));
    for (const auto* season : {&f.SubgradeSeasonFactor, &f.BaseSeasonFactor, &f.TrafficSeasonFactor,
                               &f.SeasonAirTemp, &f.SeasonMonths})
        w.line(all(*season));
    w.line({&f.NumLayers});
    for (std::size_t i = 0; i < f.LayerModulus.size(); ++i)
        if (f.LayerModulus[i] || f.LayerPoisson[i]) w.line(present({&f.LayerModulus[i], &f.LayerPoisson[i]}));
    for (const FileItem& code : f.LayerMaterial)
        if (code) w.line({&*code});
    for (const FileItem* choice : {&f.SubgradeMaterialNo, &f.SubbaseMaterialNo, &f.BaseMaterialNo})
        if (*choice) w.line({&**choice});
    for (const auto* pair : {&f.BaseK, &f.SubbaseK, &f.SubgradeK})
        if ((*pair)[0] || (*pair)[1]) w.line(present({&(*pair)[0], &(*pair)[1]}));
    for (const FileItem& h : f.LayerThickness)
        if (h) w.line({&*h});
    // Two identical lines, one for the old asphalt mix and one for the overlay mix, as the reader
    // reads two pairs.
    w.zoned({&bitumenVolume, &airVoids});
    w.zoned({&bitumenVolume, &airVoids});
    w.line({&f.CrackIndex});
    w.zoned({&f.FatigueCriterion, &f.RuttingCriterion});
    // With neither criterion calling for a model, no line is written, just as the reader then
    // reads no model line.
    w.zoned(present({&f.FatigueModel, &f.RuttingModel}));
    w.zoned(present({&f.FatigueF1, &f.FatigueF2, &f.FatigueF3, &f.RuttingF4, &f.RuttingF5}));
    w.line({&f.FailureMode});
    w.zoned({&f.PaveLoadCount, &f.GenLoadCount, &f.MatLoadCount});
    // Each structure flag takes its own line, in the order given by StructureOption.
    for (const Value& flag : f.StructureOption) w.line({&flag});
    w.line({&f.ClimaticZone});
    w.line({&f.SoilClass});
    w.line({&f.PastTrafficIncluded});
    w.textLine(f.SectionDescription);
    w.line({&f.RevertFlag});
    // Absent unless the revert flag was 1, so this line appears exactly when the reader expects
    // it.
    if (f.GravelModulus) w.line({&*f.GravelModulus});
    w.line({&f.TempSlope});
    w.textLine(f.EtfPath);
    return w.bytes();
}

namespace {

// Reads one of the counts, codes and option numbers that the windows and runs count with or index
// by. It must be a whole number in the range that the save writes (an item without a value reads
// as 0, as the save writes an empty field); anything else refuses the file.
Value wholeNumber(textfile::Reader& r, const char* what, int lowest, int highest) {
    // The line is taken before reading, so the message names the line the item came from.
    const int line = r.line();
    Value v = r.number();
    const double n = v.number();
    // The negated range test also refuses NaN, and the floor test refuses 2.5. Example: a layer
    // count of 6 with range 3 to 5 throws "line N: the layer count 6 is not a whole number from 3
    // to 5".
    if (!(n >= lowest && n <= highest) || n != std::floor(n))
        throw textfile::Error("line " + std::to_string(line) + ": the " + what + " " + textfile::plainForm(n) +
                              " is not a whole number from " + std::to_string(lowest) + " to " +
                              std::to_string(highest));
    return v;
}

// Any layer that materials::layerAt reports as neither base nor subbase is named "subgrade".
std::string materialLayerName(int index, int n) {
    switch (materials::layerAt(index, n)) {
    case materials::Layer::Base: return "base";
    case materials::Layer::Subbase: return "subbase";
    default: return "subgrade";
    }
}

// The number of a choice from a list counted from 1, 0 when none is chosen.
template <class List>
Value choiceNumber(textfile::Reader& r, const char* what, const List& list) {
    // The list size is the highest choice: a list of three entries allows 0 to 3.
    return wholeNumber(r, what, 0, static_cast<int>(list.size()));
}

}  // namespace

ProjectFile parseProjectFile(std::string bytes) {
    textfile::Reader r(std::move(bytes));
    ProjectFile f;
    f.InputMode = wholeNumber(r, "design case", 0, 1);
    f.ThicknessIncrement = r.number();
    f.PavementTemp = r.number();
    f.OverlayModulusTemp = r.number();
    for (Value& t : f.TrafficData) t = r.number();
    for (auto* season : {&f.SubgradeSeasonFactor, &f.BaseSeasonFactor, &f.TrafficSeasonFactor, &f.SeasonAirTemp,
                         &f.SeasonMonths})
        for (Value& v : *season) v = r.number();

    f.NumLayers = wholeNumber(r, "layer count", kMinLayers, kMaxLayers);
    const double count = f.NumLayers.number();
    // Reads NumLayers pairs, indices 0 to count-1; applyProjectFile sets SubgradeIndex to count-1,
    // so a later save writes the same lines.
    for (int i = 0; i <= loopEnd(count - 1); ++i) {
        f.LayerModulus[i] = r.number();
        f.LayerPoisson[i] = r.number();
    }
    const int n = structureLayers(f.NumLayers);
    // Remembers each code's line, because codes are checked only after the material numbers that
    // follow them in the file have been read.
    std::array<int, 6> codeLine{};
    for (int i = 2; i < n; ++i) {
        codeLine[i] = r.line();
        f.LayerMaterial[i] = wholeNumber(r, (materialLayerName(i, n) + " material code").c_str(), 0,
                                         materials::BitumenTreatedBase);
    }
    // The layer count is already limited to 3 to 5, so n is never 0 here and the subgrade number
    // is always read.
    if (n > 0) f.SubgradeMaterialNo = choiceNumber(r, "subgrade material number", materials::kSubgradeChoices);
    if (n == 5) f.SubbaseMaterialNo = choiceNumber(r, "subbase material number", materials::kSubbaseChoices);
    if (n >= 4) f.BaseMaterialNo = choiceNumber(r, "base material number", materials::kBaseChoices);
    // Each code must be one that the forms can leave in its layer's place beside these numbers.
    const auto whole = [](const FileItem& v) { return v ? static_cast<int>(v->number()) : 0; };
    for (int i = 2; i < n; ++i) {
        const int code = whole(f.LayerMaterial[i]);
        if (const auto why = materials::codeProblem(materials::layerAt(i, n), code, whole(f.SubgradeMaterialNo),
                                                    whole(f.BaseMaterialNo)))
            throw textfile::Error("line " + std::to_string(codeLine[i]) + ": the " + materialLayerName(i, n) +
                                  " material code " + std::to_string(code) + " " + *why);
    }
    const auto readPair = [&](std::array<FileItem, 2>& pair) {
        pair[0] = r.number();
        pair[1] = r.number();
    };
    if (n >= 4) readPair(f.BaseK);
    if (n == 5) readPair(f.SubbaseK);
    if (n > 0) readPair(f.SubgradeK);
    for (int i = 0; i <= loopEnd(count - 2); ++i) f.LayerThickness[i] = r.number();
    for (auto* mix : {&f.OldAcMix, &f.OverlayMix})
        for (Value& v : *mix) v = r.number();
    f.CrackIndex = r.number();

    f.FatigueCriterion = wholeNumber(r, "fatigue criterion", 0, 1);
    f.RuttingCriterion = wholeNumber(r, "rutting criterion", 0, 1);
    const ModelBlock block = modelBlock(f.FatigueCriterion, f.RuttingCriterion);
    if (block.fatigue) f.FatigueModel = wholeNumber(r, "fatigue model", 0, catalogues::kOtherFatigueModel);
    if (block.rutting) f.RuttingModel = wholeNumber(r, "rutting model", 0, catalogues::kOtherRuttingModel);
    // FatigueModel is set whenever block.fatigue holds, so the dereference follows a read on this
    // path.
    if (block.fatigue && isUserFatigueModel(*f.FatigueModel)) {
        f.FatigueF1 = r.numberOrText();
        f.FatigueF2 = r.numberOrText();
        f.FatigueF3 = r.numberOrText();
    }
    if (block.rutting && isUserRuttingModel(*f.RuttingModel)) {
        f.RuttingF4 = r.numberOrText();
        f.RuttingF5 = r.numberOrText();
    }

    f.FailureMode = wholeNumber(r, "failure mode", 0, 3);
    f.PaveLoadCount = r.number();
    f.GenLoadCount = r.number();
    f.MatLoadCount = r.number();
    // Structure flags are read as plain numbers with no range check.
    for (Value& flag : f.StructureOption) flag = r.number();
    f.ClimaticZone = wholeNumber(r, "climatic zone", 0, catalogues::kZoneCount);
    f.SoilClass = wholeNumber(r, "soil class", 0, catalogues::kSoilClassCount);
    f.PastTrafficIncluded = r.number();
    f.SectionDescription = r.restOfLine();  // commas belong to the text
    f.RevertFlag = r.number();
    // Only a flag of exactly 1 brings the gravel modulus line; any other value skips it.
    if (f.RevertFlag.number() == 1) f.GravelModulus = r.numberOrText();
    f.TempSlope = r.number();
    f.EtfPath = r.restOfLine();  // a folder name may hold commas
    return f;
}

void saveProjectFile(const std::filesystem::path& path, const ProjectFile& file) {
    textfile::writeFileAtomically(path, formatProjectFile(file));
}

ProjectFile loadProjectFile(const std::filesystem::path& path) {
    // The size cap keeps an oversized file from being read in full.
    return parseProjectFile(textfile::readFile(path, kMaxProjectFileBytes));
}

void applyProjectFile(const ProjectFile& f, ProjectData& data, SharedState& shared) {
    PavementLayersRecord& p = data.PavementLayers;
    SeasonDataRecord& s = data.SeasonData;
    ModelChoiceRecord& m = data.ModelChoice;
    // Overwrites a record field only when the file holds that item, so fields of absent layers and
    // models keep their values.
    const auto store = [](Value& field, const FileItem& item) {
        if (item) field = *item;
    };
    data.InputMode = f.InputMode;
    data.ThicknessIncrement = f.ThicknessIncrement;
    data.PavementTemp = f.PavementTemp;
    data.OverlayModulusTemp = f.OverlayModulusTemp;
    for (int i = 0; i < 7; ++i) data.TrafficData[i] = f.TrafficData[i];
    for (int i = 0; i < 4; ++i) {
        s.SubgradeSeasonFactor[i] = f.SubgradeSeasonFactor[i];
        s.BaseSeasonFactor[i] = f.BaseSeasonFactor[i];
        s.TrafficSeasonFactor[i] = f.TrafficSeasonFactor[i];
        s.SeasonAirTemp[i] = f.SeasonAirTemp[i];
        s.SeasonMonths[i] = f.SeasonMonths[i];
    }
    p.NumLayers = f.NumLayers;
    p.SubgradeIndex = f.NumLayers.number() - 1;
    for (std::size_t i = 0; i < p.LayerModulus.size(); ++i) {
        store(p.LayerModulus[i], f.LayerModulus[i]);
        store(p.LayerPoisson[i], f.LayerPoisson[i]);
        store(p.LayerMaterial[i], f.LayerMaterial[i]);
        store(p.LayerThickness[i], f.LayerThickness[i]);
    }
    store(data.SubgradeMaterialNo, f.SubgradeMaterialNo);
    store(data.SubbaseMaterialNo, f.SubbaseMaterialNo);
    store(data.BaseMaterialNo, f.BaseMaterialNo);
    for (int k = 0; k < 2; ++k) {
        store(p.BaseK[k], f.BaseK[k]);
        store(p.SubbaseK[k], f.SubbaseK[k]);
        store(p.SubgradeK[k], f.SubgradeK[k]);
    }
    // Only the first two of each record's three mix values come from the constants; the third is
    // kept.
    data.OldAcMix = {kMixBitumenVolume, kMixAirVoids, data.OldAcMix[2]};
    data.OverlayMix = {kMixBitumenVolume, kMixAirVoids, data.OverlayMix[2]};
    data.CrackIndex = f.CrackIndex;

    m.FatigueCriterion = f.FatigueCriterion;
    m.RuttingCriterion = f.RuttingCriterion;
    store(m.FatigueModel, f.FatigueModel);
    store(m.RuttingModel, f.RuttingModel);
    store(m.FatigueF1, f.FatigueF1);
    store(m.FatigueF2, f.FatigueF2);
    store(m.FatigueF3, f.FatigueF3);
    store(m.RuttingF4, f.RuttingF4);
    store(m.RuttingF5, f.RuttingF5);
    const ModelBlock block = modelBlock(f.FatigueCriterion, f.RuttingCriterion);
    // With one criterion, the other model gets the same defaults that normaliseModelChoice gives,
    // 6 for fatigue and 3 for rutting. With both or neither criterion, the stored models stand.
    if (block.rutting && !block.fatigue) m.FatigueModel = 6;
    if (block.fatigue && !block.rutting) m.RuttingModel = 3;

    data.FailureMode = f.FailureMode;
    shared.PaveLoadCount = f.PaveLoadCount;
    shared.GenLoadCount = f.GenLoadCount;
    shared.MatLoadCount = f.MatLoadCount;
    for (int i = 0; i < 3; ++i) p.StructureOption[i] = f.StructureOption[i];
    data.ClimaticZone = f.ClimaticZone;
    data.SoilClass = f.SoilClass;
    shared.PastTrafficIncluded = f.PastTrafficIncluded;
    data.SectionDescription = f.SectionDescription;
    // No gravel modulus line in the file means 0 in the record, not the previous value.
    data.GravelModulus = f.GravelModulus ? *f.GravelModulus : Value(0);
    data.TempSlope = f.TempSlope;
    shared.EtfPath = f.EtfPath;
}
