#pragma once
// A board cell: its position, its kind, the piece standing in it (PieceCell, what the pieces see of
// it) and its blocker layers (the last layer is the top one). Made by the level controller's board
// build and owned by its object below the board node. Pointers returned by the lookups are valid
// until the end of the current frame step.

#include "pieces/DetectIndividual.h"
#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qf {

class CountedCollection;
class Drums;
class Level_Director;
class SceneObject;

// A cell's existing neighbours, at most four, held in place: a blocker hit asks for them each
// time, and a list on the heap cost more than the walk over it. Valid like the cell pointers it holds.
class DrumNeighbours {
public:
    void Add(Drums* cell) {
        if (cell != nullptr) {
            cells[count++] = cell;
        }
    }
    Drums* const* begin() const { return cells.data(); }
    Drums* const* end() const { return cells.data() + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

private:
    std::array<Drums*, 4> cells{};
    std::size_t count = 0;
};

class Drums final : public PieceCell {
public:
    std::vector<Ref<SceneObject>> chunk;
    // The board this cell belongs to; set when the board is built.
    Ref<Level_Director> director;

    // The cell a piece stands in or moves to (every board cell is one of these).
    static Drums* Of(const Ref<PieceCell>& cell) { return static_cast<Drums*>(cell.Get()); }

    // Neighbours; at the grid's edge, no cell when `safe` is false and this cell when it is true.
    Drums* GetNearestLeftDrum(bool safe) const override;
    Drums* GetNearestRightDrum(bool safe) const override;
    Drums* GetNearestTopDrum(bool safe) const override;
    Drums* GetNearestBottomDrum(bool safe) const override;
    // The existing unclamped neighbours: bottom, top, left, right.
    DrumNeighbours GetAllNearests() const;

    // True when this cell or one above it in its column is a stiff, unbreakable or spreading block.
    bool IsHaveStiffAbove() const;
    // Removes this cell's top blocker layer, scoring it and counting it for the targets; a hit on a
    // cell that is not itself a block also breaks the stiff and spreading blocks next to it.
    // Unbreakable blocks never change.
    void BreakDownChunk();

    // The cell a piece of this cell falls into: the one below, or the first under a run of holes;
    // nullptr when there is none or it is a hole or a block. Depends on the cells' kinds only.
    Drums* FallTarget() const;
    // One straight fall step for this cell's piece into its fall target when that is empty; true
    // when the piece moved. Logical only; the turn cycle starts the motion.
    bool DropOut();
    // Creates a new piece in this cell (3 units higher and marked new when `dropDown`); a hole, a
    // cell without a board, or a missing piece template gives nullptr.
    VegetablesCandyItems* GetCandyVegItem(bool dropDown) override;

    // Adds to `countedDrums` the run of `spriteColour` through this cell in `individual`'s direction
    // and returns it. `countedGlobalDrum` plays no part.
    CountedCollection& DetectMoreContest(int spriteColour, CountedCollection& countedDrums,
                                         DetectIndividual individual, CountedCollection* countedGlobalDrum);
    // The pieces of one line of at least `contests` through this cell (the vertical one first), or
    // nothing. Every counted piece is also recorded in the board's `drumCounted`.
    std::vector<VegetablesCandyItems*> DetectAllOverContest(DetectIndividual individual, int contests,
                                                            CountedCollection* countedGlobalDrums) override;
};

} // namespace qf
