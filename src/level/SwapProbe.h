#pragma once
// Looking at a swap before making it: the lines that exchanging the pieces of two neighbouring cells
// would leave at each of them. The cells are put back as they were. For bots, benchmarks and tests
// that look for moves; the hint engine has its own search, in its own order.

#include <cstddef>
#include <optional>
#include <utility>

namespace qf {

class Drums;
class Level_Director;

// The sizes of the lines through `a` and through `b` once their pieces are exchanged (0 where none).
std::pair<std::size_t, std::size_t> LinesAfterSwap(Drums& a, Drums& b);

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
