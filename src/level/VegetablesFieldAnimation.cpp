/*
 * Switches the current level controller to play, and does nothing when there is none.
 */
#include "level/VegetablesFieldAnimation.h"

#include "level/Level_Director.h"

namespace qf {

void VegetablesFieldAnimation::EndAnimGamField() {
    if (Level_Director* director = Level_Director::thisScriptAccess.Get()) {
        director->GameSituationUpdate(GameSituationManager::play);
    }
}

} // namespace qf
