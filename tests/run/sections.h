#pragma once
// Projects as the forms leave them, in the values of the sections the engine was verified on
// (tests/data/engine/fortdll_reference), for the tests of the runs.
#include "app/project_data.h"
#include "run/engine_input.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace run::test {

struct Layer {
    double modulus, poisson, thickness;
    int material;
};

// A project as the forms leave it, in the values of the reference sections.
struct Section {
    const char* name;
    std::array<double, 7> traffic;
    std::array<double, 4> subgradeFactors, baseFactors;
    std::vector<Layer> layers;           // overlay first; the subgrade's thickness is not used
    std::array<double, 2> baseK;         // Vb, Va for a bitumen-treated base
    int structure;                       // 0 "BS AND SBS", 1 "BS ONLY", 2 "FULL AC"
};

inline ProjectData project(const Section& s) {
    ProjectData d;
    auto& p = d.PavementLayers;
    d.GravelModulus = 60;
    d.ThicknessIncrement = 1;
    d.PavementTemp = 70;
    d.OverlayModulusTemp = 70;
    for (int i = 0; i < 7; ++i) d.TrafficData[i] = s.traffic[i];
    for (int i = 0; i < 4; ++i) {
        d.SeasonData.SubgradeSeasonFactor[i] = s.subgradeFactors[i];
        d.SeasonData.BaseSeasonFactor[i] = s.baseFactors[i];
        d.SeasonData.TrafficSeasonFactor[i] = 1;
        d.SeasonData.SeasonAirTemp[i] = std::array{35, 55, 80, 60}[i];
        d.SeasonData.SeasonMonths[i] = 3;
    }
    p.NumLayers = static_cast<int>(s.layers.size());
    p.SubgradeIndex = static_cast<int>(s.layers.size()) - 1;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        p.LayerModulus[i] = s.layers[i].modulus;
        p.LayerPoisson[i] = s.layers[i].poisson;
        p.LayerThickness[i] = s.layers[i].thickness;
        p.LayerMaterial[i] = s.layers[i].material;
    }
    p.BaseK = {s.baseK[0], s.baseK[1]};
    // The subbase and subgrade K pairs are left unset: they are written as 0.
    d.CrackIndex = 0;
    d.ModelChoice.FatigueModel = 0;
    d.ModelChoice.RuttingModel = 0;
    d.FailureMode = 3;
    d.TempSlope = 0;
    d.ClimaticZone = 1;
    d.SectionDescription = "reference section";
    return d;
}

inline EngineInputControls controls(const Section& s) {
    EngineInputControls c;
    c.structure[s.structure] = true;
    return c;
}

inline const Section kSections[] = {
    {"bs_sbs_5_layer", {6000, 14, 120, 1000000, 0, 18.4, 4}, {1, .85, 1.1, 1.2}, {1, .9, 1.15, 1},
     {{400, .35, 5.5, 0}, {300, .3, 4, 0}, {50, .4, 8, 0}, {25, .4, 10, 0}, {8, .45, 0, 0}}, {0, 0}, 0},
    {"btb_5_layer", {4500, 13.5, 80, 1000000, 0, 18.4, 4}, {1, .8, 1, 1.2}, {1.2, .7, 1, 1},
     {{500, .35, 4.25, 0}, {200, .35, 3, 0}, {150, .35, 6, 5}, {30, .4, 8, 0}, {10, .45, 0, 0}}, {11, 5}, 0},
    {"bs_only_4_layer", {5000, 12, 100, 1000000, 0, 18.4, 4}, {1.2, .75, 1, .9}, {1.1, .8, 1, 1.3},
     {{450, .35, 4.5, 0}, {250, .35, 4, 0}, {40, .4, 10, 0}, {10, .45, 0, 0}}, {0, 0}, 1},
    {"thin_overlay_4_layer", {4500, 13.5, 80, 1000000, 0, 18.4, 4}, {1, .8, 1.1, 1.2}, {1, .85, 1, 1.1},
     {{400, .35, 2, 0}, {150, .35, 1.5, 0}, {30, .4, 10, 0}, {8, .45, 0, 0}}, {0, 0}, 1},
    {"full_ac_3_layer", {4500, 13.5, 80, 1000000, 0, 18.4, 4}, {1, .8, 1.25, 1.1}, {1, 1, 1, 1},
     {{500, .35, 5, 0}, {200, .35, 5, 0}, {12, .45, 0, 0}}, {0, 0}, 2},
};

// An .ETF file of `locations` records of the section's own existing layers at 70 F: mile posts
// step, 2 step, ...; layer 1 `h1` thick where given (not negative).
inline std::string etfRecords(const Section& s, int locations, double milePostStep = 1, double h1 = -1,
                              const char* title = "route") {
    const int m = static_cast<int>(s.layers.size()) - 1;
    std::ostringstream out;
    out << m << ',' << title << "\r\n";
    for (int k = 1; k <= locations; ++k) {
        out << 70 << ' ' << k * milePostStep;
        for (int i = 1; i <= m; ++i) out << ' ' << s.layers[i].modulus;
        for (int i = 1; i < m; ++i) out << ' ' << (i == 1 && h1 >= 0 ? h1 : s.layers[i].thickness);
        out << "\r\n";
    }
    return out.str();
}

}  // namespace run::test
