#include "platform/AnimatorController.h"

#include <gtest/gtest.h>
#include <memory>

namespace qf {
namespace {

AnimatorState StateOf(std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 0.1f;
    return {std::move(name), std::move(clip), 1.0f};
}

AnimatorCondition Trigger(std::string name) {
    return {std::move(name), AnimatorCondition::Kind::Trigger, 0};
}

// A copy must find its states in its own map, or an animator on the copy would enter states of a
// controller that may already be gone.
TEST(AnimatorControllerTest, CopiesFindTheirOwnStates) {
    auto original = std::make_unique<AnimatorController>();
    original->AddState(StateOf("Idle"));
    original->AddState(StateOf("Pop"));
    original->AddTransition({"Idle", "Pop", {Trigger("pop")}, false});

    AnimatorController copied(*original);
    AnimatorController assigned;
    assigned.AddState(StateOf("Other"));
    assigned = *original;
    original.reset();
    for (const AnimatorController* controller : {&copied, &assigned}) {
        for (const char* name : {"Idle", "Pop"}) {
            SCOPED_TRACE(name);
            const AnimatorState* state = controller->FindState(name);
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state, &controller->states.at(name));
            EXPECT_EQ(controller->State(state->id), state);
        }
        EXPECT_EQ(controller->FindState("Other"), nullptr);
        EXPECT_EQ(controller->State(controller->Transitions()[0].toId), &controller->states.at("Pop"));
    }
}

// Which transitions an animator looks at from each state: its own and any-state ones in the order
// added, end-of-clip ones only at the end, ones waiting for a trigger only while one is set, and never
// an unconditional any-state one back to itself. States added after the transitions (and names only
// a transition knows) get their lists too.
TEST(AnimatorControllerTest, CandidatesFollowTheStateTheClipEndAndSetTriggers) {
    AnimatorController controller;
    controller.AddState(StateOf("Idle"));
    controller.AddTransition({"", "Idle", {Trigger("stop")}, false});                               // 0
    controller.AddTransition({"Idle", "Pop", {Trigger("pop")}, false});                             // 1
    controller.AddTransition({"Pop", "Idle", {}, true});                                            // 2
    controller.AddTransition({"", "Pop", {}, false});                                               // 3
    controller.AddTransition({"Idle", "Pop", {{"lit", AnimatorCondition::Kind::BoolIs, 1}}, true}); // 4
    controller.AddState(StateOf("Late"));
    EXPECT_EQ(controller.FindState("Pop"), nullptr); // named by transitions only, for now

    struct Case {
        const char* state; // nullptr: no state
        bool ended;
        bool triggerSet;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {nullptr, false, true, {0, 3}},     {nullptr, false, false, {3}},  {"Idle", false, true, {0, 1, 3}},
        {"Idle", true, true, {0, 1, 3, 4}}, {"Idle", true, false, {3, 4}}, {"Pop", false, true, {0}},
        {"Pop", false, false, {}},          {"Pop", true, true, {0, 2}},   {"Pop", true, false, {2}},
        {"Late", false, true, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state != nullptr ? c.state : "(none)") + (c.ended ? " ended" : "") +
                     (c.triggerSet ? " trigger" : ""));
        int id = c.state != nullptr ? controller.StateId(c.state) : -1;
        EXPECT_EQ(controller.Candidates(id, c.ended, c.triggerSet), c.expected);
    }

    // With one trigger set, those waiting for another drop out; those waiting for none stay.
    controller.AddTransition({"Idle", "Late", {Trigger("pop"), Trigger("stop")}, false}); // 5
    int idle = controller.StateId("Idle");
    int stop = controller.ParameterId("stop");
    int pop = controller.ParameterId("pop");
    EXPECT_EQ(controller.Candidates(idle, true, true), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(controller.CandidatesWithOnly(idle, true, stop), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(controller.CandidatesWithOnly(idle, false, pop), (std::vector<int>{1, 3}));
    EXPECT_EQ(AnimatorController(controller).CandidatesWithOnly(idle, false, pop), (std::vector<int>{1, 3}));

    controller.AddState(StateOf("Pop"));
    ASSERT_NE(controller.FindState("Pop"), nullptr);
    EXPECT_EQ(controller.FindState("Pop")->id, controller.Transitions()[1].toId);
}

} // namespace
} // namespace qf
