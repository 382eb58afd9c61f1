#pragma once
// The real play scene, headless, with every behaviour of the game: a level is started as the level
// card and its intro popup start it, and every move is a real drag of the pointer.

#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>

namespace qf {

class PlaySceneFixture : public ::testing::Test {
protected:
    // Loads the scene with the generator seeded by `seed`.
    void LoadPlayScene(std::uint64_t seed) {
        Log::SetStandardErrorEnabled(false);
        BeginScript::ClearSharedValues();
        Level_Director::resultScore = 0;
        world.Rng().Seed(seed);
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        director = Level_Director::thisScriptAccess.Get();
        ASSERT_NE(director, nullptr);
    }
    void TearDown() override {
        Log::SetStandardErrorEnabled(true);
        Level_Director::resultScore = 0;
    }

    // Picks level `n` on the map and runs its start until the player may move.
    void StartLevel(int n) {
        world.Prefs().SetInt(Level_Director::kOpenLevelKey, n);
        director->GameSituationUpdate(GameSituationManager::arrange);
        ASSERT_EQ(director->aliveLevel, n);
        // The intro popup would close itself and start the board once its opening animation ends.
        world.FindPath("Game_Canvas/PrePlay")->SetActive(false);
        director->GameSituationUpdate(GameSituationManager::StandByPopup);
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] {
                return director->gameSituation == GameSituationManager::play && !director->TrawlChunked();
            },
            5.0));
    }

    // One real drag that makes a line (the first in reading order); false when the board has none.
    bool PlayOneMove() {
        auto swap = FirstLineSwap(*director);
        if (swap) {
            frontEnd.Drag(director->ObtainDrum(swap->col, swap->row, false)->Object().WorldPosition(),
                          director->ObtainDrum(swap->toCol, swap->toRow, false)->Object().WorldPosition(), 4);
        }
        return swap.has_value();
    }

    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;
};

} // namespace qf
