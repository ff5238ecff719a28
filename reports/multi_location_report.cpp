/*
 * Writes the report for multiple locations to a ReportSink as one fixed sequence of sections:
 * traffic, seasons, pavement, the per-location modulus and thickness tables, the overlay, the
 * seasonal moduli and the overlay results. `Layout` reads the number of layers and the structure
 * controls once, in its constructor. Those flags choose which tables are written and whether pages
 * are numbered out of 3 or out of 4. The text variant stands in blank lines where the printed
 * variants end a page. Values held in ksi, inches and °F are converted at print time for the
 * metric report. `locationEntry` hands back a shared empty Value for any index out of range, so
 * missing results print empty.
 */
#include "reports/multi_location_report.h"

#include "reports/report_lines.h"
#include "reports/season_row.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace reports {

namespace {


// A label padded with blanks to `width` characters before its last part.
std::string padded(std::string_view label, int width, std::string_view tail) {
    // resize both pads and truncates. For example, "TIRE PRESSURE (psi)" (19 characters) padded to
    // 39 gains 20 blanks before "=", while a label longer than the width loses its end.
    std::string s(label);
    s.resize(static_cast<std::size_t>(width), ' ');
    return s + std::string(tail);
}

// The tables of the records of the .ETF file, by the number of layers: a first table with each
// location's mile post and temperature, and for 5 and 4 layers a second one with the moduli and
// thicknesses that did not fit. Each lists E and H of the layers given, the heads in the units of
// the report.
struct LocationTable {
    // Number of asterisks in the rule above and below the table.
    int stars;                             // the rule of asterisks above and below
    bool locationColumns;                  // mile post and temperature after the location's number
    std::vector<int> moduli, thicknesses;  // the layers whose E and H columns follow
    // Dash rules for the E and H columns only. They are appended after those of the number, mile
    // post and temperature columns.
    std::vector<std::string> rules;        // the dashes under the heads of the E and H columns
};
struct LocationTables {
    int titleRule;                               // the rule of dashes under the title
    // Indexed by metric_, so item 0 is the US head and item 1 the metric one.
    std::array<const char*, 2> temperatureHead;  // US, metric
    std::vector<LocationTable> tables;
};

// Five layers: No., mile post, temperature, E1 and E2 in the first table, then E3, E4 and H1 to H3
// in the second. Each rules list has one entry per E and H column (2, then 5).
const LocationTables kFiveLayerTables = {
    68, {"TEMP. (F)  ", "TEMP. (C)  "},
    {{63, true, {1, 2}, {}, {"------", "------"}},
     {74, false, {3, 4}, {1, 2, 3}, {"-------", "-------", "-------", "-------", " ------"}}}};
// Four layers: E1 and E2, then E3 with H1 and H2.
const LocationTables kFourLayerTables = {
    46, {"TEMP.  (F) ", "TEMP.  (C) "},
    {{63, true, {1, 2}, {}, {"-------", "-------"}},
     {62, false, {3}, {1, 2}, {"-------", "-------", "-------"}}}};
// Three layers fit in one table: E1, E2 and H1.
const LocationTables kThreeLayerTables = {
    50, {"TEMP.  (F) ", "TEMP.  (C) "},
    {{75, true, {1, 2}, {1}, {"-------", "-------", "-------"}}}};

// Holds references to the caller's inputs, so it lives only for the single write call in
// writeMultiLocationReport.
class Layout {
public:
    Layout(ReportSink& s, ReportUnits units, MultiReportVariant variant, const MultiLocationInputs& in)
        : s_(s), units_(units), metric_(units == ReportUnits::Metric), variant_(variant), text_(variant == MultiReportVariant::Text),
          d_(in.data), sh_(in.shared), lr_(in.shared.LocationResults), c_(in.controls),
          firstTrafficLabel_(in.firstTrafficLabel) {
        // At most one of the three layer flags is set. Any other count sets none, and the location
        // tables are then skipped.
        const double n = d_.PavementLayers.NumLayers.number();
        n5_ = n == 5;
        n4_ = n == 4;
        n3_ = n == 3;
        // Each page scheme follows from the layers or from the controls. If the two disagree, both
        // fullAc_ and fourPage_ can be set, and both page labels are printed.
        fullAc_ = n3_ || c_.fullAc;
        bsOnly_ = n4_ || c_.bsOnly;
        fourPage_ = n5_ || n4_ || c_.bsAndSbs || c_.bsOnly;
        // An explicit count from the caller wins over the shared NumLocations. A negative count
        // becomes 0, so every per-location loop writes no rows.
        locations_ = std::max(0, in.locations ? *in.locations : static_cast<int>(sh_.NumLocations.number()));
        trafficInUs_ = in.trafficInUsUnits;
    }

