/*
 * Reads the shipped level texts through the game's own readers and checks them as content. Small
 * helpers turn a level's fields into a count, a yes or no, or a set of feature names. One test
 * checks the levels one by one, another follows the hundred levels in order to see what is new in
 * them, and the last compares the opening level of each later world with the levels before it. The
 * tests share no state, but level order matters within the last two, since they rest on what came
 * earlier.
 */
#include "level/AimMapReader.h"
#include "level/LevelReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qf {
namespace {

// Five worlds of twenty levels, as the map offers them.
constexpr int kWorldLevels = 20;
// The table of ideas in the last test has one entry for each world after the first, so a change
// here needs a matching entry there.
constexpr int kWorlds = 5;
constexpr int kLevels = kWorldLevels * kWorlds;

int WiredCells(const LevelFields& fields) {
    int wired = 0;
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        // A cell wired in both slots still counts once.
        wired += block.barrier == DrumTypeOrder::WIRECHUNK || block.brick == DrumTypeOrder::WIRECHUNK ? 1 : 0;
    }
    return wired;
}

// Whether a hole has board cells above and below it in its column, so that pieces fall across it.
bool HoleInsideAColumn(const LevelFields& fields) {
    // Cells lie row by row: column 2 of row 1 on a board nine wide is entry 11. A cell without a
    // brick is a hole.
    auto open = [&](int col, int row) {
        return fields.levelDrumFile[static_cast<std::size_t>(row * fields.mostColumns + col)].brick !=
               DrumTypeOrder::NONE;
    };
    for (int col = 0; col < fields.mostColumns; ++col) {
        for (int row = 1; row + 1 < fields.mostRows; ++row) {
            // Looks for the topmost cell of a gap, one with a board cell right above it.
            if (open(col, row) || !open(col, row - 1)) {
                continue;
            }
            // Walks down through the gap. In a column of cell, hole, hole, cell the walk starts at
            // row 1 and stops at row 3, inside the board, so the answer is true; a gap that
            // reaches the bottom ends at mostRows and does not count.
            int below = row;
            while (below < fields.mostRows && !open(col, below)) {
                ++below;
            }
            if (below < fields.mostRows) {
                return true;
            }
        }
    }
    return false;
}

int ChunkLayers(const LevelFields& fields) {
    int layers = 0;
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        // Layers are read from the brick slot alone, two for a double chunk.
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
        // Both slots are looked at, since a blocker can sit in either; kinds missing from the
        // table are passed over.
        for (DrumTypeOrder kind : {block.brick, block.barrier}) {
            if (auto found = blockers.find(kind); found != blockers.end()) {
                features.insert(found->second);
            }
        }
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
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        LogCapture log;
        LevelFields fields;
        LevelReadResult result = PackLevel(level, resources, fields);
        ASSERT_TRUE(result.Ok()) << FormatLevelReadFailure(LevelTextPath(level), result);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(fields.levelPacked);
        EXPECT_LE(fields.mostColumns, 9);
        EXPECT_LE(fields.mostRows, 9);
        EXPECT_GE(fields.colourLimitetion, 4);
        EXPECT_LE(fields.colourLimitetion, 6);
        EXPECT_LT(fields.levelStar1, fields.levelStar2);
        EXPECT_LT(fields.levelStar2, fields.levelStar3);
        // Ends the test when there is no target, as the next check reads the first one.
        ASSERT_FALSE(fields.aimObject.empty());
        // The headline kind is the kind of the first target, which the HUD and the map show.
        EXPECT_EQ(fields.aimObject[0].type_GTLC, fields.aim);
        for (const TargetObject_GTLC& target : fields.aimObject) {
            EXPECT_EQ(target.type_GTLC, fields.aim) << "one kind of target per level";
            if (target.type_GTLC == Aim::CHUNKS) {
                EXPECT_EQ(target.targetCount_GTLC, ChunkLayers(fields)) << "every chunk layer is asked for";
            }
            if (target.type_GTLC == Aim::SCORE) {
                EXPECT_EQ(target.targetCount_GTLC, fields.levelStar1);
            }
        }
        if (fields.aim == Aim::INGREDIENT) {
            EXPECT_NE(fields.aimOnIngrediant[0], VegeTableIngrediants::None);
            EXPECT_GT(fields.aimIngrediantCount[0], 0);
        }

        // The map uses its own reader on the same level, and the two have to agree on the target
        // kind and the limit.
        AimMapValues map;
        EXPECT_TRUE(LoadAimMapLevel(level, resources, map));
        EXPECT_EQ(map.aim, fields.aim);
        EXPECT_EQ(map.moveLimitType, fields.moveLimitationType);
    }
}

