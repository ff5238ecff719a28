#pragma once
// How the material types form shows a stored code again, and where the base is. The catalogue of
// codes and choices itself is the model's (app/material_types.h).
#include "app/material_types.h"
#include "app/value.h"

#include <optional>
#include <span>

namespace materials {

// The position in `choices` of the choice that stores `code`, or nothing when no choice of the
// layer stores it (an empty or text value, or a code the layer does not offer).
std::optional<int> choiceFor(std::span<const MaterialChoice> choices, const Value& code);

// The subgrade choice that shows a stored code again: fine-grained and granular as stored, any
// other code (also none) as "LINEAR".
int subgradeChoiceFor(const Value& code);

// The layer index of the base for a section of `numLayers` layers (the overlay counted), or
// nothing when the section has no base.
std::optional<int> baseLayerIndex(double numLayers);

}  // namespace materials
