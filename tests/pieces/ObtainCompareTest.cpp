// The board scan reads the board once; it must find the very lines, in the very order, that
// searching from every cell not counted yet (DetectAllOverContest) finds.

#include "level/BoardFixture.h"
#include "platform/Random.h"

namespace qf {
namespace {

class ObtainCompareTest : public BoardFixture {
protected:
    // Each line as the cells of its pieces in their order, the lines in the order found.
    static std::vector<std::string> InOrder(const std::vector<std::vector<VegetablesCandyItems*>>& lines) {
        std::vector<std::string> named;
        for (const auto& line : lines) {
            std::string text;
            for (const VegetablesCandyItems* piece : line) {
                if (!text.empty()) {
                    text += ' ';
                }
                text += NameOf(piece);
            }
            named.push_back(text);
        }
        return named;
    }
};

std::vector<std::vector<VegetablesCandyItems*>> Scan(Level_Director& director, DetectIndividual separating,
                                                     int matches) {
    std::vector<std::vector<VegetablesCandyItems*>> lines;
    for (const auto& group : director.ObtainCompare(separating, matches)) {
        auto& line = lines.emplace_back();
        for (const auto& ref : group) {
            line.push_back(ref.Get());
        }
    }
    return lines;
}

// The scan cell by cell through the game's own run search.
std::vector<std::vector<VegetablesCandyItems*>> SearchEveryCell(Level_Director& director,
                                                                DetectIndividual separating, int matches) {
    std::vector<std::vector<VegetablesCandyItems*>> lines;
    director.drumCounted.Clear();
    for (int col = 0; col < director.mostColumns; ++col) {
        for (int row = 0; row < director.mostRows; ++row) {
            Drums* cell = director.ObtainDrum(col, row, false);
            VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            if (piece == nullptr || director.drumCounted.Contains(*piece)) {
                continue;
            }
            auto line = cell->DetectAllOverContest(separating, matches, &director.drumCounted);
            if (static_cast<int>(line.size()) >= matches) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// The board as a map of the cells whose piece the last search counted ('x'), row by row.
std::string CountedCells(const Level_Director& director) {
    std::string map;
    for (int row = 0; row < director.mostRows; ++row) {
        for (int col = 0; col < director.mostColumns; ++col) {
            const Drums* cell = director.ObtainDrum(col, row, false);
            const VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            map += piece != nullptr && director.drumCounted.Contains(*piece) ? 'x' : '.';
        }
        map += '/';
    }
    return map;
}

TEST_F(ObtainCompareTest, FindsWhatTheCellByCellSearchFinds) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool onlyNewPieces = false;
    };
    const Case cases[] = {
        {"crossing lines, an L and a T", {"0 0 0 1 2", "0 3 1 1 1", "0 4 2 1 5", "3 3 3 1 0", "4 5 0 0 0"}},
        {"long runs and two lines in a column",
         {"1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 5", "1 2 3 4 2", "1 0 0 0 2"}},
        {"specials, bombs, ingredients, holes and pieces being cleared",
         {"0h 0 0p B 1", "2 # 2 1 1", "2 I 0x 0 0", "2 3 # 4 4", "0v 0 0 4 4"}},
        {"only newly dropped pieces count",
         {"0n 0n 0 1 1n", "2 3n 3n 3n 1n", "2n 4 5 3 1n", "2n 0 1 2 3", "2n 5 4 3 2"},
         true},
    };
    for (const Case& c : cases) {
        SetBoard(c.rows);
        director->onlyCrumble = c.onlyNewPieces;
        for (DetectIndividual separating :
             {DetectIndividual::NONE, DetectIndividual::HORRIZONTALROW, DetectIndividual::VERTICALCOLUMN}) {
            for (int matches : {3, 4}) {
                auto expected = InOrder(SearchEveryCell(*director, separating, matches));
                std::string expectedCounted = CountedCells(*director);
                EXPECT_EQ(InOrder(Scan(*director, separating, matches)), expected)
                    << c.name << ", separating " << static_cast<int>(separating) << ", matches " << matches;
                EXPECT_EQ(CountedCells(*director), expectedCounted)
                    << c.name << ", separating " << static_cast<int>(separating) << ", matches " << matches;
            }
        }
        EXPECT_FALSE(InOrder(Scan(*director, DetectIndividual::NONE, 3)).empty()) << c.name << " has no line";
    }
}

// The quick "is there a line" answer must agree with the full scan on every board, including those
// where a row's run has all its cells counted by short columns above them before the scan reaches
// it (the row above then holds a run too). Few colours make lines, and such shapes, common.
TEST_F(ObtainCompareTest, HasCompareAgreesWithTheScan) {
    SetBoard({"0 0 0 1 2", "0 0 0 2 1", "3 4 3 4 3", "4 3 4 3 4", "1 2 1 2 1"});
    Random random(7);
    int withLine = 0;
    int withoutLine = 0;
    for (int board = 0; board < 300; ++board) {
        const int colours = 2 + board % 3;
        const bool onlyNewPieces = board % 4 == 3;
        director->onlyCrumble = onlyNewPieces;
        for (int row = 0; row < director->mostRows; ++row) {
            for (int col = 0; col < director->mostColumns; ++col) {
                VegetablesCandyItems* piece = PieceAt(col, row);
                ASSERT_NE(piece, nullptr);
                piece->COLOR = random.Range(0, colours);
                piece->justCreatedVegetables = random.Range(0, 3) != 0;
            }
        }
        for (int matches : {2, 3, 4}) {
            const bool found = !director->ObtainCompare(DetectIndividual::NONE, matches).empty();
            EXPECT_EQ(director->HasCompare(matches), found)
                << "board " << board << ", matches " << matches << (onlyNewPieces ? ", only new pieces" : "");
            EXPECT_EQ(director->ReadPassEnd(matches).line, found)
                << "pass end, board " << board << ", matches " << matches;
            ++(found ? withLine : withoutLine);
        }
    }
    // Both answers must have been asked for, or the agreement says little.
    EXPECT_GT(withLine, 100);
    EXPECT_GT(withoutLine, 100);
}

// The turn's end of a pass takes all three answers from this one read when no cell is open.
TEST_F(ObtainCompareTest, ThePassEndReadTellsOpenCellsAndPiecesNamingAnotherCell) {
    SetBoard({"0 1 0 1", "1 0 1 #", "0 0 0 1"});
    Level_Director::PassEnd read = director->ReadPassEnd(3);
    EXPECT_FALSE(read.openCell);
    EXPECT_TRUE(read.line);
    EXPECT_FALSE(read.strayInCell);
    EXPECT_FALSE(director->AnyOpenCell());

    PlaceToken(0, 2, "1"); // no line is left
    VegetablesCandyItems* moved = PieceAt(0, 0);
    moved->drum = director->ObtainDrum(1, 0, false);
    read = director->ReadPassEnd(3);
    EXPECT_FALSE(read.line);
    EXPECT_TRUE(read.strayInCell) << "a cell's piece that names another cell";
    moved->drum = director->ObtainDrum(0, 0, false);
    EXPECT_FALSE(director->ReadPassEnd(3).strayInCell);

    PlaceToken(2, 2, ".");
    EXPECT_TRUE(director->ReadPassEnd(3).openCell) << "an empty cell";
    EXPECT_TRUE(director->AnyOpenCell());
}

TEST_F(ObtainCompareTest, HasCompareStartsTheCountedPiecesAfreshAsTheScanDoes) {
    SetBoard({"0 1 0 1 2", "1 0 1 2 1", "3 4 3 4 3", "4 3 4 3 4", "1 2 1 2 1"});
    // The swaps' own searches keep adding to the board's counted pieces between scans.
    for (int col = 0; col < director->mostColumns; ++col) {
        director->ObtainDrum(col, 0, false)->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr);
    }
    ASSERT_FALSE(director->drumCounted.Empty());
    EXPECT_FALSE(director->HasCompare(3));
    EXPECT_TRUE(director->drumCounted.Empty());
}

} // namespace
} // namespace qf
