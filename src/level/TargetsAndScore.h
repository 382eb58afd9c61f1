#pragma once
// Wires the level's targets, score and stars into the level controller: the hooks through which
// clearing and the turn cycle report cleared pieces, scores and ingredients, and the scene-data names
// of the target widgets.

namespace qf {

class Level_Director;

// Installs `resultPopup`, `scanReceivedAim` and `scanIngrediants` on the controller's hooks.
void InstallTargetsAndScore(Level_Director& director);
// Registers AimType, AimIcon and AimText with their scene-data names.
void RegisterTargetBehaviours();

} // namespace qf
