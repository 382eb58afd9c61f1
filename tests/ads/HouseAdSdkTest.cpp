// The desktop game's own ads on the real play scene, headless: the map's gem leads to the
// rewarded card, which counts down five seconds, grants its reward and then offers its close
// button; the interstitial card shows the next world after a level; a load with the network off
// fails like a real one.

#include "ads/HouseAdSdk.h"

#include "ads/GoogleAdmobManager.h"
#include "platform/Widgets.h"
#include "platform/null/TableHttpClient.h"
#include "screens/AdsLinks.h"
#include "screens/FlowFixture.h"

namespace qf {
namespace {

class HouseAdSdkTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        InstallAdsLinks();
        world.SetHttp(&http);
        world.SetAdSdk(&ads);
        http.SetBody("https://quillfen.example/ads/ads-id.json", R"({"Rewarded":"r","Interstitial":"i"})");
        http.SetBody("https://example.com/", "");
    }
    void TearDown() override {
        world.SetHttp(nullptr);
        world.SetAdSdk(nullptr);
        FlowFixture::TearDown();
    }
    std::string Countdown(const std::string& card) const {
        SceneObject* label = Find("HouseAds/" + card + "/Image/Countdown");
        return label != nullptr ? label->GetComponent<TextLabel>()->text : "(none)";
    }

    TableHttpClient http;
    HouseAdSdk ads{world};
};

TEST_F(HouseAdSdkTest, TheRewardedCardCountsDownGrantsItsRewardThenCloses) {
    LoadPlayScene();
    Settle(2.0); // the document, the set-up and the first rewarded load
    ASSERT_NE(GoogleAdmobManager::Instance->rewardedAd, 0u);
    const int gems = BeginScript::dimonds;
    TapButton("LevelsMap/WalletBar/Gem");
    Settle();
    LogCapture log;
    TapButton("CommonCanvas/DimondStore/Image/Video");
    frontEnd.Step(2);
    ASSERT_TRUE(Shown("HouseAds/HouseRewarded"));
    EXPECT_EQ(Countdown("HouseRewarded"), "Reward in 5");
    EXPECT_FALSE(Shown("HouseAds/HouseRewarded/Image/CloseButton"));
    // The card is drawn where the camera looks, above the popups.
    const Camera& camera = world.GetCamera();
    Vec3 card = Find("HouseAds/HouseRewarded/Image")->WorldPosition();
    EXPECT_NEAR(card.x, camera.position.x, 0.5f);
    EXPECT_NEAR(card.y, camera.position.y, camera.orthographicSize);
    frontEnd.RunFor(2.0);
    EXPECT_EQ(Countdown("HouseRewarded"), "Reward in 3");
    EXPECT_EQ(BeginScript::dimonds, gems + 5); // only the press's reward so far
    frontEnd.RunFor(3.5);
    EXPECT_EQ(Countdown("HouseRewarded"), "Reward earned!");
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 1"));
    EXPECT_EQ(BeginScript::dimonds, gems + 5 + BeginScript::beginInstance->rewardedGems);
    TapButton("HouseAds/HouseRewarded/Image/CloseButton");
    frontEnd.Step(2);
    EXPECT_EQ(Find("HouseAds/HouseRewarded"), nullptr);
    EXPECT_TRUE(Shown("CommonCanvas/RewardPrize"));
    // The closing asked for the next rewarded ad.
    EXPECT_EQ(log.Count("Requesting Rewarded ad."), 2);
}

TEST_F(HouseAdSdkTest, TheInterstitialCardAppearsOnTheSecondReturnToTheMapAndCloses) {
    LoadPlayScene();
    Settle(2.0);
    Director()->GameSituationUpdate(S::arrange);
    Settle(1.5); // the schedule's interstitial loads meanwhile
    Director()->GameSituationUpdate(S::plan);
    frontEnd.Step(2);
    ASSERT_TRUE(Shown("HouseAds/HouseInterstitial"));
    EXPECT_EQ(Countdown("HouseInterstitial"), "Close in 3");
    frontEnd.RunFor(3.5);
    TapButton("HouseAds/HouseInterstitial/Image/CloseButton");
    frontEnd.Step(2);
    EXPECT_EQ(Find("HouseAds/HouseInterstitial"), nullptr);
}

TEST_F(HouseAdSdkTest, WithTheNetworkOffEveryLoadFails) {
    ads.networkUp = false;
    LoadPlayScene();
    LogCapture log;
    Settle(2.0);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error: Network error."));
    EXPECT_EQ(GoogleAdmobManager::Instance->rewardedAd, 0u);
}

} // namespace
} // namespace qf
