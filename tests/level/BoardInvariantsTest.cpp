// The settled-board check must name the first fault of a damaged board, and find none on a sound one.

#include "level/BoardInvariants.h"

#include "BoardFixture.h"

#include <functional>

namespace qf {
namespace {

class BoardInvariantsTest : public BoardFixture {
protected:
    Drums& Cell(int col, int row) { return *director->ObtainDrum(col, row, false); }
};

TEST_F(BoardInvariantsTest, NamesTheFirstFaultOfEachKind) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* expected; // empty: the board is sound
    };
    const Case cases[] = {
        {"sound board", [] {}, ""},
        {"a piece in two cells (the later cell reports it)",
         [&] { Cell(2, 3).candyVegItem = Cell(1, 0).candyVegItem; },
         "a piece is held by two cells, one of them (2,3)"},
        {"the same piece again, the earlier cell being the one it points at",
         [&] { Cell(3, 1).candyVegItem = Cell(0, 3).candyVegItem; },
         "the piece in (3,1) points at another cell"},
        {"a piece pointing at the wrong cell", [&] { Cell(1, 1).Piece()->drum = &Cell(2, 2); },
         "the piece in (1,1) points at another cell"},
        {"a held piece being cleared", [&] { Cell(3, 2).Piece()->breakable = true; },
         "the piece in (3,2) is being cleared but still held"},
        {"a live piece no cell holds", [&] { Cell(2, 1).candyVegItem.Reset(); },
         "a live piece pointing at (2,1) is held by no cell"},
        {"a live piece no cell holds, as many pieces listed as held because a held one lost its tag",
         [&] {
             Cell(0, 0).Piece()->Object().SetTag("Untagged");
             Cell(2, 1).candyVegItem.Reset();
         },
         "a live piece pointing at (2,1) is held by no cell"},
        {"a live piece without a cell",
         [&] {
             Cell(0, 0).Piece()->drum.Reset();
             Cell(0, 0).candyVegItem.Reset();
         },
         "a live piece without a cell is held by no cell"},
        {"a line left standing", [&] { Cell(1, 2).Piece()->SetColour(0); },
         "a line of three across from (0,2) is left"},
    };
    for (const Case& c : cases) {
        SetBoard({"0 1 2 3", "1 2 3 4", "0 3 0 5", "2 4 5 0"});
        ASSERT_EQ(FirstBoardViolation(*director), "") << c.name << ": the board before the damage";
        c.damage();
        EXPECT_EQ(FirstBoardViolation(*director), c.expected) << c.name;
    }
}

// A cell that is not where its column and row say must not hide a piece held twice.
TEST_F(BoardInvariantsTest, FindsAPieceHeldTwiceWhenACellIsOutOfPlace) {
    SetBoard({"0 1 2 3", "1 2 3 4", "0 3 0 5", "2 4 5 0"});
    Drums& first = Cell(1, 0);
    Cell(3, 3).candyVegItem = first.candyVegItem;
    first.row = 2; // the piece points at this cell, which now names another place
    EXPECT_EQ(FirstBoardViolation(*director), "a piece is held by two cells, one of them (3,3)");
}

} // namespace
} // namespace qf
