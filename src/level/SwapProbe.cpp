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

LineProbe::LineProbe(const Level_Director& director)
    : columns(std::max(director.mostColumns, 0)), rows(std::max(director.mostRows, 0)), stride(columns + 2),
      keys(static_cast<std::size_t>(stride * (rows + 2)), kNoLine),
      swapCells(static_cast<std::size_t>(columns * rows)) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const Drums* cell = director.DrumOnGrid(col, row);
            const VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            if (piece == nullptr) {
                continue;
            }
            swapCells[static_cast<std::size_t>(col + row * columns)] = {cell->CanGoOut(),
                                                                        piece->atAMomentType};
            // The same test Drums::DetectMoreContest applies to every piece of a run.
            if (piece->breakable || piece->atAMomentType == VegetablesItem::BOMB ||
                piece->atAMomentType == VegetablesItem::INGREDIENT ||
                (director.onlyCrumble && !piece->justCreatedVegetables)) {
                continue;
            }
            keys[IndexOf(col, row)] = piece->COLOR;
        }
    }
}

std::size_t LineProbe::LineThrough(std::size_t cell) const {
    // The border around the board holds kNoLine, so every run stops inside the key grid.
    const int* const at = keys.data() + cell;
    const int colour = *at;
    if (colour == kNoLine) {
        return 0;
    }
    auto run = [&](std::ptrdiff_t step) {
        std::size_t length = 0;
        for (const int* key = at + step; *key == colour; key += step) {
            ++length;
        }
        return length;
    };
    // The column is searched first and wins when it makes a line; the row is searched only when not.
    const std::size_t vertical = 1 + run(-stride) + run(stride);
    if (vertical >= 3) {
        return vertical;
    }
    const std::size_t horizontal = 1 + run(-1) + run(1);
    return horizontal >= 3 ? horizontal : 0;
}

std::pair<std::size_t, std::size_t> LineProbe::Exchanged(std::size_t here, std::size_t there) const {
    std::swap(keys[here], keys[there]);
    std::pair<std::size_t, std::size_t> sizes{LineThrough(here), LineThrough(there)};
    std::swap(keys[here], keys[there]);
    return sizes;
}

std::optional<ProbedSwap> FirstLineSwap(const Level_Director& director) {
    for (int row = 0; row < director.mostRows; ++row) {
        for (int col = 0; col < director.mostColumns; ++col) {
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                Drums* a = director.ObtainDrum(col, row, false);
                Drums* b = director.ObtainDrum(col + dc, row + dr, false);
                // A caged piece (a wire cell) cannot be swapped either way.
                if (a == nullptr || b == nullptr || a->Piece() == nullptr || b->Piece() == nullptr ||
                    !a->CanGoOut() || !b->CanGoOut()) {
                    continue;
                }
                auto [here, there] = LinesAfterSwap(*a, *b);
                if (here + there > 0) {
                    return ProbedSwap{col, row, col + dc, row + dr};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace qf
