/*
 * Checks how a timed script is parsed and handed out. Parse turns text lines of time, action and
 * argument into steps, or fills in an error; TakeDue then returns the steps whose time has come,
 * stopping after an await.
 */
#include "platform/sdl/EventScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

std::vector<ScriptStep::Action> Actions(const std::vector<ScriptStep>& steps) {
    std::vector<ScriptStep::Action> actions;
    for (const ScriptStep& step : steps) {
        actions.push_back(step.action);
    }
    return actions;
}

TEST(EventScriptTest, AnAwaitEndsWhatIsHandedOutUntilTheNextCall) {
    using A = ScriptStep::Action;
    std::string error;
    auto script = EventScript::Parse("100 tap PlayButton\n"
                                     "200 await LevelsMap/Levels/Level1\n"
                                     "250 shot /tmp/a.png\n"
                                     "300 await LevelsMap/Levels/Level2\n"
                                     "400 quit\n",
                                     error);
    ASSERT_TRUE(script) << error;
    // Everything is due by then, but what follows an await waits for the front end's next call.
    EXPECT_EQ(Actions(script->TakeDue(1000.0)), (std::vector<A>{A::Tap, A::Await}));
    EXPECT_EQ(script->Steps()[1].argument, "LevelsMap/Levels/Level1");
    EXPECT_EQ(Actions(script->TakeDue(1000.0)), (std::vector<A>{A::Shot, A::Await}));
    // Due times are inclusive: 399 is too early for the step at 400, and 400 itself releases it.
    EXPECT_EQ(Actions(script->TakeDue(399.0)), (std::vector<A>{}));
    EXPECT_EQ(Actions(script->TakeDue(400.0)), (std::vector<A>{A::Quit}));
    EXPECT_TRUE(script->Finished());
}

TEST(EventScriptTest, AnAwaitWithoutAnObjectIsRefusedWithItsLine) {
    std::string error;
    // Line numbers in the message count from 1, and one bad line refuses the whole script,
    // including the valid tap before it.
    EXPECT_FALSE(EventScript::Parse("100 tap PlayButton\n200 await\n", error));
    EXPECT_EQ(error, "line 2: cannot read '200 await'");
}

} // namespace
} // namespace qf
