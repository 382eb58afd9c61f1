/*
 * Searches the board for one swap that lines up three pieces of a colour and animates them as a
 * hint. StartSearch runs ScanPossibleMatches, which waits until play is on and calls SearchBoard.
 * That copies the cells into flat arrays, rules out hopeless colours with bit masks and tries the
 * rest cell by cell; Hit stores the first move found. A hit goes on to showTipCorner, which plays
 * the animation and starts the next search, while a miss can call NotCompare and search again.
 */
#include "hints/AutomaticTechnology.h"

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Animator.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

#include <climits>

namespace qf {

Ref<AutomaticTechnology> AutomaticTechnology::THISAI;

namespace {

constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr Vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
// Stands for a cell without a piece. The search only tries colours from 0 upwards, so this value
// can never match one.
constexpr int kNoColour = INT_MIN;

// One line check: the mover's offset from the target, then the two partners', and the way the
// mover goes. Each check's bounds guard is exactly "all three cells lie on the board".
struct LineCheck {
    // Offsets are added to the target's row and column, and rows count downwards. For a target at
    // (4, 3) the first entry takes the piece at (5, 3) and moves it up beside (4, 2) and (4, 1).
    int moverRow, moverCol;
    int partner1Row, partner1Col;
    int partner2Row, partner2Col;
    Vec3 direction;
};

// The order decides which move is shown when several exist.
constexpr LineCheck kLineChecks[12] = {
    {1, 0, 0, -1, 0, -2, kUp},     {-1, 0, 0, -1, 0, -2, kDown}, {1, 0, 0, 1, 0, 2, kUp},
    {-1, 0, 0, 1, 0, 2, kDown},    {0, 1, -1, 0, -2, 0, kLeft},  {0, 1, 1, 0, 2, 0, kLeft},
    {0, -1, -1, 0, -2, 0, kRight}, {0, -1, 1, 0, 2, 0, kRight},  {0, -1, 0, 1, 0, 2, kRight},
    {0, 1, 0, -1, 0, -2, kLeft},   {-1, 0, 1, 0, 2, 0, kDown},   {1, 0, -1, 0, -2, 0, kUp},
};

// Wire cells pass this test; they are kept out by the separate wire flag, which the mover checks
// need as well.
bool AcceptedTarget(DrumTypeOrder kind) {
    return kind != DrumTypeOrder::NONE && kind != DrumTypeOrder::STIFFCHUNK &&
           kind != DrumTypeOrder::UNBREAKABLECHUNK && kind != DrumTypeOrder::PROSPEROUSCHUNK;
}

// Keeps `cornerCount` right however a display routine ends, including being stopped mid-wait.
struct CornerGuard {
    int& count;
    ~CornerGuard() { --count; }
};

} // namespace

void AutomaticTechnology::OnCreated() {
    THISAI = this;
}

void AutomaticTechnology::OnDestroyed() {
    // Another instance may have taken over THISAI since, so it is cleared only if it still points
    // here.
    if (THISAI == this) {
        THISAI.Reset();
    }
}

Drums* AutomaticTechnology::GetDrums(int row, int column) const {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    // ObtainDrum takes the column first, the reverse of this method's own order.
    return director != nullptr ? director->ObtainDrum(column, row, false) : nullptr;
}

void AutomaticTechnology::ScanDrum(Drums* drums, int colour, bool moveThisItem) {
    if (drums == nullptr) {
        return;
    }
    VegetablesCandyItems* piece = drums->Piece();
    if (piece == nullptr || piece->COLOR != colour) {
        return;
    }
    if (moveThisItem && drums->typeOrder == DrumTypeOrder::WIRECHUNK) {
        return;
    }
    nextMoveVegItem.emplace_back(piece);
}

void AutomaticTechnology::StartSearch() {
    StartRoutine(ScanPossibleMatches());
}

Routine AutomaticTechnology::ScanPossibleMatches() {
    co_await WaitSeconds(1.0);
    allowShowTip = true;
    getTip = false;
    // Looked up afresh on each use, because the controller can disappear during any of the waits.
    auto director = [] { return Level_Director::thisScriptAccess.Get(); };
    auto inPlay = [&] {
        return director() != nullptr && director()->gameSituation == GameSituationManager::play;
    };
    while (director() == nullptr) {
        co_await EndOfFrame();
    }
    while (!inPlay()) {
        co_await EndOfFrame();
    }
    if (director()->TrawlChunked()) {
        // The search is taken up again only if TrawlChunked has turned false one frame later;
        // otherwise this chain ends until something calls StartSearch.
        co_await EndOfFrame();
        if (director() != nullptr && !director()->TrawlChunked()) {
            StartSearch();
        }
        co_return;
    }
    nextMoveVegItem = {};
    ++searchPasses;
    if (!inPlay()) {
        co_return;
    }
    if (SearchBoard(*director())) {
        showTip(nextMoveVegItem);
        co_return;
    }
    // getTip was cleared after the first wait and is set again when another pending routine starts
    // a hint meanwhile; NotCompare is then held back.
    if (!director()->TrawlChunked() && !getTip) {
        director()->NotCompare();
    }
    co_await EndOfFrame();
    if (director() != nullptr && !director()->TrawlChunked()) {
        StartSearch();
    }
}

void AutomaticTechnology::TakeBoard(const Level_Director& director) {
    // The size is read at the pass itself, not before the waits: a search that waited through a
    // popup may find another level's board, and an old, smaller size would hide its moves.
    rows = director.mostRows > 0 ? director.mostRows : 0;
    columns = director.mostColumns > 0 ? director.mostColumns : 0;
    // Cells are stored row by row: with 9 columns, cell (2, 4) sits at 2 * 9 + 4 = 22. A place
    // without a drum keeps these defaults, which fit neither a target, a mover nor a partner.
    board.assign(static_cast<std::size_t>(rows * columns), CellView{kNoColour, false, false});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Drums* cell = director.ObtainDrum(c, r, false);
            if (cell == nullptr) {
                continue;
            }
            CellView& view = board[static_cast<std::size_t>(r * columns + c)];
            view.wire = cell->typeOrder == DrumTypeOrder::WIRECHUNK;
            view.accepted = AcceptedTarget(cell->typeOrder);
            if (const VegetablesCandyItems* piece = cell->Piece()) {
                view.colour = piece->COLOR;
            }
        }
    }
    passBoard = &director;
}

