/*
 * Loads the player's lives, gems and countdown from the preference store into static values and
 * writes changes back, mostly through SaveInt, which flushes unless a SaveTogether is holding
 * saves. Settings must be applied before OnCreated, because the first-launch gift and the
 * countdown check use them. While enabled, the object listens for level picks from the map and
 * opens the level card; disabling, pausing and quitting record the moment of leaving. Calls out to
 * the rest of the game go through `links`, whose entries are tested before use because they may be
 * empty.
 */
#include "wallet/BeginScript.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "wallet/DateTimeManager.h"
#include "wallet/SavedKeys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace qf {

Ref<BeginScript> BeginScript::beginInstance;
int BeginScript::Lifes = 0;
int BeginScript::dimonds = 0;
int BeginScript::standbyBuyDimonds = 0;
float BeginScript::rectified = 0.0f;
std::string BeginScript::DateOfExit;
int BeginScript::openLevel = 0;
std::string BeginScript::profilePicture;
PlayerStateLinks BeginScript::links;
int BeginScript::levelStartsThisRun = 0;

namespace {

// The popups under "CommonCanvas" that keep a map click from opening a level.
constexpr std::array<const char*, 4> kBlockingPopups{"PlayCard", "DimondStore", "LifeStore", "SettingCard"};

} // namespace

// `links` is left alone, so callbacks installed before the reset still work afterwards.
void BeginScript::ClearSharedValues() {
    beginInstance.Reset();
    Lifes = 0;
    dimonds = 0;
    standbyBuyDimonds = 0;
    rectified = 0.0f;
    DateOfExit.clear();
    openLevel = 0;
    levelStartsThisRun = 0;
}

float BeginScript::RefillSeconds() const {
    return TotalTimeForRestLifeSecond +
           (TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMinute * 60.0f);
}

// Both ends of the range are accepted: 0 stands for no countdown and the full period for one just
// started. With a period of 960 seconds, 300 comes back unchanged, while -5 or 2000 comes back as
// 960.
float BeginScript::TrustedCountdown(float saved) const {
    const float period = RefillSeconds();
    // Written as a negation so that a NaN, which compares false with everything, is caught too.
    if (!(saved >= 0.0f && saved <= period)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(saved));
        Log::Write(std::string("Saved life countdown ") + text + " is outside 0 to " +
                   std::to_string(static_cast<int>(period)) + " seconds; a fresh refill period starts");
        return period;
    }
    return saved;
}

void BeginScript::ApplySettings(const Settings& s) {
    s.Read("CapOfLife", CapOfLife);
    s.Read("TotalTimeForRestLifeHours", TotalTimeForRestLifeHours);
    s.Read("TotalTimeForRestLifeMinute", TotalTimeForRestLifeMinute);
    s.Read("TotalTimeForRestLifeSecond", TotalTimeForRestLifeSecond);
    s.Read("firstDimond", firstDimond);
    s.Read("rewardedGems", rewardedGems);
    s.Read("decreaseLifeEveryGame", decreaseLifeEveryGame);
    s.Read("presentReward", presentReward);
    s.Read("enablePlatformAds", enablePlatformAds);
    s.Read("enableGoogleMobileAds", enableGoogleMobileAds);
    s.Read("enableChartboostAds", enableChartboostAds);
    s.Read("rewardedVideoZone", rewardedVideoZone);
    s.Read("nonRewardedVideoZone", nonRewardedVideoZone);
    s.Read("ShowChartboostAdsEveryLevel", ShowChartboostAdsEveryLevel);
    s.Read("ShowAdmobAdsEveryLevel", ShowAdmobAdsEveryLevel);
    s.Read("dailyRewardedFrequency", dailyRewardedFrequency);
    s.Read("dailyRewardedFrequencyTime", dailyRewardedFrequencyTime);
    s.Read("admobUIDAndroid", admobUIDAndroid);
    s.Read("admobRewardedUIDAndroid", admobRewardedUIDAndroid);
    s.Read("admobRewardedUIDIOS", admobRewardedUIDIOS);
    s.Read("ShowRateEvery", ShowRateEvery);
    s.Read("RateURL", RateURL);
    s.Read("RateURLIOS", RateURLIOS);
    s.Read("LoginEnable", LoginEnable);
    const nlohmann::json& data = s.Data();
    // The schedule is replaced only when the settings hold an array, so settings without one keep
    // the entries already there. Array elements that are not objects are skipped.
    if (auto entries = data.find("adsEvents"); entries != data.end() && entries->is_array()) {
        // A missing or non-integer field reads as 0, which for `everyLevel_GLM` means that the
        // entry never fires.
        auto number = [](const nlohmann::json& entry, const char* key) {
            auto found = entry.find(key);
            return found != entry.end() && found->is_number_integer() ? found->get<int>() : 0;
        };
        adsEvents.clear();
        for (const nlohmann::json& entry : *entries) {
            if (!entry.is_object()) {
                continue;
            }
            AdEvents event;
            event.gameEvent_GLM = static_cast<GameSituationManager>(number(entry, "gameEvent_GLM"));
            event.adType_GLM = static_cast<AdType>(number(entry, "adType_GLM"));
            event.everyLevel_GLM = number(entry, "everyLevel_GLM");
            adsEvents.push_back(event);
        }
    }
}