    // Sections are written in page order, and the page breaks happen inside them. Only the printed
    // variants close the last page.
    void write() {
        opening();
        traffic();
        seasons();
        pavement();
        pageTwo();
        locationTables();
        overlay();
        results();
        pageThree();
        seasonalModuli();
        pageFourOfBaseOnly();
        overlayResults();
        notes();
        if (!text_) s_.endPage();
    }

private:
    Value temperature(const Value& f) const { return metric_ ? celsius(f) : f; }
    // A modulus (ksi) of a location table: formatted in MPa, or the number item as held.
    void moduleItem(const Value& ksi) {
        // A ksi value is turned into MPa with the psi-to-kPa factor, since both ratios are the
        // same.
        if (metric_)
            s_.text(fmt(scaled(ksi, units::kKpaPerPsi), ".00"));
        else
            s_.value(ksi);
    }
    void thicknessItem(const Value& in) {
        if (metric_)
            s_.text(fmt(scaled(in, units::kMmPerInch), ".00"));
        else
            s_.value(in);
    }

    // ---------------------------------------------------------------- page 1

    void opening() {
        // The text report opens with one blank line, the printed ones with three.
        emptyLines(s_, text_ ? 1 : 3);
        if (fullAc_) line(s_, "Page 1/3");
        if (fourPage_) line(s_, "Page 1/4");
        writeSummaryHead(s_, "KORVEX 2000's REPORT FOR MULTIPLE LOCATIONS", d_, sh_);
    }

    void traffic() {
        const auto& t = d_.TrafficData;
        // The design load: the text report's label names the command that ran.
        if (text_)
            s_.text(firstTrafficLabel_);
        else
            s_.text(padded(metric_ ? "DESIGN WHEEL LOAD (kN)" : "DESIGN WHEEL LOAD (lb)", 40, "="));
        const Value& load = t[DualTireLoad];
        // The load is converted from lb to kN only for a metric report whose traffic is held in US
        // units. A non-number is printed as held.
        s_.value(metric_ && trafficInUs_ && load.isNumber() ? Value(units::lbToKn(load.number())) : load);
        s_.endLine();
        // Tire spacing and pressure. The main window's report prints them in inches and psi in both
        // unit systems: held in mm and kPa (the metric general-data form has stored its own values
        // again since the last run), they are converted back.
        const bool mainWindow = variant_ == MultiReportVariant::MainWindowPrinted;
        // A metric report that is not the main window's converts US-held values to mm and kPa. The
        // main window's metric report turns metric-held values back into inches and psi. For
        // example, 13.5 in held prints as scaled(13.5, kMmPerInch) in the first case.
        const bool toMetric = metric_ && trafficInUs_ && !mainWindow;
        const bool toUs = metric_ && !trafficInUs_ && mainWindow;
        // A held spacing or pressure as its line prints it; `perUs` mm or kPa to the in or psi.
        const auto shown = [&](const Value& held, double perUs, double (*toUsUnits)(double)) {
            if (toMetric) return scaled(held, perUs);
            if (toUs && held.isNumber()) return Value(toUsUnits(held.number()));
            return held;
        };
        // The main window's spacing label carries no unit because its value is always in inches.
        if (mainWindow)
            s_.text(padded("DESIGN DUAL TIRE SPACING", 39, "="));
        else if (metric_)
            s_.text(padded("DESIGN DUAL TIRE SPACING (mm)", 39, "="));
        else
            s_.text(padded(text_ ? "DESIGN DUAL TIRE SPACING (in.)" : "DESIGN DUAL TIRE SPACING (in)", 39, "="));
        s_.value(shown(t[DualTireSpacing], units::kMmPerInch, units::mmToIn));
        s_.endLine();
        const bool metricLabels = metric_ && !mainWindow;
        s_.text(padded(metricLabels ? "TIRE PRESSURE (kPa)" : "TIRE PRESSURE (psi)", 39, "="));
        s_.value(shown(t[TirePressure], units::kKpaPerPsi, units::kpaToPsi));
        s_.endLine();
        // Future and past traffic: the text report's labels end at the equals sign.
        const std::string_view eq = text_ ? "=" : "= ";
        s_.text(padded("DESIGN FUTURE TRAFFIC (ESALs)", 39, eq));
        s_.text(fmt(t[FutureEsals], "000,000"));
        s_.endLine();
        s_.text(padded("ESTIMATED PAST TRAFFIC (ESALs)", 39, eq));
        s_.text(fmt(t[PastEsals], "000,000"));
        s_.endLine();
        s_.text(padded("FATIGUE SHIFT FACTOR FOR NEW ASPHALT", 39, "="));
        s_.value(t[NewAcShiftFactor]);
        s_.endLine();
        s_.text(padded("FATIGUE SHIFT FACTOR FOR OLD ASPHALT", 39, "="));
        s_.value(t[OldAcShiftFactor]);
        s_.endLine();
        emptyLines(s_, 2);
    }

