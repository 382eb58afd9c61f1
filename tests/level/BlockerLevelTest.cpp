// The shipped chunk level played through the real scene with real drags: after every settled turn the
// blocker layers, the chunk counter and the chunk target must agree with each other and with the board.

#include "level/BoardInvariants.h"
#include "level/Level_Director.h"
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

class BlockerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        RegisterGameBehaviours();
        BeginScript::ClearSharedValues();
        Level_Director::resultScore = 0;
        world.Rng().Seed(11);
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        director = Level_Director::thisScriptAccess.Get();
        ASSERT_NE(director, nullptr);
    }
    void TearDown() override {
        Log::SetStandardErrorEnabled(true);
        Level_Director::resultScore = 0;
    }

    void StartLevel(int n) {
        world.Prefs().SetInt(Level_Director::kOpenLevelKey, n);
        director->GameSituationUpdate(S::arrange);
        world.FindPath("Game_Canvas/PrePlay")->SetActive(false);
        director->GameSituationUpdate(S::StandByPopup);
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return director->gameSituation == S::play && !director->TrawlChunked(); }, 5.0));
    }

    // The first swap, in reading order, that makes a line; false when there is none.
    bool PlayOneMove() {
        for (int row = 0; row < director->mostRows; ++row) {
            for (int col = 0; col < director->mostColumns; ++col) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    Drums* a = director->ObtainDrum(col, row, false);
                    Drums* b = director->ObtainDrum(col + dc, row + dr, false);
                    if (a == nullptr || b == nullptr || a->Piece() == nullptr || b->Piece() == nullptr ||
                        !a->CanGoOut() || !b->CanGoOut()) {
                        continue;
                    }
                    std::swap(a->candyVegItem, b->candyVegItem);
                    bool line = !a->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).empty() ||
                                !b->DetectAllOverContest(DetectIndividual::NONE, 3, nullptr).empty();
                    std::swap(a->candyVegItem, b->candyVegItem);
                    if (line) {
                        frontEnd.Drag(a->Object().WorldPosition(), b->Object().WorldPosition(), 4);
                        return true;
                    }
                }
            }
        }
        return false;
    }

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

    World world;
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;
};

TEST_F(BlockerLevelTest, ChunkCounterTargetAndLayersAgreeAfterEveryTurnOfTheChunkLevel) {
    StartLevel(4);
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
