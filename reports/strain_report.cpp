/*
 * Writes the strain reports of the twenty strain windows from one layout, with each window's
 * differences held in a row of kMembers that strainReportMember finds by the window's name. Both
 * writers print the same head: pageHead, trafficBlock and notesBlock. They then walk the critical
 * points that sectionsOf chooses, printing a depth line and, through seasonLines and labelsOf, a
 * strain row and a life row for each. writeSingleStrainReport reads StrainResult and prints one
 * document with no page ends. writeMultiStrainReport reads LocationResults, prints one block per
 * station up to heldStations, and ends each section with a page end; a guard object sets
 * StationIndex back to 1 on any exit.
 */
#include "reports/strain_report.h"

#include "app/units.h"
#include "reports/report_lines.h"
#include "reports/season_row.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace reports {

namespace {

// The single-location US label carries no unit, while the multiple-location US label names inches;
// both metric kinds share the mm label.
constexpr const char* kSpacingSingle = "DESIGN DUAL TIRE SPACING               =";
constexpr const char* kSpacingUsMultiple = "DESIGN DUAL TIRE SPACING (in.)         =";
constexpr const char* kSpacingMetric = "DESIGN DUAL TIRE SPACING (mm)          =";
constexpr const char* kGravelKsi = "gravel with E=100 ksi. In this case, there is no tensile strain, et2.";
constexpr const char* kGravelMpa = "gravel with E=689.5 MPa. In this case, there is no tensile strain, et2.";

// Blanks before each season's et1 value, by member; SeasonSpacing::blanks turns them into the
// spacing of the overlay strain row.
constexpr std::array<int, 4> kGaps5866 = {5, 8, 6, 6};
constexpr std::array<int, 4> kGaps5554 = {5, 5, 5, 4};
constexpr std::array<int, 4> kGaps5454 = {5, 4, 5, 4};

// Indexed by StrainSection (Overlay 0 to Subgrade 3), these say whether a multiple-location value
// block draws the 25-dash rule under its depth. The single-location report always draws that rule.
constexpr std::array<bool, 4> kAllRules = {true, true, true, true};
constexpr std::array<bool, 4> kBaseRule = {false, false, true, false};
constexpr std::array<bool, 4> kRulesBelowOverlay = {false, true, true, true};
constexpr std::array<bool, 4> kNoRules = {false, false, false, false};

// clang-format off
constexpr StrainReportMember kMembers[] = {
    // window              metric multi  BTB    overlay   spacing            gravel      gap    rules               dashes
    {"frm_strains",        false, false, true,  kGaps5866, kSpacingSingle,    kGravelKsi, false, kAllRules,          55},
    {"frm_strainsN",       false, false, false, kGaps5554, kSpacingSingle,    kGravelKsi, false, kAllRules,          55},
    {"frm_strains3lay",    false, false, true,  kGaps5866, kSpacingSingle,    kGravelKsi, false, kAllRules,          55},
    {"frm_strains3layN",   false, false, false, kGaps5866, kSpacingSingle,    kGravelKsi, false, kAllRules,          55},
    {"frm_strains2layN",   false, false, false, kGaps5866, kSpacingSingle,    kGravelKsi, false, kAllRules,          55},
    {"frm_StrMet",         true,  false, true,  kGaps5866, kSpacingMetric,    kGravelKsi, false, kAllRules,          55},
    {"frm_StrMetN",        true,  false, false, kGaps5866, kSpacingMetric,    kGravelKsi, false, kAllRules,          55},
    {"frm_StrMet3lay",     true,  false, true,  kGaps5866, kSpacingMetric,    kGravelKsi, false, kAllRules,          55},
    {"frm_StrMet3layN",    true,  false, false, kGaps5866, kSpacingMetric,    kGravelKsi, false, kAllRules,          55},
    {"frm_StrMet2layN",    true,  false, false, kGaps5866, kSpacingMetric,    kGravelKsi, false, kAllRules,          55},
    {"frm_strainsM",       false, true,  true,  kGaps5454, kSpacingUsMultiple, kGravelKsi, true,  kBaseRule,         55},
    {"frm_strainsNM",      false, true,  false, kGaps5454, kSpacingUsMultiple, kGravelKsi, true,  kBaseRule,         55},
    {"frm_strains3layM",   false, true,  true,  kGaps5454, kSpacingUsMultiple, kGravelKsi, true,  kBaseRule,         55},
    {"frm_strains3layNM",  false, true,  false, kGaps5454, kSpacingUsMultiple, kGravelKsi, true,  kBaseRule,         55},
    {"frm_strains2layNM",  false, true,  false, kGaps5454, kSpacingUsMultiple, kGravelKsi, true,  kBaseRule,         55},
    {"frm_StrMetM",        true,  true,  true,  kGaps5866, kSpacingMetric,    kGravelMpa, false, kRulesBelowOverlay, 55},
    {"frm_StrMetNM",       true,  true,  false, kGaps5866, kSpacingMetric,    kGravelMpa, false, kNoRules,           55},
    {"frm_StrMet3layM",    true,  true,  true,  kGaps5866, kSpacingMetric,    kGravelMpa, false, kNoRules,           57},
    {"frm_StrMet3layNM",   true,  true,  false, kGaps5866, kSpacingMetric,    kGravelMpa, false, kRulesBelowOverlay, 55},
    {"frm_StrMet2layNM",   true,  true,  false, kGaps5866, kSpacingMetric,    kGravelMpa, false, kNoRules,           55},
};
// clang-format on

// One critical point's values, whichever record they come from.
struct PointValues {
    // Pointers into the shared result records, so a PointValues is only usable while those records
    // are unchanged and alive.
    const Value* depth;
    std::array<const Value*, 4> strains;  // Winter .. Fall
    std::array<const Value*, 4> lives;
};

struct PointLabels {
    const char* strain;
    const char* life;
    std::array<int, 4> gaps;
};

// Only the overlay's strain gaps come from the member; the other points use fixed gaps. Any
// section value other than the first three, including SubgradeSection, gets the ec and Nr labels.
PointLabels labelsOf(const StrainReportMember& m, int section) {
    switch (section) {
    case OverlaySection: return {"et1 =   ", "Nf  =   ", m.overlayGaps};
    case OldAcSection: return {"et2 =   ", "Nf  =   ", {5, 7, 5, 5}};
    case BaseSection: return {"et3 =   ", "Nf  =   ", {5, 6, 5, 5}};
    default: return {"ec =   ", "Nr  =   ", {5, 5, 4, 4}};
    }
}

void pageHead(ReportSink& s, const ProjectData& data, const SharedState& shared) {
    emptyLines(s, 2);
    s.text("KORVEX 2000's REPORT FOR STRAINS");
    s.text(repeat(' ', 12));
    s.text(reportDateTime(reportNow()));
    s.endLine();
    s.text("INPUT FILE:");
    s.text(shared.InputFilePath.text());
    s.endLine();
    s.endLine();
    s.text("DESCRIPTION: ");
    s.text(data.SectionDescription.text());
    s.endLine();
    s.endLine();
}

// The wheel load, dual-tire spacing and tire pressure are read from TrafficData(0..2) and printed
// in that order.
void trafficBlock(ReportSink& s, const StrainReportMember& m, const ProjectData& data, bool trafficInUsUnits) {
    line(s, "TRAFFIC DATA");
    line(s, "------------");
    s.endLine();
    // Conversion happens only for a metric member whose data still hold lb, in and psi. For
    // example, a metric member with trafficInUsUnits false prints the typed kN, mm and kPa
    // unchanged, and a US member never converts.
    const bool convert = m.metric && trafficInUsUnits;
    const double load = data.TrafficData[0].number();
    const double spacing = data.TrafficData[1].number();
    const double pressure = data.TrafficData[2].number();
    s.text(m.metric ? "DESIGN WHEEL LOAD (kN)                 =" : "DESIGN WHEEL LOAD (lb)                 =");
    s.number(convert ? units::lbToKn(load) : load);
    s.endLine();
    s.text(m.spacingLabel);
    s.number(convert ? units::inToMm(spacing) : spacing);
    s.endLine();
    s.text(m.metric ? "TIRE PRESSURE (Kpa)                    =" : "TIRE PRESSURE (psi)                    =");
    s.number(convert ? units::psiToKpa(pressure) : pressure);
    s.endLine();
    emptyLines(s, 2);
}

void notesBlock(ReportSink& s, const StrainReportMember& m) {
    line(s, "Notes:");
    line(s, "======");
    line(s, "et1 = Tensile strain at the bottom of the overlay layer");
    line(s, "et2 = Tensile strain at the bottom of the Old AC layer");
    // The et3 note appears only for members of the bituminous-base group, matching the extra
    // section that sectionsOf adds for them.
    if (m.bituminousBase) line(s, "et3 = Tensile strain at the bottom of the bituminous base layer");
    line(s, "ec = Compressive strain at the top of the subgrade layer");
    line(s, "Nf = Allowable Fatigue Life, ESALs");
    line(s, "Nr = Allowable Rutting Life, ESALs");
    line(s, "Strain values are in Micro Strains");
}

void revertNote(ReportSink& s, const StrainReportMember& m) {
    line(s, "Damage due to past traffic in the existing asphalt layer is more than 1.0");
    line(s, "(no remaining life). The program has reverted the existing AC layer to ");
    // The member's gravelLine gives the gravel modulus in ksi or in MPa.
    line(s, m.gravelLine);
}

void sectionHeading(ReportSink& s) {
    emptyLines(s, 2);
    line(s, "STRAINS AND ALLOWABLE LIVES FOR EVERY SEASON");
    line(s, repeat('-', 43));
    emptyLines(s, 2);
}

// An absent value prints as 0 in its format.
void depthLine(ReportSink& s, const StrainReportMember& m, const Value& depth) {
    s.text("Depth, Z = ");
    s.zone();
    // Depths are held in inches. A metric member converts them to mm before formatting with the
    // ".0" pattern, so 4 in prints as 102 mm after rounding.
    const double inches = depth.number();
    s.text(textfile::formatNumber(m.metric ? units::inToMm(inches) : inches, ".0"));
    s.text(m.metric ? " mm" : " inch");
    s.endLine();
}

// Lines 3 to 5 of a season block: the season heading, the strains and the repetitions.
void seasonLines(ReportSink& s, const StrainReportMember& m, int section, const PointValues& v) {
    const PointLabels labels = labelsOf(m, section);
    constexpr std::string_view heading = "             WINTER     SPRING      SUMMER      FALL";
    // The heading text is also what writeSeasonEntries uses to place each value under its season's
    // name, so the heading line and the placement must come from the same string.
    const SeasonHeadings heads(heading);
    line(s, heading);
    // Each season's value through its format; an absent value prints as 0. The strains keep their
    // spacing while each stands under its own season's name: halfway between two names, where
    // Summer's strain of three figures before the point stands in some overlay rows, is enough.
    const auto row = [&](const char* label, const std::array<int, 4>& gaps, const std::array<const Value*, 4>& values,
                         std::string_view pattern) {
        s.text(label);
        std::array<std::string, 4> entries;
        // Every pointer in `values` must be non-null; singlePoint and stationPoint always fill all
        // four.
        for (std::size_t i = 0; i < 4; ++i) entries[i] = textfile::formatNumber(values[i]->number(), pattern);
        writeSeasonEntries(s, heads, SeasonSpacing::blanks(gaps), entries, SeasonFit::NoOtherNearer);
        s.endLine();
    };
    row(labels.strain, labels.gaps, v.strains, "0.000");
    // Allowable lives use fixed four-blank gaps and scientific format, whatever the section.
    row(labels.life, {4, 4, 4, 4}, v.lives, "0.00E+00");
}

// The result arrays have five entries with index 0 unused; entries 1 to 4 are Winter to Fall.
PointValues singlePoint(const StrainResultRecord& r, int section) {
    const auto pick = [](const Value& depth, const std::array<Value, 5>& strains, const std::array<Value, 5>& lives) {
        return PointValues{&depth, {&strains[1], &strains[2], &strains[3], &strains[4]},
                           {&lives[1], &lives[2], &lives[3], &lives[4]}};
    };
    switch (section) {
    case OverlaySection: return pick(r.DepthZ1, r.StrainEt1, r.LifeNf1);
    case OldAcSection: return pick(r.DepthZ2, r.StrainEt2, r.LifeNf2);
    case BaseSection: return pick(r.DepthZ3, r.StrainEt3, r.LifeNf3);
    default: return pick(r.DepthZ4, r.StrainEc, r.LifeNr);
    }
}

// k is the station number counted from 1. depth.at(k) throws std::out_of_range past the vector's
// end, and heldStations keeps k within every array and grid. Grid rows 1 to 4 are the seasons and
// column k is the station.
PointValues stationPoint(const LocationResultsRecord& r, int section, std::size_t k) {
    const auto pick = [k](const std::vector<Value>& depth, const ValueGrid& strains, const ValueGrid& lives) {
        return PointValues{&depth.at(k), {&strains(1, k), &strains(2, k), &strains(3, k), &strains(4, k)},
                           {&lives(1, k), &lives(2, k), &lives(3, k), &lives(4, k)}};
    };
    switch (section) {
    case OverlaySection: return pick(r.LocDepthZ1, r.LocStrainEt1, r.LocLifeNf1);
    case OldAcSection: return pick(r.LocDepthZ2, r.LocStrainEt2, r.LocLifeNf2);
    case BaseSection: return pick(r.LocDepthZ3, r.LocStrainEt3, r.LocLifeNf3);
    default: return pick(r.LocDepthZ4, r.LocStrainEc, r.LocLifeNr);
    }
}

// Members without a bituminous base skip BaseSection, so their reports have three sections.
std::vector<int> sectionsOf(const StrainReportMember& m) {
    if (m.bituminousBase) return {OverlaySection, OldAcSection, BaseSection, SubgradeSection};
    return {OverlaySection, OldAcSection, SubgradeSection};
}

// Sets StationIndex to 1 when the report ends, however it ends.
struct StationIndexReset {
    SharedState& shared;
    ~StationIndexReset() { shared.StationIndex = 1; }
};

}  // namespace

