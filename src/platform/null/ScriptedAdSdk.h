#pragma once
// The advertising SDK for tests: each load of a format is answered as the test scripted it (an ad,
// an error, neither, or nothing yet), at once, when the test releases it, or from a thread of its
// own; a shown ad plays its events at once. Every call is recorded. Owned by the test; it joins its
// threads when destroyed.

#include "platform/AdSdk.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qf {

class ScriptedAdSdk final : public AdSdk {
public:
    enum class Outcome { Ad, Error, Neither };
    enum class Timing { AtOnce, Held, OtherThread };
    struct Answer {
        Outcome outcome = Outcome::Ad;
        std::string error = "No fill.";
        Timing timing = Timing::AtOnce;
    };

    ~ScriptedAdSdk() override;

    // How every later load of `format` is answered (until changed); Queue puts one answer ahead.
    void SetLoads(AdFormat format, Answer answer) { defaults[format] = std::move(answer); }
    void QueueLoad(AdFormat format, Answer answer) { queued[format].push_back(std::move(answer)); }
    // The reward amount shown rewarded ads report.
    double rewardAmount = 1.0;
    // Timing of the set-up completion and the inspector's answer.
    Timing initTiming = Timing::AtOnce;
    std::optional<std::string> inspectorError;

    // Answers everything held so far, in order.
    void ReleaseHeld();
    // Waits for every answer sent from another thread.
    void JoinThreads();
    // Tells the app-state listener.
    void SendAppState(AppState state);

    // What was asked, one line a call: "Initialize", "Load Interstitial unit-7", "Show 3", ...
    std::vector<std::string> calls;
    int Loads(AdFormat format) const;
    int Shows() const { return shows; }
    AdRequestConfiguration configuration;
    bool pauseOnBackground = false;
    AdHandle LastShown() const { return lastShown; }

    void SetIosAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void Initialize(std::function<void()> completed) override;
    void SetAppStateListener(std::function<void(AppState)> listener) override;
    AdHandle Create(AdFormat format, const std::string& adUnit, AdListener listener) override;
    void Load(AdHandle ad, const AdRequest& request) override;
    void LoadFullScreen(AdFormat format, const std::string& adUnit, const AdRequest& request,
                        LoadDone done) override;
    void SetListener(AdHandle ad, AdListener listener) override;
    bool IsReady(AdHandle ad) const override;
    void Show(AdHandle ad, std::function<void(double amount)> reward) override;
    void Destroy(AdHandle ad) override;
    void OpenAdInspector(std::function<void(std::optional<std::string> error)> done) override;

private:
    struct Ad {
        AdFormat format;
        std::string unit;
        AdListener listener;
        bool loaded = false;
    };
    Answer Next(AdFormat format);
    void Deliver(Timing timing, std::function<void()> call);

    std::map<AdFormat, Answer> defaults;
    std::map<AdFormat, std::deque<Answer>> queued;
    std::map<AdHandle, Ad> ads;
    std::map<AdFormat, int> loads;
    std::vector<std::function<void()>> held;
    std::vector<std::thread> threads;
    std::function<void(AppState)> appState;
    AdHandle nextAd = 1;
    AdHandle lastShown = 0;
    int shows = 0;
};

const char* AdFormatName(AdFormat format);

} // namespace qf
