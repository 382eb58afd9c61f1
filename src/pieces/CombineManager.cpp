/*
 * Finds runs of three or more pieces of one colour on the board and returns them as groups,
 * joining a row and a column that cross. Group reads the board into a grid, then passes over the
 * rows and after them the columns, by whole runs or piece by piece. Both ways record each piece's
 * latest group in the dictionary and collect long groups in tempCombines. From these CheckCombines
 * merges crossings and fills combines, which gives the result and the marks for specials. The
 * groups live in a pool that the next grouping reuses, so pointers to them last only until then.
 */
#include "pieces/CombineManager.h"

#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// Either direction is enough: a lone row of three has hCount 3 and vCount 1.
bool Counts(const Combine& combine) {
    return combine.hCount > 2 || combine.vCount > 2;
}

bool Holds(const std::vector<Combine*>& list, const Combine* combine) {
    return std::find(list.begin(), list.end(), combine) != list.end();
}

} // namespace

CombineManager::CombineManager(PieceBoard& owner) : director(owner) {}

Combine* CombineManager::NewCombine() {
    if (poolUsed == pool.size()) {
        pool.push_back(std::make_unique<Combine>());
    } else {
        // A used slot keeps its item buffer: most groups are of one piece, and a grouping makes one
        // for nearly every piece of the board.
        pool[poolUsed]->Reset();
    }
    return pool[poolUsed++].get();
}

std::vector<std::vector<Ref<VegetablesCandyItems>>> CombineManager::GetCombine() {
    return Group(false);
}

std::vector<std::vector<Ref<VegetablesCandyItems>>> CombineManager::GetCombinePieceByPiece() {
    return Group(true);
}

std::vector<std::vector<Ref<VegetablesCandyItems>>> CombineManager::Group(bool pieceByPiece) {
    std::vector<std::vector<Ref<VegetablesCandyItems>>> result;
    PieceBoard* board = director.Get();
    // The lists and the dictionary point into the pool, so they are emptied before poolUsed goes
    // back to 0 and the same groups are handed out again.
    combines.clear();
    tempCombines.clear();
    DicClear();
    poolUsed = 0;
    if (board == nullptr) {
        return result;
    }
    maxCols = board->mostColumns;
    maxRows = board->mostRows;
    // ReadBoard stands first so that it runs for both ways of grouping: GroupAt below reads the
    // grid it fills.
    if (ReadBoard(*board) && !pieceByPiece) {
        GroupRuns();
    } else {
        vChecking = false;
        for (int row = 0; row < maxRows; ++row) {
            for (int col = 0; col < maxCols; ++col) {
                GroupAt(col, row);
            }
        }
        // Columns must come after rows. DicSet overwrites, so a piece where the two cross ends up
        // naming its column group, and CheckCombines finds that group through the row's pieces.
        vChecking = true;
        for (int col = 0; col < maxCols; ++col) {
            for (int row = 0; row < maxRows; ++row) {
                GroupAt(col, row);
            }
        }
    }
    CheckCombines();
    result.reserve(combines.size());
    for (Combine* combine : combines) {
        // A group that leaves no special skips the choice, and with it a draw from the board's
        // random numbers.
        if (combine->nextType != VegetablesItem::NONE) {
            if (VegetablesCandyItems* chosen = ChooseSpecialPiece(*combine)) {
                chosen->nextType = combine->nextType;
            }
        }
        result.push_back(combine->items);
    }
    return result;
}

