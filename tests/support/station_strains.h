#pragma once
// The station results of a multiple-location run, sized for a test to fill.
#include <cstddef>

#include "app/project_data.h"

namespace korvex::testing {

// Depths Z1 to Z4 and the strains and lives by season sized for `stations` stations (numbered
// from 1), as a run sizes them, every value empty.
inline void sizeStationStrains(LocationResultsRecord& r, std::size_t stations) {
    for (auto* v : {&r.LocDepthZ1, &r.LocDepthZ2, &r.LocDepthZ3, &r.LocDepthZ4}) v->assign(stations + 1, Value());
    for (auto* g : {&r.LocStrainEt1, &r.LocStrainEt2, &r.LocStrainEt3, &r.LocStrainEc, &r.LocLifeNf1, &r.LocLifeNf2,
                    &r.LocLifeNf3, &r.LocLifeNr})
        g->resize(5, stations + 1);
}

// The strains and lives as above, and the overlays, mile posts and layer thicknesses of the
// stations besides, every value empty.
inline void sizeStationResults(LocationResultsRecord& r, std::size_t stations) {
    sizeStationStrains(r, stations);
    for (auto* v : {&r.LocOverlay, &r.LocMilePost}) v->assign(stations + 1, Value());
    r.LocThickness.resize(5, stations + 1);
}

}  // namespace korvex::testing
