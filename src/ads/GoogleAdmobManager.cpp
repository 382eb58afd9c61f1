/*
 * Fetches the ad-id document, starts the ad SDK, and then loads, shows and discards banner,
 * interstitial, rewarded, rewarded interstitial and app-open ads. Control runs from OnCreated, the
 * first frame or a map entry through StartGetLinks and GetLinks to Inadmob, whose completion
 * callback loads the first rewarded ad. Request methods get the SDK from ReadySdk and do nothing
 * until the ids are read. SDK callbacks are wrapped by OnMain, so their work runs from the main
 * loop queue and is dropped if the manager is gone. One handle is kept per format, and 0 means no
 * ad.
 */
#include "ads/GoogleAdmobManager.h"

#include "ads/NetworkChecker.h"
#include "level/Level_Director.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>
#include <cstdio>

namespace qf {

// Held by the first manager created. The ad schedule in BeginScript reaches the shared
// interstitial through it.
Ref<GoogleAdmobManager> GoogleAdmobManager::Instance;

namespace {

// %g drops trailing zeros, so a reward of 10.0 is logged as "10" and one of 0.5 as "0.5".
std::string Amount(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", amount);
    return text;
}

} // namespace

// Wraps work as an SDK callback that only posts to the main loop. The shared queue pointer keeps
// the queue alive for as long as the SDK holds the callback, and the reference to the manager is
// looked up when the posted work runs, not when the SDK calls. The arguments are captured by copy,
// so a string passed by reference is still valid in the later frame. Because of the posting, a
// handler never runs inside the SDK call that triggered it.
template <class... Args, class F>
std::function<void(Args...)> GoogleAdmobManager::OnMain(F work) {
    std::shared_ptr<MainLoopQueue> queue = GetWorld().MainLoopShared();
    Ref<GoogleAdmobManager> self(*this);
    return [queue, self, work](Args... args) {
        queue->Post([self, work, args...] {
            if (GoogleAdmobManager* manager = self.Get()) {
                work(*manager, args...);
            }
        });
    };
}

// Only the bindings of each hook come from the settings; listeners added by code are left alone.
// OnCreated copies interstitialRetrySeconds into the running delay, so the settings have to be
// applied before it runs.
void GoogleAdmobManager::ApplySettings(const Settings& s) {
    s.Read("AdsLink", AdsLink);
    s.Read("keyword", keyword);
    s.Read("fetchOnMap", fetchOnMap);
    s.Read("connectTimeoutSeconds", connectTimeoutSeconds);
    s.Read("requestTimeoutSeconds", requestTimeoutSeconds);
    s.Read("interstitialRetrySeconds", interstitialRetrySeconds);
    s.Read("interstitialRetryMostSeconds", interstitialRetryMostSeconds);
    s.Read("OnAdLoadedEvent", OnAdLoadedEvent.bindings);
    s.Read("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent.bindings);
    s.Read("OnAdOpeningEvent", OnAdOpeningEvent.bindings);
    s.Read("OnAdFailedToShowEvent", OnAdFailedToShowEvent.bindings);
    s.Read("OnUserEarnedRewardEvent", OnUserEarnedRewardEvent.bindings);
    s.Read("OnAdClosedEvent", OnAdClosedEvent.bindings);
}

void GoogleAdmobManager::OnCreated() {
    // A second manager, such as one from a scene loaded again, removes its own object and returns
    // before it subscribes or fetches, so the surviving one keeps its ads and ids.
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    Instance = this;
    Object().KeepAcrossScenes();
    interstitialRetryDelay = interstitialRetrySeconds;
    if (!fetchOnMap) {
        StartGetLinks();
        return;
    }
    // The listener sits in a static event that can outlast this object, hence the checked
    // reference instead of a plain this.
    Ref<GoogleAdmobManager> self(*this);
    mapSubscription = static_cast<std::size_t>(Level_Director::OnMapSituation.Add([self] {
        if (GoogleAdmobManager* manager = self.Get()) {
            manager->StartGetLinks();
        }
    }));
}

void GoogleAdmobManager::OnFirstFrame() {
    // A scene that opens on the map has shown it before this manager could listen.
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    // The test on Instance keeps a surplus manager, which has already asked for its own
    // destruction, from starting a fetch.
    if (Instance == this && fetchOnMap && director != nullptr &&
        director->gameSituation == GameSituationManager::plan) {
        StartGetLinks();
    }
}

void GoogleAdmobManager::OnDestroyed() {
    // 0 stands for no subscription, which is the case when fetchOnMap is off or OnCreated returned
    // early.
    if (mapSubscription != 0) {
        Level_Director::OnMapSituation.Remove(static_cast<Event<>::Id>(mapSubscription));
        mapSubscription = 0;
    }
    // A surplus manager gets here too, and must not clear the reference to the one that stays.
    if (Instance == this) {
        Instance.Reset();
    }
}

// Reached from creation, the first frame and each map entry, so repeated calls must be harmless.
// The flag is set before the routine starts and stays set when the fetch fails, so later map
// entries do not send the request again.
void GoogleAdmobManager::StartGetLinks() {
    if (documentRequested) {
        return;
    }
    documentRequested = true;
    StartRoutine(GetLinks(), "GetLinks");
}

// A routine spread over several frames: it sends the request, waits for the answer, reads the ids
// and starts the SDK. Each failure logs a line and ends it with adsIdsRead still false, which
// leaves the request methods idle.
Routine GoogleAdmobManager::GetLinks() {
    if (!IsSafeWebAddress(AdsLink)) {
        PrintStatus("Error While Sending:-----------the ad-id address is not an http or https address");
        co_return;
    }
    HttpRequest request;
    request.url = AdsLink;
    // The same limit as ReadAdsId applies, so the transfer need not accept a body that the reader
    // would refuse anyway.
    request.maxBodyBytes = AdsIdLimits::kMostBytes;
    // The settings are in seconds and the request takes whole milliseconds: 2.5 becomes 2500.
    request.connectTimeoutMs = static_cast<long>(connectTimeoutSeconds * 1000.0f);
    request.totalTimeoutMs = static_cast<long>(requestTimeoutSeconds * 1000.0f);
    // The answer arrives in a later frame; the handle reads empty if the manager is gone by then.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    GetWorld().Http().Get(request, [answer](const HttpResponse& response) { *answer = response; });
    // The condition holds a plain pointer: the frame's own shared handle keeps the answer alive.
    const std::optional<HttpResponse>* arrived = answer.get();
    co_await Until([arrived] { return arrived->has_value(); });
    // The first * reaches the optional and the second its value, which is present because the wait
    // above has ended.
    const HttpResponse& response = **answer;
    if (!response.transferOk) {
        PrintStatus("Error While Sending:-----------" + response.error);
        co_return;
    }
    // The HTTP status does not decide by itself; it only goes into the message. A body of [] with
    // status 200 logs "the ad-id document is not a JSON object (HTTP 200)".
    std::string why;
    std::optional<AdsId> document = ReadAdsId(response.body, &why);
    if (!document) {
        // An error page or any other answer that is no document: as if the fetch had failed.
        PrintStatus("Error While Sending:-----------the ad-id document is " + why + " (HTTP " +
                    std::to_string(response.status) + ")");
        co_return;
    }
    // The ids and the flag are set before Inadmob, because its completion callback loads a
    // rewarded ad, and that load needs both.
    _adsids = std::move(*document);
    adsIdsRead = true;
    Inadmob();
}

// Runs once the ids are read. The request configuration is handed over before Initialize, so it is
// in place when the completion callback sends the first load. The app-state listener is what later
// brings up app-open ads.
void GoogleAdmobManager::Inadmob() {
    AdSdk* sdk = GetWorld().Ads();
    if (sdk == nullptr) {
        PrintStatus("No advertising SDK in this build; no ad is shown.");
        return;
    }
    sdk->SetIosAppPauseOnBackground(true);
    AdRequestConfiguration configuration;
    configuration.testDeviceIds = {"SIMULATOR"};
    sdk->SetRequestConfiguration(configuration);
    sdk->Initialize(OnMain<>([](GoogleAdmobManager& manager) { manager.HandleInitCompleteAction(); }));
    sdk->SetAppStateListener(OnMain<AppState>(
        [](GoogleAdmobManager& manager, AppState state) { manager.OnAppStateChanged(state); }));
}

// Only the rewarded ad is loaded at start. An interstitial is asked for by the ad schedule or
// ShowInterstitial, and the remaining formats wait for a call to their own request methods.
void GoogleAdmobManager::HandleInitCompleteAction() {
    RequestAndLoadRewardedAd();
}

// The gate for the request methods: null while the ids are unread, and also in a build with no
// SDK. Show and destroy methods ask the world directly, since a nonzero handle already implies an
// earlier load.
AdSdk* GoogleAdmobManager::ReadySdk() const {
    return adsIdsRead ? GetWorld().Ads() : nullptr;
}

void GoogleAdmobManager::PrintStatus(const std::string& message) const {
    Log::Write(message);
}

void GoogleAdmobManager::Paid(const char* prefix, const std::string& currency, std::int64_t value) const {
    PrintStatus(std::string(prefix) + " (currency: " + currency + ", value: " + std::to_string(value));
}

AdRequest GoogleAdmobManager::CreateAdRequest() const {
    return AdRequest{keyword};
}

// With no network checker present the call does nothing. With one that reports no network, its
// checkInternetAds runs instead and the address is not opened.
void GoogleAdmobManager::PrivacyPolicyCall() {
    NetworkChecker* checker = NetworkChecker::networkSetup.Get();
    if (checker == nullptr || !checker->isNetworkOn) {
        if (checker != nullptr) {
            checker->checkInternetAds();
        }
        return;
    }
    const std::string& address = _adsids.Privacy_Policy;
    // The address comes from a downloaded document: only a plain web address is handed on.
    if (!IsSafeWebAddress(address)) {
        PrintStatus("The privacy policy address is not an http or https address; it is not opened.");
        return;
    }
    GetWorld().OpenUrl(address);
}

// Replaces the current banner with a new one. Loading, failure, opening and closing are logged and
// passed on through the manager's hooks; a paid event is only logged.
void GoogleAdmobManager::RequestBannerAd() {
    AdSdk* sdk = ReadySdk();
    if (sdk == nullptr) {
        return;
    }
    PrintStatus("Requesting Banner ad.");
    DestroyBannerAd();
    using M = GoogleAdmobManager;
    AdListener listener;
    listener.loaded = OnMain<>([](M& m) {
        m.PrintStatus("Banner ad loaded.");
        m.OnAdLoadedEvent.Raise(m);
    });
    listener.failedToLoad = OnMain<const std::string&>([](M& m, const std::string& error) {
        m.PrintStatus("Banner ad failed to load with error: " + error);
        m.OnAdFailedToLoadEvent.Raise(m);
    });
    listener.opened = OnMain<>([](M& m) {
        m.PrintStatus("Banner ad opening.");
        m.OnAdOpeningEvent.Raise(m);
    });
    listener.closed = OnMain<>([](M& m) {
        m.PrintStatus("Banner ad closed.");
        m.OnAdClosedEvent.Raise(m);
    });
    listener.paid =
        OnMain<const std::string&, std::int64_t>([](M& m, const std::string& currency, std::int64_t value) {
            m.Paid("Banner ad received a paid event.", currency, value);
        });
    // Create returns the handle before Load is called, and the handlers are posted, so bannerView
    // is already set when the first of them runs.
    bannerView = sdk->Create(AdFormat::Banner, _adsids.Banner, std::move(listener));
    sdk->Load(bannerView, CreateAdRequest());
}

void GoogleAdmobManager::DestroyBannerAd() {
    if (bannerView != 0) {
        if (AdSdk* sdk = GetWorld().Ads()) {
            sdk->Destroy(bannerView);
        }
        // Cleared even when the SDK is gone, so a stale handle is not used again.
        bannerView = 0;
    }
}

// Replaces the interstitial that ShowInterstitial and BeginScript::ShowAds share. The handle is
// nonzero from here on although the ad may still be loading. Unlike the other formats, it is
// requested without the keyword and raises none of the manager's hooks.
void GoogleAdmobManager::RequestInterstitial() {
    AdSdk* sdk = ReadySdk();
    if (sdk == nullptr) {
        return;
    }
    Destroy_Interstitial();
    using M = GoogleAdmobManager;
    AdListener listener;
    // A successful load ends the run of failures, so the next failure waits the shortest time
    // again.
    listener.loaded = OnMain<>([](M& m) { m.interstitialRetryDelay = m.interstitialRetrySeconds; });
    // Closing loads the successor. BeginScript::ShowAds relies on this and sends no request after
    // showing.
    listener.closed = OnMain<>([](M& m) { m.RequestInterstitial(); });
    listener.failedToLoad =
        OnMain<const std::string&>([](M& m, const std::string&) { m.InterstitialFailedToLoad(); });
    interstitialAd = sdk->Create(AdFormat::Interstitial, _adsids.Interstitial, std::move(listener));
    sdk->Load(interstitialAd, AdRequest{});
}

// Schedules one retry and lengthens the delay for the next. With a first delay of 10 seconds and a
// maximum of 60, failures in a row wait 10, 20, 40, 60 and then 60 seconds each time.
void GoogleAdmobManager::InterstitialFailedToLoad() {
    // Tried again after a wait that grows with each failure: with no network an immediate retry
    // would be a loop of requests as fast as the SDK can fail them.
    if (retryWaiting) {
        return;
    }
    retryWaiting = true;
    double wait = interstitialRetryDelay;
    interstitialRetryDelay =
        std::min(interstitialRetryDelay * 2.0, static_cast<double>(interstitialRetryMostSeconds));
    StartRoutine(RetryInterstitial(wait), "RetryInterstitial");
}

Routine GoogleAdmobManager::RetryInterstitial(double seconds) {
    co_await WaitRealSeconds(seconds);
    // Cleared before the new request, so that if this one fails too, another retry can be
    // scheduled.
    retryWaiting = false;
    RequestInterstitial();
}

// Shows on every other call. With togglevalue at 0 the call shows the ad and sets it to 1; the
// next call only puts it back to 0, and the one after shows again. A call that finds no ad
// requests one and leaves the count unchanged.
void GoogleAdmobManager::ShowInterstitial() {
    if (interstitialAd == 0) {
        RequestInterstitial();
        return;
    }
    if (togglevalue >= 1) {
        togglevalue = 0;
        return;
    }
    bool show = togglevalue == 0;
    togglevalue += 1;
    AdSdk* sdk = GetWorld().Ads();
    if (show && sdk != nullptr) {
        sdk->Show(interstitialAd);
    }
}

void GoogleAdmobManager::Destroy_Interstitial() {
    if (interstitialAd != 0) {
        if (AdSdk* sdk = GetWorld().Ads()) {
            sdk->Destroy(interstitialAd);
        }
        interstitialAd = 0;
    }
}

namespace {

// The messages of one full-screen rewarded format.
struct RewardedTexts {
    // The tables below fill these fields by position, so a new field has to be inserted at the
    // same place in each of them. A field that is nullptr must not reach PrintStatus, which builds
    // a std::string from it.
    const char* request;
    const char* loaded;
    const char* loadError;
    // Logged when the load reports no error but there is no ad handle, or the SDK has gone in the
    // meantime.
    const char* neither;
    const char* opened;
    const char* closed; // nullptr: no line
    const char* impression;
    const char* click;
    const char* showError;
    const char* paid;
    const char* notReady;
    const char* reward;
};

constexpr RewardedTexts kRewarded{"Requesting Rewarded ad.",
                                  "Rewarded ad loaded.",
                                  "Rewarded ad failed to load with error: ",
                                  "Rewarded ad failed to load.",
                                  "Rewarded ad opening.",
                                  nullptr,
                                  "Rewarded ad recorded an impression.",
                                  "Rewarded ad recorded a click.",
                                  "Rewarded ad failed to show with error: ",
                                  "Rewarded ad received a paid event.",
                                  "Rewarded ad is not ready yet.",
                                  "Rewarded ad granted a reward: "};

constexpr RewardedTexts kRewardedInterstitial{"Requesting Rewarded Interstitial ad.",
                                              "Rewarded interstitial ad loaded.",
                                              "Rewarded intersitial ad failed to load with error: ",
                                              "Rewarded intersitial ad failed to load.",
                                              "Rewarded intersitial ad opening.",
                                              "Rewarded intersitial ad closed.",
                                              "Rewarded intersitial ad recorded an impression.",
                                              "Rewarded intersitial ad recorded a click.",
                                              "Rewarded intersitial ad failed to show with error: ",
                                              "Rewarded intersitial ad received a paid event.",
                                              "Rewarded Interstitial ad is not ready yet.",
                                              "Rewarded interstitial granded a reward: "};

// The last two stay nullptr because ShowAppOpenAd skips an unavailable ad silently and passes no
// reward callback.
constexpr RewardedTexts kAppOpen{"Requesting App Open ad.",
                                 "App Open ad loaded. Please background the app and return.",
                                 "App open ad failed to load with error: ",
                                 "App open ad failed to load.",
                                 "App open ad opened.",
                                 "App open ad closed.",
                                 "App open ad recorded an impression.",
                                 "App open ad recorded a click.",
                                 "App open ad failed to show with error: ",
                                 "App open ad received a paid event.",
                                 nullptr,
                                 nullptr};

} // namespace

// Loads a rewarded ad and, once it arrives, stores its handle and attaches its listener. The ad
// already held is kept while the new one loads and also when that load fails; a failure is only
// logged, with no retry here.
void GoogleAdmobManager::RequestAndLoadRewardedAd() {
    AdSdk* sdk = ReadySdk();
    if (sdk == nullptr) {
        return;
    }
    using M = GoogleAdmobManager;
    PrintStatus(kRewarded.request);
    sdk->LoadFullScreen(AdFormat::Rewarded, _adsids.Rewarded, CreateAdRequest(),
                        OnMain<AdHandle, const std::string&>([](M& m, AdHandle ad, const std::string& error) {
                            // Looked up again because this runs in a later frame, when the pointer
                            // taken at the request may no longer hold.
                            AdSdk* loadedBy = m.GetWorld().Ads();
                            if (!error.empty()) {
                                m.PrintStatus(kRewarded.loadError + error);
                                return;
                            }
                            if (ad == 0 || loadedBy == nullptr) {
                                m.PrintStatus(kRewarded.neither);
                                return;
                            }
                            m.PrintStatus(kRewarded.loaded);
                            // Frees the ad being replaced, but not when the same handle is
                            // delivered again: with 3 held, an arriving 5 destroys 3, while an
                            // arriving 3 destroys nothing.
                            if (m.rewardedAd != 0 && m.rewardedAd != ad) {
                                loadedBy->Destroy(m.rewardedAd);
                            }
                            m.rewardedAd = ad;
                            AdListener listener;
                            listener.opened = m.OnMain<>([](M& n) {
                                n.PrintStatus(kRewarded.opened);
                                n.OnAdOpeningEvent.Raise(n);
                            });
                            // The next load is requested before the hook is raised, so a
                            // replacement is already on its way when the scene reacts to the
                            // closing.
                            listener.closed = m.OnMain<>([](M& n) {
                                n.RequestAndLoadRewardedAd();
                                n.OnAdClosedEvent.Raise(n);
                            });
                            listener.impression =
                                m.OnMain<>([](M& n) { n.PrintStatus(kRewarded.impression); });
                            listener.clicked = m.OnMain<>([](M& n) { n.PrintStatus(kRewarded.click); });
                            listener.failedToShow = m.OnMain<const std::string&>(
                                [](M& n, const std::string& e) { n.PrintStatus(kRewarded.showError + e); });
                            listener.paid = m.OnMain<const std::string&, std::int64_t>(
                                [](M& n, const std::string& currency, std::int64_t value) {
                                    n.Paid(kRewarded.paid, currency, value);
                                });
                            loadedBy->SetListener(ad, std::move(listener));
                        }));
}

// The reward callback goes with Show, while the other events go to the listener attached at load
// time. OnUserEarnedRewardEvent is raised only from that callback, so closing the ad does not by
// itself count as a reward. The amount is logged but not passed to the hook.
void GoogleAdmobManager::ShowRewardedAd() {
    AdSdk* sdk = GetWorld().Ads();
    if (rewardedAd == 0 || sdk == nullptr) {
        PrintStatus(kRewarded.notReady);
        return;
    }
    sdk->Show(rewardedAd, OnMain<double>([](GoogleAdmobManager& m, double amount) {
                  m.PrintStatus(kRewarded.reward + Amount(amount));
                  m.OnUserEarnedRewardEvent.Raise(m);
              }));
}

// Follows the same steps as RequestAndLoadRewardedAd, except that closing the ad logs a line and
// does not load another. The next one has to be requested by a new call.
void GoogleAdmobManager::RequestAndLoadRewardedInterstitialAd() {
    AdSdk* sdk = ReadySdk();
    if (sdk == nullptr) {
        return;
    }
    using M = GoogleAdmobManager;
    const RewardedTexts& t = kRewardedInterstitial;
    PrintStatus(t.request);
    sdk->LoadFullScreen(
        AdFormat::RewardedInterstitial, _adsids.Rewarded_Interstitial, CreateAdRequest(),
        OnMain<AdHandle, const std::string&>([](M& m, AdHandle ad, const std::string& error) {
            // The callback captures nothing, since the table has static storage and can be named
            // directly even after this method has returned.
            const RewardedTexts& texts = kRewardedInterstitial;
            AdSdk* loadedBy = m.GetWorld().Ads();
            if (!error.empty()) {
                m.PrintStatus(texts.loadError + error);
                return;
            }
            if (ad == 0 || loadedBy == nullptr) {
                m.PrintStatus(texts.neither);
                return;
            }
            m.PrintStatus(texts.loaded);
            if (m.rewardedInterstitialAd != 0 && m.rewardedInterstitialAd != ad) {
                loadedBy->Destroy(m.rewardedInterstitialAd);
            }
            m.rewardedInterstitialAd = ad;
            AdListener listener;
            listener.opened = m.OnMain<>([](M& n) {
                n.PrintStatus(kRewardedInterstitial.opened);
                n.OnAdOpeningEvent.Raise(n);
            });
            listener.closed = m.OnMain<>([](M& n) {
                n.PrintStatus(kRewardedInterstitial.closed);
                n.OnAdClosedEvent.Raise(n);
            });
            listener.impression = m.OnMain<>([](M& n) { n.PrintStatus(kRewardedInterstitial.impression); });
            listener.clicked = m.OnMain<>([](M& n) { n.PrintStatus(kRewardedInterstitial.click); });
            listener.failedToShow = m.OnMain<const std::string&>(
                [](M& n, const std::string& e) { n.PrintStatus(kRewardedInterstitial.showError + e); });
            listener.paid = m.OnMain<const std::string&, std::int64_t>(
                [](M& n, const std::string& currency, std::int64_t value) {
                    n.Paid(kRewardedInterstitial.paid, currency, value);
                });
            loadedBy->SetListener(ad, std::move(listener));
        }));
}

// Raises the same reward hook as ShowRewardedAd, so a scene bound to it cannot tell from the hook
// which format paid out.
void GoogleAdmobManager::ShowRewardedInterstitialAd() {
    AdSdk* sdk = GetWorld().Ads();
    if (rewardedInterstitialAd == 0 || sdk == nullptr) {
        PrintStatus(kRewardedInterstitial.notReady);
        return;
    }
    sdk->Show(rewardedInterstitialAd, OnMain<double>([](GoogleAdmobManager& m, double amount) {
                  m.PrintStatus(kRewardedInterstitial.reward + Amount(amount));
                  m.OnUserEarnedRewardEvent.Raise(m);
              }));
}

// True only for an ad that is held, that the SDK reports as ready, and that is within its
// lifetime.
bool GoogleAdmobManager::IsAppOpenAdAvailable() const {
    AdSdk* sdk = GetWorld().Ads();
    if (appOpenAd == 0 || sdk == nullptr || !sdk->IsReady(appOpenAd)) {
        return false;
    }
    // A clock set back before the load does not stretch the ad's life past its four hours.
    DateTime now = CalendarClock::Current().Now();
    // The start counts and the end does not: for an ad loaded at 10:00 that expires at 14:00,
    // 13:59 passes, while 09:59 and 14:00 do not.
    return now >= appOpenLoadedTime && now < appOpenExpireTime;
}

// Discards the held ad before loading, unlike the rewarded formats, so no app-open ad is available
// until the new one arrives.
void GoogleAdmobManager::RequestAndLoadAppOpenAd() {
    AdSdk* sdk = ReadySdk();
    if (sdk == nullptr) {
        return;
    }
    using M = GoogleAdmobManager;
    PrintStatus(kAppOpen.request);
    DestroyAppOpenAd();
    sdk->LoadFullScreen(AdFormat::AppOpen, _adsids.App_Open, CreateAdRequest(),
                        OnMain<AdHandle, const std::string&>([](M& m, AdHandle ad, const std::string& error) {
                            AdSdk* loadedBy = m.GetWorld().Ads();
                            if (!error.empty()) {
                                m.PrintStatus(kAppOpen.loadError + error);
                                return;
                            }
                            if (ad == 0 || loadedBy == nullptr) {
                                m.PrintStatus(kAppOpen.neither);
                                return;
                            }
                            m.PrintStatus(kAppOpen.loaded);
                            // Still needed after the destroy above: two requests sent close
                            // together both find no ad, and the second to arrive has to free the
                            // first.
                            if (m.appOpenAd != 0 && m.appOpenAd != ad) {
                                loadedBy->Destroy(m.appOpenAd);
                            }
                            m.appOpenAd = ad;
                            // The lifetime counts from the frame that handles the arrival, by the
                            // same calendar clock that IsAppOpenAdAvailable reads.
                            m.appOpenLoadedTime = CalendarClock::Current().Now();
                            m.appOpenExpireTime = m.appOpenLoadedTime.AddSeconds(APPOPEN_TIMEOUT_SECONDS);
                            AdListener listener;
                            listener.opened = m.OnMain<>([](M& n) {
                                n.PrintStatus(kAppOpen.opened);
                                n.OnAdOpeningEvent.Raise(n);
                            });
                            listener.closed = m.OnMain<>([](M& n) {
                                n.PrintStatus(kAppOpen.closed);
                                n.OnAdClosedEvent.Raise(n);
                            });
                            listener.impression =
                                m.OnMain<>([](M& n) { n.PrintStatus(kAppOpen.impression); });
                            listener.clicked = m.OnMain<>([](M& n) { n.PrintStatus(kAppOpen.click); });
                            listener.failedToShow = m.OnMain<const std::string&>(
                                [](M& n, const std::string& e) { n.PrintStatus(kAppOpen.showError + e); });
                            listener.paid = m.OnMain<const std::string&, std::int64_t>(
                                [](M& n, const std::string& currency, std::int64_t value) {
                                    n.Paid(kAppOpen.paid, currency, value);
                                });
                            loadedBy->SetListener(ad, std::move(listener));
                        }));
}

void GoogleAdmobManager::DestroyAppOpenAd() {
    if (appOpenAd != 0) {
        if (AdSdk* sdk = GetWorld().Ads()) {
            sdk->Destroy(appOpenAd);
        }
        appOpenAd = 0;
    }
}

void GoogleAdmobManager::ShowAppOpenAd() {
    if (IsAppOpenAdAvailable()) {
        // The availability check has already ruled out a null SDK and a zero handle, so the
        // pointer is used directly.
        GetWorld().Ads()->Show(appOpenAd);
    }
}

// A return to the foreground is what shows an app-open ad. Without a current one nothing appears,
// and no load is started from here.
void GoogleAdmobManager::OnAppStateChanged(AppState state) {
    PrintStatus(std::string("App State is ") + AppStateName(state));
    if (state == AppState::Foreground) {
        ShowAppOpenAd();
    }
}

// Does not go through ReadySdk, so the inspector can be asked for before the ad ids are read, or
// after their fetch failed.
void GoogleAdmobManager::OpenAdInspector() {
    AdSdk* sdk = GetWorld().Ads();
    PrintStatus("Opening Ad inspector.");
    if (sdk == nullptr) {
        PrintStatus("Ad inspector failed to open with error: no advertising SDK");
        return;
    }
    sdk->OpenAdInspector(
        OnMain<std::optional<std::string>>([](GoogleAdmobManager& m, std::optional<std::string> error) {
            // The optional holds an error message; an empty one means the inspector opened.
            if (error) {
                m.PrintStatus("Ad inspector failed to open with error: " + *error);
            } else {
                m.PrintStatus("Ad inspector opened successfully.");
            }
        }));
}

} // namespace qf
