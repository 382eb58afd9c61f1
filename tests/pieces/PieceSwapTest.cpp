/*
 * Plays swaps on small boards, by pointer input or direct drag calls, and checks which ones stand,
 * which slide back, what each costs and what a line of four leaves behind. StartPlay lays out a
 * board, a swipe or press sets things off, and SettleTurn or RunUntil carries the action through
 * to the last checks. The tests read their results from the director: TrawlChunked is true while a
 * swap or turn is under way, and a move that stands takes one from moveLimitation and adds one to
 * moveIdentyID.
 */
#include "level/TurnFixture.h"

namespace qf {
namespace {

using PieceSwapTest = TurnFixture;

// Starts without a line. Swapping the 0 at column 2, row 1 with the 1 below it turns row 2 from 0
// 0 1 2 3 into 0 0 0 2 3, while swapping the first two pieces of row 0 makes no line. Tests depend
// on both, so an edit to any cell must keep them.
const std::vector<std::string> kLineBoard = {
    "2 3 4 5 1", "3 4 0 1 2", "0 0 1 2 3", "4 5 2 3 4", "5 1 3 4 5",
};

TEST_F(PieceSwapTest, ValidSwapClearsRefillsAndTakesExactlyOneMove) {
    StartPlay(kLineBoard);
    // The refs are taken before the swipe and turn false once their pieces are destroyed, so they
    // prove that these three went, whatever stands in their cells after the refill.
    auto swiped = RefAt(2, 1);
    auto line = std::vector<Ref<VegetablesCandyItems>>{RefAt(0, 2), RefAt(1, 2)};
    int moves = director->moveLimitation;
    Swipe(2, 1, 2, 2);
    EXPECT_TRUE(director->TrawlChunked());
    SettleTurn();
    EXPECT_EQ(director->moveLimitation, moves - 1);
    EXPECT_EQ(director->moveIdentyID, 1);
    EXPECT_FALSE(swiped);
    for (const auto& piece : line) {
        EXPECT_FALSE(piece);
    }
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            EXPECT_NE(PieceAt(col, row), nullptr) << CellName(col, row);
        }
    }
    EXPECT_FALSE(director->shownSpecialWord);
}

TEST_F(PieceSwapTest, ASwipeThatArrivesWhollyInOneSlowFrameSwapsThePiecePressed) {
    StartPlay(kLineBoard);
    auto swiped = RefAt(2, 1);
    auto line = std::vector<Ref<VegetablesCandyItems>>{RefAt(0, 2), RefAt(1, 2)};
    int moves = director->moveLimitation;
    // The press, the moves and the release all queued before the frame that sees them.
    Input& input = world.GetInput();
    const Camera& camera = world.GetCamera();
    Vec3 from = CellPoint(2, 1);
    Vec3 to = CellPoint(2, 2);
    input.QueuePointer(PointerAction::Press, camera.WorldToScreen(from));
    for (int i = 1; i <= 4; ++i) {
        input.QueuePointer(PointerAction::Move, camera.WorldToScreen(Lerp(from, to, i / 4.0f)));
    }
    input.QueuePointer(PointerAction::Release, camera.WorldToScreen(to));
    frontEnd.Step();
    EXPECT_TRUE(swiped->DragThis());
    // A fatal failure inside a helper only leaves that helper; the macro ends this test too, so
    // the checks below never run on an unsettled board.
    ASSERT_NO_FATAL_FAILURE(SettleTurn());
    EXPECT_EQ(director->moveLimitation, moves - 1);
    EXPECT_FALSE(swiped);
    for (const auto& piece : line) {
        EXPECT_FALSE(piece);
    }
}

TEST_F(PieceSwapTest, InvalidSwapSlidesBackInTwoTenthsOfASecondEachWayWithoutAMove) {
    StartPlay(kLineBoard);
    auto left = RefAt(0, 0);
    auto right = RefAt(1, 0);
    Vec3 home = left->Object().localPosition;
    frontEnd.Press(CellPoint(0, 0));
    // 0.3 units is past the drag threshold of 0.1, so the swap begins while the pointer is still
    // down.
    frontEnd.Move(CellPoint(0, 0) + Vec3{0.3f, 0.0f, 0.0f});
    ASSERT_TRUE(director->TrawlChunked());
    double start = world.Clock().gameTime;
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 2.0));
    double took = world.Clock().gameTime - start;
    // 0.2 seconds out and 0.2 back make 0.4; the margin absorbs the rounding to whole frames.
    EXPECT_NEAR(took, 0.4, 0.05);
    frontEnd.Release(CellPoint(0, 0));
    EXPECT_EQ(PieceAt(0, 0), left.Get());
    EXPECT_EQ(PieceAt(1, 0), right.Get());
    EXPECT_NEAR(left->Object().localPosition.x, home.x, 1e-4f);
    EXPECT_EQ(director->moveLimitation, 30);
    EXPECT_EQ(director->moveIdentyID, 0);
    EXPECT_FALSE(left->DragThis());
    EXPECT_EQ(FirstBoardViolation(*director), "");
}

