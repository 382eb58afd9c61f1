#pragma once
// The board's cells as a grid of `columns` by `rows`, stored row by row from the top: the cell
// lookups and walks that need nothing else of the level. A view over the level controller's cells
// and shape, made afresh where it is used (Level_Director::Grid); like the cell pointers it hands
// out it is valid for the current step only, as the board can be rebuilt in the next.

#include "level/Drums.h"
#include "platform/Handle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qf {

class BoardGrid {
public:
    BoardGrid(const std::vector<Ref<Drums>>& cells, int columns, int rows)
        : drumsArray(&cells), mostColumns(columns), mostRows(rows) {}

    int Columns() const { return mostColumns; }
    int Rows() const { return mostRows; }
    const std::vector<Ref<Drums>>& Cells() const { return *drumsArray; }

    // Outside the grid: clamped to the nearest edge cell with `safe`, else nullptr.
    Drums* ObtainDrum(int col, int row, bool safe) const {
        if (mostColumns <= 0 || mostRows <= 0) {
            return nullptr;
        }
        if (safe) {
            col = col < 0 ? 0 : col >= mostColumns ? mostColumns - 1 : col;
            row = row < 0 ? 0 : row >= mostRows ? mostRows - 1 : row;
        } else if (col < 0 || row < 0 || col >= mostColumns || row >= mostRows) {
            return nullptr;
        }
        return DrumOnGrid(col, row);
    }
    // The cell at a place known to be on the grid (0 <= col < columns, 0 <= row < rows): ObtainDrum
    // without the edge checks, for walks over the whole grid.
    Drums* DrumOnGrid(int col, int row) const {
        auto index = static_cast<std::size_t>(col + row * mostColumns);
        return index < drumsArray->size() ? (*drumsArray)[index].Get() : nullptr;
    }
    // Every cell of the grid, row by row from the top, as the cells are stored; so the walk is a
    // plain pass over the stored handles. `visit` must not rebuild the board.
    template <class Visit>
    void ForEachDrum(Visit visit) const {
        const std::size_t cells = std::min(drumsArray->size(), GridSize());
        for (std::size_t i = 0; i < cells; ++i) {
            if (Drums* cell = (*drumsArray)[i].Get()) {
                visit(*cell);
            }
        }
    }
    // Every cell, columns left to right and each column from the bottom row up: the order the turn
    // moves pieces in. `visit` must not rebuild the board.
    template <class Visit>
    void ForEachDrumBottomUp(Visit visit) const {
        const std::size_t columns = mostColumns > 0 ? static_cast<std::size_t>(mostColumns) : 0;
        const std::size_t cells = GridSize();
        for (std::size_t col = 0; col < columns; ++col) {
            // Unsigned: the index passes below zero by wrapping round past every cell.
            for (std::size_t i = cells - columns + col; i < cells; i -= columns) {
                if (i < drumsArray->size()) {
                    if (Drums* cell = (*drumsArray)[i].Get()) {
                        visit(*cell);
                    }
                }
            }
        }
    }
    std::size_t GridSize() const {
        return mostColumns > 0 && mostRows > 0
                   ? static_cast<std::size_t>(mostColumns) * static_cast<std::size_t>(mostRows)
                   : 0;
    }

private:
    const std::vector<Ref<Drums>>* drumsArray;
    int mostColumns;
    int mostRows;
};

} // namespace qf
