#pragma once
// The kind of a piece: plain, striped (clears its column or its row), package, colour bomb or
// ingredient. A colour bomb carries the colour kBombColour and an ingredient kIngredientColour, values
// that match no other piece.

#include <cstdint>

namespace qf {

enum class VegetablesItem : std::int32_t {
    NONE = 0,
    VERTICAL_STRIPPED = 1,
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,
    BOMB = 4,
    INGREDIENT = 5,
};

inline constexpr int kBombColour = 555;
inline constexpr int kIngredientColour = 1000;

} // namespace qf
