// The swipe and the swap: following a drag, picking the neighbour to swap with, sliding the two
// pieces, and either handing a valid swap to the turn cycle or sliding an invalid one back.

#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Audio.h"
#include "platform/World.h"

#include <cmath>

namespace qf {

namespace {

constexpr float kSwipeThreshold = 0.1f;
// Measured in progress per second, not distance: distanceCovered runs from 0 to 1, so a slide of
// any length takes the same time.
constexpr float kSlideSpeed = 5.0f;
constexpr float kFrontDepth = -0.3f;
constexpr float kBackDepth = -0.2f;

// Changing asks this only after it has exchanged the two cells' pieces, so the count stands for
// the board as it would be after the swap.
int LineSize(PieceCell& cell) {
    return static_cast<int>(cell.DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).size());
}

// Replaces the interpolated z with `depth`, so a sliding piece keeps one depth all the way and the
// z of `to` has no effect.
Vec3 Between(Vec3 from, Vec3 to, float t, float depth) {
    Vec3 place = Lerp(from, to, t);
    place.z = depth;
    return place;
}

// The two pieces of a swap on their way, the first in front; moved on a fixed-tick step, since
// every tick of the slide only places them.
struct SwapSlide {
    VegetablesCandyItems* piece; // the slide routine's owner, which outlives it
    const FrameClock* clock;
    Ref<VegetablesCandyItems> moving;
    Vec3 from;
    Vec3 to;
};

// Derives progress from the clock rather than adding up steps, and returns true while another tick
// is needed. At speed 5, 0.12 seconds after startTime gives 0.6. The field keeps the raw value,
// which may pass 1, while the clamped copy places both pieces exactly at their ends on the last
// tick.
bool StepSlide(SwapSlide& slide) {
    VegetablesCandyItems& piece = *slide.piece;
    piece.distanceCovered = static_cast<float>((slide.clock->fixedTime - piece.startTime) * piece.speed);
    const float covered = piece.distanceCovered;
    float t = covered < 0.0f ? 0.0f : (covered > 1.0f ? 1.0f : covered);
    // The offset is -0.3 - (-0.2) = -0.1, so the swiped piece stays 0.1 away in depth from the
    // other and the two do not overlap at one depth as they cross.
    piece.Object().localPosition = Between(slide.from, slide.to, t, slide.from.z + kFrontDepth - kBackDepth);
    // The other piece may be freed while the slide waits between ticks; the swiped piece then
    // finishes alone.
    if (VegetablesCandyItems* second = slide.moving.Get()) {
        second->Object().localPosition = Between(slide.to, slide.from, t, slide.from.z);
    }
    return piece.distanceCovered < 1.0f;
}

} // namespace

Vec3 VegetablesCandyItems::GetMousePosition() const {
    World& world = GetWorld();
    return world.GetCamera().ScreenToWorld(world.GetInput().PointerScreenPosition());
}

bool VegetablesCandyItems::HasFrameWork() const {
    // Every other change of the current kind sets the debug kind with it, or makes an ingredient.
    bool debugKindPending = atAMomentType != VegetablesItem::INGREDIENT && atAMomentType != debugType;
    // The kind test must match the one at the top of OnFrame: if they differed, a piece could
    // leave the frame calls with an edit still pending, or stay in them with nothing to do.
    return dragThis || debugKindPending;
}

// Only setting the flag wakes the piece. Clearing it needs no call, because OnFrame leaves the
// frame calls itself once nothing is pending.
void VegetablesCandyItems::DragThis(bool value) {
    dragThis = value;
    if (value) {
        SetFrameCalls(true);
    }
}

void VegetablesCandyItems::DebugType(VegetablesItem value) {
    debugType = value;
    if (HasFrameWork()) {
        SetFrameCalls(true);
    }
}

void VegetablesCandyItems::OnFrame() {
    if (atAMomentType != VegetablesItem::INGREDIENT && atAMomentType != debugType) {
        // A debug edit takes the same route as a kind earned in play: it is put in nextType, and
        // ChangeType reads it from there.
        nextType = debugType;
        ChangeType();
    }
    if (dragThis) {
        // Press point minus current point, so the signs are reversed: a drag to the right gives a
        // negative x.
        deltaPosition = mousePosition - GetMousePosition();
        // A direction stays set until ResetSwip clears it, so one drag starts at most one swap
        // however many frames it lasts.
        if (changeDirection == Vec3{}) {
            SwitchDirection(deltaPosition);
        }
    }
    // Most pieces rest most of the time: they leave the frame calls until a drag or an edit wakes them.
    if (!HasFrameWork()) {
        SetFrameCalls(false);
    }
}

