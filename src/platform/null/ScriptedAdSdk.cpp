/*
 * Plays the part of an ad SDK from a script. Requests such as Load and Show are written to `calls`
 * and counted, so that a run can be checked afterwards. The outcome of a load comes from Next, and
 * Deliver decides when and on which thread the caller hears of it. Ads live in `ads` by handle,
 * from Create or a successful LoadFullScreen until Destroy.
 */
#include "platform/null/ScriptedAdSdk.h"

namespace qf {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::RewardedInterstitial:
        return "RewardedInterstitial";
    case AdFormat::AppOpen:
        return "AppOpen";
    }
    return "?";
}

// Destroying a std::thread that is still joinable ends the program, so the threads are joined
// first.
ScriptedAdSdk::~ScriptedAdSdk() {
    JoinThreads();
}

void ScriptedAdSdk::JoinThreads() {
    for (auto& thread : threads) {
        thread.join();
    }
    threads.clear();
}

// The list is swapped out first, so a callback may start another held load: that one goes into the
// emptied `held` and waits for the next release.
void ScriptedAdSdk::ReleaseHeld() {
    std::vector<std::function<void()>> due;
    due.swap(held);
    for (auto& call : due) {
        call();
    }
}

// Runs the call before returning, keeps it for ReleaseHeld, or starts a thread for it that
// JoinThreads collects.
void ScriptedAdSdk::Deliver(Timing timing, std::function<void()> call) {
    switch (timing) {
    case Timing::AtOnce:
        call();
        break;
    case Timing::Held:
        held.push_back(std::move(call));
        break;
    case Timing::OtherThread:
        threads.emplace_back(std::move(call));
        break;
    }
}

// Queued answers are used up in order, separately for each format, before the default applies:
// with two queued, the third load and later ones get the default.
ScriptedAdSdk::Answer ScriptedAdSdk::Next(AdFormat format) {
    auto& waiting = queued[format];
    if (!waiting.empty()) {
        Answer answer = waiting.front();
        waiting.pop_front();
        return answer;
    }
    return defaults[format];
}

int ScriptedAdSdk::Loads(AdFormat format) const {
    auto found = loads.find(format);
    return found != loads.end() ? found->second : 0;
}

void ScriptedAdSdk::SetIosAppPauseOnBackground(bool pause) {
    calls.push_back("SetIosAppPauseOnBackground");
    pauseOnBackground = pause;
}

void ScriptedAdSdk::SetRequestConfiguration(const AdRequestConfiguration& config) {
    calls.push_back("SetRequestConfiguration");
    configuration = config;
}

void ScriptedAdSdk::Initialize(std::function<void()> completed) {
    calls.push_back("Initialize");
    Deliver(initTiming, std::move(completed));
}

void ScriptedAdSdk::SetAppStateListener(std::function<void(AppState)> listener) {
    calls.push_back("SetAppStateListener");
    appState = std::move(listener);
}

void ScriptedAdSdk::SendAppState(AppState state) {
    if (appState) {
        appState(state);
    }
}

AdHandle ScriptedAdSdk::Create(AdFormat format, const std::string& adUnit, AdListener listener) {
    AdHandle id = nextAd++;
    calls.push_back(std::string("Create ") + AdFormatName(format) + " " + adUnit);
    ads[id] = Ad{format, adUnit, std::move(listener)};
    return id;
}

