#pragma once
// Hands the level controller's situation changes to the ad schedule and the rating prompt.

#include "rules/GameSituationManager.h"

namespace qf {

class Level_Director;

// The situation's value name ("plan", "Victory", ...), as the ad log lines write it.
const char* GameSituationName(GameSituationManager state);

// Installs `scanAdsEvents` and `situationEntered` on the controller's hooks.
void InstallAdScheduling(Level_Director& director);

} // namespace qf
