#include "app/material_types.h"

namespace materials {

Layer layerAt(int index, int n) {
    if (index == n - 1) return Layer::Subgrade;
    return index == 2 ? Layer::Base : Layer::Subbase;
}

std::optional<std::string> codeProblem(Layer layer, int code, int subgradeNo, int baseNo) {
    if (code == LinearElastic || code == Granular) return std::nullopt;
    if (code == FineGrained) {
        if (subgradeNo != 0) return std::nullopt;
        return std::string("is written only by the subgrade's choice \"FINE\", but the subgrade material number is 0");
    }
    // Linear and granular have been let through: a base choice that stores the code is a treated base.
    for (const MaterialChoice& c : kBaseChoices) {
        if (c.code != code) continue;
        if (layer != Layer::Base) return std::string("is a treated base's, which only the base can be");
        if (baseNo == c.choiceNo) return std::nullopt;
        return "goes with the base material number " + std::to_string(c.choiceNo) + ", not " + std::to_string(baseNo);
    }
    return std::string("is none of the codes 0, 2, 3, 4 and 5");
}

}  // namespace materials
