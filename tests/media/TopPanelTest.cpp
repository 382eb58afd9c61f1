// The level screen's top panel (the targets) on the real play scene: moved during one level, it is
// back at its anchored place when the next level shows it. Its screen anchor does that: the frame
// places every anchor again whenever the view switches between the map and a level.

#include "platform/ScreenFit.h"
#include "screens/FlowFixture.h"

namespace qf {

class TopPanelTest : public FlowFixture {};

TEST_F(TopPanelTest, ThePanelMovedInOneLevelIsBackInPlaceInTheNext) {
    constexpr const char* kPanel = "Game_Canvas/TargetPanel";
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    ASSERT_TRUE(Shown(kPanel));
    ScreenAnchor* anchor = Find(kPanel)->GetComponent<ScreenAnchor>();
    ASSERT_NE(anchor, nullptr);
    const Vec2 designed = anchor->offset;
    const Vec3 placed = Find(kPanel)->WorldPosition();
    Find(kPanel)->SetWorldPosition(placed + Vec3{1.5f, -3.0f, 0.0f}); // slid away, as an effect might
    Settle();
    ASSERT_NE(Find(kPanel)->WorldPosition(), placed);

    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    ASSERT_FALSE(Shown(kPanel));
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    Settle();
    EXPECT_EQ(anchor->offset, designed);
    EXPECT_EQ(Find(kPanel)->WorldPosition(), placed);
}

} // namespace qf
