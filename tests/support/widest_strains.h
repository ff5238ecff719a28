#pragma once
// The widest values the strain windows have to show, for the checks that every value reads whole.
//
// Widths come from the ranges the program works in: an overlay of 99.99 in. (the widest the engine
// writes), the existing layers at the tops of their ranges to hundredths of an inch (old asphalt
// 14 in., base and subbase 36 in.), so the deepest point lies at 185.99 in. (4724.1 mm); the last
// of the 250 stations a run can hold, a mile post of six digits and two decimals; the loading
// typed with a decimal more than the usual values carry. Each value is chosen so that its text is
// the widest of its format: every place of the number taken, in millimetres as in inches.
#include <QString>
#include <QStringList>
#include <cstddef>

#include "app/project_data.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmpave.h"
#include "tests/support/station_strains.h"

namespace korvex::testing {

inline constexpr double kWidestOverlay = 99.99;                     // "99.99", "2539.746"
inline constexpr double kWidestLayers[3] = {13.99, 35.99, 35.99};   // "35.99", "914.146"
inline constexpr double kWidestDepths[4] = {99.99, 113.99, 149.99, 185.99};  // "186.0", "4724.1"
inline constexpr double kWidestMilePost = 1234.56;
inline constexpr std::size_t kWidestStation = kMaxLocations;        // "250"
// Strain and life texts as wide as the engine gives them.
inline constexpr double kWidestStrain = -1234.567;
inline constexpr double kWidestLife = 9.99E+99;

// The single-location results and the data-entry boxes they show, both unit systems.
inline void fillWidestSingleStrains() {
    SharedState& s = sharedState();
    auto& r = s.StrainResult;
    r.DepthZ1 = kWidestDepths[0], r.DepthZ2 = kWidestDepths[1], r.DepthZ3 = kWidestDepths[2];
    r.DepthZ4 = kWidestDepths[3];
    for (int t = 1; t <= 4; ++t) {
        for (auto* a : {&r.StrainEt1, &r.StrainEt2, &r.StrainEt3, &r.StrainEc}) (*a)[t] = kWidestStrain;
        for (auto* a : {&r.LifeNf1, &r.LifeNf2, &r.LifeNf3, &r.LifeNr}) (*a)[t] = kWidestLife;
    }
    s.OverlayResult.OverlayThickness = kWidestOverlay;
    // Thicknesses typed at the tops of their ranges; the loading with every place taken.
    const QStringList metricLayers = {"355.55", "914.35", "914.35"};
    const QStringList usLoading = {"15000.5", "14.125", "120.25"}, metricLoading = {"66.723", "358.78", "829.09"};
    for (int i = 0; i < 3; ++i) {
        form<frmpave>().Text3[static_cast<std::size_t>(i) + 1]->setText(QString::number(kWidestLayers[i]));
        form<frmpave_Metric>().Text3[static_cast<std::size_t>(i) + 1]->setText(metricLayers[i]);
        form<FRMGEN>().Text1[static_cast<std::size_t>(i)]->setText(usLoading[i]);
        form<FRMGEN_Metric>().Text1[static_cast<std::size_t>(i)]->setText(metricLoading[i]);
    }
}

// A run of the most stations, every station at the widest values (the loading as for a single
// location).
inline void fillWidestStationStrains() {
    fillWidestSingleStrains();
    SharedState& s = sharedState();
    s.NumLocations = static_cast<int>(kWidestStation);
    s.CompletedLocations = static_cast<int>(kWidestStation);
    auto& r = s.LocationResults;
    sizeStationResults(r, kWidestStation);
    for (std::size_t k = 1; k <= kWidestStation; ++k) {
        r.LocDepthZ1[k] = kWidestDepths[0], r.LocDepthZ2[k] = kWidestDepths[1];
        r.LocDepthZ3[k] = kWidestDepths[2], r.LocDepthZ4[k] = kWidestDepths[3];
        r.LocOverlay[k] = kWidestOverlay, r.LocMilePost[k] = kWidestMilePost;
        for (std::size_t layer = 1; layer <= 3; ++layer) r.LocThickness(layer, k) = kWidestLayers[layer - 1];
        for (std::size_t t = 1; t <= 4; ++t) {
            for (auto* g : {&r.LocStrainEt1, &r.LocStrainEt2, &r.LocStrainEt3, &r.LocStrainEc}) (*g)(t, k) = kWidestStrain;
            for (auto* g : {&r.LocLifeNf1, &r.LocLifeNf2, &r.LocLifeNf3, &r.LocLifeNr}) (*g)(t, k) = kWidestLife;
        }
    }
}

}  // namespace korvex::testing
