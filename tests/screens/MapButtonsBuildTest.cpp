// The map's level buttons (and its path's stones) are built when the map is shown, not with the play
// scene: a retry, which reloads the scene and goes straight into the level, builds none, and the map
// shown afterwards has every one of them, in order and working.

#include "map/PathOfLevelsMap.h"
#include "screens/FlowFixture.h"

namespace qf {

class MapButtonsBuildTest : public FlowFixture {
protected:
    SceneObject* Holder() const { return Find("LevelsMap/Levels"); }
    // Every button under the holder in order, numbered as named, on the walking path's waypoints,
    // with the character on level 1.
    void ExpectAllButtons() {
        SceneObject* holder = Holder();
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->ChildCount(), 100u);
        EXPECT_EQ(Find("LevelsMap/PathStones")->ChildCount(), 99u);
        const auto* path = Find("LevelsMap")->GetComponent<PathOfLevelsMap>();
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->Count(), 100);
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
            SCOPED_TRACE(i);
            SceneObject* button = holder->Child(i);
            const auto* record = button->GetComponent<LevelMapRecord>();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(button->Name(), "Level" + std::to_string(i + 1));
            EXPECT_EQ(record->Number_MLGC, static_cast<int>(i) + 1);
            EXPECT_EQ(path->Waypoints_PLC[i].Get(), record->PathPivot_MLGC.Get());
        }
        LevelsMapGenerater* map = LevelsMapGenerater::m_instance_GMLC.Get();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->WaypointsMover_GMLC->WorldPosition(),
                  map->GetLevel_GMLC(1)->PathPivot_MLGC->WorldPosition());
    }
};

TEST_F(MapButtonsBuildTest, ARetryBuildsNoButtonAndTheMapShownLaterHasThemAll) {
    LoadPlayScene();
    // The map opens with the scene: its buttons wait for its first frame, and are there by its end.
    ASSERT_TRUE(Shown("LevelsMap"));
    EXPECT_TRUE(Holder()->HasDeferredChildren());
    frontEnd.Step();
    ASSERT_NO_FATAL_FAILURE(ExpectAllButtons());
    Settle();
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());

    // Given up, and retried from the failed card: the reloaded scene goes straight into the level.
    TapButton("Level/Hud/PauseButton");
    Settle();
    TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
    Settle();
    Ref<Level_Director> before = Director();
    TapButton("CommonCanvas/CrashCard/Image/RetryButton");
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] {
            return before.Get() == nullptr && Director() != nullptr && Director()->gameSituation == S::play;
        },
        6.0));
    EXPECT_FALSE(Shown("LevelsMap"));
    EXPECT_EQ(Holder()->ChildCount(), 0u);
    EXPECT_EQ(Find("LevelsMap/PathStones")->ChildCount(), 0u);
    EXPECT_TRUE(Holder()->HasDeferredChildren());
    EXPECT_TRUE(world.FindComponents<LevelMapRecord>().empty());

    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    EXPECT_FALSE(Holder()->HasDeferredChildren());
    ASSERT_NO_FATAL_FAILURE(ExpectAllButtons());
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1)); // the level card opens from the button
}

} // namespace qf
