// The map camera on the shipped map template: drags follow the finger, the glide after release, the
// box the view never leaves, and drags that do not pick a level.

#include "map/MapTestScene.h"
#include "map/Map_Mosaic_Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The template unscaled, its 5.625 units across filling a 720 × 1280 screen at a camera size of 5:
// a pixel is 5.625 / 720 units, and the camera's height runs from 0 to the top of the box less half
// the view (TopY()).
class MapCamera : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.map);
        Camera& view = scene.world.GetCamera();
        view.screenWidth = 720;
        view.screenHeight = 1280;
        view.orthographicSize = 5.0f;
        camera = scene.world.FindComponent<Map_Mosaic_Camera>();
        ASSERT_TRUE(camera);
        scene.frontEnd.Step();
    }
    Camera& View() { return scene.world.GetCamera(); }
    float Y() { return View().position.y; }
    // A finger drag in screen pixels, `steps` moves of equal length; a drag rests a frame before the
    // finger lifts, a fling lifts it while it moves.
    void DragPixels(Vec2 from, Vec2 by, int steps = 6, bool fling = false) {
        scene.frontEnd.PressScreen(from);
        for (int i = 1; i <= steps; ++i) {
            scene.frontEnd.MoveScreen({from.x + by.x * i / steps, from.y + by.y * i / steps});
        }
        if (!fling) {
            scene.frontEnd.Step();
        }
        scene.frontEnd.ReleaseScreen({from.x + by.x, from.y + by.y});
    }
    void ExpectInsideTheBox() {
        const MapBounds& box = camera->Bounds_CGMC;
        float half = View().orthographicSize;
        EXPECT_GE(Y() - half, box.Bottom() - 1e-4f);
        EXPECT_LE(Y() + half, box.Top() + 1e-4f);
        EXPECT_GE(View().position.x - half * View().Aspect(), box.Left() - 1e-4f);
        EXPECT_LE(View().position.x + half * View().Aspect(), box.Right() + 1e-4f);
    }

    // The highest the camera stands: the box's top less half the view.
    float TopY() { return camera->Bounds_CGMC.Top() - View().orthographicSize; }
    int LastLevel() const { return static_cast<int>(scene.map->GetMapLevels_GMLC().size()); }

    static constexpr float kUnitsPerPixel = 5.625f / 720.0f;
    MapTestScene scene;
    Ref<Map_Mosaic_Camera> camera;
};

TEST_F(MapCamera, ADragMovesTheCameraByTheDraggedWorldDistance) {
    camera->SetPosition_CGMC({0.0f, 15.0f, 0.0f});
    for (float pixels : {100.0f, 37.0f, -250.0f}) {
        SCOPED_TRACE(pixels);
        float before = Y();
        // The finger moves up the screen by `pixels`: the map follows it up, so the camera goes down.
        DragPixels({360.0f, 900.0f}, {0.0f, -pixels});
        EXPECT_NEAR(Y(), before - pixels * kUnitsPerPixel, 1e-3f);
        // A finger that stopped before it lifted leaves no glide.
        scene.frontEnd.RunFor(0.5);
        EXPECT_NEAR(Y(), before - pixels * kUnitsPerPixel, 1e-3f);
    }
    // The box is as wide as the view: a sideways drag moves nothing sideways.
    DragPixels({200.0f, 600.0f}, {150.0f, 0.0f});
    EXPECT_FLOAT_EQ(View().position.x, 0.0f);
}

TEST_F(MapCamera, ADragWhosePressAndMovesArriveInOneFrameStillMovesByTheWholeDrag) {
    // A slow frame: the finger came down and moved 300 pixels before the game saw any of it.
    camera->SetPosition_CGMC({0.0f, 15.0f, 0.0f});
    float before = Y();
    Input& input = scene.world.GetInput();
    input.QueuePointer(PointerAction::Press, {360.0f, 900.0f});
    for (int i = 1; i <= 3; ++i) {
        input.QueuePointer(PointerAction::Move, {360.0f, 900.0f - 100.0f * i});
    }
    scene.frontEnd.Step();
    scene.frontEnd.Step();
    scene.frontEnd.Step();
    scene.frontEnd.ReleaseScreen({360.0f, 600.0f});
    EXPECT_NEAR(Y(), before - 300.0f * kUnitsPerPixel, 1e-3f);
}

TEST_F(MapCamera, AfterAQuickSwipeItGlidesSlowerAndSlowerAndStops) {
    camera->SetPosition_CGMC({0.0f, 15.0f, 0.0f});
    // Finger down the screen, 40 pixels a frame: the map goes down, the camera up.
    DragPixels({360.0f, 300.0f}, {0.0f, 120.0f}, 3, true);
    float released = Y();
    std::vector<float> steps;
    for (int frame = 0; frame < 240; ++frame) {
        float before = Y();
        scene.frontEnd.Step();
        steps.push_back(Y() - before);
    }
    EXPECT_GT(Y(), released + 1.0f);
    EXPECT_GT(steps[1], 0.0f);
    for (std::size_t i = 2; i < 30; ++i) {
        EXPECT_LT(steps[i], steps[i - 1]) << i;
    }
    EXPECT_EQ(steps.back(), 0.0f);
    EXPECT_EQ(camera->deltaV, (Vec2{}));
}

