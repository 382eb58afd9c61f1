#include "platform/Animator.h"

#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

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

    // A fresh animator with only a default state starts it on its first frame.
    Animator* other = world.CreateObject("other")->AddComponent<Animator>();
    other->AddClip(Slide("Rest", 1.0f, true));
    frontEnd.Step();
    EXPECT_EQ(other->CurrentState(), "Rest");
    EXPECT_TRUE(other->IsPlaying());
}

} // namespace
} // namespace qf
