#pragma once
// The player state: lives, gems and the life countdown for the whole run, the first-launch gift, the
// level picked on the map and the debug unlock. Shared values are static and outlive the one instance
// (`beginInstance`); every change of lives or gems is saved to the world's store at once.

#include "platform/Behaviour.h"
#include "platform/CalendarClock.h"
#include "platform/Handle.h"
#include "rules/GameSituationManager.h"
#include "rules/RaiseBoostType.h"
#include "wallet/PlayerStateLinks.h"
#include "wallet/ReawardedAdsGroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

enum class AdType { AdmobInterstitial = 0, ChartboostInterstitial = 1, PlatformAdsVideo = 2 };

// One entry of the interstitial schedule: it counts the entries into `gameEvent_GLM` and fires on
// every `everyLevel_GLM`-th (0: never). The count lives for the run only.
struct AdEvents {
    GameSituationManager gameEvent_GLM = GameSituationManager::plan;
    AdType adType_GLM = AdType::AdmobInterstitial;
    int everyLevel_GLM = 0;
    int calls = 0;
};

class BeginScript : public Behaviour {
public:
    // Shared values.
    static Ref<BeginScript> beginInstance;
    static int Lifes;
    static int dimonds;
    static int standbyBuyDimonds;
    static float rectified; // seconds until the next life; 0 or less: no countdown
    // The frame the countdown was last advanced in: several life labels may be on screen at once,
    // and the time is counted once.
    std::uint64_t countdownFrame = ~std::uint64_t{0};
    static std::string DateOfExit;
    static int openLevel;
    // The player's profile picture (a picture name); nothing in the game sets it yet.
    static std::string profilePicture;
    static PlayerStateLinks links;
    // Level starts of this run (entries into arrange), for the rating prompt's timing.
    static int levelStartsThisRun;

    // Lives without saving (a direct write may exceed CapOfLife; ObtainLife cuts it back).
    static int lives() { return Lifes; }
    static void lives(int value) { Lifes = value; }

    // Puts the shared values back to their start-of-run state (a fresh run in tests and tools).
    static void ClearSharedValues();

    // Settings.
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0.0f;
    float TotalTimeForRestLifeMinute = 15.0f;
    float TotalTimeForRestLifeSecond = 60.0f;
    int firstDimond = 20;
    int rewardedGems = 5;
    bool decreaseLifeEveryGame = false;

    // Advertising settings, read by the ad scheduling.
    ReawardedAdsGroup presentReward = ReawardedAdsGroup::GetLifes;
    bool enablePlatformAds = false;
    bool enableGoogleMobileAds = false;
    bool enableChartboostAds = false;
    std::string rewardedVideoZone;
    std::string nonRewardedVideoZone;
    int ShowChartboostAdsEveryLevel = 0;
    int ShowAdmobAdsEveryLevel = 0;
    int dailyRewardedFrequency = 0;
    RewardedAdsTime dailyRewardedFrequencyTime = RewardedAdsTime::Day;
    std::vector<int> dailyRewardedShown;
    std::vector<DateTime> dailyRewardedShownDate;
    std::string admobUIDAndroid;
    std::string admobRewardedUIDAndroid;
    std::string admobRewardedUIDIOS;
    int ShowRateEvery = 0;
    std::string RateURL;
    std::string RateURLIOS;
    bool LoginEnable = false;
    std::vector<AdEvents> adsEvents;
    // Scheduled interstitials shown this run (read by tests and the log).
    int scheduledInterstitialsShown = 0;

    bool leftControl = false;

    // The refill period of one life, in seconds (960 with the default settings).
    float RefillSeconds() const;
    // A saved countdown as the game may use it: one outside 0 to a refill period (not a number,
    // infinite, negative or absurdly long, from a damaged or edited store) would never give a
    // life back, so it is replaced by a fresh period, with one log line.
    float TrustedCountdown(float saved) const;

    // Gems.
    void SetDimonds(int count);
    void IncreaseDimonds(int count);
    void InvestDimonds(int count);
    void BuyingSuccessed();

    // Lives.
    void RestoreLifes();
    void IncreaseLife(int count);
    int ObtainLife();
    void InvestLife(int count);

    // Booster counts, under the kind's name. A bought pack replaces the count (`price` is the
    // buyer's business); using one takes one away, with no lower bound. Both save at once.
    void PurchaseBoost(RaiseBoostType boostType, int price, int count);
    void InvestBoost(RaiseBoostType boostType);
    int BoostCount(RaiseBoostType boostType) const;

    // While one is alive, the player state's writes wait and go to disk in one save when it ends,
    // so changes that belong together (a price and what it bought) survive a crash together.
    class SaveTogether {
    public:
        explicit SaveTogether(BeginScript& wallet);
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        Ref<BeginScript> wallet;
    };

    // Level stars (written without an explicit save) and their key, "Level.007.StarsCount".
    void StoreLevelStarsCountScore(int level, int starsCount);
    static std::string ObtainLevelKey(int figure);

    // Whether rewarded group `type` has used up its showings for the period. Each answer of false
    // counts one showing in the store (and saves it), so ask once per offer shown.
    bool RewardedReachedLimit(ReawardedAdsGroup type);

    // The ad schedule and the rewarded ads (their definitions live with the ad service, in src/ads).
    // Counts an entry into `state` and shows a scheduled interstitial when one is due.
    void ScanAdsEvents(GameSituationManager state);
    void ShowAdByType(AdType adType);
    void ShowAds(bool chartboost);
    void ShowRewardedAds();
    // Grants the reward of `presentReward` once a rewarded ad has been watched: a lives or gems reward
    // opens "RewardPrize" with its picture and closes its store; a continue goes on with the level.
    // The ad service's rewarded-ad event is bound to it in the scene.
    void ScanRewardedAds();
    // The rating prompt: shows nothing.
    void ShowRate();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    // How many times the rating prompt was asked for this run.
    int rateAsked = 0;

    // The map's level-selected handler: opens the level card of `levelNumber`.
    void OnLevelClicked(int levelNumber);

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnApplicationPaused(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SaveInt(const char* key, int value);
    // The countdown, the lives and the moment of leaving; the countdown only when running unless
    // `countdownAlways`.
    void SaveLeavingState(bool countdownAlways);
    void LoadRewardedShown();
    bool AnyBlockingPopupShown() const;
    void UnlockAllLevels();

    PlayerStateLinks::Unsubscribe unsubscribeLevelSelected;
    int savesHeld = 0;
};

} // namespace qf
