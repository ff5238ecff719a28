#include "run/engine_input.h"

#include "app/textfile.h"
#include "app/units.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace run {

namespace {

constexpr std::array<const char*, 4> kSeasonSubgradeMessages = {
    " INVAILD WINTER SUBGRADE ADJUSTMENT COEFFICIENT ", " INVAILD SPRING SUBGRADE ADJUSTMENT COEFFICIENT ",
    " INVAILD SUMMER SUBGRADE ADJUSTMENT COEFFICIENT ", " INVAILD FALL SUBGRADE ADJUSTMENT COEFFICIENT "};
constexpr std::array<const char*, 4> kSeasonBaseMessages = {
    " INVAILD WINTER BASE ADJUSTMENT COEFFICIENT ", " INVAILD SPRING BASE ADJUSTMENT COEFFICIENT ",
    " INVAILD SUMMER BASE ADJUSTMENT COEFFICIENT ", " INVAILD FALL BASE ADJUSTMENT COEFFICIENT "};
constexpr std::array<const char*, 4> kSeasonTrafficMessages = {
    " INVAILD WINTER TRAFFIC VARIATION ", " INVAILD SPRING TRAFFIC VARIATION ",
    " INVAILD SUMMER TRAFFIC VARIATION ", " INVAILD AUTUMN TRAFFIC VARIATION "};
constexpr std::array<const char*, 4> kSeasonLengthMessages = {
    " INVAILD WINTER PERIOD ", " INVAILD SPRING PERIOD ", " INVAILD SUMMER PERIOD ", " INVAILD AUTUMN AUTUMN "};

struct LayerMessages {
    const char* modulus;
    const char* poisson;
};

LayerMessages layerMessages(int layer, int numLayers) {
    switch (layer) {
    case 0: return {"INVALID OVERLAY MODULUS", "INVALID OVERLAY POISSON RATIO"};
    case 1: return {"INVALID OLD ASPHALT MODULUS", "INVALID OLD ASPHALT POISSON RATIO"};
    case 2:
        if (numLayers == 3) return {"INVALID SUBGRADE MODULUS", "INVALID SUBGRADE POISSON RATIO"};
        return {"INVALID BASE MODULUS", "INVALID BASE POISSON RATIO"};
    case 3:
        if (numLayers == 4) return {"INVALID SUBGRAD MODULUS", "INVALID SUBGRAD POISSON RATIO"};
        return {"INVALID SUBBASE MODULUS", "INVALID SUBBASE POISSON RATIO"};
    default: return {"INVALID SUBGRDAE MODULUS", "INVALID SUBGRDAE POISSON RATIO"};
    }
}

// A text the engine can take for a number: one number token, blanks around it allowed.
bool textIsNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    return textfile::parseNumber(std::string_view(text).substr(first, last - first + 1)).has_value();
}

// Writes the file line by line and runs the checks in the order the values are written.
class Writing {
public:
    explicit Writing(const InputErrorFn& inputError) : inputError_(inputError) {}

    // A number item. An unset value is written as 0, the value its check compared, so that no
    // line is left empty and no later value moves up a line.
    void number(const Value& v) { w_.number(v.isEmpty() ? 0 : v.number()); }
    void number(double v) { w_.number(v); }
    // A value that may hold the text typed into its box: such a text is written unchanged.
    void numberOrText(const Value& v) {
        if (v.isText())
            w_.text(v.text());
        else
            number(v);
    }
    void text(const Value& v) { w_.value(v); }
    void zone() { w_.zone(); }
    void endLine() { w_.endLine(); }

    // One check: when it fails the message is shown and, when counted, the error counted.
    // Returns false when the writing must stop (a Cancel where Cancel stops).
    bool check(bool invalid, const char* message, bool counted = true, bool cancelStops = true) {
        if (!invalid) return true;
        if (counted) ++errors_;
        const int answer = inputError_(message);
        if (cancelStops && answer == kInputErrorCancel) {
            stopped_ = true;
            return false;
        }
        return true;
    }

    EngineInputText result() const { return {w_.bytes(), errors_, stopped_}; }

private:
    const InputErrorFn& inputError_;
    textfile::Writer w_;
    int errors_ = 0;
    bool stopped_ = false;
};

