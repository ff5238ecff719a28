/*
 * Holds the grid storage, the two program-wide instances and their reset. ValueGrid keeps its
 * cells row-major in one vector with checked indexing. projectData() and sharedState() are
 * function-local statics created on first call, which restoreStartUpState overwrites by
 * assignment.
 */
#include "app/project_data.h"

#include <stdexcept>

void ValueGrid::resize(std::size_t rows, std::size_t cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.assign(rows * cols, Value());
}

std::size_t ValueGrid::index(std::size_t r, std::size_t c) const {
    if (r >= rows_ || c >= cols_) throw std::out_of_range("subscript out of range");
    // Row-major: in a 6 × 251 grid, cell (2, 3) is at 2 · 251 + 3 = 505.
    return r * cols_ + c;
}

std::array<ValueGrid, 6> LocationResultsRecord::seasonModuliArrays() {
    std::array<ValueGrid, 6> layers;
    for (auto& g : layers) g.resize(6, kMaxLocations + 1);
    return layers;
}

ProjectData& projectData() {
    static ProjectData data;
    return data;
}

SharedState& sharedState() {
    static SharedState shared;
    return shared;
}

void restoreStartUpState() {
    projectData() = ProjectData();
    sharedState() = SharedState();
}

void applyMainWindowStartValues(ProjectData& data, SharedState& shared) {
    data.PavementLayers.StructureOption[0] = -1;
    data.PavementLayers.NumLayers = 5;
    shared.PastTrafficIncluded = 1;
}
