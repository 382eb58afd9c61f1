#pragma once
// Wires the hint engine and the no-move reshuffle into the level controller's hooks.

namespace qf {

class Level_Director;

// Installs `startHintSearch` and `stopHints` (reaching the hint engine through its static instance
// when they run), `notCompareCandy` and `candyBreakDown`.
void InstallHints(Level_Director& director);

} // namespace qf
