#pragma once
// The number on a level button of the map: its label shows the number in the button's name
// ("Level007" shows 7). Sits on the label, two levels below the button; owned by its object.

#include "platform/Behaviour.h"

#include <optional>
#include <string_view>

namespace qf {

class MapLevelFigureNumber final : public Behaviour {
public:
    // The number a name such as "Level12" carries: every "Level" removed, the rest read as a decimal
    // integer. Nothing when the rest is no number.
    static std::optional<int> NumberInName(std::string_view name);

    void OnCreated() override;
};

} // namespace qf
