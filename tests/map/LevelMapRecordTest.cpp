/*
 * Checks the star display of a map button and its answer to the pointer. The first test sets star
 * counts directly, while the others send presses, moves and releases through the front end of a
 * MapTestScene, or call the hover handlers, and then compare the button's scale with what the
 * event listener has recorded. A press or hover changes only the scale, and a selection comes from
 * a release on the button. The ScaledButton fixture swaps the scene's map for a map with one
 * button.
 */
#include "map/LevelMapRecord.h"

#include "map/LevelsMapGenerater.h"
#include "map/MapTestScene.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(LevelMapRecord, StarMarksFollowTheCount) {
    MapTestScene scene;
    LevelMapRecord* level = scene.Level(1);
    const Ref<SceneObject> separated[] = {level->Star1_MLGC, level->Star2_MLGC, level->Star3_MLGC};
    const Ref<SceneObject> solid[] = {level->SolidStars0_MLGC, level->SolidStars1_MLGC,
                                      level->SolidStars2_MLGC, level->SolidStars3_MLGC};
    // Separate marks add up while solid pictures replace each other: a count of 2 lights marks 0
    // and 1 but shows only picture 2. A count of 0 has a picture of its own, so there are four
    // pictures for three marks.
    for (int count = 0; count <= 3; ++count) {
        level->UpdateStars_MLGC(count);
        for (int mark = 0; mark < 3; ++mark) {
            EXPECT_EQ(separated[mark]->ActiveSelf(), mark < count) << count << " stars, mark " << mark;
        }
        for (int picture = 0; picture < 4; ++picture) {
            EXPECT_EQ(solid[picture]->ActiveSelf(), picture == count)
                << count << " stars, picture " << picture;
        }
    }
}

// A one-button map whose button is drawn larger than its template, to tell scaling from setting.
class ScaledButton : public ::testing::Test {
protected:
    void SetUp() override {
        scene.world.GetResources().OverrideJson("templates/OneButtonMap", R"({
            "name": "OneButtonMap",
            "components": [{"type": "LevelsMapGenerater", "IsGenerated_GMLC": true, "IsClickEnabled_GMLC": true,
                            "IsConfirmationEnabled_GMLC": true}],
            "children": [{"template": "templates/LevelMapRecord", "name": "Level1", "position": [1, 1], "scale": 2,
                          "components": [{"type": "LevelMapRecord", "Number_MLGC": 1, "Lock_MLGC": "Lock"}]}]})");
        // The scene's own map has to be gone before the second is built, or two maps would share
        // the world and the pointer. Destroy alone leaves the removal pending, so it is flushed
        // here.
        scene.world.Destroy(&scene.map->Object());
        scene.world.FlushDestroyed();
        map = scene.world.Instantiate("templates/OneButtonMap")->GetComponent<LevelsMapGenerater>();
        button = map->GetLevel_GMLC(1);
    }
    Vec3 Scale() const { return button->Object().localScale; }

    MapTestScene scene;
    Ref<LevelsMapGenerater> map;
    Ref<LevelMapRecord> button;
    MapEventListener listener;
    // Matches the position given to Level1 in the template above; if one changes, the other must
    // follow.
    const Vec3 position{1.0f, 1.0f, 0.0f};
};

TEST_F(ScaledButton, PressShrinksAndAClickRestoresAndSelects) {
    ASSERT_TRUE(button);
    scene.frontEnd.Press(position);
    EXPECT_EQ(Scale(), Vec3(1.9f, 1.9f, 1.9f));
    EXPECT_TRUE(button->isScaled);
    EXPECT_TRUE(listener.seen.empty());
    scene.frontEnd.Release(position);
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
    // The record holds the event, the level clicked and the level the character stands on. No
    // stars are saved, so the character is on level 1.
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"selected", 1, 1}}));
}

TEST_F(ScaledButton, ReleasedElsewhereRestoresWithoutSelecting) {
    scene.frontEnd.Press(position);
    scene.frontEnd.Move({-2.0f, -3.0f, 0.0f});
    scene.frontEnd.Release({-2.0f, -3.0f, 0.0f});
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(listener.seen.empty());
}

TEST_F(ScaledButton, HoverGrowsAndDisablingRestores) {
    button->OnPointerEnter();
    EXPECT_EQ(Scale(), Vec3(2.1f, 2.1f, 2.1f));
    button->OnPointerExit();
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
    // The button is hidden while still held, so neither a release nor an exit is there to restore
    // the scale.
    scene.frontEnd.Press(position);
    button->Object().SetActive(false);
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
}

TEST_F(ScaledButton, ThePointerMovingOverTheButtonGrowsIt) {
    // Starts off the button, so that the next move is sure to cross its edge and count as an
    // enter.
    scene.frontEnd.Move({-2.0f, -3.0f, 0.0f});
    scene.frontEnd.Move(position);
    EXPECT_EQ(Scale(), Vec3(2.1f, 2.1f, 2.1f));
    scene.frontEnd.Move({-2.0f, -3.0f, 0.0f});
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
    // Shown again after being hidden, it hears the pointer as before.
    button->Object().SetActive(false);
    scene.frontEnd.Move(position);
    button->Object().SetActive(true);
    scene.frontEnd.Move({-2.0f, -3.0f, 0.0f});
    scene.frontEnd.Move(position);
    EXPECT_EQ(Scale(), Vec3(2.1f, 2.1f, 2.1f));
}

TEST_F(ScaledButton, WithClicksDisabledTheButtonIgnoresThePointer) {
    // The switch belongs to the map, yet it stops the button's own press effect too, not just the
    // selection.
    map->IsClickEnabled_GMLC = false;
    scene.frontEnd.Press(position);
    EXPECT_EQ(Scale(), Vec3(2.0f, 2.0f, 2.0f));
    scene.frontEnd.Release(position);
    EXPECT_FALSE(button->isScaled);
    EXPECT_TRUE(listener.seen.empty());
}

TEST(LevelMapRecord, ALockedButtonScalesButSelectsNothing) {
    MapTestScene scene;
    MapEventListener listener;
    LevelMapRecord* locked = scene.Level(2);
    ASSERT_TRUE(locked->IsLocked_MLGC);
    scene.frontEnd.Press(scene.LevelPosition(2));
    EXPECT_TRUE(locked->isScaled);
    scene.frontEnd.Release(scene.LevelPosition(2));
    EXPECT_TRUE(listener.seen.empty());
}

} // namespace
} // namespace qf
