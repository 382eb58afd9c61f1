// The ad service manager over the scripted SDK: set-up after the document, each format's load, show
// and reload rules with their log lines, the interstitial's alternation and its retry delay, the
// app-open ad's four hours, and SDK callbacks from another thread.

#include "ads/AdsFixture.h"
#include "platform/CalendarClock.h"

#include <algorithm>

namespace qf {
namespace {

using Answer = ScriptedAdSdk::Answer;
using Outcome = ScriptedAdSdk::Outcome;
using Timing = ScriptedAdSdk::Timing;

TEST_F(AdsTest, TheDocumentSetsTheSdkUpAndLoadsOnlyARewardedAd) {
    LogCapture log;
    GoogleAdmobManager* manager = Start();
    ASSERT_TRUE(manager->adsIdsRead);
    EXPECT_EQ(manager->_adsids.Rewarded_Interstitial, "u-rewarded-interstitial");
    EXPECT_TRUE(sdk.pauseOnBackground);
    // The whole call list is compared in order, so a load of any other format, or a load ahead of
    // Initialize, fails here.
    EXPECT_EQ(sdk.calls,
              (std::vector<std::string>{"SetIosAppPauseOnBackground", "SetRequestConfiguration", "Initialize",
                                        "SetAppStateListener", "Load Rewarded u-rewarded [puzzle]"}));
    EXPECT_NE(manager->rewardedAd, 0u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Requesting Rewarded ad.", "Rewarded ad loaded."}));
}

TEST_F(AdsTest, ASecondManagerRemovesItselfAndNeverFetches) {
    GoogleAdmobManager* first = Start();
    world.BeginBatch();
    SceneObject* second = world.CreateObject("AdsManager");
    second->AddComponent<adsManager>();
    second->AddComponent<GoogleAdmobManager>()->AdsLink = kAdsLink;
    world.EndBatch();
    // The second manager removes its own object during the steps below, so the raw pointer must
    // not be used after them; the Ref turns empty instead.
    Ref<SceneObject> secondRef(second);
    frontEnd.Step(2);
    EXPECT_TRUE(secondRef.IsEmpty());
    EXPECT_EQ(GoogleAdmobManager::Instance.Get(), first);
    // The one request is the first manager's, made in Start.
    EXPECT_EQ(http.RequestsOf(kAdsLink), 1u);
}

TEST_F(AdsTest, WithoutTheDocumentNothingIsLoadedOrShown) {
    // The failure is set before Start(false), which gives the address no body of its own.
    http.SetFailure(kAdsLink, "Could not resolve host: ads.quillfen.example");
    LogCapture log;
    GoogleAdmobManager* manager = Start(false);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Error While Sending:-----------Could not resolve host: ads.quillfen.example"}));
    // The gem count is static and may carry over from an earlier test, so it is compared with its
    // value before the press rather than with a fixed number.
    const int gems = BeginScript::dimonds;
    adsManager::AdsManager->ShowRewardedAd();
    manager->ShowInterstitial();
    manager->RequestBannerAd();
    manager->RequestAndLoadAppOpenAd();
    frontEnd.Step(3);
    // An empty list covers the set-up too: without the ad ids not even Initialize is called.
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(BeginScript::dimonds, gems);
    EXPECT_FALSE(manager->adsIdsRead);
}

TEST_F(AdsTest, RewardedShowsTheAdLoadedBeforeAndEndsWithTwoLoads) {
    GoogleAdmobManager* manager = Start();
    sdk.rewardAmount = 10.0;
    // Capturing begins after Start, so the lines of the first load are left out: three loads are
    // counted below, but only two pairs of request and loaded lines appear.
    LogCapture log;
    int closed = 0;
    // The listener refers to a local variable, so the ad has to close within the steps of this
    // test.
    manager->OnAdClosedEvent.listeners.Add([&] { ++closed; });
    adsManager::AdsManager->ShowRewardedAd();
    frontEnd.Step(3);
    EXPECT_EQ(sdk.Shows(), 1);
    EXPECT_EQ(closed, 1);
    // The new load of the press, then the one of the closed event.
    EXPECT_EQ(sdk.Loads(AdFormat::Rewarded), 3);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Enter on show rewarded ads ", "Requesting Rewarded ad.",
                                                     "Rewarded ad loaded.", "Rewarded ad opening.",
                                                     "Rewarded ad recorded an impression.",
                                                     "Rewarded ad granted a reward: 10",
                                                     "Requesting Rewarded ad.", "Rewarded ad loaded."}));
}

