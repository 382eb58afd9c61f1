// The search and display cycle through the real play scene: when the tip shows, how often it comes
// back, and that a move made during the display wait cancels it.

#include "hints/HintFixture.h"
#include "platform/Animator.h"

namespace qf {
namespace {

class HintDisplayTest : public HintFixture {
protected:
    bool Tipping(int col, int row) {
        VegetablesCandyItems* piece = PieceAt(col, row);
        return piece != nullptr && piece->animator.Get() != nullptr &&
               piece->animator.Get()->IsInState("piece_tip");
    }
    // Runs `seconds` and counts, per cell, the tips that start in that time.
    std::map<std::string, int> CountTips(double seconds) {
        std::map<std::string, int> starts;
        std::map<std::string, bool> was;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 5; ++r) {
                was[CellName(c, r)] = Tipping(c, r);
            }
        }
        frontEnd.RunUntil(
            [&] {
                EXPECT_LE(hints->cornerCount, 1);
                for (int c = 0; c < 5; ++c) {
                    for (int r = 0; r < 5; ++r) {
                        std::string name = CellName(c, r);
                        bool now = Tipping(c, r);
                        if (now && !was[name]) {
                            ++starts[name];
                        }
                        was[name] = now;
                    }
                }
                return false;
            },
            seconds);
        return starts;
    }
};

TEST_F(HintDisplayTest, TipShowsOnTheFoundLineAboutEveryTwoSeconds) {
    StartPlay(Board({{"c1", "0"}, {"c2", "0"}, {"c4", "0"}}));
    // The search started by the first fill has already waited its second when play begins.
    double start = world.Clock().gameTime;
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Tipping(2, 4); }, 3.0));
    EXPECT_GE(world.Clock().gameTime - start, 0.95);
    EXPECT_LE(world.Clock().gameTime - start, 2.1);
    EXPECT_TRUE(Tipping(2, 2) && Tipping(2, 1));
    EXPECT_EQ(NameOf(hints->tipVegItem.Get()), "c4");
    EXPECT_EQ(DirectionName(hints->vDirection), "up");

    auto starts = CountTips(6.5);
    EXPECT_EQ(starts, (std::map<std::string, int>{{"c1", 3}, {"c2", 3}, {"c4", 3}}));
    EXPECT_EQ(director->gameSituation, GameSituationManager::play);
}

TEST_F(HintDisplayTest, AMoveDuringTheDisplayWaitCancelsThatTip) {
    // The hint is c4 up; another move (a2 right) is played while the display routine waits.
    StartPlay(Board({{"c1", "0"}, {"c2", "0"}, {"c4", "0"}, {"b0", "1"}, {"b1", "1"}, {"a2", "1"}}));
    ASSERT_EQ(SearchOnce(), "c4 c2 c1 up");
    // After the first tip, the display routine of the next cycle is the only routine pending.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Tipping(2, 4); }, 3.0));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return hints->cornerCount == 0; }, 1.0));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return hints->cornerCount == 1; }, 1.5));
    // Early enough that the clearing has begun, and late enough that it still runs, when the wait ends.
    frontEnd.RunFor(0.2);
    int moves = director->moveIdentyID;
    Swipe(0, 2, 1, 2);
    bool tipped = false;
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] {
            tipped = tipped || Tipping(2, 4);
            return !director->TrawlChunked();
        },
        20.0));
    EXPECT_FALSE(tipped);
    EXPECT_EQ(director->moveIdentyID, moves + 1);
    EXPECT_EQ(FirstBoardViolation(*director), "");
    EXPECT_EQ(hints->cornerCount, 0);
    // The settled board starts its own search, which shows a tip again.
    frontEnd.RunFor(2.5);
    EXPECT_TRUE(hints->getTip);
}

TEST_F(HintDisplayTest, ADisplayStoppedMidWaitDoesNotBlockLaterTips) {
    StartPlay(Board({{"c1", "0"}, {"c2", "0"}, {"c4", "0"}}));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return hints->cornerCount == 1; }, 2.0));
    // Switching the hint object off stops its routines in the middle of the display wait.
    hints->Object().SetActive(false);
    EXPECT_EQ(hints->cornerCount, 0);
    hints->Object().SetActive(true);
    hints->StartSearch();
    EXPECT_TRUE(frontEnd.RunUntil([&] { return Tipping(2, 4); }, 2.5));
}

} // namespace
} // namespace qf
