/*
 * Checks which background picture a level gets and how that picture fills the play scene. The
 * first test feeds level numbers straight to the index calculation, counts of zero included. The
 * second loads the real scene through the shared fixture, starts a level, and reads the result in
 * two places: the picture name from the sprite, and the placed rectangle from a freshly built draw
 * list, which it compares with the camera's view.
 */
#include "map/LevelWiseBackGround.h"

#include "level/PlaySceneFixture.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Widgets.h"

#include <string>

namespace qf {
namespace {

TEST(LevelWiseBackGroundIndex, EveryWorldOfLevelsSharesOnePictureAndTheLastOneStays) {
    struct Case {
        int level, every, pictures, index;
    };
    // The index is level / every - 0.01, cut to a whole number and held to the last picture: level
    // 41 at 20 levels each gives 2.04, so 2, but with two pictures it is held at 1.
    const Case cases[] = {
        {1, 20, 5, 0},   {20, 20, 5, 0},  {21, 20, 5, 1}, {40, 20, 5, 1}, // 40 / 20 - 0.01 = 1.99
        {41, 20, 5, 2},  {80, 20, 5, 3},  {81, 20, 5, 4}, {100, 20, 5, 4},
        {101, 20, 5, 4}, {900, 20, 5, 4},                // beyond the last picture
        {41, 20, 2, 1},  {7, 20, 1, 0},   {0, 20, 5, 0}, // no level read yet cuts to 0
        {3, 1, 5, 2},    {5, 1, 5, 4},    {10, 0, 5, 4}, // a count of 0 levels is an endless share
        {1, 20, 0, -1},                                  // nothing to show
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelWiseBackGround::PictureIndex(c.level, c.every, c.pictures), c.index)
            << "level " << c.level << " every " << c.every << " of " << c.pictures;
    }
}

class LevelBackgroundSceneTest : public PlaySceneFixture {
protected:
    // Null when the object or its sprite is absent; the test asserts on that before it reads the
    // picture.
    const Sprite* Background() {
        SceneObject* object = world.FindPath("Level/BackGround");
        return object != nullptr ? object->GetComponent<Sprite>() : nullptr;
    }
};

// The real play scene: the level screen's background shows the picture of the level's world, is
// drawn behind everything, and covers the whole view at every window shape.
TEST_F(LevelBackgroundSceneTest, ShowsTheWorldsPictureBehindTheBoardAndCoversTheWindow) {
    struct Case {
        int level;
        int width, height;
        const char* picture;
    };
    const Case cases[] = {
        {1, 720, 1280, "level_bg_1"},  {21, 720, 960, "level_bg_2"},  {30, 720, 1680, "level_bg_2"},
        {20, 1000, 700, "level_bg_1"}, {2, 1080, 2340, "level_bg_1"}, {40, 720, 1280, "level_bg_2"},
        {41, 720, 1280, "level_bg_3"}, {60, 720, 1280, "level_bg_3"}, {61, 720, 1280, "level_bg_4"},
        {80, 720, 1280, "level_bg_4"}, {81, 720, 1280, "level_bg_5"}, {100, 720, 1280, "level_bg_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        world.GetCamera().screenWidth = c.width;
        world.GetCamera().screenHeight = c.height;
        LoadPlayScene(5);
        StartLevel(c.level);
        const Sprite* background = Background();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->picture, c.picture);

        DrawList list;
        list.Build(world);
        ASSERT_FALSE(list.Items().empty());
        // The front item is drawn first, so the rest of the list lands on top of it.
        const DrawItem& back = list.Items().front();
        ASSERT_EQ(back.sprite, background);
        const Camera& camera = world.GetCamera();
        // The orthographic size is half the view's height. At 720 × 1280 the aspect is 0.5625, so
        // a size of 5 would give a half width of 2.8125.
        float halfHeight = camera.orthographicSize;
        float halfWidth = halfHeight * camera.Aspect();
        EXPECT_LE(back.position.x - back.size.x * 0.5f, camera.position.x - halfWidth);
        EXPECT_GE(back.position.x + back.size.x * 0.5f, camera.position.x + halfWidth);
        EXPECT_LE(back.position.y - back.size.y * 0.5f, camera.position.y - halfHeight);
        EXPECT_GE(back.position.y + back.size.y * 0.5f, camera.position.y + halfHeight);
    }
}

} // namespace
} // namespace qf
