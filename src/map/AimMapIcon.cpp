#include "map/AimMapIcon.h"

#include "level/AimMapReader.h"
#include "map/MapLevelFigureNumber.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "rules/TargetObject_GTLC.h"

#include <nlohmann/json.hpp>

namespace qf {

void AimMapIcon::LoadLevel(int n) {
    // A line that is no number stops the reading; what was read before it stands.
    AimMapValues values{aim, moveLimitType};
    LoadAimMapLevel(n, GetWorld().GetResources(), values);
    aim = values.aim;
    moveLimitType = values.moveLimitType;
}

Aim AimMapIcon::ChosenAim(int n) const {
    // A level without a list is no fault here: the level text's kind stands.
    auto document = GetWorld().GetResources().LoadJson(AimLevelPath(n));
    if (!document) {
        return aim;
    }
    std::string error;
    std::optional<AimLevel> list = ParseAimLevel(*document, error);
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
