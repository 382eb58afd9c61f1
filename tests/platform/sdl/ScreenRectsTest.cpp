#include "platform/sdl/ScreenRects.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// A row of cells 0.82 units apart at the pixel sizes of real screens: each cell must start on the
// pixel where the one before it ends, or the backdrop shows through between them.
TEST(ScreenRectsTest, NeighbouringCellsShareTheirEdgesOnScreen) {
    const float cellPixels[] = {67.45f, 82.26f, 45.0f, 33.3f, 58.71f};
    const float starts[] = {0.0f, 10.3f, 57.5f, 100.71f};
    for (float pitch : cellPixels) {
        for (float start : starts) {
            PixelBox previous = SnapEdges(start, 5.2f, pitch, pitch);
            for (int i = 1; i < 9; ++i) {
                PixelBox cell = SnapEdges(start + pitch * static_cast<float>(i), 5.2f, pitch, pitch);
                EXPECT_EQ(cell.x, previous.x + previous.w)
                    << "pitch " << pitch << " start " << start << " cell " << i;
                EXPECT_NEAR(cell.w, pitch, 1.0f);
                EXPECT_EQ(cell.x, static_cast<float>(static_cast<int>(cell.x)));
                previous = cell;
            }
        }
    }
}

TEST(ScreenRectsTest, ClipBoxGoesToScreenPixelsWithYDown) {
    Camera camera;
    camera.orthographicSize = 8.0f; // 80 pixels a unit on a 1280 high screen
    camera.screenWidth = 720;
    camera.screenHeight = 1280;
    DrawItem item;
    item.clipped = true;
    item.clipMin = {-3.0f, -2.0f};
    item.clipMax = {3.0f, 4.005f};
    PixelBox box = ClipOnScreen(item, camera);
    EXPECT_FLOAT_EQ(box.x, 360.0f - 240.0f);
    EXPECT_FLOAT_EQ(box.y, 640.0f - 320.0f); // 4.005 units up is 320.4 pixels: rounded
    EXPECT_FLOAT_EQ(box.w, 480.0f);
    EXPECT_FLOAT_EQ(box.h, 480.0f);
    EXPECT_FALSE(box.Empty());

    item.clipMax.x = -3.001f; // nested masks that do not overlap
    EXPECT_TRUE(ClipOnScreen(item, camera).Empty());
}

} // namespace
} // namespace qf
