/*
 * Turns a key's text name into its Key value by scanning a fixed table from the front for an
 * exact, case-sensitive match.
 */
#include "platform/Input.h"

#include <array>
#include <string_view>
#include <utility>

namespace qf {

Key KeyFromName(std::string_view name) {
    // The size is part of the type, so a new name needs the 20 raised with it. "Back" and "Escape"
    // both give Key::Escape.
    static constexpr std::array<std::pair<std::string_view, Key>, 20> names{{
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Return", Key::Return},
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F11", Key::F11},
        {"W", Key::W},
        {"L", Key::L},
        {"A", Key::A},
        {"D", Key::D},
        {"S", Key::S},
        {"R", Key::R},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Back", Key::Escape},
        {"LeftControl", Key::LeftControl},
        {"U", Key::U},
    }};
    for (const auto& [keyName, key] : names) {
        if (keyName == name) {
            return key;
        }
    }
    return Key::Unknown;
}

} // namespace qf
