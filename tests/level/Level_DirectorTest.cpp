/*
 * Drives Level_Director inside a real World: a level number from the preferences or the caller
 * selects a "Levels/n" text, which is read into the director's own fields. The tests cover
 * success, failure and its log line, and the two static members, thisScriptAccess and resultScore,
 * which outlive a single world.
 */
#include "level/Level_Director.h"

#include "platform/Log.h"
#include "platform/World.h"
#include "screens/GameBehaviours.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Each test gets its own world, which is built before SetUp runs. The director belongs to that
// world, so the pointer is not to be used after Destroy.
class Level_DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director = world.CreateObject("Level")->AddComponent<Level_Director>(); }
    World world{Resources(), 0x5eed, GameComponents()};
    Level_Director* director = nullptr;
};

TEST_F(Level_DirectorTest, PackLevelReadsTheOpenLevelFromTheStoreAndZeroMeansLevelOne) {
    EXPECT_EQ(Level_Director::thisScriptAccess.Get(), director);
    ASSERT_TRUE(director->PackLevel());
    EXPECT_EQ(director->aliveLevel, 1);
    EXPECT_TRUE(director->levelPacked);
    world.Prefs().SetInt(Level_Director::kOpenLevelKey, 5);
    ASSERT_TRUE(director->PackLevel());
    EXPECT_EQ(director->aliveLevel, 5);
    // A time limit shows that the second call really read level 5 over level 1.
    EXPECT_EQ(director->moveLimitationType, MoveAndTimeLimit::TIME);
}

TEST_F(Level_DirectorTest, MalformedOrMissingLevelAbandonsWithOneLineNamingResourceAndLine) {
    world.GetResources().OverrideText("Levels/77", "MODE 0\nSIZE 3/3\nLIMIT 0/20\n10 1x 10\n");
    LogCapture log;
    EXPECT_FALSE(director->PackDataFromLocal(77));
    EXPECT_FALSE(director->levelPacked);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Levels/77"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("line 4"), std::string::npos);
    EXPECT_EQ(director->mostColumns, 3); // lines before the fault keep their values
    // Empties the capture so that the count below covers only the second failure.
    log.Clear();
    EXPECT_FALSE(director->PackDataFromLocal(404));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Levels/404"), std::string::npos);
}

TEST_F(Level_DirectorTest, StaticInstanceReadsEmptyOnceDestroyed) {
    world.Destroy(&director->Object());
    EXPECT_FALSE(Level_Director::thisScriptAccess);
}

// The score is shared by the process's controllers; a world made after another one scored (as the
// next test of one test process is) must not start its level with that score towards its targets.
TEST(Level_DirectorWorldsTest, ANewWorldsControllerStartsWithoutAnEarlierWorldsScore) {
    {
        // The inner scope ends this world before the next is made, yet the static score remains;
        // adding the new controller must reset it.
        World earlier{Resources(), 0x5eed, GameComponents()};
        auto* first = earlier.CreateObject("Level")->AddComponent<Level_Director>();
        first->ResultPopup(1500, {}, 0);
        EXPECT_EQ(Level_Director::resultScore, 1500);
    }
    World later{Resources(), 0x5eed, GameComponents()};
    later.CreateObject("Level")->AddComponent<Level_Director>();
    EXPECT_EQ(Level_Director::resultScore, 0);
}

} // namespace
} // namespace qf
