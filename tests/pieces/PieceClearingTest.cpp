/*
 * Tests what follows when a piece is told to clear: which cells empty at once and which later,
 * what is scored and reported, and what the cell holds afterwards. Each test starts play on a text
 * board, calls a clearing method on chosen pieces and, where the effect is delayed, lets game time
 * run through frontEnd. Checks made before any time has run therefore describe the same frame as
 * the call. Scores and reports are caught by putting counters into the director's hooks.
 */
#include "level/TurnFixture.h"
#include "media/AuralSound.h"
#include "platform/Animator.h"

namespace qf {
namespace {

using PieceClearingTest = TurnFixture;

// "x" for a cell that lost its piece, "o" for one still holding it, row by row.
std::string Emptied(const Level_Director& director) {
    std::string map;
    for (int row = 0; row < director.mostRows; ++row) {
        for (int col = 0; col < director.mostColumns; ++col) {
            // The cell is used without a null test, so the board must have no hole; the boards of
            // these tests have none.
            const Drums* cell = director.ObtainDrum(col, row, false);
            map += cell->Piece() == nullptr ? 'x' : 'o';
        }
        map += row + 1 < director.mostRows ? "/" : "";
    }
    return map;
}

TEST_F(PieceClearingTest, APackageFiredWhileItsOwnClearingRunsFiresOnlyOnce) {
    SilentAudio audio;
    world.SetAudio(&audio);
    if (!AuralSound::auralInstance) {
        world.CreateObject("SoundBase")->AddComponent<AuralSound>();
    }
    StartPlay({"1 2 3 4 5", "2 3 0p 5 1", "3 4 5 1 2"});
    VegetablesCandyItems* package = PieceAt(2, 1);
    package->BreakDownVegetables(true, "", false); // its own clearing: it fires 0.1 s from now
    package->BreakDownPackage();                   // and a combination fires it at once
    // Well past the 0.1 s delay, so a second firing would have been heard by now.
    frontEnd.RunFor(0.5);
    int fired = 0;
    for (const auto& played : audio.played) {
        // Searching backwards from position 0 can match only at the start, so this counts clips
        // whose name begins with the word, whatever follows it.
        fired += played.clip.rfind("breakDownPackage", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(fired, 1);
    // audio is a local, so the world must let go of it before the test returns.
    world.SetAudio(nullptr);
}

TEST_F(PieceClearingTest, FiringPatternsAndChainsInTheSameFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int col, row;
        // Read before a frame has run. A stripe's line and that of a stripe it sets off are
        // already empty here, but a package has so far emptied only its own cell.
        std::string atOnce;
        // Read 0.12 s later, just past the package's 0.1 s. For the package at column 3, row 1,
        // counted from 0, columns 2 to 4 are then empty in all three rows: "ooxxx/xxxxx/ooxxx".
        std::string after;
    };
    const std::vector<Case> cases = {
        {"row stripe leaves bomb and ingredient",
         {"1 2 3 4 5", "B 3 0h 5 I", "2 4 5 1 3"},
         2,
         1,
         "ooooo/oxxxo/ooooo",
         "ooooo/oxxxo/ooooo"},
        {"column stripe", {"1 2 3", "3 0v 5", "2 4 1", "4 5 2"}, 1, 1, "oxo/oxo/oxo/oxo", "oxo/oxo/oxo/oxo"},
        {"row stripe chains into a column stripe at once",
         {"1 2 3 4 5", "2 3 0h 5 1v", "2 4 5 1 3"},
         2,
         1,
         "oooox/xxxxx/oooox",
         "oooox/xxxxx/oooox"},
        {"corner package clears the cells inside the board only after 0.1 s",
         {"0p 2 3", "3 1 5", "2 4 1"},
         0,
         0,
         "xoo/ooo/ooo",
         "xxo/xxo/ooo"},
        {"middle package",
         {"1 2 3 4", "3 1 0p 5", "2 4 1 3", "4 5 2 1"},
         2,
         1,
         "oooo/ooxo/oooo/oooo",
         "oxxx/oxxx/oxxx/oooo"},
        {"package in a stripe's row fires 0.1 s later",
         {"1 2 3 4 5", "2 0h 3 1p 4", "2 4 5 1 3"},
         1,
         1,
         "ooooo/xxxxx/ooooo",
         "ooxxx/xxxxx/ooxxx"},
        {"package spares colour bombs and ingredients",
         {"B 2 3", "I 0p 5", "2 4 1"},
         1,
         1,
         "ooo/oxo/ooo",
         "oxx/oxx/xxx"},
    };
    for (const auto& c : cases) {
        StartPlay(c.board);
        PieceAt(c.col, c.row)->BreakDownVegetables(true, "", false);
        EXPECT_EQ(Emptied(*director), c.atOnce) << c.name;
        frontEnd.RunFor(0.12);
        EXPECT_EQ(Emptied(*director), c.after) << c.name;
    }
}

TEST_F(PieceClearingTest, PlainPieceLeavesItsEarnedSpecialOnlyAfterItsDestroyAnimation) {
    struct Case {
        VegetablesItem earned;
        int colour;
        std::string picture;
    };
    const std::vector<Case> cases = {{VegetablesItem::PACKAGE, 3, "piece_3_package"},
                                     {VegetablesItem::BOMB, kBombColour, "bomb"},
                                     {VegetablesItem::VERTICAL_STRIPPED, 3, "piece_3_vstripe"}};
    for (const auto& c : cases) {
        StartPlay({"1 2 4", "2 3 5", "4 5 1"});
        VegetablesCandyItems* piece = PieceAt(1, 1);
        piece->nextType = c.earned;
        piece->BreakDownVegetables(true, "", false);
        frontEnd.RunFor(0.2);
        EXPECT_EQ(PieceAt(1, 1), nullptr);
        // The cell was seen empty just before and must now fill, which shows that the special was
        // not put there when the clearing began.
        ASSERT_TRUE(frontEnd.RunUntil([&] { return PieceAt(1, 1) != nullptr; }, 1.0));
        frontEnd.RunFor(0.5);
        VegetablesCandyItems* earned = PieceAt(1, 1);
        ASSERT_NE(earned, nullptr);
        EXPECT_EQ(earned->atAMomentType, c.earned);
        EXPECT_EQ(earned->COLOR, c.colour);
        EXPECT_EQ(earned->ShownPicture(), c.picture);
        EXPECT_NEAR(earned->Object().localPosition.y,
                    director->ObtainDrum(1, 1, false)->Object().localPosition.y, 1e-4f);
    }
}

TEST_F(PieceClearingTest, ScoreOnceTargetsAndBlockersGoThroughTheHooks) {
    StartPlay({"1 2 4", "2 0h 5", "4 5 1"});
    int score = 0;
    int reported = 0;
    int blockers = 0;
    director->hooks.resultPopup = [&](int points, Vec3, int) { score += points; };
    director->hooks.scanReceivedAim = [&](VegetablesCandyItems&) { ++reported; };
    director->hooks.breakDownChunk = [&](PieceCell&) { ++blockers; };
    VegetablesCandyItems* piece = PieceAt(0, 1);
    piece->BreakDownVegetables(true, "", false);
    piece->BreakDownVegetables(true, "", false);
    PieceAt(1, 1)->BreakDownVegetables(true, "", false);
    // Three pieces at 10 each. The plain 2 is cleared twice by hand and also lies in the stripe's
    // row, yet it scores once, beside the stripe itself and the 5.
    EXPECT_EQ(score, 30);
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(blockers, 1); // the stripe's own cell at once; the plain pieces wait for their animation
    EXPECT_TRUE(frontEnd.RunUntil([&] { return director->IsAllBreakDownCompleted(); }, 1.0));
    frontEnd.Step(2);
    EXPECT_EQ(blockers, 3);
}

TEST_F(PieceClearingTest, TimeTokenAddsFiveSecondsOnlyWhilePlaying) {
    for (bool playing : {true, false}) {
        StartPlay({"1 2 4", "2 3 5", "4 5 1"});
        director->moveLimitationType = MoveAndTimeLimit::TIME;
        director->moveLimitation = 40;
        if (!playing) {
            director->gameSituation = GameSituationManager::GameFinish;
        }
        VegetablesCandyItems* piece = PieceAt(1, 1);
        SceneObject* token = world.Instantiate(VegetablesCandyItems::kTimeTokenTemplate, &piece->Object());
        ASSERT_NE(token, nullptr);
        token->SetName(VegetablesCandyItems::kTimeTokenName);
        piece->BreakDownVegetables(true, "", false);
        EXPECT_EQ(director->moveLimitation, playing ? 45 : 40);
        // The token leaves the piece in both cases; only the five seconds depend on the game still
        // being played.
        EXPECT_FALSE(token->IsDescendantOf(&piece->Object()));
    }
}

TEST_F(PieceClearingTest, ColourClearingSparesBombsAndQuietRemovalSkipsEverything) {
    StartPlay({"1 2 1", "2 B 5", "1 5 1"});
    int score = 0;
    director->hooks.resultPopup = [&](int points, Vec3, int) { score += points; };
    // The bomb in the middle clears colour 1, which is the four corners, and stays itself: 4 times
    // 10 is the 40 below.
    PieceAt(1, 1)->BreakDownColour(1);
    EXPECT_EQ(Emptied(*director), "xox/ooo/xox");
    EXPECT_EQ(score, 40);
    // Held as a Ref because it must tell below when the object is gone. The cell is free at once,
    // but the object still exists after 0.9 s and has gone by 1.1 s.
    Ref<VegetablesCandyItems> quiet = RefAt(1, 0);
    quiet->SmoothBreakDown();
    EXPECT_EQ(PieceAt(1, 0), nullptr);
    EXPECT_EQ(score, 40);
    frontEnd.RunFor(0.9);
    EXPECT_TRUE(quiet);
    frontEnd.RunFor(0.2);
    EXPECT_FALSE(quiet);
}

TEST_F(PieceClearingTest, ExplosionPoolRunsOutAndRefills) {
    StartPlay({"1 2 3 4 5", "2 3 4 5 1", "3 4 5 1 2", "4 5 1 2 3", "5 1 2 3 4"});
    ASSERT_EQ(director->candyExplosionPool.size(), 20u);
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 20; ++i) {
        taken.push_back(director->obtainExplFromPool());
        ASSERT_NE(taken.back(), nullptr);
    }
    // An exhausted pool answers with nullptr, and the clearing below has to finish even so.
    EXPECT_EQ(director->obtainExplFromPool(), nullptr);
    PieceAt(0, 0)->BreakDownVegetables(true, "", false);
    EXPECT_TRUE(frontEnd.RunUntil([&] { return director->IsAllBreakDownCompleted(); }, 1.0));
    frontEnd.RunFor(1.0);
    // The pool has refilled by now and hands out the same object first, so effects are used again.
    EXPECT_EQ(director->obtainExplFromPool(), taken.front());
}

// The bonus phase fires pieces while they still fall in; their clearing must end all the same,
// whether the landing comes after the clearing starts or in the same frame.
TEST_F(PieceClearingTest, APieceClearedAsItLandsStillFinishesItsDestroyAnimation) {
    for (bool landingFirst : {false, true}) {
        StartPlay({"1 2 4", "2 3 5", "4 5 1"});
        Ref<VegetablesCandyItems> piece = RefAt(1, 0);
        ASSERT_NE(piece->animator.Get(), nullptr);
        if (landingFirst) {
            piece->animator->SetTrigger("Candy_Animation_stop");
        } else {
            piece->Object().localPosition.y += 3.0f;
            piece->StartDropDown();
            frontEnd.RunFor(0.1);
            // Without this the piece might already have landed, and the case would say nothing
            // about clearing in mid-fall.
            ASSERT_TRUE(piece->dropDown);
        }
        piece->BreakDownVegetables(true, "", false);
        // The Ref is tested first because the piece may be destroyed before this looks at it; a
        // piece that is gone counts as finished.
        EXPECT_TRUE(frontEnd.RunUntil([&] { return !piece || piece->animationCompleted; }, 3.0))
            << (landingFirst ? "landing asked for in the same frame" : "landing after the clearing began");
    }
}

} // namespace
} // namespace qf
