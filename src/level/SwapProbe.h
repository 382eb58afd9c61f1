#pragma once
// Looking at a swap before making it: the lines that exchanging the pieces of two neighbouring cells
// would leave at each of them. The cells are put back as they were. For bots, benchmarks and tests
// that look for moves; the hint engine has its own search, in its own order.

#include "pieces/VegetablesItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qf {

class Drums;
class Level_Director;
class VegetablesCandyItems;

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

    LineProbe() = default;
    explicit LineProbe(const Level_Director& director) { Read(director); }
    // Reads the board anew into the storage of the last read, so a probe kept across turns
    // allocates nothing once it has read a board of this size.
    void Read(const Level_Director& director);
    // Read in steps, for a caller already walking the board: Begin, then Take for each cell holding
    // a piece (in any order), then Finish; the same as Read once done.
    void Begin(const Level_Director& director);
    void Take(int col, int row, const Drums& cell, const VegetablesCandyItems& piece);
    void Finish();
    std::pair<std::size_t, std::size_t> LinesAfterSwap(int col, int row, int toCol, int toRow) const {
        if (!Inside(col, row) || !Inside(toCol, toRow)) {
            return {0, 0};
        }
        const std::size_t here = IndexOf(col, row);
        const std::size_t there = IndexOf(toCol, toRow);
        const int first = keys[here];
        const int second = keys[there];
        const std::ptrdiff_t towards = static_cast<std::ptrdiff_t>(there) - static_cast<std::ptrdiff_t>(here);
        if (first == second || (towards != 1 && towards != -1 && towards != stride && towards != -stride)) {
            return Exchanged(here, there);
        }
        // Neighbours of two colours: each cell's new line is made of runs that start beside it and
        // lead away from the other cell, which the swap leaves as they are.
        return {LineArriving(here, second, towards), LineArriving(there, first, -towards)};
    }
    // Whether the swap leaves a line at either cell: the same as LinesAfterSwap's sizes not both
    // being 0, and for a cell and its right or lower neighbour read off bit masks in a few steps.
    bool MakesLine(int col, int row, int toCol, int toRow) const {
        const bool right = toCol == col + 1 && toRow == row;
        const bool down = toCol == col && toRow == row + 1;
        if (!masksReady || !(right || down) || !Inside(col, row) || !Inside(toCol, toRow)) {
            auto [here, there] = LinesAfterSwap(col, row, toCol, toRow);
            return here + there > 0;
        }
        const auto& lines = right ? lineSwapsRight : lineSwapsDown;
        return (lines[static_cast<std::size_t>(row)] & Bit(col)) != 0;
    }
    // The cell at a column and row inside the board.
    const SwapCell& At(int col, int row) const {
        return swapCells[static_cast<std::size_t>(col + row * columns)];
    }

private:
    // The colour a line through the cell can be made of, or kNoLine (no cell, no piece, or a piece
    // no line counts: a colour bomb, an ingredient, one being cleared).
    static constexpr int kNoLine = -0x7fffffff;
    bool Inside(int col, int row) const {
        return static_cast<unsigned>(col) < static_cast<unsigned>(columns) &&
               static_cast<unsigned>(row) < static_cast<unsigned>(rows);
    }
    std::size_t IndexOf(int col, int row) const {
        return static_cast<std::size_t>(col + 1 + (row + 1) * stride);
    }
    // The lines through both cells once their keys are exchanged, found by exchanging them in place
    // and putting them back: for cells of one colour, or cells that are not neighbours.
    std::pair<std::size_t, std::size_t> Exchanged(std::size_t here, std::size_t there) const;
    // The size of the line through `cell` once `colour` is put there by a swap with the neighbour
    // `cell + fromNeighbour`, whose own key differs from `colour`; 0 for none. With fromNeighbour 0
    // it is the line through the cell as the keys stand. The column is taken first and wins when
    // it makes a line, as the game's search does.
    std::size_t LineArriving(std::size_t cell, int colour, std::ptrdiff_t fromNeighbour) const {
        if (colour == kNoLine) {
            return 0;
        }
        const int* const at = keys.data() + cell;
        // A line needs a key of the colour right beside the cell, on a side other than the one the
        // colour comes from; most swaps have none, and this tells so without walking a run.
        auto beside = [&](std::ptrdiff_t step) { return step != fromNeighbour && at[step] == colour; };
        if (!beside(-stride) && !beside(stride) && !beside(-1) && !beside(1)) {
            return 0;
        }
        // The run beside `cell` in one direction, unless that is where the colour comes from; the
        // border holds kNoLine, so every run stops inside the grid.
        auto run = [&](std::ptrdiff_t step) -> std::size_t {
            std::size_t length = 0;
            if (step != fromNeighbour) {
                for (const int* key = at + step; *key == colour; key += step) {
                    ++length;
                }
            }
            return length;
        };
        const std::size_t vertical = 1 + run(-stride) + run(stride);
        if (vertical >= 3) {
            return vertical;
        }
        const std::size_t horizontal = 1 + run(-1) + run(1);
        return horizontal >= 3 ? horizontal : 0;
    }

    // The masks are by row, a bit for each column shifted by kMaskMargin, so that a run of bits can
    // be shifted across the board's edges without losing any.
    static constexpr int kMostColours = 16; // colours 0 to 15
    static constexpr int kMostRows = 28;
    static constexpr int kMaskMargin = 2;
    static constexpr int kPaddedRows = kMostRows + 2 * kMaskMargin;
    static std::uint32_t Bit(int col) { return std::uint32_t{1} << (col + kMaskMargin); }
    void BuildMasks();

    int columns = 0;
    int rows = 0;
    int stride = 0;           // a row of keys: the board's columns and a border cell on either side
    bool onlyCrumble = false; // the board's own flag: only new pieces make lines
    // The board's keys inside a one-cell border of kNoLine, so that a run ends without a bounds
    // test. Exchanged in place while a swap is probed, and put back.
    mutable std::vector<int> keys;
    std::vector<SwapCell> swapCells; // by column and row, without the border
    // By row, the cells whose swap with the right or the lower neighbour leaves a line. Not ready on
    // a board too wide or tall for them, or with colours out of their range: MakesLine then asks
    // LinesAfterSwap.
    bool masksReady = false;
    // Each colour's cells by row, the colours being the pieces' own small numbers, set as the pieces
    // are taken; two empty rows above and below let the row arithmetic run to the board's edges.
    // Only while the board fits the masks and every colour is in their range.
    bool cellsFit = false;
    int colourCount = 0; // the colours below it have cells set
    std::array<std::uint32_t, kMostColours * kPaddedRows> colourCells{};
    std::array<std::uint32_t, kMostRows> lineSwapsRight{};
    std::array<std::uint32_t, kMostRows> lineSwapsDown{};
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
// The swap making the longest lines, rows from the bottom (its cascades score more), among those the
// game lets stand; nothing when the board has none. How a quick player picks a move.
std::optional<ProbedSwap> LongestLineSwap(const Level_Director& director);

} // namespace qf
