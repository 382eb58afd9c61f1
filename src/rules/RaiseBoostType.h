#pragma once
// The booster kinds. Their names are also the saved keys of the player's booster counts.

#include <cstdint>
#include <string_view>

namespace qf {

enum class RaiseBoostType : std::int32_t {
    MoreMoves = 0,
    Packages = 1,
    VegetablesStripes = 2,
    MoreTime = 3,
    Bomb = 4,
    Colorful_Choco_Bomb = 5,
    Hand = 6,
    Random_Color = 7,
    None = 8,
};

// The kind's name ("Bomb", "Packages", ...); "None" for anything outside the enumeration.
inline const char* RaiseBoostKey(RaiseBoostType type) {
    switch (type) {
    case RaiseBoostType::MoreMoves:
        return "MoreMoves";
    case RaiseBoostType::Packages:
        return "Packages";
    case RaiseBoostType::VegetablesStripes:
        return "VegetablesStripes";
    case RaiseBoostType::MoreTime:
        return "MoreTime";
    case RaiseBoostType::Bomb:
        return "Bomb";
    case RaiseBoostType::Colorful_Choco_Bomb:
        return "Colorful_Choco_Bomb";
    case RaiseBoostType::Hand:
        return "Hand";
    case RaiseBoostType::Random_Color:
        return "Random_Color";
    case RaiseBoostType::None:
        break;
    }
    return "None";
}

// The kind named `key` (the names above); None for any other text.
inline RaiseBoostType RaiseBoostFromKey(std::string_view key) {
    for (int value = 0; value < static_cast<int>(RaiseBoostType::None); ++value) {
        if (key == RaiseBoostKey(static_cast<RaiseBoostType>(value))) {
            return static_cast<RaiseBoostType>(value);
        }
    }
    return RaiseBoostType::None;
}

} // namespace qf
