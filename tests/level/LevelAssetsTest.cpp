/*
 * Reads the level texts from the default Resources and checks them as a set of playable levels.
 * Each level goes through PackLevel into a fresh LevelFields, and the tests then compare those
 * fields with each other, with the separate aim map reader, and with what earlier levels
 * contained. ChunkLayers and Features boil a grid down to a number and a set of names for these
 * comparisons. The second test depends on visiting levels in ascending order, because it collects
 * the features seen so far.
 */
#include "level/AimMapReader.h"
#include "level/LevelReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qf {
namespace {

// The first world, as the map offers it.
constexpr int kWorldLevels = 30;

int ChunkLayers(const LevelFields& fields) {
    int layers = 0;
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        // Looks at the brick only, not the barrier. A CHUNK, a DOUBLECHUNK and a plain cell give 1
        // + 2 + 0 = 3, the number a chunk target must ask for.
        layers += block.brick == DrumTypeOrder::CHUNK ? 1 : block.brick == DrumTypeOrder::DOUBLECHUNK ? 2 : 0;
    }
    return layers;
}

// What a player meets for the first time in a level: its blockers, target kinds, limit and shape.
std::set<std::string> Features(const LevelFields& fields) {
    std::set<std::string> features;
    const std::map<DrumTypeOrder, std::string> blockers{{DrumTypeOrder::CHUNK, "chunk"},
                                                        {DrumTypeOrder::DOUBLECHUNK, "chunk pair"},
                                                        {DrumTypeOrder::WIRECHUNK, "wire"},
                                                        {DrumTypeOrder::STIFFCHUNK, "stiff"},
                                                        {DrumTypeOrder::UNBREAKABLECHUNK, "unbreakable"},
                                                        {DrumTypeOrder::PROSPEROUSCHUNK, "spreading"}};
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        // A blocker kind can stand in either half of a cell, so both are looked up. The set drops
        // repeats, so a level with twenty wires still yields one "wire".
        for (DrumTypeOrder kind : {block.brick, block.barrier}) {
            if (auto found = blockers.find(kind); found != blockers.end()) {
                features.insert(found->second);
            }
        }
        // Only an empty brick makes a hole; NONE as the barrier adds no feature.
        if (block.brick == DrumTypeOrder::NONE) {
            features.insert("holes");
        }
    }
    for (const TargetObject_GTLC& target : fields.aimObject) {
        features.insert("target " + std::to_string(static_cast<int>(target.type_GTLC)));
    }
    features.insert(fields.moveLimitationType == MoveAndTimeLimit::TIME ? "seconds" : "moves");
    return features;
}

TEST(LevelAssets, ShippedLevelsReadCleanlyAndAgreeWithTheirTargets) {
    Resources resources;
    for (int level = 1; level <= kWorldLevels; ++level) {
        SCOPED_TRACE(level);
        // Must exist before PackLevel runs, so that anything logged while reading this level is
        // caught and fails the check below.
        LogCapture log;
        LevelFields fields;
        LevelReadResult result = PackLevel(level, resources, fields);
        // Stops the whole test on failure, since the checks below would otherwise judge half-read
        // fields.
        ASSERT_TRUE(result.Ok()) << FormatLevelReadFailure(LevelTextPath(level), result);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(fields.levelPacked);
        EXPECT_LE(fields.mostColumns, 9);
        EXPECT_LE(fields.mostRows, 9);
        EXPECT_GE(fields.colourLimitetion, 4);
        EXPECT_LE(fields.colourLimitetion, 6);
        EXPECT_LT(fields.levelStar1, fields.levelStar2);
        EXPECT_LT(fields.levelStar2, fields.levelStar3);
        // Guards the aimObject[0] access that follows.
        ASSERT_FALSE(fields.aimObject.empty());
        // The headline kind is the kind of the first target, which the HUD and the map show.
        EXPECT_EQ(fields.aimObject[0].type_GTLC, fields.aim);
        for (const TargetObject_GTLC& target : fields.aimObject) {
            EXPECT_EQ(target.type_GTLC, fields.aim) << "one kind of target per level";
            if (target.type_GTLC == Aim::CHUNKS) {
                EXPECT_EQ(target.targetCount_GTLC, ChunkLayers(fields)) << "every chunk layer is asked for";
            }
            if (target.type_GTLC == Aim::SCORE) {
                // A score target equal to the first star threshold means that reaching the goal
                // and earning the first star happen at the same score.
                EXPECT_EQ(target.targetCount_GTLC, fields.levelStar1);
            }
        }
        // Only the first slot has to be filled; a level may ask for a single ingredient.
        if (fields.aim == Aim::INGREDIENT) {
            EXPECT_NE(fields.aimOnIngrediant[0], VegeTableIngrediants::None);
            EXPECT_GT(fields.aimIngrediantCount[0], 0);
        }

        // The map screen values come from a second reader of the same level, so the two readers
        // must agree on kind and limit.
        AimMapValues map;
        EXPECT_TRUE(LoadAimMapLevel(level, resources, map));
        EXPECT_EQ(map.aim, fields.aim);
        EXPECT_EQ(map.moveLimitType, fields.moveLimitationType);
    }
}

TEST(LevelAssets, TheWorldUsesEveryKindAndIntroducesOneBlockerAtATime) {
    Resources resources;
    // These names must match the ones in Features letter for letter. A kind added there but not
    // here would enter the seen set without being counted as a new blocker.
    const std::set<std::string> blockers{"chunk", "chunk pair", "wire", "stiff", "unbreakable", "spreading"};
    std::set<std::string> seen;
    for (int level = 1; level <= kWorldLevels; ++level) {
        LevelFields fields;
        ASSERT_TRUE(PackLevel(level, resources, fields).Ok()) << level;
        std::vector<std::string> newBlockers;
        for (const std::string& feature : Features(fields)) {
            // insert reports true only for a first appearance. If "chunk" and "wire" both first
            // appear in one level, newBlockers holds two and the check fails; if "chunk" was seen
            // earlier, it holds just "wire". Insertion stands first in the condition so that
            // features other than blockers are recorded too.
            if (seen.insert(feature).second && blockers.count(feature) != 0) {
                newBlockers.push_back(feature);
            }
        }
        EXPECT_LE(newBlockers.size(), 1u)
            << "level " << level << " brings in " << newBlockers.size() << " new blockers at once";
    }
    // After the last level, seen is the union of the features of all levels, so a missing name
    // here means that no level uses it.
    for (const char* feature :
         {"target 0", "target 1", "target 2", "target 3", "moves", "seconds", "holes"}) {
        EXPECT_EQ(seen.count(feature), 1u) << feature;
    }
    for (const std::string& blocker : blockers) {
        EXPECT_EQ(seen.count(blocker), 1u) << blocker;
    }
}

} // namespace
} // namespace qf