// An unknown handle returns before anything is counted, logged or taken from the queue.
void ScriptedAdSdk::Load(AdHandle id, const AdRequest& request) {
    auto found = ads.find(id);
    if (found == ads.end()) {
        return;
    }
    Ad& ad = found->second;
    ++loads[ad.format];
    // Gives, for example, "Load Banner home [puzzle]" for unit "home" and keyword "puzzle"; the
    // brackets are left out when there is no keyword.
    calls.push_back(std::string("Load ") + AdFormatName(ad.format) + " " + ad.unit +
                    (request.keyword.empty() ? "" : " [" + request.keyword + "]"));
    Answer answer = Next(ad.format);
    // The delivery works on copies, so a held or threaded one does not touch `ads` and still
    // reaches this listener if the ad has since been destroyed.
    AdListener listener = ad.listener;
    bool succeeded = answer.outcome == Outcome::Ad;
    // Set now, whatever the timing: with a held answer IsReady is already true before the listener
    // hears of it. A failed reload clears an earlier success.
    ad.loaded = succeeded;
    std::string error = answer.outcome == Outcome::Error ? answer.error : std::string();
    Deliver(answer.timing, [listener, succeeded, error] {
        if (succeeded) {
            if (listener.loaded) {
                listener.loaded();
            }
        } else if (listener.failedToLoad) {
            listener.failedToLoad(error);
        }
    });
}

// Unlike Load, this makes the handle itself, and only on success; otherwise `done` gets 0 and the
// error text, which is empty unless the outcome is Error.
void ScriptedAdSdk::LoadFullScreen(AdFormat format, const std::string& adUnit, const AdRequest& request,
                                   LoadDone done) {
    ++loads[format];
    calls.push_back(std::string("Load ") + AdFormatName(format) + " " + adUnit +
                    (request.keyword.empty() ? "" : " [" + request.keyword + "]"));
    Answer answer = Next(format);
    AdHandle id = 0;
    if (answer.outcome == Outcome::Ad) {
        id = nextAd++;
        // Stored as loaded, with an empty listener, before `done` is delivered, so the callback
        // can call SetListener and Show at once.
        ads[id] = Ad{format, adUnit, {}, true};
    }
    std::string error = answer.outcome == Outcome::Error ? answer.error : std::string();
    Deliver(answer.timing, [done, id, error] { done(id, error); });
}

void ScriptedAdSdk::SetListener(AdHandle id, AdListener listener) {
    if (auto found = ads.find(id); found != ads.end()) {
        found->second.listener = std::move(listener);
    }
}

bool ScriptedAdSdk::IsReady(AdHandle id) const {
    auto found = ads.find(id);
    return found != ads.end() && found->second.loaded;
}

// Plays a whole showing before returning: opened, impression, reward, closed. An ad that is not
// loaded reports failedToShow and leaves `shows` and `lastShown` as they were.
void ScriptedAdSdk::Show(AdHandle id, std::function<void(double)> reward) {
    calls.push_back("Show " + std::to_string(id));
    auto found = ads.find(id);
    if (found == ads.end()) {
        return;
    }
    Ad& ad = found->second;
    // A copy, so that a callback calling SetListener does not change the set this showing works
    // through.
    AdListener listener = ad.listener;
    if (!ad.loaded) {
        if (listener.failedToShow) {
            listener.failedToShow("The ad is not ready.");
        }
        return;
    }
    ++shows;
    lastShown = id;
    ad.loaded = false; // one showing per load, as a real network serves them
    if (listener.opened) {
        listener.opened();
    }
    if (listener.impression) {
        listener.impression();
    }
    // Only the two rewarded formats pay out; for the others a given `reward` is ignored.
    if (reward && (ad.format == AdFormat::Rewarded || ad.format == AdFormat::RewardedInterstitial)) {
        reward(rewardAmount);
    }
    if (listener.closed) {
        listener.closed();
    }
}

// The call is logged even for an unknown handle, for which the erase does nothing.
void ScriptedAdSdk::Destroy(AdHandle id) {
    calls.push_back("Destroy " + std::to_string(id));
    ads.erase(id);
}

// Answers at once with the scripted `inspectorError`, without going through Deliver.
void ScriptedAdSdk::OpenAdInspector(std::function<void(std::optional<std::string>)> done) {
    calls.push_back("OpenAdInspector");
    done(inspectorError);
}

} // namespace qf
