#pragma once
// The advertising SDK as the game sees it: set-up, banner, interstitial, rewarded, rewarded
// interstitial and app-open ads, and the ad inspector. Two implementations: the house ads of the
// desktop game (our own cards drawn in the window) and a scripted one for tests. Any callback may
// come from another thread; the caller hands it to the main loop before acting on it.
//
// Ownership: the world borrows the SDK (World::SetAdSdk); it must outlive the world. Ads are named
// by handles the SDK gives out; a handle stays valid until Destroy, after which it names nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class AppState { Foreground, Background };

inline const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

using AdHandle = std::uint64_t; // 0 names no ad

struct AdRequest {
    std::string keyword; // empty: a plain request
};

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    // Unset leaves the child-directed treatment unspecified.
    std::optional<bool> childDirected;
};

// The events of one ad; any may be left empty.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const std::string& currency, std::int64_t value)> paid;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void SetIosAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void()> completed) = 0;
    // Told when the application goes to the foreground or the background.
    virtual void SetAppStateListener(std::function<void(AppState)> listener) = 0;

    // Banners and interstitials: made first, then loaded; their listener hears the load.
    virtual AdHandle Create(AdFormat format, const std::string& adUnit, AdListener listener) = 0;
    virtual void Load(AdHandle ad, const AdRequest& request) = 0;

    // Rewarded, rewarded interstitial and app-open ads: loaded by ad unit; `done` gets the new ad,
    // or 0 with an error text (or, rarely, 0 with no text at all). Events attach after the load.
    using LoadDone = std::function<void(AdHandle ad, const std::string& error)>;
    virtual void LoadFullScreen(AdFormat format, const std::string& adUnit, const AdRequest& request,
                                LoadDone done) = 0;
    virtual void SetListener(AdHandle ad, AdListener listener) = 0;

    // Loaded and able to show now.
    virtual bool IsReady(AdHandle ad) const = 0;
    // Shows the ad; the rewarded formats call `reward` with the amount earned once it is.
    virtual void Show(AdHandle ad, std::function<void(double amount)> reward = {}) = 0;
    virtual void Destroy(AdHandle ad) = 0;

    // `done` gets an error text, or nothing when the inspector opened.
    virtual void OpenAdInspector(std::function<void(std::optional<std::string> error)> done) = 0;
};

} // namespace qf
