#include "platform/Widgets.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class Pinned : public Behaviour {
public:
    static int shared;
    int frames = 0;
    void OnFrame() override { ++frames; }
};
int Pinned::shared = 0;

std::shared_ptr<const ComponentRegistry> PinnedComponents() {
    static const auto components = ComponentRegistry::Build([] {
        RegisterEngineComponents();
        ComponentTypes::Register<Pinned>("Pinned");
        ComponentTypes::ResetWithWorld([] { Pinned::shared = 0; });
    });
    return components;
}

// What a reset world does next is what a new world with the same seed does: the same draws, the
// same slot numbers, nothing of the run before.
TEST(WorldResetTest, AResetWorldStartsAsANewOneWithTheSameSeed) {
    World reused(Resources(), 5, PinnedComponents());
    reused.GetResources().OverrideJson(
        "scenes/Board",
        R"({"objects": [{"name": "Board", "tag": "Cells", "components": [{"type": "Pinned"}]}]})");
    ASSERT_TRUE(reused.LoadSceneNow("Board"));
    Ref<SceneObject> board(reused.FindObject("Board"));
    reused.Frame(0.5f);
    reused.Rng().Range(0, 100);
    reused.Prefs().SetInt("kept", 1);
    reused.SetTimeScale(0.5f);
    Pinned::shared = 4;

    reused.Reset(9);
    EXPECT_FALSE(board);
    EXPECT_EQ(reused.RootCount(), 0u);
    EXPECT_TRUE(reused.FindAllWithTag("Cells").empty());
    EXPECT_EQ(Pinned::shared, 0);
    EXPECT_FALSE(reused.Prefs().HasKey("kept"));
    EXPECT_EQ(reused.TimeScale(), 1.0f);
    EXPECT_EQ(reused.Clock().frameCount, 0u);
    World fresh(Resources(), 9, PinnedComponents());
    reused.Use();
    EXPECT_EQ(reused.Rng().Range(0, 1000000), fresh.Rng().Range(0, 1000000));

    ASSERT_TRUE(reused.LoadSceneNow("Board")); // the parsed scene was kept
    SceneObject* again = reused.FindObject("Board");
    Handle reusedHandle = again->GetHandle();
    fresh.GetResources().OverrideJson(
        "scenes/Board",
        R"({"objects": [{"name": "Board", "tag": "Cells", "components": [{"type": "Pinned"}]}]})");
    ASSERT_TRUE(fresh.LoadSceneNow("Board"));
    EXPECT_EQ(reusedHandle.slot, fresh.FindObject("Board")->GetHandle().slot);
    reused.Frame(0.1f);
    EXPECT_EQ(again->GetComponent<Pinned>()->frames, 1);
    EXPECT_EQ(reused.FindAllWithTag("Cells").size(), 1u);
}

// Objects destroyed leave their tag's list before anyone sees it again, even before the safe point.
TEST(WorldResetTest, ADestroyedObjectLeavesItsTagListBeforeItIsAskedFor) {
    World world;
    std::vector<SceneObject*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(world.CreateObject("piece"));
        made.back()->SetTag("Piece");
    }
    world.Destroy(made[1]);
    world.Destroy(made[4]);
    EXPECT_EQ(world.FindAllWithTag("Piece"), (std::vector<SceneObject*>{made[0], made[2], made[3], made[5]}));
    world.Destroy(made[0]);
    world.FlushDestroyed();
    SceneObject* late = world.CreateObject("late");
    late->SetTag("Piece");
    EXPECT_EQ(world.FindAllWithTag("Piece"), (std::vector<SceneObject*>{made[2], made[3], made[5], late}));
}

} // namespace
} // namespace qf
