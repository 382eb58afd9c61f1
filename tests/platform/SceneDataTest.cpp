/*
 * Checks how JSON descriptions become live objects in a World, and how clips, state transitions
 * and button clicks then act on those objects. The fixture supplies scene and template text
 * through resource overrides and a component registry that maps the type names in the JSON to
 * classes. A test loads a scene or instantiates a template, which fills the probe behaviours'
 * members through ApplySettings, and then compares those members with the object tree. Overrides
 * have to be in place before the load that reads them. Tests that depend on time or input go on to
 * step frames through the headless front end, while failure tests read the captured log.
 */
#include "platform/SceneData.h"

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// A behaviour with settings and operations, as the game's are.
class Board : public Behaviour {
public:
    int columns = 9;
    float pitch = 0.82f;
    std::string cellTemplate;
    Ref<SceneObject> playArea;
    Ref<TextLabel> label;
    std::vector<Ref<SceneObject>> marks;
    // Stays at -1 until OnCreated runs, so a test can tell "never created" from "created before
    // the settings arrived", which would show 9.
    int createdWithColumns = -1;
    // A count rather than a flag, so an event raised twice by one playback shows up as 2.
    int ended = 0;
    double endedAt = -1.0;
    std::string lastWord;

    // A key that the description leaves out keeps the member's initial value: the Play scene sets
    // columns to 7 but no pitch, so pitch remains 0.82.
    void ApplySettings(const Settings& s) override {
        s.Read("columns", columns);
        s.Read("pitch", pitch);
        s.Read("cellTemplate", cellTemplate);
        s.ReadObject("playArea", playArea);
        s.ReadComponent("label", label);
        s.ReadObjects("marks", marks);
    }
    void OnCreated() override { createdWithColumns = columns; }
    // Takes no argument, while Say takes a string; between them they cover both shapes of
    // operation that clip events and button bindings call by name.
    void EndAnimGamField() {
        ++ended;
        endedAt = Time().gameTime;
    }
    void Say(const std::string& word) { lastWord = word; }
};

// Finds where its references are named once per description, as the pieces do, and registers them
// for every build from what it kept.
class Badge : public Behaviour {
public:
    Ref<Sprite> face;
    Ref<SceneObject> inner;
    Ref<SceneObject> self;
    Ref<SceneObject> nothing;
    // Looked up under "count", which holds the number 3 in the test's template, so it has to end
    // up empty instead of failing the build.
    Ref<SceneObject> notAPath;

    // Holds only where each reference is named, not the object it leads to. That is why one copy
    // can serve several instances, each resolving the paths against its own objects.
    struct Paths {
        Settings::Path face, inner, self, nothing, notAPath;
    };
    void ApplySettings(const Settings& s) override {
        // The lambda does the key lookups and its result is kept for later builds from the same
        // description. Nothing belonging to one instance may go into it, since another instance
        // would then see it.
        auto paths = s.Shared<Paths>([&] {
            return Paths{s.FindPath("face"), s.FindPath("inner"), s.FindPath("self"), s.FindPath("nothing"),
                         s.FindPath("count")};
        });
        s.ReadComponent(paths->face, face);
        s.ReadObject(paths->inner, inner);
        s.ReadObject(paths->self, self);
        s.ReadObject(paths->nothing, nothing);
        s.ReadObject(paths->notAPath, notAPath);
    }
};

