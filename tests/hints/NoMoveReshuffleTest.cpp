// A board without moves through the real play scene: the hint search reports it once per pass, the
// plain pieces are replaced, special pieces and ingredients stay, and nothing scores.

#include "hints/HintFixture.h"

namespace qf {
namespace {

using S = GameSituationManager;

class NoMoveReshuffleTest : public HintFixture {
protected:
    // Puts a counter in front of the installed hook and then calls that hook, so regeneration
    // still happens. The hook must already be set, as calling an empty one throws; a second call
    // here would count each regeneration twice.
    void CountRegenerations() {
        auto regenerate = director->hooks.notCompareCandy;
        director->hooks.notCompareCandy = [this, regenerate] {
            ++regenerations;
            regenerate();
        };
    }
    // Holds Refs rather than raw pointers, because the tests ask later whether an old piece is
    // gone, which shows as a null Get().
    std::map<std::string, Ref<VegetablesCandyItems>> Pieces() const {
        std::map<std::string, Ref<VegetablesCandyItems>> pieces;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 5; ++r) {
                pieces[CellName(c, r)] = RefAt(c, r);
            }
        }
        return pieces;
    }
    bool BannerShown() { return world.FindPath("Game_Canvas/NoMoreMatches")->ActiveSelf(); }

    int regenerations = 0;
};

TEST_F(NoMoveReshuffleTest, RegeneratesPlainPiecesOnceAndKeepsSpecials) {
    // Four cells hold pieces that must survive; the other 21 keep the moveless pattern and must be
    // replaced.
    const std::map<std::string, std::string> specials{{"a0", "0h"}, {"c2", "1p"}, {"d3", "B"}, {"e4", "I"}};
    StartPlay(Board(specials));
    CountRegenerations();
    auto before = Pieces();
    int scoreBefore = Level_Director::resultScore;

    // The search has to find the lack of moves by itself; nothing here calls it directly.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::LevelReGenerate; }, 3.0));
    double start = world.Clock().gameTime;
    EXPECT_EQ(regenerations, 1);
    EXPECT_TRUE(BannerShown());
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return director->gameSituation == S::play && !director->TrawlChunked(); }, 4.0));
    // Timed from the first moment LevelReGenerate was seen until play is back and the board is at
    // rest, so 1.45 to 1.65 seconds pass.
    EXPECT_NEAR(world.Clock().gameTime - start, 1.55, 0.1);
    EXPECT_EQ(regenerations, 1);
    // The old pieces still fade out of their cells here, and a swap may already settle meanwhile.
    EXPECT_EQ(FirstBoardViolation(*director), "");

    frontEnd.RunFor(0.6); // the old pieces fade for a second after leaving their cells
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(FirstBoardViolation(*director), "");
    for (const auto& [cell, old] : before) {
        if (specials.count(cell) != 0) {
            // The name gives the indices: "c2" is column 'c' - 'a' = 2 and row 2. Comparing the
            // objects themselves also catches a special piece swapped for a new one of the same
            // kind.
            EXPECT_EQ(RefAt(cell[0] - 'a', cell[1] - '0').Get(), old.Get()) << cell;
        } else {
            EXPECT_EQ(old.Get(), nullptr) << cell;
            ASSERT_NE(RefAt(cell[0] - 'a', cell[1] - '0').Get(), nullptr) << cell;
        }
    }
    EXPECT_EQ(PieceAt(0, 0)->atAMomentType, VegetablesItem::HORIZONTAL_STRIPPED);
    EXPECT_EQ(PieceAt(2, 2)->atAMomentType, VegetablesItem::PACKAGE);
    EXPECT_EQ(PieceAt(3, 3)->atAMomentType, VegetablesItem::BOMB);
    EXPECT_EQ(PieceAt(4, 4)->atAMomentType, VegetablesItem::INGREDIENT);
    EXPECT_EQ(Level_Director::resultScore, scoreBefore);

    // Made moveless again, the board is regenerated again after the next complete search.
    auto rows = Board(specials);
    // Tokens are laid onto the pieces now on the board, overwriting whatever colours the
    // regeneration gave. PieceAt is dereferenced unchecked, which relies on the loop above having
    // found the cells filled.
    for (int r = 0; r < 5; ++r) {
        auto tokens = Tokens(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < 5; ++c) {
            ApplyToken(*PieceAt(c, r), tokens[static_cast<std::size_t>(c)]);
        }
    }
    // Confirms that the laid board has no move, so a timeout in the next wait cannot be blamed on
    // a leftover one.
    ASSERT_EQ(SearchOnce(), "none");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return regenerations == 2; }, 4.0));
    EXPECT_EQ(director->gameSituation, S::LevelReGenerate);
}

TEST_F(NoMoveReshuffleTest, ADragHeldIntoTheRegenerationSwapsNothing) {
    // Two stripes side by side: their swap stands, but the hint search sees no line to make.
    StartPlay(Board({{"a0", "2h"}, {"b0", "3v"}}));
    auto left = RefAt(0, 0);
    auto right = RefAt(1, 0);
    int moves = director->moveLimitation;
    frontEnd.Press(CellPoint(0, 0));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::LevelReGenerate; }, 3.0));
    // The finger, down since play, now finishes its drag onto the other stripe.
    frontEnd.Move(CellPoint(0, 0) + Vec3{0.3f, 0.0f, 0.0f});
    frontEnd.Move(CellPoint(1, 0));
    frontEnd.Release(CellPoint(1, 0));
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return director->gameSituation == S::play && !director->TrawlChunked(); }, 4.0));
    frontEnd.RunFor(1.0); // the old pieces fade out, and a swap's turn would have settled
    EXPECT_FALSE(director->TrawlChunked());
    EXPECT_EQ(director->moveLimitation, moves);
    EXPECT_EQ(PieceAt(0, 0), left.Get());
    EXPECT_EQ(PieceAt(1, 0), right.Get());
    EXPECT_EQ(FirstBoardViolation(*director), "");
}

TEST_F(NoMoveReshuffleTest, NothingHappensAwayFromPlay) {
    StartPlay(Board({{"c1", "0"}, {"c2", "0"}, {"c4", "0"}}));
    auto before = Pieces();
    // The situation leaves play before NotCompare is called, so the direct report must be ignored;
    // the following 2.5 seconds would reveal a delayed banner or replacement.
    director->GameSituationUpdate(S::StandbyAfterClose);
    director->NotCompare();
    frontEnd.RunFor(2.5);
    EXPECT_EQ(director->gameSituation, S::StandbyAfterClose);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Pieces(), before);
}

TEST_F(NoMoveReshuffleTest, PlainClearingShowsNoScoreAndLeavesSpecials) {
    StartPlay(Board({{"b1", "3v"}, {"d2", "I"}}));
    int scoreBefore = Level_Director::resultScore;
    // The cells are checked with no frame run in between, so the 23 plain pieces must leave them
    // within the call itself. The score is read only after 1.5 seconds, to catch points added
    // late.
    director->CandyBreakDown(false);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            bool special = (c == 1 && r == 1) || (c == 3 && r == 2);
            EXPECT_EQ(PieceAt(c, r) != nullptr, special) << CellName(c, r);
        }
    }
    frontEnd.RunFor(1.5);
    EXPECT_EQ(Level_Director::resultScore, scoreBefore);
}

} // namespace
} // namespace qf
