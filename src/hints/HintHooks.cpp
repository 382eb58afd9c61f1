/*
 * Fills four hooks of the level controller with small callbacks. The two hint hooks look up
 * `THISAI` on each call, so they do nothing while no engine exists. The other two hold a `Ref` to
 * the controller and do nothing once it is gone.
 */
#include "hints/HintHooks.h"

#include "hints/AutomaticTechnology.h"
#include "level/Level_Director.h"

namespace qf {

void InstallHints(Level_Director& director) {
    Ref<Level_Director> owner(director);
    director.hooks.startHintSearch = [] {
        if (AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get()) {
            hints->StartSearch();
        }
    };
    // Clears the flag only: pending searches keep running, and `ScanPossibleMatches` sets it to
    // true again after its first wait.
    director.hooks.stopHints = [] {
        if (AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get()) {
            hints->allowShowTip = false;
        }
    };
    director.hooks.notCompareCandy = [owner] {
        if (Level_Director* level = owner.Get()) {
            level->StartRoutine(level->NotCompareCandy(), "NotCompareCandy");
        }
    };
    director.hooks.candyBreakDown = [owner](bool withoutEffects) {
        if (Level_Director* level = owner.Get()) {
            level->CandyBreakDown(withoutEffects);
        }
    };
}

} // namespace qf
