#include "reports/single_location_report.h"

#include "app/units.h"

namespace reports {

namespace {

using textfile::formatNumber;
using textfile::Precision;

// A value converted by a factor; a value never set stays unset (and prints nothing).
Value scaled(const Value& v, double factor) { return v.isEmpty() ? Value() : Value(v.number() * factor); }
Value celsius(const Value& f) { return f.isEmpty() ? Value() : Value(units::fToC(f.number())); }

// A value through a format pattern; a value never set gives nothing.
std::string fmt(const Value& v, std::string_view pattern) {
    return v.isEmpty() ? std::string() : formatNumber(v.number(), pattern);
}

void line(ReportSink& s, std::string_view text) {
    s.text(text);
    s.endLine();
}
void empty(ReportSink& s, int n = 1) {
    for (int i = 0; i < n; ++i) s.endLine();
}

class Layout {
public:
    Layout(ReportSink& s, ReportUnits u, ReportVariant v, const SingleLocationInputs& in)
        : s_(s), metric_(u == ReportUnits::Metric), text_(v == ReportVariant::Text), units_(u), in_(in),
          d_(in.data), layers_(in.data.PavementLayers) {}

    void write() {
        page1();
        if (text_) {
            empty(s_, 7);
        } else {
            s_.endPage();
            empty(s_, 3);
        }
        page2();
        if (!text_) s_.endPage();
    }

private:
    Value modulus(const Value& ksi) const { return metric_ ? scaled(ksi, units::kKpaPerPsi) : ksi; }
    Value thickness(const Value& in) const { return metric_ ? scaled(in, units::kMmPerInch) : in; }
    Value temperature(const Value& f) const { return metric_ ? celsius(f) : f; }
    int numLayers() const { return static_cast<int>(layers_.NumLayers.number()); }

    void page1() {
        empty(s_, text_ ? 1 : 3);
        line(s_, "Page 1/2");
        s_.text("KORVEX 2000's REPORT FOR SINGLE LOCATION");
        s_.text("        ");
        line(s_, reportDateTime(reportNow()));
        s_.text("INPUT FILE:");
        s_.value(in_.shared.InputFilePath);
        s_.endLine();
        empty(s_);
        s_.text("DESCRIPTION: ");
        s_.value(d_.SectionDescription);
        s_.endLine();
        empty(s_);
        line(s_, "1. SUMMARY OF INPUT DATA ");
        line(s_, "------------------------ ");
        line(s_, "1.1  TRAFFIC DATA");
        line(s_, "-----------------");
        empty(s_);
        traffic();
        empty(s_, 2);
        seasons();
        empty(s_, 2);
        pavement();
    }

    void traffic() {
        const auto& t = d_.TrafficData;
        const bool convert = metric_ && in_.controls.trafficInUsUnits;
        s_.text(metric_ ? "DESIGN WHEEL LOAD (kN)                  =" : "DESIGN WHEEL LOAD (lb)                  =");
        s_.value(convert && !t[0].isEmpty() ? Value(units::lbToKn(t[0].number())) : t[0]);
        s_.endLine();
        s_.text(metric_ ? "DESIGN DUAL TIRE SPACING (mm)          =" : "DESIGN DUAL TIRE SPACING (in)          =");
        s_.value(convert ? scaled(t[1], units::kMmPerInch) : t[1]);
        s_.endLine();
        s_.text(metric_ ? "TIRE PRESSURE (kPa)                    =" : "TIRE PRESSURE (psi)                    =");
        s_.value(convert ? scaled(t[2], units::kKpaPerPsi) : t[2]);
        s_.endLine();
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

    // A seasonal row: the label, then each season's value as "0.00" after its gap.
    void seasonRow(std::string_view label, std::string_view firstGap, std::string_view gap,
                   const std::array<Value, 5>& values, bool temperatures = false) {
        s_.text(label);
        for (int i = 0; i < 4; ++i) {
            s_.text(i == 0 ? firstGap : gap);
            s_.text(fmt(temperatures ? temperature(values[i]) : values[i], "0.00"));
        }
        s_.endLine();
    }

    void seasons() {
        const auto& sd = d_.SeasonData;
        line(s_, "1.2  SEASONAL VARIATION DATA ");
        line(s_, "---------------------------- ");
        line(s_, "                        WINTER  SPRING  SUMMER   FALL");
        seasonRow("SUBGRADE VARIATION   ", "   ", "    ", sd.SubgradeSeasonFactor);
        seasonRow("BASE/SBASE VARIATION ", "    ", "    ", sd.BaseSeasonFactor);
        seasonRow("TRAFFIC VARIATION    ", "    ", "    ", sd.TrafficSeasonFactor);
        seasonRow(metric_ ? "TEMPERATURE VARIATION(C)" : "TEMPERATURE VARIATION(F)", " ", "   ", sd.SeasonAirTemp, true);
        seasonRow("PERIOD (MONTHS)      ", "    ", "    ", sd.SeasonMonths);
    }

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
        s_.text("CRACK INDEX =                  ");
        s_.value(d_.CrackIndex);
        s_.endLine();
        s_.text("CLIMATIC ZONE :                ");
        if (in_.controls.zoneOther) {
            s_.value(in_.shared.ZonePath);
            s_.text(" (Other)");
        } else {
            s_.value(d_.ClimaticZone);
            s_.text(" (Orvana Zone)");
        }
        s_.endLine();
        s_.text(metric_ ? "TEMPERATURE AT FWD TEST (C)  = " : "TEMPERATURE AT FWD TEST (F)  = ");
        s_.value(temperature(d_.PavementTemp));
        s_.endLine();
        empty(s_, 4);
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
        layerRow("SUBGRADE     ", subgrade(), "         ", "        ");
        line(s_, "SEMI-INFINITE");
        empty(s_, 2);
        writeMaterialLines(s_, units_, MaterialLayer::Subgrade, d_);
        empty(s_);
        if (numLayers() > 3) writeMaterialLines(s_, units_, MaterialLayer::Base, d_);
        if (numLayers() > 4) writeMaterialLines(s_, units_, MaterialLayer::Subbase, d_);
    }

