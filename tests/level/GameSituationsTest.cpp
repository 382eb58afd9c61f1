/*
 * Runs the play scene's state machine headless and checks what a change of state does to popups,
 * counters, events and game time. A test loads the scene, writes a level number to the stored
 * preferences and moves the director to arrange, which reads it; StandByPopup then leads to play
 * as time runs. The front end advances the world and passes key presses, while listeners on the
 * director's static events append names to one shared list. Loading has to come first, because it
 * fills the director pointer that the rest relies on.
 */
#include "level/Level_Director.h"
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

// The real play scene, headless, with a listener on every level event.
class GameSituationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        // Lives are held in a static and would otherwise carry over from the test before.
        BeginScript::ClearSharedValues();
        // The events are static, so the listeners can be in place before a scene is loaded and
        // catch the map event raised as it opens.
        Listen(Level_Director::OnMapSituation, "map");
        Listen(Level_Director::OnInsertInGame, "insert");
        Listen(Level_Director::OnLevelPacked, "packed");
        Listen(Level_Director::OnFinishedMenu, "finishedMenu");
        Listen(Level_Director::OnVictory, "victory");
        Listen(Level_Director::OnLosing, "losing");
    }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    // The name is captured by value because the listener runs after this call has returned.
    void Listen(Event<>& event, std::string name) {
        subscriptions.emplace_back(event, [this, name] { events.push_back(name); });
    }
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        director = Level_Director::thisScriptAccess.Get();
        ASSERT_NE(director, nullptr);
    }
    // Finds a popup by its full path even while it is hidden, so a test can ask whether it is
    // shown.
    SceneObject* Popup(const char* path) { return world.FindPath(path); }
    // Picks level `n` and plays its start up to the board's slide-in, as the screens would.
    void StartLevel(int n) {
        world.Prefs().SetInt(Level_Director::kOpenLevelKey, n);
        director->GameSituationUpdate(S::arrange);
        // The intro popup would build the board itself at the end of its animation.
        world.FindPath("Game_Canvas/PrePlay")->SetActive(false);
        director->GameSituationUpdate(S::StandByPopup);
        ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::play; }, 3.0));
    }

    std::vector<std::string> events;
    std::vector<EventSubscription<>> subscriptions;
    // Declaration order matters: the front end is built on a finished world, and the event list,
    // declared first, is destroyed last, after the world and the subscriptions whose listeners
    // write to it.
    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;
};

TEST_F(GameSituationsTest, TheSceneOpensOnTheMapAndALevelStartRaisesItsEventsInOrder) {
    Load();
    EXPECT_EQ(director->gameSituation, S::plan);
    EXPECT_TRUE(world.FindObject("LevelsMap")->ActiveSelf());
    EXPECT_FALSE(world.FindObject("Level")->ActiveSelf());
    double before = world.Clock().gameTime;
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, 2);
    director->GameSituationUpdate(S::arrange);
    EXPECT_EQ(director->aliveLevel, 2);
    EXPECT_TRUE(Popup("Game_Canvas/PrePlay")->ActiveSelf());
    EXPECT_TRUE(world.FindObject("Level")->ActiveSelf());
    EXPECT_FALSE(world.FindObject("LevelsMap")->ActiveSelf());
    EXPECT_TRUE(world.FindPath("Level/Hud/InTaskBoostMoves")->ActiveSelf()); // a MOVES level
    EXPECT_FALSE(world.FindPath("Level/Hud/InTaskBoostTime")->ActiveSelf());
    director->GameSituationUpdate(S::StandByPopup);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::play; }, 3.0));
    // The way into play takes one second of game time, give or take one step of a sixtieth.
    EXPECT_NEAR(world.Clock().gameTime - before, 1.0, 1.0 / 60 + 1e-6);
    // Comparing the whole list also catches an event that is missing, extra or out of order; this
    // start raises packed three times.
    EXPECT_EQ(events, (std::vector<std::string>{"map", "insert", "packed", "packed", "packed"}));
}

TEST_F(GameSituationsTest, ChunkLayersToClearAreCountedFromTheLevelText) {
    Load();
    world.GetResources().OverrideText("Levels/60",
                                      "MODE 3\nSIZE 3/3\nLIMIT 1/60\nCOLOR LIMIT 4\nSTARS 1/2/3\n"
                                      "20 50 10\n10 23 10\n50 10 10\n");
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, 60);
    director->GameSituationUpdate(S::arrange);
    // The first digit of a cell decides: 20 and 23 hold one layer and 50 holds two, so the cells
    // 20, 50, 23 and 50 add up to 6. The 3 in 23 adds none.
    EXPECT_EQ(director->aimChunks, 1 + 2 + 1 + 2);
    EXPECT_TRUE(world.FindPath("Level/Hud/InTaskBoostTime")->ActiveSelf()); // a TIME level
    EXPECT_FALSE(world.FindPath("Level/Hud/InTaskBoostMoves")->ActiveSelf());
}

