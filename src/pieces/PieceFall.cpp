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
    // The world's clock outlives every routine of its behaviours.
    const FrameClock& clock = Time();
    double fallStart = clock.fixedTime;
    Vec3 start = Object().localPosition;
    // A cell keeps its place once the board is built, so the fall's end and the way there are known
    // from its start; each step still asks whether the cell is there.
    const Vec3 end = cell->RestingPlace();
    float fallSpeed = kFallStartSpeed;
    float distance = Distance(start, end);
    if (distance > kSnapDistance) {
        const Vec3 way = end - start;
        float fraction = 0.0f;
        while (fraction < 1.0f) {
            co_await NextFixedTick();
            if (drums.IsEmpty()) {
                dropDown = false;
                co_return;
            }
            fallSpeed += kFallSpeedGain;
            fraction = static_cast<float>((clock.fixedTime - fallStart) * fallSpeed / distance);
            fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
            // Lerp(start, end, fraction), with its difference taken once.
            Object().localPosition = start + way * fraction;
        }
        co_await NextFixedTick();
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
