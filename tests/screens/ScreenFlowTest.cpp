// The whole loop of one play through the popups: map, level card, intro, board, result card, map.

#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

// Adds no set-up of its own, so each test loads the scene that it starts from.
class ScreenFlowTest : public FlowFixture {};

// Follows one won level from the title screen back to the map. The steps build on each other: the
// life taken at the start comes back with the win, and the stars earned on the board are compared
// with the result card and then with the store.
TEST_F(ScreenFlowTest, TitleThenMapThenCardThenLevelThenFinishCardThenTheNextCard) {
    ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
    TapButton("PlayButton");
    // The scene changes over some frames, so the test waits for the new name with a limit of 5
    // seconds.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return world.SceneName() == "Quillfen_PlayScene"; }, 5.0));
    ASSERT_NE(Director(), nullptr);
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_TRUE(Shown("LevelsMap"));
    EXPECT_EQ(BeginScript::Lifes, 5);

    PickLevelOnMap(1);
    int interstitials = 0;
    // Counts the calls instead of showing anything. The total is checked after the next button, so
    // the whole loop may ask for one interstitial only.
    AnimationDirector::links.showInterstitial = [&] { ++interstitials; };
    TapButton("CommonCanvas/PlayCard/Image/PlayButton");
    EXPECT_EQ(BeginScript::Lifes, 4);
    EXPECT_EQ(Director()->gameSituation, S::arrange);
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard"));
    EXPECT_TRUE(Shown("Game_Canvas/PrePlay"));
    EXPECT_FALSE(Shown("LevelsMap"));
    // The intro banner closes itself and the board is built behind it.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::StandByPopup; }, 3.0));
    EXPECT_FALSE(Shown("Game_Canvas/PrePlay"));
    // Both conditions are needed: the situation can be play while the board is still busy, and a
    // busy board takes no moves.
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return Director()->gameSituation == S::play && !Director()->TrawlChunked(); }, 6.0));

    PlayUntilPlayEnds();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::Victory; }, 120.0));
    ASSERT_TRUE(Shown("CommonCanvas/FinishCard"));
    EXPECT_EQ(BeginScript::Lifes, 5); // a won level gives its life back
    // Kept now because the next button moves the director on to level 2; the stored value for
    // level 1 is compared with this copy.
    const int stars = Director()->levelStars;
    ASSERT_GE(stars, 1);
    // The stars come in with an animation, so they are checked only after it has had time to run.
    Settle(2.0);
    // Exactly the earned stars may show: with 2 earned, stars 1 and 2 are visible and star 3 is
    // hidden.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Shown("CommonCanvas/FinishCard/Image/CandyStar" + std::to_string(i)), i <= stars) << i;
    }
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->starSymbol[0]), 1);
    auto* score = Find("CommonCanvas/FinishCard/Image/GameResultScore")->GetComponent<TextLabel>();
    EXPECT_EQ(score->text, std::to_string(Level_Director::resultScore));

    TapButton("CommonCanvas/FinishCard/Image/NextButton");
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_TRUE(Shown("LevelsMap"));
    EXPECT_FALSE(Shown("CommonCanvas/FinishCard"));
    EXPECT_TRUE(Shown("CommonCanvas/PlayCard"));
    // The win opens level 2 in three places that have to agree: the stored key, the director's
    // current level and the lock on the map.
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::kOpenLevelKey), 2);
    EXPECT_EQ(Director()->aliveLevel, 2);
    EXPECT_EQ(world.Prefs().GetInt(BeginScript::ObtainLevelKey(1)), stars);
    // Progress must already be written by now, so closing the game on the map loses nothing.
    EXPECT_FALSE(world.Prefs().HasPendingWrites());
    EXPECT_FALSE(LevelsMapGenerater::IsLevelLocked_GMLC(2));
    // The card of level 2 shows its stars: none yet.
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard/Image/Quillfen_Star1"));
}