std::span<const StrainReportMember> strainReportMembers() { return kMembers; }

// A linear search on the exact name, so case and spelling must match the table.
const StrainReportMember& strainReportMember(std::string_view window) {
    for (const StrainReportMember& m : kMembers)
        if (window == m.window) return m;
    throw std::out_of_range("no strain report for window " + std::string(window));
}

void writeSingleStrainReport(ReportSink& s, const StrainReportMember& m, const ProjectData& data,
                             const SharedState& shared, bool trafficInUsUnits) {
    const StrainResultRecord& r = shared.StrainResult;
    pageHead(s, data, shared);
    trafficBlock(s, m, data, trafficInUsUnits);
    notesBlock(s, m);
    // The old asphalt has no depth when past traffic used it up and the run took it as gravel.
    if (r.DepthZ2.number() == 0) revertNote(s, m);
    sectionHeading(s);
    // Each point prints its depth, a 25-dash rule, the season lines and three empty lines, all on
    // one page flow.
    for (int section : sectionsOf(m)) {
        const PointValues v = singlePoint(r, section);
        depthLine(s, m, *v.depth);
        line(s, repeat('-', 25));
        seasonLines(s, m, section, v);
        emptyLines(s, 3);
    }
}

// The result is the smallest of the location counts and each array's size minus its unused index
// 0. For example, NumLocations 10, CompletedLocations 7 and depth vectors of size 11 give min(10,
// 7, 10) = 7. A negative result is clamped to 0.
int heldStations(const SharedState& shared) {
    const LocationResultsRecord& r = shared.LocationResults;
    long n = std::min(static_cast<long>(shared.NumLocations.number()),
                      static_cast<long>(shared.CompletedLocations.number()));
    for (const auto* v : {&r.LocDepthZ1, &r.LocDepthZ2, &r.LocDepthZ3, &r.LocDepthZ4})
        n = std::min(n, static_cast<long>(v->size()) - 1);
    for (const auto* g : {&r.LocStrainEt1, &r.LocStrainEt2, &r.LocStrainEt3, &r.LocStrainEc, &r.LocLifeNf1,
                          &r.LocLifeNf2, &r.LocLifeNf3, &r.LocLifeNr}) {
        // A grid with fewer than five rows lacks some season row 1 to 4, so no station can be
        // printed.
        if (g->rows() < 5) return 0;
        n = std::min(n, static_cast<long>(g->cols()) - 1);
    }
    return static_cast<int>(std::max(n, 0L));
}

