/*
 * Drives a World through its public calls and checks what callers may rely on: lookups,
 * destruction, handles, scene loads, input, the camera, transforms and a pushed body. The fixture
 * gives each test a new world with a front end bound to it, whose steps and taps run the frames.
 * Two moments matter throughout: a destroy empties handles and lists within the call, while
 * freeing waits for the next safe point, reached by FlushDestroyed or a frame.
 */
#include "platform/World.h"

#include "platform/Body2D.h"
#include "platform/Widgets.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace qf {
namespace {

// Counts the callbacks it receives. It is added from code and not named in scene data, so the
// fixture does not register it.
class Counter : public Behaviour {
public:
    // Points to a count owned by the test, because the component itself cannot be read once it is
    // destroyed. Null, the default, means nobody is counting.
    int* destroyedCount = nullptr;
    int downs = 0;
    int clicks = 0;
    int enters = 0;
    int exits = 0;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
    void OnDestroyed() override {
        if (destroyedCount != nullptr) {
            ++*destroyedCount;
        }
    }
    void OnPointerDown() override { ++downs; }
    void OnPointerClick() override { ++clicks; }
};

// Destroys a second instance at once, the way long-lived holders keep their first instance.
class Holder : public Behaviour {
public:
    // A handle rather than a raw pointer: when the kept holder is destroyed this reads empty, and
    // the next holder created can take its place.
    static Ref<Holder> instance;
    void OnCreated() override {
        // The newcomer leaves before touching the handle, so the first holder stays registered.
        // The destroy happens inside the creation callback, which the world has to allow.
        if (instance && instance.Get() != this) {
            GetWorld().Destroy(&Object());
            return;
        }
        instance = this;
        Object().KeepAcrossScenes();
    }
};
Ref<Holder> Holder::instance;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Holder::instance.Reset(); }
    // Scene data can build just the types its world's registry knows, so Holder is registered here
    // beside the engine's own.
    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    ComponentTypes::Register<Holder>("Holder");
                })};
    HeadlessFrontEnd frontEnd{world};
};

TEST_F(WorldTest, FindsByNamePathAndTagIncludingInactiveObjects) {
    SceneObject* canvas = world.CreateObject("CommonCanvas");
    SceneObject* popup = world.CreateObject("PlayCard", canvas);
    SceneObject* image = world.CreateObject("Image", popup);
    SceneObject* boost = world.CreateObject("BuyBoost1", image);
    SceneObject* price = world.CreateObject("Price", boost);
    // Hiding the popup hides its descendants too, while their own flag stays set: price reads
    // inactive in the hierarchy but active in itself.
    popup->SetActive(false);
    price->SetTag("Label");
    EXPECT_EQ(world.FindObject("Price"), price);
    EXPECT_EQ(world.FindPath("CommonCanvas/PlayCard/Image/BuyBoost1/Price"), price);
    EXPECT_EQ(popup->Find("Image/BuyBoost1/Price"), price);
    EXPECT_EQ(popup->Find("Image/Nothing/Price"), nullptr);
    EXPECT_EQ(world.FindWithTag("Label"), price);
    EXPECT_FALSE(price->ActiveInHierarchy());
    EXPECT_TRUE(price->ActiveSelf());
    popup->SetActive(true);
    EXPECT_TRUE(price->ActiveInHierarchy());
}

TEST_F(WorldTest, RetaggedAndDestroyedObjectsLeaveTheirTagsListsInOrder) {
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    SceneObject* c = world.CreateObject("c");
    a->SetTag("VegItem");
    b->SetTag("Chunk");
    c->SetTag("VegItem");
    // Retagging puts a at the end of its new list. Lists run in the order of tagging, not of
    // creation, so the result is b, then a.
    a->SetTag("Chunk");
    EXPECT_EQ(world.FindAllWithTag("VegItem"), (std::vector<SceneObject*>{c}));
    EXPECT_EQ(world.FindAllWithTag("Chunk"), (std::vector<SceneObject*>{b, a}));
    b->SetTag("");
    world.Destroy(c);
    EXPECT_TRUE(world.FindAllWithTag("VegItem").empty());
    EXPECT_EQ(world.FindAllWithTag("Chunk"), (std::vector<SceneObject*>{a}));
    a->SetTag("VegItem");
    EXPECT_TRUE(world.FindAllWithTag("Chunk").empty());
    EXPECT_EQ(world.FindWithTag("VegItem"), a);
}

