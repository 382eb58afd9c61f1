#include "level/TurnFixture.h"

namespace qf {
namespace {

// Swaps of two pieces of which one at least is special, through real drags. The pictures show every
// cell right after the swap has stood: "x" for a cell whose piece is being cleared (or gone), "o" for
// a cell that still holds its piece.
class SpecialCombinationsTest : public TurnFixture {
protected:
    // Drags and runs until the swap has counted its move; its combinations have run in that frame.
    void SwipeAndApply(int col, int row, int toCol, int toRow) {
        int moves = director->moveIdentyID;
        Swipe(col, row, toCol, toRow);
        ASSERT_TRUE(frontEnd.RunUntil([&] { return director->moveIdentyID > moves; }, 1.0));
    }

    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int row = 0; row < director->mostRows; ++row) {
            std::string line;
            for (int col = 0; col < director->mostColumns; ++col) {
                line += std::string(col == 0 ? "" : " ") + (PieceAt(col, row) == nullptr ? "x" : "o");
            }
            rows.push_back(line);
        }
        return rows;
    }

    // Per column: "x" when every cell is empty, "o" when every cell holds a piece, "?" otherwise.
    std::string Columns() const {
        std::string columns;
        for (int col = 0; col < director->mostColumns; ++col) {
            int empty = 0;
            for (int row = 0; row < director->mostRows; ++row) {
                empty += PieceAt(col, row) == nullptr ? 1 : 0;
            }
            columns += empty == director->mostRows ? 'x' : empty == 0 ? 'o' : '?';
        }
        return columns;
    }
};

TEST_F(SpecialCombinationsTest, BombWithPlainClearsTheColourAndItsSpecialsFireWithoutScoringTheBomb) {
    StartPlay({
        "0 1 3 4 0",
        "1 2h 4 0 1",
        "3 4 B 1 3",
        "4 0 2 3 4",
        "0 3 1 2p 0",
    });
    auto bomb = RefAt(2, 2);
    int score = Level_Director::resultScore;
    SwipeAndApply(2, 2, 2, 3);
    // The striped 2 clears its row at once; the bomb goes without score.
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o o o o o",
                             "x x x x x",
                             "o o x o o",
                             "o o x o o",
                             "o o o x o",
                         }));
    EXPECT_EQ(Level_Director::resultScore - score, 6 * director->candyResult);
    EXPECT_TRUE(!bomb || bomb->breakable);
    // The package of colour 2 fires a tenth of a second later.
    frontEnd.RunFor(0.15);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o o o o o",
                             "x x x x x",
                             "o o x o o",
                             "o o x x x",
                             "o o x x x",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, BombWithStripedTurnsEveryPieceOfTheColourIntoAStripeThatClearsItsRow) {
    StartPlay({
        "1 2 3 4 5",
        "2 3 4 5 0",
        "3 4 B 0 5",
        "4 5 1h 2 3",
        "5 0 2 1 4",
    });
    SwipeAndApply(2, 2, 2, 3);
    std::vector<std::string> picture = Picture();
    // Rows 0, 2 (where the swapped stripe now stands) and 4 hold colour 1 and are cleared whole; each
    // of those pieces may also have fired its column (0, 2 or 3), so of rows 1 and 3 only the cells
    // of columns 1 and 4 are known.
    for (int row : {0, 2, 4}) {
        EXPECT_EQ(picture[static_cast<std::size_t>(row)], "x x x x x") << row;
    }
    for (int row : {1, 3}) {
        const std::string& line = picture[static_cast<std::size_t>(row)];
        EXPECT_EQ(line[2], 'o') << row; // column 1
        EXPECT_EQ(line[8], 'o') << row; // column 4
    }
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, BombWithTheOnlyStripeOfItsColourConvertsAndFiresJustThatOne) {
    StartPlay({
        "0 2 3 4 5",
        "2 3 4 5 0",
        "3 4 B 0 5",
        "4 5 1v 2 3",
        "5 0 2 3 4",
    });
    SwipeAndApply(2, 2, 2, 3);
    // The stripe now stands in row 2 and always clears it; its drawn orientation may add column 2.
    std::vector<std::string> picture = Picture();
    EXPECT_EQ(picture[2], "x x x x x");
    for (int row : {0, 1, 3, 4}) {
        std::string line = picture[static_cast<std::size_t>(row)];
        line[4] = '-';
        EXPECT_EQ(line, "o o - o o") << row;
    }
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, BombWithPackageTurnsTheColourIntoPackagesThatFire) {
    StartPlay({
        "3 1 2 4 3",
        "1 2 4 5 0",
        "4 5 B 0 1",
        "5 0 3p 1 2",
        "0 4 5 2 4",
    });
    SwipeAndApply(2, 2, 2, 3);
    // Packages at a0, e0 and (the swapped one) c2; the bomb in c3 stands in the last square and is
    // cleared itself after the effect.
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "x x o x x",
                             "x x x x x",
                             "o x x x o",
                             "o x x x o",
                             "o o o o o",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, BombWithIngredientDoesNotStand) {
    StartPlay({
        "0 1 2",
        "1 B 3",
        "2 I 4",
        "3 4 5",
    });
    auto bomb = RefAt(1, 1);
    auto ingredient = RefAt(1, 2);
    int moves = director->moveIdentyID;
    Swipe(1, 1, 1, 2);
    SettleTurn(2.0);
    EXPECT_EQ(director->moveIdentyID, moves);
    EXPECT_EQ(PieceAt(1, 1), bomb.Get());
    EXPECT_EQ(PieceAt(1, 2), ingredient.Get());
    EXPECT_FALSE(bomb->breakable);
}

