#pragma once
// A board cell as the pieces see it: its place, its kind and the piece standing in it, with the
// neighbours, the new pieces and the line search the board gives it. The board's own cell (Drums,
// src/level) is the one kind there is; pieces reach it only through this. Pointers returned by the
// lookups are valid until the end of the current frame step.

#include "pieces/DetectIndividual.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "rules/DrumTypeOrder.h"

#include <vector>

namespace qf {

class CountedCollection;

class PieceCell : public Component {
public:
    Ref<VegetablesCandyItems> candyVegItem;
    int row = 0;
    int column = 0;
    DrumTypeOrder typeOrder = DrumTypeOrder::CLEAR;

    // Neighbours; at the grid's edge, no cell when `safe` is false and this cell when it is true.
    virtual PieceCell* GetNearestLeftDrum(bool safe) const = 0;
    virtual PieceCell* GetNearestRightDrum(bool safe) const = 0;
    virtual PieceCell* GetNearestTopDrum(bool safe) const = 0;
    virtual PieceCell* GetNearestBottomDrum(bool safe) const = 0;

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

    // The cell's piece when it is live, else nullptr.
    VegetablesCandyItems* Piece() const { return candyVegItem.Get(); }
    // Where a piece of this cell rests: just in front of it.
    Vec3 RestingPlace() const { return Object().localPosition + Vec3{0.0f, 0.0f, -0.2f}; }
    // Creates a new piece in this cell (3 units higher and marked new when `dropDown`); a hole, a
    // cell without a board, or a missing piece template gives nullptr.
    virtual VegetablesCandyItems* GetCandyVegItem(bool dropDown) = 0;
    // The pieces of one line of at least `contests` through this cell (the vertical one first), or
    // nothing. Every counted piece is also recorded in the board's counted pieces.
    virtual std::vector<VegetablesCandyItems*>
    DetectAllOverContest(DetectIndividual individual, int contests,
                         CountedCollection* countedGlobalDrums) = 0;
};

// Inline here, where the cell is complete: the turn asks it of every piece on every pass.
inline bool VegetablesCandyItems::RestsIn(const PieceCell& cell) const {
    return !dropDown && drum.GetHandle() == cell.GetHandle() && fallRoutine == RoutineHandle{} &&
           !justCreatedVegetables && Object().localPosition == cell.RestingPlace();
}

} // namespace qf
