#pragma once
// The material types of the unbound and treated layers (base, subbase, subgrade): the codes held
// in LayerMaterial, the choices the material types form offers for each layer with the choice
// number each stores, and the fixed pair of a bitumen-treated base. The engine input writers, the
// reports and the project file read the same codes.
#include "app/value.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace materials {

// The code of one layer's material in LayerMaterial (1 is never produced).
enum MaterialType : int {
    LinearElastic = 0,
    Granular = 2,            // stress-dependent, K1 (ksi), K2
    FineGrained = 3,         // stress-dependent, K1 (ksi), K2
    CementTreatedBase = 4,
    BitumenTreatedBase = 5,  // BaseK holds Vb %, Va %
};

// One type a layer can be given, in the order of the layer's list on the form.
struct MaterialChoice {
    std::string_view caption;  // the option's caption
    MaterialType code;         // stored in LayerMaterial
    int choiceNo;              // stored as the layer's choice number: its position in the list, from 1
    bool takesK;               // stress-dependent: the layer's K1 and K2 are typed in
};

// SubgradeMaterialNo 1..3.
inline constexpr std::array<MaterialChoice, 3> kSubgradeChoices = {{
    {"FINE", FineGrained, 1, true},
    {"GRANULAR", Granular, 2, true},
    {"LINEAR", LinearElastic, 3, false},
}};
// BaseMaterialNo 1..4.
inline constexpr std::array<MaterialChoice, 4> kBaseChoices = {{
    {"GRANULAR", Granular, 1, true},
    {"GRAN. (LINEAR)", LinearElastic, 2, false},
    {"CEMENT T.B.", CementTreatedBase, 3, false},
    {"BITUMEN T.B.", BitumenTreatedBase, 4, false},
}};
// SubbaseMaterialNo 1..2.
inline constexpr std::array<MaterialChoice, 2> kSubbaseChoices = {{
    {"GRANULAR", Granular, 1, true},
    {"GRAN. (LINEAR)", LinearElastic, 2, false},
}};

// Positions in the lists above that the form's code names.
inline constexpr int kSubgradeLinear = 2;
inline constexpr int kBaseBitumenTreated = 3;

// The pair a bitumen-treated base holds in BaseK in place of K1, K2: bitumen volume Vb and air
// voids Va, in percent; neither unit system converts them.
inline constexpr double kBitumenBaseVb = 11;
inline constexpr double kBitumenBaseVa = 5;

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
