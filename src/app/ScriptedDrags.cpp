/*
 * Turns the name "best-swap" into the world positions of the two pieces LongestLineSwap picks, and
 * gives nullopt when there is no such move to offer.
 */
#include "ScriptedDrags.h"

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "platform/SceneObject.h"

namespace qf {

std::optional<std::pair<Vec3, Vec3>> ResolveScriptedDrag(const std::string& name) {
    if (name != "best-swap") {
        return std::nullopt;
    }
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    // Tested before the board is probed; a caller gets the same nullopt here as for an unknown
    // name.
    if (director == nullptr || director->gameSituation != GameSituationManager::play ||
        director->TrawlChunked()) {
        return std::nullopt;
    }
    std::optional<ProbedSwap> swap = LongestLineSwap(*director);
    if (!swap) {
        return std::nullopt;
    }
    Drums* from = director->ObtainDrum(swap->col, swap->row, false);
    Drums* to = director->ObtainDrum(swap->toCol, swap->toRow, false);
    return std::pair{from->Object().WorldPosition(), to->Object().WorldPosition()};
}

} // namespace qf
