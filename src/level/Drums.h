#pragma once
// A board cell: its position, its kind, the piece standing in it and its blocker layers (the last
// layer is the top one). Made by the level controller's board build and owned by its object below
// the board node. Pointers returned by the lookups are valid until the end of the current frame step.

#include "pieces/DetectIndividual.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "rules/DrumTypeOrder.h"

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

class Drums : public Component {
public:
    Ref<VegetablesCandyItems> candyVegItem;
    int row = 0;
    int column = 0;
    DrumTypeOrder typeOrder = DrumTypeOrder::CLEAR;
    std::vector<Ref<SceneObject>> chunk;
    // The board this cell belongs to; set when the board is built.
    Ref<Level_Director> director;

    // Neighbours; at the grid's edge, no cell when `safe` is false and this cell when it is true.
    Drums* GetNearestLeftDrum(bool safe) const;
    Drums* GetNearestRightDrum(bool safe) const;
    Drums* GetNearestTopDrum(bool safe) const;
    Drums* GetNearestBottomDrum(bool safe) const;
    // The existing unclamped neighbours: bottom, top, left, right.
    DrumNeighbours GetAllNearests() const;

    bool IsNone() const { return typeOrder == DrumTypeOrder::NONE; }
    // Inline: the falls and slides ask these of every cell they look at.
    bool CanGoInto() const {
        switch (typeOrder) {
        case DrumTypeOrder::NONE:
        case DrumTypeOrder::STIFFCHUNK:
        case DrumTypeOrder::UNBREAKABLECHUNK:
        case DrumTypeOrder::PROSPEROUSCHUNK:
            return false;
        default:
            return true;
        }
    }
    bool CanGoOut() const { return typeOrder != DrumTypeOrder::WIRECHUNK; }
    bool IsHaveBreakableChunk() const {
        return typeOrder == DrumTypeOrder::STIFFCHUNK || typeOrder == DrumTypeOrder::PROSPEROUSCHUNK;
    }
    // True when this cell or one above it in its column is a stiff, unbreakable or spreading block.
    bool IsHaveStiffAbove() const;
    // Removes this cell's top blocker layer, scoring it and counting it for the targets; a hit on a
    // cell that is not itself a block also breaks the stiff and spreading blocks next to it.
    // Unbreakable blocks never change.
    void BreakDownChunk();

    // The cell's piece when it is live, else nullptr.
    VegetablesCandyItems* Piece() const { return candyVegItem.Get(); }
    // Where a piece of this cell rests: just in front of it.
    Vec3 RestingPlace() const { return Object().localPosition + Vec3{0.0f, 0.0f, -0.2f}; }
    // The cell a piece of this cell falls into: the one below, or the first under a run of holes;
    // nullptr when there is none or it is a hole or a block. Depends on the cells' kinds only.
    Drums* FallTarget() const;
    // One straight fall step for this cell's piece into its fall target when that is empty; true
    // when the piece moved. Logical only; the turn cycle starts the motion.
    bool DropOut();
    // Creates a new piece in this cell (3 units higher and marked new when `dropDown`); a hole, a
    // cell without a board, or a missing piece template gives nullptr.
    VegetablesCandyItems* GetCandyVegItem(bool dropDown);

    // Adds to `countedDrums` the run of `spriteColour` through this cell in `individual`'s direction
    // and returns it. `countedGlobalDrum` plays no part.
    CountedCollection& DetectMoreContest(int spriteColour, CountedCollection& countedDrums,
                                         DetectIndividual individual, CountedCollection* countedGlobalDrum);
    // The pieces of one line of at least `contests` through this cell (the vertical one first), or
    // nothing. Every counted piece is also recorded in the board's `drumCounted`.
    std::vector<VegetablesCandyItems*> DetectAllOverContest(DetectIndividual individual, int contests,
                                                            CountedCollection* countedGlobalDrums);
};

// Inline here, where the cell is complete: the turn asks it of every piece on every pass.
inline bool VegetablesCandyItems::RestsIn(const Drums& cell) const {
    return !dropDown && drum.GetHandle() == cell.GetHandle() && fallRoutine == RoutineHandle{} &&
           !justCreatedVegetables && Object().localPosition == cell.RestingPlace();
}

} // namespace qf
