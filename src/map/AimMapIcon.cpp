#include "map/AimMapIcon.h"

#include "level/AimMapReader.h"
#include "map/MapLevelFigureNumber.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "rules/TargetObject_GTLC.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qf {

void AimMapIcon::LoadLevel(int n) {
    // A line that is no number stops the reading; what was read before it stands.
    AimMapValues values{aim, moveLimitType};
    LoadAimMapLevel(n, GetWorld().GetResources(), values);
    aim = values.aim;
    moveLimitType = values.moveLimitType;
}

Aim AimMapIcon::ChosenAim(int n) const {
    // A level without a list is no fault here: the level text's kind stands. The list is read once
    // and kept with the resources: every button asks each time the map is shown.
    const Resources& resources = GetWorld().GetResources();
    const std::string path = AimLevelPath(n);
    auto parsed = resources.Derived<std::optional<AimLevel>>(
        "map button target list", path, [&]() -> std::shared_ptr<const std::optional<AimLevel>> {
            auto document = resources.LoadJson(path);
            if (!document) {
                return nullptr;
            }
            std::string error;
            return std::make_shared<const std::optional<AimLevel>>(ParseAimLevel(*document, error));
        });
    if (parsed == nullptr) {
        return aim;
    }
    const std::optional<AimLevel>& list = *parsed;
    if (!list || list->targets_GTLC.empty()) {
        return aim;
    }
    if (list->targets_GTLC.size() == 1) {
        return list->targets_GTLC.front().type_GTLC;
    }
    for (const TargetObject_GTLC& target : list->targets_GTLC) {
        if (target.type_GTLC != Aim::SCORE) {
            return target.type_GTLC;
        }
    }
    return aim;
}

Routine AimMapIcon::ShowAim() {
    const SceneObject* button = Object().Parent();
    number = button != nullptr ? MapLevelFigureNumber::NumberInName(button->Name()).value_or(0) : 0;
    LoadLevel(number);
    Aim chosen = ChosenAim(number);
    co_await WaitSeconds(0.1);
    std::size_t entry =
        moveLimitType == MoveAndTimeLimit::TIME ? 4 : static_cast<std::size_t>(static_cast<int>(chosen));
    Sprite* picture = Object().GetComponent<Sprite>();
    if (picture != nullptr && entry < targetSprite_GMTIC.size()) {
        picture->picture = targetSprite_GMTIC[entry];
        GetWorld().RequestRedraw();
    }
}

void AimMapIcon::OnEnabled() {
    StartRoutine(ShowAim(), "ShowAim");
}

void AimMapIcon::ApplySettings(const Settings& settings) {
    settings.Read("targetSprite_GMTIC", targetSprite_GMTIC);
}

} // namespace qf