// Turns a drag longer than the threshold into one axis direction, looks up the neighbour there and
// starts Changing. A delta of (-0.3, 0.1) has length of about 0.32, sets x to -1 and picks the
// right neighbour. With |x| equal to |y| no direction is set, so no target is found and the drag
// ends in ResetSwip.
void VegetablesCandyItems::SwitchDirection(Vec3 delta) {
    deltaPosition = delta;
    if (delta.Length() <= kSwipeThreshold) {
        return;
    }
    if (std::fabs(delta.x) > std::fabs(delta.y) && delta.x != 0.0f) {
        changeDirection.x = delta.x > 0.0f ? 1.0f : -1.0f;
    } else if (std::fabs(delta.x) < std::fabs(delta.y) && delta.y != 0.0f) {
        changeDirection.y = delta.y > 0.0f ? 1.0f : -1.0f;
    }
    const PieceCell* home = drum.Get();
    PieceCell* target = nullptr;
    if (home != nullptr) {
        if (changeDirection.x > 0.0f) {
            target = home->GetNearestLeftDrum(false);
        } else if (changeDirection.x < 0.0f) {
            target = home->GetNearestRightDrum(false);
        } else if (changeDirection.y > 0.0f) {
            target = home->GetNearestBottomDrum(false);
        } else if (changeDirection.y < 0.0f) {
            target = home->GetNearestTopDrum(false);
        }
    }
    // Changing takes no arguments and reads these two fields when it starts, so both must be set
    // before StartRoutine.
    nearestDrum = target;
    changeVegetables = target != nullptr ? target->Piece() : nullptr;
    if (changeVegetables && target->typeOrder != DrumTypeOrder::WIRECHUNK) {
        // Two runs at once would overwrite each other's startTime, speed and distanceCovered,
        // which every slide of this piece shares.
        StopRoutine("Changing");
        StartRoutine(Changing(), "Changing");
    } else {
        ResetSwip();
    }
}

