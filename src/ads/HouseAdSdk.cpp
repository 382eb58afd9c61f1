/*
 * Runs ads in-process: a load is answered by a timer on the stage object, and the ad stays in
 * `ads` under its handle until destroyed. An ad made with Create has its handle before Load, while
 * LoadFullScreen hands one out only on success. `shownAd` lets one full-screen card be up at a
 * time, and Show, CardCountdown and CloseCard take that card from opening through countdown and
 * reward to closing. Timed steps look their ad up again by handle, because it may have been
 * destroyed during the wait.
 */
#include "ads/HouseAdSdk.h"

#include "ads/HouseAdStage.h"
#include "platform/SceneObject.h"
#include "platform/ScreenFit.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {

namespace {

const char* CardTemplate(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
        return "templates/Ads/HouseRewarded";
    case AdFormat::AppOpen:
        return "templates/Ads/HouseAppOpen";
    case AdFormat::Banner:
        return "templates/Ads/HouseBanner";
    // Breaks out to the final return, so a value outside the enumeration also gets the
    // interstitial card instead of no result.
    case AdFormat::Interstitial:
        break;
    }
    return "templates/Ads/HouseInterstitial";
}

bool Rewarding(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Listener members may be left empty, and calling an empty std::function throws.
void Call(const std::function<void()>& event) {
    if (event) {
        event();
    }
}

} // namespace

void HouseAdStage::After(double seconds, std::function<void()> work) {
    StartRoutine(RunAfter(seconds, std::move(work)));
}

// Both parameters are taken by value so the coroutine's frame owns them across the wait;
// references would dangle once After returns. `work` is called unchecked, so it must not be empty.
Routine HouseAdStage::RunAfter(double seconds, std::function<void()> work) {
    co_await WaitRealSeconds(seconds);
    work();
}

void HouseAdStage::CloseCard() {
    if (sdk != nullptr) {
        sdk->CloseCard();
    }
}

// Finds the stage by object name and builds it when missing. The pointer back to this SDK is set
// on every call, so a stage that was found rather than built can also forward its close button.
HouseAdStage* HouseAdSdk::Stage() {
    SceneObject* object = world.FindObject("HouseAds");
    HouseAdStage* stage = object != nullptr ? object->GetComponent<HouseAdStage>() : nullptr;
    if (stage == nullptr) {
        object = world.CreateObject("HouseAds");
        object->KeepAcrossScenes();
        object->AddComponent<Canvas>()->sortingOrder = 500;
        object->AddComponent<ScreenFit>();
        stage = object->AddComponent<HouseAdStage>();
    }
    stage->sdk = this;
    return stage;
}

void HouseAdSdk::SetIosAppPauseOnBackground(bool) {}

void HouseAdSdk::SetRequestConfiguration(const AdRequestConfiguration&) {}

// The short wait means `completed` runs after this call has returned, not inside it.
void HouseAdSdk::Initialize(std::function<void()> completed) {
    Stage()->After(0.1, std::move(completed));
}

void HouseAdSdk::SetAppStateListener(std::function<void(AppState)> listener) {
    appState = std::move(listener);
}

void HouseAdSdk::SendAppState(AppState state) {
    if (appState) {
        appState(state);
    }
}

// Called once per load, when the load starts. Offline loads count too: with failEvery 3 and the
// network off for load 2, load 2 gives "Network error." and load 3 still gives "No fill." An empty
// string means success.
std::string HouseAdSdk::NextLoadError() {
    ++loadsMade;
    if (!networkUp) {
        return "Network error.";
    }
    if (failEvery > 0 && loadsMade % failEvery == 0) {
        return "No fill.";
    }
    return {};
}

AdHandle HouseAdSdk::Create(AdFormat format, const std::string&, AdListener listener) {
    AdHandle id = nextAd++;
    ads[id].format = format;
    ads[id].listener = std::move(listener);
    return id;
}

void HouseAdSdk::Load(AdHandle id, const AdRequest&) {
    auto found = ads.find(id);
    // A second Load during the wait is dropped, so one wait gives one answer.
    if (found == ads.end() || found->second.loading) {
        return;
    }
    found->second.loading = true;
    // The outcome is fixed here, before the delay; switching networkUp during the wait does not
    // change this load.
    std::string error = NextLoadError();
    Stage()->After(loadSeconds, [this, id, error] {
        auto ad = ads.find(id);
        if (ad == ads.end()) {
            return; // destroyed while loading
        }
        ad->second.loading = false;
        if (!error.empty()) {
            if (ad->second.listener.failedToLoad) {
                ad->second.listener.failedToLoad(error);
            }
            return;
        }
        ad->second.loaded = true;
        Call(ad->second.listener.loaded);
        if (ad->second.format == AdFormat::Banner) {
            ShowBanner(id);
        }
    });
}

