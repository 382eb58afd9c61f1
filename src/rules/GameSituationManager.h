#pragma once
// The game situation: where the level flow stands (map, preparing, playing, paused, ended).

namespace qf {

enum class GameSituationManager : int {
    plan = 0,
    arrange = 1,
    play = 2,
    GameFinish = 3,
    Rest = 4,
    VictoryAnimation = 5,
    Victory = 6,
    StandByPopup = 7,
    StandbyAfterClose = 8,
    alreadyBreakDown = 9,
    LevelReGenerate = 10,
};

} // namespace qf
