#pragma once
// A rewarded-ad button that hides its own object when its group has used up its showings. The
// popup controller attaches it on the first opening of its popup (Ensure); from then on it checks
// at every enabling. Each check that leaves it shown counts one showing for the group.

#include "platform/Behaviour.h"
#include "wallet/ReawardedAdsGroup.h"

namespace qf {

class SceneObject;

class RewardedButton : public Behaviour {
public:
    ReawardedAdsGroup type = ReawardedAdsGroup::GetLifes;
    // False until SetEnabled has run.
    bool typeSet = false;

    // Attaches a button of `group` to `button` when it carries none yet and checks its limit; at a
    // later opening a button its limit hid is shown again and checks once more.
    static void Ensure(SceneObject& button, ReawardedAdsGroup group);

    using Behaviour::SetEnabled;
    // Marks the group as set and checks the limit.
    void SetEnabled();
    // Hides the button's object when the player state says the group's limit is reached.
    void CheckLimit();

    void OnEnabled() override;
};

} // namespace qf
