#include "level/AimMapReader.h"
#include "level/LevelReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

int ChunkLayers(const LevelFields& fields) {
    int layers = 0;
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        layers += block.brick == DrumTypeOrder::CHUNK ? 1 : block.brick == DrumTypeOrder::DOUBLECHUNK ? 2 : 0;
    }
    return layers;
}

TEST(LevelAssets, ShippedLevelsReadCleanlyAndAgreeWithTheirTargets) {
    const struct {
        int level;
        Aim aim;
        MoveAndTimeLimit limit;
        Aim firstTarget;
    } levels[] = {
        {1, Aim::SCORE, MoveAndTimeLimit::MOVES, Aim::SCORE},
        {2, Aim::RECEIVEVEGETABLES, MoveAndTimeLimit::MOVES, Aim::RECEIVEVEGETABLES},
        {3, Aim::INGREDIENT, MoveAndTimeLimit::MOVES, Aim::INGREDIENT},
        {4, Aim::CHUNKS, MoveAndTimeLimit::MOVES, Aim::CHUNKS},
        {5, Aim::SCORE, MoveAndTimeLimit::TIME, Aim::SCORE},
    };
    Resources resources;
    for (const auto& l : levels) {
        LogCapture log;
        LevelFields fields;
        LevelReadResult result = PackLevel(l.level, resources, fields);
        ASSERT_TRUE(result.Ok()) << FormatLevelReadFailure(LevelTextPath(l.level), result);
        EXPECT_TRUE(log.Lines().empty()) << l.level;
        EXPECT_TRUE(fields.levelPacked);
        EXPECT_EQ(fields.aim, l.aim);
        EXPECT_EQ(fields.moveLimitationType, l.limit);
        EXPECT_EQ(fields.mostColumns * fields.mostRows, 81);
        EXPECT_GE(fields.colourLimitetion, 5);
        EXPECT_LT(fields.levelStar1, fields.levelStar2);
        EXPECT_LT(fields.levelStar2, fields.levelStar3);
        EXPECT_EQ(fields.levelDrumFile[0].brick, DrumTypeOrder::NONE) << "corner hole in level " << l.level;
        ASSERT_FALSE(fields.aimObject.empty());
        EXPECT_EQ(fields.aimObject[0].type_GTLC, l.firstTarget);
        if (l.aim == Aim::CHUNKS) {
            EXPECT_EQ(fields.aimObject[0].targetCount_GTLC, ChunkLayers(fields));
        }
        if (l.aim == Aim::INGREDIENT) {
            EXPECT_EQ(fields.aimOnIngrediant[0], VegeTableIngrediants::Ingredient1);
            EXPECT_GT(fields.aimIngrediantCount[0], 0);
        }

        AimMapValues map;
        EXPECT_TRUE(LoadAimMapLevel(l.level, resources, map));
        EXPECT_EQ(map.aim, fields.aim);
        EXPECT_EQ(map.moveLimitType, fields.moveLimitationType);
    }
}

} // namespace
} // namespace qf
