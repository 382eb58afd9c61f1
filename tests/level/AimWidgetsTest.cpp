/*
 * Checks the goal widgets of the target panel against the goal records held by the director. The
 * set-up replaces the stored goals of level 60, waits until that level is in play, loads the
 * records into the director and then switches the panel on. The tests change the director's score,
 * collected pieces or situation, run one frame, and read the text and the mark from the widgets.
 */
#include "level/AimIcon.h"
#include "level/AimType.h"
#include "level/TargetsFixture.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class AimWidgetsTest : public TargetsFixture {
protected:
    void SetUp() override {
        TargetsFixture::SetUp();
        // Records 1 and 2 share icon and colour and differ only in their counts, 3 and 9, so a
        // shown number tells which record a widget follows.
        world.GetResources().OverrideJson("Quillfen_Targets/Level60", R"({"targets_GTLC": [
            {"type_GTLC": 0, "icon_GTLC": "Targets/score", "targetCount_GTLC": 500},
            {"type_GTLC": 1, "icon_GTLC": "piece_2", "color_GTLC": 2, "targetCount_GTLC": 3},
            {"type_GTLC": 1, "icon_GTLC": "piece_2", "color_GTLC": 2, "targetCount_GTLC": 9}]})");
        world.Prefs().SetInt("QuillfenOpenLevel", 60);
        SetBoard({"2 2 2h", "3 4 5"});
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return director->GameSituationUpdate() == GameSituationManager::play; }, 3.0));
        // The records are in place before the panel is activated, because enabling the panel is
        // what builds the widgets.
        director->aimObject = LoadAimLevel(world.GetResources(), AimLevelPath(60))->targets_GTLC;
        panel = world.FindPath("Game_Canvas/TargetPanel");
        panel->SetActive(true);
        frontEnd.Step();
    }

    AimIcon* Widget(std::size_t i) const {
        auto& icons = panel->GetComponent<AimType>()->TargetIcons_GTGC;
        // Gives null past the end of the list. Text, TextShown and Mark use the result unchecked,
        // so they need an index below the number of built widgets.
        return i < icons.size() ? icons[i]->GetComponent<AimIcon>() : nullptr;
    }
    std::string Text(std::size_t i) const { return Widget(i)->textObj_GTIC->text; }
    bool TextShown(std::size_t i) const { return Widget(i)->textObj_GTIC->Object().ActiveSelf(); }
    // "" hidden, else the mark's picture.
    std::string Mark(std::size_t i) const {
        SceneObject* mark = Widget(i)->checkObject_GTIC.Get();
        return mark->ActiveSelf() ? mark->GetComponent<Sprite>()->picture : "";
    }

    SceneObject* panel = nullptr;
};

TEST_F(AimWidgetsTest, OneWidgetPerTargetOfTheOpenLevelRebuiltOnEveryEnable) {
    AimType* builder = panel->GetComponent<AimType>();
    EXPECT_EQ(builder->levelNumber, 60);
    ASSERT_EQ(builder->TargetIcons_GTGC.size(), 3u);
    EXPECT_EQ(Widget(0)->imageRenderer_GTIC->picture, "Targets/score");
    EXPECT_EQ(Widget(0)->count_GTIC, 500);
    EXPECT_EQ(Text(0), "500");
    EXPECT_EQ(Mark(0), "");
    // A Ref turns false once its object is destroyed, which shows that the old widget really goes
    // away and is not merely dropped from the list.
    Ref<SceneObject> first = builder->TargetIcons_GTGC[0];

    panel->SetActive(false);
    EXPECT_TRUE(builder->TargetIcons_GTGC.empty());
    frontEnd.Step();
    EXPECT_FALSE(first);
    panel->SetActive(true);
    EXPECT_EQ(builder->TargetIcons_GTGC.size(), 3u);
}

TEST_F(AimWidgetsTest, ScoreWidgetKeepsItsGoalAndIsCheckedOnceTheScoreReachesIt) {
    director->ResultPopup(490, {}, 0);
    frontEnd.Step();
    EXPECT_EQ(Mark(0), "");
    EXPECT_EQ(Text(0), "500");
    // 490 + 10 reaches the goal of 500 exactly, so an equal score already counts as done.
    director->ResultPopup(10, {}, 0);
    frontEnd.Step();
    EXPECT_EQ(Mark(0), "ui_check");
    EXPECT_FALSE(TextShown(0));
    EXPECT_EQ(Text(0), "500");
}

TEST_F(AimWidgetsTest, CollectionWidgetsShowWhatIsMissingAndSameIconsFollowTheFirstRecord) {
    EXPECT_EQ(Text(1), "3");
    EXPECT_EQ(Text(2), "3"); // bound to the first record with its icon, not its own
    // Two received pieces leave 3 - 2 = 1 missing on both widgets, and the third piece completes
    // both, although the second widget's own record asks for 9.
    director->ScanReceivedAim(PieceAt(0, 0)->Object());
    director->ScanReceivedAim(PieceAt(2, 0)->Object());
    frontEnd.Step();
    EXPECT_EQ(Text(1), "1");
    EXPECT_EQ(Text(2), "1");
    EXPECT_EQ(Widget(2)->aim(), &director->aimObject[1]);
    director->ScanReceivedAim(PieceAt(1, 0)->Object());
    frontEnd.Step();
    EXPECT_EQ(Mark(1), "ui_check");
    EXPECT_EQ(Mark(2), "ui_check");
}

TEST_F(AimWidgetsTest, UnfinishedTargetsShowACrossWhileTheLevelIsLostAndNumbersReturnAfterAContinue) {
    // 600 points pass the goal of 500, so only the two collection goals are still open when the
    // level is lost.
    director->ResultPopup(600, {}, 0);
    for (GameSituationManager lost :
         {GameSituationManager::alreadyBreakDown, GameSituationManager::GameFinish}) {
        director->gameSituation = lost;
        frontEnd.Step();
        EXPECT_EQ(Mark(0), "ui_check");
        EXPECT_EQ(Mark(1), "ui_cross");
        EXPECT_FALSE(TextShown(1));
    }
    // The cross must not stick: once play resumes, the open goal shows its number again while the
    // finished one keeps its check.
    director->gameSituation = GameSituationManager::play;
    frontEnd.Step();
    EXPECT_EQ(Mark(0), "ui_check");
    EXPECT_EQ(Mark(1), "");
    EXPECT_TRUE(TextShown(1));
    EXPECT_EQ(Text(1), "3");
}

TEST_F(AimWidgetsTest, AWidgetWithoutARecordShowsNoCount) {
    director->aimObject.clear();
    frontEnd.Step();
    EXPECT_EQ(Widget(1)->aim(), nullptr);
    EXPECT_EQ(Widget(1)->ObtainCount(), "");
    EXPECT_EQ(Text(1), "");
}

} // namespace
} // namespace qf