    void seasons() {
        writeSeasonalVariation(s_, units_, d_);
        emptyLines(s_, 2);
    }

    void pavement() {
        const PavementLayersRecord& p = d_.PavementLayers;
        line(s_, "1.3  PAVEMENT DATA");
        line(s_, repeat('-', 18));
        writeCrackIndexAndZone(s_, d_, sh_, c_.zoneOther);
        // Only the main window's report lists the old mix. The other variants write two blank
        // lines instead, so later lines fall in the same place.
        if (variant_ == MultiReportVariant::MainWindowPrinted) {
            s_.text("OLD AC BITUMEN VOLUME (Vb) % = ");
            s_.value(d_.OldAcMix[0]);
            s_.endLine();
            s_.text("OLD AC AIR VOLUME (Va) %     = ");
            s_.value(d_.OldAcMix[1]);
            s_.endLine();
        } else {
            emptyLines(s_, 2);
        }
        emptyLines(s_, 2);
        line(s_, repeat(' ', 17) + "POISSON'S RATION");
        const auto poissonLine = [&](std::string_view label, const Value& v) {
            s_.text(label);
            s_.text(repeat(' ', 9));
            s_.text(fmt(v, "0.00"));
            s_.endLine();
        };
        // One Poisson line per layer present: base from 4 layers, subbase from 5. The subgrade's
        // ratio is taken at SubgradeIndex, and an index outside 0 to 5 prints an empty value.
        const double n = p.NumLayers.number();
        poissonLine("OLD AC LAYER ", p.LayerPoisson[1]);
        if (n > 3) poissonLine("BASE LAYER   ", p.LayerPoisson[2]);
        if (n > 4) poissonLine("SUBBASE LAYER", p.LayerPoisson[3]);
        const int subgrade = static_cast<int>(p.SubgradeIndex.number());
        poissonLine("SUBGRADE     ", subgrade >= 0 && subgrade < 6 ? p.LayerPoisson[static_cast<std::size_t>(subgrade)] : Value());
        emptyLines(s_, 2);
        writeMaterialLines(s_, units_, materials::Layer::Subgrade, d_);
        emptyLines(s_);
        if (n > 3) writeMaterialLines(s_, units_, materials::Layer::Base, d_);
        if (n > 4) writeMaterialLines(s_, units_, materials::Layer::Subbase, d_);
    }

