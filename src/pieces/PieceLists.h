#pragma once
// Small helpers over lists of pieces, shared by the firing of special pieces and their combinations.

#include "pieces/VegetablesCandyItems.h"
#include "platform/Handle.h"

#include <vector>

namespace qf {

// Colour bombs and ingredients stay where stripes, packages and colour clearings pass.
inline bool SurvivesBlasts(const VegetablesCandyItems& piece) {
    return piece.atAMomentType == VegetablesItem::BOMB || piece.atAMomentType == VegetablesItem::INGREDIENT;
}

// Refs of the non-empty entries, repeats kept: clearing one entry may fire and remove others.
inline std::vector<Ref<VegetablesCandyItems>> RefsOf(const std::vector<VegetablesCandyItems*>& pieces) {
    std::vector<Ref<VegetablesCandyItems>> refs;
    refs.reserve(pieces.size());
    for (VegetablesCandyItems* piece : pieces) {
        if (piece != nullptr) {
            refs.emplace_back(piece);
        }
    }
    return refs;
}

} // namespace qf
