#include "platform/Animator.h"

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

// A clip moving its object from x = 0 to x = 1 over `length` seconds.
std::shared_ptr<const AnimationClip> Slide(std::string name, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    AnimationCurve curve;
    curve.keys = {{0.0f, {0.0f, 0.0f, 0.0f, 0.0f}}, {length, {1.0f, 0.0f, 0.0f, 0.0f}}};
    clip->curves.push_back(curve);
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    World world;
    HeadlessFrontEnd frontEnd{world, 0.1f};
    SceneObject* object = world.CreateObject("piece");
    Animator* animator = object->AddComponent<Animator>();
};

// Idle animators are skipped each frame; each way of waking one must still be seen.
TEST_F(AnimatorTest, IdleAnimatorWakesOnTriggerBoolPlayAndClipEnd) {
    animator->AddClip(Slide("Idle", 0.1f)); // the default state: plays once, then sits still
    animator->AddClip(Slide("Pop", 0.2f));
    animator->AddClip(Slide("Shake", 0.2f));
    animator->AddClip(Slide("Gone", 0.2f));
    animator->AddTransition({"", "Pop", {{"pop", AnimatorCondition::Kind::Trigger, 0}}, false});
    animator->AddTransition({"Idle", "Shake", {{"shaking", AnimatorCondition::Kind::BoolIs, 1}}, false});
    animator->AddTransition({"Pop", "Idle", {}, true});
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsPlaying());

    animator->SetTrigger("pop");
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Pop");
    EXPECT_GT(object->localPosition.x, 0.0f);
    // The clip ends and its end transition takes it back; the trigger was used up.
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetBool("shaking", true);
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Shake");
    frontEnd.Step(5);

    object->localPosition = {};
    animator->Play("Gone");
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Gone");
    EXPECT_GT(object->localPosition.x, 0.0f);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstFrameWinsOverTheDefaultState) {
    animator->AddClip(Slide("Rest", 1.0f, true));
    animator->AddClip(Slide("Drop", 0.5f));
    animator->Play("Drop");
    frontEnd.Step(2);
    EXPECT_EQ(animator->CurrentState(), "Drop");
    EXPECT_NEAR(object->localPosition.x, 0.4f, 1e-4f);

    // A fresh animator starts empty, whatever others added to theirs, and with only a default state
    // starts it on its first frame.
    Animator* other = world.CreateObject("other")->AddComponent<Animator>();
    EXPECT_FALSE(other->HasState("Drop"));
    EXPECT_EQ(other->Controller().Transitions().size(), 0u);
    other->AddClip(Slide("Rest", 1.0f, true));
    frontEnd.Step();
    EXPECT_EQ(other->CurrentState(), "Rest");
    EXPECT_TRUE(other->IsPlaying());
}

// Parameters are kept by id in the animator: values set before any transition names them, and values
// carried over to another controller, must still reach the conditions that read them.
TEST_F(AnimatorTest, ParameterValuesFollowTheirNamesAcrossControllerChanges) {
    animator->SetInteger("stars", 3); // no transition knows "stars" yet
    animator->SetBool("lit", true);
    animator->AddClip(Slide("Idle", 0.1f));
    animator->AddClip(Slide("Three", 0.1f));
    animator->AddTransition({"Idle", "Three", {{"stars", AnimatorCondition::Kind::IntEquals, 3}}, false});
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Three");
    EXPECT_EQ(animator->GetInteger("stars"), 3);
    EXPECT_TRUE(animator->GetBool("lit"));
    EXPECT_FALSE(animator->GetBool("unknown"));

    // So must a trigger set before a transition waits for it.
    animator->SetTrigger("cheer");
    animator->AddClip(Slide("Cheer", 0.1f));
    animator->AddTransition({"Three", "Cheer", {{"cheer", AnimatorCondition::Kind::Trigger, 0}}, false});
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Cheer");

    // A shared controller that names the parameters in another order gives them other ids.
    auto shared = std::make_shared<AnimatorController>();
    shared->AddClip(Slide("Off", 0.1f));
    shared->AddClip(Slide("On", 0.1f));
    shared->AddTransition(
        {"Off",
         "On",
         {{"lit", AnimatorCondition::Kind::BoolIs, 1}, {"stars", AnimatorCondition::Kind::IntGreater, 2}},
         false});
    animator->SetController(shared);
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "On");
    EXPECT_EQ(animator->GetInteger("stars"), 3);

    // Editing copies the shared controller: a second animator on it sees nothing of the edit, and
    // the ids it already had still hold.
    Animator* other = world.CreateObject("other")->AddComponent<Animator>();
    other->SetController(shared);
    animator->AddTransition({"On", "Off", {{"stars", AnimatorCondition::Kind::IntLess, 1}}, false});
    EXPECT_EQ(shared->Transitions().size(), 1u);
    animator->SetInteger("stars", 0);
    other->SetBool("lit", true);
    other->SetInteger("stars", 5);
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Off");
    EXPECT_EQ(other->CurrentState(), "On");
}