TEST(LevelAssets, TheWorldUsesEveryKindAndIntroducesOneBlockerAtATime) {
    Resources resources;
    const std::set<std::string> blockers{"chunk", "chunk pair", "wire", "stiff", "unbreakable", "spreading"};
    std::set<std::string> seen;
    for (int level = 1; level <= kLevels; ++level) {
        LevelFields fields;
        ASSERT_TRUE(PackLevel(level, resources, fields).Ok()) << level;
        std::vector<std::string> newBlockers;
        for (const std::string& feature : Features(fields)) {
            // The insert comes first so that targets, limits and holes are remembered as well; the
            // other way round they would be missing from the check at the end. Just blockers met
            // for the first time go on the list.
            if (seen.insert(feature).second && blockers.count(feature) != 0) {
                newBlockers.push_back(feature);
            }
        }
        EXPECT_LE(newBlockers.size(), 1u)
            << "level " << level << " brings in " << newBlockers.size() << " new blockers at once";
    }
    for (const char* feature :
         {"target 0", "target 1", "target 2", "target 3", "moves", "seconds", "holes"}) {
        EXPECT_EQ(seen.count(feature), 1u) << feature;
    }
    for (const std::string& blocker : blockers) {
        EXPECT_EQ(seen.count(blocker), 1u) << blocker;
    }
}

// Each world after the first brings its own idea, met first in the world's opening level, which the
// difficulty curve keeps easy: unbreakable blocks, ingredients that fall across holes inside the board,
// chunks against the clock, and colours to collect from a wired field.
TEST(LevelAssets, EachWorldOpensWithItsOwnIdea) {
    Resources resources;
    using Idea = bool (*)(const LevelFields&);
    const std::pair<const char*, Idea> ideas[] = {
        {"unbreakable blocks",
         [](const LevelFields& f) {
             return std::any_of(
                 f.levelDrumFile.begin(), f.levelDrumFile.end(),
                 [](const PizzaCandyBoxBlock& b) { return b.barrier == DrumTypeOrder::UNBREAKABLECHUNK; });
         }},
        {"ingredients across holes",
         [](const LevelFields& f) { return f.aim == Aim::INGREDIENT && HoleInsideAColumn(f); }},
        {"chunks against the clock",
         [](const LevelFields& f) {
             return f.aim == Aim::CHUNKS && f.moveLimitationType == MoveAndTimeLimit::TIME;
         }},
        {"colours from a wired field",
         [](const LevelFields& f) { return f.aim == Aim::RECEIVEVEGETABLES && WiredCells(f) >= 9; }},
    };
    for (int world = 2; world <= kWorlds; ++world) {
        // World 2 takes entry 0 and opens at level 1 * 20 + 1 = 21; world 5 takes entry 3 and
        // opens at level 81.
        const auto& [name, idea] = ideas[world - 2];
        const int opening = (world - 1) * kWorldLevels + 1;
        for (int level = 1; level <= opening; ++level) {
            LevelFields fields;
            ASSERT_TRUE(PackLevel(level, resources, fields).Ok()) << level;
            // The idea has to hold at the opening level and fail at all earlier ones; later levels
            // are not looked at, so they may use it freely.
            EXPECT_EQ(idea(fields), level == opening) << name << " at level " << level;
        }
    }
}

} // namespace
} // namespace qf
