// The popup controller's rules by popup name, on the real play scene's popups.

#include "map/LevelsMapGenerater.h"
#include "platform/Animator.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

#include <vector>

namespace qf {

// Runs each test on a freshly loaded play scene. The base set-up has to come first, because
// LoadPlayScene works on the world and front end that the base fixture owns.
class AnimationDirectorTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        LoadPlayScene();
    }
    // Gives nullptr when the path finds no object. The tests below use the result unchecked and
    // lean on the table test, which requires a controller on each popup they name.
    AnimationDirector* Popup(const std::string& path) {
        SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<AnimationDirector>() : nullptr;
    }
    // Counts the visible objects named prefix1 to prefix3, so it tells how many stars show but not
    // which ones.
    int StarsShown(const std::string& prefix) const {
        int shown = 0;
        for (int i = 1; i <= 3; ++i) {
            shown += Shown(prefix + std::to_string(i)) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(AnimationDirectorTest, EveryPopupOfTheTableIsThereWithItsControllerAndAnEndingAnimation) {
    const char* popups[] = {"CommonCanvas/PlayCard",
                            "CommonCanvas/CrashCard",
                            "CommonCanvas/FinishCard",
                            "CommonCanvas/PreCrash",
                            "CommonCanvas/discontinuationCard",
                            "CommonCanvas/MenuPreGameOver",
                            "CommonCanvas/DimondStore",
                            "CommonCanvas/SettingCard",
                            "CommonCanvas/LifeStore",
                            "CommonCanvas/RaiseEbilityBoostStore",
                            "CommonCanvas/RaiseEbilityBoostInformation",
                            "CommonCanvas/RewardPrize",
                            "CommonCanvas/AnimationLessonTutorial",
                            "Game_Canvas/PrePlay",
                            "Game_Canvas/MenuGameOver"};
    for (const char* path : popups) {
        SCOPED_TRACE(path);
        SceneObject* popup = Find(path);
        ASSERT_NE(popup, nullptr);
        // A popup must be inactive in the loaded scene, since the tests open it by activating it
        // and expect its controller to react to that.
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_NE(popup->GetComponent<AnimationDirector>(), nullptr);
        auto* animator = popup->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        const auto& states = animator->Controller().states;
        ASSERT_FALSE(states.empty());
        // Looks at the first state's clip alone. Its last event has to be OnCompleted, the call
        // that tells the controller the opening animation has ended; with another event after it,
        // back() would no longer find it.
        const auto& events = states.begin()->second.clip->events;
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().operation, "OnCompleted");
    }
    for (const char* path :
         {"CommonCanvas/PlayCard/Image/Quillfen_Star3", "CommonCanvas/PlayCard/Image/CandyBooster3",
          "CommonCanvas/FinishCard/Image/CandyStar3", "CommonCanvas/FinishCard/Image/GameResultScore",
          "CommonCanvas/DimondStore/Image/Video", "CommonCanvas/LifeStore/Image/BuyLife/Price",
          "CommonCanvas/PreCrash/Image/BuyButton/Price", "CommonCanvas/CrashCard/Image/TargetCheck1"}) {
        EXPECT_NE(Find(path), nullptr) << path;
    }
}

// A saved value outside 1 to 3 shows no star at all: 5 gives 0, not 3. The finish card differs, as
// it limits 5 to three stars.
TEST_F(AnimationDirectorTest, TheLevelCardShowsTheSavedStarsOnlyFromOneToThree) {
    const struct {
        int saved;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 0}, {-1, 0}};
    // The card takes its level from this key, so 4 decides both the title and which saved star
    // count is read.
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        world.Prefs().SetInt(BeginScript::ObtainLevelKey(4), c.saved);
        // The stars are brought up to date when the card opens. Each case saves its value first,
        // and closes the card at the end so that the next activation is a real opening.
        Find("CommonCanvas/PlayCard")->SetActive(true);
        EXPECT_EQ(StarsShown("CommonCanvas/PlayCard/Image/Quillfen_Star"), c.shown);
        EXPECT_EQ(Find("CommonCanvas/PlayCard/Image/Title")->GetComponent<TextLabel>()->text, "Level 4");
        Find("CommonCanvas/PlayCard")->SetActive(false);
    }
}

