/*
 * Turns calls on three of the controller's hooks into calls of its own methods, and ties the
 * target widget classes to names.
 */
#include "level/TargetsAndScore.h"

#include "level/AimIcon.h"
#include "level/AimText.h"
#include "level/AimType.h"
#include "level/Level_Director.h"
#include "platform/ComponentType.h"

namespace qf {

void InstallTargetsAndScore(Level_Director& director) {
    // The hooks are stored on the controller itself, so they capture a handle and look it up at
    // each call; when it no longer resolves, the call does nothing.
    Ref<Level_Director> owner(director);
    director.hooks.resultPopup = [owner](int score, Vec3 position, int colour) {
        if (Level_Director* level = owner.Get()) {
            level->ResultPopup(score, position, colour);
        }
    };
    director.hooks.scanReceivedAim = [owner](VegetablesCandyItems& piece) {
        if (Level_Director* level = owner.Get()) {
            level->ScanReceivedAim(piece.Object());
        }
    };
    director.hooks.scanIngrediants = [owner] {
        if (Level_Director* level = owner.Get()) {
            level->ScanIngrediants();
        }
    };
}

void RegisterTargetBehaviours() {
    ComponentTypes::Register<AimType>("AimType");
    ComponentTypes::Register<AimIcon>("AimIcon");
    ComponentTypes::Register<AimText>("AimText");
}

} // namespace qf