    // ---------------------------------------------------------------- page 2

    void pageTwo() {
        // The text report fills with 10 blank lines where the printed ones end a page. Each page
        // label in the printed report begins a new page.
        if (text_) {
            emptyLines(s_, 10);
            if (fullAc_) {
                emptyLines(s_, 3);
                line(s_, "Page 2/3");
            }
            if (fourPage_) line(s_, "Page 2/4");
        } else {
            if (fullAc_) {
                s_.endPage();
                emptyLines(s_, 3);
                line(s_, "Page 2/3");
            }
            if (fourPage_) {
                s_.endPage();
                emptyLines(s_, 3);
                line(s_, "Page 2/4");
            }
        }
        emptyLines(s_);
    }

    // Names the file whose records the tables list. After a run with another file that is not
    // EtfPath, which the report's file name and a project save keep.
    void title() {
        s_.text("MODULI AND THICKNESSES DATA (From ETF FILE:");
        s_.value(sh_.LoadedEtfPath.text().empty() ? sh_.EtfPath : sh_.LoadedEtfPath);
        s_.text(")");
        s_.endLine();
    }
    // A location's temperature: as held in °F, or in °C through ".00" in every table, so that a
    // converted value with many decimals cannot push the moduli after it out from under their heads.
    void temperatureItem(const Value& f) {
        if (metric_)
            s_.text(fmt(celsius(f), ".00"));
        else
            s_.value(f);
    }

    void locationTables() {
        // With no known layer count, the whole section is skipped, title included.
        const LocationTables* layout = n5_ ? &kFiveLayerTables : n4_ ? &kFourLayerTables : n3_ ? &kThreeLayerTables : nullptr;
        if (!layout) return;
        title();
        line(s_, repeat('-', layout->titleRule));
        for (std::size_t i = 0; i < layout->tables.size(); ++i) {
            if (i > 0) line(s_, "MODULI AND THICKNESSES DATA (Cont'd)");
            locationTable(layout->tables[i], *layout);
        }
    }

    void locationTable(const LocationTable& t, const LocationTables& layout) {
        const auto& E = lr_.LocModulus;
        const auto& H = lr_.LocThickness;
        std::vector<std::string> heads = {" No. "}, rules = {"-----"};
        if (t.locationColumns) {
            // temperatureHead is indexed by metric_.
            heads.insert(heads.end(), {"MILE POST", layout.temperatureHead[metric_]});
            rules.insert(rules.end(), {"---------", repeat('-', 11)});
        }
        for (int k : t.moduli) heads.push_back("E" + std::to_string(k) + (metric_ ? "(MPa)" : "(ksi)"));
        for (int k : t.thicknesses) heads.push_back("H" + std::to_string(k) + (metric_ ? "(mm.)" : "(in.)"));
        rules.insert(rules.end(), t.rules.begin(), t.rules.end());

        line(s_, repeat('*', t.stars));
        zoned(s_, heads);
        zoned(s_, rules);
        // Locations are numbered from 1 and looked up at that index, so item 0 of each results
        // vector is never printed.
        for (int i = 1; i <= locations_; ++i) {
            s_.number(i);
            if (t.locationColumns) {
                s_.zone();
                s_.value(locationEntry(lr_.LocMilePost, i));
                s_.zone();
                temperatureItem(locationEntry(lr_.LocTemperature, i));
            }
            // Each column starts in the next print zone before its item is written.
            for (int k : t.moduli) s_.zone(), moduleItem(locationEntry(E, k, i));
            for (int k : t.thicknesses) s_.zone(), thicknessItem(locationEntry(H, k, i));
            s_.endLine();
        }
        line(s_, repeat('*', t.stars));
        emptyLines(s_);
    }

    void overlay() {
        emptyLines(s_);
        writeOverlayData(s_, units_, d_, metric_ ? "MINIMUM THICKNESS(mm.)=" : "MINIMUM THICKNESS(in.)=");
    }

    // ---------------------------------------------------------------- results

