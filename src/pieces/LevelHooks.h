#pragma once
// The points where board preparation and the pieces hand over to the game's later stages: the
// situation machine, the falling motion, special-piece conversion, start-screen boosters, the removal
// of plain pieces before a reshuffle and the hint search. Each is empty until the stage that owns it
// installs it; an empty hook is skipped. Owned by the level controller.

#include "platform/Handle.h"
#include "platform/Math.h"
#include "rules/GameSituationManager.h"

#include <functional>
#include <vector>

namespace qf {

class PieceCell;
class VegetablesCandyItems;

struct LevelHooks {
    // Told every newly set game situation first (the ad scheduler's entry counter).
    std::function<void(GameSituationManager)> scanAdsEvents;
    // Further entry effects of a newly set game situation, after the controller's own.
    std::function<void(GameSituationManager)> situationEntered;
    // Places the map camera for the map view (x 0, its current height).
    std::function<void()> placeMapCamera;
    // Drops a booster chosen but not yet applied.
    std::function<void()> dropWaitingBooster;
    // A new plain piece starts its animated drop into its cell.
    std::function<void(VegetablesCandyItems&)> startFall;
    // Places the boosters chosen before the level.
    std::function<void()> setPreBoosts;
    // Removes the plain pieces before the board is filled again outside play.
    std::function<void(bool withoutEffects)> candyBreakDown;
    // Starts the search for a possible move.
    std::function<void()> startHintSearch;

    // Clearing and the turn cycle hand over to score, targets, blockers and the result check.
    // Adds `score` to the level's score and shows it at `position` in the colour of `colour`.
    std::function<void(int score, Vec3 position, int colour)> resultPopup;
    // Reports a piece being cleared to the level's targets.
    std::function<void(VegetablesCandyItems&)> scanReceivedAim;
    // Puts every ingredient standing on its column's exit into the next clearing pass.
    std::function<void()> scanIngrediants;
    // Victory or defeat, at the end of a turn cycle in play.
    std::function<void()> checkVictoryAndLose;
    // Breaks the blocker of a cell (a piece cleared on it, or a blast through it).
    std::function<void(PieceCell&)> breakDownChunk;
    // Lets one spreading block grow at the end of a turn in which none was broken.
    std::function<void()> growProsperous;
    // The no-move regeneration (the developer key Space starts it too).
    std::function<void()> notCompareCandy;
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
