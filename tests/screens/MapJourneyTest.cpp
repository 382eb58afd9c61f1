// The map of the real play scene as a player meets it: it opens on the open level, scrolls under the
// finger up to the last level, and after a won level the farmer walks to the level it opened.

#include "map/MapTestScene.h"
#include "map/Map_Mosaic_Camera.h"
#include "map/ShippedLevels.h"
#include "map/WalkQuadWayPoints.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

class MapJourneyTest : public FlowFixture {
protected:
    LevelsMapGenerater* Map() const { return LevelsMapGenerater::m_instance_GMLC.Get(); }
    Vec3 Pivot(int n) const { return Map()->GetLevel_GMLC(n)->PathPivot_MLGC->WorldPosition(); }
    bool OnScreen(int n) const {
        Vec2 at = world.GetCamera().WorldToScreen(Map()->GetLevel_GMLC(n)->Object().WorldPosition());
        return at.x > 0.0f && at.x < world.GetCamera().screenWidth && at.y > 0.0f &&
               at.y < world.GetCamera().screenHeight;
    }
    const std::string& Picture(int n) const {
        return Map()->GetLevel_GMLC(n)->Object().GetComponent<Sprite>()->picture;
    }
};

TEST_F(MapJourneyTest, WinningLevelOneWalksTheFarmerToLevelTwo) {
    LoadPlayScene();
    Settle();
    ASSERT_TRUE(Shown("LevelsMap"));
    EXPECT_TRUE(OnScreen(1));
    SceneObject* farmer = Map()->WaypointsMover_GMLC.Get();
    ASSERT_NE(farmer, nullptr);
    EXPECT_EQ(farmer->WorldPosition(), Pivot(1));
    EXPECT_EQ(Picture(1), "map_level_current");
    EXPECT_EQ(Picture(2), "map_level_locked");

    PickLevelOnMap(1);
    PlayFromTheCard();
    PlayUntilPlayEnds();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::Victory; }, 120.0));
    Settle(2.0);

    MapEventListener listener;
    TapButton("CommonCanvas/FinishCard/Image/NextButton");
    ASSERT_EQ(Director()->gameSituation, S::plan);
    // Back on the map the farmer sets off from level 1; the view is on level 2, where it goes.
    auto* walker = farmer->GetComponent<WalkQuadWayPoints>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->isRunning);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_TRUE(OnScreen(1) && OnScreen(2));
    const double start = frontEnd.Now();
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !listener.seen.empty(); }, 10.0));
    // At its speed along the straight distance between the two buttons, within a frame or two.
    const double expected = Distance(Pivot(1), Pivot(2)) / walker->Speed_MWC;
    EXPECT_NEAR(frontEnd.Now() - start, expected, 3.0 / 60.0);
    // Reached once, while the farmer still belonged to the level it left.
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"reached", 2, 1}}));
    EXPECT_EQ(Map()->CharacterLevel_GMLC->Number_MLGC, 2);
    EXPECT_LT(Distance(farmer->WorldPosition(), Pivot(2)), walker->Speed_MWC / 60.0f);
    Settle(1.0);
    EXPECT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(Picture(1), "map_level_open");
    EXPECT_EQ(Picture(2), "map_level_current");
    EXPECT_TRUE(Map()->GetLevel_GMLC(1)->Star1_MLGC->ActiveInHierarchy());
    // The next level's card is open over the map.
    EXPECT_TRUE(Shown("CommonCanvas/PlayCard"));
}

TEST_F(MapJourneyTest, DragsScrollTheMapUpToTheLastLevelAndTheMapOpensOnTheOpenLevel) {
    const int last = ShippedLevelCount();
    for (int level = 1; level < last; ++level) {
        world.Prefs().SetInt(BeginScript::ObtainLevelKey(level), 2);
    }
    LoadPlayScene();
    Settle();
    const Camera& camera = world.GetCamera();
    // Every level up to the last is open: the map opens on it, at the top of the map.
    EXPECT_TRUE(OnScreen(last));
    EXPECT_EQ(Picture(last), "map_level_current");
    const float top = camera.position.y;

    // The finger moves 300 pixels down the screen: the map follows it down by 300 pixels.
    const float unitsPerPixel = camera.UnitsPerPixel();
    frontEnd.PressScreen({360.0f, 400.0f});
    for (int i = 1; i <= 6; ++i) {
        frontEnd.MoveScreen({360.0f, 400.0f + 50.0f * i});
    }
    Vec2 lastAt = camera.WorldToScreen(Map()->GetLevel_GMLC(last)->Object().WorldPosition());
    EXPECT_NEAR(camera.position.y, top, 1e-4f); // the top of the map stops it
    frontEnd.Step();
    frontEnd.ReleaseScreen({360.0f, 700.0f});

    // Up the screen instead: the camera goes down by the dragged distance.
    frontEnd.PressScreen({360.0f, 900.0f});
    for (int i = 1; i <= 6; ++i) {
        frontEnd.MoveScreen({360.0f, 900.0f - 50.0f * i});
    }
    frontEnd.Step();
    frontEnd.ReleaseScreen({360.0f, 600.0f});
    EXPECT_NEAR(camera.position.y, top - 300.0f * unitsPerPixel, 1e-3f);
    Vec2 moved = camera.WorldToScreen(Map()->GetLevel_GMLC(last)->Object().WorldPosition());
    EXPECT_NEAR(moved.y - lastAt.y, -300.0f, 0.5f);

    // Down to the first level and no further.
    for (int drag = 0; drag < 200 && !OnScreen(1); ++drag) {
        frontEnd.Drag(camera.ScreenToWorld({360.0f, 1100.0f}), camera.ScreenToWorld({360.0f, 200.0f}), 12);
        Settle(0.3);
    }
    EXPECT_TRUE(OnScreen(1));
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard")); // no drag picked a level
}

TEST_F(MapJourneyTest, OnEveryWindowShapeTheMapOpensOnTheOpenLevelWithNothingOutsideTheMap) {
    const struct {
        int width;
        int height;
        int open;
    } cases[] = {{720, 1280, 13}, {960, 1280, 1}, {540, 1260, 30}, {1000, 700, 13}, {1000, 700, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on level " +
                     std::to_string(c.open));
        BeginScript::ClearSharedValues();
        world.Prefs().DeleteAll();
        for (int level = 1; level < c.open; ++level) {
            world.Prefs().SetInt(BeginScript::ObtainLevelKey(level), 1);
        }
        world.GetCamera().screenWidth = c.width;
        world.GetCamera().screenHeight = c.height;
        LoadPlayScene();
        Settle();
        const Camera& camera = world.GetCamera();
        // The map spans the window's width; its ground covers everything the camera shows.
        EXPECT_NEAR(camera.orthographicSize * 2.0f * camera.Aspect(), 8.0f, 1e-3f);
        const MapBounds& box = world.FindComponent<Map_Mosaic_Camera>()->Bounds_CGMC;
        EXPECT_GE(camera.position.y - camera.orthographicSize, box.Bottom() - 1e-3f);
        EXPECT_LE(camera.position.y + camera.orthographicSize, box.Top() + 1e-3f);
        EXPECT_NEAR(box.size.x, 8.0f, 1e-3f);
        EXPECT_TRUE(OnScreen(c.open));
        EXPECT_EQ(Picture(c.open), "map_level_current");
    }
}

} // namespace qf
