// Which move one search pass finds: the order of colours, columns, rows and checks, the gap check,
// and the cells that may not be the destination or give the mover.

#include "hints/HintFixture.h"

namespace qf {
namespace {

struct SearchCase {
    const char* name;
    std::map<std::string, std::string> laid;
    const char* expected; // pieces in the order found, then the direction
    const char* mover = "";
};

class HintSearchTest : public HintFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(HintSearchTest, FindsTheFirstMoveInSearchOrder) {
    const SearchCase& c = GetParam();
    StartPlay(Board(c.laid));
    EXPECT_EQ(SearchOnce(), c.expected);
    // The piece to move is the one whose step in vDirection lands on the line's missing cell.
    EXPECT_EQ(hints->tipVegItem.Get() != nullptr ? NameOf(hints->tipVegItem.Get()) : "", c.mover);
}

const SearchCase kCases[] = {
    {"Moveless", {}, "none"},
    // The bottom piece goes up one row under a pair: only the last line check sees it.
    {"BottomPieceUpIntoLine", {{"c1", "0"}, {"c2", "0"}, {"c4", "0"}}, "c4 c2 c1 up", "c4"},
    {"GapMoverAbove", {{"c1", "0"}, {"b2", "0"}, {"d2", "0"}}, "c1 b2 d2 down", "c1"},
    {"GapMoverBelow", {{"c3", "0"}, {"b2", "0"}, {"d2", "0"}}, "c3 b2 d2 up", "c3"},
    {"GapMoverRight", {{"c1", "0"}, {"c3", "0"}, {"d2", "0"}}, "c3 c1 d2 left", "d2"},
    {"GapMoverLeft", {{"c1", "0"}, {"c3", "0"}, {"b2", "0"}}, "c3 c1 b2 right", "b2"},
    {"FourAroundIsNoGapHit", {{"c1", "0"}, {"c3", "0"}, {"b2", "0"}, {"d2", "0"}}, "none"},
    // The same target and mover complete a line to the left (check 1) and to the right (check 3).
    {"EarlierCheckWins",
     {{"a2", "0"}, {"b2", "0"}, {"c3", "0"}, {"d2", "0"}, {"e2", "0"}},
     "c3 b2 a2 up",
     "c3"},
    // A colour-1 move in column 0 loses to a colour-0 move in column 3.
    {"LowerColourWins",
     {{"a0", "1"}, {"a1", "1"}, {"a3", "1"}, {"d1", "0"}, {"d2", "0"}, {"d4", "0"}},
     "d4 d2 d1 up",
     "d4"},
    // Two colour-0 moves: the one whose target has the lower column, though it lies in the bottom row.
    {"LowerColumnWins",
     {{"b4", "0"}, {"c3", "0"}, {"d4", "0"}, {"e0", "0"}, {"d1", "0"}, {"d2", "0"}},
     "c3 b4 d4 down",
     "c3"},
    {"LowerRowWins",
     {{"a0", "0"}, {"b0", "0"}, {"c1", "0"}, {"a3", "0"}, {"b3", "0"}, {"c4", "0"}},
     "c1 b0 a0 up",
     "c1"},
    // A piece in a wire cell never moves, but may stand in the line.
    {"WireMoverNeverMoves", {{"c1", "0"}, {"c2", "0"}, {"c4", "w0"}}, "none"},
    {"WirePartnerCounts", {{"c1", "w0"}, {"c2", "0"}, {"c4", "0"}}, "c4 c2 c1 up", "c4"},
    {"WireGapMoverNeverMoves", {{"c1", "0"}, {"c3", "0"}, {"d2", "w0"}}, "none"},
    // No piece goes into a wire cell, a block or a hole.
    {"WireTargetRefused", {{"c1", "0"}, {"c2", "0"}, {"c3", "w2"}, {"c4", "0"}}, "none"},
    {"StiffTargetRefused", {{"c1", "0"}, {"c2", "0"}, {"c3", "S"}, {"c4", "0"}}, "none"},
    {"HoleTargetRefused", {{"c1", "0"}, {"c2", "0"}, {"c3", "#"}, {"c4", "0"}}, "none"},
    // Special pieces count by colour like any other; a colour bomb's colour is never searched.
    {"StripedPieceMoves", {{"c1", "0"}, {"c2", "0p"}, {"c4", "0h"}}, "c4 c2 c1 up", "c4"},
    {"BombsAreNoColour", {{"c1", "B"}, {"c2", "B"}, {"c4", "B"}}, "none"},
};

INSTANTIATE_TEST_SUITE_P(Hints, HintSearchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qf

namespace qf {
namespace {

class HintMaskTest : public HintFixture {};

// The row masks only skip colours; on boards dense with moves, wire cells, holes and blocks they
// must give the same move as the cell-by-cell pass alone.
TEST_F(HintMaskTest, MasksNeverChangeTheMoveFound) {
    StartPlay({"0 w1 2 3 0 1 2", "1 2 # 0 w1 2 3", "2 3 0 S 2 3 0", "3 w0 1 2 3 0 1", "0 1 2 3 0 w1 2",
               "1 2 3 0 1 2 3", "2 3 0 1 # 3 0"});
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 7; ++r) {
                if (VegetablesCandyItems* piece = PieceAt(c, r)) {
                    piece->COLOR = world.Rng().Range(0, round % 2 == 0 ? 4 : 7);
                }
            }
        }
        hints->maskFilter = true;
        std::string masked = SearchOnce();
        hints->maskFilter = false;
        std::string plain = SearchOnce();
        ASSERT_EQ(masked, plain) << "round " << round;
        hits += plain != "none" ? 1 : 0;
    }
    EXPECT_GT(hits, 100);
}

} // namespace
} // namespace qf

namespace qf {
namespace {

class ScanDrumTest : public HintFixture {};

TEST_F(ScanDrumTest, TakesLivePiecesOfTheColourAndNoWireMover) {
    StartPlay(Board({{"a0", "w0"}, {"b0", "0"}}));
    hints->nextMoveVegItem.clear();
    hints->ScanDrum(hints->GetDrums(0, 0), 0, true);  // a piece in a wire cell never moves
    hints->ScanDrum(hints->GetDrums(0, 0), 0, false); // but may stand in the line
    hints->ScanDrum(hints->GetDrums(0, 1), 0, true);
    hints->ScanDrum(hints->GetDrums(0, 2), 0, true);  // another colour
    hints->ScanDrum(hints->GetDrums(5, 0), 0, false); // below the board
    hints->ScanDrum(hints->GetDrums(0, 5), 0, false); // right of the board
    ASSERT_EQ(hints->GetMatches().size(), 2u);
    EXPECT_EQ(NameOf(hints->GetMatches()[0].Get()), "a0");
    EXPECT_EQ(NameOf(hints->GetMatches()[1].Get()), "b0");
}

} // namespace
} // namespace qf
