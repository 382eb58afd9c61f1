#pragma once
// The desktop game's advertising SDK: our own ads, drawn in the window from our art. Full-screen
// cards (a cross-promotion for the next world as the interstitial, a rewarded card that counts down
// five seconds and then grants its reward, a welcome card on return) with a close button that
// appears after a countdown, and a banner strip at the bottom. Loads take a short delay and fail
// as a real network's do: always while the network is off, and every `failEvery`-th load.
//
// Owned by the program; it must outlive the world it is given. Its cards live under one object
// kept across scenes ("HouseAds"), made the first time it is needed.

#include "platform/AdSdk.h"
#include "platform/Handle.h"

#include <map>
#include <string>

namespace qf {

class World;
class SceneObject;

class HouseAdSdk final : public AdSdk {
public:
    explicit HouseAdSdk(World& world) : world(world) {}

    // Seconds of real time a load takes, and how often one fails (0: never).
    double loadSeconds = 0.8;
    int failEvery = 0;
    bool networkUp = true;
    // Seconds before a card's close button appears; a rewarded card's reward comes at its end.
    int interstitialSeconds = 3;
    int rewardedSeconds = 5;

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

    // Tells the listener the application went to the background or came back.
    void SendAppState(AppState state);
    // The card on screen, or 0.
    AdHandle CardShown() const { return shownAd; }
    // Closes the card on screen (its close button does this once it is shown).
    void CloseCard();

private:
    friend class HouseAdStage;
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        AdListener listener;
        bool loaded = false;
        bool loading = false;
        // Destroyed while on screen: it goes once its card is closed.
        bool destroyWhenClosed = false;
        Ref<SceneObject> view;
    };
    class HouseAdStage* Stage();
    // Whether this load fails, and why.
    std::string NextLoadError();
    void ShowBanner(AdHandle id);
    void CardCountdown(AdHandle id, int secondsLeft, std::function<void(double)> reward);

    World& world;
    std::map<AdHandle, Ad> ads;
    std::function<void(AppState)> appState;
    AdHandle nextAd = 1;
    AdHandle shownAd = 0;
    int loadsMade = 0;
};

} // namespace qf
