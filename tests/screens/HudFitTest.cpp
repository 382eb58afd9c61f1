// The level screen on every portrait shape from 4:3 to 21:9: the board, the HUD and the booster row
// are whole on the screen and the HUD keeps off the board.

#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Drawn pictures are turned into pixel rectangles, then compared with the window and with each
// other. OnScreen converts through the world's camera, so the screen size set on that camera
// decides every result. For each shape the play scene is loaded and level 1 started from the map;
// the cells' boxes are merged into one board box, and the HUD and target panel pictures are held
// against it.
struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        // Strict comparisons: boxes that only share an edge, one ending at 100 and the other
        // starting at 100, do not overlap.
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class HudFitTest : public FlowFixture {
protected:
    // Where a picture is drawn, in screen pixels.
    Box OnScreen(const Sprite& sprite) const {
        const Camera& camera = world.GetCamera();
        Vec3 position;
        Vec3 scale;
        sprite.Object().WorldPositionAndScale(position, scale);
        Vec2 centre = camera.WorldToScreen(position);
        // The absolute value keeps left below right when a negative scale mirrors the picture:
        // size 2 at scale -0.5 with 0.01 units per pixel gives a half width of 50 pixels.
        float halfWidth = 0.5f * std::fabs(sprite.size.x * scale.x) / camera.UnitsPerPixel();
        float halfHeight = 0.5f * std::fabs(sprite.size.y * scale.y) / camera.UnitsPerPixel();
        return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
    }
    std::vector<Sprite*> ShownPictures(const char* path) const {
        std::vector<Sprite*> pictures;
        if (SceneObject* root = Find(path)) {
            root->GetComponentsInChildren(pictures);
        }
        std::erase_if(pictures, [](Sprite* s) { return !s->Object().ActiveInHierarchy(); });
        return pictures;
    }
};

TEST_F(HudFitTest, BoardHudAndBoostersAreWholeAndApartOnEveryPortraitShape) {
    for (auto [width, height] : {std::pair{768, 1024}, std::pair{720, 1280}, std::pair{600, 1300},
                                 std::pair{540, 1260}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        world.GetCamera().screenWidth = width;
        world.GetCamera().screenHeight = height;
        BeginScript::ClearSharedValues(); // a full stock of lives for each shape
        LoadPlayScene();
        PickLevelOnMap(1);
        PlayFromTheCard();
        Settle(1.0);
        const Box window{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        auto inside = [&](const Box& b) {
            // Half a pixel of slack absorbs rounding: on a 720 wide window a right edge at 720.4
            // passes and one at 720.6 fails.
            return b.left >= window.left - 0.5f && b.right <= window.right + 0.5f &&
                   b.top >= window.top - 0.5f && b.bottom <= window.bottom + 0.5f;
        };
        // Starts inside out, so the first cell's box replaces all four sides.
        Box board{1e9f, 1e9f, -1e9f, -1e9f};
        int cells = 0;
        for (Sprite* cell : ShownPictures("Level_Director/playArea")) {
            // Searching from position 0 only makes this a prefix test.
            if (cell->picture.rfind("cell_", 0) != 0) {
                continue;
            }
            Box b = OnScreen(*cell);
            EXPECT_TRUE(inside(b)) << "a cell at " << b.left << "," << b.top;
            board = {std::min(board.left, b.left), std::min(board.top, b.top), std::max(board.right, b.right),
                     std::max(board.bottom, b.bottom)};
            ++cells;
        }
        // Without cells the board box would stay inside out and overlap nothing, so the checks
        // below would pass without testing anything.
        ASSERT_GT(cells, 40);
        std::vector<Sprite*> hud = ShownPictures("Level/Hud");
        for (Sprite* target : ShownPictures("Game_Canvas/TargetPanel")) {
            hud.push_back(target);
        }
        ASSERT_FALSE(hud.empty());
        for (Sprite* part : hud) {
            Box b = OnScreen(*part);
            EXPECT_TRUE(inside(b)) << part->Object().Name() << " leaves the window";
            EXPECT_FALSE(b.Overlaps(board)) << part->Object().Name() << " covers the board";
        }
        // Back through the title, as the game itself never loads the play scene over itself yet.
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
    }
}

} // namespace
} // namespace qf
