// Run detection from a cell and the board scan built on it, and the level controller's and the
// cells' names for them.

#include "level/LineScan.h"

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/CountedCollection.h"
#include "pieces/VegetablesCandyItems.h"

#include <algorithm>
#include <limits>

namespace qf {

namespace {

// Whether a run may hold the piece at all, whatever its colour.
bool CountsInRuns(const VegetablesCandyItems& piece, bool onlyCrumble) {
    if (piece.breakable) {
        return false;
    }
    if (piece.atAMomentType == VegetablesItem::BOMB || piece.atAMomentType == VegetablesItem::INGREDIENT) {
        return false;
    }
    return !onlyCrumble || piece.justCreatedVegetables;
}

// The colour of a cell in the line scan's board read whose piece no run counts (or that has none).
constexpr int kNoRun = std::numeric_limits<int>::min();

// The colour a run through the cell's piece is made of: kNoRun when the cell has no piece, is not
// one of `board`'s cells, or holds a piece no run counts.
int RunColour(const Drums& cell, const VegetablesCandyItems* piece, Handle board, bool onlyCrumble) {
    return piece != nullptr && cell.director.GetHandle() == board && CountsInRuns(*piece, onlyCrumble)
               ? piece->COLOR
               : kNoRun;
}

bool Countable(const VegetablesCandyItems& piece, int colour, const CountedCollection& counted,
               bool onlyCrumble) {
    return piece.COLOR == colour && CountsInRuns(piece, onlyCrumble) && !counted.Contains(piece);
}

} // namespace

CountedCollection& LineScan::DetectMoreContest(const Board* board, const Drums& from, int spriteColour,
                                               CountedCollection& countedDrums, DetectIndividual individual) {
    bool onlyCrumble = board != nullptr && board->onlyCrumble;
    auto take = [&](const Drums& cell) {
        VegetablesCandyItems* piece = cell.Piece();
        if (piece == nullptr || !Countable(*piece, spriteColour, countedDrums, onlyCrumble)) {
            return false;
        }
        countedDrums.Add(*piece);
        return true;
    };
    if (!take(from) || board == nullptr) {
        return countedDrums;
    }
    int dc = individual == DetectIndividual::HORRIZONTALROW ? 1 : 0;
    int dr = individual == DetectIndividual::VERTICALCOLUMN ? 1 : 0;
    if (dc == 0 && dr == 0) {
        return countedDrums;
    }
    // The run in the order it is counted: outwards to the left (or up) first, then to the right
    // (or down), each side until a piece that does not count.
    for (int sign : {-1, 1}) {
        for (int step = 1;; ++step) {
            Drums* next =
                board->grid.ObtainDrum(from.column + sign * dc * step, from.row + sign * dr * step, false);
            if (next == nullptr || !take(*next)) {
                break;
            }
        }
    }
    return countedDrums;
}

std::vector<VegetablesCandyItems*> LineScan::DetectAllOverContest(const Board& board, const Drums& from,
                                                                  DetectIndividual individual, int contests,
                                                                  CountedCollection& drumCounted) {
    VegetablesCandyItems* piece = from.Piece();
    if (piece == nullptr) {
        return {};
    }
    // A fresh collection for this search, reusing the scan's buffers.
    CountedCollection& counted = contestScratch;
    counted.Clear();
    auto record = [&] { drumCounted.AddAll(counted); };
    if (individual != DetectIndividual::HORRIZONTALROW) {
        DetectMoreContest(&board, from, piece->COLOR, counted, DetectIndividual::VERTICALCOLUMN);
        record();
        if (static_cast<int>(counted.Count()) < contests) {
            counted.Clear();
        }
    }
    if (individual != DetectIndividual::VERTICALCOLUMN) {
        DetectMoreContest(&board, from, piece->COLOR, counted, DetectIndividual::HORRIZONTALROW);
        record();
        if (static_cast<int>(counted.Count()) < contests) {
            counted.Clear();
        }
    }
    return counted.Items();
}

void LineScan::ReadLineScan(const Board& scanned) {
    const int columns = std::max(scanned.grid.Columns(), 0);
    const int rows = std::max(scanned.grid.Rows(), 0);
    const auto cells = static_cast<std::size_t>(columns * rows);
    this->pieces.resize(cells);
    this->colours.resize(cells);
    VegetablesCandyItems** const pieces = this->pieces.data();
    int* const colours = this->colours.data();
    // The cells are stored row by row, as the scan numbers them. This board is live, so a cell's
    // board handle names it exactly when the handles are equal.
    const std::vector<Ref<Drums>>& drumsArray = scanned.grid.Cells();
    const std::size_t stored = std::min(cells, drumsArray.size());
    const Handle board = scanned.owner;
    const bool onlyCrumble = scanned.onlyCrumble;
    for (std::size_t i = 0; i < cells; ++i) {
        const Drums* cell = i < stored ? drumsArray[i].Get() : nullptr;
        VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
        pieces[i] = piece;
        colours[i] = cell != nullptr ? RunColour(*cell, piece, board, onlyCrumble) : kNoRun;
    }
}

namespace {

// Walks a board's stored cells row by row, following the run that ends at each cell along its row
// and down its column. `look(cell, piece, col, row)` gives the colour of the cell's run (kNoRun for
// none; the cell is null where the board has none), or kStopWalk to end the walk there. `onLine()` is told
// when a run first reaches `matches` and says whether to walk on; runs are not followed after that.
// Returns whether a run reached `matches`.
constexpr int kStopWalk = kNoRun + 1;

template <class Runs, class Look, class OnLine>
bool FollowRuns(const std::vector<Ref<Drums>>& drumsArray, int columns, int rows, int matches,
                Runs& columnRuns, Look look, OnLine onLine) {
    using Run = typename Runs::value_type; // a run's colour and length
    const std::size_t stored = std::min(static_cast<std::size_t>(columns * rows), drumsArray.size());
    columnRuns.assign(static_cast<std::size_t>(columns), {kNoRun, 0});
    Run* const above = columnRuns.data();
    auto extend = [matches](Run& run, int colour) {
        if (colour != run.colour) {
            run = {colour, 1};
            return false;
        }
        return colour != kNoRun && ++run.length >= matches;
    };
    // Read once: nothing in the walk changes them, and held here they stay out of memory.
    const Ref<Drums>* const storedCells = drumsArray.data();
    bool line = false;
    std::size_t i = 0;
    for (int row = 0; row < rows; ++row) {
        Run along{kNoRun, 0};
        for (int col = 0; col < columns; ++col, ++i) {
            const Drums* cell = i < stored ? storedCells[i].Get() : nullptr;
            const int colour = look(cell, cell != nullptr ? cell->Piece() : nullptr, col, row);
            if (colour == kStopWalk) {
                return line;
            }
            if (!line && (extend(along, colour) || extend(above[col], colour))) {
                line = true;
                if (!onLine()) {
                    return true;
                }
            }
        }
    }
    return line;
}

} // namespace

bool LineScan::HasCompare(const Board& scanned, int matches) {
    const Handle board = scanned.owner;
    const bool crumble = scanned.onlyCrumble;
    // The first run long enough answers.
    return FollowRuns(
        scanned.grid.Cells(), std::max(scanned.grid.Columns(), 0), std::max(scanned.grid.Rows(), 0), matches,
        columnRuns,
        [board, crumble](const Drums* cell, const VegetablesCandyItems* piece, int /*col*/, int /*row*/) {
            return cell != nullptr ? RunColour(*cell, piece, board, crumble) : kNoRun;
        },
        [] { return false; });
}

LineScan::PassEnd LineScan::ReadPassEnd(const Board& scanned, int matches) {
    PassEnd read;
    const Handle board = scanned.owner;
    const bool crumble = scanned.onlyCrumble;
    // Counted in locals, without branches, as every cell adds to them.
    std::size_t held = 0;
    bool misplaced = false;
    bool stray = false;
    // HasCompare's walk, kept going past the first line: an open cell anywhere makes it moot.
    FollowRuns(
        scanned.grid.Cells(), std::max(scanned.grid.Columns(), 0), std::max(scanned.grid.Rows(), 0), matches,
        columnRuns,
        [&](const Drums* cell, const VegetablesCandyItems* piece, int col, int row) {
            if (cell == nullptr) {
                return kNoRun;
            }
            misplaced |= (cell->column != col) | (cell->row != row);
            if (piece == nullptr) {
                if (cell->CanGoInto()) {
                    read.openCell = true;
                    return kStopWalk;
                }
            } else {
                ++held;
                // The cell is live, so the piece's handle names it exactly when the two match.
                stray |= piece->drum.GetHandle() != cell->GetHandle();
            }
            return RunColour(*cell, piece, board, crumble);
        },
        [&read] {
            read.line = true;
            return true;
        });
    read.strayInCell = stray;
    read.heldPieces = held;
    read.cellsInPlace = !misplaced;
    return read;
}

void LineScan::ObtainCompare(const Board& scanned, DetectIndividual separating, int matches,
                             CountedCollection& drumCounted,
                             std::vector<std::vector<Ref<VegetablesCandyItems>>>& latestCollaborate) {
    latestCollaborate.clear();
    drumCounted.Clear();
    const int columns = std::max(scanned.grid.Columns(), 0);
    const int rows = std::max(scanned.grid.Rows(), 0);
    // The scan below is DetectAllOverContest from every cell not counted yet, done on a copy of
    // the board read once: the piece of each cell and the colour a run through it is made of
    // (kNoRun for a piece no run counts). Runs, their order and what is counted are the same.
    ReadLineScan(scanned);
    const auto cells = static_cast<std::size_t>(columns * rows);
    this->counted.assign(cells, 0);
    // The scratch arrays are reached through plain pointers: every cell counted writes a byte,
    // which would otherwise make each later read fetch the arrays' places again.
    VegetablesCandyItems** const pieces = this->pieces.data();
    const int* const colours = this->colours.data();
    char* const counted = this->counted.data();
    auto index = [columns](int col, int row) { return static_cast<std::size_t>(col + row * columns); };
    std::vector<std::size_t>& run = this->run;
    // The run through (col, row) down its column or along its row: the cell, then outwards up (or
    // to the left), then down (or to the right), as Drums::DetectMoreContest counts it.
    auto walk = [&](int col, int row, bool vertical) {
        const std::size_t at = index(col, row);
        const int colour = colours[at];
        if (colour == kNoRun) {
            return;
        }
        // Along a column a step is a whole row of cells; along a row it is one cell.
        const std::size_t stride = vertical ? static_cast<std::size_t>(columns) : 1;
        const int place = vertical ? row : col;
        const int length = vertical ? rows : columns;
        run.push_back(at);
        for (int p = 1; p <= place && colours[at - static_cast<std::size_t>(p) * stride] == colour; ++p) {
            run.push_back(at - static_cast<std::size_t>(p) * stride);
        }
        for (int p = 1; place + p < length && colours[at + static_cast<std::size_t>(p) * stride] == colour;
             ++p) {
            run.push_back(at + static_cast<std::size_t>(p) * stride);
        }
    };
    auto record = [&] {
        // A cell counted before (a row through the cell its column started from) has its piece
        // recorded already.
        for (std::size_t i : run) {
            if (counted[i] == 0) {
                counted[i] = 1;
                drumCounted.Add(*pieces[i]);
            }
        }
        if (static_cast<int>(run.size()) < matches) {
            run.clear();
        }
    };
    auto lone = [&](int col, int row, std::size_t at, int colour) {
        return (row == 0 || colours[at - static_cast<std::size_t>(columns)] != colour) &&
               (row + 1 == rows || colours[at + static_cast<std::size_t>(columns)] != colour) &&
               (col == 0 || colours[at - 1] != colour) && (col + 1 == columns || colours[at + 1] != colour);
    };
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < rows; ++row) {
            const std::size_t at = index(col, row);
            if (pieces[at] == nullptr || counted[at] != 0) {
                continue;
            }
            // A piece no run counts starts none: both walks would find nothing and record nothing.
            const int colour = colours[at];
            if (colour == kNoRun && matches > 0) {
                continue;
            }
            // Most cells have no neighbour of their colour: whichever way is searched, the run is
            // the cell alone, too short for a line, and all it leaves is the cell counted.
            if (colour != kNoRun && matches > 1 && lone(col, row, at, colour)) {
                counted[at] = 1;
                drumCounted.Add(*pieces[at]);
                continue;
            }
            run.clear();
            if (separating != DetectIndividual::HORRIZONTALROW) {
                walk(col, row, true);
                record();
            }
            if (separating != DetectIndividual::VERTICALCOLUMN) {
                // A column that stood keeps its cell counted, so the row adds nothing to it.
                if (run.empty()) {
                    walk(col, row, false);
                }
                record();
            }
            if (static_cast<int>(run.size()) >= matches) {
                auto& line = latestCollaborate.emplace_back();
                line.reserve(run.size());
                for (std::size_t i : run) {
                    line.emplace_back(pieces[i]);
                }
            }
        }
    }
}

