#include "screens/RewardedButton.h"

#include "platform/SceneObject.h"
#include "wallet/BeginScript.h"

namespace qf {

void RewardedButton::Ensure(SceneObject& button, ReawardedAdsGroup group) {
    if (button.GetComponent<RewardedButton>() != nullptr) {
        // Hidden at an earlier opening, the button is not enabled with its popup: shown again, it
        // checks the limit once for this opening and hides itself while the period still runs.
        if (!button.ActiveSelf()) {
            button.SetActive(true);
        }
        return;
    }
    RewardedButton* added = button.AddComponent<RewardedButton>();
    added->type = group;
    added->SetEnabled();
}

void RewardedButton::OnEnabled() {
    if (typeSet) {
        CheckLimit();
    }
}

void RewardedButton::SetEnabled() {
    typeSet = true;
    // A button whose popup is still opening is checked by its own enabling, once per opening.
    if (Object().ActiveInHierarchy()) {
        CheckLimit();
    }
}

void RewardedButton::CheckLimit() {
    BeginScript* state = BeginScript::beginInstance.Get();
    if (state != nullptr && state->RewardedReachedLimit(type)) {
        Object().SetActive(false);
    }
}

} // namespace qf
