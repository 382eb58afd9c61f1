#pragma once
// The booster store popup ("RaiseEbilityBoostStore"): offers the three packs of one booster kind and
// hands a pressed pack to the popup's own controller, which spends the gems or opens the gem store.
// Its buy buttons are "Image/BuyBoost1" to "Image/BuyBoost3", each with the labels "Count" ("x3")
// and "Price".

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "rules/RaiseBoostType.h"
#include "screens/RaiseBoostItems.h"

#include <string>
#include <vector>

namespace qf {

class Image;
class TextLabel;

class RaiseBoostStore : public Behaviour {
public:
    // Indexed by the kind's value.
    std::vector<RaiseBoostItems> raiseBoostItems;
    Ref<Image> iconImage;
    Ref<TextLabel> messageText;
    // The kind on offer (scene data may name the one shown before any is asked for).
    RaiseBoostType raiseBoostType = RaiseBoostType::None;

    // Opens the popup offering the packs of `boostType`.
    void PlanBoosts(RaiseBoostType boostType);
    // Buys the pack of the button at `buttonPath` below the popup ("Image/BuyBoost2").
    void BuyBoost_GBSC(const std::string& buttonPath);

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;

private:
    // The picture, the message and the three packs of the kind on offer.
    void ShowPacks();
};

} // namespace qf
