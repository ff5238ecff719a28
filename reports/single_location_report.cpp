/*
 * Writes a two-page single-location report through a `ReportSink`, in US or metric units and as a
 * paged or plain-text variant. `Layout` keeps the sink, the unit and variant flags, and references
 * into the inputs, then writes page 1 (summary, traffic, seasonal variation, pavement) and page 2
 * (overlay data, seasonal moduli tables, overlay results). The free functions after it each write
 * one section from `ProjectData` and `SharedState` alone, so they take the sink and units as
 * arguments rather than a `Layout`. Metric output converts stored US values at print time with
 * `scaled` and `celsius`. The stored data are never changed.
 */
#include "reports/single_location_report.h"

#include "reports/report_lines.h"
#include "reports/season_row.h"

namespace reports {

namespace {

using textfile::formatNumber;
using textfile::Precision;

// Holds references to the sink and the inputs, so it must not outlive them;
// `writeSingleLocationReport` builds it and calls `write` in one expression.
class Layout {
public:
    Layout(ReportSink& s, ReportUnits u, ReportVariant v, const SingleLocationInputs& in)
        : s_(s), metric_(u == ReportUnits::Metric), text_(v == ReportVariant::Text), units_(u), in_(in),
          d_(in.data), layers_(in.data.PavementLayers) {}

    // The text variant separates the pages with seven empty lines, and the paged variant with a
    // page break and three empty lines. Only the paged variant ends the second page.
    void write() {
        page1();
        if (text_) {
            emptyLines(s_, 7);
        } else {
            s_.endPage();
            emptyLines(s_, 3);
        }
        page2();
        if (!text_) s_.endPage();
    }

private:
    // Each helper converts only for metric output and otherwise passes the stored US value through
    // unchanged.
    Value modulus(const Value& ksi) const { return metric_ ? scaled(ksi, units::kKpaPerPsi) : ksi; }
    Value thickness(const Value& in) const { return metric_ ? scaled(in, units::kMmPerInch) : in; }
    Value temperature(const Value& f) const { return metric_ ? celsius(f) : f; }
    // The stored count is truncated to an int. More than 3 adds the base rows and more than 4 the
    // subbase rows, and exactly 3, 4 or 5 chooses the page-2 moduli table.
    int numLayers() const { return static_cast<int>(layers_.NumLayers.number()); }

    void page1() {
        emptyLines(s_, text_ ? 1 : 3);
        line(s_, "Page 1/2");
        writeSummaryHead(s_, "KORVEX 2000's REPORT FOR SINGLE LOCATION", d_, in_.shared);
        traffic();
        emptyLines(s_, 2);
        writeSeasonalVariation(s_, units_, d_);
        emptyLines(s_, 2);
        pavement();
    }

    void traffic() {
        const auto& t = d_.TrafficData;
        // Traffic values are converted only for metric output whose traffic is kept in US units;
        // in any other case they print as stored.
        const bool convert = metric_ && in_.controls.trafficInUsUnits;
        s_.text(metric_ ? "DESIGN WHEEL LOAD (kN)                  =" : "DESIGN WHEEL LOAD (lb)                  =");
        // The load goes through `lbToKn`, which takes a plain number, so an empty value is passed
        // through as it is instead of being converted.
        s_.value(convert && !t[0].isEmpty() ? Value(units::lbToKn(t[0].number())) : t[0]);
        s_.endLine();
        s_.text(metric_ ? "DESIGN DUAL TIRE SPACING (mm)          =" : "DESIGN DUAL TIRE SPACING (in)          =");
        s_.value(convert ? scaled(t[1], units::kMmPerInch) : t[1]);
        s_.endLine();
        s_.text(metric_ ? "TIRE PRESSURE (kPa)                    =" : "TIRE PRESSURE (psi)                    =");
        s_.value(convert ? scaled(t[2], units::kKpaPerPsi) : t[2]);
        s_.endLine();
        // The ESAL lines carry their blank in the label and print through `fmt` with a grouping
        // pattern rather than `value`.
        s_.text("DESIGN FUTURE TRAFFIC (ESALs)          = ");
        line(s_, fmt(t[3], "000,000"));
        s_.text("ESTIMATED PAST TRAFFIC (ESALs)         = ");
        line(s_, fmt(t[4], "000,000"));
        s_.text("FATIGUE SHIFT FACTOR FOR NEW ASPHALT   =");
        s_.value(t[5]);
        s_.endLine();
        s_.text("FATIGUE SHIFT FACTOR FOR OLD ASPHALT   =");
        s_.value(t[6]);
        s_.endLine();
    }