class SceneDataTest : public ::testing::Test {
protected:
    // Only puts the descriptions in place. Each test loads or instantiates what it needs, so it
    // can still override a resource first.
    void SetUp() override {
        auto& resources = world.GetResources();
        resources.OverrideJson("templates/Cell", R"({"name": "Cell", "components": [
            {"type": "Sprite", "picture": "cell_light", "sortingOrder": 1},
            {"type": "TouchArea", "size": [0.82, 0.82]}]})");
        // The marks list mixes the cases a reference entry can meet: the object itself, a relative
        // path, a number, a path that names nothing and a path from the root. FirstCell gives a
        // Sprite of its own over the template's, which exercises merging.
        resources.OverrideJson("scenes/Play", R"({"objects": [
            {"name": "Level", "components": [
                {"type": "Board", "columns": 7, "cellTemplate": "templates/Cell", "playArea": "/Level/playArea",
                 "label": "Hud/Score", "marks": [".", "Hud/Score", 3, "Hud/Nothing", "/Level/FirstCell"]},
                {"type": "Animator", "clips": [
                    {"name": "appear_Game", "curves": [
                        {"path": "playArea", "property": "position", "keys": [[0, 0, -12], [1, 0, 0]]}],
                     "events": [{"time": 1.0, "operation": "EndAnimGamField"}, {"time": 0.5, "operation": "Say", "arg": "halfway"}]}],
                 "playOnStart": false}],
             "children": [
                {"name": "playArea", "active": false},
                {"name": "Hud", "children": [{"name": "Score", "components": [{"type": "TextLabel", "text": "0"}]}]},
                {"template": "templates/Cell", "name": "FirstCell", "position": [1, 2],
                 "components": [{"type": "Sprite", "picture": "cell_dark"}]}]}]})");
    }
    // The names registered here must match the "type" and "operation" strings in the JSON. An
    // unregistered type is logged and the scene still loads without it, so a misspelling would
    // surface as a missing component.
    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    ComponentTypes::Register<Board>("Board")
                        .Operation("EndAnimGamField", &Board::EndAnimGamField)
                        .Operation("Say", &Board::Say);
                    ComponentTypes::Register<Badge>("Badge");
                })};
    // Declared after the world because it is built on a reference to it; members are constructed
    // in this order and destroyed in reverse. The step of 1/60 second sets the time tolerances
    // used below.
    HeadlessFrontEnd frontEnd{world, 1.0f / 60.0f};
};

TEST_F(SceneDataTest, BuildsObjectsWithSettingsReferencesAndTemplates) {
    ASSERT_TRUE(world.LoadSceneNow("Play"));
    auto* board = world.FindComponent<Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->columns, 7);
    EXPECT_FLOAT_EQ(board->pitch, 0.82f);    // not set: the class default
    EXPECT_EQ(board->createdWithColumns, 7); // settings are in place before the created call
    // The scene writes this path with a leading slash, while FindPath is given it without one;
    // both start at the root object Level.
    EXPECT_EQ(board->playArea.Get(), world.FindPath("Level/playArea"));
    ASSERT_TRUE(board->label);
    EXPECT_EQ(board->label->text, "0");
    // A list of references: each entry resolves on its own; what is not a path or names nothing is empty.
    SceneObject* cell = world.FindObject("FirstCell");
    ASSERT_EQ(board->marks.size(), 5u);
    EXPECT_EQ(board->marks[0].Get(), &board->Object());
    EXPECT_EQ(board->marks[1].Get(), world.FindPath("Level/Hud/Score"));
    EXPECT_FALSE(board->marks[2]);
    EXPECT_FALSE(board->marks[3]);
    EXPECT_EQ(board->marks[4].Get(), cell);
    ASSERT_NE(cell, nullptr);
    // The instance's own settings override the template's component; nothing is added twice.
    EXPECT_EQ(cell->GetComponent<Sprite>()->picture, "cell_dark");
    // FirstCell names only a picture, so the sorting order of 1 must come through from the
    // template's Sprite.
    EXPECT_EQ(cell->GetComponent<Sprite>()->sortingOrder, 1);
    EXPECT_EQ(cell->ComponentCount(), 2u);
    // The description gives two numbers, [1, 2], and z is then 0.
    EXPECT_EQ(cell->localPosition, (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(world.FindObject("playArea")->ActiveSelf());
    // A template instantiated at run time.
    SceneObject* another = world.Instantiate(board->cellTemplate, board->playArea.Get());
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(another->Parent(), board->playArea.Get());
    EXPECT_EQ(another->GetComponent<Sprite>()->picture, "cell_light");
    // The new cell is not switched off itself; it is inactive because its parent, playArea, is.
    EXPECT_FALSE(another->ActiveInHierarchy());
}

TEST_F(SceneDataTest, ReferencePathsKeptForADescriptionResolveInEachInstance) {
    world.GetResources().OverrideJson("templates/Badge", R"({"name": "Badge", "components": [
        {"type": "Badge", "face": "Face", "inner": "Frame/Face", "self": ".", "nothing": "Missing", "count": 3}],
        "children": [{"name": "Frame", "children": [{"name": "Face"}]},
                     {"name": "Face", "components": [{"type": "Sprite", "picture": "star"}]}]})");
    SceneObject* first = world.Instantiate("templates/Badge", nullptr);
    SceneObject* second = world.Instantiate("templates/Badge", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (SceneObject* badge : {first, second}) {
        auto* marker = badge->GetComponent<Badge>();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->face);
        // Two objects are called Face. The plain path "Face" must find the direct child at index
        // 1, and not the deeper one under Frame, which is listed earlier.
        EXPECT_EQ(&marker->face->Object(), badge->Child(1));
        EXPECT_EQ(marker->inner.Get(), badge->Child(0)->Child(0));
        EXPECT_EQ(marker->self.Get(), badge);
        EXPECT_FALSE(marker->nothing);
        EXPECT_FALSE(marker->notAPath);
    }
}

