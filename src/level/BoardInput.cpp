// The board's touches in play: a press finds the piece under the pointer and starts its drag, lets a
// waiting booster take it, or fires a special piece caged in a wire cell; a release ends the drag.

#include "level/Level_Director.h"
#include "platform/World.h"

namespace qf {

namespace {

VegetablesCandyItems* PieceUnder(World& world, Vec3 point) {
    SceneObject* hit = world.PointTest(point);
    return hit != nullptr ? hit->GetComponent<VegetablesCandyItems>() : nullptr;
}

} // namespace

void Level_Director::BoardInputStep() {
    if (gameSituation != GameSituationManager::play) {
        return;
    }
    World& world = GetWorld();
    Input& input = world.GetInput();
    // Most frames have neither a press nor a release, and need no point.
    if (!input.PointerPressedThisFrame() && !input.PointerReleasedThisFrame()) {
        return;
    }
    Vec3 point = world.GetCamera().ScreenToWorld(input.PointerScreenPosition());
    if (input.PointerPressedThisFrame()) {
        OnGamePlay.Raise();
        VegetablesCandyItems* piece = PieceUnder(world, point);
        if (piece != nullptr && !swipedChunk && gameSituation == GameSituationManager::play) {
            swipeCounter = 1;
            const Drums* cell = Drums::Of(piece->drum);
            if (hooks.boosterTakesPress && hooks.boosterTakesPress(*piece)) {
                // The waiting booster used the press.
            } else if (cell != nullptr && cell->typeOrder == DrumTypeOrder::WIRECHUNK) {
                FireCaged(*piece);
            } else {
                piece->DragThis(true);
                piece->mousePosition = point;
                piece->deltaPosition = {};
            }
        }
    }
    if (input.PointerReleasedThisFrame()) {
        swipeCounter = 0;
        if (VegetablesCandyItems* piece = PieceUnder(world, point)) {
            piece->DragThis(false);
            piece->changeDirection = {};
        }
    }
}

void Level_Director::FireCaged(VegetablesCandyItems& piece) {
    switch (piece.atAMomentType) {
    case VegetablesItem::VERTICAL_STRIPPED:
        BreakDownVertical(piece);
        break;
    case VegetablesItem::HORIZONTAL_STRIPPED:
        BreakDownHorizontal(piece);
        break;
    case VegetablesItem::PACKAGE:
        PerticularCandyBreakDownWithMine = {Ref<VegetablesCandyItems>(piece)};
        ScanBundleBreakDown();
        break;
    default:
        return;
    }
    if (moveLimitationType == MoveAndTimeLimit::MOVES) {
        --moveLimitation;
    }
    ++moveIdentyID;
    TrawlChunked(true);
    StartRoutine(DropDown(), "DropDown");
}

} // namespace qf