// Two colour bombs sweep outward from the swiped bomb's new column, one column per 0.3 seconds each
// way; the side with more columns (the right one on a tie) starts the turn cycle 0.3 seconds after
// its last column.
struct SweepCase {
    const char* name;
    const char* bombRow;
    int fromCol;
    int toCol;
    std::vector<std::string> columnsAt; // every 0.3 seconds from 0.15 seconds after the swap
    double cycleStarts;                 // seconds after the swap
};

TEST_F(SpecialCombinationsTest, TwoBombsSweepTheBoardOutwardColumnByColumn) {
    const std::vector<SweepCase> cases = {
        {"from column 0", "B B 2 4 0", 1, 0, {"xoooo", "xxooo", "xxxoo", "xxxxo", "xxxxx"}, 1.5},
        {"from the last column", "3 0 2 B B", 3, 4, {"oooxx", "ooxxx", "oxxxx", "xxxxx"}, 1.2},
        {"from the middle, a tie", "3 B B 1 0", 1, 2, {"oxxoo", "xxxxo", "xxxxx"}, 0.9},
    };
    for (const auto& sweep : cases) {
        SCOPED_TRACE(sweep.name);
        StartPlay({"0 1 I 3 4", sweep.bombRow, "2 3 4 0 1"});
        int score = Level_Director::resultScore;
        SwipeAndApply(sweep.fromCol, 1, sweep.toCol, 1);
        // Both bombs score like any cleared piece: the swiped one goes in the first, immediate step.
        int atOnce = sweep.toCol == 0 ? 1 : 2;
        EXPECT_EQ(Level_Director::resultScore - score, atOnce * 3 * director->candyResult);
        double elapsed = 0.15;
        frontEnd.RunFor(0.15);
        for (const auto& columns : sweep.columnsAt) {
            EXPECT_EQ(Columns(), columns) << elapsed;
            EXPECT_EQ(director->IsRoutineRunning("DropDown"), elapsed > sweep.cycleStarts) << elapsed;
            frontEnd.RunFor(0.3);
            elapsed += 0.3;
        }
        EXPECT_TRUE(director->TrawlChunked());
        if (elapsed < sweep.cycleStarts) {
            frontEnd.RunFor(sweep.cycleStarts - elapsed + 0.15);
        }
        EXPECT_TRUE(director->IsRoutineRunning("DropDown"));
        SettleTurn();
    }
}

