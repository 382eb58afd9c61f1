#include "level/BoardInvariants.h"

#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "platform/World.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

namespace qf {

namespace {

std::string CellText(int col, int row) {
    std::string text(1, '(');
    text.append(std::to_string(col)).append(1, ',').append(std::to_string(row)).append(1, ')');
    return text;
}

// Joins the parts; appended one by one, which also keeps g++ 12's -O3 overlap warning quiet.
std::string Say(std::initializer_list<std::string> parts) {
    std::string text;
    for (const auto& part : parts) {
        text.append(part);
    }
    return text;
}

bool Lines(const VegetablesCandyItems* piece) {
    return piece != nullptr && !piece->breakable && piece->atAMomentType != VegetablesItem::BOMB &&
           piece->atAMomentType != VegetablesItem::INGREDIENT;
}

} // namespace

std::string FirstBoardViolation(const Level_Director& director, LineProbe* sameBoard) {
    const int columns = std::max(director.mostColumns, 0);
    const int rows = std::max(director.mostRows, 0);
    // The piece each cell has been checked to hold, by cell; null for the cells not reached yet.
    // Kept from call to call, as the simulator checks after every turn.
    thread_local std::vector<const VegetablesCandyItems*> taken;
    taken.assign(static_cast<std::size_t>(columns * rows), nullptr);
    // The colour a line would count each taken piece as, kNoLine for a cell no line runs through.
    constexpr int kNoLine = std::numeric_limits<int>::min();
    thread_local std::vector<int> colours;
    colours.assign(taken.size(), kNoLine);
    // While every cell sits where its column and row say, a piece is taken exactly when the cell it
    // points at took it (a taken piece points at its cell). A cell out of place needs the full search.
    bool cellsInPlace = true;
    auto isTaken = [&](const VegetablesCandyItems* piece) {
        if (!cellsInPlace) {
            return std::find(taken.begin(), taken.end(), piece) != taken.end();
        }
        // The cell that took a piece was the one it points at, and sits where its column and row say.
        const Drums* cell = Drums::Of(piece->drum);
        return cell != nullptr && static_cast<unsigned>(cell->column) < static_cast<unsigned>(columns) &&
               static_cast<unsigned>(cell->row) < static_cast<unsigned>(rows) &&
               taken[static_cast<std::size_t>(cell->column + cell->row * columns)] == piece;
    };
    const std::vector<SceneObject*>& tagged =
        director.GetWorld().FindAllWithTag(VegetablesCandyItems::kGroupTag);
    std::size_t takenCount = 0;
    bool allTakenListed = true;
    if (sameBoard != nullptr) {
        sameBoard->Begin(director);
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const Drums* cell = director.DrumOnGrid(col, row);
            if (cell == nullptr) {
                return Say({"cell ", CellText(col, row), " is missing"});
            }
            cellsInPlace = cellsInPlace && cell->column == col && cell->row == row;
            const VegetablesCandyItems* piece = cell->Piece();
            if (piece == nullptr) {
                continue;
            }
            if (cell->IsNone()) {
                return Say({"hole ", CellText(col, row), " holds a piece"});
            }
            // A handle names one object, so the piece points at this cell exactly when the handles
            // match. While the cells are in place such a piece is not taken yet: only this cell
            // could take it.
            const bool pointsHere = piece->drum.GetHandle() == cell->GetHandle();
            if (!(pointsHere && cellsInPlace) && isTaken(piece)) {
                return Say({"a piece is held by two cells, one of them ", CellText(col, row)});
            }
            if (!pointsHere) {
                return Say({"the piece in ", CellText(col, row), " points at another cell"});
            }
            if (piece->breakable) {
                return Say({"the piece in ", CellText(col, row), " is being cleared but still held"});
            }
            const auto i = static_cast<std::size_t>(col + row * columns);
            taken[i] = piece;
            ++takenCount;
            if (Lines(piece)) {
                colours[i] = piece->COLOR;
            }
            if (sameBoard != nullptr) {
                sameBoard->Take(col, row, *cell, *piece);
            }
        }
    }
    // Asked after the walk, so that reading one piece's object need not wait for the cells' reads.
    for (const VegetablesCandyItems* piece : taken) {
        allTakenListed = allTakenListed && (piece == nullptr || piece->Object().ListedIn(tagged));
    }
    // When every taken piece is listed and the list holds no more entries than there are taken
    // pieces, the list is the taken pieces and none is left out: the walk below would find nothing.
    const bool onlyTakenListed = tagged.size() == takenCount && allTakenListed;
    for (SceneObject* object : onlyTakenListed ? std::span<SceneObject* const>{} : std::span{tagged}) {
        const auto* piece = object->GetComponent<VegetablesCandyItems>();
        // A piece fading out of a regenerated board has left its cell for good and is only waiting
        // to be destroyed, like a piece being cleared.
        if (piece != nullptr && !piece->breakable && !isTaken(piece) &&
            !piece->IsRoutineRunning("SmoothBreakDownCorner")) {
            const Drums* cell = Drums::Of(piece->drum);
            return Say({"a live piece ",
                        cell != nullptr ? Say({"pointing at ", CellText(cell->column, cell->row)})
                                        : "without a cell",
                        " is held by no cell"});
        }
    }
    // Every cell is there by now, and each taken piece's colour, where a line would count it, is all
    // the line test needs.
    const auto side = static_cast<std::size_t>(columns);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const std::size_t i = static_cast<std::size_t>(col + row * columns);
            const int colour = colours[i];
            if (colour == kNoLine) {
                continue;
            }
            const bool across = col + 2 < columns && colours[i + 1] == colour && colours[i + 2] == colour;
            const bool down =
                !across && row + 2 < rows && colours[i + side] == colour && colours[i + 2 * side] == colour;
            if (across || down) {
                return Say({"a line of three ", across ? "across" : "down", " from ", CellText(col, row),
                            " is left"});
            }
        }
    }
    if (sameBoard != nullptr) {
        sameBoard->Finish();
    }
    return {};
}

} // namespace qf
