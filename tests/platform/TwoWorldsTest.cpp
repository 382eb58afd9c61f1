#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// A behaviour keeping a static for its world, reset by its registry whenever a world is made.
class Keeper : public Behaviour {
public:
    static Ref<Keeper> instance;
    static int shared;
    void OnCreated() override { instance = this; }
};
Ref<Keeper> Keeper::instance;
int Keeper::shared = 0;

std::shared_ptr<const ComponentRegistry> KeeperComponents() {
    static const auto components = ComponentRegistry::Build([] {
        RegisterEngineComponents();
        ComponentTypes::Register<Keeper>("Keeper");
        ComponentTypes::ResetWithWorld([] {
            Keeper::instance.Reset();
            Keeper::shared = 0;
        });
    });
    return components;
}

struct Counted {};

// Both worlds' first objects take the same slot: only the world tells their handles apart.
TEST(TwoWorldsTest, ObjectsAndHandlesOfOneWorldAreNotSeenFromTheOther) {
    World first;
    SceneObject* a = first.CreateObject("a");
    Ref<SceneObject> inFirst(a);
    World second;
    SceneObject* b = second.CreateObject("b");
    Ref<SceneObject> inSecond(b);
    ASSERT_EQ(inFirst.GetHandle().slot, inSecond.GetHandle().slot);

    // The world made last is in use.
    EXPECT_EQ(inSecond.Get(), b);
    EXPECT_FALSE(inFirst);
    first.Use();
    EXPECT_EQ(inFirst.Get(), a);
    EXPECT_FALSE(inSecond);
    // A world's own entry points put it in use.
    second.CreateObject("c");
    EXPECT_EQ(inSecond.Get(), b);
    EXPECT_FALSE(inFirst);

    // Components take their handles from their object's world, whichever is in use.
    Ref<TouchArea> area(a->AddComponent<TouchArea>());
    EXPECT_TRUE(area);
    second.Use();
    EXPECT_FALSE(area);
    EXPECT_EQ(second.FindComponent<TouchArea>(), nullptr);
}

// A handle is valid until its object is destroyed or its world ends; a stale one reads empty, also
// in a world made later that hands out the same slot and generation again.
TEST(TwoWorldsTest, AHandleOutlivesItsObjectAndItsWorldAsEmpty) {
    Ref<SceneObject> gone;
    Ref<SceneObject> ofEndedWorld;
    {
        World ended;
        SceneObject* destroyed = ended.CreateObject("destroyed");
        gone = destroyed;
        ended.Destroy(destroyed);
        EXPECT_FALSE(gone);
        ended.FlushDestroyed();
        ofEndedWorld = ended.CreateObject("kept");
        EXPECT_TRUE(ofEndedWorld);
    }
    EXPECT_FALSE(ofEndedWorld);
    World next;
    next.Destroy(next.CreateObject("first"));
    next.FlushDestroyed();
    Ref<SceneObject> same(next.CreateObject("second"));
    // The same slot at the same count of reuses: only the world's tag differs.
    ASSERT_EQ(same.GetHandle().slot, ofEndedWorld.GetHandle().slot);
    ASSERT_EQ(same.GetHandle().generation & HandleTable::kCountMask,
              ofEndedWorld.GetHandle().generation & HandleTable::kCountMask);
    EXPECT_FALSE(ofEndedWorld);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(same);
}

// When the world in use ends, the latest made of those left is put in use, whatever the order.
TEST(TwoWorldsTest, TheLatestWorldLeftIsInUseWhenOneEnds) {
    auto first = std::make_unique<World>();
    Ref<SceneObject> inFirst(first->CreateObject("a"));
    auto second = std::make_unique<World>();
    Ref<SceneObject> inSecond(second->CreateObject("b"));
    auto third = std::make_unique<World>();
    second.reset(); // not the one in use: the third stays
    EXPECT_FALSE(inFirst);
    third.reset();
    EXPECT_TRUE(inFirst);
    EXPECT_FALSE(inSecond);
}

// Scene data builds what the world's own registry knows, whatever other registries of the process
// were built before.
TEST(TwoWorldsTest, EachWorldBuildsOnlyItsRegistrysTypes) {
    const std::string scene = R"({"objects": [{"name": "Holder", "components": [{"type": "Keeper"}]}]})";
    World withKeeper(Resources(), 1, KeeperComponents());
    withKeeper.GetResources().OverrideJson("scenes/Test", scene);
    ASSERT_TRUE(withKeeper.LoadSceneNow("Test"));
    EXPECT_NE(withKeeper.FindComponent<Keeper>(), nullptr);

    World engineOnly; // the engine's components alone
    engineOnly.GetResources().OverrideJson("scenes/Test", scene);
    LogCapture log;
    engineOnly.LoadSceneNow("Test");
    EXPECT_EQ(engineOnly.FindComponent<Keeper>(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("unknown component type Keeper"), std::string::npos);
}

TEST(TwoWorldsTest, AStaticSetInOneWorldIsResetWhenTheNextIsMade) {
    {
        World earlier(Resources(), 1, KeeperComponents());
        earlier.CreateObject("k")->AddComponent<Keeper>();
        earlier.Frame(0.0f);
        Keeper::shared = 7;
        ASSERT_TRUE(Keeper::instance);
        World next(Resources(), 2, KeeperComponents());
        EXPECT_EQ(Keeper::shared, 0);
        earlier.Use();
        EXPECT_FALSE(Keeper::instance); // reset, not only unseen from the other world
    }
    Keeper::shared = 3;
    World later(Resources(), 3, KeeperComponents());
    EXPECT_EQ(Keeper::shared, 0);
}

// Counts kept for a kind of thing are each world's own.
TEST(TwoWorldsTest, CountsAreKeptPerWorld) {
    World first;
    ++WorldCounts::Of<Counted>();
    World second;
    EXPECT_EQ(WorldCounts::Of<Counted>(), 0u);
    ++WorldCounts::Of<Counted>();
    ++WorldCounts::Of<Counted>();
    first.Use();
    EXPECT_EQ(WorldCounts::Of<Counted>(), 1u);
    second.Use();
    EXPECT_EQ(WorldCounts::Of<Counted>(), 2u);
}

} // namespace
} // namespace qf