    // The gaps differ per caller so that modulus and Poisson ratio line up under the column
    // headings. The caller writes the thickness or "SEMI-INFINITE" that ends the row.
    void layerRow(std::string_view label, int layer, std::string_view gap1, std::string_view gap2) {
        s_.text(label);
        s_.text("       ");
        s_.value(modulus(layers_.LayerModulus[layer]));
        s_.text(gap1);
        s_.text(fmt(layers_.LayerPoisson[layer], "0.00"));
        s_.text(gap2);
    }

    void pavement() {
        line(s_, "1.3  PAVEMENT DATA");
        line(s_, "------------------");
        writeCrackIndexAndZone(s_, d_, in_.shared, in_.controls.zoneOther);
        s_.text(metric_ ? "TEMPERATURE AT FWD TEST (C)  = " : "TEMPERATURE AT FWD TEST (F)  = ");
        s_.value(temperature(d_.PavementTemp));
        s_.endLine();
        emptyLines(s_, 4);
        line(s_, "                    MODULUS    POISSON    THICKNESS");
        line(s_, !metric_ ? "                     (ksi)      RATIO       (in.)"
                 : text_  ? "                     (MPa)      RATIO       (mm.)"
                          : "                     (MPa)      RATIO       (mm)");
        layerRow("OLD AC LAYER ", OldAsphalt, "       ", "       ");
        s_.value(thickness(layers_.LayerThickness[OldAsphalt]));
        s_.endLine();
        if (numLayers() > 3) {
            layerRow("BASE LAYER   ", Base, "        ", "        ");
            s_.value(thickness(layers_.LayerThickness[Base]));
            s_.endLine();
        }
        if (numLayers() > 4) {
            layerRow("SUBBASE LAYER", Subbase, "        ", "       ");
            s_.value(thickness(layers_.LayerThickness[Subbase]));
            s_.endLine();
        }
        // The subgrade row looks up its layer through `subgrade()` and ends with "SEMI-INFINITE"
        // in place of a thickness.
        layerRow("SUBGRADE     ", subgrade(), "         ", "        ");
        line(s_, "SEMI-INFINITE");
        emptyLines(s_, 2);
        writeMaterialLines(s_, units_, materials::Layer::Subgrade, d_);
        emptyLines(s_);
        // Material lines follow the subgrade, base, subbase order, with the same layer-count
        // conditions as the rows above.
        if (numLayers() > 3) writeMaterialLines(s_, units_, materials::Layer::Base, d_);
        if (numLayers() > 4) writeMaterialLines(s_, units_, materials::Layer::Subbase, d_);
    }

    // An index outside 0..5 falls back to 0, which keeps the array lookup in range. A stored 2.7
    // truncates to 2.
    int subgrade() const {
        const int i = static_cast<int>(layers_.SubgradeIndex.number());
        return i >= 0 && i < 6 ? i : 0;
    }

    // A modulus of the seasonal tables: the engine's single-precision ksi, or MPa to two decimals.
    void seasonModulus(int layer, int season) {
        // `moduli` is indexed by layer and then by season, with seasons 1..4 as `modulusRow`
        // passes them.
        const float ksi = in_.moduli[layer][season];
        // Ksi times kPa-per-psi gives MPa, because both units carry the same factor of 1000. The
        // result is written with two decimals, while US values keep single-precision formatting.
        if (metric_) s_.text(formatNumber(ksi * units::kKpaPerPsi, ".00"));
        else s_.number(ksi, Precision::Single);
    }

