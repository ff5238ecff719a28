#pragma once
// The material types of the unbound and treated layers (base, subbase, subgrade): the codes held
// in LayerMaterial, the choices the material types form offers for each layer with the choice
// number each stores, the fixed pair of a bitumen-treated base, and which codes and choice numbers
// a project can hold together. The form, the engine input writers, the reports and the project
// file read the same facts.
#include <array>
#include <optional>
#include <string>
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

// The layers whose material a project records.
enum class Layer { Base, Subbase, Subgrade };

// The layer whose material code stands at a layer index (2 to n - 1) of a section of n layers
// (3, 4 or 5): the subgrade last, the base at index 2 and the subbase at index 3 above it.
Layer layerAt(int index, int n);

// Whether a layer's code can stand beside the choice numbers a project holds, as the material
// types form and the pavement form leave them. Nothing when it can; otherwise why not, to follow
// "the <layer> material code <code> ". `baseNo` is the base's choice number (0 for a section
// without a base).
//
// What the forms store: a choice writes its code into its layer's place and its number together.
// A reset clears every code to 0 but keeps the numbers, and a change of structure leaves each code
// where it stands, so the code in a place may be one that another layer's choice put there. The
// base choice writes its code only while the section has a base, and the pavement form takes a
// treated base's code out when the section loses its base. Hence:
//   - 0 and 2 (linear, granular) in any place, with any numbers;
//   - 3 (fine-grained) in any place, once the subgrade has a choice number: only the subgrade's
//     "FINE" writes it, and a choice number never goes back to 0 (a load takes both from its file);
//   - 4 and 5 (cement- and bitumen-treated base) in the base's place only, with the base choice
//     that writes them (number 3 and 4): only another base choice changes that number, and it
//     writes its own code over them;
//   - never 1, nor any other number.
std::optional<std::string> codeProblem(Layer layer, int code, int subgradeNo, int baseNo);

}  // namespace materials