TEST_F(SpecialCombinationsTest, TwoStripesTurnTheOtherPlainAndClearTheSwipedOnesRowAndColumn) {
    StartPlay({
        "0 1 2 3 4",
        "2 3 4 5 0",
        "4 5 0h 1v 2",
        "1 2 3 4 5",
        "3 4 5 0 1",
    });
    auto other = RefAt(3, 2);
    SwipeAndApply(2, 2, 3, 2);
    // The vertical stripe, now plain in c2, leaves its column standing.
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o o o x o",
                             "o o o x o",
                             "x x x x x",
                             "o o o x o",
                             "o o o x o",
                         }));
    if (other) {
        EXPECT_EQ(other->DebugType(), VegetablesItem::NONE);
    }
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, StripeWithPackageClearsThreeRowsAndThreeColumnsThroughTheSquare) {
    StartPlay({
        "0 1 2 3 4 5",
        "2 3 4 5 0 1",
        "4 5 0h 1 2 3",
        "1 2 3p 4 5 0",
        "3 4 5 0 1 2",
        "5 0 1 2 3 4",
    });
    // The package ends in c2, the swiped stripe's former cell: the square is the one around c2.
    SwipeAndApply(2, 2, 2, 3);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o x x x o o",
                             "x x x x x x",
                             "x x x x x x",
                             "x x x x x x",
                             "o x x x o o",
                             "o x x x o o",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, StripeWithPackageAtACornerAlternatesOverTheRepeatedEdgeCells) {
    StartPlay({
        "0v 2p 3 4",
        "2 B 4 5",
        "3 4 5 0",
        "4 5 0 1",
    });
    // The square around a0 lists a0, a0, b0, a0, a0, b0, a1, a1, b1; skipping the bomb, the
    // alternation leaves a0 horizontal and b0 and a1 vertical: row 0 and columns 0 and 1.
    SwipeAndApply(1, 0, 0, 0);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "x x x x",
                             "x o o o",
                             "x x o o",
                             "x x o o",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, TwoPackagesClearTheFiveByFiveAreaAroundTheOtherPiece) {
    StartPlay({
        "0 1 2 3 4 5 0",
        "2 3 4 5 0 1 2",
        "4 5 0 1 2 3 4",
        "1 2 3 0p 1p 5 0",
        "3 4 5 0 1 2 3",
        "5 0 1 2 3 4 5",
        "2 3 4 5 0 1 2",
    });
    SwipeAndApply(3, 3, 4, 3);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o o o o o o o",
                             "o x x x x x o",
                             "o x x x x x o",
                             "o x x x x x o",
                             "o x x x x x o",
                             "o x x x x x o",
                             "o o o o o o o",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, TwoPackagesAtTheEdgeClipTheAreaAndLeaveBombsAndIngredients) {
    StartPlay({
        "0 1 2 3 4",
        "2 3 4 5 0",
        "I 5 0 1 2",
        "1 2 3 B 5",
        "3 4p 5p 0 1",
    });
    SwipeAndApply(1, 4, 2, 4);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "o o o o o",
                             "o o o o o",
                             "o x x x o",
                             "x x x o o",
                             "x x x x o",
                         }));
    SettleTurn();
}

TEST_F(SpecialCombinationsTest, ABombClearedInTheVictorySequenceClearsTheColourOfOnePlainPiece) {
    StartPlay({
        "0 1 2 0",
        "1 B 0 1",
        "2 0 1 2",
    });
    auto bomb = RefAt(1, 1);
    // Only the bomb's own clearing is under test, not the bonus phase that usually leads to it.
    director->gameSituation = GameSituationManager::VictoryAnimation;
    bomb->BreakDownVegetables(true, "", false);
    int clearedColour = -1;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (PieceAt(col, row) == nullptr && !(col == 1 && row == 1)) {
                clearedColour = clearedColour < 0 ? (col + row) % 3 : clearedColour;
            }
        }
    }
    ASSERT_GE(clearedColour, 0);
    // The colours above run in diagonals: (column + row) % 3 is the colour of every plain cell.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (!(col == 1 && row == 1)) {
                EXPECT_EQ(PieceAt(col, row) == nullptr, (col + row) % 3 == clearedColour)
                    << CellName(col, row);
            }
        }
    }
}

} // namespace
} // namespace qf
