// The bots' line probe must answer every swap exactly as the game's own search does.

#include "BoardFixture.h"
#include "level/BoardInvariants.h"
#include "level/SwapProbe.h"
#include "platform/Random.h"

namespace qf {
namespace {

// Holds the probe to two answers for a swap: the pair of line counts must equal the game's
// exactly, and MakesLine must agree with whether their sum is above zero.
class LineProbeTest : public BoardFixture {
protected:
    // Compares the probe with LinesAfterSwap for every right and lower swap of the board.
    void ExpectProbeMatchesGame(const LineProbe& probe, const std::string& name) {
        int lines = 0;
        for (int row = 0; row < director->mostRows; ++row) {
            for (int col = 0; col < director->mostColumns; ++col) {
                // Right and lower neighbours are enough, because the left and upper swaps are the
                // same pairs seen from the other cell.
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    Drums* a = director->ObtainDrum(col, row, false);
                    Drums* b = director->ObtainDrum(col + dc, row + dr, false);
                    // At the right and lower edges the neighbour lies off the board, so there is
                    // no swap to compare.
                    if (a == nullptr || b == nullptr) {
                        continue;
                    }
                    auto game = LinesAfterSwap(*a, *b);
                    EXPECT_EQ(probe.LinesAfterSwap(col, row, col + dc, row + dr), game)
                        << name << ": " << CellName(col, row) << " with " << CellName(col + dc, row + dr);
                    EXPECT_EQ(probe.MakesLine(col, row, col + dc, row + dr), game.first + game.second > 0)
                        << name << ": " << CellName(col, row) << " with " << CellName(col + dc, row + dr);
                    lines += game.first + game.second > 0 ? 1 : 0;
                }
            }
        }
        // Two searches that both find nothing would agree on every swap, so a board must make at
        // least one line to count as evidence.
        EXPECT_GT(lines, 0) << name << " makes no line, so it shows nothing";
    }
};

TEST_F(LineProbeTest, AgreesWithTheGameOnSpecialsHolesAndPiecesBeingCleared) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool onlyNewPieces = false; // the board's onlyCrumble
    };
    const Case cases[] = {
        {"plain runs, both axes", {"0 0 1 0 2", "1 2 0 3 4", "0 1 0 2 2", "3 0 4 1 2", "0 3 0 0 4"}},
        {"a column and a row both standing after the swap",
         {"1 0 2 3 4", "1 0 3 4 5", "0 1 0 0 2", "1 2 3 4 5", "2 3 4 5 0"}},
        {"stripes and packages count, bombs and ingredients do not",
         {"0h 0 1 B 1", "2 3 0 1 1", "0v 4 0p I 2", "0 B 2 2 I", "3 0 4 2 5"}},
        {"holes and empty cells break runs",
         {"0 # 0 0 1", "1 0 2 3 0", "0 . 0 1 0", "2 0 # 0 3", "0 4 0 0 5"}},
        {"pieces being cleared break runs",
         {"0 0x 1 0 0", "1 2 0 3 4", "0x 1 0 0 2", "3 0 4 1 0", "0 3 0n 0 4"}},
        {"only newly dropped pieces count",
         {"0n 0n 1 0n 2", "1 2 0n 3 4", "0 1 0n 2 2", "3 0 4 1 2", "0n 3 0 0n 4"},
         true},
    };
    // One probe read again for every board, as the simulator keeps one, by the board check's walk.
    LineProbe kept;
    int sound = 0;
    for (const Case& c : cases) {
        SetBoard(c.rows);
        // Set before the probe is built and before the game's search runs, so both judge the board
        // under the same setting.
        director->onlyCrumble = c.onlyNewPieces;
        ExpectProbeMatchesGame(LineProbe(*director), c.name);
        // The board check fills `kept` as it walks the cells. Its answers are compared only when
        // the walk reports no violation, and since one probe serves all boards, leftovers from the
        // previous board would show up here.
        if (FirstBoardViolation(*director, &kept).empty()) {
            ++sound;
            ExpectProbeMatchesGame(kept, std::string(c.name) + ", read by the board check");
        }
    }
    // Guards the branch above: if most boards were rejected, the shared probe would hardly be
    // tested and the test would still pass.
    EXPECT_GE(sound, 3) << "too few sound boards to show the board check's read";
}

