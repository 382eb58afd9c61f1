// The player state's ad operations: the interstitial schedule over game situations, the rewarded
// ads' log lines, the rating prompt, and the hooks through which the level
// controller tells the schedule about each situation it enters.

#include "ads/AdScheduling.h"

#include "ads/GoogleAdmobManager.h"
#include "level/Level_Director.h"
#include "platform/AdSdk.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "wallet/BeginScript.h"
#include "wallet/SavedKeys.h"

#include <array>

namespace qf {

const char* GameSituationName(GameSituationManager state) {
    static constexpr std::array<const char*, 11> kNames{"plan",
                                                        "arrange",
                                                        "play",
                                                        "GameFinish",
                                                        "Rest",
                                                        "VictoryAnimation",
                                                        "Victory",
                                                        "StandByPopup",
                                                        "StandbyAfterClose",
                                                        "alreadyBreakDown",
                                                        "LevelReGenerate"};
    auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : "unknown";
}

namespace {

GameSituationManager CurrentSituation() {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    return director != nullptr ? director->gameSituation : GameSituationManager::plan;
}

} // namespace

void BeginScript::ScanAdsEvents(GameSituationManager state) {
    // The schedule's interstitial is loaded ahead of the entry that will show it.
    GoogleAdmobManager* manager = GoogleAdmobManager::Instance.Get();
    if (enableGoogleMobileAds && manager != nullptr && manager->interstitialAd == 0) {
        for (const AdEvents& entry : adsEvents) {
            if (entry.adType_GLM == AdType::AdmobInterstitial && entry.everyLevel_GLM != 0) {
                manager->RequestInterstitial();
                break;
            }
        }
    }
    for (AdEvents& entry : adsEvents) {
        if (entry.gameEvent_GLM != state) {
            continue;
        }
        entry.calls += 1;
        if (entry.everyLevel_GLM != 0 && entry.calls % entry.everyLevel_GLM == 0) {
            ShowAdByType(entry.adType_GLM);
        }
    }
}

void BeginScript::ShowAdByType(AdType adType) {
    if (adType == AdType::AdmobInterstitial && enableGoogleMobileAds) {
        ShowAds(false);
    }
}

void BeginScript::ShowAds(bool chartboost) {
    if (chartboost) {
        return;
    }
    Log::Write(std::string("show Google mobile ads Interstitial in ") +
               GameSituationName(CurrentSituation()));
    GoogleAdmobManager* manager = GoogleAdmobManager::Instance.Get();
    AdSdk* sdk = GetWorld().Ads();
    if (manager == nullptr || sdk == nullptr) {
        return;
    }
    // The schedule shares the ad service's interstitial; with none made yet it asks for one, which
    // the next due entry shows.
    if (manager->interstitialAd == 0) {
        manager->RequestInterstitial();
        return;
    }
    if (!sdk->IsReady(manager->interstitialAd)) {
        return;
    }
    ++scheduledInterstitialsShown;
    // Its closing makes the ad service load the next one, so no second request is sent here.
    sdk->Show(manager->interstitialAd);
}

void BeginScript::ShowRewardedAds() {
    Log::Write(std::string("show Admob Rewarded ads video in ") + GameSituationName(CurrentSituation()));
    if (RewardedReachedLimit(ReawardedAdsGroup::GetLifes)) {
        Log::Write("Get Reward on show rewarded ads ");
    }
}

void BeginScript::ShowRate() {
    ++rateAsked;
}

void BeginScript::HandleInterstitialLoaded() {
    Log::Write("HandleInterstitialLoaded event received.");
}

void BeginScript::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Write("HandleInterstitialFailedToLoad event received with message: " + message);
}

void InstallAdScheduling(Level_Director& director) {
    Ref<Level_Director> owner(director);
    director.hooks.scanAdsEvents = [owner](GameSituationManager state) {
        if (BeginScript* player = BeginScript::beginInstance.Get()) {
            player->ScanAdsEvents(state);
            return;
        }
        // The scene's first entry into the map comes before the player state is made: it is
        // counted at the next frame, once the player state exists.
        if (Level_Director* level = owner.Get()) {
            level->GetWorld().MainLoop().Post([state] {
                if (BeginScript* player = BeginScript::beginInstance.Get()) {
                    player->ScanAdsEvents(state);
                }
            });
        }
    };
    director.hooks.situationEntered = [](GameSituationManager state) {
        BeginScript* player = BeginScript::beginInstance.Get();
        if (state == GameSituationManager::arrange) {
            BeginScript::levelStartsThisRun += 1;
            return;
        }
        if (state != GameSituationManager::plan || player == nullptr) {
            return;
        }
        const int starts = BeginScript::levelStartsThisRun;
        if (starts >= 1 && player->ShowRateEvery > 0 && starts % player->ShowRateEvery == 0 &&
            player->Prefs().GetInt(SavedKeys::kRated, 0) == 0) {
            player->ShowRate();
        }
    };
}

} // namespace qf