// Deferred children are not built with their object: they are built on request, once, as a batch of
// their own, from the description the scene was built with, with their references resolved then.
TEST_F(SceneDataTest, DeferredChildrenAreBuiltOnceOnRequestWithTheirReferences) {
    world.GetResources().OverrideJson("scenes/Later", R"({"objects": [
        {"name": "Hud", "children": [{"name": "Score", "components": [{"type": "TextLabel", "text": "0"}]}]},
        {"name": "Holder", "deferChildren": true, "children": [
            {"name": "Level", "components": [{"type": "Board", "columns": 5, "playArea": "playArea",
                                              "label": "/Hud/Score"}],
             "children": [{"name": "playArea"}]},
            {"template": "templates/Cell", "name": "Second"}]}]})");
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Later"));
    SceneObject* holder = world.FindObject("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_TRUE(holder->HasDeferredChildren());
    // Board is described only inside the deferred children, so finding one here would mean they
    // were built too early.
    EXPECT_EQ(world.FindComponent<Board>(), nullptr);
    // A changed template drops what was compiled from it; the waiting children keep their own.
    world.GetResources().OverrideJson("templates/Cell", R"({"name": "Cell", "components": [
        {"type": "Sprite", "picture": "cell_new"}]})");

    ASSERT_TRUE(SceneData::BuildDeferredChildren(world, *holder));
    EXPECT_FALSE(holder->HasDeferredChildren());
    ASSERT_EQ(holder->ChildCount(), 2u);
    EXPECT_EQ(holder->Child(0)->Name(), "Level");
    EXPECT_EQ(holder->Child(1)->Name(), "Second");
    // The template now says cell_new, so cell_light shows that the children came from the
    // description compiled at load time.
    EXPECT_EQ(holder->Child(1)->GetComponent<Sprite>()->picture, "cell_light");
    auto* board = holder->Child(0)->GetComponent<Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->createdWithColumns, 5);
    EXPECT_EQ(board->playArea.Get(), holder->Child(0)->Child(0));
    ASSERT_TRUE(board->label);
    // The label's path starts at the root and leads outside the deferred batch, to an object built
    // with the scene itself.
    EXPECT_EQ(&board->label->Object(), world.FindPath("Hud/Score"));
    // A second request reports false and must leave the two existing children as they are, without
    // adding copies.
    EXPECT_FALSE(SceneData::BuildDeferredChildren(world, *holder));
    EXPECT_EQ(holder->ChildCount(), 2u);
    EXPECT_FALSE(log.Contains("does not exist"));

    // The flag is a yes or no, and an object keeps one list of children for later.
    world.GetResources().OverrideJson("scenes/BadFlag",
                                      R"({"objects": [{"name": "E", "deferChildren": "yes"}]})");
    EXPECT_FALSE(world.LoadSceneNow("BadFlag"));
    EXPECT_TRUE(log.Contains("bad deferChildren flag on E"));
    world.GetResources().OverrideJson("templates/Deferring",
                                      R"({"name": "D", "deferChildren": true, "children": [{"name": "A"}]})");
    world.GetResources().OverrideJson("scenes/Twice", R"({"objects": [
        {"template": "templates/Deferring", "name": "F", "deferChildren": true, "children": [{"name": "B"}]}]})");
    EXPECT_FALSE(world.LoadSceneNow("Twice"));
    EXPECT_TRUE(log.Contains("F defers its children and so does its template"));
}

