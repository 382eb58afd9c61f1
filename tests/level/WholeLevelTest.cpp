// Whole levels through the real play scene, headless: a level is started as the screens start it,
// every move is a real drag of the pointer, and the virtual clock runs the turns.

#include "level/BoardInvariants.h"
#include "level/Level_Director.h"
#include "level/PlaySceneFixture.h"
#include "level/SwapProbe.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

using S = GameSituationManager;

class WholeLevelTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        for (auto* event : {&Level_Director::OnMapSituation, &Level_Director::OnInsertInGame,
                            &Level_Director::OnLevelPacked, &Level_Director::OnFinishedMenu,
                            &Level_Director::OnVictory, &Level_Director::OnLosing}) {
            subscriptions.emplace_back(*event, [this, event] { events.push_back(Name(event)); });
        }
        LoadPlayScene(5);
    }

    static std::string Name(const Event<>* event) {
        if (event == &Level_Director::OnMapSituation) {
            return "map";
        }
        if (event == &Level_Director::OnInsertInGame) {
            return "insert";
        }
        if (event == &Level_Director::OnLevelPacked) {
            return "packed";
        }
        if (event == &Level_Director::OnFinishedMenu) {
            return "finishedMenu";
        }
        return event == &Level_Director::OnVictory ? "victory" : "losing";
    }

    // A 9x9 level of five colours; `limit` is "0/N" (moves) or "1/N" (seconds).
    void DefineLevel(int n, const std::string& limit, const std::string& stars, const std::string& targets) {
        std::string text = "MODE 0\nSIZE 9/9\nLIMIT " + limit + "\nCOLOR LIMIT 5\nSTARS " + stars + "\n";
        for (int row = 0; row < 9; ++row) {
            text += "10 10 10 10 10 10 10 10 10\n";
        }
        world.GetResources().OverrideText("Levels/" + std::to_string(n), text);
        world.GetResources().OverrideJson("Quillfen_Targets/Level" + std::to_string(n),
                                          R"({"targets_GTLC": [)" + targets + "]}");
    }
    static std::string ScoreTarget(int points) {
        return R"({"type_GTLC": 0, "icon_GTLC": "ui_star_filled", "targetCount_GTLC": )" +
               std::to_string(points) + "}";
    }

    // Plays one move and lets its turn settle; the board must be sound afterwards.
    void Move() {
        ASSERT_TRUE(PlayOneMove());
        ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 30.0));
        ASSERT_EQ(FirstBoardViolation(*director), "");
    }
    bool Shown(const char* path) { return world.FindPath(path)->ActiveSelf(); }

    std::vector<std::string> events;
    std::vector<EventSubscription<>> subscriptions;
};

TEST_F(WholeLevelTest, AMovesLevelWonWithMovesLeftGoesThroughTheBonusAndSavesOnlyBetterResults) {
    DefineLevel(41, "0/21", "10/100000/200000", ScoreTarget(10));
    world.Prefs().SetInt(BeginScript::ObtainLevelKey(41), 2);          // an earlier win with 2 stars
    world.Prefs().SetInt(Level_Director::ScoreKey(41), 1'000'000'000); // and a score never to beat
    StartLevel(41);
    events.clear();
    Move();
    EXPECT_EQ(director->moveIdentyID, 1);
    ASSERT_EQ(director->gameSituation, S::VictoryAnimation); // the first turn meets the target
    EXPECT_EQ(director->moveLimitation, 20);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::Victory; }, 120.0));
    EXPECT_EQ(director->moveLimitation, 5); // 15 of the 20 moves left became stripes
    EXPECT_EQ(director->levelStars, 1);
    EXPECT_TRUE(Shown("CommonCanvas/FinishCard"));
    EXPECT_EQ(events, (std::vector<std::string>{"finishedMenu", "victory"}));
    // Neither the stars nor the best score fall below what was saved before.
    EXPECT_EQ(world.Prefs().GetInt(BeginScript::ObtainLevelKey(41), 0), 2);
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::ScoreKey(41), 0), 1'000'000'000);

    // Played again without earlier results, the new ones are kept.
    world.Prefs().DeleteAll();
    world.FindPath("CommonCanvas/FinishCard")->SetActive(false); // its panel would take the drags
    director->GameSituationUpdate(S::plan);
    // The card is left first: open, its dim keeps every touch from the board below.
    world.FindPath("CommonCanvas/FinishCard")->SetActive(false);
    StartLevel(41);
    Move();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::Victory; }, 120.0));
    EXPECT_EQ(world.Prefs().GetInt(BeginScript::ObtainLevelKey(41), 0), director->levelStars);
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::ScoreKey(41), 0), Level_Director::resultScore);
    EXPECT_GT(Level_Director::resultScore, 0);
}