TEST_F(MapCamera, NoDragNorFlingEverShowsOutsideTheBox) {
    struct Case {
        const char* name;
        float startY;
        float pixels; // finger travel, downwards positive
        int steps;    // fewer steps, a faster fling
        float endY;   // where the camera rests; NAN when anywhere inside
    };
    const float top = TopY();
    const Case cases[] = {
        {"drag past the bottom", 1.0f, -400.0f, 8, 0.0f},
        {"fling past the bottom", 2.0f, -300.0f, 2, 0.0f},
        {"drag past the top", top - 0.5f, 400.0f, 8, top},
        {"fling past the top", top - 1.5f, 300.0f, 2, top},
        {"drag inside from the bottom", 0.0f, 200.0f, 8, NAN},
        {"fling inside from the top", top, -200.0f, 2, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetPosition_CGMC({0.0f, c.startY, 0.0f});
        scene.frontEnd.PressScreen({360.0f, 640.0f});
        for (int i = 1; i <= c.steps; ++i) {
            scene.frontEnd.MoveScreen({360.0f, 640.0f + c.pixels * i / c.steps});
            ExpectInsideTheBox();
        }
        scene.frontEnd.ReleaseScreen({360.0f, 640.0f + c.pixels});
        for (int frame = 0; frame < 180; ++frame) {
            scene.frontEnd.Step();
            ExpectInsideTheBox();
        }
        if (!std::isnan(c.endY)) {
            EXPECT_NEAR(Y(), c.endY, 1e-4f);
        }
    }
}

TEST_F(MapCamera, ABoxNarrowerThanTheViewHoldsTheCameraAtItsRightEdge) {
    View().orthographicSize = 7.0f; // 7.875 units across, wider than the 5.625 of the box
    camera->SetPosition_CGMC({-3.0f, 12.0f, 0.0f});
    EXPECT_NEAR(View().position.x, 2.8125f - 7.0f * 720.0f / 1280.0f, 1e-4f);
    EXPECT_FLOAT_EQ(View().position.y, 12.0f);
    EXPECT_FLOAT_EQ(View().position.z, -10.0f);
}

TEST_F(MapCamera, DragsReachTheLastLevelAndComeBackToTheFirst) {
    auto onScreen = [&](int level) {
        Vec2 at = View().WorldToScreen(scene.LevelPosition(level));
        return at.y > 0.0f && at.y < 1280.0f;
    };
    ASSERT_TRUE(onScreen(1));
    int drags = 0;
    const int last = LastLevel();
    while (!onScreen(last) && drags < 200) {
        DragPixels({360.0f, 300.0f}, {0.0f, 700.0f}, 10);
        ++drags;
    }
    EXPECT_TRUE(onScreen(last)) << drags << " drags";
    // One more drag meets the top of the box.
    DragPixels({360.0f, 300.0f}, {0.0f, 700.0f}, 10);
    EXPECT_NEAR(Y(), TopY(), 1e-4f);
    while (!onScreen(1) && drags < 400) {
        DragPixels({360.0f, 1000.0f}, {0.0f, -700.0f}, 10);
        ++drags;
    }
    EXPECT_TRUE(onScreen(1));
    DragPixels({360.0f, 1000.0f}, {0.0f, -700.0f}, 10);
    EXPECT_NEAR(Y(), 0.0f, 1e-4f);
}

TEST_F(MapCamera, ADragThatStartsOnALevelPicksNothingAndATapPicks) {
    MapEventListener listener;
    Vec2 level = View().WorldToScreen(scene.LevelPosition(1));
    DragPixels(level, {0.0f, 60.0f});
    EXPECT_TRUE(listener.seen.empty());
    // The finger now rests elsewhere; the button has moved with the map.
    scene.frontEnd.RunFor(1.0);
    level = View().WorldToScreen(scene.LevelPosition(1));
    scene.frontEnd.PressScreen(level);
    scene.frontEnd.ReleaseScreen(level);
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"selected", 1, 1}}));
}

TEST_F(MapCamera, ADragOnTheWalletBarMovesNothing) {
    camera->SetPosition_CGMC({0.0f, 15.0f, 0.0f});
    scene.frontEnd.Step();
    Vec2 bar = View().WorldToScreen(scene.world.FindPath("LevelsMap/WalletBar/Plate")->WorldPosition());
    DragPixels(bar, {0.0f, 300.0f});
    scene.frontEnd.RunFor(0.5);
    EXPECT_FLOAT_EQ(Y(), 15.0f);
}

} // namespace
} // namespace qf