TEST_F(WorldTest, DestroyCascadesToChildrenAndEmptiesEveryHandleAtOnce) {
    int destroyed = 0;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* child = world.CreateObject("child", parent);
    child->SetTag("VegItem");
    parent->AddComponent<Counter>()->destroyedCount = &destroyed;
    Ref<Counter> childCounter = child->AddComponent<Counter>();
    childCounter->destroyedCount = &destroyed;
    Ref<SceneObject> childRef(child);
    // The destroy goes down the tree: both counters hear of it, which gives 2, and the child's
    // handles, tag and name are gone before any frame runs.
    world.Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childCounter);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(world.FindAllWithTag("VegItem").empty());
    EXPECT_EQ(world.FindObject("child"), nullptr);
    frontEnd.Step();
    EXPECT_EQ(world.RootCount(), 0u);
}

TEST_F(WorldTest, DestroyChildrenEmptiesANodeAndKeepsTheNode) {
    int destroyed = 0;
    SceneObject* board = world.CreateObject("playArea");
    std::vector<Ref<SceneObject>> cells;
    for (int i = 0; i < 5; ++i) {
        SceneObject* cell = world.CreateObject("cell", board);
        cell->AddComponent<Counter>()->destroyedCount = &destroyed;
        world.CreateObject("piece", cell);
        cells.emplace_back(cell);
    }
    // Just the cells carry counters, so the pieces under them add nothing to the 5; their going is
    // checked by name after the step.
    world.DestroyChildren(board);
    EXPECT_EQ(board->ChildCount(), 0u);
    EXPECT_EQ(destroyed, 5);
    for (const auto& cell : cells) {
        EXPECT_FALSE(cell);
    }
    frontEnd.Step();
    EXPECT_EQ(world.FindObject("playArea"), board);
    EXPECT_EQ(world.FindObject("piece"), nullptr);
}

TEST_F(WorldTest, DestroyingOrMovingAChildKeepsItsSiblingsInOrder) {
    // Joins the children's names into one string, so a wrong order shows as plainly as a missing
    // child.
    auto names = [](const SceneObject& parent) {
        std::string all;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            all += parent.Child(i)->Name();
        }
        return all;
    };
    SceneObject* board = world.CreateObject("board");
    SceneObject* other = world.CreateObject("other");
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        world.CreateObject(name, board);
    }
    world.Destroy(board->Child(4)); // the last
    EXPECT_EQ(names(*board), "abcd");
    world.Destroy(board->Child(1)); // one in the middle
    EXPECT_EQ(names(*board), "acd");
    world.Destroy(board->Child(0)); // the first
    EXPECT_EQ(names(*board), "cd");
    board->Child(0)->SetParent(other, false);
    EXPECT_EQ(names(*board), "d");
    EXPECT_EQ(names(*other), "c");
    EXPECT_EQ(other->Child(0)->Parent(), other);
    world.Destroy(board);
    frontEnd.Step();
    ASSERT_EQ(world.RootCount(), 1u);
    EXPECT_EQ(world.FindObject("other"), other);
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    Ref<SceneObject> effect(world.CreateObject("effect"));
    world.Destroy(effect.Get(), 1.5f);
    // The two runs bracket the delay: 1.45 seconds is just short of 1.5, and 1.55 in all is just
    // past it.
    frontEnd.RunFor(1.45);
    EXPECT_TRUE(effect);
    frontEnd.RunFor(0.1);
    EXPECT_FALSE(effect);
}

// Counts its frees: the safe points must free every destroyed object, not only mark it.
class FreedCounter : public Component {
public:
    // Shared by the objects of one test. The destructor adds to it, so it moves when memory is
    // freed and not when an object is merely marked.
    int* freed = nullptr;
    ~FreedCounter() override {
        if (freed != nullptr) {
            ++*freed;
        }
    }
};

TEST_F(WorldTest, TheNextSafePointFreesWhatWasDestroyedAfterTheListsWereClean) {
    int freed = 0;
    auto make = [&](const char* name, SceneObject* parent) {
        SceneObject* object = world.CreateObject(name, parent);
        object->AddComponent<FreedCounter>()->freed = &freed;
        return object;
    };
    SceneObject* alone = make("alone", nullptr);
    SceneObject* board = make("board", nullptr);
    make("cell", board);
    make("cell", board);
    // Nothing has been destroyed yet, so this flush finds nothing to free. The destroys below must
    // make the next flush look again.
    world.FlushDestroyed();

    world.Destroy(alone);
    EXPECT_EQ(freed, 0);
    world.FlushDestroyed();
    EXPECT_EQ(freed, 1);

    world.DestroyChildren(board);
    EXPECT_EQ(freed, 1);
    world.FlushDestroyed();
    EXPECT_EQ(freed, 3);

    world.Destroy(board);
    frontEnd.Step();
    EXPECT_EQ(freed, 4);
}