void CombineManager::GroupRuns() {
    // Piece by piece, every piece joins the group of the piece before it in its row (then column)
    // when CheckColor holds, so each group is one run. Only runs of three or more ever count; the
    // shorter ones are never made, which CheckCombines cannot tell apart (a piece of a long row in
    // a short column finds its own row's group instead of a group that does not count: both are
    // passed over).
    constexpr int kShortestCounted = 3;
    auto at = [this](bool columns, int line, int k) -> VegetablesCandyItems* {
        return columns ? grid[static_cast<std::size_t>(k * maxCols + line)].piece
                       : grid[static_cast<std::size_t>(line * maxCols + k)].piece;
    };
    // The run of cells [from, to) of a line becomes a group when it is long enough.
    auto endRun = [&](bool columns, int line, int from, int to) {
        if (to - from < kShortestCounted) {
            return;
        }
        Combine* combine = NewCombine();
        for (int k = from; k < to; ++k) {
            VegetablesCandyItems& piece = *at(columns, line, k);
            const Vec2 position = columns ? Vec2{static_cast<float>(line), static_cast<float>(k)}
                                          : Vec2{static_cast<float>(k), static_cast<float>(line)};
            combine->AddingItem(piece, position);
            NoteAdded(*combine, piece);
        }
    };
    for (bool columns : {false, true}) {
        vChecking = columns;
        const int lines = columns ? maxCols : maxRows;
        const int length = columns ? maxRows : maxCols;
        // Along a column a step is a whole row of cells; along a row it is one cell.
        const std::size_t step = columns ? static_cast<std::size_t>(maxCols) : 1;
        const std::size_t lineStep = columns ? 1 : static_cast<std::size_t>(maxCols);
        for (int line = 0; line < lines; ++line) {
            const GridCell* first = grid.data() + static_cast<std::size_t>(line) * lineStep;
            int start = 0;
            // CheckColor(piece, previous), read from the grid's keys.
            std::int64_t previousKey = kStopKey;
            for (int k = 0; k < length; ++k) {
                const GridCell& at = first[static_cast<std::size_t>(k) * step];
                // Keys that differ end the run before k. With colours 2 2 2 5, the first cell
                // differs from kStopKey and sets start to 0, the next two match, and at k = 3 the
                // cells 0 to 2 become a group and start moves to 3.
                if (at.ownKey != previousKey) {
                    if (k - start >= kShortestCounted) {
                        endRun(columns, line, start, k);
                    }
                    // An empty cell belongs to no run, so the next run can start at the cell after
                    // it at the earliest.
                    start = at.piece != nullptr ? k : k + 1;
                }
                previousKey = at.goesOnKey;
            }
            // A run that reaches the end of the line meets no differing key and is closed here;
            // endRun drops it when it is shorter than three.
            endRun(columns, line, start, length);
        }
    }
}

bool CombineManager::ReadBoard(const PieceBoard& board) {
    // Every cell of the grid is written below.
    grid.resize(static_cast<std::size_t>(maxCols * maxRows));
    // The board stores its cells row by row, as the grid does.
    board.ReadCells(cellsRead, grid.size());
    bool allPlaced = true;
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            const auto index = static_cast<std::size_t>(row * maxCols + col);
            const PieceCell* cell = cellsRead[index];
            VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            // The cell is live, so the piece's handle to it names it exactly when the handles match.
            const bool placed = piece != nullptr && piece->drum.GetHandle() == cell->GetHandle() &&
                                cell->column == col && cell->row == row;
            // Empty cells do not count against the board, but a single misplaced piece sends the
            // whole board through GroupAt.
            allPlaced = allPlaced && (piece == nullptr || placed);
            if (piece == nullptr) {
                grid[index] = {};
                continue;
            }
            // A bomb or an ingredient keeps its colour as its own key, so it can end a run of that
            // colour, but nothing can follow it in the run.
            const bool runGoesOn = piece->atAMomentType != VegetablesItem::BOMB &&
                                   piece->atAMomentType != VegetablesItem::INGREDIENT;
            grid[index] = {piece, placed, piece->COLOR, runGoesOn ? piece->COLOR : kStopKey};
        }
    }
    return allPlaced;
}

const CombineManager::GridCell* CombineManager::GridAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= maxCols || row >= maxRows) {
        return nullptr;
    }
    return &grid[static_cast<std::size_t>(row * maxCols + col)];
}

void CombineManager::GroupAt(int col, int row) {
    const GridCell& at = *GridAt(col, row);
    if (at.piece == nullptr) {
        return;
    }
    VegetablesCandyItems& item = *at.piece;
    if (!at.placed) {
        // A piece that does not point back at its cell is grouped by the cell it points at.
        Combine* combine = nullptr;
        CheckMatches(item, item.COLOR, combine);
        return;
    }
    // The neighbour to the left or above was visited earlier in the same pass, so the dictionary
    // already names the group this pass gave it.
    const GridCell* neighbour = vChecking ? GridAt(col, row - 1) : GridAt(col - 1, row);
    VegetablesCandyItems* other = neighbour != nullptr ? neighbour->piece : nullptr;
    Combine* combine = CheckColor(item, other) ? FindCombineInDic(*other) : NewCombine();
    combine->AddingItem(item, Vec2{static_cast<float>(col), static_cast<float>(row)});
    NoteAdded(*combine, item);
}