constexpr std::array<const char*, 4> kRecordThicknessMessages = {
    "", "INVALID OLD ASPHALT THICKNESS", "INVALID BASE THICKNESS ", "INVALID SUBBASE THICKNESS"};

bool writeBody(Writing& f, ProjectData& d, const EngineInputControls& c, const LocationValues& loc,
               CheckProfile profile) {
    const bool record = profile == CheckProfile::RecordLocation;
    const PavementLayersRecord& p = d.PavementLayers;
    const SeasonDataRecord& s = d.SeasonData;
    const int numLayers = static_cast<int>(p.NumLayers.number());
    // Layer arrays hold six elements; a layer count beyond them cannot come from the forms.
    const int subgrade = std::clamp(numLayers - 1, -1, 5);

    if (record && !f.check(d.ThicknessIncrement.number() <= 0, "Ivalid overlay thickness increment")) return false;

    // Lines 1 to 3. The gravel modulus may be the text typed into its box; the engine must be
    // able to read it as a number.
    if (!f.check(d.GravelModulus.isText() && !textIsNumber(d.GravelModulus.text()), "INVALID GRAVEL MODULUS"))
        return false;
    f.numberOrText(d.GravelModulus);
    f.endLine();
    f.number(d.ThicknessIncrement);
    f.endLine();
    // A record's temperature must be there: an empty field would be written as 0 F.
    if (record && !f.check(!loc.pavementTemp.isNumber(), "INVALID PAVEMENT TEMPERATURE")) return false;
    f.number(loc.pavementTemp);
    f.number(d.OverlayModulusTemp);
    f.endLine();

    // Line 4: tire load, spacing, pressure, future and past ESALs, the two shift factors.
    const auto& t = d.TrafficData;
    const struct {
        bool invalid;
        const char* message;
    } traffic[] = {
        {t[DualTireLoad].number() <= 0, "INVALID DUAL TIRE LOAD"},
        {t[DualTireSpacing].number() < 0, "INVALID TIRE SPACING"},
        {t[TirePressure].number() <= 0, "INVALID TIRE PRESSURE "},
        {t[FutureEsals].number() <= 0, "INVALID FUTURE ESAL"},
        {t[PastEsals].number() < 0, "INVALID PAST ESAL"},
        {t[NewAcShiftFactor].number() <= 0, "INVALID SHIFT FACTOR"},
        {t[OldAcShiftFactor].number() <= 0, "INVALID SHIFT FACTOR"},
    };
    for (int i = 0; i < 7; ++i) {
        if (!f.check(traffic[i].invalid, traffic[i].message)) return false;
        f.number(t[i]);
    }
    f.endLine();

    // Lines 5 to 9, Winter to Fall.
    for (int i = 0; i < 4; ++i) {
        if (!f.check(s.SubgradeSeasonFactor[i].number() <= 0, kSeasonSubgradeMessages[i])) return false;
        f.number(s.SubgradeSeasonFactor[i]);
    }
    f.endLine();
    for (int i = 0; i < 4; ++i) {
        if (!f.check(numLayers != 3 && s.BaseSeasonFactor[i].number() <= 0, kSeasonBaseMessages[i])) return false;
        f.number(s.BaseSeasonFactor[i]);
    }
    f.endLine();
    for (int i = 0; i < 4; ++i) {
        if (!f.check(s.TrafficSeasonFactor[i].number() <= 0, kSeasonTrafficMessages[i])) return false;
        f.number(s.TrafficSeasonFactor[i]);
    }
    f.endLine();
    for (int i = 0; i < 4; ++i) f.number(s.SeasonAirTemp[i]);
    f.endLine();
    double months = 0;
    for (int i = 0; i < 4; ++i) {
        if (!f.check(s.SeasonMonths[i].number() < 0, kSeasonLengthMessages[i])) return false;
        f.number(s.SeasonMonths[i]);
        months += s.SeasonMonths[i].number();
    }
    // The season lengths should make a year (a location of the records only warns when they
    // make nothing); the engine runs all the same.
    f.check(record ? months == 0 : months != 12, "INVALID TOTAL NUMBER OF PERIODS", false, false);
    f.endLine();

    // Line 10 and the layer lines, overlay first.
    f.number(p.NumLayers);
    f.endLine();
    for (int i = 0; i <= subgrade; ++i) {
        const Value& modulus = i == 0 ? p.LayerModulus[0] : loc.modulus[i];
        const Value& poisson = p.LayerPoisson[i];
        // For a location of the records the overlay's values are the project's and not checked
        // here, and a record's modulus is taken as it is, unless the field is empty.
        if (!record || i > 0) {
            const LayerMessages m = layerMessages(i, numLayers);
            const bool badModulus = record ? !modulus.isNumber() : modulus.number() <= 0;
            if (!f.check(badModulus, m.modulus)) return false;
            f.check(poisson.number() <= 0 || poisson.number() > 0.8, m.poisson, true, false);
        }
        f.number(modulus);
        f.number(poisson);
        f.endLine();
    }

    // Type codes of layers 1 to the subgrade: the old asphalt is 2 when treated as gravel.
    if (subgrade >= 1) {
        f.number(c.oldAcAsGravel ? 2 : 1);
        f.endLine();
    }
    for (int i = 2; i <= subgrade; ++i) {
        f.number(p.LayerMaterial[i]);
        f.endLine();
    }
    // K1, K2 of the base, the subbase and the subgrade, as the structure has them.
    std::vector<const std::array<Value, 3>*> kPairs;
    if (numLayers == 4) kPairs = {&p.BaseK};
    if (numLayers == 5) kPairs = {&p.BaseK, &p.SubbaseK};
    if (numLayers >= 3) kPairs.push_back(&p.SubgradeK);
    for (const auto* k : kPairs) {
        f.number((*k)[0]);
        f.number((*k)[1]);
        f.endLine();
    }
    // Thicknesses of the layers above the subgrade, the minimum overlay thickness first.
    for (int i = 0; i < subgrade; ++i) {
        const Value& h = i == 0 ? p.LayerThickness[0] : loc.thickness[i];
        if (record && i == 0 && !f.check(h.number() <= 0, "INVALID OVERLAY THICKNESS")) return false;
        if (record && i > 0 && !f.check(!h.isNumber() || h.number() <= 0, kRecordThicknessMessages[std::min(i, 3)]))
            return false;
        f.number(h);
        f.endLine();
    }
    for (const auto& mix : loc.mixLines) {
        f.number(mix[0]);
        f.zone();
        f.number(mix[1]);
        f.endLine();
    }

    if (!f.check(d.CrackIndex.number() < 0 || d.CrackIndex.number() > 5, "INVALID CRACK INDEX)")) return false;
    f.number(d.CrackIndex);
    f.endLine();

    // Models and criteria; a criterion that is off takes no coefficients.
    ModelChoiceRecord& mc = d.ModelChoice;
    mc.FatigueCriterion = c.fatigueCriterion ? 1 : 0;
    mc.RuttingCriterion = c.ruttingCriterion ? 1 : 0;
    f.number(mc.FatigueModel);
    f.zone();
    f.number(mc.RuttingModel);
    f.zone();
    f.number(mc.FatigueCriterion);
    f.zone();
    f.number(mc.RuttingCriterion);
    f.endLine();
    if (mc.FatigueCriterion.number() == 0) mc.FatigueF1 = mc.FatigueF2 = mc.FatigueF3 = 0;
    if (mc.RuttingCriterion.number() == 0) mc.RuttingF4 = mc.RuttingF5 = 0;
    const Value* coefficients[] = {&mc.FatigueF1, &mc.FatigueF2, &mc.FatigueF3, &mc.RuttingF4, &mc.RuttingF5};
    for (int i = 0; i < 5; ++i) {
        const Value& v = *coefficients[i];
        if (!f.check(v.isText() && !textIsNumber(v.text()), "INVALID MODEL COEFFICIENT")) return false;
        if (i > 0) f.zone();
        f.numberOrText(v);
    }
    f.endLine();

    // Unchecked tail: failure mode, slope, zone, the structure buttons, the description.
    for (const Value* v : {&d.FailureMode, &d.TempSlope, &d.ClimaticZone}) {
        f.number(*v);
        f.endLine();
    }
    for (bool selected : c.structure) {
        f.number(selected ? 1 : 0);
        f.endLine();
    }
    f.text(d.SectionDescription);
    f.endLine();
    return true;
}

}  // namespace

