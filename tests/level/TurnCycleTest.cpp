#include "level/SwapProbe.h"
#include "level/TurnFixture.h"

namespace qf {
namespace {

using TurnCycleTest = TurnFixture;

void StartCycle(Level_Director& director) {
    director.TrawlChunked(true);
    director.ObserveCompare();
}

TEST_F(TurnCycleTest, PiecesFallAcrossHolesAndAColumnWithAHoleAtTheBottomKeepsItsPieces) {
    StartPlay({
        "2 3 4",
        "3 . 1",
        "4 # 2",
        "5 . 3",
        "1 2 #",
    });
    auto faller = RefAt(1, 0);
    auto keeps = RefAt(2, 3);
    StartCycle(*director);
    SettleTurn();
    ASSERT_TRUE(faller);
    EXPECT_EQ(PieceAt(1, 3), faller.Get());
    EXPECT_NEAR(faller->Object().localPosition.y, director->ObtainDrum(1, 3, false)->Object().localPosition.y,
                1e-4f);
    EXPECT_EQ(PieceAt(2, 3), keeps.Get());
    for (int row : {0, 1}) {
        EXPECT_NE(PieceAt(1, row), nullptr);
    }
}

// A fall takes the place it ends at from its cell once, when it starts: cells must keep their places
// through a turn, and every piece that fell must end exactly at its cell's resting place.
TEST_F(TurnCycleTest, CellsKeepTheirPlacesThroughATurnAndFallsEndExactlyOnThem) {
    StartPlay({
        "2 3 4",
        "3 1 5",
        "4 1 2",
        "5 4 1",
    });
    std::vector<Vec3> places;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            places.push_back(director->ObtainDrum(column, row, false)->Object().localPosition);
        }
    }
    auto faller = RefAt(1, 0);
    // The column of 1s this swap makes clears three cells under the top piece, which falls to the bottom.
    Swipe(2, 3, 1, 3);
    SettleTurn();
    ASSERT_TRUE(faller);
    EXPECT_EQ(PieceAt(1, 3), faller.Get());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(director->ObtainDrum(column, row, false)->Object().localPosition,
                      places[static_cast<std::size_t>(row * 3 + column)]);
        }
        // The faller and the three new pieces above it.
        const Drums& fallen = *director->ObtainDrum(1, row, false);
        ASSERT_NE(fallen.Piece(), nullptr);
        EXPECT_EQ(fallen.Piece()->Object().localPosition, fallen.RestingPlace()) << "row " << row;
    }
}

TEST_F(TurnCycleTest, CellBelowAStiffBlockIsFilledByADiagonalSlide) {
    StartPlay({
        "2 S 4",
        "3 . 1",
        "4 5 2",
    });
    auto left = RefAt(0, 0);
    StartCycle(*director);
    SettleTurn();
    // Columns are walked left to right, so the left neighbour slides right-down first; the refill
    // then fills its cell from above.
    EXPECT_EQ(PieceAt(1, 1), left.Get());
    EXPECT_NE(PieceAt(0, 0), nullptr);
}

TEST_F(TurnCycleTest, ACascadeOfThreePassesShowsOnePraiseWord) {
    StartPlay({
        "3 4 5 3",
        "4 5 3 4",
        "1 3 4 5",
        "0 4 5 3",
        "0 2 2 4",
        "0 1 1 2",
    });
    auto bcd = std::vector<Ref<VegetablesCandyItems>>{RefAt(1, 4), RefAt(2, 4), RefAt(3, 5)};
    StartCycle(*director);
    SettleTurn();
    for (const auto& piece : bcd) {
        EXPECT_FALSE(piece);
    }
    ASSERT_TRUE(director->shownSpecialWord);
    EXPECT_TRUE(director->shownSpecialWord->ActiveSelf());
    int shown = 0;
    for (const auto& path : director->specialWords) {
        shown += director->Object().Find(path)->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    frontEnd.RunFor(2.0);
    EXPECT_FALSE(director->shownSpecialWord->ActiveSelf());
}

TEST_F(TurnCycleTest, EndOfCycleHandsOverToTheLaterStagesInOrder) {
    StartPlay({"1 2 3", "2 3 1", "1 1 2"});
    std::vector<std::string> calls;
    director->hooks.growProsperous = [&] { calls.push_back("grow"); };
    director->hooks.checkVictoryAndLose = [&] { calls.push_back("result"); };
    director->hooks.startHintSearch = [&] {
        calls.push_back(director->TrawlChunked() ? "hints while busy" : "hints");
    };
    StartCycle(*director);
    SettleTurn();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"grow", "result", "hints"}));
}

