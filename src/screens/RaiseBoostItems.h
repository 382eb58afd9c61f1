#pragma once
// What the booster store offers for one booster kind: its picture and message, and three packs,
// each a number of boosters for a price in gems.

#include <array>
#include <string>

namespace qf {

struct RaiseBoostItems {
    std::string icon;
    std::string boostMessage;
    std::array<int, 3> count{};
    std::array<int, 3> gemsRate{};
};

} // namespace qf