TEST_F(GameSituationsTest, AMalformedLevelAbandonsTheStartInArrangeWithoutThePopup) {
    Load();
    world.GetResources().OverrideText("Levels/61", "MODE 0\nSIZE 3/3\nLIMIT zero\n");
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, 61);
    LogCapture log;
    director->GameSituationUpdate(S::arrange);
    EXPECT_EQ(director->gameSituation, S::arrange);
    EXPECT_FALSE(Popup("Game_Canvas/PrePlay")->ActiveSelf());
    EXPECT_EQ(log.Count("Levels/61"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "insert"), 0);
}

TEST_F(GameSituationsTest, UnplayableLevelTextsAreRefusedAtTheStartWithTheirLineAndNeverPlay) {
    Load();
    const std::string grid = "10 10 10\n10 10 10\n10 10 10\n";
    auto text = [&](const char* skipped, int colours) {
        std::string lines;
        for (std::string line : {std::string("MODE 0"), std::string("SIZE 3/3"), std::string("LIMIT 0/20"),
                                 "COLOR LIMIT " + std::to_string(colours), std::string("STARS 1/2/3")}) {
            if (line.rfind(skipped, 0) != 0) {
                lines += line + "\n";
            }
        }
        return lines + grid;
    };
    const struct {
        std::string text;
        const char* logged; // nullptr: the level plays
    } cases[] = {
        {"", "Levels/70 is malformed at line 1: the text names none of the level keywords"},
        {text("-", 0), "Levels/71 cannot be played: COLOR LIMIT 0 at line 4 is outside 3 to 6"},
        {text("-", 1), "Levels/72 cannot be played: COLOR LIMIT 1 at line 4 is outside 3 to 6"},
        {text("-", 2), "Levels/73 cannot be played: COLOR LIMIT 2 at line 4 is outside 3 to 6"},
        {text("-", 7), "Levels/74 cannot be played: COLOR LIMIT 7 at line 4 is outside 3 to 6"},
        {text("-", 99), "Levels/75 cannot be played: COLOR LIMIT 99 at line 4 is outside 3 to 6"},
        {text("MODE", 5), "Levels/76 cannot be played: the text has no MODE line"},
        {text("SIZE", 5), "Levels/77 cannot be played: the text has no SIZE line"},
        {text("LIMIT", 5), "Levels/78 cannot be played: the text has no LIMIT line"},
        {text("COLOR LIMIT", 5), "Levels/79 cannot be played: the text has no COLOR LIMIT line"},
        {text("STARS", 5), "Levels/80 cannot be played: the text has no STARS line"},
        {text("-", 3), nullptr},
        {text("-", 6), nullptr},
    };
    // Has to start at 70 and grow by one per case, because the expected messages name the level:
    // the first case is Levels/70, the last Levels/82.
    int level = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = "Levels/" + std::to_string(level);
        world.GetResources().OverrideText(path, c.text);
        events.clear();
        LogCapture log;
        // Returning to the map makes the next start a fresh one, whatever state the case before
        // ended in.
        director->GameSituationUpdate(S::plan);
        world.Prefs().SetInt(Level_Director::kOpenLevelKey, level++);
        director->GameSituationUpdate(S::arrange);
        if (c.logged == nullptr) {
            EXPECT_TRUE(director->levelPacked);
            EXPECT_TRUE(Popup("Game_Canvas/PrePlay")->ActiveSelf());
            EXPECT_EQ(log.Count(path), 0);
            continue;
        }
        EXPECT_EQ(director->gameSituation, S::arrange);
        EXPECT_FALSE(director->levelPacked);
        EXPECT_FALSE(Popup("Game_Canvas/PrePlay")->ActiveSelf());
        EXPECT_EQ(std::count(events.begin(), events.end(), "insert"), 0);
        EXPECT_EQ(log.Count(c.logged), 1);
        // With the count of the full message also 1, this shows that the refusal is the sole line
        // naming the level.
        EXPECT_EQ(log.Count(path), 1);
        // Nothing builds a board for it, however long the player waits.
        frontEnd.RunFor(2.0);
        EXPECT_EQ(director->gameSituation, S::arrange);
        EXPECT_EQ(world.FindWithTag("VegItem"), nullptr);
    }
}