// Works out a whole row of targets at once. It must not return false for a colour that LineChecks
// or GapCheck would hit, since SearchBoard then skips that colour and its move is lost.
bool AutomaticTechnology::ColourMayHit(int colour) const {
    if (!maskFilter || columns > 64) {
        return true; // too wide for the masks: the cell-by-cell pass decides alone
    }
    const std::uint64_t* pieces = &colourRows[static_cast<std::size_t>(colour * rows)];
    // Bit c of the result: cell (r + dr, c + dc) is in `set`.
    auto from = [&](const std::uint64_t* set, int r, int dr, int dc) -> std::uint64_t {
        int row = r + dr;
        if (row < 0 || row >= rows) {
            return 0;
        }
        std::uint64_t mask = set[row];
        // Shifting lines a neighbour up with its target: for dc = -2 a piece in column 1, mask
        // 0b10, becomes 0b1000, the bit of target column 3. Neighbours past either edge come in as
        // zeros, which replaces a bounds test.
        return dc >= 0 ? mask >> dc : mask << -dc;
    };
    auto movable = [&](int r, int dr, int dc) {
        return from(pieces, r, dr, dc) & from(movableRows.data(), r, dr, dc);
    };
    for (int r = 0; r < rows; ++r) {
        std::uint64_t targets = targetRows[static_cast<std::size_t>(r)];
        if (targets == 0) {
            continue;
        }
        std::uint64_t hits = 0;
        for (const LineCheck& check : kLineChecks) {
            hits |= movable(r, check.moverRow, check.moverCol) &
                    from(pieces, r, check.partner1Row, check.partner1Col) &
                    from(pieces, r, check.partner2Row, check.partner2Col);
        }
        std::uint64_t below = from(pieces, r, 1, 0), above = from(pieces, r, -1, 0);
        std::uint64_t left = from(pieces, r, 0, -1), right = from(pieces, r, 0, 1);
        // GapCheck wants exactly three neighbours of the colour, hence ~right and ~left: with both
        // sides present the count is four and there is no hit. Only the side piece moves, so only
        // it must be free of wire.
        std::uint64_t vertical =
            below & above & ((left & ~right & movable(r, 0, -1)) | (right & ~left & movable(r, 0, 1)));
        std::uint64_t horizontal =
            left & right & ((below & ~above & movable(r, 1, 0)) | (above & ~below & movable(r, -1, 0)));
        if ((targets & (hits | vertical | horizontal)) != 0) {
            return true;
        }
    }
    return false;
}

