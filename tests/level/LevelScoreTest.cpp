/*
 * Drives the director's scoring with fixed star thresholds and checks the total, the star
 * indicators, the floating numbers and the stored best results. Points enter through ResultPopup
 * or the hook of the same purpose, which add to the static resultScore, update the stars and, if
 * enabled, spawn a number under the score parent. StoreLevelResult then compares the outcome with
 * the stored values. Because the score is static, every test starts from ResetScoreAndStars in
 * SetUp.
 */
#include "level/TargetsFixture.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class LevelScoreTest : public TargetsFixture {
protected:
    void SetUp() override {
        TargetsFixture::SetUp();
        SetBoard({"0 1 2", "3 4 5"});
        director->levelStar1 = 100;
        director->levelStar2 = 200;
        director->levelStar3 = 300;
        // Also switches the three indicators off, so each test can count newly shown stars from
        // none.
        director->ResetScoreAndStars();
    }
    std::vector<bool> Indicators() const {
        return {director->levelStar1Animation->ActiveSelf(), director->levelStar2Animation->ActiveSelf(),
                director->levelStar3Animation->ActiveSelf()};
    }
    std::vector<SceneObject*> Numbers() const {
        std::vector<SceneObject*> numbers;
        SceneObject* parent = world.FindObject(Level_Director::kScoreParent);
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            // Skips numbers already marked as destroyed, so one that has ended no longer counts
            // even while the parent still lists it.
            if (parent->Child(i)->Name() == "NotifyResult" && !parent->Child(i)->IsDestroyed()) {
                numbers.push_back(parent->Child(i));
            }
        }
        return numbers;
    }
};

TEST_F(LevelScoreTest, ScoringAddsUpAndOnlyTheFirstScoreTargetFollowsIt) {
    director->aimObject = {Target(Aim::RECEIVEVEGETABLES, 5, 1), Target(Aim::SCORE, 500),
                           Target(Aim::SCORE, 900)};
    // Scores through the hook rather than the method, so this also covers the hook being
    // connected. 10 + 100 gives the 110 that the first score target takes over.
    director->hooks.resultPopup(10, {}, 0);
    director->hooks.resultPopup(100, {}, 0);
    EXPECT_EQ(Level_Director::resultScore, 110);
    EXPECT_EQ(director->aimObject[0].countCollected_GTLC, 0);
    EXPECT_EQ(director->aimObject[1].countCollected_GTLC, 110);
    EXPECT_EQ(director->aimObject[2].countCollected_GTLC, 0);

    // Without any score target the score still adds up and earns stars.
    director->aimObject = {Target(Aim::CHUNKS, 4)};
    // The total carries on from 110 to 230, past 200 but short of 300, which makes two stars.
    director->ResultPopup(120, {}, 0);
    EXPECT_EQ(Level_Director::resultScore, 230);
    EXPECT_EQ(director->levelStars, 2);
}

TEST_F(LevelScoreTest, StarsFollowTheThresholdsWithOneSoundPerNewlyShownIndicator) {
    struct Step {
        int add;
        int stars;
        std::vector<bool> shown;
        // Sounds played since the start of the test, not in this step alone.
        int sounds;
    };
    // The running totals are 90, 100, 150, 150, 350 and 850. Exactly 100 already earns the first
    // star. The jump from 150 to 350 shows two indicators, so the sound count goes from 1 to 3;
    // later points add stars and sounds no more.
    const Step steps[] = {
        {90, 0, {false, false, false}, 0}, {10, 1, {true, false, false}, 1}, {50, 1, {true, false, false}, 1},
        {0, 1, {true, false, false}, 1},   {200, 3, {true, true, true}, 3},  {500, 3, {true, true, true}, 3},
    };
    for (const Step& step : steps) {
        director->ResultPopup(step.add, {}, 0);
        SCOPED_TRACE(Level_Director::resultScore);
        EXPECT_EQ(director->levelStars, step.stars);
        EXPECT_EQ(Indicators(), step.shown);
        EXPECT_EQ(Played(&AuralSound::getIngrediants), step.sounds);
    }
}

