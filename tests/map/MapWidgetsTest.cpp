// The widgets of the map's level buttons: the number from the button's name and the picture of the
// level's target, read from the level text and its target list.

#include "map/AimMapIcon.h"
#include "map/MapLevelFigureNumber.h"
#include "map/MapTestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace qf {
namespace {

TEST(MapLevelFigureNumber, ReadsTheNumberInTheButtonsName) {
    EXPECT_EQ(MapLevelFigureNumber::NumberInName("Level007"), 7);
    EXPECT_EQ(MapLevelFigureNumber::NumberInName("Level12"), 12);
    EXPECT_EQ(MapLevelFigureNumber::NumberInName("LevelLevel3"), 3);
    EXPECT_EQ(MapLevelFigureNumber::NumberInName("Level"), std::nullopt);
    EXPECT_EQ(MapLevelFigureNumber::NumberInName("Levelx"), std::nullopt);
}

TEST(MapLevelFigureNumber, EveryShippedButtonShowsItsNumber) {
    MapTestScene scene;
    for (LevelMapRecord* level : scene.map->GetMapLevels_GMLC()) {
        auto* label = level->Object().Find("NumberHoster/Figure")->GetComponent<TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, std::to_string(level->Number_MLGC));
    }
}

// A button named Level<n> holding one target picture, built after the test wrote level n's data.
class AimPicture : public ::testing::Test {
protected:
    std::string Picture(int n, const char* levelText, const char* targetList) {
        Resources& resources = scene.world.GetResources();
        if (levelText != nullptr) {
            resources.OverrideText("Levels/" + std::to_string(n), levelText);
        }
        if (targetList != nullptr) {
            resources.OverrideJson("Quillfen_Targets/Level" + std::to_string(n), targetList);
        }
        resources.OverrideJson("templates/AimProbe" + std::to_string(n),
                               R"({"name": "Level)" + std::to_string(n) +
                                   R"(", "children": [{"name": "AimIcon",
            "components": [{"type": "Sprite", "picture": "unset"},
                           {"type": "AimMapIcon", "targetSprite_GMTIC": ["score", "collect", "ingredient", "chunks",
                                                                         "clock"]}]}]})");
        SceneObject* button = scene.world.Instantiate("templates/AimProbe" + std::to_string(n));
        if (button == nullptr) {
            return "no button";
        }
        auto* picture = button->Find("AimIcon")->GetComponent<Sprite>();
        // The picture is chosen a tenth of a second after the widget is enabled.
        scene.frontEnd.RunFor(0.05);
        EXPECT_EQ(picture->picture, "unset");
        scene.frontEnd.RunFor(0.1);
        return picture->picture;
    }
    MapTestScene scene;
};

constexpr const char* kScoreAndChunks = R"({"targets_GTLC": [{"type_GTLC": 0, "targetCount_GTLC": 900},
                                                             {"type_GTLC": 3, "targetCount_GTLC": 12}]})";
constexpr const char* kIngredient = R"({"targets_GTLC": [{"type_GTLC": 2, "targetCount_GTLC": 2}]})";

TEST_F(AimPicture, ThePictureFollowsTheTargetAndTheClockWinsOnTimedLevels) {
    EXPECT_EQ(Picture(101, "MODE 1\nLIMIT 0/20\n", kScoreAndChunks), "chunks"); // the first non-score target
    EXPECT_EQ(Picture(102, "MODE 0\nLIMIT 0/20\n", kIngredient), "ingredient"); // the only target
    EXPECT_EQ(Picture(103, "MODE 3\nLIMIT 0/20\n", nullptr), "chunks");         // no list: the text's kind
    EXPECT_EQ(Picture(104, "MODE 2\nLIMIT 1/60\n", kIngredient), "clock");      // against the time
    EXPECT_EQ(Picture(105, "MODE 1\nLIMIT 0/9\nMODE 3\nLIMIT 1/30\n", nullptr),
              "clock");                                 // the last lines win
    EXPECT_EQ(Picture(106, nullptr, nullptr), "score"); // no level at all: a score level on moves
}

TEST_F(AimPicture, TheShippedButtonsShowTheirLevelsTargets) {
    scene.frontEnd.RunFor(0.2);
    auto picture = [&](int n) {
        return scene.Level(n)->Object().Find("AimIcon")->GetComponent<Sprite>()->picture;
    };
    EXPECT_EQ(picture(1), "map_aim_score"); // level 1: reach a score
    EXPECT_EQ(picture(10), "ui_clock");     // level 10 is played against the clock
}

} // namespace
} // namespace qf
