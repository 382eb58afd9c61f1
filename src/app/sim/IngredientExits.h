#pragma once
// Whether ingredients can ever leave a board read from a level text. An ingredient leaves from the
// lowest cell of a column that is not a hole; it is made from a new piece above the bottom row and
// moves by falling (across holes), sliding diagonally and swaps that make a line. Unbreakable
// blocks never go away; stiff and spreading blocks break, so they are counted as passable.

#include "rules/LevelFields.h"

namespace qf {

struct IngredientExits {
    // Columns whose lowest non-hole cell can hold a piece.
    int exitColumns = 0;
    // Cells above the bottom row where an ingredient can appear.
    int arrivalCells = 0;
    // An exit cell can be reached from an arrival cell.
    bool reachable = false;
};

IngredientExits FindIngredientExits(const LevelFields& fields);

} // namespace qf