TEST_F(WorldTest, HandlesOfReusedSlotsStayEmpty) {
    Ref<SceneObject> first(world.CreateObject("a"));
    world.Destroy(first);
    world.FlushDestroyed();
    Ref<SceneObject> second(world.CreateObject("b"));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // The slot may be the same one again, but then the generation differs, so the two handles are
    // not equal.
    EXPECT_NE(first.GetHandle(), second.GetHandle());

    // Several freed at once and taken again: every old handle stays empty, every new one reads its own.
    std::vector<Ref<SceneObject>> gone;
    for (int i = 0; i < 5; ++i) {
        gone.emplace_back(world.CreateObject("gone"));
    }
    for (auto& ref : gone) {
        world.Destroy(ref.Get());
    }
    world.FlushDestroyed();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 7; ++i) {
        made.push_back(world.CreateObject("made"));
    }
    for (const auto& ref : gone) {
        EXPECT_FALSE(ref);
    }
    for (SceneObject* object : made) {
        EXPECT_EQ(Ref<SceneObject>(object).Get(), object);
    }
    EXPECT_TRUE(second);
    // Slot 0 and slots past the table are never anyone's.
    EXPECT_EQ(HandleTable::Lookup({}), nullptr);
    EXPECT_EQ(HandleTable::Lookup({0, 1}), nullptr);
    EXPECT_EQ(HandleTable::Lookup({second.GetHandle().slot + 100000, second.GetHandle().generation}),
              nullptr);
    // A lookup finds only the target whose own handle it was given, even for a slot that lands on
    // a live one once the table's room is masked off: one of these steps is that room.
    for (std::uint32_t step = 1; step != 0; step <<= 1) {
        // Doubling the step tries each single bit of the slot number, 1, 2, 4 and on, until the
        // bit is shifted out and the step becomes 0. The generation is the live one, so just the
        // slot can tell the probe from the real handle.
        const Handle probe{second.GetHandle().slot + step, second.GetHandle().generation};
        const Tracked* found = HandleTable::Lookup(probe);
        EXPECT_TRUE(found == nullptr || found->GetHandle() == probe) << step;
    }
}

TEST_F(WorldTest, FindComponentsListsEveryOneInTreeOrderForFinalAndDerivedTypes) {
    // TouchArea is final (found by its registered type), Graphic has derived types (found by cast).
    SceneObject* board = world.CreateObject("board");
    auto* boardArea = board->AddComponent<TouchArea>();
    SceneObject* cell = world.CreateObject("cell", board);
    auto* sprite = cell->AddComponent<Sprite>();
    auto* cellArea = cell->AddComponent<TouchArea>();
    SceneObject* piece = world.CreateObject("piece", cell);
    auto* pieceArea = piece->AddComponent<TouchArea>();
    auto* label = world.CreateObject("label")->AddComponent<TextLabel>();
    SceneObject* gone = world.CreateObject("gone", board);
    gone->AddComponent<TouchArea>();
    world.Destroy(gone);
    world.FlushDestroyed();
    EXPECT_EQ(world.FindComponents<TouchArea>(), (std::vector<TouchArea*>{boardArea, cellArea, pieceArea}));
    // The label sits on a root made after the board, so it follows the sprite deeper in the
    // board's tree.
    EXPECT_EQ(world.FindComponents<Graphic>(), (std::vector<Graphic*>{sprite, label}));
}

TEST_F(WorldTest, KeptHolderSurvivesSceneLoadAndASecondInstanceIsRemovedAtOnce) {
    world.GetResources().OverrideJson("scenes/Title", R"({"objects": [
        {"name": "Sound", "components": [{"type": "Holder"}]},
        {"name": "TitleOnly"}]})");
    world.GetResources().OverrideJson("scenes/Play", R"({"objects": [{"name": "PlayOnly"}]})");
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    Ref<Holder> first = Holder::instance;
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.LoadSceneNow("Play"));
    EXPECT_TRUE(first);
    EXPECT_EQ(world.FindObject("TitleOnly"), nullptr);
    EXPECT_NE(world.FindObject("PlayOnly"), nullptr);
    // Coming back to the title builds a second holder, which removes itself.
    world.LoadScene("Title");
    frontEnd.Step();
    // The title's scene data builds a holder each time it loads; equality with the first handle
    // shows the newcomer did not take over.
    EXPECT_EQ(Holder::instance, first);
    EXPECT_EQ(world.FindComponents<Holder>().size(), 1u);
}