// Exchanges the pieces in the cells, scores the result, slides, and then either commits the swap
// or undoes it. It works on local copies of the references, since ResetSwip clears the fields, and
// tests them again after a wait because their objects may have gone meanwhile.
Routine VegetablesCandyItems::Changing() {
    Ref<PieceBoard> director = PieceBoard::currentBoard;
    Ref<VegetablesCandyItems> other = changeVegetables;
    Ref<PieceCell> target = nearestDrum;
    Ref<PieceCell> home = drum;
    // A press made in play can still be held when a no-move regeneration takes the board: the drag
    // then ends without a swap, or the swap's turn would run while the board is filled anew.
    if (changeDirection == Vec3{} || !target || !home || !other || !director ||
        director->gameSituation == GameSituationManager::LevelReGenerate) {
        ResetSwip();
        co_return;
    }
    previousMove = false;
    director->TrawlChunked(true);
    // Only the cells change hands here. Each piece's own `drum` follows once the swap proves
    // valid, so undoing an invalid one takes just two assignments.
    target->candyVegItem = this;
    home->candyVegItem = other;

    int a = LineSize(*target);
    int b = LineSize(*home);
    contestInThisItem = a;
    contestsHereOneColour = a;
    contestsInNearestItem = b;
    // True when the swiped piece alone has a line of four or more; with a = 4 and b = 4 it is
    // false, and the code below then serves both pieces.
    thisItemHaveContest = a > 3 && b < 4;
    contestHere = a + b;
    VegetablesItem kind1 = atAMomentType;
    VegetablesItem kind2 = other->atAMomentType;
    // A bomb scores without any line, so swapping it with a plain piece gives contestHere = 1 and
    // counts as valid.
    if ((kind1 == VegetablesItem::BOMB && kind2 != VegetablesItem::INGREDIENT) ||
        (kind2 == VegetablesItem::BOMB && kind1 != VegetablesItem::INGREDIENT)) {
        ++contestHere;
    }
    if (kind1 != VegetablesItem::NONE && kind2 != VegetablesItem::NONE) {
        if (kind1 == VegetablesItem::INGREDIENT && kind2 == VegetablesItem::INGREDIENT) {
            contestHere = 0;
        } else {
            ++contestHere;
        }
    }

    // Both slides run on fixed ticks along the same straight line, 0.2 seconds each way.
    auto slide = [this](Ref<VegetablesCandyItems> moving, Vec3 from, Vec3 to) -> Routine {
        startTime = Time().fixedTime;
        speed = kSlideSpeed;
        distanceCovered = 0.0f;
        // The world's clock outlives every routine of its behaviours.
        SwapSlide way{this, &Time(), moving, from, to};
        co_await FixedTicksWhile<&StepSlide>(way);
    };
    startPosition = Object().localPosition;
    Vec3 targetPlace = target->Object().localPosition + Vec3{0.0f, 0.0f, kBackDepth};
    co_await slide(other, startPosition, targetPlace);
    if (!target || !home || !director) {
        ResetSwip();
        co_return;
    }

    bool hand = director->hooks.handBoosterActive && director->hooks.handBoosterActive();
    bool ingredient = kind1 == VegetablesItem::INGREDIENT || kind2 == VegetablesItem::INGREDIENT;
    // An ingredient raises the bar, even for the hand booster: a = 3 and b = 0 gives 3 and passes,
    // while a booster swap without any line gives less and slides back.
    bool valid = (contestHere > 0 || b > 0 || hand) && (!ingredient || contestHere + b >= 3);
    VegetablesCandyItems* item2 = other.Get();
    if (valid && item2 != nullptr) {
        if (!hand) {
            if (director->moveLimitationType == MoveAndTimeLimit::MOVES) {
                --director->moveLimitation;
            }
            ++director->moveIdentyID;
        } else if (director->hooks.useHandBooster) {
            director->hooks.useHandBooster();
        }
        // The pieces' cells must be right before the combinations hook runs, as the combinations
        // find their area through `drum`.
        item2->drum = home;
        drum = target;
        director->previousSwipedCandy = this;
        director->previousChangedCandy = item2;
        Vec3 swipe = startPosition - targetPlace;
        // This comes before the bomb block because both write nextType and the later one wins:
        // with a = 4 and b = 5, item2 first gets a stripe and then BOMB, while this piece keeps
        // its stripe.
        if (a == 4 || b == 4) {
            if (thisItemHaveContest) {
                SetStrippedExtra(swipe);
            } else {
                director->previousSwipedCandy = item2;
                director->previousChangedCandy = this;
                item2->SetStrippedExtra(swipe);
                if (a == 4) {
                    SetStrippedExtra(swipe);
                }
            }
        }
        if (contestHere >= 5) {
            if (thisItemHaveContest) {
                if (a >= 5) {
                    nextType = VegetablesItem::BOMB;
                }
            } else if (b >= 5) {
                director->previousSwipedCandy = item2;
                director->previousChangedCandy = this;
                item2->nextType = VegetablesItem::BOMB;
                if (a >= 5) {
                    nextType = VegetablesItem::BOMB;
                }
            }
        }
        if (director->hooks.applySpecialCombinations) {
            director->hooks.applySpecialCombinations(*this, *item2);
        }
        // Uses the kinds read before the slide, since the combinations may have changed the
        // pieces' kinds by now.
        if (!(kind1 == VegetablesItem::BOMB && kind2 == VegetablesItem::BOMB)) {
            director->ObserveCompare();
        }
        ResetSwip();
        co_return;
    }

    // The cells take their pieces back before the return slide starts, so the board's record is
    // right while the pieces are still moving.
    home->candyVegItem = this;
    target->candyVegItem = other;
    previousMove = true;
    PlayCue("falseContest");
    co_await slide(other, targetPlace, startPosition);
    if (director) {
        director->TrawlChunked(false);
        if (director->hooks.startHintSearch) {
            director->hooks.startHintSearch();
        }
    }
    ResetSwip();
}

// Only the sizes of x and y choose the stripe, so swiping left or right gives the same kind; equal
// sizes give the vertical one. The sign survives in moveDirection.
void VegetablesCandyItems::SetStrippedExtra(Vec3 direction) {
    moveDirection = {direction.x, direction.y};
    nextType = std::fabs(direction.x) > std::fabs(direction.y) ? VegetablesItem::HORIZONTAL_STRIPPED
                                                               : VegetablesItem::VERTICAL_STRIPPED;
}

// Writes dragThis directly, as ending a drag needs no wake-up. A running Changing is not
// disturbed, because it holds its own references.
void VegetablesCandyItems::ResetSwip() {
    dragThis = false;
    changeDirection = {};
    nearestDrum.Reset();
    changeVegetables.Reset();
}

} // namespace qf
