/*
 * Carries out a tapped booster on the board when its effect ends. DisplayReaction adds a
 * short-lived circle at the effect's position for one kind of effect object. OnEnded then clears
 * the target cell's piece or recolours the plain pieces around it, starts the turn cycle on the
 * board controller and destroys the effect object.
 */
#include "level/RaiseBoostEbilityAnimation.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace qf {

void RaiseBoostEbilityAnimation::DisplayReaction() {
    if (Object().Name().find("random_color_item") == std::string::npos) {
        return;
    }
    World& world = GetWorld();
    if (SceneObject* circle = world.Instantiate(kCircleTemplate, nullptr)) {
        circle->SetWorldPosition(Object().WorldPosition());
        world.Destroy(circle, 0.4f);
    }
}

void RaiseBoostEbilityAnimation::OnEnded(RaiseBoostType raiseBoostType) {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    Drums* cell = drums.Get();
    if (director != nullptr && cell != nullptr) {
        if (raiseBoostType == RaiseBoostType::Bomb) {
            if (VegetablesCandyItems* piece = cell->Piece()) {
                piece->BreakDownVegetables(false, "", false);
            }
        } else if (raiseBoostType == RaiseBoostType::Random_Color) {
            for (VegetablesCandyItems* piece : director->ObtainCandyAround(*cell)) {
                // The square holds nulls for missing or empty cells, and special pieces are left
                // as they are.
                if (piece != nullptr && piece->atAMomentType == VegetablesItem::NONE) {
                    piece->GenerateVegetablesColour(-1, true);
                }
            }
        }
    }
    // Runs even when the cell is gone or the kind changes nothing here, so the turn cycle still
    // follows.
    if (director != nullptr) {
        // The controller runs the turn cycle so that it outlives this effect object.
        director->StartRoutine(director->ScanCompareLate());
    }
    AuralSound::PlayOn(&AuralSound::blast);
    GetWorld().Destroy(&Object());
}

void RegisterBoosterBehaviours() {
    ComponentTypes::Register<RaiseBoostEbilityAnimation>("RaiseBoostEbilityAnimation")
        .Operation("DisplayReaction", &RaiseBoostEbilityAnimation::DisplayReaction)
        .Operation("OnEnded", &RaiseBoostEbilityAnimation::OnEndedKind);
}

} // namespace qf