// A trigger is used up only by the transition it fires; transitions are tried in the order given.
TEST_F(AnimatorTest, TriggerIsUsedUpByTheFirstTransitionThatFires) {
    animator->AddClip(Slide("Idle", 0.1f));
    animator->AddClip(Slide("First", 0.1f));
    animator->AddClip(Slide("Second", 0.1f));
    animator->AddTransition({"Idle", "First", {{"go", AnimatorCondition::Kind::Trigger, 0}}, false});
    animator->AddTransition({"Idle", "Second", {{"go", AnimatorCondition::Kind::Trigger, 0}}, false});
    animator->AddTransition({"First", "Second", {{"go", AnimatorCondition::Kind::Trigger, 0}}, true});
    frontEnd.Step(2);
    animator->SetTrigger("go");
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "First"); // the trigger went on the first transition

    // A reset trigger fires nothing.
    animator->Play("Idle");
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    frontEnd.Step(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

// An animator whose object is inactive is not advanced; activating the object (or a parent) must
// bring it back to the animation step.
TEST_F(AnimatorTest, AnimatorOfAnInactiveObjectRunsOnceTheObjectIsActive) {
    SceneObject* parent = world.CreateObject("parent");
    object->SetParent(parent, false);
    animator->AddClip(Slide("Rest", 1.0f, true));
    object->SetActive(false);
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "");
    object->SetActive(true);
    frontEnd.Step(2);
    EXPECT_EQ(animator->CurrentState(), "Rest");
    EXPECT_NEAR(object->localPosition.x, 0.2f, 1e-4f);

    // Paused with its parent, it goes on from where it stood.
    parent->SetActive(false);
    frontEnd.Step(3);
    EXPECT_NEAR(object->localPosition.x, 0.2f, 1e-4f);
    parent->SetActive(true);
    frontEnd.Step();
    EXPECT_NEAR(object->localPosition.x, 0.3f, 1e-4f);
}

// Wakes the animators it is given from a clip event.
struct Waker : Behaviour {
    std::vector<Animator*> targets;
    void Pop() {
        for (Animator* target : targets) {
            target->SetTrigger("pop");
        }
    }
};

// Animators move in the order they were made: one woken by an event of an earlier one moves in the
// same step, one made before the event's animator moves from the next step on.
TEST_F(AnimatorTest, AnimatorWokenByAnEventMovesInAttachOrder) {
    ComponentTypes::Register<Waker>("AnimatorTestWaker").Operation("Pop", &Waker::Pop);
    auto makePopper = [&](Animator* popper) {
        popper->AddClip(Slide("Rest", 0.1f));
        popper->AddClip(Slide("Pop", 0.5f));
        popper->AddTransition({"", "Pop", {{"pop", AnimatorCondition::Kind::Trigger, 0}}, false});
    };
    makePopper(animator); // made first
    SceneObject* source = world.CreateObject("source");
    auto* sourceAnimator = source->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>(*Slide("Kick", 0.5f));
    clip->events.push_back({0.0f, "Pop", {}});
    sourceAnimator->AddClip(Slide("Still", 0.1f));
    sourceAnimator->AddClip(clip);
    SceneObject* late = world.CreateObject("late");
    auto* lateAnimator = late->AddComponent<Animator>();
    makePopper(lateAnimator);
    source->AddComponent<Waker>()->targets = {animator, lateAnimator};
    frontEnd.Step(3); // everyone rests, idle

    sourceAnimator->Play("Kick");
    frontEnd.Step();
    EXPECT_EQ(lateAnimator->CurrentState(), "Pop");
    EXPECT_NEAR(late->localPosition.x, 0.2f, 1e-4f);
    EXPECT_EQ(animator->CurrentState(), "Rest");
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Pop");
    EXPECT_NEAR(object->localPosition.x, 0.2f, 1e-4f);
    EXPECT_NEAR(late->localPosition.x, 0.4f, 1e-4f);
}

// Counts the clip events it is sent; the two types share the operation's name.
struct Counter : Behaviour {
    int count = 0;
    void Count() { ++count; }
};
struct LateCounter : Behaviour {
    int count = 0;
    void Count() { ++count; }
};

// One clip's event reaches each type its own way, and a type given the operation after the event
// first missed it is found the next time.
TEST_F(AnimatorTest, EventFindsEachTypesOperationAndOnesAddedLater) {
    ComponentTypes::Register<Counter>("AnimatorTestCounter").Operation("Count", &Counter::Count);
    ComponentType& lateType = ComponentTypes::Register<LateCounter>("AnimatorTestLateCounter");
    // The registry lives as long as the process: a run of this test before this one bound it.
    lateType.operations.erase("Count");
    auto clip = std::make_shared<AnimationClip>(*Slide("Tick", 0.5f));
    clip->events.push_back({0.0f, "Count", {}});
    SceneObject* other = world.CreateObject("other");
    auto* otherAnimator = other->AddComponent<Animator>();
    animator->AddClip(clip);
    otherAnimator->AddClip(clip);
    auto* counter = object->AddComponent<Counter>();
    auto* late = object->AddComponent<LateCounter>();
    auto* otherLate = other->AddComponent<LateCounter>();
    frontEnd.Step();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(late->count, 0);

    lateType.Operation("Count", &LateCounter::Count);
    animator->Play("Tick");
    otherAnimator->Play("Tick");
    frontEnd.Step();
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(late->count, 1);
    EXPECT_EQ(otherLate->count, 1);
}