TEST_F(WorldTest, PointerPressFindsTheTopmostTouchAreaThroughTheCamera) {
    // Off the origin, so a pointer position turned into a world point without the camera's
    // position would miss.
    world.GetCamera().position = {1.0f, 2.0f, -10.0f};
    SceneObject* back = world.CreateObject("back");
    back->localPosition = {1.0f, 2.0f, 0.0f};
    // Covers x from -1 to 3 and y from 0 to 4, which takes in the whole front area, x 1.1 to 1.9.
    // A press at 1.5 is inside both, and the front's sorting order decides.
    back->AddComponent<TouchArea>()->size = {4.0f, 4.0f};
    auto* backCounter = back->AddComponent<Counter>();
    SceneObject* front = world.CreateObject("front");
    front->localPosition = {1.5f, 2.0f, 0.0f};
    front->AddComponent<TouchArea>()->size = {0.8f, 0.8f};
    front->AddComponent<Sprite>()->sortingOrder = 5;
    auto* frontCounter = front->AddComponent<Counter>();
    EXPECT_EQ(world.PointTest({1.5f, 2.1f, 0.0f}), front);
    EXPECT_EQ(world.PointTest({0.0f, 2.0f, 0.0f}), back);
    EXPECT_EQ(world.PointTest({9.0f, 9.0f, 0.0f}), nullptr);
    frontEnd.Tap({1.5f, 2.0f, 0.0f});
    EXPECT_EQ(frontCounter->downs, 1);
    EXPECT_EQ(frontCounter->clicks, 1);
    EXPECT_EQ(backCounter->downs, 0);
    // Released elsewhere: a press but no click.
    frontEnd.Press({1.5f, 2.0f, 0.0f});
    // This point is still on the back area, so the pointer leaves the front and enters the back. A
    // click needs the press and the release on the same object.
    frontEnd.Release({-0.5f, 2.0f, 0.0f});
    EXPECT_EQ(frontCounter->downs, 2);
    EXPECT_EQ(frontCounter->clicks, 1);
    // Hover follows the pointer from one area to the other.
    frontEnd.Move({1.5f, 2.0f, 0.0f});
    frontEnd.Move({0.0f, 2.0f, 0.0f});
    // The tap enters the front, the release at -0.5 leaves it for the back, and the two moves
    // return to the front and go back again: 2 enters and 2 exits for the front, 2 and 1 for the
    // back.
    EXPECT_EQ(frontCounter->enters, 2);
    EXPECT_EQ(frontCounter->exits, 2);
    EXPECT_EQ(backCounter->enters, 2);
    EXPECT_EQ(backCounter->exits, 1);
}

TEST_F(WorldTest, PointTestUsesOnlyAnObjectsFirstTouchAreaUnderScaledParents) {
    SceneObject* board = world.CreateObject("board");
    board->localPosition = {2.0f, 0.0f, 0.0f};
    board->localScale = {2.0f, 0.5f, 1.0f};
    SceneObject* piece = world.CreateObject("piece", board);
    piece->localPosition = {1.0f, 2.0f, 0.0f}; // at (4, 1) in the world, 2 wide and 0.5 high
    piece->AddComponent<TouchArea>();
    piece->AddComponent<TouchArea>()->size = {10.0f, 10.0f};
    // The first area keeps its default size of 1 by 1, which the board's scale turns into x 3 to 5
    // and y 0.75 to 1.25.
    EXPECT_EQ(world.PointTest({4.9f, 1.2f, 0.0f}), piece);
    EXPECT_EQ(world.PointTest({4.9f, 1.3f, 0.0f}), nullptr); // only inside the second area
    EXPECT_EQ(world.PointTest({6.0f, 1.0f, 0.0f}), nullptr);
    board->localScale = {4.0f, 0.5f, 1.0f};
    // The piece now sits at x = 2 + 1 * 4 = 6 and is 4 wide, so 8 is exactly its right edge: an
    // edge counts as inside.
    EXPECT_EQ(world.PointTest({8.0f, 1.0f, 0.0f}), piece);
}

