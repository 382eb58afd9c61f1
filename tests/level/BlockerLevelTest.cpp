// The world's last chunk level, which holds every blocker, played through the real scene with real drags:
// after every settled turn the blocker layers, the chunk counter and the chunk target must agree with each
// other and with the board.

#include "level/BoardInvariants.h"
#include "level/Level_Director.h"
#include "level/PlaySceneFixture.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace qf {
namespace {

using S = GameSituationManager;

class BlockerLevelTest : public PlaySceneFixture {
protected:
    void SetUp() override { LoadPlayScene(11); }

    // Chunk layers lie under any wire or block, so every layer but the top of a blocked cell is one.
    int ChunkLayersOnBoard() const {
        int layers = 0;
        for (const auto& cell : director->drumsArray) {
            int count = static_cast<int>(cell->chunk.size());
            layers += cell->typeOrder == DrumTypeOrder::CHUNK ? count : std::max(count - 1, 0);
        }
        return layers;
    }
    int CountOf(DrumTypeOrder kind) const {
        return static_cast<int>(
            std::count_if(director->drumsArray.begin(), director->drumsArray.end(),
                          [kind](const Ref<Drums>& cell) { return cell->typeOrder == kind; }));
    }
};

TEST_F(BlockerLevelTest, ChunkCounterTargetAndLayersAgreeAfterEveryTurnOfTheChunkLevel) {
    StartLevel(30);
    ASSERT_EQ(director->aimObject.size(), 1u);
    ASSERT_EQ(director->aimObject[0].type_GTLC, Aim::CHUNKS);
    const int chunksAtStart = director->AimChunks();
    const int target = director->aimObject[0].targetCount_GTLC;
    ASSERT_EQ(chunksAtStart, ChunkLayersOnBoard());
    const int unbreakable = CountOf(DrumTypeOrder::UNBREAKABLECHUNK);
    ASSERT_GT(unbreakable, 0);
    int spreading = CountOf(DrumTypeOrder::PROSPEROUSCHUNK);
    int turns = 0;
    while (director->gameSituation == S::play && turns < 30 && PlayOneMove()) {
        ++turns;
        ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 30.0));
        ASSERT_EQ(FirstBoardViolation(*director), "") << "turn " << turns;
        EXPECT_EQ(director->AimChunks(), ChunkLayersOnBoard()) << "turn " << turns;
        EXPECT_EQ(director->aimObject[0].countCollected_GTLC,
                  std::min(chunksAtStart - director->AimChunks(), target))
            << "turn " << turns;
        EXPECT_EQ(CountOf(DrumTypeOrder::UNBREAKABLECHUNK), unbreakable);
        int spreadingNow = CountOf(DrumTypeOrder::PROSPEROUSCHUNK);
        EXPECT_LE(spreadingNow, spreading + 1) << "at most one cell is taken over per turn";
        spreading = spreadingNow;
    }
    EXPECT_GT(turns, 5);
    EXPECT_LT(director->AimChunks(), chunksAtStart);
}

} // namespace
} // namespace qf
