// Falling: the logical move of a piece to another cell, its animated motion there, and the diagonal
// slide into cells that straight falling cannot reach.

#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/World.h"

namespace qf {

namespace {

constexpr float kFallStartSpeed = 10.0f;
constexpr float kFallSpeedGain = 0.2f;
constexpr float kSnapDistance = 0.5f;

// A fall's way from its start to its cell, moved on a step at each fixed tick; the fall's routine
// is resumed only to land the piece, or when its cell is gone.
struct FallMotion {
    VegetablesCandyItems* piece; // the routine's owner, which outlives it
    Ref<PieceCell> cell;
    const FrameClock* clock;
    double fallStart;
    Vec3 start;
    Vec3 way;
    float distance;
    float fallSpeed = kFallStartSpeed;
    bool arrived = false; // the piece is at its cell; one more tick, then it lands
};

bool StepFall(FallMotion& fall) {
    if (fall.arrived || fall.cell.IsEmpty()) {
        return false;
    }
    fall.fallSpeed += kFallSpeedGain;
    float fraction =
        static_cast<float>((fall.clock->fixedTime - fall.fallStart) * fall.fallSpeed / fall.distance);
    fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    // Lerp(start, end, fraction), with its difference taken once.
    fall.piece->Object().localPosition = fall.start + fall.way * fraction;
    fall.arrived = !(fraction < 1.0f);
    return true;
}

} // namespace

void VegetablesCandyItems::ScanRequireToDrop(PieceCell& target) {
    if (PieceCell* old = drum.Get(); old != nullptr && old->candyVegItem == this) {
        old->candyVegItem.Reset();
    }
    target.candyVegItem = this;
    drum = &target;
}

void VegetablesCandyItems::StartDropDown() {
    if (dropDown) {
        return;
    }
    const PieceCell* cell = drum.Get();
    // Most pieces did not move this pass: one resting exactly in its cell, no longer new and with
    // no fall of its own left to stop, would only be landed where it already is.
    if (cell != nullptr && RestsIn(*cell)) {
        return;
    }
    StartFall();
}

void VegetablesCandyItems::StartFall() {
    StopFall();
    // A piece already resting in its cell lands at once, as the fall would in its first step; only
    // a piece that has somewhere to fall needs the routine. Every piece of a board being filled
    // comes here in its place.
    if (const PieceCell* cell = drum.Get();
        cell != nullptr && IsActiveAndEnabled() &&
        Distance(Object().localPosition, cell->RestingPlace()) <= kSnapDistance) {
        Land(*cell);
        return;
    }
    fallRoutine = StartRoutine(DropDownCorner(drum, true), "DropDownCorner");
}

void VegetablesCandyItems::StopFall() {
    if (fallRoutine != RoutineHandle{}) {
        StopRoutine(fallRoutine);
        fallRoutine = {};
    }
}

void VegetablesCandyItems::Land(const PieceCell& cell) {
    Object().localPosition = cell.RestingPlace();
    dropDown = false;
    justCreatedVegetables = false;
    // A fall lands as its last step, so nothing is left to stop: the piece now rests in its cell.
    fallRoutine = {};
}

Routine VegetablesCandyItems::DropDownCorner(Ref<PieceCell> drums, bool animate) {
    const PieceCell* cell = drums.Get();
    if (cell == nullptr) {
        dropDown = false;
        co_return;
    }
    dropDown = true;
    Vec3 start = Object().localPosition;
    // A cell keeps its place once the board is built, so the fall's end and the way there are known
    // from its start; each step still asks whether the cell is there.
    const Vec3 end = cell->RestingPlace();
    float distance = Distance(start, end);
    if (distance > kSnapDistance) {
        // The world's clock outlives every routine of its behaviours.
        const FrameClock& clock = Time();
        FallMotion fall{this, drums, &clock, clock.fixedTime, start, end - start, distance};
        co_await FixedTicksWhile<&StepFall>(fall);
        cell = drums.Get();
        if (cell == nullptr) {
            dropDown = false;
            co_return;
        }
    }
    Object().localPosition = end;
    // A piece cleared on its way down (the bonus phase fires pieces as they fall) is playing its
    // destroy animation: the landing bump would cut it short and its clearing would never end.
    if (animate && distance > kSnapDistance && !breakable) {
        PlayBreakDownAnimation("Candy_Animation_stop");
        PlayRandomCue("fallingDrop");
    }
    Land(*cell);
}

bool VegetablesCandyItems::ObtainNearFreeDrums() {
    const PieceBoard* director = PieceBoard::currentBoard.Get();
    PieceCell* cell = drum.Get();
    if (director == nullptr || cell == nullptr) {
        return false;
    }
    bool moved = false;
    // A slide makes the target the piece's cell, so the second slide starts from there.
    auto slide = [&](int columnStep, bool columnAllowed) {
        if (dropDown || !columnAllowed || cell->row >= director->mostRows - 1) {
            return;
        }
        PieceCell* target = director->ObtainDrum(cell->column + columnStep, cell->row + 1, false);
        if (target != nullptr && target->CanGoInto() && target->Piece() == nullptr) {
            ScanRequireToDrop(*target);
            cell = target;
            StartDropDown();
            moved = true;
        }
    };
    slide(+1, cell->column < director->mostColumns - 1);
    slide(-1, cell->column > 0);
    return moved;
}

VegetablesCandyItems* VegetablesCandyItems::ObtainLeftVegetableItem() const {
    const PieceCell* cell = drum.Get();
    const PieceCell* left = cell != nullptr ? cell->GetNearestLeftDrum(false) : nullptr;
    return left != nullptr ? left->Piece() : nullptr;
}

VegetablesCandyItems* VegetablesCandyItems::ObtainTopVegetableItem() const {
    const PieceCell* cell = drum.Get();
    const PieceCell* top = cell != nullptr ? cell->GetNearestTopDrum(false) : nullptr;
    return top != nullptr ? top->Piece() : nullptr;
}

} // namespace qf
