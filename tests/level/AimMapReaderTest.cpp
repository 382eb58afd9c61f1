/*
 * Feeds level texts straight to the line parser, then asks the loader for a level that does not
 * exist. Both the returned flag and the values left behind are checked, since a failed read keeps
 * what earlier lines had set.
 */
#include "level/AimMapReader.h"

#include "level/LevelReader.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Later lines override earlier ones, and a keyword counts only at the start of its line, so "COLOR
// LIMIT 1" leaves MOVES. Empty parts are skipped: "LIMIT //1" reads 1. Reading stops at a bad
// number, so "MODE x" keeps the 2 before it and the 3 after it is not reached.
TEST(AimMapReader, ReadsOnlyModeAndTheFirstLimitValue) {
    const struct {
        const char* text;
        bool ok;
        Aim aim;
        MoveAndTimeLimit limit;
    } cases[] = {
        {"MODE 2\nSIZE 9/9\nLIMIT 1/60\n10 1x\n", true, Aim::INGREDIENT, MoveAndTimeLimit::TIME},
        {"MODE 3\r\nLIMIT 1/90\r\n", true, Aim::CHUNKS, MoveAndTimeLimit::TIME},
        {"COLOR LIMIT 1\nSTARS 1/2/3\n", true, Aim::SCORE, MoveAndTimeLimit::MOVES},
        {"MODE 1\nLIMIT 1/5\nMODE 3\nLIMIT 0/5\n", true, Aim::CHUNKS, MoveAndTimeLimit::MOVES},
        {"LIMIT //1", true, Aim::SCORE, MoveAndTimeLimit::TIME},
        {"MODE 2\nMODE x\nMODE 3", false, Aim::INGREDIENT, MoveAndTimeLimit::MOVES},
        {"LIMIT 99999999999/3", false, Aim::SCORE, MoveAndTimeLimit::MOVES},
    };
    for (const auto& c : cases) {
        AimMapValues values;
        EXPECT_EQ(ReadAimMapLines(c.text, values), c.ok) << c.text;
        EXPECT_EQ(values.aim, c.aim) << c.text;
        EXPECT_EQ(values.moveLimitType, c.limit) << c.text;
    }
}

TEST(AimMapReader, MissingLevelChangesNothing) {
    Resources resources(std::filesystem::path("/nonexistent-quillfen-assets"));
    // Both values differ from the defaults SCORE and MOVES, so a loader that reset them before
    // failing would be noticed.
    AimMapValues values{Aim::CHUNKS, MoveAndTimeLimit::TIME};
    EXPECT_FALSE(LoadAimMapLevel(12, resources, values));
    EXPECT_EQ(values.aim, Aim::CHUNKS);
    EXPECT_EQ(values.moveLimitType, MoveAndTimeLimit::TIME);
}

} // namespace
} // namespace qf
