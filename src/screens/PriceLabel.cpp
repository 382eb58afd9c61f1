/*
 * Turns the text of a button's price label into a number by trimming spaces and parsing what is
 * left, so the result follows the text on screen.
 */
#include "screens/PriceLabel.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

#include <charconv>
#include <string_view>

namespace qf {

std::optional<int> ReadPriceLabel(const SceneObject* button) {
    const SceneObject* price = button != nullptr ? button->Find("Price") : nullptr;
    const auto* label = price != nullptr ? price->GetComponent<TextLabel>() : nullptr;
    if (label == nullptr) {
        return std::nullopt;
    }
    // The view is trimmed without touching the label: " 120 " is read as "120".
    std::string_view text = label->text;
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // A sign is refused: a negative price would pay the player for buying.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text after the digits ("12 gems") or a number too large for an int ("99999999999") gives no
    // price instead of a partial one.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace qf
