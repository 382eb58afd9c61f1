// The popup operations that spend gems, grant a rewarded-ad reward, continue a lost level or restart
// it: the continue offer's wait, its purchase and its give-up, the life refill, the rewarded-ad
// button and the retry.

#include "ads/adsManager.h"
#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "screens/AnimationDirector.h"
#include "screens/PriceLabel.h"
#include "screens/Restart_Level.h"
#include "screens/UIEventDirector.h"
#include "wallet/BeginScript.h"

#include <optional>
#include <string>

namespace qf {

namespace {

// The small reward the gems group's button gives at the press.
constexpr int kGemsAtThePress = 5;

Animator* OwnAnimator(AnimationDirector& popup) {
    return popup.Object().GetComponent<Animator>();
}

} // namespace

std::optional<int> AnimationDirector::PriceToPay(SceneObject* button, std::string_view operation) {
    std::optional<int> price = ReadPriceLabel(button);
    if (!price) {
        Log::Write(std::string(operation) + " on " + PopupName() +
                   ": the price label does not hold a whole number of gems; nothing was bought.");
        return std::nullopt;
    }
    if (BeginScript::dimonds < *price) {
        PurchaseDimonds();
        return std::nullopt;
    }
    return price;
}

void AnimationDirector::PurchaseLife(const std::string& buttonPath) {
    AuralSound::PlayOn(&AuralSound::touch);
    BeginScript* wallet = BeginScript::beginInstance.Get();
    if (wallet == nullptr) {
        Missing("PurchaseLife");
        return;
    }
    std::optional<int> price =
        PriceToPay(buttonPath.empty() ? nullptr : Object().Find(buttonPath), "PurchaseLife");
    if (!price) {
        return;
    }
    wallet->InvestDimonds(*price);
    wallet->RestoreLifes();
    CloseMenu();
}

void AnimationDirector::WaitForSacrifice() {
    if (!Is("PreCrash")) {
        return;
    }
    if (Animator* animator = OwnAnimator(*this)) {
        animator->speed = 0.0f;
    }
}

void AnimationDirector::PurchaseFailed(const std::string& buttonPath) {
    Animator* animator = OwnAnimator(*this);
    // Only the waiting offer sells: a press while it is still opening (or closing) is ignored.
    if (animator == nullptr || animator->speed != 0.0f) {
        return;
    }
    BeginScript* wallet = BeginScript::beginInstance.Get();
    if (wallet == nullptr) {
        Missing("PurchaseFailed");
        return;
    }
    SceneObject* button = buttonPath.empty() ? nullptr : Object().Find(buttonPath);
    std::optional<int> price = PriceToPay(button, "PurchaseFailed");
    if (!price) {
        return;
    }
    wallet->InvestDimonds(*price);
    if (auto* pressable = button->GetComponent<Button>()) {
        pressable->interactable = false;
    }
    GoOnFailed();
}

void AnimationDirector::GoOnFailed() {
    Log::Write("Enter on Go on failed ");
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        Missing("GoOnFailed");
        return;
    }
    director->moveLimitation += director->moveLimitationType == MoveAndTimeLimit::TIME
                                    ? director->moreBreakedSecond
                                    : director->moreBreakedMove;
    if (Animator* animator = OwnAnimator(*this)) {
        animator->speed = 1.0f;
    }
    director->GameSituationUpdate(GameSituationManager::play);
}

void AnimationDirector::Sacrifice() {
    // The offer's animation runs to its end, where the closing rule ends the level.
    if (Animator* animator = OwnAnimator(*this)) {
        animator->speed = 1.0f;
    }
}

void AnimationDirector::ShowGameAds() {
    const NetworkLinks& network = UIEventDirector::links;
    if (network.networkOnline && !network.networkOnline()) {
        // The check answers later; the player presses again once it has.
        if (network.checkInternetAds) {
            network.checkInternetAds();
        }
        return;
    }
    BeginScript* wallet = BeginScript::beginInstance.Get();
    adsManager* ads = adsManager::AdsManager.Get();
    const ReawardedAdsGroup group = GetRewards();
    if (wallet != nullptr) {
        wallet->presentReward = group;
    }
    const bool admob = ads != nullptr && ads->adsPriority == AdsPriority::Admod;
    // The press's reward is granted now, whether or not an ad is then shown or watched.
    if (group == ReawardedAdsGroup::GetLifes && admob && wallet != nullptr) {
        ads->AdmobGetRewarded.Clear();
        wallet->IncreaseLife(1);
    } else if (group == ReawardedAdsGroup::GetGems && admob && wallet != nullptr) {
        ads->AdmobGetRewarded.Clear();
        wallet->IncreaseDimonds(kGemsAtThePress);
    } else if (group == ReawardedAdsGroup::GetGoOn) {
        SceneObject* offer = GetWorld().FindPath("CommonCanvas/PreCrash");
        if (auto* popup = offer != nullptr ? offer->GetComponent<AnimationDirector>() : nullptr) {
            popup->GoOnFailed();
        }
    }
    if (ads != nullptr) {
        ads->ShowRewardedAd();
    } else {
        Missing("ShowRewardedAd");
    }
    CloseMenu();
}

void AnimationDirector::RetryGame() {
    // A second press before the reload would spend a second life.
    if (GetWorld().FindObject("Restart_Level") != nullptr) {
        return;
    }
    // The restarter outlives the reload and starts the level in the new scene.
    SceneObject* restarter = GetWorld().CreateObject("Restart_Level");
    restarter->AddComponent<Restart_Level>();
    GetWorld().LoadScene(GetWorld().SceneName());
}

} // namespace qf