    void stars(int n) { line(s_, repeat('*', n)); }

    // Each season's modulus starts at the next print zone after the label, so the columns follow
    // the zoned WINTER..FALL heading.
    void modulusRow(std::string_view label, int layer) {
        s_.text(label);
        for (int season = 1; season <= 4; ++season) {
            s_.zone();
            seasonModulus(layer, season);
        }
        s_.endLine();
    }

    // `existing` is the number of layers listed, from 2 to 4. It selects the title wording, the
    // indent of the dash line, the number of E rows and the legend below the table.
    void moduliTable(int existing) {
        const char* unit = metric_ ? "(MPa)" : "(ksi)";
        line(s_, std::string(existing == 4 ? "VARIATION OF LAYER MODULI VALUES FOR EACH LAYER AND SEASON "
                                           : "VARIATION OF LAYER MODULI VALUES FOR EACH SEASON ") + unit);
        stars(64);
        zoned(s_, {"  ", "  WINTER", "  SPRING", "  SUMMER", "  FALL"});
        zoned(s_, {existing == 3 ? "   " : "    ", "  ------", "  ------", "  ------", "  ----"});
        for (int layer = 1; layer <= existing; ++layer) {
            if (layer > 1) emptyLines(s_);
            modulusRow("E" + std::to_string(layer), layer);
        }
        stars(64);
        if (existing == 2) {
            line(s_, "  E1 = Modulus for Old Pavement,      E2= Modulus for Subgrade");
        } else {
            line(s_, "  E1 = Modulus for Old Pavement,      E2= Modulus for Base");
            line(s_, existing == 4 ? "  E3 = Modulus for Subbase,           E4= Modulus for Subgrade"
                                   : "  E3 = Modulus for Subgrade");
        }
        emptyLines(s_, 2);
    }

    void page2() {
        line(s_, "Page 2/2");
        emptyLines(s_);
        writeOverlayData(s_, units_, d_,
                         !metric_ ? "MINIMUM THICKNESS(in.)=" : text_ ? "MINIMUM THICKNESS(mm.)=" : "MINIMUM THICKNESS(mm)=");

        line(s_, "2.  RESULTS ");
        line(s_, "----------- ");
        line(s_, "2.1  PAVEMENT SEASONAL DATA ");
        line(s_, "---------------------------- ");
        emptyLines(s_);
        line(s_, metric_ ? "VARIATION OF LAYER MODULUS FOR OVERLAY (MPa)" : "VARIATION OF LAYER MODULUS FOR OVERLAY (ksi)");
        stars(65);
        // The metric text file spaces the four temperatures its own way.
        writeOverlayAirTemperatures(s_, units_, d_, metric_ && text_ ? std::array{1, 7, 9, 9} : kAirTemperatureGaps);
        modulusRow(metric_ ? "E (MPa)" : "E (ksi)", Overlay);
        stars(65);
        emptyLines(s_, 2);
        // These conditions are not exclusive. For example, five layers with `bsOnly` set prints
        // the four-layer table and then the three-layer one.
        if (numLayers() == 5) moduliTable(4);
        if (numLayers() == 4 || in_.controls.bsOnly) moduliTable(3);
        if (numLayers() == 3 || in_.controls.fullAc) moduliTable(2);
        results();
    }

    void results() {
        const auto& r = in_.shared.OverlayResult;
        line(s_, "2.2  OVERLAY RESULTS ");
        line(s_, "-------------------- ");
        stars(73);
        zoned(s_, {metric_ ? "OVERLAY(mm)" : "OVERLAY(in.)", " DAMA1", " DAMA2", " DAMA3", " DAMA4", " DAMA22"});
        zoned(s_, {"------------", " -----", " -----", " -----", " -----", " ------"});
        // Metric thickness is converted and fixed to two decimals, and the US thickness prints as
        // stored.
        if (metric_) s_.text(fmt(thickness(r.OverlayThickness), ".00"));
        else s_.value(r.OverlayThickness);
        s_.zone();
        s_.value(r.Dama1);
        s_.zone();
        // The old asphalt's damage is not shown where the past traffic has already failed it, or
        // where only the new overlay is considered; the result itself is kept.
        if (r.Dama22.number() > 1 || in_.controls.overlayFailureOnly) s_.text(" N/A");
        else s_.value(r.Dama2);
        s_.zone();
        s_.value(r.Dama3);
        s_.zone();
        s_.value(r.Dama4);
        s_.zone();
        s_.value(r.Dama22);
        s_.endLine();
        stars(73);
        emptyLines(s_, 2);
        writeDamageNotes(s_);
        writeModelLines(s_, d_);
    }