LocationValues singleLocationValues(const ProjectData& data) {
    LocationValues loc;
    loc.pavementTemp = data.PavementTemp;
    loc.modulus = data.PavementLayers.LayerModulus;
    loc.thickness = data.PavementLayers.LayerThickness;
    loc.mixLines = {{{kMixBitumenVolume, kMixAirVoids}, {kMixBitumenVolume, kMixAirVoids}}};
    return loc;
}

LocationValues recordLocationValues(const ProjectData& data, const SharedState& shared, int k) {
    const LocationResultsRecord& lr = shared.LocationResults;
    const auto loc = static_cast<std::size_t>(k);
    LocationValues v;
    if (loc < lr.LocTemperature.size()) v.pavementTemp = lr.LocTemperature[loc];
    for (std::size_t layer = 1; layer < 6; ++layer) {
        if (layer < lr.LocModulus.rows() && loc < lr.LocModulus.cols()) v.modulus[layer] = lr.LocModulus(layer, loc);
        if (layer < lr.LocThickness.rows() && loc < lr.LocThickness.cols())
            v.thickness[layer] = lr.LocThickness(layer, loc);
    }
    v.mixLines = {{{data.OverlayMix[0], data.OverlayMix[1]}, {data.OldAcMix[0], data.OldAcMix[1]}}};
    return v;
}