// The colour passed in plays no part, as FindCombine compares the pieces themselves. What the
// caller's pointer held before is not read; it is set to the group the piece joined.
void CombineManager::CheckMatches(VegetablesCandyItems& item, int color, Combine*& combine) {
    (void)color;
    combine = FindCombine(item);
    AddItemToCombine(*combine, item);
}

// Looks up the neighbour on the board, from the cell the piece points at, and not in the grid. A
// piece with no cell or no matching neighbour starts a group of its own.
Combine* CombineManager::FindCombine(VegetablesCandyItems& item) {
    PieceBoard* board = director.Get();
    const PieceCell* cell = item.drum.Get();
    if (board != nullptr && cell != nullptr) {
        const PieceCell* neighbour = vChecking ? board->ObtainDrum(cell->column, cell->row - 1, false)
                                               : board->ObtainDrum(cell->column - 1, cell->row, false);
        VegetablesCandyItems* other = neighbour != nullptr ? neighbour->Piece() : nullptr;
        if (CheckColor(item, other)) {
            return FindCombineInDic(*other);
        }
    }
    return NewCombine();
}

Combine* CombineManager::DicFind(const VegetablesCandyItems& item) const {
    Handle handle = item.GetHandle();
    if (handle.slot >= dic.size() || dic[handle.slot].generation != handle.generation) {
        return nullptr;
    }
    return dic[handle.slot].combine;
}

void CombineManager::DicSet(const VegetablesCandyItems& item, Combine* combine) {
    Handle handle = item.GetHandle();
    if (handle.slot >= dic.size()) {
        // The extra places keep a series of rising slots from resizing the table at every piece.
        dic.resize(handle.slot + 64);
    }
    // The generation differs at the first write since DicClear, so a piece that gets a row group
    // and then a column group has its slot listed once.
    if (dic[handle.slot].generation != handle.generation) {
        dicSlots.push_back(handle.slot);
    }
    dic[handle.slot] = {handle.generation, combine};
}

// Resets only the slots that were written, so the cost follows the number of pieces grouped and
// not the size of the table.
void CombineManager::DicClear() {
    for (std::uint32_t slot : dicSlots) {
        dic[slot] = {};
    }
    dicSlots.clear();
}

Combine* CombineManager::FindCombineInDic(VegetablesCandyItems& item) {
    Combine* found = DicFind(item);
    return found != nullptr ? found : NewCombine();
}

// The order of the arguments matters: the kind is tested on nextItem alone, which the callers here
// pass as the piece before item. A null nextItem, for a board edge or an empty cell, gives false.
bool CombineManager::CheckColor(const VegetablesCandyItems& item,
                                const VegetablesCandyItems* nextItem) const {
    return nextItem != nullptr && nextItem->COLOR == item.COLOR &&
           nextItem->atAMomentType != VegetablesItem::BOMB &&
           nextItem->atAMomentType != VegetablesItem::INGREDIENT;
}

void CombineManager::AddItemToCombine(Combine& combineWithCandy, VegetablesCandyItems& item) {
    combineWithCandy.AddingItem(item);
    NoteAdded(combineWithCandy, item);
}

// Must follow every addition, since the next piece of the run finds its group through the
// dictionary. A group enters tempCombines with its third piece, and Holds keeps the fourth from
// entering it again.
void CombineManager::NoteAdded(Combine& combineWithCandy, VegetablesCandyItems& item) {
    DicSet(item, &combineWithCandy);
    if ((combineWithCandy.hCount > 2 || combineWithCandy.vCount >= 3) &&
        !Holds(tempCombines, &combineWithCandy)) {
        tempCombines.push_back(&combineWithCandy);
    }
}

bool CombineManager::IsSquareNotNull(const PieceCell* square) const {
    return square != nullptr && square->Piece() != nullptr;
}