TEST_F(WorldTest, PointerAndKeyStatesLastOneFrame) {
    frontEnd.PressScreen({10.0f, 20.0f});
    // Read without a Step in between, since pressing through the front end already runs the frame.
    // The key queued straight into the input below waits for one.
    EXPECT_TRUE(world.GetInput().PointerPressedThisFrame());
    EXPECT_TRUE(world.GetInput().PointerHeld());
    frontEnd.Step();
    EXPECT_FALSE(world.GetInput().PointerPressedThisFrame());
    EXPECT_TRUE(world.GetInput().PointerHeld());
    frontEnd.ReleaseScreen({12.0f, 20.0f});
    EXPECT_TRUE(world.GetInput().PointerReleasedThisFrame());
    EXPECT_FALSE(world.GetInput().PointerHeld());
    EXPECT_EQ(world.GetInput().PointerScreenPosition(), (Vec2{12.0f, 20.0f}));
    world.GetInput().QueueKey(Key::Escape, true);
    frontEnd.Step();
    EXPECT_TRUE(world.GetInput().BackPressedThisFrame());
    frontEnd.Step();
    EXPECT_FALSE(world.GetInput().BackPressedThisFrame());
    EXPECT_TRUE(world.GetInput().KeyHeld(Key::Escape));
}

TEST_F(WorldTest, EventsThatArriveTogetherAreTakenUpToEachPressOrReleaseAFrameAtATime) {
    // A quick swipe on a slow frame: everything queued before the frame runs.
    Input& input = world.GetInput();
    // Seven events make three frames of 2, 4 and 1, each ending with a press or a release. Taken
    // all at once, the first press and the release would blur into one state, and the swipe
    // between them would be lost.
    input.QueuePointer(PointerAction::Move, {1.0f, 1.0f});
    input.QueuePointer(PointerAction::Press, {10.0f, 20.0f});
    input.QueuePointer(PointerAction::Move, {30.0f, 20.0f});
    input.QueueKey(Key::W, true);
    input.QueuePointer(PointerAction::Move, {50.0f, 20.0f});
    input.QueuePointer(PointerAction::Release, {60.0f, 20.0f});
    input.QueuePointer(PointerAction::Press, {70.0f, 20.0f});
    struct Frame {
        bool pressed;
        bool released;
        bool held;
        Vec2 position;
        bool keyDown;
    };
    const Frame frames[] = {
        {true, false, true, {10.0f, 20.0f}, false}, // the press where the finger came down
        {false, true, false, {60.0f, 20.0f}, true}, // the moves, the key and the release
        {true, false, true, {70.0f, 20.0f}, false}, // the next press
        {false, false, true, {70.0f, 20.0f}, false},
    };
    // The fourth frame finds the queue empty: the pointer stays held where it was, with no press
    // flag.
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        frontEnd.Step();
        EXPECT_EQ(input.PointerPressedThisFrame(), frames[i].pressed);
        EXPECT_EQ(input.PointerReleasedThisFrame(), frames[i].released);
        EXPECT_EQ(input.PointerHeld(), frames[i].held);
        EXPECT_EQ(input.PointerScreenPosition(), frames[i].position);
        EXPECT_EQ(input.KeyPressedThisFrame(Key::W), frames[i].keyDown);
    }
}

TEST_F(WorldTest, AFrameShowsAnyChangeOnlyForAPressAReleaseOrAKeyGoingDownOrUp) {
    const Input& input = world.GetInput();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    // The cases run in order on the same world and lean on one another: held needs the press
    // before it, and key up the key down.
    const Case cases[] = {
        {"nothing", [&] { frontEnd.Step(); }, false},
        {"press",
         [&] {
             frontEnd.PressScreen({10.0f, 20.0f});
         },
         true},
        {"held", [&] { frontEnd.Step(); }, false},
        {"move",
         [&] {
             frontEnd.MoveScreen({14.0f, 20.0f});
         },
         false},
        {"release",
         [&] {
             frontEnd.ReleaseScreen({14.0f, 20.0f});
         },
         true},
        {"key down",
         [&] {
             world.GetInput().QueueKey(Key::W, true);
             frontEnd.Step();
         },
         true},
        {"key held", [&] { frontEnd.Step(); }, false},
        {"key up",
         [&] {
             world.GetInput().QueueKey(Key::W, false);
             frontEnd.Step();
         },
         true},
        {"after", [&] { frontEnd.Step(); }, false},
    };
    for (const Case& step : cases) {
        step.act();
        EXPECT_EQ(input.AnyChangeThisFrame(), step.changed) << step.what;
    }
}