// A piece no cell holds is left over from a fault and goes at the end of the turn; every piece a
// cell holds, and one still being cleared, stays. The turn skips its look for such pieces only when
// its last read of the board found every piece held.
TEST_F(TurnCycleTest, TheTurnsEndDestroysThePiecesNoCellHoldsAndOnlyThose) {
    struct Case {
        const char* name;
        bool clearing; // the piece let go is being cleared (and done with its animation)
        bool letGo;    // its cell lets it go, and the piece above falls in
        bool survives;
    };
    const Case cases[] = {
        {"every piece held", false, false, true},
        {"a piece its cell let go", false, true, false},
        {"a piece being cleared that no cell holds", true, true, true},
    };
    for (const Case& c : cases) {
        StartPlay({"1 2 3", "2 3 1", "3 1 2"});
        Drums& cell = *director->ObtainDrum(1, 2, false);
        auto piece = RefAt(1, 2);
        if (c.clearing) {
            piece->breakable = true;
            piece->animationCompleted = true;
        }
        if (c.letGo) {
            cell.candyVegItem.Reset();
        }
        StartCycle(*director);
        SettleTurn();
        EXPECT_EQ(static_cast<bool>(piece), c.survives) << c.name;
        EXPECT_NE(PieceAt(1, 2), nullptr) << c.name;
    }
}

// Two places of the grid naming one cell count its piece twice: a piece no cell holds must still go.
TEST_F(TurnCycleTest, TheTurnsEndFindsAPieceNoCellHoldsWhenACellStandsInTwoPlaces) {
    StartPlay({"1 2 3", "2 3 1", "3 1 2"});
    const std::size_t twice = 1 + 2 * 3; // (1,2) names the cell of (0,2) as well
    Ref<Drums> own = director->drumsArray[twice];
    auto lost = RefAt(1, 2);
    own->candyVegItem.Reset();
    director->drumsArray[twice] = director->drumsArray[2 * 3];
    StartCycle(*director);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 30.0));
    EXPECT_FALSE(lost);
    director->drumsArray[twice] = own;
}

TEST_F(TurnCycleTest, RandomPiecesAreDistinctPlainAndFallBackToVictoryWhenNoneIsLeft) {
    StartPlay({"B 0h 1", "2 I 0p", "3 0v B"});
    auto picked = director->ObtainRandomCandy(5);
    ASSERT_EQ(picked.size(), 3u);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(std::unique(picked.begin(), picked.end()), picked.end());
    for (auto* piece : picked) {
        EXPECT_EQ(piece->atAMomentType, VegetablesItem::NONE);
    }
    EXPECT_EQ(director->ObtainMoreCandies().size(), 6u);
    EXPECT_EQ(director->ObtainRandomCandy(2).size(), 2u);
    StartPlay({"B 0h", "I 0p"});
    EXPECT_TRUE(director->ObtainRandomCandy(1).empty());
    EXPECT_EQ(director->gameSituation, GameSituationManager::Victory);
}