TEST_F(AnimatorTest, CurvesFindTheirTargetsByChildNameOrByPath) {
    // Read from data: one child's name, the first of two children of that name, a path, a missing
    // child; built in code, a path left for the full look-up.
    auto read = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Pose", "length": 0.1, "curves": [
        {"path": "Sprite", "property": "position", "keys": [[0, 1, 0, 0]]},
        {"path": "Body/Arm", "property": "position", "keys": [[0, 2, 0, 0]]},
        {"path": "Nobody", "property": "position", "keys": [[0, 9, 0, 0]]}]})"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->curves[0].pathIsChildName);
    EXPECT_FALSE(read->curves[1].pathIsChildName);
    auto clip = std::make_shared<AnimationClip>(*read);
    AnimationCurve body;
    body.path = "Body";
    body.keys = {{0.0f, {3.0f, 0.0f, 0.0f, 0.0f}}};
    clip->curves.push_back(body);

    SceneObject* sprite = world.CreateObject("Sprite", object);
    SceneObject* twin = world.CreateObject("Sprite", object);
    SceneObject* bodyObject = world.CreateObject("Body", object);
    SceneObject* arm = world.CreateObject("Arm", bodyObject);
    animator->AddClip(clip);
    frontEnd.Step();
    EXPECT_EQ(sprite->localPosition.x, 1.0f);
    EXPECT_EQ(twin->localPosition.x, 0.0f);
    EXPECT_EQ(arm->localPosition.x, 2.0f);
    EXPECT_EQ(bodyObject->localPosition.x, 3.0f);
    EXPECT_EQ(object->localPosition.x, 0.0f);
}

TEST_F(AnimatorTest, StateEnteredAtAClipsEndLooksAtItsOwnTransitions) {
    // Intro ends into Rest, and Rest leaves at once on a flag set before; a flag set once Rest has
    // ended and sits idle wakes it the same way.
    animator->AddClip(Slide("Intro", 0.1f));
    animator->AddClip(Slide("Rest", 0.0f));
    animator->AddClip(Slide("Dance", 0.2f));
    animator->AddClip(Slide("Bow", 0.1f));
    animator->AddTransition({"Intro", "Rest", {}, true});
    animator->AddTransition({"Rest", "Dance", {{"dance", AnimatorCondition::Kind::BoolIs, 1}}, false});
    animator->AddTransition({"Rest", "Bow", {{"bow", AnimatorCondition::Kind::BoolIs, 1}}, true});
    animator->AddTransition({"Dance", "Rest", {}, true});
    animator->SetBool("dance", true);
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Rest");
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Dance");
    animator->SetBool("dance", false);
    frontEnd.Step(2);
    EXPECT_EQ(animator->CurrentState(), "Rest");
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetBool("bow", true);
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Bow");
}

TEST_F(AnimatorTest, TheLastTriggerSetCountsAsTheOnlyOneOnlyWhileItIs) {
    // "hop" is set first and "spin" last; with "spin" reset, "hop" alone is set and must still fire.
    animator->AddClip(Slide("Idle", 0.1f));
    animator->AddClip(Slide("Hop", 0.1f));
    animator->AddClip(Slide("Spin", 0.1f));
    animator->AddTransition({"Idle", "Hop", {{"hop", AnimatorCondition::Kind::Trigger, 0}}, false});
    animator->AddTransition({"Idle", "Spin", {{"spin", AnimatorCondition::Kind::Trigger, 0}}, false});
    frontEnd.Step(2);
    animator->SetTrigger("hop");
    animator->SetTrigger("spin");
    animator->ResetTrigger("spin");
    frontEnd.Step();
    EXPECT_EQ(animator->CurrentState(), "Hop");

    // A new controller numbers its parameters afresh: the trigger set last on the old one is not
    // taken for one of the new.
    auto other = std::make_shared<AnimatorController>();
    other->AddState({"Idle", Slide("Idle", 0.1f), 1.0f});
    other->AddState({"Spin", Slide("Spin", 0.1f), 1.0f});
    other->AddTransition({"Idle", "Spin", {{"spin", AnimatorCondition::Kind::Trigger, 0}}, false});
    animator->SetTrigger("spin");
    animator->SetController(other);
    frontEnd.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Spin");
}

} // namespace
} // namespace qf
