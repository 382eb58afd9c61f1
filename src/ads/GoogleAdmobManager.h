#pragma once
// The ad service manager, the one component that talks to the advertising SDK. It downloads the
// ad-id document, sets the SDK up, keeps one handle per ad format, loads, shows and reloads ads, and
// reports what happens in log lines and six hooks (OnUserEarnedRewardEvent when a rewarded format
// reports its reward, so the scene can grant the completion reward; OnAdFailedToShowEvent never). One
// instance for the whole run (`Instance`); a later one removes itself. Every SDK callback is handed to the
// main loop before it is acted on.

#include "ads/AdHook.h"
#include "ads/AdsId.h"
#include "platform/AdSdk.h"
#include "platform/Behaviour.h"
#include "platform/CalendarClock.h"
#include "platform/Handle.h"
#include "platform/HttpClient.h"
#include "platform/Routine.h"

#include <string>

namespace qf {

class GoogleAdmobManager : public Behaviour {
public:
    static Ref<GoogleAdmobManager> Instance;

    // Settings.
    std::string AdsLink;
    // The keyword every CreateAdRequest carries.
    std::string keyword = "puzzle";
    // When set, the document is fetched only once the player reaches the map, so the start of the
    // game never waits on the network; otherwise at creation.
    bool fetchOnMap = false;
    // The document request's connect and total timeouts.
    float connectTimeoutSeconds = 5.0f;
    float requestTimeoutSeconds = 10.0f;
    // The first wait before a failed interstitial load is tried again, doubled after each failure up
    // to the longest; a load that succeeds starts again from the first.
    float interstitialRetrySeconds = 2.0f;
    float interstitialRetryMostSeconds = 300.0f;

    // The app-open ad stays eligible this long after it loaded.
    static constexpr std::int64_t APPOPEN_TIMEOUT_SECONDS = 4 * 3600;

    AdsId _adsids;
    bool adsIdsRead = false;
    DateTime appOpenExpireTime;
    DateTime appOpenLoadedTime;
    AdHandle appOpenAd = 0;
    AdHandle bannerView = 0;
    AdHandle interstitialAd = 0;
    AdHandle rewardedAd = 0;
    AdHandle rewardedInterstitialAd = 0;
    int togglevalue = 0;

    AdHook OnAdLoadedEvent;
    AdHook OnAdFailedToLoadEvent;
    AdHook OnAdOpeningEvent;
    AdHook OnAdFailedToShowEvent;
    AdHook OnUserEarnedRewardEvent;
    AdHook OnAdClosedEvent;

    void PrivacyPolicyCall();
    AdRequest CreateAdRequest() const;
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestInterstitial();
    void ShowInterstitial();
    void Destroy_Interstitial();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    bool IsAppOpenAdAvailable() const;
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(AppState state);
    void OpenAdInspector();
    void PrintStatus(const std::string& message) const;

    // Sends the document request now (once a run); what fetchOnMap waits for.
    void StartGetLinks();
    bool DocumentRequested() const { return documentRequested; }
    // The wait before the next interstitial retry, in seconds.
    double NextInterstitialRetrySeconds() const { return interstitialRetryDelay; }

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Routine GetLinks();
    void Inadmob();
    void HandleInitCompleteAction();
    void InterstitialFailedToLoad();
    Routine RetryInterstitial(double seconds);
    void Paid(const char* prefix, const std::string& currency, std::int64_t value) const;
    // Whether the document has given the ad units and an SDK exists; requests are skipped otherwise.
    AdSdk* ReadySdk() const;
    // Wraps an SDK callback so it runs on the main loop, and only while this manager lives.
    template <class... Args, class F>
    std::function<void(Args...)> OnMain(F work);

    bool documentRequested = false;
    bool retryWaiting = false;
    double interstitialRetryDelay = 0.0;
    std::size_t mapSubscription = 0;
};

} // namespace qf
