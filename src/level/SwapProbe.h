#pragma once
// Looking at a swap before making it: the lines that exchanging the pieces of two neighbouring cells
// would leave at each of them. The cells are put back as they were. For bots, benchmarks and tests
// that look for moves; the hint engine has its own search, in its own order.

#include "pieces/VegetablesItem.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace qf {

class Drums;
class Level_Director;

// The sizes of the lines through `a` and through `b` once their pieces are exchanged (0 where none).
std::pair<std::size_t, std::size_t> LinesAfterSwap(Drums& a, Drums& b);

// The board as the line search sees it, read once, so that many swaps can be probed without
// touching a piece: LinesAfterSwap(col, row, toCol, toRow) gives what LinesAfterSwap on those two
// cells gives. Valid until a piece moves, changes or goes; owned by the caller.
class LineProbe {
public:
    // What a swap needs to know of a cell besides its colour.
    struct SwapCell {
        bool movable = false; // holds a piece that a swap may move (one not caged)
        VegetablesItem kind = VegetablesItem::NONE;
    };

    explicit LineProbe(const Level_Director& director);
    std::pair<std::size_t, std::size_t> LinesAfterSwap(int col, int row, int toCol, int toRow) const;
    // The cell at a column and row inside the board.
    const SwapCell& At(int col, int row) const {
        return swapCells[static_cast<std::size_t>(col + row * columns)];
    }

private:
    // The colour a line through the cell can be made of, or kNoLine (no cell, no piece, or a piece
    // no line counts: a colour bomb, an ingredient, one being cleared).
    static constexpr int kNoLine = -0x7fffffff;
    std::size_t IndexOf(int col, int row) const {
        return static_cast<std::size_t>(col + 1 + (row + 1) * stride);
    }
    // The size of the line through the key at `cell` (an index into `keys`), 0 for none.
    std::size_t LineThrough(std::size_t cell) const;

    int columns = 0;
    int rows = 0;
    int stride = 0; // a row of keys: the board's columns and a border cell on either side
    // The board's keys inside a one-cell border of kNoLine, so that a run ends without a bounds
    // test. Exchanged in place while a swap is probed, and put back.
    mutable std::vector<int> keys;
    std::vector<SwapCell> swapCells; // by column and row, without the border
};

struct ProbedSwap {
    int col = 0;
    int row = 0;
    int toCol = 0;
    int toRow = 0;
};

// The first swap with a right or lower neighbour, rows from the top and columns from the left, that
// makes a line and that the game lets stand (no caged piece); nothing when the board has none.
std::optional<ProbedSwap> FirstLineSwap(const Level_Director& director);

} // namespace qf