bool AutomaticTechnology::SearchBoard(const Level_Director& director) {
    nextMoveVegItem.clear();
    tipVegItem.Reset();
    vDirection = {};
    TakeBoard(director);
    // Every piece carries the same pictures; their count is the number of colours in play.
    int colours = 0;
    if (SceneObject* first = GetWorld().FindWithTag(VegetablesCandyItems::kGroupTag)) {
        if (auto* piece = first->GetComponent<VegetablesCandyItems>()) {
            colours = static_cast<int>(piece->vegetables.size());
        }
    }
    colourCount = colours;
    targetRows.assign(static_cast<std::size_t>(rows), 0);
    movableRows.assign(static_cast<std::size_t>(rows), 0);
    colourRows.assign(static_cast<std::size_t>(colours * rows), 0);
    // One 64-bit word holds a row, and a shift by 64 or more would be undefined. On wider boards
    // the masks stay 0 and ColourMayHit does not read them.
    if (columns <= 64) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const CellView& view = At(r, c);
                std::uint64_t bit = std::uint64_t{1} << c;
                if (!view.wire && view.colour != kNoColour && view.accepted) {
                    targetRows[static_cast<std::size_t>(r)] |= bit;
                }
                if (!view.wire) {
                    movableRows[static_cast<std::size_t>(r)] |= bit;
                }
                // Colours outside the range, kNoColour among them, would index outside the table,
                // and the loop below never asks for them.
                if (view.colour >= 0 && view.colour < colours) {
                    colourRows[static_cast<std::size_t>(view.colour * rows + r)] |= bit;
                }
            }
        }
    }
    // The first hit ends the pass: a lower colour wins over a column further left, and within one
    // colour the leftmost column wins, then the lowest row number.
    for (int colour = 0; colour < colours; ++colour) {
        if (!ColourMayHit(colour)) {
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const CellView& target = At(r, c);
                // A wire cell, an empty cell or a block is never where the mover goes.
                if (target.wire || target.colour == kNoColour || !target.accepted) {
                    continue;
                }
                vDirection = {};
                collaboaret = Collaborate::LShape;
                bool hit = LineChecks(r, c, colour);
                if (!hit) {
                    collaboaret = Collaborate::VShape;
                    hit = GapCheck(r, c, colour);
                }
                if (hit) {
                    passBoard = nullptr;
                    return true;
                }
            }
        }
    }
    vDirection = {};
    passBoard = nullptr;
    return false;
}

bool AutomaticTechnology::LineChecks(int r, int c, int colour) {
    auto inside = [&](int row, int col) { return row >= 0 && col >= 0 && row < rows && col < columns; };
    for (const LineCheck& check : kLineChecks) {
        int mr = r + check.moverRow, mc = c + check.moverCol;
        int ar = r + check.partner1Row, ac = c + check.partner1Col;
        int br = r + check.partner2Row, bc = c + check.partner2Col;
        // All three cells are tested first because At does no bounds check of its own.
        if (!inside(mr, mc) || !inside(ar, ac) || !inside(br, bc)) {
            continue;
        }
        const CellView& mover = At(mr, mc);
        if (mover.colour != colour || mover.wire || At(ar, ac).colour != colour ||
            At(br, bc).colour != colour) {
            continue;
        }
        Hit({mr, mc, ar, ac, br, bc}, 0, check.direction);
        return true;
    }
    return false;
}

