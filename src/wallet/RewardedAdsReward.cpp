// The reward of a watched rewarded ad (BeginScript::ScanRewardedAds). The popups are reached by name
// and their operations by name, as the scene binds them, so the player state needs no screen header.

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "wallet/BeginScript.h"

namespace qf {

namespace {

constexpr const char* kPrizeIcon = "CommonCanvas/RewardPrize/Image/Prize";

// Shows picture `index` of the prize popup's reward icon and opens the popup.
void ShowPrize(World& world, int index) {
    if (SceneObject* icon = world.FindPath(kPrizeIcon)) {
        icon->SendOperation("SetIconSprite_GRIC", index);
        icon->SetActive(true);
    } else {
        Log::Write(std::string("The reward icon \"") + kPrizeIcon + "\" is missing.");
    }
    if (BeginScript::links.showPopup) {
        BeginScript::links.showPopup(world, "CommonCanvas", "RewardPrize");
    }
}

void SendToPopup(World& world, const char* path, const char* operation) {
    SceneObject* popup = world.FindPath(path);
    if (popup == nullptr || !popup->SendOperation(operation)) {
        Log::Write(std::string("No operation ") + operation + " on " + path);
    }
}

} // namespace

void BeginScript::ScanRewardedAds() {
    Log::Write("Check Rewarded Ads ");
    World& world = GetWorld();
    switch (presentReward) {
    case ReawardedAdsGroup::GetLifes:
        ShowPrize(world, 1);
        RestoreLifes();
        SendToPopup(world, "CommonCanvas/LifeStore", "CloseMenu");
        break;
    case ReawardedAdsGroup::GetGems:
        ShowPrize(world, 0);
        IncreaseDimonds(rewardedGems);
        SendToPopup(world, "CommonCanvas/DimondStore", "CloseMenu");
        break;
    case ReawardedAdsGroup::GetGoOn:
        // The press already gave the continue and closed the offer; only an offer still waiting
        // takes it here, so one ad never buys two continues.
        if (SceneObject* offer = world.FindPath("CommonCanvas/PreCrash");
            offer != nullptr && offer->ActiveSelf()) {
            SendToPopup(world, "CommonCanvas/PreCrash", "GoOnFailed");
        }
        break;
    }
}

} // namespace qf