    void results() {
        line(s_, "2.  RESULTS ");
        line(s_, repeat('-', 11) + " ");
        line(s_, "2.1  PAVEMENT SEASONAL DATA ");
        line(s_, repeat('-', 28) + " ");
        emptyLines(s_);
        line(s_, metric_ ? "VARIATION OF MODULUS FOR OVERLAY (MPa)" : "VARIATION OF MODULUS FOR OVERLAY (ksi)");
        line(s_, repeat('*', 65));
        writeOverlayAirTemperatures(s_, units_, d_, kAirTemperatureGaps);
        // The overlay's seasonal moduli are those of location 1; without a location there are none.
        s_.text(metric_ ? "E (MPa)" : "E (ksi)");
        for (int season = 1; season <= 4; ++season) {
            s_.zone();
            // Rows 1 to 4 of the first season grid are the seasons. Without a location, the four
            // zones stay blank.
            if (locations_ >= 1) moduleItem(locationEntry(lr_.LocSeasonModuli[0], season, 1));
        }
        s_.endLine();
        line(s_, repeat('*', 65));
        emptyLines(s_, 3);
    }

    void pageThree() {
        // Text: the four-page layouts add 3 blank lines. Five layers print "Page 3/4" at once,
        // while base-only adds 4 more blank lines first. The printed variants break a page only
        // for the four-page layouts.
        if (text_) {
            if (fourPage_) emptyLines(s_, 3);
            if (n5_) line(s_, "Page 3/4");
            if (bsOnly_) {
                emptyLines(s_, 4);
                line(s_, "Page 3/4");
            }
        } else if (fourPage_) {
            emptyLines(s_, 3);
            s_.endPage();
            emptyLines(s_, 2);
            line(s_, "Page 3/4");
        }
    }

    // The three headings differ only in the spacing of the season names.
    enum class Heading { Hd1, Hd2, Hd3 };
    // Selects what the second head line shows: the air temperature of each season after `blanks`
    // spaces, or the season factors spaced by `gaps`.
    struct Sub {
        bool temperatures;
        int blanks;                     // T(b)
        const std::array<Value, 5>* factors;  // F(v; b0..b3)
        std::array<int, 4> gaps;
    };

    // k selects the season grid of LocSeasonModuli, in which rows are seasons and columns are
    // locations. dash1 picks the rule matching the Hd1 heading, and note adds the line explaining
    // "Factor".
    void moduliTable(int k, std::string_view title, int stars, Heading heading, const Sub& sub, bool dash1, bool note) {
        s_.text(title);
        s_.text(metric_ ? "(MPa)" : "(ksi)");
        s_.endLine();
        line(s_, repeat('*', stars));
        std::string names;
        switch (heading) {
        case Heading::Hd1: names = zoned(s_, {"No. ", "  WINTER", "  SPRING", "  SUMMER", "  FALL"}); break;
        case Heading::Hd2: names = zoned(s_, {"No. ", "WINTER", "SPRING", "SUMMER", "FALL"}); break;
        case Heading::Hd3: names = zoned(s_, {"No.", "WINTER", "SPRING", "SUMMER", "FALL"}); break;
        }
        // The headings written just now fix the columns under which the season entries are
        // aligned.
        const SeasonHeadings heads(names);
        if (sub.temperatures) {
            // After the lead, each entry starts in the next print zone, the first one too.
            s_.text(repeat(' ', sub.blanks));
            // Temperatures are printed in the report's units, for example "Temp." plus the value
            // plus "C" in the metric report.
            writeSeasonEntries(s_, heads, SeasonSpacing::zones(), seasonEntries(d_.SeasonData.SeasonAirTemp, [&](const Value& f) {
                                   return "Temp." + seasonItem(temperature(f)) + (metric_ ? "C" : "F");
                               }));
        } else {
            writeSeasonEntries(s_, heads, SeasonSpacing::blanks(sub.gaps),
                               seasonEntries(*sub.factors, [](const Value& v) { return "Factor=" + seasonItem(v); }));
        }
        s_.endLine();
        if (dash1)
            zoned(s_, {"----", "  ------", "  ------", "  ------", "  ----"});
        else
            zoned(s_, {"----", "------", "------", "------", "----"});
        const ValueGrid& g = lr_.LocSeasonModuli[static_cast<std::size_t>(k)];
        for (int i = 1; i <= locations_; ++i) {
            s_.number(i);
            for (int season = 1; season <= 4; ++season) {
                s_.zone();
                moduleItem(locationEntry(g, season, i));
            }
            s_.endLine();
        }
        line(s_, repeat('*', stars));
        if (note) line(s_, "  Factor = Seasonal Variation Factors");
    }

