// The level screen's top panel (the targets) on the real play scene: each time the level view is
// entered it sits at its anchored (0, 0), the middle of the screen's top edge, with its row of
// targets hanging below it inside the window; whatever moved it during one level, the next level
// shows it there again.

#include "media/createTopPanelPosition.h"
#include "platform/Camera.h"
#include "platform/ScreenFit.h"
#include "screens/FlowFixture.h"

namespace qf {

class TopPanelTest : public FlowFixture {
protected:
    static constexpr const char* kPanel = "Game_Canvas/TargetPanel";

    // The middle of the top edge of what the camera shows, in world units.
    Vec3 TopEdgeMiddle() const {
        const Camera& camera = world.GetCamera();
        return {camera.position.x, camera.position.y + camera.orthographicSize, 0.0f};
    }
    void ExpectAtItsAnchor() {
        ScreenAnchor* anchor = Find(kPanel)->GetComponent<ScreenAnchor>();
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->AnchoredPosition(), (Vec2{0.0f, 0.0f}));
        const Vec3 placed = Find(kPanel)->WorldPosition();
        const Vec3 top = TopEdgeMiddle();
        EXPECT_NEAR(placed.x, top.x, 1e-3f);
        EXPECT_NEAR(placed.y, top.y, 1e-3f);
        // The targets themselves stand below the edge, on the screen.
        ASSERT_GT(Find(kPanel)->ChildCount(), 0u);
        for (std::size_t i = 0; i < Find(kPanel)->ChildCount(); ++i) {
            EXPECT_LT(Find(kPanel)->Child(i)->WorldPosition().y, top.y - 0.3f);
        }
    }
};

TEST_F(TopPanelTest, EveryLevelShowsThePanelAtItsAnchoredPlace) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    ASSERT_TRUE(Shown(kPanel));
    ASSERT_NE(Find(kPanel)->GetComponent<createTopPanelPosition>(), nullptr);
    ExpectAtItsAnchor();

    // Slid away during the level, as an effect might.
    Find(kPanel)->GetComponent<ScreenAnchor>()->SetAnchoredPosition({1.5f, -3.0f});
    Settle();
    ASSERT_GT(Find(kPanel)->WorldPosition().x, TopEdgeMiddle().x + 0.5f);

    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    ASSERT_FALSE(Shown(kPanel));
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    Settle();
    ExpectAtItsAnchor();
}

} // namespace qf
