/*
 * Lays out a ScreenFit frame and its anchored children under cameras of several shapes and sizes,
 * and checks where they land in pixels. SetUp gives the frame its ScreenFit; each test then sets
 * the camera through SetScreen and measures. Expected distances come from the frame's scale
 * divided by the camera's units per pixel, so no reference size is written into the tests.
 */
#include "platform/ScreenFit.h"

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = world.CreateObject("Frame");
        fit = frame->AddComponent<ScreenFit>();
    }
    // The camera's fields are all set before the step, so the layout of that frame sees the whole
    // change and callers can measure as soon as this returns.
    void SetScreen(int width, int height, float orthographicSize, Vec2 at = {}) {
        Camera& camera = world.GetCamera();
        camera.screenWidth = width;
        camera.screenHeight = height;
        camera.orthographicSize = orthographicSize;
        camera.position = {at.x, at.y, -10.0f};
        frontEnd.Step();
    }
    // Where a point of the fitted frame lands on the screen, in pixels.
    Vec2 OnScreen(const SceneObject& object) const {
        return world.GetCamera().WorldToScreen(object.WorldPosition());
    }
    SceneObject* Anchored(const char* name, Vec2 anchor, Vec2 offset, SceneObject* parent) {
        SceneObject* object = world.CreateObject(name, parent);
        auto* pin = object->AddComponent<ScreenAnchor>();
        pin->anchor = anchor;
        pin->offset = offset;
        fit->LayOut(); // its settings came after it joined
        return object;
    }

    World world;
    // Declared after the world it is bound to, so it is built after the world and torn down before
    // it.
    HeadlessFrontEnd frontEnd{world};
    SceneObject* frame = nullptr;
    ScreenFit* fit = nullptr;
};

// The reference frame is whole on the screen and as large as it can be: its corners are inside the
// window, and on one axis they touch its edges.
TEST_F(ScreenFitTest, TheReferenceFrameFitsWholeAndCentredOnEveryScreenShape) {
    struct Case {
        int width, height;
        float size;
        Vec2 at;
    };
    for (Case c :
         {Case{720, 1280, 7.11f, {0, 0}}, Case{720, 1280, 7.78f, {0, 0}}, Case{600, 1300, 8.6f, {1, -3}},
          Case{1000, 700, 7.78f, {0, 0}}, Case{768, 1024, 5.3f, {0, 40}}, Case{540, 1260, 9.15f, {-2, 5}}}) {
        SetScreen(c.width, c.height, c.size, c.at);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << c.size);
        Vec2 centre = world.GetCamera().WorldToScreen(frame->WorldPosition());
        EXPECT_NEAR(centre.x, c.width / 2.0f, 0.01f);
        EXPECT_NEAR(centre.y, c.height / 2.0f, 0.01f);
        // Pixels covered by one unit inside the frame: its scale is world units per frame unit,
        // and dividing by world units per pixel leaves pixels per frame unit.
        float pixelsPerUnit = frame->WorldScale().x / world.GetCamera().UnitsPerPixel();
        float wide = fit->referenceSize.x * pixelsPerUnit;
        float high = fit->referenceSize.y * pixelsPerUnit;
        EXPECT_LE(wide, c.width + 0.01f);
        EXPECT_LE(high, c.height + 0.01f);
        // Without this, a frame shrunk to a dot would pass the two checks above.
        EXPECT_TRUE(std::fabs(wide - c.width) < 0.01f || std::fabs(high - c.height) < 0.01f);
        Vec2 visible = fit->VisibleSize();
        EXPECT_NEAR(visible.x * pixelsPerUnit, c.width, 0.05f);
        EXPECT_NEAR(visible.y * pixelsPerUnit, c.height, 0.05f);
    }
}

TEST_F(ScreenFitTest, AnchorsKeepTheirDistanceFromTheScreensEdgesAsTheCameraChanges) {
    SceneObject* group = world.CreateObject("Group", frame);
    group->localPosition = {1.0f, -2.0f, 0.0f};
    // The group is moved and doubled in size, so an anchor under it would land wrong if its offset
    // were measured in its parent's units.
    group->localScale = {2.0f, 2.0f, 1.0f};
    SceneObject* topRight = Anchored("TopRight", {1.0f, 1.0f}, {-0.5f, -1.0f}, frame);
    SceneObject* bottom = Anchored("Bottom", {0.5f, 0.0f}, {0.0f, 1.5f}, group);
    for (auto [width, height, size] : {std::tuple{720, 1280, 7.11f}, std::tuple{600, 1300, 8.6f},
                                       std::tuple{1000, 700, 2.8f}, std::tuple{540, 1260, 9.15f}}) {
        SetScreen(width, height, size, {3.0f, 7.0f});
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        float pixelsPerUnit = frame->WorldScale().x / world.GetCamera().UnitsPerPixel();
        Vec2 corner = OnScreen(*topRight);
        EXPECT_NEAR(width - corner.x, 0.5f * pixelsPerUnit, 0.05f);
        // Screen y grows downwards, so a distance from the top edge is y itself, while one from
        // the bottom is the height minus y.
        EXPECT_NEAR(corner.y, 1.0f * pixelsPerUnit, 0.05f);
        Vec2 low = OnScreen(*bottom);
        EXPECT_NEAR(low.x, width / 2.0f, 0.05f);
        EXPECT_NEAR(height - low.y, 1.5f * pixelsPerUnit, 0.05f);
    }
}

TEST_F(ScreenFitTest, AnAnchorTakesItsPlaceWhenShownAndIsLeftAloneWhileHidden) {
    SetScreen(720, 1280, 7.11f);
    SceneObject* pinned = Anchored("Pinned", {0.0f, 1.0f}, {0.5f, -0.5f}, frame);
    Vec2 placed = OnScreen(*pinned);
    pinned->SetActive(false);
    // The middle of the frame is a place this corner anchor would not pick, so a layout that moved
    // it would show.
    pinned->localPosition = {0.0f, 0.0f, 0.0f};
    SetScreen(600, 1300, 8.6f);
    EXPECT_EQ(pinned->localPosition.x, 0.0f); // nobody moved it while hidden
    pinned->SetActive(true);
    Vec2 shown = OnScreen(*pinned);
    float pixelsPerUnit = frame->WorldScale().x / world.GetCamera().UnitsPerPixel();
    EXPECT_NEAR(shown.x, 0.5f * pixelsPerUnit, 0.05f); // at once, before any frame
    EXPECT_NEAR(shown.y, 0.5f * pixelsPerUnit, 0.05f);
    EXPECT_NE(shown.x, placed.x);
    world.Destroy(pinned);
    frontEnd.Step();
    SetScreen(720, 1280, 7.11f); // a destroyed anchor is forgotten without harm
    EXPECT_NEAR(frame->WorldScale().x, ScreenFit::FitScale(world.GetCamera(), fit->referenceSize), 1e-6f);
}

} // namespace
} // namespace qf