    void seasonalHeading() {
        line(s_, "PAVEMENT SEASONAL DATA (Cont'd)");
        line(s_, repeat('-', 31));
    }

    // Each block whose structure test holds is written; while the structure button and the number
    // of layers agree, that is exactly one.
    void seasonalModuli() {
        // Five layers: E1 to E3, a page break, then "Page 4/4" and E4 on the new page. Base-only:
        // E1 to E3 on one page. Full AC: E1, then "Page 3/3" with the subgrade as E2.
        const auto& sd = d_.SeasonData;
        if (n5_) {
            seasonalHeading();
            moduliTable(1, "VARIATION OF MODULUS FOR OLD PAVEMENT , E1 ", 64, Heading::Hd1, {true, 4, nullptr, {}}, true, false);
            emptyLines(s_, 2);
            moduliTable(2, "VARIATION OF MODULUS FOR BASE , E2 ", 59, Heading::Hd2,
                        {false, 0, &sd.BaseSeasonFactor, {12, 4, 2, 4}}, false, true);
            emptyLines(s_, 2);
            moduliTable(3, "VARIATION OF MODULUS FOR SUBBASE , E3 ", 59, Heading::Hd2,
                        {false, 0, &sd.BaseSeasonFactor, {12, 4, 2, 4}}, false, true);
            if (text_) {
                emptyLines(s_, 11);
            } else {
                s_.endPage();
                emptyLines(s_, 2);
            }
            line(s_, "Page 4/4");
            moduliTable(4, "VARIATION OF MODULUS FOR SUBGRADE , E4 ", 59, Heading::Hd2,
                        {false, 0, &sd.SubgradeSeasonFactor, {12, 2, 1, 4}}, false, false);
            emptyLines(s_, 2);
        }
        if (bsOnly_) {
            seasonalHeading();
            moduliTable(1, "VARIATION OF MODULUS FOR OLD PAVEMENT , E1 ", 59, Heading::Hd3, {true, 3, nullptr, {}}, false, false);
            emptyLines(s_, 2);
            moduliTable(2, "VARIATION OF MODULUS FOR BASE , E2 ", 59, Heading::Hd2,
                        {false, 0, &sd.BaseSeasonFactor, {11, 3, 1, 3}}, false, true);
            emptyLines(s_, 2);
            moduliTable(3, "VARIATION OF MODULUS FOR SUBGRADE , E3 ", 59, Heading::Hd2,
                        {false, 0, &sd.SubgradeSeasonFactor, {12, 1, 1, 4}}, false, true);
            emptyLines(s_, 2);
        }
        if (fullAc_) {
            moduliTable(1, "VARIATION OF MODULUS FOR OLD PAVEMENT , E1 ", 59, Heading::Hd2, {true, 4, nullptr, {}}, false, false);
            if (text_) {
                emptyLines(s_, 9);
            } else {
                s_.endPage();
                emptyLines(s_, 3);
            }
            line(s_, "Page 3/3");
            seasonalHeading();
            moduliTable(2, "VARIATION OF MODULUS FOR SUBGRADE , E2 ", 59, Heading::Hd2,
                        {false, 0, &sd.SubgradeSeasonFactor, {12, 2, 1, 4}}, false, true);
            emptyLines(s_, 2);
        }
    }

