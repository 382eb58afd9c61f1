#pragma once
// The level controller's fields that reading a level fills, with the values the controller starts
// with. A plain value owned by the level controller; the readers write into it in place.

#include "rules/Aim.h"
#include "rules/CollectItems.h"
#include "rules/MoveAndTimeLimit.h"
#include "rules/PizzaCandyBoxBlock.h"
#include "rules/TargetObject_GTLC.h"

#include <array>
#include <vector>

namespace qf {

struct LevelFields {
    Aim aim = Aim::SCORE;
    int mostColumns = 9;
    int mostRows = 9;
    // Row-major, index column + row * mostColumns; row 0 is the top row.
    std::vector<PizzaCandyBoxBlock> levelDrumFile = std::vector<PizzaCandyBoxBlock>(81);
    MoveAndTimeLimit moveLimitationType = MoveAndTimeLimit::MOVES;
    int moveLimitation = 30;
    int colourLimitetion = 0;
    int levelStar1 = 0;
    int levelStar2 = 0;
    int levelStar3 = 0;
    std::array<int, 2> aimIngrediantCount{0, 0};
    std::array<ReceiveVegetables, 2> receiveCandies{ReceiveVegetables::None, ReceiveVegetables::None};
    std::array<VegeTableIngrediants, 2> aimOnIngrediant{VegeTableIngrediants::None,
                                                        VegeTableIngrediants::None};
    // Live copies of the level's target list; progress is written here, never into the asset.
    std::vector<TargetObject_GTLC> aimObject;
    bool levelPacked = false;
    // The level number the targets are loaded for, set when a level is picked.
    int aliveLevel = 1;
};

} // namespace qf