// Works in two steps: long groups that share a piece are merged first, then each long group that
// went into no merge gets its special and joins combines as it stands. With fewer than two long
// groups there is nothing to merge.
void CombineManager::CheckCombines() {
    std::vector<Combine*> used;
    if (tempCombines.size() >= 2) {
        for (Combine* a : tempCombines) {
            for (const auto& ref : a->items) {
                VegetablesCandyItems* piece = ref.Get();
                if (piece == nullptr) {
                    continue;
                }
                Combine* b = DicFind(*piece);
                // The column pass wrote last, so a row's piece names its column group here, while
                // a column's piece names the column itself, unless a merge has renamed it, and is
                // passed over as b == a.
                if (b == nullptr || b == a || Holds(used, a) || Holds(used, b) || !Counts(*b)) {
                    continue;
                }
                used.push_back(b);
                used.push_back(a);
                Combine* merged = MergeCombines(*a, *b);
                combines.push_back(merged);
                for (const Combine* part : {a, b}) {
                    for (const auto& each : part->items) {
                        if (VegetablesCandyItems* p = each.Get()) {
                            DicSet(*p, merged);
                        }
                    }
                }
                break;
            }
        }
    }
    for (Combine* combine : tempCombines) {
        if (!Holds(combines, combine) && Counts(*combine) && !Holds(used, combine)) {
            combine->nextType = SetNextItemType(*combine);
            combines.push_back(combine);
        }
    }
}

// The shared piece is counted in both groups, hence the minus one. A row of three (h 3, v 1) and a
// column of three (h 1, v 3) give h 3 and v 3, a PACKAGE. The item lists are simply joined, so the
// shared piece stands in the result twice: six handles for five pieces.
Combine* CombineManager::MergeCombines(Combine& comb1, Combine& comb2) {
    Combine* merged = NewCombine();
    merged->vCount = comb1.vCount + comb2.vCount - 1;
    merged->hCount = comb1.hCount + comb2.hCount - 1;
    merged->items = comb1.items;
    merged->items.insert(merged->items.end(), comb2.items.begin(), comb2.items.end());
    merged->nextType = SetNextItemType(*merged);
    return merged;
}

// The order of the tests decides mixed shapes: h 5 with v 3 leaves a BOMB, because length is asked
// first, and h 4 with v 3 a PACKAGE. A plain three leaves NONE, before any random number is drawn.
VegetablesItem CombineManager::SetNextItemType(const Combine& combine) {
    int h = combine.hCount;
    int v = combine.vCount;
    if (h > 4 || v > 4) {
        return VegetablesItem::BOMB;
    }
    if (h >= 3 && v >= 3) {
        return VegetablesItem::PACKAGE;
    }
    if (h != 4 && v != 4) {
        return VegetablesItem::NONE;
    }
    PieceBoard* board = director.Get();
    VegetablesCandyItems* swiped = board != nullptr ? board->previousSwipedCandy.Get() : nullptr;
    // While the swiped piece is alive its direction settles the stripes for every group of four,
    // and equal components give vertical. Without it the kind is drawn at random below.
    if (swiped != nullptr) {
        return std::fabs(swiped->moveDirection.x) > std::fabs(swiped->moveDirection.y)
                   ? VegetablesItem::HORIZONTAL_STRIPPED
                   : VegetablesItem::VERTICAL_STRIPPED;
    }
    if (board == nullptr) {
        return VegetablesItem::VERTICAL_STRIPPED;
    }
    return board->Rng().Range(0, 2) == 0 ? VegetablesItem::VERTICAL_STRIPPED
                                         : VegetablesItem::HORIZONTAL_STRIPPED;
}

VegetablesCandyItems* CombineManager::ChooseSpecialPiece(Combine& combine) {
    PieceBoard* board = director.Get();
    if (combine.items.empty() || board == nullptr) {
        return nullptr;
    }
    // Drawn even when a remembered piece replaces it afterwards, because the drawn piece's colour
    // decides which of the two remembered pieces is tried.
    int index = board->Rng().Range(0, static_cast<int>(combine.items.size()));
    VegetablesCandyItems* drawn = combine.items[static_cast<std::size_t>(index)].Get();
    VegetablesCandyItems* swiped = board->previousSwipedCandy.Get();
    if (swiped == nullptr || drawn == nullptr) {
        return drawn;
    }
    VegetablesCandyItems* candidate =
        swiped->COLOR == drawn->COLOR ? swiped : board->previousChangedCandy.Get();
    if (candidate != nullptr) {
        // The candidate must be a member of this group; otherwise a piece of the same colour
        // elsewhere on the board could receive the special.
        for (const auto& ref : combine.items) {
            if (ref.Get() == candidate) {
                return candidate;
            }
        }
    }
    return drawn;
}

} // namespace qf
