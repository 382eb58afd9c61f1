#pragma once
// The points where board preparation and the pieces hand over to the game's later stages: the
// situation machine, the falling motion, special-piece conversion, start-screen boosters, the removal
// of plain pieces before a reshuffle and the hint search. Each is empty until the stage that owns it
// installs it; an empty hook is skipped. Owned by the level controller.

#include "level/GameSituationManager.h"
#include "platform/Math.h"

#include <functional>

namespace qf {

class Drums;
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

    // Clearing and the turn cycle hand over to score, targets, blockers and the result check.
    // Adds `score` to the level's score and shows it at `position` in the colour of `colour`.
    std::function<void(int score, Vec3 position, int colour)> resultPopup;
    // Reports a piece being cleared to the level's targets.
    std::function<void(VegetablesCandyItems&)> scanReceivedAim;
    // Breaks the blocker of a cell (a piece cleared on it, or a blast through it).
    std::function<void(Drums&)> breakDownChunk;
    // Puts every ingredient standing on its column's exit into the next clearing pass.
    std::function<void()> scanIngrediants;
    // Lets one spreading block grow at the end of a turn in which none was broken.
    std::function<void()> growProsperous;
    // Victory or defeat, at the end of a turn cycle in play.
    std::function<void()> checkVictoryAndLose;
    // Hides any shown hint and keeps hints off until the next search.
    std::function<void()> stopHints;

    // A colour bomb cleared during the victory sequence clears the colour of `piece`.
    std::function<void(VegetablesCandyItems& bomb, VegetablesCandyItems& piece)> scanChocoBomb;

    // The swap hands over to special combinations and boosters.
    // Applies the special combinations of a valid swap of `item` with `other`.
    std::function<void(VegetablesCandyItems& item, VegetablesCandyItems& other)> applySpecialCombinations;
    // A waiting Bomb or Random_Color booster takes this press on `piece`; true when it did.
    std::function<bool(VegetablesCandyItems& piece)> boosterTakesPress;
    // Whether the Hand booster (a free swap) is active, and using it up after a swap.
    std::function<bool()> handBoosterActive;
    std::function<void()> useHandBooster;
};

} // namespace qf
