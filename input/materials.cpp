/*
 * Maps a stored material code back to the form's choice by its position, falls back to LINEAR for
 * the subgrade, and places the base at layer index 2 in four- and five-layer sections.
 */
#include "input/materials.h"

namespace materials {

std::optional<int> choiceFor(std::span<const MaterialChoice> choices, const Value& code) {
    if (!code.isNumber()) return std::nullopt;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (code.number() == static_cast<int>(choices[i].code)) return static_cast<int>(i);
    return std::nullopt;
}

int subgradeChoiceFor(const Value& code) {
    return choiceFor(kSubgradeChoices, code).value_or(kSubgradeLinear);
}

std::optional<int> baseLayerIndex(double numLayers) {
    if (numLayers == 4 || numLayers == 5) return 2;
    return std::nullopt;
}

}  // namespace materials
