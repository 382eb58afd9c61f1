#pragma once
// Whether a level is limited by moves or by seconds (first value of the level text's LIMIT line).

namespace qf {

enum class MoveAndTimeLimit : int {
    MOVES = 0,
    TIME = 1,
};

} // namespace qf
