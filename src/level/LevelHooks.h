#pragma once
// The points where board preparation and the pieces hand over to the game's later stages: the
// situation machine, the falling motion, special-piece conversion, start-screen boosters, the removal
// of plain pieces before a reshuffle and the hint search. Each is empty until the stage that owns it
// installs it; an empty hook is skipped. Owned by the level controller.

#include "level/GameSituationManager.h"

#include <functional>

namespace qf {

class VegetablesCandyItems;

struct LevelHooks {
    // Entry effects of a newly set game situation.
    std::function<void(GameSituationManager)> situationEntered;
    // A new plain piece starts its animated drop into its cell.
    std::function<void(VegetablesCandyItems&)> startFall;
    // Applies a piece's pending kind (`nextType`).
    std::function<void(VegetablesCandyItems&)> changeType;
    // Places the boosters chosen before the level.
    std::function<void()> setPreBoosts;
    // Removes the plain pieces before the board is filled again outside play.
    std::function<void(bool withoutEffects)> candyBreakDown;
    // Starts the search for a possible move.
    std::function<void()> startHintSearch;
    // The one-second tick of time-limited levels.
    std::function<void()> startTimeTick;
};

} // namespace qf
