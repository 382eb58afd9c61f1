#include "level/SwapProbe.h"

#include "level/Drums.h"
#include "level/Level_Director.h"

namespace qf {

std::pair<std::size_t, std::size_t> LinesAfterSwap(Drums& a, Drums& b) {
    std::swap(a.candyVegItem, b.candyVegItem);
    std::pair<std::size_t, std::size_t> sizes{
        a.DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).size(),
        b.DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).size()};
    std::swap(a.candyVegItem, b.candyVegItem);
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