// The losing path has two stages. Running out of moves first brings the offer to continue, and
// only giving that up makes the loss final and shows the failed card.
TEST_F(ScreenFlowTest, ALostLevelOffersTheContinueThenTheFailedCardLeadsBackToTheMap) {
    LoadPlayScene();
    PickLevelOnMap(1);
    PlayFromTheCard();
    ASSERT_EQ(BeginScript::Lifes, 4);
    frontEnd.PressKey(Key::L); // one move left
    // Starts capturing only here, so messages from loading and starting the level can't satisfy
    // the checks below.
    LogCapture log;
    PlayUntilPlayEnds(1);
    // Not yet GameFinish: the player may still take the offer at this point.
    ASSERT_EQ(Director()->gameSituation, S::alreadyBreakDown);
    EXPECT_TRUE(Shown("CommonCanvas/PreCrash"));
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->gameFinish[0]), 1);
    // Giving up ends the level once the offer's animation has run out.
    Settle(1.0);
    TapButton("CommonCanvas/PreCrash/Image/GiveUp");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::GameFinish; }, 5.0));
    EXPECT_FALSE(Shown("CommonCanvas/PreCrash"));
    EXPECT_TRUE(Shown("CommonCanvas/CrashCard"));
    Settle();

    TapButton("CommonCanvas/CrashCard/Image/MapButton");
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_TRUE(Shown("LevelsMap"));
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard"));
    // The messages are matched as written, including the space at the end of the second one.
    EXPECT_TRUE(log.Contains("Enter on go to home button click"));
    EXPECT_TRUE(log.Contains("Enter on menu failed "));
    EXPECT_EQ(world.Prefs().GetInt(BeginScript::ObtainLevelKey(1)), 0);
    // Unlike a win, a loss keeps the life that was taken at the start.
    EXPECT_EQ(BeginScript::Lifes, 4);
}

TEST_F(ScreenFlowTest, WithNoLifeLeftTheCardOpensTheLifeStoreAndTheLevelDoesNotStart) {
    LoadPlayScene();
    // Spends all five lives, so the play button finds none left.
    BeginScript::beginInstance->InvestLife(5);
    ASSERT_EQ(BeginScript::Lifes, 0);
    PickLevelOnMap(1);
    LogCapture log;
    TapButton("CommonCanvas/PlayCard/Image/PlayButton");
    EXPECT_TRUE(log.Contains("Here Print Else"));
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_TRUE(Shown("CommonCanvas/LifeStore"));
    // The card stays open under the life store and the situation stays plan, so the refused start
    // changes nothing on the map.
    EXPECT_TRUE(Shown("CommonCanvas/PlayCard"));
    EXPECT_EQ(BeginScript::Lifes, 0);
    EXPECT_TRUE(Shown("LevelsMap"));
}

// The boundary next to the test above: one life is enough to start, and spending it brings the
// count to zero without blocking the level.
TEST_F(ScreenFlowTest, TheLastLifeStartsTheLevel) {
    LoadPlayScene();
    BeginScript::beginInstance->InvestLife(4);
    PickLevelOnMap(1);
    TapButton("CommonCanvas/PlayCard/Image/PlayButton");
    EXPECT_EQ(BeginScript::Lifes, 0);
    EXPECT_EQ(Director()->gameSituation, S::arrange);
}