EngineInputText buildEngineInput(ProjectData& data, const EngineInputControls& controls,
                                 const LocationValues& location, const InputErrorFn& inputError,
                                 CheckProfile profile) {
    Writing f(inputError);
    writeBody(f, data, controls, location, profile);
    return f.result();
}

WriteResult WriteEngineInput(const std::filesystem::path& file, ProjectData& data,
                             const EngineInputControls& controls, const LocationValues& location,
                             const InputErrorFn& inputError, CheckProfile profile) {
    const EngineInputText text = buildEngineInput(data, controls, location, inputError, profile);
    if (text.errors > 0) {
        // The file is deleted; a folder, pipe, socket or device of that name is no file of ours
        // and stays as it is.
        std::error_code ignored;
        const auto kind = std::filesystem::symlink_status(file, ignored);
        if (std::filesystem::is_regular_file(kind) || std::filesystem::is_symlink(kind))
            std::filesystem::remove(file, ignored);
        return {WriteOutcome::InputErrors, text.errors, {}};
    }
    try {
        textfile::writeFileAtomically(file, text.bytes);
    } catch (const textfile::Error& e) {
        return {WriteOutcome::FileError, 0, e.what()};
    }
    return {WriteOutcome::Written, 0, {}};
}

std::string engineInputFileErrorText(const WriteResult& result) {
    return std::string("The engine input file ") + kEngineInputFile + " cannot be written (" + result.fileError + ").";
}

// ---------------------------------------------------------------- presets of the run

void presetBaseFactors(ProjectData& data, bool fullAc, bool oldAcAsGravel, int zoneOption) {
    if (!fullAc) return;
    auto& f = data.SeasonData.BaseSeasonFactor;
    for (int i = 0; i < 4; ++i) f[i] = 0;
    if (!oldAcAsGravel) return;
    switch (zoneOption) {
    case 0: case 1: case 3: case 4: f[0] = 1; f[1] = 0.65; f[2] = 1; f[3] = 1; break;
    case 2: case 5: f[0] = 0.65; f[1] = 0.85; f[2] = 1; f[3] = 1; break;
    default: break;
    }
}

void convertMetricTireData(ProjectData& data, const std::array<std::string, 3>& texts) {
    auto& t = data.TrafficData;
    t[DualTireLoad] = units::knToLb(textfile::val(texts[0]));
    t[DualTireSpacing] = units::mmToIn(textfile::val(texts[1]));
    t[TirePressure] = units::kpaToPsi(textfile::val(texts[2]));
}

}  // namespace run
