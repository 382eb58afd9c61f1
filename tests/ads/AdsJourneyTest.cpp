// The ads on the real scenes, headless: the map's gem leads to the gem store, whose video
// button shows a rewarded ad and grants both rewards; the schedule shows an interstitial on the
// second return to the map; an offline press shows the no-network panel; the privacy link opens
// only plain web addresses. The network is a table and the SDK the scripted one.

#include "ads/GoogleAdmobManager.h"
#include "ads/NetworkChecker.h"
#include "platform/null/ScriptedAdSdk.h"
#include "platform/null/TableHttpClient.h"
#include "screens/AdsLinks.h"
#include "screens/FlowFixture.h"
#include "screens/RewardedButton.h"

namespace qf {
namespace {

constexpr const char* kSceneAdsLink = "https://quillfen.example/ads/ads-id.json";
constexpr const char* kSceneProbe = "https://example.com/";

class AdsJourneyTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        InstallAdsLinks();
        AnimationDirector::links.ensureRewardedButton = &RewardedButton::Ensure;
        world.SetHttp(&http);
        world.SetAdSdk(&sdk);
        http.SetBody(kSceneAdsLink, R"({"Rewarded":"r","Interstitial":"i","Banner":"b",
                                       "Privacy_Policy":"https://quillfen.example/privacy"})");
        http.SetBody(kSceneProbe, "");
    }
    void TearDown() override {
        // The world lets go of what the test owns before the test's members go.
        world.SetHttp(nullptr);
        world.SetAdSdk(nullptr);
        FlowFixture::TearDown();
    }
    GoogleAdmobManager* Manager() const { return GoogleAdmobManager::Instance.Get(); }
    NetworkChecker* Checker() const { return NetworkChecker::networkSetup.Get(); }

    TableHttpClient http;
    ScriptedAdSdk sdk;
};

TEST_F(AdsJourneyTest, NothingIsAskedOfTheNetworkBeforeTheMap) {
    ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
    frontEnd.RunFor(2.0);
    EXPECT_TRUE(http.Requests().empty());
    // Play leads on even though no check has said the device is online.
    TapButton("PlayButton");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return world.SceneName() == "Quillfen_PlayScene"; }, 10.0));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Manager() != nullptr && Manager()->adsIdsRead; }, 2.0));
    EXPECT_EQ(http.RequestsOf(kSceneAdsLink), 1u);
    EXPECT_GE(http.RequestsOf(kSceneProbe), 1u);
    EXPECT_TRUE(Checker()->isNetworkOn);
}

TEST_F(AdsJourneyTest, TheMapsGemLeadsToARewardedAdAndBothRewards) {
    LoadPlayScene();
    Settle(1.0);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_NE(Manager()->rewardedAd, 0u);
    ASSERT_TRUE(Checker()->isNetworkOn);
    const int gems = BeginScript::dimonds;
    TapButton("LevelsMap/WalletBar/Gem");
    Settle();
    ASSERT_TRUE(Shown("CommonCanvas/DimondStore"));
    LogCapture log;
    TapButton("CommonCanvas/DimondStore/Image/Video");
    Settle(1.0);
    EXPECT_EQ(sdk.Shows(), 1);
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 1"));
    // Five at the press, then the completion's rewardedGems, with the prize card.
    EXPECT_EQ(BeginScript::dimonds, gems + 5 + BeginScript::beginInstance->rewardedGems);
    EXPECT_TRUE(log.Contains("Check Rewarded Ads "));
    EXPECT_TRUE(Shown("CommonCanvas/RewardPrize"));
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
}

TEST_F(AdsJourneyTest, TheFourthRewardedLifeOfADayIsRefused) {
    ManualCalendarClock clock{DateTime{2026, 5, 2, 10, 0, 0}};
    ScopedCalendarClock installed{clock};
    LoadPlayScene();
    Settle(1.0);
    ASSERT_EQ(BeginScript::beginInstance->dailyRewardedFrequency, 3);
    const std::string video = "CommonCanvas/LifeStore/Image/Video";
    struct Step {
        std::int64_t advanceSeconds;
        bool offered;
    };
    // Three a day; the fourth is refused, also with the clock set back or an hour on; a day on it
    // is offered again.
    const Step steps[] = {{0, true},      {0, true},         {0, true},    {0, false},
                          {-3600, false}, {2 * 3600, false}, {86400, true}};
    int lives = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advanceSeconds);
        clock.Advance(step.advanceSeconds);
        BeginScript::Lifes = 2;
        ASSERT_TRUE(Level_Director::ShowPopupIn(world, "CommonCanvas", "LifeStore"));
        Settle();
        ASSERT_EQ(Shown(video), step.offered);
        if (step.offered) {
            TapButton(video);
            Settle(1.0);
            // A life at the press, then all of them once the ad was watched.
            EXPECT_EQ(BeginScript::Lifes, BeginScript::beginInstance->CapOfLife);
            ++lives;
            TapButton("CommonCanvas/RewardPrize/Image/CloseButton");
            Settle();
        } else {
            TapButton("CommonCanvas/LifeStore/Image/CloseButton");
            Settle();
        }
    }
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(sdk.Shows(), 4);
}