TEST_F(TurnCycleTest, ShortMovesSnapWithoutALandingAndLongOnesEaseIn) {
    StartPlay({"1 2 3", "2 3 1", "3 1 2"});
    VegetablesCandyItems* piece = PieceAt(1, 1);
    Vec3 cell = director->ObtainDrum(1, 1, false)->Object().localPosition + Vec3{0.0f, 0.0f, -0.2f};
    piece->Object().localPosition = cell + Vec3{0.0f, 0.5f, 0.0f};
    piece->StartDropDown();
    EXPECT_FALSE(piece->dropDown);
    EXPECT_EQ(piece->Object().localPosition, cell);
    piece->Object().localPosition = cell + Vec3{0.0f, 3.0f, 0.0f};
    piece->StartDropDown();
    EXPECT_TRUE(piece->dropDown);
    frontEnd.Step();
    EXPECT_GT(piece->Object().localPosition.y, cell.y + 2.0f);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !piece->dropDown; }, 1.0));
    EXPECT_EQ(piece->Object().localPosition, cell);
    // A new piece put straight into its place still lands: it stops counting as new.
    piece->StartDropDown();
    piece->justCreatedVegetables = true;
    piece->StartDropDown();
    EXPECT_FALSE(piece->justCreatedVegetables);
}

// The turn skips StartDropDown for a piece at rest in its cell; any reason for it to act must show.
TEST_F(TurnCycleTest, APieceRestsInItsCellOnlyWhenItHasNothingLeftToFall) {
    StartPlay({"1 2 3", "2 3 1", "3 1 2"});
    VegetablesCandyItems* piece = PieceAt(1, 1);
    Drums& own = *director->ObtainDrum(1, 1, false);
    Drums& other = *director->ObtainDrum(0, 1, false);
    const Vec3 rest = own.RestingPlace();
    // The board is filled with every piece in its place: each has landed, with no fall left to stop.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(PieceAt(column, row)->RestsIn(*director->ObtainDrum(column, row, false)))
                << "piece " << column << "," << row << " after the board was filled";
        }
    }
    struct Case {
        const char* what;
        Vec3 position;
        bool isNew;
        bool dropping;
        bool expected;
    };
    const Case cases[] = {
        {"at rest", rest, false, false, true},
        {"a little off", rest + Vec3{0.0f, 0.1f, 0.0f}, false, false, false},
        {"new", rest, true, false, false},
        {"dropping", rest, false, true, false},
    };
    for (const Case& c : cases) {
        piece->Object().localPosition = c.position;
        piece->justCreatedVegetables = c.isNew;
        piece->dropDown = c.dropping;
        EXPECT_EQ(piece->RestsIn(own), c.expected) << c.what;
    }
    piece->justCreatedVegetables = false;
    piece->dropDown = false;
    piece->Object().localPosition = other.RestingPlace();
    EXPECT_FALSE(piece->RestsIn(other)) << "a cell that is not its own";
    // A fall under way has to be stopped, even when the piece is already in place.
    piece->Object().localPosition = rest + Vec3{0.0f, 3.0f, 0.0f};
    piece->StartFall();
    piece->Object().localPosition = rest;
    piece->dropDown = false;
    EXPECT_FALSE(piece->RestsIn(own)) << "a fall running";
    // Once a fall has landed there is nothing left to stop.
    piece->Object().localPosition = rest + Vec3{0.0f, 3.0f, 0.0f};
    piece->StartFall();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !piece->dropDown; }, 2.0));
    EXPECT_TRUE(piece->RestsIn(own)) << "a fall that landed";
}

