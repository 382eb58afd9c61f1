/*
 * Strips the button's name down to its number and writes that on the label once, at creation; a
 * later rename is not followed.
 */
#include "map/MapLevelFigureNumber.h"

#include "level/LevelTextTokens.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

#include <string>

namespace qf {

std::optional<int> MapLevelFigureNumber::NumberInName(std::string_view name) {
    std::string rest = RemoveEvery(name, "Level");
    return ParseDecimalInteger(TrimLevelSpace(rest));
}

void MapLevelFigureNumber::OnCreated() {
    const SceneObject* parent = Object().Parent();
    const SceneObject* button = parent != nullptr ? parent->Parent() : nullptr;
    TextLabel* label = Object().GetComponent<TextLabel>();
    if (button == nullptr || label == nullptr) {
        return;
    }
    // A name without a number leaves the label's existing text alone.
    if (std::optional<int> number = NumberInName(button->Name())) {
        label->text = std::to_string(*number);
    }
}

} // namespace qf