    // References only; the sink and the inputs belong to the caller.
    ReportSink& s_;
    bool metric_, text_;
    ReportUnits units_;
    const SingleLocationInputs& in_;
    const ProjectData& d_;
    const PavementLayersRecord& layers_;
};

// The volumes of an asphalt mix.
void mixLine(ReportSink& s, const Value& bitumen, const Value& air) {
    // Also used for a bitumen-treated base, whose two K values stand for the bitumen and air
    // volumes.
    s.text("BITUMEN VOLUME (Vb) % =");
    s.value(bitumen);
    s.text("   ");
    s.text("AIR VOLUME (Va) % = ");
    s.value(air);
    s.endLine();
}

// A model number that is exactly one of 0..n-1, or -1.
int modelIndex(const Value& model, int n) {
    // Accepts only whole numbers in range. With n = 9, a value of 2.0 gives 2, while 2.5, 9 or a
    // text value gives -1.
    if (!model.isNumber()) return -1;
    const double m = model.number();
    return m >= 0 && m < n && m == static_cast<int>(m) ? static_cast<int>(m) : -1;
}

}  // namespace

void writeSingleLocationReport(ReportSink& sink, ReportUnits units, ReportVariant variant,
                               const SingleLocationInputs& in) {
    Layout(sink, units, variant, in).write();
}

// Returns null for a model outside the table, and `writeModelLines` then writes no line for it.
const char* fatigueModelLine(const Value& model) {
    static const char* const lines[9] = {
        "The fatigue model used was 'ILLINOIS DOT'",
        "The fatigue model used was 'Transportation & Road Research Laboratory'",
        "The fatigue model used was 'Belgian Road Research Center'",
        "The fatigue model used was 'Austin Research Engineers'",
        "The fatigue model used was 'Federal Highway Admistration'",
        "The fatigue model used was 'ARIZONA DOT'",
        "The fatigue model used was 'Asphalt Institute'",
        "The fatigue model used was 'SHELL Research'",
        "The fatigue model used was 'U.S. Army Corps'",
    };
    const int i = modelIndex(model, 9);
    return i < 0 ? nullptr : lines[i];
}

const char* ruttingModelLine(const Value& model) {
    static const char* const lines[6] = {
        "The Rutting model used was 'Transportation & Road Research Laboratory'",
        "The Rutting model used was 'Belgian Road Research Center'",
        "The Rutting model used was 'U.S. Army Corps of Engineers'",
        "The Rutting model used was 'Asphalt Institute'",
        "The Rutting model used was 'SHELL Reseach'",
        "The Rutting model used was 'CHEVRON'",
    };
    const int i = modelIndex(model, 6);
    return i < 0 ? nullptr : lines[i];
}

// The title and the report's date and time share the first line, separated by eight blanks.
void writeSummaryHead(ReportSink& s, std::string_view title, const ProjectData& data, const SharedState& shared) {
    s.text(title);
    s.text("        ");
    line(s, reportDateTime(reportNow()));
    s.text("INPUT FILE:");
    s.value(shared.InputFilePath);
    s.endLine();
    emptyLines(s);
    s.text("DESCRIPTION: ");
    s.value(data.SectionDescription);
    s.endLine();
    emptyLines(s);
    line(s, "1. SUMMARY OF INPUT DATA ");
    line(s, "------------------------ ");
    line(s, "1.1  TRAFFIC DATA");
    line(s, "-----------------");
    emptyLines(s);
}

// The same heading string is printed and parsed by `SeasonHeadings`, so the season columns checked
// by `writeSeasonEntries` are the ones the reader sees. Every value prints as "0.00", and only
// temperatures are converted to Celsius for metric output.
void writeSeasonalVariation(ReportSink& s, ReportUnits units, const ProjectData& data) {
    const SeasonDataRecord& sd = data.SeasonData;
    const bool metric = units == ReportUnits::Metric;
    constexpr std::string_view heading = "                        WINTER  SPRING  SUMMER   FALL";
    const SeasonHeadings heads(heading);
    // A row: the label, then each season's value as "0.00" after its gap.
    const auto row = [&](std::string_view label, int firstGap, int gap, const std::array<Value, 5>& values,
                         bool temperatures = false) {
        s.text(label);
        writeSeasonEntries(s, heads, SeasonSpacing::blanks({firstGap, gap, gap, gap}),
                           seasonEntries(values, [&](const Value& v) {
                               return fmt(temperatures && metric ? celsius(v) : v, "0.00");
                           }));
        s.endLine();
    };
    line(s, "1.2  SEASONAL VARIATION DATA ");
    line(s, "---------------------------- ");
    line(s, heading);
    row("SUBGRADE VARIATION   ", 3, 4, sd.SubgradeSeasonFactor);
    row("BASE/SBASE VARIATION ", 4, 4, sd.BaseSeasonFactor);
    row("TRAFFIC VARIATION    ", 4, 4, sd.TrafficSeasonFactor);
    // This label is 24 characters, three more than the 21 of the others. A first gap of 1 instead
    // of 4 therefore starts the temperatures at the same column as the rows with the longer gap.
    row(metric ? "TEMPERATURE VARIATION(C)" : "TEMPERATURE VARIATION(F)", 1, 3, sd.SeasonAirTemp, true);
    row("PERIOD (MONTHS)      ", 4, 4, sd.SeasonMonths);
}

void writeOverlayAirTemperatures(ReportSink& s, ReportUnits units, const ProjectData& data, std::array<int, 4> gaps) {
    const bool metric = units == ReportUnits::Metric;
    // `zoned` writes the heading and returns its text, so the season columns are measured on
    // exactly what was printed.
    const SeasonHeadings heads(zoned(s, {"    ", " WINTER", " SPRING", " SUMMER", " FALL"}));
    s.text(metric ? "Air Temp.(C)" : "Air Temp.(F)");
    // Each temperature goes through `seasonItem`, which rounds values with more than two decimals.
    // `writeSeasonEntries` recentres the row under the headings if an entry then falls off its
    // season.
    writeSeasonEntries(s, heads, SeasonSpacing::blanks(gaps), seasonEntries(data.SeasonData.SeasonAirTemp, [&](const Value& f) {
                           return seasonItem(metric ? celsius(f) : f);
                       }));
    s.endLine();
}

void writeCrackIndexAndZone(ReportSink& s, const ProjectData& data, const SharedState& shared, bool zoneOther) {
    s.text("CRACK INDEX =                  ");
    s.value(data.CrackIndex);
    s.endLine();
    s.text("CLIMATIC ZONE :                ");
    // With `zoneOther` set, the zone shown is the one kept in the shared state, not the zone
    // stored with the project data.
    if (zoneOther) {
        s.value(shared.ZonePath);
        s.text(" (Other)");
    } else {
        s.value(data.ClimaticZone);
        s.text(" (Orvana Zone)");
    }
    s.endLine();
}

// The caller supplies the thickness label because its unit spelling differs between variants.
void writeOverlayData(ReportSink& s, ReportUnits units, const ProjectData& data, std::string_view thicknessLabel) {
    const PavementLayersRecord& p = data.PavementLayers;
    const bool metric = units == ReportUnits::Metric;
    line(s, "1.4  OVERLAY DATA");
    line(s, "-----------------");
    s.text(metric ? "OVERLAY MODULUS(MPa)  =" : "OVERLAY MODULUS(ksi)  =");
    s.value(metric ? scaled(p.LayerModulus[Overlay], units::kKpaPerPsi) : p.LayerModulus[Overlay]);
    s.text(metric ? " AT TEMPERATURE (C) =" : " AT TEMPERATURE (F) =");
    s.value(metric ? celsius(data.OverlayModulusTemp) : data.OverlayModulusTemp);
    s.endLine();
    s.text("POISSON'S RATIO       =");
    s.value(p.LayerPoisson[Overlay]);
    s.endLine();
    s.text(thicknessLabel);
    s.value(metric ? scaled(p.LayerThickness[Overlay], units::kMmPerInch) : p.LayerThickness[Overlay]);
    s.endLine();
    // Index 0 of the overlay mix is written as the bitumen volume and index 1 as the air volume.
    mixLine(s, data.OverlayMix[0], data.OverlayMix[1]);
    emptyLines(s, 2);
}

void writeDamageNotes(ReportSink& s) {
    line(s, "  DAMA1  = FATIGUE DAMAGE ON OVERLAY");
    line(s, "  DAMA2  = FATIGUE DAMAGE ON OLD AC");
    line(s, "  DAMA3  = FATIGUE DAMAGE ON BTB");
    line(s, "  DAMA4  = RUTTING DAMAGE");
    line(s, "  DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC");
}

void writeModelLines(ReportSink& sink, const ProjectData& data) {
    if (const char* l = fatigueModelLine(data.ModelChoice.FatigueModel)) line(sink, l);
    if (const char* l = ruttingModelLine(data.ModelChoice.RuttingModel)) line(sink, l);
}

// Writes the type line for the layer's material code, plus K1/K2 or mix volumes where the code has
// them. A code not listed in the switch, such as 1, or a non-numeric code writes nothing.
void writeMaterialLines(ReportSink& s, ReportUnits units, materials::Layer layer, const ProjectData& data) {
    const auto& l = data.PavementLayers;
    const bool metric = units == ReportUnits::Metric;
    auto kLine = [&](const std::array<Value, 3>& k) {
        s.text(metric ? "K1(MPa) =" : "K1(ksi) =");
        s.value(metric ? scaled(k[0], units::kKpaPerPsi) : k[0]);
        s.text("   ");
        s.text(" K2 = ");
        s.value(k[1]);
        s.endLine();
    };
    // The subgrade index is clamped to 0..5 exactly as `Layout::subgrade` does, so both pick the
    // same material.
    const int subgrade = static_cast<int>(l.SubgradeIndex.number());
    const Value& code = layer == materials::Layer::Subgrade ? l.LayerMaterial[subgrade >= 0 && subgrade < 6 ? subgrade : 0]
                        : layer == materials::Layer::Base   ? l.LayerMaterial[Base]
                                                         : l.LayerMaterial[Subbase];
    if (!code.isNumber()) return;
    const double c = code.number();
    switch (layer) {
    case materials::Layer::Subgrade:
        if (c == 0) line(s, "SUBGRADE TYPE : LINEAR");
        else if (c == 2) line(s, "SUBGRADE TYPE : GRANULAR"), kLine(l.SubgradeK);
        else if (c == 3) line(s, "SUBGRADE TYPE : FINE"), kLine(l.SubgradeK);
        break;
    case materials::Layer::Base:
        if (c == 0) line(s, "BASE TYPE : LINEAR");
        else if (c == 2) line(s, "BASE TYPE : GRANULAR"), kLine(l.BaseK);
        else if (c == 4) line(s, "BASE TYPE : CEMENT TREATED");
        else if (c == 5) {
            line(s, "BASE TYPE : BITUMEN TREATED");
            // A bitumen-treated base shows its first two K values as the bitumen and air volumes
            // of its mix.
            mixLine(s, l.BaseK[0], l.BaseK[1]);
        }
        break;
    case materials::Layer::Subbase:
        if (c == 0) line(s, "SUB-BASE TYPE : LINEAR");
        else if (c == 2) line(s, "SUB-BASE TYPE : GRANULAR"), kLine(l.SubbaseK);
        break;
    }
}

}  // namespace reports