void writeMultiStrainReport(ReportSink& s, const StrainReportMember& m, const ProjectData& data,
                            SharedState& shared, bool trafficInUsUnits) {
    // Created before anything is written, so even a failure in pageHead leaves StationIndex at 1.
    StationIndexReset reset{shared};
    const LocationResultsRecord& r = shared.LocationResults;
    pageHead(s, data, shared);
    trafficBlock(s, m, data, trafficInUsUnits);
    notesBlock(s, m);
    sectionHeading(s);
    for (int section : sectionsOf(m)) {
        const int stations = heldStations(shared);
        for (int k = 1; k <= stations; ++k) {
            const PointValues v = stationPoint(r, section, static_cast<std::size_t>(k));
            // A station whose old asphalt was reverted to gravel has no strains at its bottom, nor
            // at the bottom of the base below it.
            const bool reverted = (section == OldAcSection || section == BaseSection) &&
                                  std::all_of(v.strains.begin(), v.strains.end(),
                                              [](const Value* x) { return x->isEmpty(); });
            if (section == SubgradeSection && m.emptyLineBeforeSubgradeStation) s.endLine();
            s.text("Station No.");
            s.number(k);
            s.endLine();
            depthLine(s, m, *v.depth);
            // A reverted station gets the note and a fixed 55-dash separator in place of its
            // season lines, whatever the member's valueSeparatorDashes.
            if (reverted) {
                revertNote(s, m);
                line(s, repeat('-', 55));
                continue;
            }
            // ruleLine is indexed by the section number, so StrainSection values must stay 0 to 3.
            if (m.ruleLine[static_cast<std::size_t>(section)]) line(s, repeat('-', 25));
            seasonLines(s, m, section, v);
            s.endLine();
            line(s, repeat('-', m.valueSeparatorDashes));
        }
        // The subgrade section ends with two empty lines and the others with one; every section
        // then ends with a page end, giving one document per critical point.
        emptyLines(s, section == SubgradeSection ? 2 : 1);
        s.endPage();
    }
}

}  // namespace reports