void BeginScript::OnCreated() {
    if (links.requestFrameRate) {
        links.requestFrameRate(60);
    }
    beginInstance = this;

    PrefStore& store = Prefs();
    // A countdown that was never saved reads as 0, which passes the check and means that none is
    // running.
    rectified = TrustedCountdown(store.GetFloat(SavedKeys::kResetLifeTimer, 0.0f));
    DateOfExit = store.GetString(SavedKeys::kGameExitDateAndTime, "");
    dimonds = store.GetInt(SavedKeys::kGemsCount, 0);
    Lifes = store.GetInt(SavedKeys::kLifes, 0);
    LoadRewardedShown();

    // Only a store without the launch mark gets the starting lives and gems. The mark is written
    // along with them before the single Save, so a later start reads the balances instead of
    // granting the gift again.
    if (store.GetInt(SavedKeys::kLauched, 0) == 0) {
        Lifes = CapOfLife;
        store.SetInt(SavedKeys::kLifes, Lifes);
        dimonds = firstDimond;
        store.SetInt(SavedKeys::kGemsCount, dimonds);
        store.SetInt(SavedKeys::kLauched, 1);
        store.Save();
    }

    if (links.ensureScreenFitting) {
        links.ensureScreenFitting(Object());
    }
    // The canvas's children start hidden; a blocking popup left active in the scene would
    // otherwise stop map clicks from the start.
    if (SceneObject* canvas = GetWorld().FindObject("CommonCanvas")) {
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            canvas->Child(i)->SetActive(false);
        }
    }
}

// Rebuilds both lists with one slot per group, so that a group's number can index them. A group
// with nothing stored gets a count of 0 and the current moment.
void BeginScript::LoadRewardedShown() {
    dailyRewardedShown.assign(kReawardedAdsGroupCount, 0);
    dailyRewardedShownDate.assign(kReawardedAdsGroupCount, DateTime{});
    for (int group = 0; group < kReawardedAdsGroupCount; ++group) {
        std::string_view name = kReawardedAdsGroupNames[static_cast<std::size_t>(group)];
        dailyRewardedShown[static_cast<std::size_t>(group)] = Prefs().GetInt(name, 0);
        dailyRewardedShownDate[static_cast<std::size_t>(group)] =
            DateTimeManager::GetLastDateTime(Prefs(), name);
    }
}