TEST_F(WorldTest, CameraRoundTripsScreenAndWorldPoints) {
    Camera& camera = world.GetCamera();
    camera.orthographicSize = 6.0f;
    camera.position = {3.0f, -1.0f, -10.0f};
    Vec3 centre = camera.ScreenToWorld({360.0f, 640.0f});
    EXPECT_FLOAT_EQ(centre.x, 3.0f);
    EXPECT_FLOAT_EQ(centre.y, -1.0f);
    Vec3 top = camera.ScreenToWorld({360.0f, 0.0f});
    // The orthographic size is half the screen's height in world units, and screen y grows
    // downwards, so the top row is at -1 + 6 = 5.
    EXPECT_FLOAT_EQ(top.y, 5.0f);
    // One unit is 1280 / 12 pixels, so this point lands near (466.7, 480).
    Vec2 back = camera.WorldToScreen({4.0f, 0.5f, 0.0f});
    Vec3 again = camera.ScreenToWorld(back);
    EXPECT_NEAR(again.x, 4.0f, 1e-4);
    EXPECT_NEAR(again.y, 0.5f, 1e-4);
}

TEST_F(WorldTest, WorldPositionFollowsParentsScaleAndRotation) {
    SceneObject* parent = world.CreateObject("board");
    parent->localPosition = {1.0f, 1.0f, 0.0f};
    parent->localScale = {2.0f, 2.0f, 1.0f};
    SceneObject* child = world.CreateObject("cell", parent);
    child->localPosition = {0.5f, 0.0f, 0.0f};
    // 1 + 0.5 * 2 = 2: the parent's scale acts on the child's offset before the parent's position
    // is added.
    EXPECT_EQ(child->WorldPosition(), (Vec3{2.0f, 1.0f, 0.0f}));
    child->SetWorldPosition({3.0f, 3.0f, 0.0f});
    EXPECT_EQ(child->localPosition, (Vec3{1.0f, 1.0f, 0.0f}));
    parent->localRotation = 90.0f;
    Vec3 rotated = child->WorldPosition();
    // The offset (1, 1) is scaled to (2, 2), turned a quarter anticlockwise to (-2, 2), then moved
    // by (1, 1) to (-1, 3).
    EXPECT_NEAR(rotated.x, -1.0f, 1e-5);
    EXPECT_NEAR(rotated.y, 3.0f, 1e-5);
    // Re-parenting keeps the world position when asked.
    SceneObject* other = world.CreateObject("other");
    other->localPosition = {-2.0f, 0.0f, 0.0f};
    child->SetParent(other, true);
    EXPECT_NEAR(child->WorldPosition().x, rotated.x, 1e-5);
    EXPECT_NEAR(child->WorldPosition().y, rotated.y, 1e-5);
    EXPECT_EQ(child->Parent(), other);
}

TEST_F(WorldTest, BodyPushedInItsOwnFrameFliesAndFallsOnlyOnFixedTicks) {
    SceneObject* layer = world.CreateObject("layer");
    layer->localRotation = 90.0f; // its own x axis points up the screen
    auto* body = layer->AddComponent<Body2D>();
    body->AddRelativeForce({100.0f, 0.0f});
    // The push changes the velocity within the call, before a frame runs. It counts for 0.02
    // seconds, so a force of 100 gives a speed of 2, and the turned layer sends it along the
    // world's y.
    EXPECT_NEAR(body->velocity.x, 0.0f, 1e-4);
    EXPECT_NEAR(body->velocity.y, 100.0f * 0.02f, 1e-4);
    world.SetTimeScale(0.0f);
    frontEnd.Step(10);
    // At time scale 0 no game time passes, so ten frames leave the body in place, with its push
    // still to come.
    EXPECT_EQ(layer->localPosition, (Vec3{0.0f, 0.0f, 0.0f}));
    world.SetTimeScale(1.0f);
    frontEnd.RunFor(0.1);
    EXPECT_GT(layer->localPosition.y, 0.0f);
    frontEnd.RunFor(2.0);
    EXPECT_LT(layer->localPosition.y, 0.0f); // gravity wins
}

} // namespace
} // namespace qf
