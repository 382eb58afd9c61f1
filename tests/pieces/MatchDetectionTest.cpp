/*
 * Tests how lines of equal colour are found on a board written as text, and how those lines merge
 * into groups that may leave a special piece. The first tests ask the director for all lines, or a
 * cell for the run through it; the later ones ask collaborateDirector for groups, then read the
 * kind from combines and the mark from the pieces' nextType. That mark stays on the pieces, so a
 * test that groups one board repeatedly clears it first.
 */
#include "level/BoardFixture.h"

#include <set>

namespace qf {
namespace {

using MatchDetectionTest = BoardFixture;

struct LineCase {
    const char* name;
    // One string for each row, starting at row 0. Pieces are named by column letter and row
    // number, so the 4 of "0 0 0 4" in row 0 is d0.
    std::vector<std::string> board;
    // A piece on two lines is named in both, as a0 is in "a0 a1 a2" and "a0 b0 c0" for the L. An
    // empty list means that the board must give no line.
    std::vector<std::string> lines;
    // When set, only pieces with an n in their token count. In the case that sets it, "1n 1 1n" is
    // no line because its middle piece is not new, though the three colours are equal.
    bool onlyCrumble = false;
};

TEST_F(MatchDetectionTest, ObtainCompareFindsEveryLineAndNothingElse) {
    const std::vector<LineCase> cases = {
        {"row of three", {"0 0 0 4", "2 3 4 5", "3 4 5 1", "4 5 1 2"}, {"a0 b0 c0"}},
        {"column of four", {"0 2 3 4", "0 3 4 5", "0 4 5 1", "0 5 1 2"}, {"a0 a1 a2 a3"}},
        {"L shape: both lines, sharing the corner",
         {"0 0 0 4", "0 3 4 5", "0 4 5 1", "4 5 1 2"},
         {"a0 a1 a2", "a0 b0 c0"}},
        {"two lines in one row",
         {"0 0 0 1 0 0 0", "2 3 4 5 1 2 3", "3 4 5 1 2 3 4"},
         {"a0 b0 c0", "e0 f0 g0"}},
        {"striped and package pieces take part",
         {"0h 0 0p 4", "2 3 4 5", "3 4 5 1", "4 5 1 2"},
         {"a0 b0 c0"}},
        {"colour bomb breaks the line", {"0 0 B 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {}},
        {"ingredient breaks the line", {"0 0 I 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {}},
        {"hole breaks the line", {"0 0 # 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {}},
        {"empty cell breaks the line", {"0 0 . 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {}},
        {"other colour breaks the line", {"0 0 1 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {}},
        {"pieces being cleared never count", {"0 0x 0 4", "2 3 4 5", "3 4 5 1"}, {}},
        {"2x2 square matches nothing", {"0 0 3 4", "0 0 4 5", "3 4 5 1"}, {}},
        {"only new pieces while crumbling", {"0n 0n 0n 4", "1n 1 1n 5", "3 4 5 1"}, {"a0 b0 c0"}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetBoard(test.board);
        // Set once the board is in place and taken back after the checks, so that it cannot carry
        // over into a later case.
        director->onlyCrumble = test.onlyCrumble;
        const auto& lines = director->ObtainCompare(DetectIndividual::NONE, 3);
        EXPECT_EQ(GroupNames(lines), test.lines);
        EXPECT_EQ(GroupNames(director->latestCollaborate), test.lines);
        director->onlyCrumble = false;
    }
}

TEST_F(MatchDetectionTest, LineThroughACellPrefersTheColumnAndRecordsShortRuns) {
    SetBoard({"0 0 0 4", "0 3 4 5", "0 4 5 1", "4 5 1 2"});
    auto names = [](const std::vector<VegetablesCandyItems*>& pieces) {
        std::vector<Ref<VegetablesCandyItems>> refs(pieces.begin(), pieces.end());
        return Names(refs);
    };
    // The searches below add to this collection even when they are passed nullptr. It starts empty
    // so that finding d0 in it later is owed to them and not to an older entry.
    director->drumCounted.Clear();
    Drums* corner = director->ObtainDrum(0, 0, false);
    EXPECT_EQ(names(corner->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr)), "a0 a1 a2");
    // c0 has a 4 below it, so its column run is one piece long and the answer is the row of three
    // instead.
    EXPECT_EQ(
        names(director->ObtainDrum(2, 0, false)->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr)),
        "a0 b0 c0");
    EXPECT_EQ(names(corner->DetectAllOverContest(DetectIndividual::HORRIZONTALROW, 3, nullptr)), "a0 b0 c0");
    EXPECT_TRUE(
        director->ObtainDrum(3, 0, false)->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).empty());
    // The lone piece of d0 was counted on the way.
    EXPECT_TRUE(director->drumCounted.Contains(*PieceAt(3, 0)));
    CountedCollection run;
    corner->DetectMoreContest(0, run, DetectIndividual::VERTICALCOLUMN, nullptr);
    EXPECT_EQ(run.Count(), 3u);
    // This search starts at a0, which is already in the collection, so it adds nothing, not even
    // b0 and c0, which have the same colour and are not in it yet.
    corner->DetectMoreContest(0, run, DetectIndividual::NONE, nullptr);
    EXPECT_EQ(run.Count(), 3u); // already counted: unchanged
}

struct CombineExpect {
    // A piece shared by two lines is listed once for each: "a0 a0 a1 a2 b0 c0" is an L of five
    // pieces with a0 at its corner.
    std::string names;
    const char* kind; // "none", "striped", "package", "bomb"
};

struct CombineCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<CombineExpect> combines; // in the manager's order
};

// Accepts either direction for "striped", because without a swipe the direction is left to chance.
// A word other than the four known ones matches no kind, so a mistyped case fails.
bool KindIs(VegetablesItem kind, const std::string& expected) {
    if (expected == "striped") {
        return kind == VegetablesItem::HORIZONTAL_STRIPPED || kind == VegetablesItem::VERTICAL_STRIPPED;
    }
    return (expected == "none" && kind == VegetablesItem::NONE) ||
           (expected == "package" && kind == VegetablesItem::PACKAGE) ||
           (expected == "bomb" && kind == VegetablesItem::BOMB);
}

TEST_F(MatchDetectionTest, GetCombineGroupsMergesAndChoosesTheSpecial) {
    // Lines join only through a shared piece: the two rows of the 2x3 block touch, yet stay two
    // groups. In the H the row links both columns, and the second group repeats the pieces of the
    // first and adds the rest of column c, which takes it from package to bomb.
    const std::vector<CombineCase> cases = {
        {"three in a row", {"0 0 0 4", "2 3 4 5", "3 4 5 1"}, {{"a0 b0 c0", "none"}}},
        {"four in a row", {"0 0 0 0", "2 3 4 5", "3 4 5 1"}, {{"a0 b0 c0 d0", "striped"}}},
        {"four in a column", {"0 2 3", "0 3 4", "0 4 5", "0 5 1"}, {{"a0 a1 a2 a3", "striped"}}},
        {"five in a row", {"0 0 0 0 0", "2 3 4 5 1", "3 4 5 1 2"}, {{"a0 b0 c0 d0 e0", "bomb"}}},
        {"five in a column", {"0 2", "0 3", "0 4", "0 5", "0 1"}, {{"a0 a1 a2 a3 a4", "bomb"}}},
        {"L of three and three",
         {"0 0 0 4", "0 3 4 5", "0 4 5 1", "4 5 1 2"},
         {{"a0 a0 a1 a2 b0 c0", "package"}}},
        {"T of three and three",
         {"0 0 0 4", "2 0 4 5", "3 0 5 1", "4 5 1 2"},
         {{"a0 b0 b0 b1 b2 c0", "package"}}},
        {"plus",
         {"1 2 3 4 5", "2 3 0 5 1", "3 0 0 0 2", "4 5 0 2 3", "5 1 2 3 4"},
         {{"b2 c1 c2 c2 c3 d2", "package"}}},
        {"L of four and three",
         {"0 0 0 0", "0 3 4 5", "0 4 5 1", "4 5 1 2"},
         {{"a0 a0 a1 a2 b0 c0 d0", "package"}}},
        {"T of five and three",
         {"0 0 0 0 0", "2 3 0 5 1", "3 4 0 1 2", "4 5 1 2 3"},
         {{"a0 b0 c0 c0 c1 c2 d0 e0", "bomb"}}},
        {"2x2 square", {"0 0 3 4", "0 0 4 5", "3 4 5 1"}, {}},
        {"2x3 block", {"0 0 0 4", "0 0 0 5", "3 4 5 1"}, {{"a0 b0 c0", "none"}, {"a1 b1 c1", "none"}}},
        {"row touching a column without sharing",
         {"0 0 0 4", "2 3 4 0", "3 4 5 0", "4 5 1 0"},
         {{"a0 b0 c0", "none"}, {"d1 d2 d3", "none"}}},
        {"H shape",
         {"0 2 0 4", "0 0 0 5", "0 4 0 1", "4 5 1 2"},
         {{"a0 a1 a1 a2 b1 c1", "package"}, {"a0 a1 a1 a2 b1 c0 c1 c1 c2", "bomb"}}},
        {"bombs and ingredients never join", {"0 0 B 0", "I I I 5", "3 4 5 1"}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetBoard(test.board);
        // Entry i of the returned groups goes with entry i of combines, which is read only after
        // this call because it describes the latest grouping.
        auto groups = director->collaborateDirector->GetCombine();
        const auto& combines = director->collaborateDirector->combines;
        ASSERT_EQ(combines.size(), test.combines.size());
        ASSERT_EQ(groups.size(), test.combines.size());
        for (std::size_t i = 0; i < combines.size(); ++i) {
            EXPECT_EQ(Names(groups[i]), test.combines[i].names);
            EXPECT_TRUE(KindIs(combines[i]->nextType, test.combines[i].kind))
                << i << ": " << static_cast<int>(combines[i]->nextType);
            // A crossing piece is in the list twice and would be counted twice, so the check below
            // asks only whether there is a mark, not whether there is exactly one.
            int marked = 0;
            for (const auto& piece : groups[i]) {
                marked += piece->nextType != VegetablesItem::NONE ? 1 : 0;
            }
            EXPECT_EQ(marked > 0, std::string(test.combines[i].kind) != "none");
        }
    }
}

// The line is the same in each case; only the swiped pair and the stored direction change. The
// stripe goes to the one of the pair that lies on the line: with the swiped piece at a1 and the
// other at a0, it lands on a0.
TEST_F(MatchDetectionTest, SwipedLineOfFourLeavesItsStripeOnTheSwipedPiece) {
    struct SwipeCase {
        const char* name;
        // A sideways direction gives a horizontal stripe; an up or down one, or none at all, gives
        // a vertical one.
        Vec2 direction;
        int swiped[2];
        int changed[2];
        VegetablesItem stripe;
        std::string placed;
    };
    const std::vector<SwipeCase> cases = {
        {"horizontal swipe", {1.0f, 0.0f}, {1, 0}, {1, 1}, VegetablesItem::HORIZONTAL_STRIPPED, "b0"},
        {"vertical swipe", {0.0f, -1.0f}, {2, 0}, {2, 1}, VegetablesItem::VERTICAL_STRIPPED, "c0"},
        {"no direction", {0.0f, 0.0f}, {2, 0}, {2, 1}, VegetablesItem::VERTICAL_STRIPPED, "c0"},
        // The swiped piece left the line's colour behind: the piece it was swapped with made the line.
        {"the other piece made the line",
         {-1.0f, 0.0f},
         {0, 1},
         {0, 0},
         VegetablesItem::HORIZONTAL_STRIPPED,
         "a0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetBoard({"0 0 0 0", "2 3 4 5", "3 4 5 1"});
        VegetablesCandyItems* swiped = PieceAt(test.swiped[0], test.swiped[1]);
        swiped->moveDirection = test.direction;
        director->previousSwipedCandy = swiped;
        director->previousChangedCandy = PieceAt(test.changed[0], test.changed[1]);
        auto groups = director->collaborateDirector->GetCombine();
        ASSERT_EQ(groups.size(), 1u);
        std::vector<std::string> marked;
        for (const auto& piece : groups[0]) {
            if (piece->nextType != VegetablesItem::NONE) {
                EXPECT_EQ(piece->nextType, test.stripe);
                marked.push_back(NameOf(piece.Get()));
            }
        }
        EXPECT_EQ(marked, (std::vector<std::string>{test.placed}));
    }
}

TEST_F(MatchDetectionTest, RunGroupingMatchesPieceByPieceGrouping) {
    // Groups in their order, each with the special it leaves and its pieces in order, the one
    // marked for the special noted.
    auto groupingOutcome = [&](bool pieceByPiece) {
        // The grouping done before this one left its marks on the same pieces. Without clearing
        // them, the second text could show marks that its own grouping did not make.
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece != nullptr) {
                piece->nextType = VegetablesItem::NONE;
            }
        }
        // Placing a stripe can draw from the director's generator, so both ways start from the
        // same seed. Equal texts then also need both to make their draws in the same order.
        director->Rng().Seed(11);
        CombineManager& manager = *director->collaborateDirector;
        auto groups = pieceByPiece ? manager.GetCombinePieceByPiece() : manager.GetCombine();
        std::vector<std::string> outcome;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            std::string text = "kind " + std::to_string(static_cast<int>(manager.combines.at(i)->nextType));
            for (const auto& piece : groups[i]) {
                text += ' ';
                text += NameOf(piece.Get());
                if (piece->nextType != VegetablesItem::NONE) {
                    text += " (marked)";
                }
            }
            outcome.push_back(text);
        }
        return outcome;
    };
    // Three colours on a full board make many lines, crossings and merges; bombs, ingredients,
    // pieces being cleared and empty cells break or join runs.
    Random boards(5);
    // The index comes from Range(0, 6) below, whose upper bound is never reached, so a token added
    // here needs that bound raised too. About one cell in twelve gets such a token, near seven on
    // a board of 81.
    const char* rare[] = {"B", "I", "0x", "1h", ".", "2p"};
    int grouped = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) {
            std::string row;
            for (int c = 0; c < 9; ++c) {
                row += c == 0 ? "" : " ";
                row += boards.Range(0, 12) == 0 ? rare[boards.Range(0, 6)]
                                                : std::string(1, static_cast<char>('0' + boards.Range(0, 3)));
            }
            rows.push_back(row);
        }
        SCOPED_TRACE(round);
        SetBoard(rows);
        // Even rounds group as after a swipe that ended at e4, odd ones as in a cascade, so both
        // ways of placing a stripe are compared. If e4 is empty, an even round has no swiped piece
        // either.
        director->previousSwipedCandy = round % 2 == 0 ? PieceAt(4, 4) : nullptr;
        auto byRuns = groupingOutcome(false);
        auto byPieces = groupingOutcome(true);
        EXPECT_EQ(byRuns, byPieces);
        grouped += static_cast<int>(byRuns.size());
    }
    // Boards without lines would agree too. More than 100 groups over forty boards, above 2.5 a
    // board, show that there was something to compare.
    EXPECT_GT(grouped, 100);
}

TEST_F(MatchDetectionTest, CascadeLineOfFourLeavesARandomStripeOnARandomPiece) {
    SetBoard({"0 0 0 0", "2 3 4 5", "3 4 5 1"});
    director->previousSwipedCandy.Reset();
    std::set<VegetablesItem> kinds;
    std::set<std::string> places;
    // The generator is not seeded again inside the loop, so each round draws afresh on the same
    // unchanged board.
    for (int round = 0; round < 40; ++round) {
        for (int c = 0; c < 4; ++c) {
            // Row 0 is the whole group, so clearing its four marks is enough. A mark left from the
            // round before could bring the count below to two.
            PieceAt(c, 0)->nextType = VegetablesItem::NONE;
        }
        auto groups = director->collaborateDirector->GetCombine();
        ASSERT_EQ(groups.size(), 1u);
        int marked = 0;
        for (const auto& piece : groups[0]) {
            if (piece->nextType != VegetablesItem::NONE) {
                ++marked;
                kinds.insert(piece->nextType);
                places.insert(NameOf(piece.Get()));
            }
        }
        EXPECT_EQ(marked, 1);
    }
    EXPECT_EQ(kinds, (std::set<VegetablesItem>{VegetablesItem::VERTICAL_STRIPPED,
                                               VegetablesItem::HORIZONTAL_STRIPPED}));
    // Three of the four places are enough, which leaves room for chance to miss one.
    EXPECT_GE(places.size(), 3u);
}

} // namespace
} // namespace qf