TEST_F(SceneDataTest, SlideInClipMovesTheBoardAndRaisesItsEventAtOneSecond) {
    ASSERT_TRUE(world.LoadSceneNow("Play"));
    auto* board = world.FindComponent<Board>();
    auto* animator = world.FindComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Ref<SceneObject> playArea = board->playArea;
    // Times are measured from here, since the clip has playOnStart off and begins only with the
    // Play call.
    double started = world.Clock().gameTime;
    animator->Play("appear_Game");
    frontEnd.RunFor(0.5);
    EXPECT_EQ(board->lastWord, "halfway");
    // The curve takes y from -12 at 0 s to 0 at 1 s, so it is at -6 halfway. One frame moves it 12
    // / 60 = 0.2, and the tolerance of 0.25 allows for being a single frame off.
    EXPECT_NEAR(playArea->localPosition.y, -6.0f, 0.25f);
    EXPECT_EQ(board->ended, 0);
    frontEnd.RunUntil([&] { return board->ended > 0; }, 2.0);
    EXPECT_EQ(board->ended, 1);
    // An event can only be raised on a frame, so it may be off by one frame's length; the extra
    // 1e-6 absorbs rounding.
    EXPECT_NEAR(board->endedAt - started, 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_FLOAT_EQ(playArea->localPosition.y, 0.0f);
    frontEnd.RunFor(1.0);
    EXPECT_EQ(board->ended, 1); // not looping: the event fires once
}

TEST_F(SceneDataTest, AnimatorFollowsTriggersFlagsAndIntegers) {
    SceneObject* popup = world.CreateObject("popup");
    auto* animator = popup->AddComponent<Animator>();
    // Builds a clip with no curves or events, as only its name and length matter to the
    // transitions. It is filled in while still mutable and then handed out as const.
    auto clip = [](std::string name, float length) {
        auto c = std::make_shared<AnimationClip>();
        c->name = std::move(name);
        c->length = length;
        return std::shared_ptr<const AnimationClip>(c);
    };
    animator->AddClip(clip("Idle", 1.0f));
    animator->AddClip(clip("Open", 0.2f));
    animator->AddClip(clip("Shake", 0.3f));
    animator->AddClip(clip("Close", 0.2f));
    animator->AddTransition({"Idle", "Open", {{"Show", AnimatorCondition::Kind::Trigger, 0}}, false});
    // The final true makes this transition wait for the Open clip to finish. Without it the
    // animator could leave Open as soon as Stars is above 1, which already holds when Open is
    // entered.
    animator->AddTransition({"Open", "Shake", {{"Stars", AnimatorCondition::Kind::IntGreater, 1}}, true});
    // An empty source name matches whatever state is current, so Close can be reached from Shake
    // without a transition listed for that pair.
    animator->AddTransition({"", "Close", {{"Closing", AnimatorCondition::Kind::BoolIs, 1}}, false});
    frontEnd.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Set before Open is entered, so the later check that the animator is in Open also shows that
    // a condition which already holds does not cut the clip short.
    animator->SetInteger("Stars", 2);
    animator->SetTrigger("Show");
    frontEnd.Step();
    EXPECT_TRUE(animator->IsInState("Open"));
    // Longer than Open's 0.2 s, but short enough that Shake, 0.3 s long, is still playing.
    frontEnd.RunFor(0.25);
    EXPECT_TRUE(animator->IsInState("Shake"));
    animator->SetBool("Closing", true);
    frontEnd.Step();
    EXPECT_TRUE(animator->IsInState("Close"));
    // Closing is still true and the transition from any state still matches, so these frames give
    // it the chance to fire again.
    frontEnd.Step(3);
    EXPECT_TRUE(animator->IsInState("Close")); // does not restart itself
}

TEST_F(SceneDataTest, MalformedOrMissingDataIsReportedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene Nowhere not found"));
    world.GetResources().OverrideJson("scenes/Broken", R"({"objects": [{"name": "A", "position": "left"}]})");
    // A value of the wrong kind fails the whole load, whereas the unknown component type further
    // down is only logged and the load still succeeds.
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("bad position on A"));
    world.GetResources().OverrideJson("scenes/Unknown",
                                      R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})");
    EXPECT_TRUE(world.LoadSceneNow("Unknown"));
    EXPECT_TRUE(log.Contains("unknown component type Nope"));
    EXPECT_EQ(world.Instantiate("templates/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Template templates/Missing not found"));
    world.GetResources().OverrideJson("templates/Bad", "{ not json");
    EXPECT_EQ(world.Instantiate("templates/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("not valid JSON"));
    // A template that is there but starts from one that is not is malformed, not missing.
    world.GetResources().OverrideJson("templates/Orphan", R"({"template": "templates/Gone"})");
    EXPECT_EQ(world.Instantiate("templates/Orphan"), nullptr);
    EXPECT_TRUE(log.Contains("Scene data templates/Orphan is malformed: template templates/Gone not found"));
    // Guards against the failure of the inner template being reported as though the requested one
    // were absent.
    EXPECT_FALSE(log.Contains("Template templates/Orphan not found"));
}

// Scenes and templates are compiled once and kept; changing a resource must drop what was made from it.
TEST_F(SceneDataTest, CompiledScenesAndTemplatesFollowChangedResources) {
    ASSERT_TRUE(world.LoadSceneNow("Play"));
    ASSERT_TRUE(world.LoadSceneNow("Play")); // built again from what was compiled
    EXPECT_NE(world.FindObject("FirstCell"), nullptr);
    // The second load replaces the first scene's objects; had it added to them there would be two
    // roots.
    EXPECT_EQ(world.RootCount(), 1u);
    auto& resources = world.GetResources();
    resources.OverrideJson("templates/Cell", R"({"name": "Cell", "components": [
        {"type": "Sprite", "picture": "cell_new"}]})");
    SceneObject* cell = world.Instantiate("templates/Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponent<Sprite>()->picture, "cell_new");
    // The old template also had a TouchArea, so a count of 1 shows the new text replaced it
    // outright and was not merged into it.
    EXPECT_EQ(cell->ComponentCount(), 1u);
    resources.OverrideJson("scenes/Play",
                           R"({"objects": [{"name": "Other"}, {"template": "templates/Cell"}]})");
    ASSERT_TRUE(world.LoadSceneNow("Play"));
    EXPECT_EQ(world.FindObject("Level"), nullptr);
    EXPECT_NE(world.FindObject("Other"), nullptr);
    // The scene entry gives no name, so the object takes the template's name, Cell.
    SceneObject* fromScene = world.FindObject("Cell");
    ASSERT_NE(fromScene, nullptr);
    EXPECT_EQ(fromScene->GetComponent<Sprite>()->picture, "cell_new");
}

