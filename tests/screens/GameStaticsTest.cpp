#include "hints/AutomaticTechnology.h"
#include "level/Level_Director.h"
#include "map/LevelsMapGenerater.h"
#include "media/AuralSound.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "screens/AnimationDirector.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The game's statics keep their names and are reached as before; a world of the game's registry
// starts them all again, so a second game in the process starts as the first did.
TEST(GameStaticsTest, ANewGameWorldStartsTheGamesStaticsAgain) {
    Log::SetStandardErrorEnabled(false);
    {
        World first(Resources(), 1, GameComponents());
        ASSERT_TRUE(first.LoadSceneNow("Quillfen_PlayScene"));
        ASSERT_TRUE(Level_Director::thisScriptAccess);
        ASSERT_TRUE(BeginScript::beginInstance);
        ASSERT_TRUE(LevelsMapGenerater::m_instance_GMLC);
        Level_Director::resultScore = 900;
        BeginScript::Lifes = 1;
        BeginScript::dimonds = 40;
        Level_Director::OnVictory.Add([] {});
        AnimationDirector::links.ensureRewardedButton = nullptr;

        World second(Resources(), 2, GameComponents());
        EXPECT_EQ(Level_Director::resultScore, 0);
        EXPECT_EQ(BeginScript::Lifes, 0);
        EXPECT_EQ(BeginScript::dimonds, 0);
        EXPECT_EQ(Level_Director::OnVictory.HandlerCount(), 0u);
        EXPECT_TRUE(AnimationDirector::links.ensureRewardedButton); // wired again
        first.Use();
        // Reset, not only unseen: the first world's objects are still alive.
        EXPECT_FALSE(Level_Director::thisScriptAccess);
        EXPECT_FALSE(BeginScript::beginInstance);
        EXPECT_FALSE(LevelsMapGenerater::m_instance_GMLC);
        EXPECT_FALSE(AuralSound::auralInstance);
        EXPECT_FALSE(AutomaticTechnology::THISAI);
    }
    Log::SetStandardErrorEnabled(true);
}

} // namespace
} // namespace qf