TEST_F(AdsJourneyTest, TheScheduledInterstitialShowsOnTheSecondReturnToTheMap) {
    LoadPlayScene(); // the first entry into plan counts 1
    Settle(1.0);
    EXPECT_EQ(BeginScript::beginInstance->adsEvents.at(0).calls, 1);
    LogCapture log;
    Director()->GameSituationUpdate(S::arrange); // asks for the interstitial it will show
    ASSERT_NE(Manager()->interstitialAd, 0u);
    Settle();
    Director()->GameSituationUpdate(S::plan);
    Settle();
    EXPECT_EQ(BeginScript::beginInstance->adsEvents.at(0).calls, 2);
    EXPECT_EQ(BeginScript::beginInstance->scheduledInterstitialsShown, 1);
    EXPECT_EQ(sdk.Shows(), 1);
    EXPECT_TRUE(log.Contains("show Google mobile ads Interstitial in plan"));
    Director()->GameSituationUpdate(S::arrange);
    Director()->GameSituationUpdate(S::plan);
    Settle();
    EXPECT_EQ(sdk.Shows(), 1); // the third entry does not fire
}

TEST_F(AdsJourneyTest, OfflineTheVideoButtonShowsTheNoNetworkPanelUntilTheNetworkIsBack) {
    http.SetFailure(kSceneProbe, "Could not resolve host");
    LoadPlayScene();
    Settle(1.0);
    ASSERT_FALSE(Checker()->isNetworkOn);
    const int gems = BeginScript::dimonds;
    TapButton("LevelsMap/WalletBar/Gem");
    Settle();
    LogCapture log;
    TapButton("CommonCanvas/DimondStore/Image/Video");
    Settle();
    EXPECT_TRUE(log.Contains("is checkInternetAdscallBack"));
    EXPECT_TRUE(Shown("AdsManager/NetworkCanvas/NetworkPanel"));
    EXPECT_EQ(BeginScript::dimonds, gems);
    EXPECT_EQ(sdk.Shows(), 0);
    TapButton("AdsManager/NetworkCanvas/NetworkPanel/Image/TurnOff");
    EXPECT_FALSE(Shown("AdsManager/NetworkCanvas/NetworkPanel"));

    // Back online: the periodic check sets the flag, and a failed periodic check later does not
    // clear it.
    http.SetBody(kSceneProbe, "");
    frontEnd.RunFor(Checker()->netCheckTime + 1.0);
    EXPECT_TRUE(Checker()->isNetworkOn);
    http.SetFailure(kSceneProbe, "Could not resolve host");
    frontEnd.RunFor(Checker()->netCheckTime + 1.0);
    EXPECT_TRUE(Checker()->isNetworkOn);
    TapButton("CommonCanvas/DimondStore/Image/Video");
    Settle(1.0);
    EXPECT_EQ(sdk.Shows(), 1);
}

TEST_F(AdsJourneyTest, ThePrivacyLinkOpensOnlyAPlainWebAddress) {
    LoadPlayScene();
    Settle(1.0);
    GoogleAdmobManager* manager = Manager();
    ASSERT_TRUE(Checker()->isNetworkOn);
    const std::pair<const char*, bool> cases[] = {
        {"https://quillfen.example/privacy", true},
        {"http://quillfen.example/privacy?lang=en", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://quillfen.example/\"; rm -rf ~", false},
        {"https://quillfen.example/a b", false},
        {"https://quillfen.example/'x'", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& [address, opens] : cases) {
        SCOPED_TRACE(address);
        const std::size_t before = world.OpenedUrls().size();
        manager->_adsids.Privacy_Policy = address;
        manager->PrivacyPolicyCall();
        ASSERT_EQ(world.OpenedUrls().size(), before + (opens ? 1u : 0u));
        if (opens) {
            EXPECT_EQ(world.OpenedUrls().back(), address);
        }
    }
}

} // namespace
} // namespace qf

namespace qf {
namespace {

TEST_F(AdsJourneyTest, TheRatingPromptIsAskedOnTheMapAfterEverySecondLevelStartUntilRated) {
    LoadPlayScene();
    Settle();
    BeginScript* player = BeginScript::beginInstance.Get();
    player->ShowRateEvery = 2;
    std::vector<int> asked;
    for (int level = 1; level <= 4; ++level) {
        if (level == 4) {
            world.Prefs().SetInt("Rated", 1);
        }
        Director()->GameSituationUpdate(S::arrange);
        Director()->GameSituationUpdate(S::plan);
        asked.push_back(player->rateAsked);
    }
    // Asked after the second start; after the fourth the player has rated the game.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 1}));
}

} // namespace
} // namespace qf