// The turn skips its walks for falls, clearings and idle motions while no piece anywhere has the flag, so
// every way a flag changes, and a piece going with its flag set, must show in the answers.
TEST_F(TurnCycleTest, TheTurnSeesEveryFallClearingAndIdleFlagChange) {
    StartPlay({"1 2 3", "2 3 1", "3 1 2"});
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return director->IsAllCandiesDropDown() && director->IsAllBreakDownCompleted(); }, 3.0));
    VegetablesCandyItems* piece = PieceAt(1, 1);
    piece->dropDown = true;
    EXPECT_FALSE(director->IsAllCandiesDropDown());
    piece->dropDown = false;
    EXPECT_TRUE(director->IsAllCandiesDropDown());
    piece->breakable = true;
    EXPECT_FALSE(director->IsAllBreakDownCompleted());
    piece->animationCompleted = true;
    EXPECT_TRUE(director->IsAllBreakDownCompleted());

    using Falling = CountedFlag<VegetablesCandyItems::Falling>;
    const std::size_t falling = Falling::SetCount();
    VegetablesCandyItems* other = PieceAt(0, 0);
    other->dropDown = true;
    EXPECT_EQ(Falling::SetCount(), falling + 1);
    world.Destroy(&other->Object());
    EXPECT_TRUE(director->IsAllCandiesDropDown()) << "a destroyed piece is not waited for";
    world.FlushDestroyed();
    EXPECT_EQ(Falling::SetCount(), falling) << "a freed piece is counted no longer";

    // The turn stops idle animations, when some piece has one, before it looks for lines.
    VegetablesCandyItems* idle = PieceAt(2, 2);
    idle->StartIdelAnimation();
    ASSERT_TRUE(idle->IsRoutineRunning("AnimationIdelStart"));
    director->ObserveCompare();
    EXPECT_FALSE(idle->IsRoutineRunning("AnimationIdelStart"));
}

// A fall or an idle animation started again replaces the one under way: a second fall still running
// would pull the piece away from its cell after the first landed it.
TEST_F(TurnCycleTest, RestartedFallsAndIdleAnimationsLeaveOneRoutineEach) {
    StartPlay({"1 2 3", "2 3 1", "3 1 2"});
    VegetablesCandyItems* piece = PieceAt(1, 1);
    Vec3 cell = director->ObtainDrum(1, 1, false)->Object().localPosition + Vec3{0.0f, 0.0f, -0.2f};
    piece->Object().localPosition = cell + Vec3{0.0f, 3.0f, 0.0f};
    piece->StartFall();
    frontEnd.Step();
    piece->Object().localPosition = cell + Vec3{0.0f, 6.0f, 0.0f};
    piece->StartFall();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !piece->dropDown; }, 2.0));
    for (int frame = 0; frame < 5; ++frame) {
        frontEnd.Step();
        EXPECT_EQ(piece->Object().localPosition, cell);
    }

    piece->StartIdelAnimation();
    piece->StartIdelAnimation();
    ASSERT_TRUE(piece->IsRoutineRunning("AnimationIdelStart"));
    piece->StopIdelAnimation();
    EXPECT_FALSE(piece->IsRoutineRunning("AnimationIdelStart"));
}

} // namespace
} // namespace qf

namespace qf {
namespace {

class TurnSoakTest : public TurnFixture {
protected:
    // The first swap of two neighbours that makes a line, through the real drag; false when none.
    bool SwipeAnyValidMove() {
        auto swap = FirstLineSwap(*director);
        if (swap) {
            Swipe(swap->col, swap->row, swap->toCol, swap->toRow);
        }
        return swap.has_value();
    }
};

// Many turns on a full board, at a phone's frame time and at the bots' coarser one: after every
// settled turn each cell holds one piece, piece and cell point at each other, and no line is left.
TEST_F(TurnSoakTest, EverySettledTurnLeavesASoundBoardAtAnyFrameTime) {
    for (float frame : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(frame);
        frontEnd.SetFrameSeconds(frame);
        world.Rng().Seed(11);
        Build(92, LevelText(std::vector<std::string>(9, ". . . . . . . . .")));
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] {
                return director->gameSituation == GameSituationManager::play && !director->TrawlChunked();
            },
            5.0));
        int turns = 0;
        for (int move = 0; move < 25; ++move) {
            director->moveLimitation = 100;
            if (!SwipeAnyValidMove()) {
                break;
            }
            ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 30.0));
            ASSERT_EQ(FirstBoardViolation(*director), "") << "after move " << move;
            for (VegetablesCandyItems* piece : director->ObtainCandies()) {
                ASSERT_NE(piece, nullptr) << "an empty cell after move " << move;
            }
            ++turns;
        }
        EXPECT_GE(turns, 10);
    }
}

} // namespace
} // namespace qf