TEST_F(ScreenFlowTest, OneBackKeyClosesEveryListedPopupAndQuitsNothingWhileOneWasOpen) {
    LoadPlayScene();
    BeginScript::beginInstance->InvestLife(1);
    PickLevelOnMap(1);
    auto* card = Find("CommonCanvas/PlayCard")->GetComponent<AnimationDirector>();
    // Opens both stores through the card's component while the card stays up, so three popups are
    // open when the key is pressed.
    card->PurchaseLifeStore();
    card->PurchaseDimonds();
    ASSERT_TRUE(Shown("CommonCanvas/LifeStore"));
    ASSERT_TRUE(Shown("CommonCanvas/DimondStore"));

    frontEnd.PressKey(Key::Escape);
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard"));
    // The press that closes popups is used up by them; quitting takes a second press with nothing
    // open.
    EXPECT_FALSE(world.QuitRequested());
    // With nothing open, the back key on the map quits.
    frontEnd.PressKey(Key::Escape);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(ScreenFlowTest, PauseFreezesThePlayResumeGoesOnAndGivingUpLosesTheLevel) {
    LoadPlayScene();
    PickLevelOnMap(1);
    PlayFromTheCard();
    TapButton("Level/Hud/PauseButton");
    ASSERT_TRUE(Shown("CommonCanvas/discontinuationCard"));
    Settle();
    EXPECT_EQ(Director()->gameSituation, S::Rest);
    // Pausing works through the time scale as well as the situation, so resuming and giving up
    // both have to restore it.
    EXPECT_EQ(world.TimeScale(), 0.0f);

    TapButton("CommonCanvas/discontinuationCard/Image/ResumeButton");
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("CommonCanvas/discontinuationCard"));

    frontEnd.PressKey(Key::Escape); // the back key pauses too
    Settle();
    ASSERT_EQ(Director()->gameSituation, S::Rest);
    TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
    EXPECT_EQ(Director()->gameSituation, S::GameFinish);
    // Giving up leaves the pause by another way than the resume button. If the scale stayed at
    // zero, the world would remain frozen behind the failed card.
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("CommonCanvas/CrashCard"));
    EXPECT_FALSE(Shown("CommonCanvas/discontinuationCard"));
}

// The flow across a restart of the game: the same store file read by a new world.
TEST_F(ScreenFlowTest, StarsAndTheOpenLevelSurviveARestart) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    int stars = 0;
    {
        // Declared before the world that uses it, so it is destroyed after that world when the
        // block ends.
        PrefStore store = PrefStore::Open(path);
        World first(Resources(), 0x5eed, GameComponents());
        first.SetPrefs(&store);
        HeadlessFrontEnd run(first);
        ASSERT_TRUE(first.LoadSceneNow("Quillfen_PlayScene"));
        Level_Director* director = Level_Director::thisScriptAccess.Get();
        // Spends part of the first-launch gift: 20 less 3 leaves the 17 expected after the
        // restart. A gift given twice would show as a different sum.
        BeginScript::beginInstance->InvestDimonds(3);
        first.Prefs().SetInt(Level_Director::kOpenLevelKey, 1);
        // Drives the situations directly, without the map and the card, because only what reaches
        // the store matters here.
        director->GameSituationUpdate(S::arrange);
        ASSERT_TRUE(run.RunUntil(
            [&] { return director->gameSituation == S::play && !director->TrawlChunked(); }, 6.0));
        // Sets the result by hand, so the stars don't depend on how a board plays out.
        director->levelStars = 2;
        director->GameSituationUpdate(S::Victory);
        run.RunFor(0.5);
        first.FindPath("CommonCanvas/FinishCard")->GetComponent<AnimationDirector>()->CloseMenu();
        stars = director->levelStars;
        ASSERT_EQ(first.Prefs().GetInt(Level_Director::kOpenLevelKey), 2);
    }
    // These values are static and outlive the first world. Left in place, they could satisfy the
    // checks below without anything being read from the file.
    BeginScript::ClearSharedValues();
    PrefStore store = PrefStore::Open(path);
    // Must come before the scene is loaded, so that its components start from the reopened file.
    world.SetPrefs(&store);
    LoadPlayScene();
    EXPECT_EQ(world.Prefs().GetInt(BeginScript::ObtainLevelKey(1)), stars);
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::kOpenLevelKey), 2);
    EXPECT_FALSE(LevelsMapGenerater::IsLevelLocked_GMLC(2));
    EXPECT_EQ(BeginScript::dimonds, 17); // the first-launch gift was given in the first run only
    EXPECT_EQ(LevelsMapGenerater::m_instance_GMLC->GetLastestReachedLevel_GMLC(), 2);
    // Picking the open level shows its card with no star yet; level 1 shows the two it kept.
    PickLevelOnMap(1);
    EXPECT_TRUE(Shown("CommonCanvas/PlayCard/Image/Quillfen_Star2"));
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard/Image/Quillfen_Star3"));
    world.SetPrefs(nullptr); // the store goes before the fixture's world
}

} // namespace qf
