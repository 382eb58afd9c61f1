// Fitting the camera to the map or to the board, alone and through the real flow.

#include "platform/ScreenFit.h"
#include "screens/Aspect_Camera.h"
#include "screens/FlowFixture.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(AspectCameraSizes, TheMapSpansEightUnitsAndTheBoardFitsByWidthOrHeightButNeverBelowFour) {
    EXPECT_NEAR(Aspect_Camera::MapSize(1080, 1920), 8.0f / 1080.0f * 1920.0f * 0.5f, 1e-5f); // ≈ 7.11
    EXPECT_NEAR(Aspect_Camera::MapSize(1080, 1920), 7.111f, 1e-3f);
    // Ten columns and ten rows: the height decides.
    EXPECT_NEAR(Aspect_Camera::BoardSize(7.38f, 7.38f, 1080, 1920), 8.19f, 1e-4f);
    // A narrow screen: the width decides.
    EXPECT_NEAR(Aspect_Camera::BoardSize(7.38f, 7.38f, 540, 1260), 7.38f * 1260.0f / 540.0f * 0.5f + 1.5f,
                1e-4f);
    // One row of three pieces on a square screen.
    EXPECT_EQ(Aspect_Camera::BoardSize(1.64f, 0.0f, 800, 800), 4.5f);
    EXPECT_EQ(Aspect_Camera::BoardSize(0.0f, 0.0f, 2000, 800), 4.5f);
    EXPECT_EQ(Aspect_Camera::BoardSize(0.0f, -5.0f, 2000, 800), 4.0f);
}

class AspectCameraFlowTest : public FlowFixture {};

// The map is fitted when the game opens on it and again each time a level is left, whatever the
// level's fitting did to the camera.
TEST_F(AspectCameraFlowTest, TheMapIsFittedOnArrivalAndAgainAfterALevel) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{600, 1300}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        world.GetCamera().screenWidth = width;
        world.GetCamera().screenHeight = height;
        LoadPlayScene();
        Settle(0.1);
        const float mapSize = Aspect_Camera::MapSize(width, height);
        EXPECT_NEAR(world.GetCamera().orthographicSize, mapSize, 1e-5f);

        PickLevelOnMap(1);
        PlayFromTheCard();
        const float boardSize = world.GetCamera().orthographicSize;
        EXPECT_GE(boardSize, 4.0f);
        EXPECT_NE(boardSize, mapSize);
        // The HUD's frame follows the camera: the pause button keeps its place at the top right.
        Vec2 pause = world.GetCamera().WorldToScreen(Find("Level/Hud/PauseButton")->WorldPosition());
        EXPECT_GT(pause.x, width * 0.8f);
        EXPECT_LT(pause.y, height * 0.2f);

        TapButton("Level/Hud/PauseButton");
        Settle();
        TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
        Settle();
        TapButton("CommonCanvas/CrashCard/Image/MapButton");
        Settle(0.1);
        ASSERT_EQ(Director()->gameSituation, S::plan);
        EXPECT_NEAR(world.GetCamera().orthographicSize, mapSize, 1e-5f);
        // The popups' frame is fitted to the map view again.
        SceneObject* canvas = Find("CommonCanvas");
        EXPECT_NEAR(canvas->WorldScale().x,
                    ScreenFit::FitScale(world.GetCamera(), canvas->GetComponent<ScreenFit>()->referenceSize),
                    1e-5f);
    }
}

} // namespace
} // namespace qf
