/*
 * Decides by a breadth-first search over a level's grid whether an ingredient could travel from a
 * cell above the bottom row to one where it leaves the board. Exits are marked first, then the
 * arrival cells seed the queue, and the search stops at the first exit it takes out. Whether a
 * swap would really make a line is not examined, so a reachable exit means possible, not
 * guaranteed.
 */
#include "app/sim/IngredientExits.h"

#include <deque>

namespace qf {

namespace {

bool IsHole(const PizzaCandyBoxBlock& block) {
    return block.brick == DrumTypeOrder::NONE;
}

// The board builder applies an overlay only on floors 1, 2 and 5.
bool IsWall(const PizzaCandyBoxBlock& block) {
    bool overlaid = block.brick == DrumTypeOrder::CLEAR || block.brick == DrumTypeOrder::CHUNK ||
                    block.brick == DrumTypeOrder::DOUBLECHUNK;
    return overlaid && block.barrier == DrumTypeOrder::UNBREAKABLECHUNK;
}

} // namespace

IngredientExits FindIngredientExits(const LevelFields& fields) {
    const int columns = fields.mostColumns;
    const int rows = fields.mostRows;
    IngredientExits exits;
    if (columns <= 0 || rows <= 0 ||
        fields.levelDrumFile.size() != static_cast<std::size_t>(columns * rows)) {
        // An empty or mismatched grid gives zero columns, zero cells and unreachable; the index
        // arithmetic below relies on this check.
        return exits;
    }
    auto at = [&](int c, int r) -> const PizzaCandyBoxBlock& {
        return fields.levelDrumFile[static_cast<std::size_t>(c + r * columns)];
    };
    auto passable = [&](int c, int r) {
        return c >= 0 && c < columns && r >= 0 && r < rows && !IsHole(at(c, r)) && !IsWall(at(c, r));
    };

    std::vector<char> isExit(static_cast<std::size_t>(columns * rows), 0);
    for (int c = 0; c < columns; ++c) {
        // The scan climbs past trailing holes to the first real cell. If that is a wall, the
        // column has no exit, even with open cells above it.
        for (int r = rows - 1; r >= 0; --r) {
            if (!IsHole(at(c, r))) {
                if (!IsWall(at(c, r))) {
                    isExit[static_cast<std::size_t>(c + r * columns)] = 1;
                    ++exits.exitColumns;
                }
                break;
            }
        }
    }

    std::vector<char> seen(isExit.size(), 0);
    std::deque<int> open;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (passable(c, r)) {
                ++exits.arrivalCells;
                // Cells are marked when queued, so none is queued twice and the search ends.
                seen[static_cast<std::size_t>(c + r * columns)] = 1;
                open.push_back(c + r * columns);
            }
        }
    }
    auto visit = [&](int c, int r) {
        if (passable(c, r) && !seen[static_cast<std::size_t>(c + r * columns)]) {
            seen[static_cast<std::size_t>(c + r * columns)] = 1;
            open.push_back(c + r * columns);
        }
    };
    while (!open.empty()) {
        int index = open.front();
        open.pop_front();
        if (isExit[static_cast<std::size_t>(index)]) {
            exits.reachable = true;
            break;
        }
        int c = index % columns;
        int r = index / columns;
        // Falling skips a run of holes and lands on the first cell below it.
        int below = r + 1;
        // If the holes run to the bottom, below equals rows and visit rejects it.
        while (below < rows && IsHole(at(c, below))) {
            ++below;
        }
        visit(c, below);
        visit(c - 1, r + 1);
        visit(c + 1, r + 1);
        // Swaps move an ingredient to any neighbour, upwards included.
        visit(c - 1, r);
        visit(c + 1, r);
        visit(c, r - 1);
        visit(c, r + 1);
    }
    return exits;
}

} // namespace qf