TEST_F(LineProbeTest, TellsWhetherASwapMakesALineAsTheGameDoesOnRandomBoards) {
    // Few colours, so that lines of every shape and length stand before and after swaps; now and
    // then a bomb, a stripe, a piece being cleared or a hole-like empty cell among them.
    const int side = 9;
    std::vector<std::string> rows(side, std::string());
    for (std::string& row : rows) {
        for (int col = 0; col < side; ++col) {
            // Builds rows of nine zeros, so every cell starts with a piece that the loop below can
            // rewrite.
            row += col == 0 ? "0" : " 0";
        }
    }
    SetBoard(rows);
    // A fixed seed gives the same boards on each run, so the board number in a failure message is
    // enough to find it again.
    Random random(17);
    int boards = 0;
    int lines = 0;
    for (; boards < 60; ++boards) {
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                VegetablesCandyItems* piece = director->ObtainDrum(col, row, false)->Piece();
                ASSERT_NE(piece, nullptr);
                // The pieces are reused from board to board, so the flag is cleared before the new
                // token is applied.
                piece->breakable = false;
                const int draw = random.Range(0, 40);
                std::string token = draw == 0 ? "B" : std::to_string(random.Range(0, 4));
                // Draw 0 has already made a bomb and gets no suffix. Draw 1 adds a stripe and draw
                // 2 the mark of a piece being cleared, so colour 3 with draw 1 becomes "3h"; other
                // draws stay plain.
                token += draw == 1 ? "h" : draw == 2 ? "x" : "";
                ApplyToken(*piece, token);
            }
        }
        // Built only after the last token is applied, so it reads the finished board.
        const LineProbe probe(*director);
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    Drums* a = director->ObtainDrum(col, row, false);
                    Drums* b = director->ObtainDrum(col + dc, row + dr, false);
                    if (b == nullptr) {
                        continue;
                    }
                    auto game = LinesAfterSwap(*a, *b);
                    const bool makes = game.first + game.second > 0;
                    lines += makes ? 1 : 0;
                    ASSERT_EQ(probe.MakesLine(col, row, col + dc, row + dr), makes)
                        << "board " << boards << ": " << CellName(col, row) << " with "
                        << CellName(col + dc, row + dr);
                }
            }
        }
    }
    // `boards` is 60 once the loop ends, so more than 600 swaps must have made a line.
    EXPECT_GT(lines, boards * 10) << "the boards make too few lines to show anything";
}

TEST_F(LineProbeTest, TellsWhichCellsHoldAPieceASwapMayMove) {
    SetBoard({"0 # 1 B", ". 2 I 3", "0h 1 0 2"});
    director->ObtainDrum(1, 2, false)->typeOrder = DrumTypeOrder::WIRECHUNK; // a caged piece
    const LineProbe probe(*director);
    for (int row = 0; row < director->mostRows; ++row) {
        for (int col = 0; col < director->mostColumns; ++col) {
            const Drums* cell = director->ObtainDrum(col, row, false);
            const VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            const LineProbe::SwapCell& seen = probe.At(col, row);
            // The test for a piece comes first and also covers a missing cell, so CanGoOut is not
            // called through a null pointer.
            EXPECT_EQ(seen.movable, piece != nullptr && cell->CanGoOut()) << CellName(col, row);
            // The kind is compared for movable cells only; nothing is expected of it elsewhere.
            if (seen.movable) {
                EXPECT_EQ(seen.kind, piece->atAMomentType) << CellName(col, row);
            }
        }
    }
    // Fixed answers beside the computed ones: cell (1, 2) holds an ordinary piece of colour 1, and
    // the cage alone makes it immovable. The bomb at (3, 0) and the stripe at (0, 2) must keep
    // their kinds.
    EXPECT_FALSE(probe.At(1, 2).movable);
    EXPECT_EQ(probe.At(3, 0).kind, VegetablesItem::BOMB);
    EXPECT_EQ(probe.At(0, 2).kind, VegetablesItem::HORIZONTAL_STRIPPED);
}

} // namespace
} // namespace qf