// The score climbs in steps of 500 and ends with a write of the exact value. For 1234 the label
// goes 0, 500, 1000, 1234; for 499 no full step fits, so it goes straight from 0 to 499.
TEST_F(AnimationDirectorTest, TheFinishCardRevealsItsStarsAndCountsTheScoreUpInSteps) {
    const struct {
        int stars;
        int score;
        std::vector<std::string> counted;
    } cases[] = {{0, 0, {"0"}},
                 {2, 1000, {"0", "500", "1000", "1000"}},
                 {3, 1234, {"0", "500", "1000", "1234"}},
                 {5, 499, {"0", "499"}}};
    auto* label = Find("CommonCanvas/FinishCard/Image/GameResultScore")->GetComponent<TextLabel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Cleared for each case, because the clip count at the end would otherwise include the
        // star sounds of earlier cases.
        audio.played.clear();
        // Stars and score are set before the card is activated, since opening it starts the
        // routines that read them.
        Director()->levelStars = c.stars;
        Level_Director::resultScore = c.score;
        // A marker the card does not write itself, so frames before the first score text can be
        // told apart and left out of the record.
        label->text = "-";
        Find("CommonCanvas/FinishCard")->SetActive(true);
        // The stars must still be hidden at the moment of opening; the routines bring them out in
        // later frames.
        EXPECT_EQ(StarsShown("CommonCanvas/FinishCard/Image/CandyStar"), 0);
        // Every text the label holds, frame by frame, until the card's animation and routines end.
        std::vector<std::string> seen;
        for (int frame = 0; frame < 240; ++frame) {
            frontEnd.Step();
            if (label->text != "-") {
                seen.push_back(label->text);
            }
        }
        // Repeated frames of one value are a wait; two writes of one value show as a longer run only,
        // so compare the distinct runs and the number of writes separately.
        std::vector<std::string> runs;
        // Keeps a text only when it differs from the one before, so 0, 0, 0, 500, 500 becomes 0,
        // 500 and the length of the waits does not matter.
        for (const auto& text : seen) {
            if (runs.empty() || runs.back() != text) {
                runs.push_back(text);
            }
        }
        std::vector<std::string> expectedRuns;
        // The expected texts are collapsed the same way: for a score of 1000 the list 0, 500,
        // 1000, 1000 becomes 0, 500, 1000.
        for (const auto& text : c.counted) {
            if (expectedRuns.empty() || expectedRuns.back() != text) {
                expectedRuns.push_back(text);
            }
        }
        EXPECT_EQ(runs, expectedRuns);
        // Five stars are limited to the three the card has, and the first star's sound plays once
        // if at least one star was earned.
        EXPECT_EQ(StarsShown("CommonCanvas/FinishCard/Image/CandyStar"), std::min(c.stars, 3));
        EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->starSymbol[0]), c.stars >= 1 ? 1 : 0);
        Find("CommonCanvas/FinishCard")->SetActive(false);
    }
}

TEST_F(AnimationDirectorTest, TheFinishCardRoutinesGoOnWhenTheCardClosesEarly) {
    Director()->levelStars = 3;
    Level_Director::resultScore = 5000;
    SceneObject* card = Find("CommonCanvas/FinishCard");
    card->SetActive(true);
    Settle(0.5); // the animation has ended; the first star is out
    ASSERT_EQ(StarsShown("CommonCanvas/FinishCard/Image/CandyStar"), 1);
    // Closing after one star leaves two stars and most of the count still to come, so whatever
    // appears after this line was done while the card was inactive.
    card->SetActive(false);
    Settle(1.5);
    // Closed, the card still had its other stars shown and its sound played, and the score written.
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->starSymbol[2]), 1);
    // Reads the star's own active flag, because the closed card above it keeps the star off the
    // screen.
    EXPECT_TRUE(Find("CommonCanvas/FinishCard/Image/CandyStar3")->ActiveSelf());
    EXPECT_EQ(Find("CommonCanvas/FinishCard/Image/GameResultScore")->GetComponent<TextLabel>()->text, "5000");
}

TEST_F(AnimationDirectorTest, ClosingTheFinishCardOnTheLastMapLevelOpensNoCard) {
    ASSERT_TRUE(LevelsMapGenerater::m_instance_GMLC);
    // The number of levels on the map is also the number of the last one, as levels count from 1.
    // Closing the card then moves the open level to last + 1, which the map does not have, so the
    // map shows without a level card.
    const int last = static_cast<int>(LevelsMapGenerater::m_instance_GMLC->GetMapLevels_GMLC().size());
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, last);
    ASSERT_TRUE(Director()->PackLevel());
    Find("CommonCanvas/FinishCard")->SetActive(true);
    Popup("CommonCanvas/FinishCard")->CloseMenu();
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::kOpenLevelKey), last + 1);
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard"));
    EXPECT_FALSE(Shown("CommonCanvas/FinishCard"));
    EXPECT_TRUE(Shown("LevelsMap"));
}