// Failure reports handle 0, which no ad can have because nextAd starts at 1. The new ad has no
// listener until SetListener gives it one, so that must come before Show for its events to be
// heard.
void HouseAdSdk::LoadFullScreen(AdFormat format, const std::string&, const AdRequest&, LoadDone done) {
    std::string error = NextLoadError();
    Stage()->After(loadSeconds, [this, format, error, done] {
        if (!error.empty()) {
            done(0, error);
            return;
        }
        AdHandle id = nextAd++;
        ads[id].format = format;
        ads[id].loaded = true;
        done(id, {});
    });
}

void HouseAdSdk::SetListener(AdHandle id, AdListener listener) {
    if (auto found = ads.find(id); found != ads.end()) {
        found->second.listener = std::move(listener);
    }
}

bool HouseAdSdk::IsReady(AdHandle id) const {
    auto found = ads.find(id);
    return found != ads.end() && found->second.loaded;
}

// Leaves `shownAd` alone, so a banner neither blocks a full-screen card nor is closed by
// CloseCard.
void HouseAdSdk::ShowBanner(AdHandle id) {
    Ad& ad = ads[id];
    HouseAdStage* stage = Stage();
    if (SceneObject* view = world.Instantiate(CardTemplate(AdFormat::Banner), &stage->Object())) {
        ad.view = view;
        Call(ad.listener.impression);
    }
}

void HouseAdSdk::Show(AdHandle id, std::function<void(double)> reward) {
    auto found = ads.find(id);
    if (found == ads.end()) {
        return;
    }
    Ad& ad = found->second;
    // Refuses an ad that is unloaded or already used, and any ad while another card is up; the
    // second reason wins when both hold.
    if (!ad.loaded || shownAd != 0) {
        if (ad.listener.failedToShow) {
            ad.listener.failedToShow(shownAd != 0 ? "Another ad is on screen." : "The ad is not ready.");
        }
        return;
    }
    HouseAdStage* stage = Stage();
    SceneObject* view = world.Instantiate(CardTemplate(ad.format), &stage->Object());
    if (view == nullptr) {
        if (ad.listener.failedToShow) {
            ad.listener.failedToShow("The ad card is missing.");
        }
        return;
    }
    // State changes wait until the card exists, so a missing template leaves the ad loaded and
    // `shownAd` at 0.
    ad.loaded = false; // one showing per load
    ad.view = view;
    shownAd = id;
    Call(ad.listener.opened);
    Call(ad.listener.impression);
    CardCountdown(id, Rewarding(ad.format) ? rewardedSeconds : interstitialSeconds, std::move(reward));
}

// Each call draws one second and schedules the next. An interstitial with 3 shows "Close in 3", 2,
// 1, and the call with 0 reveals the close button.
void HouseAdSdk::CardCountdown(AdHandle id, int secondsLeft, std::function<void(double)> reward) {
    auto found = ads.find(id);
    // A card closed early ends its countdown here, so no reward is given for it.
    if (found == ads.end() || shownAd != id) {
        return;
    }
    Ad& ad = found->second;
    SceneObject* view = ad.view.Get();
    if (view == nullptr) {
        return;
    }
    SceneObject* countdown = view->Find("Image/Countdown");
    TextLabel* label = countdown != nullptr ? countdown->GetComponent<TextLabel>() : nullptr;
    const bool rewarding = Rewarding(ad.format);
    if (secondsLeft > 0) {
        if (label != nullptr) {
            label->text = (rewarding ? "Reward in " : "Close in ") + std::to_string(secondsLeft);
        }
        Stage()->After(1.0, [this, id, secondsLeft, reward] { CardCountdown(id, secondsLeft - 1, reward); });
        return;
    }
    if (label != nullptr) {
        label->text = rewarding ? "Reward earned!" : "";
    }
    // The reward is granted before the close button appears, so closing by the button cannot
    // forfeit it.
    if (rewarding && reward) {
        reward(1.0);
    }
    if (SceneObject* close = view->Find("Image/CloseButton")) {
        close->SetActive(true);
    }
    world.RequestRedraw();
}

void HouseAdSdk::CloseCard() {
    auto found = ads.find(shownAd);
    // Cleared before the lookup and the callback, so the closed listener can show another ad or
    // destroy this one at once. With no card up the lookup is for 0, which finds nothing.
    shownAd = 0;
    if (found == ads.end()) {
        return;
    }
    if (SceneObject* view = found->second.view.Get()) {
        world.Destroy(view);
    }
    found->second.view.Reset();
    // Copied because the erase below would destroy the listener before its closed event is sent.
    AdListener listener = found->second.listener;
    if (found->second.destroyWhenClosed) {
        ads.erase(found);
    }
    Call(listener.closed);
}

void HouseAdSdk::Destroy(AdHandle id) {
    auto found = ads.find(id);
    if (found == ads.end()) {
        return;
    }
    if (shownAd == id) {
        // A newer load replaced the ad the player is watching: the card stays until it is closed.
        found->second.destroyWhenClosed = true;
        return;
    }
    if (SceneObject* view = found->second.view.Get()) {
        world.Destroy(view);
    }
    ads.erase(found);
}

// Answers with an error immediately, within the call.
void HouseAdSdk::OpenAdInspector(std::function<void(std::optional<std::string>)> done) {
    done(std::string("The house ads have no inspector."));
}

} // namespace qf