    int subgrade() const {
        const int i = static_cast<int>(layers_.SubgradeIndex.number());
        return i >= 0 && i < 6 ? i : 0;
    }

    // A modulus of the seasonal tables: the engine's single-precision ksi, or MPa to two decimals.
    void seasonModulus(int layer, int season) {
        const float ksi = in_.moduli[layer][season];
        if (metric_) s_.text(formatNumber(ksi * units::kKpaPerPsi, ".00"));
        else s_.number(ksi, Precision::Single);
    }

    void stars(int n) { line(s_, std::string(static_cast<std::size_t>(n), '*')); }

    void zoneRow(std::initializer_list<std::string_view> items) {
        bool first = true;
        for (auto item : items) {
            if (!first) s_.zone();
            s_.text(item);
            first = false;
        }
        s_.endLine();
    }

    void modulusRow(std::string_view label, int layer) {
        s_.text(label);
        for (int season = 1; season <= 4; ++season) {
            s_.zone();
            seasonModulus(layer, season);
        }
        s_.endLine();
    }

    void moduliTable(int existing) {
        const char* unit = metric_ ? "(MPa)" : "(ksi)";
        line(s_, std::string(existing == 4 ? "VARIATION OF LAYER MODULI VALUES FOR EACH LAYER AND SEASON "
                                           : "VARIATION OF LAYER MODULI VALUES FOR EACH SEASON ") + unit);
        stars(64);
        zoneRow({"  ", "  WINTER", "  SPRING", "  SUMMER", "  FALL"});
        zoneRow({existing == 3 ? "   " : "    ", "  ------", "  ------", "  ------", "  ----"});
        for (int layer = 1; layer <= existing; ++layer) {
            if (layer > 1) empty(s_);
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
        empty(s_, 2);
    }

    void page2() {
        const auto& mix = d_.OverlayMix;
        line(s_, "Page 2/2");
        empty(s_);
        line(s_, "1.4  OVERLAY DATA");
        line(s_, "-----------------");
        s_.text(metric_ ? "OVERLAY MODULUS(MPa)  =" : "OVERLAY MODULUS(ksi)  =");
        s_.value(modulus(layers_.LayerModulus[Overlay]));
        s_.text(metric_ ? " AT TEMPERATURE (C) =" : " AT TEMPERATURE (F) =");
        s_.value(temperature(d_.OverlayModulusTemp));
        s_.endLine();
        s_.text("POISSON'S RATIO       =");
        s_.value(layers_.LayerPoisson[Overlay]);
        s_.endLine();
        s_.text(!metric_ ? "MINIMUM THICKNESS(in.)=" : text_ ? "MINIMUM THICKNESS(mm.)=" : "MINIMUM THICKNESS(mm)=");
        s_.value(thickness(layers_.LayerThickness[Overlay]));
        s_.endLine();
        s_.text("BITUMEN VOLUME (Vb) % =");
        s_.value(mix[0]);
        s_.text("   ");
        s_.text("AIR VOLUME (Va) % = ");
        s_.value(mix[1]);
        s_.endLine();
        empty(s_, 2);

        line(s_, "2.  RESULTS ");
        line(s_, "----------- ");
        line(s_, "2.1  PAVEMENT SEASONAL DATA ");
        line(s_, "---------------------------- ");
        empty(s_);
        line(s_, metric_ ? "VARIATION OF LAYER MODULUS FOR OVERLAY (MPa)" : "VARIATION OF LAYER MODULUS FOR OVERLAY (ksi)");
        stars(65);
        zoneRow({"    ", " WINTER", " SPRING", " SUMMER", " FALL"});
        airTemperatures();
        modulusRow(metric_ ? "E (MPa)" : "E (ksi)", Overlay);
        stars(65);
        empty(s_, 2);
        if (numLayers() == 5) moduliTable(4);
        if (numLayers() == 4 || in_.controls.bsOnly) moduliTable(3);
        if (numLayers() == 3 || in_.controls.fullAc) moduliTable(2);
        results();
    }

    void airTemperatures() {
        const auto& t = d_.SeasonData.SeasonAirTemp;
        // The metric text file spaces the four temperatures its own way.
        const bool own = metric_ && text_;
        const std::string_view gaps[4] = {own ? " " : "    ", own ? "       " : "          ",
                                          own ? "         " : "          ", "         "};
        s_.text(metric_ ? "Air Temp.(C)" : "Air Temp.(F)");
        for (int i = 0; i < 4; ++i) {
            s_.text(gaps[i]);
            s_.value(temperature(t[i]));
        }
        s_.endLine();
    }

    void results() {
        const auto& r = in_.shared.OverlayResult;
        line(s_, "2.2  OVERLAY RESULTS ");
        line(s_, "-------------------- ");
        stars(73);
        zoneRow({metric_ ? "OVERLAY(mm)" : "OVERLAY(in.)", " DAMA1", " DAMA2", " DAMA3", " DAMA4", " DAMA22"});
        zoneRow({"------------", " -----", " -----", " -----", " -----", " ------"});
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
        empty(s_, 2);
        line(s_, "  DAMA1  = FATIGUE DAMAGE ON OVERLAY");
        line(s_, "  DAMA2  = FATIGUE DAMAGE ON OLD AC");
        line(s_, "  DAMA3  = FATIGUE DAMAGE ON BTB");
        line(s_, "  DAMA4  = RUTTING DAMAGE");
        line(s_, "  DAMA22 = FATIGUE DAMAGE DUE TO PAST TRAFFIC");
        writeModelLines(s_, d_);
    }

    ReportSink& s_;
    bool metric_, text_;
    ReportUnits units_;
    const SingleLocationInputs& in_;
    const ProjectData& d_;
    const PavementLayersRecord& layers_;
};

// A model number that is exactly one of 0..n-1, or -1.
int modelIndex(const Value& model, int n) {
    if (!model.isNumber()) return -1;
    const double m = model.number();
    return m >= 0 && m < n && m == static_cast<int>(m) ? static_cast<int>(m) : -1;
}

}  // namespace

void writeSingleLocationReport(ReportSink& sink, ReportUnits units, ReportVariant variant,
                               const SingleLocationInputs& in) {
    Layout(sink, units, variant, in).write();
}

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

void writeModelLines(ReportSink& sink, const ProjectData& data) {
    if (const char* l = fatigueModelLine(data.ModelChoice.FatigueModel)) line(sink, l);
    if (const char* l = ruttingModelLine(data.ModelChoice.RuttingModel)) line(sink, l);
}

void writeMaterialLines(ReportSink& s, ReportUnits units, MaterialLayer layer, const ProjectData& data) {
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
    const int subgrade = static_cast<int>(l.SubgradeIndex.number());
    const Value& code = layer == MaterialLayer::Subgrade ? l.LayerMaterial[subgrade >= 0 && subgrade < 6 ? subgrade : 0]
                        : layer == MaterialLayer::Base   ? l.LayerMaterial[Base]
                                                         : l.LayerMaterial[Subbase];
    if (!code.isNumber()) return;
    const double c = code.number();
    switch (layer) {
    case MaterialLayer::Subgrade:
        if (c == 0) line(s, "SUBGRADE TYPE : LINEAR");
        else if (c == 2) line(s, "SUBGRADE TYPE : GRANULAR"), kLine(l.SubgradeK);
        else if (c == 3) line(s, "SUBGRADE TYPE : FINE"), kLine(l.SubgradeK);
        break;
    case MaterialLayer::Base:
        if (c == 0) line(s, "BASE TYPE : LINEAR");
        else if (c == 2) line(s, "BASE TYPE : GRANULAR"), kLine(l.BaseK);
        else if (c == 4) line(s, "BASE TYPE : CEMENT TREATED");
        else if (c == 5) {
            line(s, "BASE TYPE : BITUMEN TREATED");
            s.text("BITUMEN VOLUME (Vb) % =");
            s.value(l.BaseK[0]);
            s.text("   ");
            s.text("AIR VOLUME (Va) % = ");
            s.value(l.BaseK[1]);
            s.endLine();
        }
        break;
    case MaterialLayer::Subbase:
        if (c == 0) line(s, "SUB-BASE TYPE : LINEAR");
        else if (c == 2) line(s, "SUB-BASE TYPE : GRANULAR"), kLine(l.SubbaseK);
        break;
    }
}

}  // namespace reports