TEST_F(PieceSwapTest, DragThresholdAndDirection) {
    StartPlay(kLineBoard);
    auto piece = RefAt(2, 2);
    struct Case {
        Vec3 delta;
        Vec3 direction;
        bool swaps;
    };
    // delta points from the pointer back to the press: +x means the pointer moved left.
    const std::vector<Case> cases = {
        {{0.1f, 0.0f, 0.0f}, {}, false},
        {{0.0f, 0.1f, 0.0f}, {}, false},
        {{0.3f, 0.3f, 0.0f}, {}, false},
        {{0.11f, 0.05f, 0.0f}, {1.0f, 0.0f, 0.0f}, true},
        {{-0.05f, -0.2f, 0.0f}, {0.0f, -1.0f, 0.0f}, true},
    };
    // An offset of 0.1 on one axis is too short, and equal parts such as 0.3 and 0.3 favour no
    // axis. With 0.11 against 0.05 the x axis wins, and the smaller part is dropped from
    // changeDirection.
    for (const auto& c : cases) {
        piece->ResetSwip();
        piece->SwitchDirection(c.delta);
        EXPECT_EQ(piece->IsRoutineRunning("Changing"), c.swaps) << c.delta.x << "," << c.delta.y;
        if (c.swaps) {
            EXPECT_EQ(piece->changeDirection, c.direction);
            // The last case really makes a line: the 1 goes up and the 0 coming down completes row
            // 2. It changes the board, so cases that count on the original layout belong before
            // it.
            ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 2.0));
        }
    }
    // The top edge has no neighbour above: the drag just ends.
    auto top = RefAt(1, 0);
    top->DragThis(true);
    top->SwitchDirection({0.0f, -0.3f, 0.0f});
    EXPECT_FALSE(top->DragThis());
    EXPECT_FALSE(director->TrawlChunked());
}

TEST_F(PieceSwapTest, FourInAColumnByAHorizontalSwipeLeavesAHorizontalStripe) {
    StartPlay({
        "2 3 0 5 1",
        "3 4 0 1 2",
        "4 0 1 2 3",
        "5 1 0 3 4",
        "1 2 3 4 5",
    });
    // The 0 from column 1 fills the gap at row 2, so column 2 holds 0 in rows 0 to 3. Only the
    // column of the stripe is checked below, as a cleared cell under it may let it drop.
    Swipe(1, 2, 2, 2);
    SettleTurn();
    auto specials = director->ObtainMoreCandies();
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0]->atAMomentType, VegetablesItem::HORIZONTAL_STRIPPED);
    EXPECT_EQ(specials[0]->COLOR, 0);
    EXPECT_EQ(specials[0]->ShownPicture(), "piece_0_hstripe");
    EXPECT_EQ(specials[0]->drum->column, 2);
    EXPECT_EQ(director->moveLimitation, 29);
}

TEST_F(PieceSwapTest, SwapValidityByPieceKindsWithoutALine) {
    struct Case {
        const char* first;
        const char* second;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"0", "1", false},  {"0h", "1", false}, {"0p", "1", false}, {"B", "1", true},   {"B", "1p", true},
        {"0h", "1v", true}, {"0h", "1p", true}, {"0p", "1p", true}, {"I", "1h", false}, {"I", "B", false},
    };
    // The surrounding pieces form no line with either order of the pair, so the kinds alone
    // decide.
    for (const auto& c : cases) {
        StartPlay({"2 3 4", std::string(c.first) + " " + c.second + " 2", "4 5 3"});
        Swipe(0, 1, 1, 1);
        SettleTurn();
        EXPECT_EQ(director->moveLimitation, c.valid ? 29 : 30) << c.first << " with " << c.second;
    }
}

TEST_F(PieceSwapTest, PressingACagedSpecialFiresItAndCostsAMove) {
    StartPlay({
        "2 3 4 5 1",
        "3 4 w0h 1 2",
        "0 1 w2 0 3",
        "4 5 2 3 4",
    });
    auto row = std::vector<Ref<VegetablesCandyItems>>{RefAt(0, 1), RefAt(4, 1)};
    auto caged = RefAt(2, 2);
    frontEnd.Tap(CellPoint(2, 2));
    EXPECT_FALSE(director->TrawlChunked());
    EXPECT_TRUE(caged);
    EXPECT_FALSE(caged->DragThis());
    // The press alone fires the stripe, with no drag. The pieces at both ends of row 1 are still
    // there but already marked breakable, so the whole row was hit.
    frontEnd.Press(CellPoint(2, 1));
    EXPECT_TRUE(director->TrawlChunked());
    EXPECT_EQ(director->moveLimitation, 29);
    EXPECT_EQ(director->moveIdentyID, 1);
    for (const auto& piece : row) {
        EXPECT_TRUE(piece && piece->breakable);
    }
    frontEnd.Release(CellPoint(2, 1));
    SettleTurn();
}

} // namespace
} // namespace qf
