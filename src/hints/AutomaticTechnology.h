#pragma once
// The hint engine: looks for one swap that makes a line on the settled board, plays the hint
// animation on its three pieces for an idle player, and tells the level controller when no swap
// exists. One per play scene, reached through `THISAI`; it only reads the board, never moves pieces.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qf {

class Drums;
class Level_Director;
class VegetablesCandyItems;

// Which family of checks runs on the current target cell.
enum class Collaborate { LShape = 0, VShape = 1 };

class AutomaticTechnology : public Behaviour {
public:
    static Ref<AutomaticTechnology> THISAI;
    static constexpr const char* kTipTrigger = "Candy_Animation_tip";

    bool getTip = false;
    bool allowShowTip = false;
    int tipID = 0;
    int cornerCount = 0;
    std::vector<Ref<VegetablesCandyItems>> nextMoveVegItem;
    // Search passes begun so far; a pass fills `nextMoveVegItem` in the frame it begins.
    int searchPasses = 0;
    Vec3 vDirection;
    Collaborate collaboaret = Collaborate::LShape;
    Ref<VegetablesCandyItems> tipVegItem;
    // Off, every colour gets the cell-by-cell pass; the result must be the same either way.
    bool maskFilter = true;

    // The cell at (row, column) of the current board, or nullptr outside it.
    Drums* GetDrums(int row, int column) const;
    // Appends the cell's piece to `nextMoveVegItem` when it is live and of `colour`; a piece in a
    // wire cell is never taken as the one to move.
    void ScanDrum(Drums* drums, int colour, bool moveThisItem);
    const std::vector<Ref<VegetablesCandyItems>>& GetMatches() const { return nextMoveVegItem; }

    // Starts one search routine (several may be pending at once).
    void StartSearch();
    Routine ScanPossibleMatches();
    // One complete pass over colours, columns and rows. On a hit it leaves the move in
    // `nextMoveVegItem`, `tipVegItem` and `vDirection` and returns true; it shows nothing.
    bool SearchBoard(const Level_Director& director);
    void showTip(std::vector<Ref<VegetablesCandyItems>> nextMoveItems);
    Routine showTipCorner(std::vector<Ref<VegetablesCandyItems>> nextMoveItems);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The board as one pass sees it: per cell the piece's colour (-1 for no cell or no piece) and
    // whether the cell may take or give the moving piece. Reading it once keeps the pass cheap.
    struct CellView {
        int colour = -1;
        bool wire = false;
        bool accepted = false;
    };
    void TakeBoard(const Level_Director& director);
    const CellView& At(int row, int column) const {
        return board[static_cast<std::size_t>(row * columns + column)];
    }
    // Whether any target has a hit in `colour`, tried on all cells at once through row masks; a
    // colour without one needs no cell-by-cell pass, which keeps a board without moves cheap.
    bool ColourMayHit(int colour) const;
    bool LineChecks(int r, int c, int colour);
    bool GapCheck(int r, int c, int colour);
    void Hit(std::array<int, 6> cells, int mover, Vec3 direction);

    std::vector<CellView> board;
    // Per row, bit c: the cells that may be a target, and the cells whose piece may move.
    std::vector<std::uint64_t> targetRows;
    std::vector<std::uint64_t> movableRows;
    // Per colour and row, bit c: the cells holding a piece of that colour.
    std::vector<std::uint64_t> colourRows;
    int colourCount = 0;
    int rows = 0;
    int columns = 0;
    // The board of the pass running now; only set inside SearchBoard.
    const Level_Director* passBoard = nullptr;
};

void RegisterHintsBehaviours();

} // namespace qf