// One store key serves in turn as the counter and as the moment the limit was reached. With a
// limit of 3, the first three calls store 1, 2 and 3 and answer false, and the third then
// overwrites its count with the current time. Later calls answer true until the period is over,
// after which the count starts again at 1. A limit of 0 answers false without touching the store.
bool BeginScript::RewardedReachedLimit(ReawardedAdsGroup type) {
    const int limit = dailyRewardedFrequency;
    if (limit == 0) {
        return false;
    }
    PrefStore& store = Prefs();
    const std::string_view key = ReawardedAdsGroupName(type);
    // A key holding the moment the limit was reached reads as a count of 0 (the store's kind rule).
    int count = store.GetInt(key, 0);
    // This check may write to the key as well: 0 once the period is over, or the present moment
    // when the saved one lies ahead of the clock.
    if (!DateTimeManager::IsPeriodPassed(store, key, dailyRewardedFrequencyTime)) {
        return true;
    }
    if (limit > 0 && count >= limit) {
        return true;
    }
    count += 1;
    store.SetInt(key, count);
    if (count == limit) {
        DateTimeManager::SetDateTimeNow(store, key);
    }
    if (static_cast<std::size_t>(type) < dailyRewardedShown.size()) {
        dailyRewardedShown[static_cast<std::size_t>(type)] = count;
    }
    store.Save();
    return false;
}

void BeginScript::OnEnabled() {
    // The handler captures `this`, so the subscription must not outlive the object; OnDisabled
    // ends it.
    if (links.subscribeLevelSelected) {
        unsubscribeLevelSelected =
            links.subscribeLevelSelected([this](int number) { OnLevelClicked(number); });
    }
}

void BeginScript::OnDisabled() {
    if (unsubscribeLevelSelected) {
        unsubscribeLevelSelected();
        unsubscribeLevelSelected = nullptr;
    }
    SaveLeavingState(true);
}

void BeginScript::OnDestroyed() {
    // Another instance may have taken over the static reference by now, and this one going away
    // must not clear it.
    if (beginInstance == this) {
        beginInstance.Reset();
    }
}

void BeginScript::OnApplicationPaused(bool paused) {
    if (paused) {
        SaveLeavingState(false);
    }
}

void BeginScript::OnApplicationQuit() {
    SaveLeavingState(false);
}

// Disabling writes the countdown whatever its value, so a finished one replaces the older figure
// in the store. Pause and quit pass false and leave the stored figure alone when no countdown is
// running.
void BeginScript::SaveLeavingState(bool countdownAlways) {
    PrefStore& store = Prefs();
    if (countdownAlways || rectified > 0.0f) {
        store.SetFloat(SavedKeys::kResetLifeTimer, rectified);
    }
    store.SetInt(SavedKeys::kLifes, Lifes);
    DateTimeManager::SetDateTimeNow(store, SavedKeys::kGameExitDateAndTime);
    store.Save();
}

// The value goes into the store at once; only the explicit save waits while `savesHeld` is above
// 0.
void BeginScript::SaveInt(const char* key, int value) {
    Prefs().SetInt(key, value);
    if (savesHeld == 0) {
        Prefs().Save();
    }
}

BeginScript::SaveTogether::SaveTogether(BeginScript& owner) : wallet(&owner) {
    ++owner.savesHeld;
}

// Holders may nest, and only the one that brings `savesHeld` back to 0 saves. The wallet is
// reached through its Ref because it may have been destroyed while the save was held.
BeginScript::SaveTogether::~SaveTogether() {
    if (BeginScript* owner = wallet.Get()) {
        if (--owner->savesHeld == 0) {
            owner->Prefs().Save();
        }
    }
}

void BeginScript::PurchaseBoost(RaiseBoostType boostType, int /*price*/, int count) {
    if (boostType != RaiseBoostType::None) {
        SaveInt(RaiseBoostKey(boostType), count);
    }
}

void BeginScript::InvestBoost(RaiseBoostType boostType) {
    if (boostType != RaiseBoostType::None) {
        SaveInt(RaiseBoostKey(boostType), BoostCount(boostType) - 1);
    }
}

int BeginScript::BoostCount(RaiseBoostType boostType) const {
    return Prefs().GetInt(RaiseBoostKey(boostType), 0);
}

void BeginScript::SetDimonds(int count) {
    dimonds = count;
    SaveInt(SavedKeys::kGemsCount, dimonds);
}

void BeginScript::IncreaseDimonds(int count) {
    dimonds += count;
    SaveInt(SavedKeys::kGemsCount, dimonds);
}