CountedCollection& Drums::DetectMoreContest(int spriteColour, CountedCollection& countedDrums,
                                            DetectIndividual individual,
                                            CountedCollection* /*countedGlobalDrum*/) {
    const Level_Director* board = director.Get();
    if (board == nullptr) {
        return LineScan::DetectMoreContest(nullptr, *this, spriteColour, countedDrums, individual);
    }
    const LineScan::Board scanned = board->ScanBoard();
    return LineScan::DetectMoreContest(&scanned, *this, spriteColour, countedDrums, individual);
}

std::vector<VegetablesCandyItems*> Drums::DetectAllOverContest(DetectIndividual individual, int contests,
                                                               CountedCollection* /*countedGlobalDrums*/) {
    Level_Director* board = director.Get();
    if (board == nullptr) {
        return {};
    }
    return board->lineScan.DetectAllOverContest(board->ScanBoard(), *this, individual, contests,
                                                board->drumCounted);
}

const std::vector<std::vector<Ref<VegetablesCandyItems>>>&
Level_Director::ObtainCompare(DetectIndividual separating, int matches) {
    lineScan.ObtainCompare(ScanBoard(), separating, matches, drumCounted, latestCollaborate);
    return latestCollaborate;
}

bool Level_Director::HasCompare(int matches) {
    // It stands where the full scan used to run, and starts the board-wide counted pieces afresh as
    // that scan does; nothing reads them in between, and without this they would pile up over a
    // whole level, since the swaps' own searches keep adding to them.
    drumCounted.Clear();
    return lineScan.HasCompare(ScanBoard(), matches);
}

Level_Director::PassEnd Level_Director::ReadPassEnd(int matches) {
    return lineScan.ReadPassEnd(ScanBoard(), matches);
}

} // namespace qf