TEST_F(WholeLevelTest, RunningOutWithATargetOpenOffersTheContinueWhichAddsMovesOrSeconds) {
    DefineLevel(42, "0/2", "10/20/30", ScoreTarget(1'000'000));
    StartLevel(42);
    Move();
    EXPECT_EQ(director->gameSituation, S::play);
    Move();
    ASSERT_EQ(director->gameSituation, S::alreadyBreakDown);
    EXPECT_EQ(director->moveLimitation, 0);
    EXPECT_TRUE(Shown("CommonCanvas/PreCrash"));
    // A continue (bought or earned on the continue card): the limit grows and play resumes.
    director->moveLimitation += director->moreBreakedMove;
    director->GameSituationUpdate(S::play);
    // The continue card closes as its animation ends; until then its dim keeps the board's touches.
    world.FindPath("CommonCanvas/PreCrash")->SetActive(false);
    EXPECT_EQ(director->moveLimitation, 5);
    Move();
    EXPECT_EQ(director->moveLimitation, 4);
    EXPECT_EQ(director->gameSituation, S::play);
    // Giving up ends the level.
    director->GameSituationUpdate(S::GameFinish);
    EXPECT_TRUE(Shown("CommonCanvas/CrashCard"));
    EXPECT_EQ(events.back(), "losing");
}

TEST_F(WholeLevelTest, ATimeLevelRunsOutThenAContinueAddsThirtySeconds) {
    DefineLevel(43, "1/4", "10/20/30", ScoreTarget(1'000'000));
    StartLevel(43);
    Move(); // a move on a timed level costs no second, but counts
    EXPECT_EQ(director->moveIdentyID, 1);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::alreadyBreakDown; }, 10.0));
    EXPECT_EQ(director->moveLimitation, 0);
    director->moveLimitation += director->moreBreakedSecond;
    director->GameSituationUpdate(S::play);
    frontEnd.RunFor(3.0);
    EXPECT_EQ(director->gameSituation, S::play);
    EXPECT_EQ(director->moveLimitation, 27);
}

TEST_F(WholeLevelTest, TargetsDoneAtZeroMovesButShortOfTheFirstStarKeepPlayGoingUntilTheScoreReachesIt) {
    DefineLevel(44, "0/1", "600/2000/3000", ScoreTarget(10));
    StartLevel(44);
    Move();
    EXPECT_EQ(director->gameSituation, S::play); // target done, moves 0, score short of 600
    EXPECT_EQ(director->moveLimitation, 0);
    ASSERT_LT(Level_Director::resultScore, 600);
    int moves = 1;
    while (director->gameSituation == S::play && moves < 60) {
        Move();
        ++moves;
        EXPECT_EQ(director->moveLimitation, 0);
    }
    EXPECT_EQ(director->gameSituation, S::VictoryAnimation);
    EXPECT_GE(Level_Director::resultScore, 600);
}

TEST_F(WholeLevelTest, ALevelStartRaisesItsEventsInTheOrderOfTheSituations) {
    DefineLevel(45, "0/10", "10/20/30", ScoreTarget(1'000'000));
    StartLevel(45);
    EXPECT_EQ(events, (std::vector<std::string>{"map", "insert", "packed", "packed", "packed"}));
}

} // namespace
} // namespace qf
