// Every shipped level comes with a stored winning run; the level_proof_N tests replay each one.

#include "app/sim/PlayOptions.h"
#include "app/sim/RunRecord.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

TEST(LevelProofs, EveryShippedLevelHasAWinningRunOfItsOwn) {
    const std::filesystem::path proofs = std::filesystem::path(__FILE__).parent_path() / "proofs";
    std::vector<int> levels;
    std::string error;
    ASSERT_TRUE(ResolveLevels("all", QF_DEFAULT_ASSET_DIR, levels, error)) << error;
    // The floor of 100 keeps an empty or cut-off list from passing, since the loop below would
    // then check little or nothing.
    ASSERT_GE(levels.size(), 100u);
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Proofs are found by number: level 7 reads proofs/7.jsonl, and the record on its first
        // line must name the same level.
        std::ifstream file(proofs / (std::to_string(level) + ".jsonl"));
        std::string line;
        ASSERT_TRUE(std::getline(file, line)) << "no proof";
        std::optional<RunRecord> record = ParseRunRecord(line, error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->level, level);
        EXPECT_TRUE(record->won);
        EXPECT_GE(record->stars, 1);
        EXPECT_FALSE(record->violation);
        // The run holds one move per turn, so a win in 12 turns must list 12 moves.
        EXPECT_EQ(static_cast<int>(record->moves.size()), record->turns);
    }
}

} // namespace
} // namespace qf