// Handles the swap that drops a piece between two others. For a target at (4, 3) with the colour
// at (5, 3), (3, 3) and (4, 2), the vertical count is 2 and the piece from (4, 2) moves right into
// the gap.
bool AutomaticTechnology::GapCheck(int r, int c, int colour) {
    struct Found {
        int row, col;
        bool vertical;
    };
    Found found[4];
    int count = 0;
    int vertical = 0;
    auto look = [&](bool guard, int row, int col, bool isVertical) {
        if (guard && At(row, col).colour == colour) {
            found[count++] = {row, col, isVertical};
            vertical += isVertical ? 1 : 0;
        }
    };
    // Both vertical neighbours are looked at before the side ones; the mover's place in the found
    // list below depends on this order.
    look(r < rows - 1, r + 1, c, true);
    look(r >= 1, r - 1, c, true);
    look(c >= 1, r, c - 1, false);
    look(c < columns - 1, r, c + 1, false);
    if (count != 3) {
        return false;
    }
    std::array<int, 6> cells{found[0].row, found[0].col, found[1].row,
                             found[1].col, found[2].row, found[2].col};
    if (vertical == 2) {
        // The line runs down T's column; the mover is the one side neighbour, listed last.
        const Found& mover = found[2];
        if (At(mover.row, mover.col).wire) {
            return false;
        }
        Hit(cells, 2, mover.col > c ? kLeft : kRight);
        return true;
    }
    // The line runs along T's row; the mover is the one vertical neighbour, listed first.
    const Found& mover = found[0];
    if (At(mover.row, mover.col).wire) {
        return false;
    }
    Hit(cells, 0, mover.row < r ? kDown : kUp);
    return true;
}

// Turns three row and column pairs into piece references. passBoard must be set and the cells must
// have matched in this pass, because a cell is dereferenced without a null test.
void AutomaticTechnology::Hit(std::array<int, 6> cells, int mover, Vec3 direction) {
    const Level_Director* director = passBoard;
    nextMoveVegItem.clear();
    for (int i = 0; i < 3; ++i) {
        Drums* cell = director->ObtainDrum(cells[static_cast<std::size_t>(2 * i + 1)],
                                           cells[static_cast<std::size_t>(2 * i)], false);
        nextMoveVegItem.emplace_back(cell->Piece());
    }
    tipVegItem = nextMoveVegItem[static_cast<std::size_t>(mover)];
    vDirection = direction;
}

void AutomaticTechnology::showTip(std::vector<Ref<VegetablesCandyItems>> nextMoveItems) {
    StartRoutine(showTipCorner(std::move(nextMoveItems)));
}

// The list is taken by value because the routine outlives its caller's frame and a later pass
// clears nextMoveVegItem.
Routine AutomaticTechnology::showTipCorner(std::vector<Ref<VegetablesCandyItems>> nextMoveItems) {
    getTip = true;
    ++cornerCount;
    CornerGuard guard{cornerCount};
    auto busy = [] {
        Level_Director* director = Level_Director::thisScriptAccess.Get();
        return director != nullptr && director->TrawlChunked();
    };
    auto moves = [] {
        Level_Director* director = Level_Director::thisScriptAccess.Get();
        return director != nullptr ? director->moveIdentyID : 0;
    };
    // cornerCount already includes this routine, so more than 1 means another hint is in progress
    // and this one gives way.
    if (cornerCount > 1 || (busy() && !allowShowTip)) {
        co_return;
    }
    tipID = moves();
    co_await WaitSeconds(1.0);
    if (busy() && !allowShowTip && tipID != moves()) {
        co_return;
    }
    // Pieces can vanish during the wait. All are tested before the first trigger is set, so a
    // missing one stops the whole hint instead of leaving it half played.
    for (const auto& piece : nextMoveItems) {
        if (piece.Get() == nullptr) {
            co_return;
        }
    }
    for (const auto& piece : nextMoveItems) {
        if (Animator* animator = piece.Get()->animator.Get()) {
            animator->SetTrigger(kTipTrigger);
        }
    }
    co_await WaitSeconds(0.0);
    // The new search opens with a one-second wait, so the guard has lowered cornerCount again
    // before that search can ask for a hint.
    StartSearch();
}

void RegisterHintsBehaviours() {
    ComponentTypes::Register<AutomaticTechnology>("AutomaticTechnology");
    // THISAI is static and would otherwise keep its value when the world is replaced.
    ComponentTypes::ResetWithWorld([] { AutomaticTechnology::THISAI.Reset(); });
}

} // namespace qf