TEST_F(LevelScoreTest, CrossingTheSecondThresholdFromBelowTheFirstGivesTwoStarsAtOnce) {
    director->ResultPopup(250, {}, 0);
    EXPECT_EQ(director->levelStars, 2);
    EXPECT_EQ(Indicators(), (std::vector<bool>{true, true, false}));
    // One sound for each indicator shown, even when a single score turns on two.
    EXPECT_EQ(Played(&AuralSound::getIngrediants), 2);

    director->ResetScoreAndStars();
    EXPECT_EQ(Level_Director::resultScore, 0);
    EXPECT_EQ(director->levelStars, 0);
    EXPECT_EQ(Indicators(), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelScoreTest, FloatingNumbersShowTheValueInThePieceColourAndVanishAfterAFewTenths) {
    director->ResultPopup(10, {1.0f, 2.0f, 0.0f}, 2);
    // This colour index, like 7 below, has no entry to apply, so the number keeps the colours of
    // its template.
    director->ResultPopup(10, {0.0f, 0.0f, 0.0f}, kIngredientColour);
    director->ResultPopup(100, {0.0f, 0.0f, 0.0f}, 7); // past the fill table: template colours
    std::vector<SceneObject*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 3u);
    const TextLabel* corn = numbers[0]->GetComponentInChildren<TextLabel>();
    EXPECT_EQ(corn->text, "10");
    EXPECT_EQ(corn->color, director->resultesColour.at(2));
    EXPECT_EQ(corn->outlineColor, director->resultsOutLineColour.at(2));
    EXPECT_NEAR(numbers[0]->WorldPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(numbers[0]->WorldPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(numbers[0]->localScale.x, 1.0f / 1.5f, 1e-6f);

    // A fresh copy of the template supplies the untouched colours to compare with. The list of
    // numbers was taken before, so the copy cannot slip into it.
    SceneObject* templateNumber = world.Instantiate(director->notifyResult);
    const TextLabel* original = templateNumber->GetComponentInChildren<TextLabel>();
    for (SceneObject* plain : {numbers[1], numbers[2]}) {
        const TextLabel* label = plain->GetComponentInChildren<TextLabel>();
        EXPECT_EQ(label->color, original->color);
        EXPECT_EQ(label->outlineColor, original->outlineColor);
    }
    EXPECT_EQ(numbers[2]->GetComponentInChildren<TextLabel>()->text, "100");

    // The number rises and fades while it lasts.
    Ref<SceneObject> text(numbers[0]->Find("Text"));
    // After 0.2 seconds the number must still exist, higher and partly faded; another 0.15
    // seconds, 0.35 in all, must have removed it. The pointers in the list are not used after
    // that.
    frontEnd.RunFor(0.2);
    ASSERT_TRUE(text);
    EXPECT_GT(text->localPosition.y, 0.1f);
    EXPECT_LT(text->GetComponent<TextLabel>()->color.a, 1.0f);
    frontEnd.RunFor(0.15);
    EXPECT_TRUE(Numbers().empty());

    director->displayNotifyResult = false;
    director->ResultPopup(10, {}, 1);
    EXPECT_TRUE(Numbers().empty());
    // 10 + 10 + 100 + 10: switching the numbers off does not stop the score.
    EXPECT_EQ(Level_Director::resultScore, 130);
}

TEST_F(LevelScoreTest, BestStarsAndBestScoreAreKeptOnlyWhenHigher) {
    // The stars key pads the level to three digits, while the score key does not pad. Changing
    // either form would lose contact with results already stored.
    EXPECT_EQ(BeginScript::ObtainLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(Level_Director::ScoreKey(7), "Score7");
    EXPECT_EQ(Level_Director::ScoreKey(12), "Score12");
    struct Case {
        int storedStars, storedScore; // -1: nothing stored
        int stars, score;
        int keptStars, keptScore;
    };
    // Stars and score are judged separately: stored 2 stars and 3000 points against 3 stars and
    // 2500 points leaves 3 stars and 3000 points.
    const Case cases[] = {
        {-1, -1, 2, 1800, 2, 1800},  {3, 5000, 2, 4000, 3, 5000}, {1, 900, 2, 1200, 2, 1200},
        {2, 3000, 3, 2500, 3, 3000}, {-1, -1, 0, 0, 0, 0},
    };
    PrefStore& store = world.Prefs();
    director->aliveLevel = 7;
    for (const Case& c : cases) {
        store.DeleteKey("Level.007.StarsCount");
        store.DeleteKey("Score7");
        if (c.storedStars >= 0) {
            store.SetInt("Level.007.StarsCount", c.storedStars);
            store.SetInt("Score7", c.storedScore);
        }
        // Flushes the setup, so pending writes found after StoreLevelResult can only be its own.
        store.Save();
        director->levelStars = c.stars;
        Level_Director::resultScore = c.score;
        director->StoreLevelResult();
        // Zero is not higher than a missing value, so in that case no key is written and the
        // default of -1 comes back.
        EXPECT_EQ(store.GetInt("Level.007.StarsCount", -1),
                  c.storedStars < 0 && c.stars == 0 ? -1 : c.keptStars);
        EXPECT_EQ(store.GetInt("Score7", -1), c.storedScore < 0 && c.score == 0 ? -1 : c.keptScore);
        EXPECT_FALSE(store.HasPendingWrites());
    }
}

} // namespace
} // namespace qf
