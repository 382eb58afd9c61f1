#pragma once
// The kind of a level target, as written in the level text's MODE line and in target lists.

namespace qf {

enum class Aim : int {
    SCORE = 0,
    RECEIVEVEGETABLES = 1,
    INGREDIENT = 2,
    CHUNKS = 3,
};

} // namespace qf