TEST_F(AdsTest, LoadErrorsKeepTheHandleAndEachFormatSaysSoInItsOwnWords) {
    GoogleAdmobManager* manager = Start();
    // Start has already loaded this ad; neither of the two failed rewarded loads below may replace
    // or clear it.
    const AdHandle before = manager->rewardedAd;
    // Queued answers are used up one per load: the first rewarded request gets the error, the
    // second gets neither an ad nor an error, and each case has its own log line.
    sdk.QueueLoad(AdFormat::Rewarded, Answer{Outcome::Error, "No fill."});
    sdk.QueueLoad(AdFormat::Rewarded, Answer{Outcome::Neither});
    sdk.QueueLoad(AdFormat::RewardedInterstitial, Answer{Outcome::Error, "Timeout."});
    sdk.QueueLoad(AdFormat::AppOpen, Answer{Outcome::Neither});
    sdk.QueueLoad(AdFormat::Banner, Answer{Outcome::Error, "Bad unit."});
    LogCapture log;
    manager->RequestAndLoadRewardedAd();
    manager->RequestAndLoadRewardedAd();
    manager->RequestAndLoadRewardedInterstitialAd();
    // No frame has run since the request, and its answer is an error anyway, so there is no ad to
    // show and the "not ready" line is expected.
    manager->ShowRewardedInterstitialAd();
    manager->RequestAndLoadAppOpenAd();
    manager->RequestBannerAd();
    frontEnd.Step(2);
    EXPECT_EQ(manager->rewardedAd, before);
    // The texts must match the logged ones letter for letter, odd spelling included. Only the
    // number of times each appears is checked, not their order.
    for (const char* line : {"Rewarded ad failed to load with error: No fill.", "Rewarded ad failed to load.",
                             "Rewarded intersitial ad failed to load with error: Timeout.",
                             "Rewarded Interstitial ad is not ready yet.", "Requesting App Open ad.",
                             "App open ad failed to load.", "Requesting Banner ad.",
                             "Banner ad failed to load with error: Bad unit."}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
}

TEST_F(AdsTest, TheInterstitialIsRequestedFirstThenShownOnEverySecondCall) {
    GoogleAdmobManager* manager = Start();
    // The links are static, so hooks filled in by another test would otherwise still be in place
    // here.
    AnimationDirector::links = {};
    manager->ShowInterstitial(); // only requests
    frontEnd.Step(2);
    EXPECT_EQ(sdk.Shows(), 0);
    std::vector<int> shows;
    // Counting starts at 2 because the call above was the first. The vector holds running totals,
    // so 1, 1, 2, 2 means that calls 2 and 4 showed an ad.
    for (int call = 2; call <= 5; ++call) {
        manager->ShowInterstitial();
        frontEnd.Step(2);
        shows.push_back(sdk.Shows());
    }
    // Show, skip, show, skip.
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(AdsTest, WithTheNetworkGoneInterstitialRetriesWaitLongerEachTime) {
    GoogleAdmobManager* manager = Start();
    // SetLoads gives a standing answer, unlike QueueLoad, so every retry fails until it is
    // changed.
    sdk.SetLoads(AdFormat::Interstitial, Answer{Outcome::Error, "Network error."});
    manager->RequestInterstitial();
    // With those waits the requests fall at 0, 2, 6, 14, 30, 62, 126, 254 and 510 seconds, nine in
    // all; the next would come at 810. The bounds below leave some room on either side.
    frontEnd.RunFor(600.0);
    const int requests = sdk.Loads(AdFormat::Interstitial);
    // 2, 4, 8 ... 256 seconds, then every 5 minutes: about ten, never thousands.
    EXPECT_GE(requests, 8);
    EXPECT_LE(requests, 12);
    // A load that succeeds starts the waits again from the shortest.
    sdk.SetLoads(AdFormat::Interstitial, Answer{});
    // One second more than the longest wait, so the pending retry is sure to run and succeed.
    frontEnd.RunFor(301.0);
    EXPECT_DOUBLE_EQ(manager->NextInterstitialRetrySeconds(), 2.0);
}

TEST_F(AdsTest, AnAppOpenAdShowsOnReturnWithinFourHoursOnly) {
    ManualCalendarClock clock{DateTime{2026, 6, 1, 8, 0, 0}};
    ScopedCalendarClock installed{clock};
    GoogleAdmobManager* manager = Start();
    // The manual clock reads 08:00 at this load, and the ad's age is measured from there.
    manager->RequestAndLoadAppOpenAd();
    frontEnd.Step(2);
    ASSERT_NE(manager->appOpenAd, 0u);
    const AdHandle ad = manager->appOpenAd;

    // It is now 13:00, so the ad is five hours old and past its limit.
    clock.Advance(5 * 3600);
    LogCapture log;
    sdk.SendAppState(AppState::Foreground);
    frontEnd.Step(2);
    // The state change is the only line, so the expired ad is neither shown nor replaced by a new
    // request.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"App State is Foreground"});
    EXPECT_EQ(sdk.Shows(), 0);
    EXPECT_EQ(manager->appOpenAd, ad); // expired, not dropped

    clock.Advance(-2 * 3600); // three hours after the load
    sdk.SendAppState(AppState::Foreground);
    frontEnd.Step(2);
    EXPECT_EQ(sdk.Shows(), 1);
    EXPECT_TRUE(log.Contains("App open ad opened."));

    // A clock set back before the load does not make the ad eligible.
    manager->RequestAndLoadAppOpenAd();
    frontEnd.Step(2);
    clock.Advance(-86400);
    EXPECT_FALSE(manager->IsAppOpenAdAvailable());
}

TEST_F(AdsTest, CallbacksFromAnotherThreadAreActedOnInTheMainLoop) {
    sdk.initTiming = Timing::OtherThread;
    sdk.SetLoads(AdFormat::Rewarded, Answer{Outcome::Ad, "", Timing::OtherThread});
    // With no frames run in Start, each frame is stepped below and followed by a join.
    GoogleAdmobManager* manager = Start(true, 0);
    // Each answer has come back on its thread before the manager is looked at; it acts only in the
    // frame after.
    for (int frame = 0; frame < 10 && sdk.Loads(AdFormat::Rewarded) == 0; ++frame) {
        // The limit of ten frames ends the loop if the load is never asked for; the assertion
        // after it then reports that.
        frontEnd.Step();
        // Waiting for the SDK's threads makes the result independent of their timing: the answer
        // is in before the handle is checked.
        sdk.JoinThreads();
    }
    ASSERT_EQ(sdk.Loads(AdFormat::Rewarded), 1);
    // The answer has arrived but no frame has run since, so the handle must still be empty; a
    // callback that changed the manager on its own thread would fail here.
    EXPECT_EQ(manager->rewardedAd, 0u);
    frontEnd.Step();
    EXPECT_NE(manager->rewardedAd, 0u);
}

TEST_F(AdsTest, HeldAnswersForADestroyedManagerAreDropped) {
    // Held answers wait for ReleaseHeld, which keeps the load of Start open while its manager is
    // destroyed.
    sdk.SetLoads(AdFormat::Rewarded, Answer{Outcome::Ad, "", Timing::Held});
    GoogleAdmobManager* manager = Start();
    // The manager goes with its object, so the pointer must not be used from here on.
    world.Destroy(&manager->Object());
    frontEnd.Step();
    LogCapture log;
    sdk.ReleaseHeld();
    frontEnd.Step(2);
    // A late answer that still reached the manager would log "Rewarded ad loaded."
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsTest, TheInspectorsAnswersAreReported) {
    GoogleAdmobManager* manager = Start();
    LogCapture log;
    manager->OpenAdInspector();
    // Set between the two calls and before any frame: the first opening still succeeds, so the
    // outcome is fixed at the call. Both "Opening" lines come first because the answers are acted
    // on in the frames that follow.
    sdk.inspectorError = "Inspector unavailable.";
    manager->OpenAdInspector();
    frontEnd.Step(2);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Opening Ad inspector.", "Opening Ad inspector.",
                                        "Ad inspector opened successfully.",
                                        "Ad inspector failed to open with error: Inspector unavailable."}));
}

} // namespace
} // namespace qf
