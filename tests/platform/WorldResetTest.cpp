#include "platform/Widgets.h"
#include "platform/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Tells at a world's end what it sees: the game saves and lets go of shared state in these calls.
class Farewell : public Behaviour {
public:
    static std::vector<std::string> heard;
    Ref<Behaviour> other;
    void OnDisabled() override { heard.push_back("disabled " + Object().Name() + Seen()); }
    void OnDestroyed() override { heard.push_back("destroyed " + Object().Name() + Seen()); }

private:
    std::string Seen() const { return other ? " sees other" : ""; }
};
std::vector<std::string> Farewell::heard;

// A reset tells every behaviour it goes, last root first and parents before children as a destroy
// does, each seeing the roots told before it as gone; afterwards no handle of the old world reads live.
TEST(WorldResetTest, AResetTellsEveryBehaviourAndLeavesNoHandleLive) {
    World world;
    SceneObject* first = world.CreateObject("first");
    SceneObject* child = world.CreateObject("child", first);
    SceneObject* last = world.CreateObject("last");
    auto* firstFarewell = first->AddComponent<Farewell>();
    auto* childFarewell = child->AddComponent<Farewell>();
    auto* lastFarewell = last->AddComponent<Farewell>();
    firstFarewell->other = lastFarewell; // gone before the first is told
    lastFarewell->other = childFarewell; // still there when the last is told
    childFarewell->other = lastFarewell; // gone too
    SceneObject* hidden = world.CreateObject("hidden", first);
    hidden->SetActive(false);
    hidden->AddComponent<Farewell>(); // never enabled: only told it is destroyed if it was created
    first->SetTag("Kept");
    world.Frame(0.1f);
    Ref<SceneObject> firstRef(first);
    Ref<Behaviour> childRef(childFarewell);
    Farewell::heard.clear();

    world.Reset(3);
    EXPECT_EQ(Farewell::heard, (std::vector<std::string>{
                                   "disabled last sees other", "destroyed last sees other", "disabled first",
                                   "destroyed first", "disabled child", "destroyed child"}));
    EXPECT_EQ(world.RootCount(), 0u);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.FindAllWithTag("Kept").empty());
    // The slots numbered afresh do not bring an old handle back to life.
    SceneObject* fresh = world.CreateObject("fresh");
    fresh->AddComponent<Farewell>();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(childRef);
    world.Frame(0.1f);
    EXPECT_EQ(world.FindObject("fresh"), fresh);
}

// Slots freed and slots never used yet are taken in a reset world as in a new one, so objects there
// are numbered (and their behaviours called) as on a first run.
TEST(WorldResetTest, AResetWorldNumbersSlotsAsANewOne) {
    auto slots = [](World& world) {
        std::vector<std::uint32_t> taken;
        std::vector<SceneObject*> made;
        for (int i = 0; i < 5; ++i) {
            made.push_back(world.CreateObject("piece"));
        }
        world.Destroy(made[3]);
        world.Destroy(made[1]);
        world.FlushDestroyed();
        for (int i = 0; i < 4; ++i) {
            made.push_back(world.CreateObject("late"));
        }
        for (SceneObject* object : made) {
            if (!object->IsDestroyed()) {
                taken.push_back(object->GetHandle().slot);
            }
        }
        return taken;
    };
    World reused;
    for (int i = 0; i < 40; ++i) {
        reused.CreateObject("before"); // more room than the run after needs
    }
    reused.Reset(1);
    std::vector<std::uint32_t> again = slots(reused);
    World fresh;
    EXPECT_EQ(again, slots(fresh));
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
