#include "level/SwapProbe.h"

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"

#include <algorithm>

namespace qf {

std::pair<std::size_t, std::size_t> LinesAfterSwap(Drums& a, Drums& b) {
    std::swap(a.candyVegItem, b.candyVegItem);
    std::pair<std::size_t, std::size_t> sizes{
        a.DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).size(),
        b.DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).size()};
    std::swap(a.candyVegItem, b.candyVegItem);
    return sizes;
}

void LineProbe::Read(const Level_Director& director) {
    Begin(director);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const Drums* cell = director.DrumOnGrid(col, row);
            const VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            if (piece != nullptr) {
                Take(col, row, *cell, *piece);
            }
        }
    }
    Finish();
}

void LineProbe::Begin(const Level_Director& director) {
    columns = std::max(director.mostColumns, 0);
    rows = std::max(director.mostRows, 0);
    stride = columns + 2;
    onlyCrumble = director.onlyCrumble;
    keys.assign(static_cast<std::size_t>(stride * (rows + 2)), kNoLine);
    swapCells.assign(static_cast<std::size_t>(columns * rows), SwapCell{});
    masksReady = false;
    lineSwapsRight.fill(0);
    lineSwapsDown.fill(0);
    // Only the colours the last read saw have bits to clear.
    std::fill_n(colourCells.begin(), colourCount * kPaddedRows, std::uint32_t{0});
    colourCount = 0;
    cellsFit = columns + 2 * kMaskMargin <= 32 && rows <= kMostRows;
}

void LineProbe::Take(int col, int row, const Drums& cell, const VegetablesCandyItems& piece) {
    swapCells[static_cast<std::size_t>(col + row * columns)] = {cell.CanGoOut(), piece.atAMomentType};
    // The same test Drums::DetectMoreContest applies to every piece of a run.
    if (piece.breakable || piece.atAMomentType == VegetablesItem::BOMB ||
        piece.atAMomentType == VegetablesItem::INGREDIENT || (onlyCrumble && !piece.justCreatedVegetables)) {
        return;
    }
    const int key = piece.COLOR;
    keys[IndexOf(col, row)] = key;
    if (key < 0 || key >= kMostColours) {
        cellsFit = false; // no masks for colours out of their range: MakesLine asks LinesAfterSwap
    } else if (cellsFit) {
        colourCount = std::max(colourCount, key + 1);
        colourCells[static_cast<std::size_t>(key * kPaddedRows + row + kMaskMargin)] |= Bit(col);
    }
}

void LineProbe::Finish() {
    BuildMasks();
}

void LineProbe::BuildMasks() {
    if (!cellsFit) {
        return;
    }
    const std::array<std::uint32_t, kMostColours* kPaddedRows>& cells = colourCells;
    // A swap of two colours leaves a line where a colour, put in a cell by the swap, makes one
    // without the cell it came from; a swap of one colour changes nothing, so it leaves a line only
    // where one stands already. Bit p of (m >> 1) tells of column p + 1, of (m << 1) of column p - 1.
    const auto size = static_cast<std::size_t>(rows);
    std::array<std::uint32_t, 2 * kMostRows> twoColours{}; // right swaps, then down swaps
    std::array<std::uint32_t, 2 * kMostRows> oneColour{};
    std::array<std::uint32_t, kMostRows + 1> onLine{}; // the cells of lines standing now
    for (int colour = 0; colour < colourCount; ++colour) {
        const std::uint32_t* rowsOf = &cells[static_cast<std::size_t>(colour * kPaddedRows + kMaskMargin)];
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* m = rowsOf + row; // m[0] this row, m[-1] the row above, m[1] below
            const std::uint32_t here = m[0];
            if ((here | m[1]) == 0) {
                continue;
            }
            const auto r = static_cast<std::size_t>(row);
            const std::uint32_t column = (m[-1] & m[-2]) | (m[-1] & m[1]) | (m[1] & m[2]);
            const std::uint32_t twoRight = (here >> 1) & (here >> 2);
            const std::uint32_t twoLeft = (here << 1) & (here << 2);
            const std::uint32_t across = twoRight | twoLeft | ((here << 1) & (here >> 1));
            // Right swaps of this row: this colour moving right from its cell, or left into it.
            twoColours[r] |= (here & ((column | twoRight) >> 1)) | ((here >> 1) & (column | twoLeft));
            oneColour[r] |= here & (here >> 1);
            // Down swaps: this colour moving down into this row, or up into it from the row below.
            if (row > 0) {
                twoColours[size + r - 1] |= m[-1] & (across | (m[1] & m[2]));
            }
            twoColours[size + r] |= m[1] & (across | (m[-1] & m[-2]));
            oneColour[size + r] |= here & m[1];
            const std::uint32_t startsAcross = here & (here >> 1) & (here >> 2);
            onLine[r] |= startsAcross | (startsAcross << 1) | (startsAcross << 2) | (here & m[1] & m[2]) |
                         (m[-1] & here & m[1]) | (m[-2] & m[-1] & here);
        }
    }
    for (std::size_t r = 0; r < size; ++r) {
        const std::uint32_t right = oneColour[r];
        const std::uint32_t down = oneColour[size + r];
        lineSwapsRight[r] = (twoColours[r] & ~right) | (right & (onLine[r] | (onLine[r] >> 1)));
        lineSwapsDown[r] = (twoColours[size + r] & ~down) | (down & (onLine[r] | onLine[r + 1]));
    }
    masksReady = true;
}

std::pair<std::size_t, std::size_t> LineProbe::Exchanged(std::size_t here, std::size_t there) const {
    std::swap(keys[here], keys[there]);
    std::pair<std::size_t, std::size_t> sizes{LineArriving(here, keys[here], 0),
                                              LineArriving(there, keys[there], 0)};
    std::swap(keys[here], keys[there]);
    return sizes;
}

namespace {

// Calls `visit(swap, lengths)` for every swap with a right or lower neighbour that makes a line and
// that the game lets stand (a caged piece, in a wire cell, cannot be swapped either way), rows from
// the top or from the bottom; stops when `visit` says so.
template <class Visit>
void VisitLineSwaps(const Level_Director& director, bool fromTheBottom, Visit visit) {
    for (int r = 0; r < director.mostRows; ++r) {
        const int row = fromTheBottom ? director.mostRows - 1 - r : r;
        for (int col = 0; col < director.mostColumns; ++col) {
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                Drums* a = director.ObtainDrum(col, row, false);
                Drums* b = director.ObtainDrum(col + dc, row + dr, false);
                if (a == nullptr || b == nullptr || a->Piece() == nullptr || b->Piece() == nullptr ||
                    !a->CanGoOut() || !b->CanGoOut()) {
                    continue;
                }
                auto [here, there] = LinesAfterSwap(*a, *b);
                if (here + there > 0 && !visit(ProbedSwap{col, row, col + dc, row + dr}, here + there)) {
                    return;
                }
            }
        }
    }
}

} // namespace

std::optional<ProbedSwap> FirstLineSwap(const Level_Director& director) {
    std::optional<ProbedSwap> first;
    VisitLineSwaps(director, false, [&](const ProbedSwap& swap, std::size_t) {
        first = swap;
        return false;
    });
    return first;
}

std::optional<ProbedSwap> LongestLineSwap(const Level_Director& director) {
    std::optional<ProbedSwap> best;
    std::size_t bestLength = 0;
    VisitLineSwaps(director, true, [&](const ProbedSwap& swap, std::size_t length) {
        if (length > bestLength) {
            bestLength = length;
            best = swap;
        }
        return true;
    });
    return best;
}

} // namespace qf
