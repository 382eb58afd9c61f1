#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Animators built from one template's inline clips, states and transitions.
class AnimatorSettingsTest : public ::testing::Test {
protected:
    void Template(const char* states) {
        world.GetResources().OverrideJson("templates/Piece", std::string(R"({"name": "Piece", "components": [
            {"type": "Animator", "clips": [{"name": "Pop", "length": 1, "curves": [
                {"path": "", "property": "position", "keys": [[0, 0], [1, 1]]}]}],
             "states": )") + states + R"(, "defaultState": "Pop"}]})");
    }
    World world;
    HeadlessFrontEnd frontEnd{world, 0.1f};
};

// Pieces of one template share its controller; a change to one piece's copy stays its own.
TEST_F(AnimatorSettingsTest, InlineControllerIsSharedAndEditedPerAnimator) {
    Template(R"([{"name": "Idle", "clip": "Pop"}])");
    auto* first = world.Instantiate("templates/Piece")->GetComponent<Animator>();
    auto* second = world.Instantiate("templates/Piece")->GetComponent<Animator>();
    EXPECT_EQ(&first->Controller(), &second->Controller());
    first->AddState({"Gone", nullptr, 1.0f});
    EXPECT_TRUE(first->HasState("Gone"));
    EXPECT_FALSE(second->HasState("Gone"));
    EXPECT_TRUE(second->HasState("Idle"));
    frontEnd.Step(2);
    EXPECT_NEAR(first->Object().localPosition.x, 0.2f, 1e-4f);
    EXPECT_NEAR(second->Object().localPosition.x, 0.2f, 1e-4f);
}

// Data with a fault is reported for every piece built from it, as each builds its own.
TEST_F(AnimatorSettingsTest, FaultyInlineControllerIsReportedForEveryAnimator) {
    LogCapture log;
    Template(R"([{"name": "Idle", "clip": "Missing"}])");
    auto* first = world.Instantiate("templates/Piece")->GetComponent<Animator>();
    auto* second = world.Instantiate("templates/Piece")->GetComponent<Animator>();
    EXPECT_EQ(log.Count("Animator of Piece: state Idle names unknown clip Missing"), 2);
    EXPECT_NE(&first->Controller(), &second->Controller());
    EXPECT_TRUE(second->HasState("Pop"));
    EXPECT_FALSE(second->HasState("Idle"));
}

} // namespace
} // namespace qf