TEST_F(SceneDataTest, ButtonClickCallsItsBoundOperation) {
    world.GetResources().OverrideJson("scenes/Menu", R"({"objects": [
        {"name": "Level", "components": [{"type": "Board"}]},
        {"name": "Play", "components": [
            {"type": "TouchArea", "size": [2, 1], "widget": true},
            {"type": "Button", "onClick": [{"target": "/Level", "operation": "Say", "arg": "play"}]}]}]})");
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    frontEnd.Tap({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.FindComponent<Board>()->lastWord, "play");
    // The pointer queue takes screen positions, hence the conversion from the world origin, where
    // the Play button lies. The move is queued, so a frame has to run before the pointer can be
    // seen over the widget.
    world.GetInput().QueuePointer(PointerAction::Move, world.GetCamera().WorldToScreen({0.0f, 0.0f, 0.0f}));
    frontEnd.Step();
    EXPECT_TRUE(world.PointerOverWidget());
}

// Buttons built from one template share its bindings: each still calls on its own object, and one
// destroyed leaves the others' bindings whole.
TEST_F(SceneDataTest, ButtonsOfOneTemplateCallOnTheirOwnObjects) {
    world.GetResources().OverrideJson("templates/Key", R"({"name": "Key", "components": [
        {"type": "Board"},
        {"type": "Button", "onClick": [{"target": ".", "operation": "Say", "arg": "pressed"}]}]})");
    SceneObject* first = world.Instantiate("templates/Key", nullptr);
    SceneObject* second = world.Instantiate("templates/Key", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->GetComponent<Button>()->Click();
    EXPECT_EQ(first->GetComponent<Board>()->lastWord, "");
    EXPECT_EQ(second->GetComponent<Board>()->lastWord, "pressed");
    Ref<Board> secondBoard(second->GetComponent<Board>());
    // Cleared so that the final check can only pass through the click made after the first
    // instance is gone.
    second->GetComponent<Board>()->lastWord.clear();
    world.Destroy(first);
    // Completes the destruction now instead of at a later safe point, so anything the first button
    // would take down with it is already gone when the second is clicked.
    world.FlushDestroyed();
    secondBoard->Object().GetComponent<Button>()->Click();
    EXPECT_EQ(secondBoard->lastWord, "pressed");
}

} // namespace
} // namespace qf