TEST_F(GameSituationsTest, ResultCheckFollowsLimitTargetsAndTheFirstStar) {
    Load();
    StartLevel(1);
    struct Case {
        int limit;
        bool targetsDone;
        int score;
        S expected;
    };
    // Level 1: first star at 1500; its one target is a score target of 1500.
    const Case cases[] = {
        {5, false, 0, S::play},                // moves left, target open: nothing
        {5, true, 2000, S::VictoryAnimation},  // moves left, all done
        {0, false, 2000, S::alreadyBreakDown}, // out of moves, a target open
        {-2, false, 0, S::alreadyBreakDown},   // below zero reads as zero
        {0, true, 1000, S::play},              // all done but short of the first star: play on
        {0, true, 1500, S::VictoryAnimation},  // the score reaches it
    };
    for (const auto& c : cases) {
        // The fields are set directly, so a case judges the check alone, from the same starting
        // state.
        director->gameSituation = S::play;
        director->moveLimitation = c.limit;
        director->resultScore = c.score;
        // The target's progress is set apart from the score, so a case can have a score of 2000
        // with the target still open.
        director->aimObject.at(0).countCollected_GTLC = c.targetsDone ? 1500 : 0;
        director->CheckVictoryAndLose();
        EXPECT_EQ(director->gameSituation, c.expected) << "limit " << c.limit << " score " << c.score;
        // The check also corrects the stored limit, so -2 has become 0 by now.
        EXPECT_GE(director->moveLimitation, 0);
    }
    EXPECT_TRUE(Popup("CommonCanvas/PreCrash")->ActiveSelf());
}

TEST_F(GameSituationsTest, ATimeLevelLosesASecondPerSecondAndNothingWhilePaused) {
    Load();
    StartLevel(5);
    ASSERT_EQ(director->moveLimitationType, MoveAndTimeLimit::TIME);
    int start = director->moveLimitation;
    frontEnd.RunFor(3.0);
    EXPECT_EQ(director->moveLimitation, start - 3);
    director->GameSituationUpdate(S::Rest);
    frontEnd.RunFor(5.0);
    EXPECT_EQ(director->moveLimitation, start - 3);
    director->GameSituationUpdate(S::play);
    // Starting the tick again keeps a single one running.
    director->StartCheckTime();
    // Read after the second start, so the next two seconds are measured alone: one running tick
    // takes 2 and a doubled one would take 4.
    int restarted = director->moveLimitation;
    frontEnd.RunFor(2.0);
    EXPECT_EQ(director->moveLimitation, restarted - 2);
}

TEST_F(GameSituationsTest, VictoryGivesTheLifeBackOpensTheCardAndRaisesItsEventsInOrder) {
    Load();
    StartLevel(1);
    int lives = BeginScript::Lifes;
    // Drops the events of the level's start, so the list below holds just what the victory raises.
    events.clear();
    director->GameSituationUpdate(S::Victory);
    EXPECT_EQ(BeginScript::Lifes, std::min(lives + 1, BeginScript::beginInstance->CapOfLife));
    EXPECT_TRUE(Popup("CommonCanvas/FinishCard")->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"finishedMenu", "victory"}));
    director->GameSituationUpdate(S::GameFinish);
    EXPECT_TRUE(Popup("CommonCanvas/CrashCard")->ActiveSelf());
    EXPECT_EQ(events.back(), "losing");
}

TEST_F(GameSituationsTest, EscapeQuitsOnTheMapAndPausesInPlayAndRestFreezesGameTime) {
    Load();
    frontEnd.PressKey(Key::Escape);
    // Quitting is a request that the test reads; the world still runs, so the same one goes on to
    // start a level.
    EXPECT_TRUE(world.QuitRequested());
    StartLevel(1);
    frontEnd.PressKey(Key::Escape);
    EXPECT_TRUE(Popup("CommonCanvas/discontinuationCard")->ActiveSelf());
    director->GameSituationUpdate(S::Rest);
    EXPECT_EQ(world.TimeScale(), 0.0f);
    director->GameSituationUpdate(S::play);
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(GameSituationsTest, DeveloperKeysSetTheLimitAndStartTheVictory) {
    Load();
    StartLevel(1);
    frontEnd.PressKey(Key::L);
    EXPECT_EQ(director->moveLimitation, 1);
    frontEnd.PressKey(Key::W);
    EXPECT_EQ(director->gameSituation, S::VictoryAnimation);
}

TEST_F(GameSituationsTest, TheOpenLevelTestShortcutGoesStraightIntoALevelOnce) {
    // Stored before the scene loads, since the shortcut is read as it opens.
    world.Prefs().SetInt(Level_Director::kOpenLevelTestKey, 1);
    Load();
    EXPECT_EQ(director->gameSituation, S::arrange);
    // The default of -1 tells a key reset to 0 from one that was removed. The reset is what makes
    // the shortcut work once.
    EXPECT_EQ(world.Prefs().GetInt(Level_Director::kOpenLevelTestKey, -1), 0);
    EXPECT_TRUE(Popup("Game_Canvas/PrePlay")->ActiveSelf());
}

} // namespace
} // namespace qf
