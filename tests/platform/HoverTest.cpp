#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <functional>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Counts hover; `onExit` runs on each exit.
class HoverCounter : public Behaviour {
public:
    int enters = 0;
    int exits = 0;
    std::function<void()> onExit;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override {
        ++exits;
        if (onExit) {
            onExit();
        }
    }
};

class ExitOnly : public Behaviour {
public:
    void OnPointerExit() override {}
};

// Hears clicks only.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    void OnPointerClick() override { ++clicks; }
};

class HoverTest : public ::testing::Test {
protected:
    SceneObject* MakeArea(const char* name, Vec3 at) {
        SceneObject* object = world.CreateObject(name);
        object->localPosition = at;
        object->AddComponent<TouchArea>();
        return object;
    }

    World world;
    HeadlessFrontEnd frontEnd{world};
};

TEST_F(HoverTest, ATypeHearsHoverWhenItOverridesEitherCallback) {
    EXPECT_TRUE(ComponentTypes::Of<HoverCounter>().callbacks & kCallsHover);
    EXPECT_TRUE(ComponentTypes::Of<ExitOnly>().callbacks & kCallsHover);
    EXPECT_FALSE(ComponentTypes::Of<ClickCounter>().callbacks & kCallsHover);
}

TEST_F(HoverTest, AnExitThatMovesTheReleasedAreaAwayCancelsTheClick) {
    SceneObject* button = MakeArea("button", {0.0f, 0.0f, 0.0f});
    auto* clicks = button->AddComponent<ClickCounter>();
    auto* dodger = MakeArea("dodger", {5.0f, 0.0f, 0.0f})->AddComponent<HoverCounter>();
    frontEnd.Tap({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(clicks->clicks, 1);
    // Pressed on the button, then over the dodger; leaving it on release moves the button away.
    dodger->onExit = [&] { button->localPosition = {20.0f, 0.0f, 0.0f}; };
    frontEnd.Press({0.0f, 0.0f, 0.0f});
    frontEnd.Move({5.0f, 0.0f, 0.0f});
    frontEnd.Release({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(dodger->exits, 1);
    EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(HoverTest, HoverIsFoundAgainWhenASleepingListenerWakes) {
    MakeArea("plain", {0.0f, 0.0f, 0.0f});
    SceneObject* record = MakeArea("record", {3.0f, 0.0f, 0.0f});
    auto* counter = record->AddComponent<HoverCounter>();
    record->SetActive(false);
    frontEnd.Move({0.0f, 0.0f, 0.0f});
    frontEnd.Move({3.0f, 0.0f, 0.0f});
    record->SetActive(true);
    frontEnd.Move({3.0f, 0.1f, 0.0f});
    EXPECT_EQ(counter->enters, 1);
    frontEnd.Move({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(counter->exits, 1);

    // A disabled listener on an active object is still followed: enabled under the pointer, it has
    // not been entered, and leaving it does not tell it either.
    counter->SetEnabled(false);
    frontEnd.Move({3.0f, 0.0f, 0.0f});
    counter->SetEnabled(true);
    frontEnd.Move({3.0f, 0.1f, 0.0f});
    EXPECT_EQ(counter->enters, 1);
    frontEnd.Move({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(counter->exits, 2);
}

TEST_F(HoverTest, AListenerAddedOrShownAfterAQuietMoveIsHeard) {
    // Moves with no listener anywhere, then with one that joins late, under the pointer or not.
    MakeArea("plain", {0.0f, 0.0f, 0.0f});
    frontEnd.Move({0.0f, 0.0f, 0.0f});
    auto* late = MakeArea("late", {3.0f, 0.0f, 0.0f})->AddComponent<HoverCounter>();
    frontEnd.Move({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(late->enters, 1);

    // The one listener heard is destroyed; a hidden one shown later is found again.
    world.Destroy(&late->Object());
    SceneObject* hidden = MakeArea("hidden", {6.0f, 0.0f, 0.0f});
    hidden->SetActive(false);
    auto* shown = hidden->AddComponent<HoverCounter>();
    frontEnd.Move({6.0f, 0.0f, 0.0f});
    frontEnd.Move({6.0f, 0.1f, 0.0f});
    hidden->SetActive(true);
    frontEnd.Move({6.0f, 0.0f, 0.0f});
    EXPECT_EQ(shown->enters, 1);
    frontEnd.Move({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(shown->exits, 1);
}

} // namespace
} // namespace qf