    void pageFourOfBaseOnly() {
        // Base-only layouts start their fourth page after the seasonal moduli, since that block
        // carries no page label of its own.
        if (!bsOnly_) return;
        if (text_) {
            emptyLines(s_, 6);
        } else {
            s_.endPage();
            emptyLines(s_, 2);
        }
        line(s_, "Page 4/4");
    }

    void overlayResults() {
        line(s_, "2.2  OVERLAY RESULTS ");
        line(s_, repeat('-', 20) + " ");
        line(s_, repeat('*', 63));
        zoned(s_, {"No.  ", metric_ ? "OVERLAY(mm.)" : "OVERLAY(in.)", " DAMA1", " DAMA2", " DAMA3"});
        zoned(s_, {"-----", repeat('-', 12), " -----", " -----", " -----"});
        // One row per location: the overlay thickness in mm or inches, then DAMA1 to DAMA3 as
        // held.
        for (int i = 1; i <= locations_; ++i) {
            s_.number(i);
            s_.zone();
            thicknessItem(locationEntry(lr_.LocOverlay, i));
            for (const auto* v : {&lr_.LocDama1, &lr_.LocDama2, &lr_.LocDama3}) {
                s_.zone();
                s_.value(locationEntry(*v, i));
            }
            s_.endLine();
        }
        line(s_, repeat('*', 63));
        emptyLines(s_);
        line(s_, "OVERLAY RESULTS, Cont'd ");
        line(s_, repeat('-', 23) + " ");
        line(s_, repeat('*', 36));
        zoned(s_, {" No. ", " DAMA4", " DAMA22"});
        zoned(s_, {"-----", " -----", " ------"});
        // The continuation table lists DAMA4 and DAMA22 per location.
        for (int i = 1; i <= locations_; ++i) {
            s_.number(i);
            s_.zone();
            s_.value(locationEntry(lr_.LocDama4, i));
            s_.zone();
            s_.value(locationEntry(lr_.LocDama22, i));
            s_.endLine();
        }
        line(s_, repeat('*', 36));
        emptyLines(s_, 2);
    }

    void notes() {
        writeDamageNotes(s_);
        // Ties the DAMA22 column to DAMA2 for the reader.
        line(s_, "If DAMA22 is more than 1.0 (no remaining life), then the program does not");
        line(s_, "compute DAMA2.");
        writeModelLines(s_, d_);
    }

    ReportSink& s_;
    const ReportUnits units_;
    const bool metric_;
    const MultiReportVariant variant_;
    const bool text_;
    const ProjectData& d_;
    const SharedState& sh_;
    const LocationResultsRecord& lr_;
    const MultiReportControls c_;
    const std::string firstTrafficLabel_;
    // Fixed by the constructor from the number of layers and the controls, and read by every
    // section.
    bool n5_ = false, n4_ = false, n3_ = false, fullAc_ = false, bsOnly_ = false, fourPage_ = false;
    int locations_ = 0;
    bool trafficInUs_ = true;
};

}  // namespace

void writeMultiLocationReport(ReportSink& sink, ReportUnits units, MultiReportVariant variant,
                              const MultiLocationInputs& in) {
    Layout(sink, units, variant, in).write();
}

namespace {
// A single empty Value that lives for the whole program, so out-of-range lookups can return a
// reference.
const Value& none() {
    static const Value empty;
    return empty;
}
}  // namespace

// An index below 0 or at or past the end gives the empty value. For example, location 4 in a
// vector of size 4 is empty.
const Value& locationEntry(const std::vector<Value>& values, int location) {
    return location >= 0 && static_cast<std::size_t>(location) < values.size()
               ? values[static_cast<std::size_t>(location)]
               : none();
}

// Both the row and the location must fall inside the grid. Otherwise the empty value is returned.
const Value& locationEntry(const ValueGrid& grid, int row, int location) {
    return row >= 0 && location >= 0 && static_cast<std::size_t>(row) < grid.rows() &&
                   static_cast<std::size_t>(location) < grid.cols()
               ? grid(static_cast<std::size_t>(row), static_cast<std::size_t>(location))
               : none();
}

}  // namespace reports
