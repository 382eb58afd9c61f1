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
    Ref<MovesAndTimerLabelTag> self(this);
    levelPacked = Level_Director::OnLevelPacked.Add([self] {
        if (MovesAndTimerLabelTag* tag = self.Get()) {
            tag->Reset();
        }
    });
}

void MovesAndTimerLabelTag::OnDisabled() {
    Level_Director::OnLevelPacked.Remove(levelPacked);
    levelPacked = 0;
}

void MovesAndTimerLabelTag::Reset() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return;
    }
    const std::size_t index = director->moveLimitationType == MoveAndTimeLimit::TIME ? 1 : 0;
    Sprite* icon = Object().GetComponent<Sprite>();
    if (icon != nullptr && index < sprites.size()) {
        icon->picture = sprites[index];
    }
}

} // namespace qf