// The balance is not compared with `count`, so the caller has to make sure beforehand that it
// covers the price.
void BeginScript::InvestDimonds(int count) {
    if (links.playSound) {
        links.playSound("coins");
    }
    dimonds -= count;
    SaveInt(SavedKeys::kGemsCount, dimonds);
}

// The pending amount is zeroed once credited, so a repeated call adds nothing.
void BeginScript::BuyingSuccessed() {
    IncreaseDimonds(standbyBuyDimonds);
    standbyBuyDimonds = 0;
}

void BeginScript::RestoreLifes() {
    Lifes = CapOfLife;
    SaveInt(SavedKeys::kLifes, Lifes);
}

void BeginScript::IncreaseLife(int count) {
    // With a cap of 5, adding 3 to 4 lives gives 5.
    Lifes = std::min(Lifes + count, CapOfLife);
    SaveInt(SavedKeys::kLifes, Lifes);
}

// Reading can also write: a surplus left by a direct assignment is cut to the cap and saved, so
// the store agrees with the answer.
int BeginScript::ObtainLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        SaveInt(SavedKeys::kLifes, Lifes);
    }
    return Lifes;
}

void BeginScript::InvestLife(int count) {
    if (Lifes > 0) {
        Lifes -= count;
        SaveInt(SavedKeys::kLifes, Lifes);
    }
}

void BeginScript::StoreLevelStarsCountScore(int level, int starsCount) {
    Log::Write("Stars count " + std::to_string(starsCount) + " of level " + std::to_string(level) +
               " saved.");
    Prefs().SetInt(ObtainLevelKey(level), starsCount);
}

std::string BeginScript::ObtainLevelKey(int figure) {
    char buffer[48];
    // The number is padded to three digits but not cut, so level 1000 keeps all four. Changing
    // this format would orphan the stars already saved under the old keys.
    std::snprintf(buffer, sizeof buffer, "Level.%03d.StarsCount", figure);
    return buffer;
}

// A missing canvas or popup counts as not shown. A popup that is itself active but sits under an
// inactive parent does not block either.
bool BeginScript::AnyBlockingPopupShown() const {
    SceneObject* canvas = GetWorld().FindObject("CommonCanvas");
    if (canvas == nullptr) {
        return false;
    }
    for (const char* name : kBlockingPopups) {
        SceneObject* popup = canvas->Find(name);
        if (popup != nullptr && popup->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

void BeginScript::OnLevelClicked(int levelNumber) {
    if (GetWorld().PointerOverWidget() || AnyBlockingPopupShown()) {
        return;
    }
    // The number is in the store before `loadOpenLevel` runs, and `openLevel` is set before the
    // card is activated, so code started by either step finds it in place.
    SaveInt(SavedKeys::kOpenLevel, levelNumber);
    if (links.loadOpenLevel) {
        links.loadOpenLevel();
    }
    openLevel = levelNumber;
    if (SceneObject* card = GetWorld().FindPath("CommonCanvas/PlayCard")) {
        card->SetActive(true);
    } else {
        Log::Write("The level card \"CommonCanvas/PlayCard\" is missing; level " +
                   std::to_string(levelNumber) + " cannot be shown.");
    }
}

void BeginScript::OnFrame() {
    const Input& input = GetInput();
    if (input.KeyPressedThisFrame(Key::LeftControl)) {
        leftControl = true;
    }
    if (input.KeyReleasedThisFrame(Key::LeftControl)) {
        leftControl = false;
    }
    if (input.KeyReleasedThisFrame(Key::U)) {
        UnlockAllLevels();
    }
}

void BeginScript::UnlockAllLevels() {
    Log::Write("11");
    SceneObject* levels = GetWorld().FindObject("Levels");
    // Without a "Levels" object the count is 0 and the loop does not run.
    int count = levels != nullptr ? static_cast<int>(levels->ChildCount()) : 0;
    for (int level = 1; level < count; ++level) {
        StoreLevelStarsCountScore(level, 1);
    }
}

} // namespace qf
