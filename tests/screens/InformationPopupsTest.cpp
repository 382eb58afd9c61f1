// The popups a player opens from buttons around the level, on the real play scene: the picture
// tutorial and the booster help from the pause card, the prize shown once a rewarded ad has been
// watched, and the complete card's next button asking for an interstitial.

#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

class InformationPopupsTest : public FlowFixture {
protected:
    static constexpr const char* kPause = "CommonCanvas/discontinuationCard";

    std::string Text(const std::string& path) const {
        SceneObject* object = Find(path);
        TextLabel* label = object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }
    void PauseLevelOne() {
        PickLevelOnMap(1);
        PlayFromTheCard();
        TapButton("Level/Hud/PauseButton");
        Settle();
        ASSERT_EQ(Director()->gameSituation, S::Rest);
    }
    // Gives level 1 up through the pause card and goes back to the map: one life spent.
    void LoseLevelOne() {
        PauseLevelOne();
        TapButton(std::string(kPause) + "/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
        Settle();
        TapButton("CommonCanvas/CrashCard/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::plan; }, 5.0));
        Settle();
    }
    // What the ad service does once a rewarded ad has been watched: the player state's reward.
    void RewardedAdWatched() {
        ASSERT_TRUE(BeginScript::beginInstance);
        ASSERT_TRUE(BeginScript::beginInstance->Object().SendOperation("ScanRewardedAds"));
        Settle();
    }
    std::string PrizePicture() const {
        return Find("CommonCanvas/RewardPrize/Image/Prize")->GetComponent<Image>()->picture;
    }
};

TEST_F(InformationPopupsTest, HowToPlayOnThePauseCardOpensTheTutorialWhoseButtonGoesBackToPlay) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(PauseLevelOne());
    TapButton(std::string(kPause) + "/Image/HowToPlayButton");
    Settle();
    EXPECT_TRUE(Shown("CommonCanvas/AnimationLessonTutorial"));
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(Text("CommonCanvas/AnimationLessonTutorial/Image/Title"), "How to play");
    EXPECT_EQ(Text("CommonCanvas/AnimationLessonTutorial/Image/Text"), "Line up three of a kind");
    EXPECT_EQ(world.TimeScale(), 0.0f); // the level stays frozen behind the tutorial

    TapButton("CommonCanvas/AnimationLessonTutorial/Image/PlayButton");
    EXPECT_FALSE(Shown("CommonCanvas/AnimationLessonTutorial"));
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    ASSERT_NO_FATAL_FAILURE(PlayLongestMove()); // and the board takes moves again
}

TEST_F(InformationPopupsTest, TheBoosterHelpOpensOverThePauseCardAndClosesByItsButtonOrTheBackKey) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(PauseLevelOne());
    const std::string help = "CommonCanvas/RaiseEbilityBoostInformation";
    TapButton(std::string(kPause) + "/Image/BoostersButton");
    Settle();
    ASSERT_TRUE(Shown(help));
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(Text(help + "/Image/Title"), "How boosters work");
    EXPECT_EQ(Text(help + "/Image/Text1"), "Pick them on the level card");
    TapButton(help + "/Image/CloseButton");
    EXPECT_FALSE(Shown(help));
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(world.TimeScale(), 0.0f); // still paused under the pause card

    TapButton(std::string(kPause) + "/Image/BoostersButton");
    Settle();
    ASSERT_TRUE(Shown(help));
    frontEnd.PressKey(Key::Escape);
    EXPECT_FALSE(Shown(help));
    EXPECT_TRUE(Shown(kPause));
    TapButton(std::string(kPause) + "/Image/ResumeButton");
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(InformationPopupsTest, AWatchedRewardedAdShowsThePrizeOfItsStoreAndThePrizeCloses) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(LoseLevelOne());
    ASSERT_NO_FATAL_FAILURE(LoseLevelOne());
    ASSERT_EQ(BeginScript::Lifes, 3);

    // Lives: the map's heart opens the life store, whose video button asks for the ad.
    TapButton("LevelsMap/WalletBar/Heart");
    Settle();
    ASSERT_TRUE(Shown("CommonCanvas/LifeStore"));
    TapButton("CommonCanvas/LifeStore/Image/Video");
    Settle();
    EXPECT_EQ(BeginScript::beginInstance->presentReward, ReawardedAdsGroup::GetLifes);
    ASSERT_NO_FATAL_FAILURE(RewardedAdWatched());
    EXPECT_TRUE(Shown("CommonCanvas/RewardPrize"));
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    EXPECT_EQ(PrizePicture(), "ui_heart");
    EXPECT_EQ(Text("CommonCanvas/RewardPrize/Image/Title"), "Reward!");
    EXPECT_EQ(BeginScript::Lifes, 5);
    EXPECT_EQ(world.Prefs().GetInt("Quillfen_Lifes"), 5);
    TapButton("CommonCanvas/RewardPrize/Image/TakeButton");
    EXPECT_FALSE(Shown("CommonCanvas/RewardPrize"));

    // Gems: the map's gem opens the gem store; the prize shows a gem and the back key closes it.
    const int gems = BeginScript::dimonds;
    TapButton("LevelsMap/WalletBar/Gem");
    Settle();
    ASSERT_TRUE(Shown("CommonCanvas/DimondStore"));
    TapButton("CommonCanvas/DimondStore/Image/Video");
    Settle();
    EXPECT_EQ(BeginScript::beginInstance->presentReward, ReawardedAdsGroup::GetGems);
    const int afterPress = BeginScript::dimonds;
    EXPECT_GE(afterPress, gems);
    ASSERT_NO_FATAL_FAILURE(RewardedAdWatched());
    EXPECT_TRUE(Shown("CommonCanvas/RewardPrize"));
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
    EXPECT_EQ(PrizePicture(), "ui_gem");
    EXPECT_EQ(BeginScript::dimonds, afterPress + BeginScript::beginInstance->rewardedGems);
    frontEnd.PressKey(Key::Escape);
    EXPECT_FALSE(Shown("CommonCanvas/RewardPrize"));
    EXPECT_EQ(Director()->gameSituation, S::plan);
}

TEST_F(InformationPopupsTest, NextOnTheCompleteCardAsksForAnInterstitialAndOpensTheNextCard) {
    int interstitials = 0;
    AnimationDirector::links.showInterstitial = [&] { ++interstitials; };
    LoadPlayScene();
    PickLevelOnMap(1);
    PlayFromTheCard();
    PlayUntilPlayEnds();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::Victory; }, 120.0));
    Settle(2.0);
    ASSERT_TRUE(Shown("CommonCanvas/FinishCard"));
    EXPECT_EQ(interstitials, 0);
    TapButton("CommonCanvas/FinishCard/Image/NextButton");
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(Shown("CommonCanvas/FinishCard"));
    EXPECT_TRUE(Shown("CommonCanvas/PlayCard"));
    EXPECT_EQ(Director()->gameSituation, S::plan);
}

} // namespace qf
