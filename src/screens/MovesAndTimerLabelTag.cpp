/*
 * Picks one of the configured pictures for the sprite on its own object whenever the level
 * controller reports a packed level.
 */
#include "screens/MovesAndTimerLabelTag.h"

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

namespace qf {

void MovesAndTimerLabelTag::ApplySettings(const Settings& settings) {
    settings.Read("sprites", sprites);
}

void MovesAndTimerLabelTag::OnEnabled() {
    levelPacked = EventSubscription<>(Level_Director::OnLevelPacked, [this] { Reset(); });
}

void MovesAndTimerLabelTag::OnDisabled() {
    levelPacked.Reset();
}

void MovesAndTimerLabelTag::Reset() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return;
    }
    const std::size_t index = director->moveLimitationType == MoveAndTimeLimit::TIME ? 1 : 0;
    Sprite* icon = Object().GetComponent<Sprite>();
    // The list may be too short: with one picture, a TIME level gives index 1, 1 < 1 fails, and
    // the icon keeps its current picture.
    if (icon != nullptr && index < sprites.size()) {
        icon->picture = sprites[index];
    }
}

} // namespace qf