TEST_F(AnimationDirectorTest, TheSecondChanceCostsTwelveGemsOrOpensTheGemStore) {
    SceneObject* offer = Find("CommonCanvas/MenuPreGameOver");
    // One gem below the price of 12: the gem store opens, the 11 gems stay and the offer remains
    // open behind the store.
    BeginScript::beginInstance->SetDimonds(11);
    offer->SetActive(true);
    Popup("CommonCanvas/MenuPreGameOver")->playGame();
    EXPECT_EQ(BeginScript::dimonds, 11);
    EXPECT_TRUE(Shown("CommonCanvas/DimondStore"));
    EXPECT_TRUE(offer->ActiveSelf());

    // The offer is still active from the refused attempt, so it can be accepted without reopening.
    // Exactly 12 gems are enough and leave 0.
    BeginScript::beginInstance->SetDimonds(12);
    Popup("CommonCanvas/MenuPreGameOver")->playGame();
    EXPECT_EQ(BeginScript::dimonds, 0);
    EXPECT_EQ(Director()->gameSituation, S::StandbyAfterClose);
    EXPECT_FALSE(offer->ActiveSelf());

    offer->SetActive(true);
    Popup("CommonCanvas/MenuPreGameOver")->CloseMenu();
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_TRUE(Shown("Game_Canvas/MenuGameOver"));
}

TEST_F(AnimationDirectorTest, TheLifeStoreOpensOnlyBelowTheCap) {
    auto* card = Popup("CommonCanvas/PlayCard");
    card->PurchaseLifeStore();
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    // Lives start at the cap, where the request is ignored. InvestLife takes one away, and the
    // same call then opens the store.
    BeginScript::beginInstance->InvestLife(1);
    card->PurchaseLifeStore();
    EXPECT_TRUE(Shown("CommonCanvas/LifeStore"));
}

TEST_F(AnimationDirectorTest, TheRewardedButtonIsAttachedOnEveryOpeningAndShownAgainOnClosing) {
    std::vector<std::pair<std::string, ReawardedAdsGroup>> attached;
    // Stands in for the ad code: it notes which popup asked and for which reward group, then hides
    // the button as a reached limit would. The button sits at Popup/Image/Video, so two parents up
    // is the popup.
    AnimationDirector::links.ensureRewardedButton = [&](SceneObject& button, ReawardedAdsGroup group) {
        attached.emplace_back(button.Parent()->Parent()->Name(), group);
        button.SetActive(false); // the group's limit is reached
    };
    SceneObject* store = Find("CommonCanvas/DimondStore");
    store->SetActive(true);
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore/Image/Video"));
    store->SetActive(false);
    // Closing turns the button back on, so the next opening starts from a visible one. The store
    // is inactive by now, hence the check of the button's own flag.
    EXPECT_TRUE(Find("CommonCanvas/DimondStore/Image/Video")->ActiveSelf());
    Find("CommonCanvas/LifeStore")->SetActive(true);
    // Two openings give two entries, in order; closing the gem store must not attach the button
    // again.
    EXPECT_EQ(attached,
              (std::vector<std::pair<std::string, ReawardedAdsGroup>>{
                  {"DimondStore", ReawardedAdsGroup::GetGems}, {"LifeStore", ReawardedAdsGroup::GetLifes}}));
}

TEST_F(AnimationDirectorTest, TargetMarksHomeButtonsAndTheTutorialCard) {
    auto* crash = Popup("CommonCanvas/CrashCard");
    Find("CommonCanvas/CrashCard")->SetActive(true);
    // Each call switches both marks of the target, so a later false also has to hide the tick left
    // by the earlier true.
    crash->AimScan(true, 2);
    EXPECT_TRUE(Shown("CommonCanvas/CrashCard/Image/TargetCheck2"));
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard/Image/TargetUnCheck2"));
    crash->AimScan(false, 2);
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard/Image/TargetCheck2"));
    EXPECT_TRUE(Shown("CommonCanvas/CrashCard/Image/TargetUnCheck2"));

    // Time is stopped beforehand to prove that the home button sets it running again; at the
    // default scale the check for 1 would prove nothing.
    world.SetTimeScale(0.0f);
    Find("CommonCanvas/FinishCard")->SetActive(true);
    {
        // The capture lives in its own block so that it holds this click's lines alone. The
        // trailing space in the second line is part of the expected text.
        LogCapture log;
        Popup("CommonCanvas/FinishCard")->OnGotoHomebuttonclick();
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{"Enter on go to home button click", "Enter on menu complete "}));
    }
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_FALSE(Shown("CommonCanvas/FinishCard"));

    // The crash card is still open from the start of the test. Its information button must swap it
    // for the tutorial card, whose play button then puts the game into play.
    Popup("CommonCanvas/CrashCard")->GameInformation();
    EXPECT_TRUE(Shown("CommonCanvas/AnimationLessonTutorial"));
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard"));
    Settle();
    TapButton("CommonCanvas/AnimationLessonTutorial/Image/PlayButton");
    EXPECT_EQ(Director()->gameSituation, S::play);
}

} // namespace qf
