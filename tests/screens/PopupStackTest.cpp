// Cards opened over other cards: the later one draws above and takes every touch, and closing it
// gives the card below back to the player.

#include "platform/DrawList.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

namespace {

bool Under(const SceneObject& object, const SceneObject& popup) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &popup) {
            return true;
        }
    }
    return false;
}

} // namespace

class PopupStack : public FlowFixture {};

TEST_F(PopupStack, SettingsOverThePauseCardDrawsAboveAndTakesItsTaps) {
    LoadPlayScene();
    PickLevelOnMap(1);
    PlayFromTheCard();
    TapButton("Level/Hud/PauseButton");
    Settle();
    ASSERT_EQ(Director()->gameSituation, S::Rest);
    TapButton("CommonCanvas/discontinuationCard/Image/SettingsButton");
    Settle();
    SceneObject* pause = Find("CommonCanvas/discontinuationCard");
    SceneObject* settings = Find("CommonCanvas/SettingCard");
    ASSERT_TRUE(settings->ActiveInHierarchy());

    DrawList list;
    list.Build(world);
    std::size_t lastOfPause = 0;
    std::size_t firstOfSettings = list.Items().size();
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        const DrawItem& item = list.Items()[i];
        const SceneObject& object = item.sprite != nullptr ? item.sprite->Object() : item.label->Object();
        if (Under(object, *pause)) {
            lastOfPause = i;
        } else if (Under(object, *settings)) {
            firstOfSettings = std::min(firstOfSettings, i);
        }
    }
    EXPECT_LT(lastOfPause, firstOfSettings);

    // The sliders lie over the pause card's buttons; neither they nor the buttons' own places let a
    // tap through.
    for (const char* path :
         {"CommonCanvas/SettingCard/Image/SoundSlider", "CommonCanvas/SettingCard/Image/MusicSlider",
          "CommonCanvas/discontinuationCard/Image/ResumeButton",
          "CommonCanvas/discontinuationCard/Image/MapButton"}) {
        Vec3 point = Find(path)->WorldPosition();
        SceneObject* hit = world.PointTest(point, true);
        ASSERT_NE(hit, nullptr) << path;
        EXPECT_TRUE(Under(*hit, *settings)) << path << " reaches " << hit->Name();
        frontEnd.Tap(point);
        Settle(0.1);
        EXPECT_TRUE(pause->ActiveInHierarchy()) << path;
        EXPECT_TRUE(settings->ActiveInHierarchy()) << path;
        EXPECT_EQ(Director()->gameSituation, S::Rest) << path;
    }

    TapButton("CommonCanvas/SettingCard/Image/CloseButton");
    EXPECT_FALSE(settings->ActiveInHierarchy());
    TapButton("CommonCanvas/discontinuationCard/Image/ResumeButton");
    EXPECT_FALSE(pause->ActiveInHierarchy());
    EXPECT_EQ(Director()->gameSituation, S::play);
}

TEST_F(PopupStack, ACardOpenedLaterGoesAboveWhicheverWasOpenedFirst) {
    LoadPlayScene();
    PickLevelOnMap(1);
    // The gem store sits after the level card among the canvas's children and the life store after it;
    // opening them in the other order must still put the later one on top.
    for (const char* name : {"LifeStore", "DimondStore"}) {
        ASSERT_TRUE(Level_Director::ShowPopupIn(world, "CommonCanvas", name));
        Settle();
    }
    auto order = [&](const char* path) { return Find(path)->GetComponent<Canvas>()->sortingOrder; };
    EXPECT_LT(order("CommonCanvas/PlayCard"), order("CommonCanvas/LifeStore"));
    EXPECT_LT(order("CommonCanvas/LifeStore"), order("CommonCanvas/DimondStore"));
    SceneObject* hit = world.PointTest(Find("CommonCanvas/LifeStore/Image/BuyLife")->WorldPosition(), true);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(Under(*hit, *Find("CommonCanvas/DimondStore"))) << hit->Name();
    // Below the card, the dim answers for whatever lies behind it.
    SceneObject* record = Find("CommonCanvas/DimondStore/Dim");
    EXPECT_EQ(world.PointTest(record->WorldPosition() + Vec3{0.0f, -4.2f, 0.0f}, true), record);
}

TEST_F(PopupStack, TheOutOfLimitCardNamesWhatRanOut) {
    struct Case {
        int level;
        const char* title;
    };
    for (Case c : {Case{1, "Out of moves!"}, Case{5, "Out of time!"}}) {
        SCOPED_TRACE(c.level);
        for (int level = 1; level < c.level; ++level) {
            world.Prefs().SetInt(BeginScript::ObtainLevelKey(level), 1);
        }
        LoadPlayScene();
        PickLevelOnMap(c.level);
        PlayFromTheCard();
        Level_Director* director = Director();
        director->moveLimitation = 1;
        if (director->moveLimitationType == MoveAndTimeLimit::MOVES) {
            PlayUntilPlayEnds(1);
        }
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/PreCrash"); }, 20.0));
        EXPECT_EQ(director->moveLimitationType == MoveAndTimeLimit::TIME, c.level == 5);
        EXPECT_EQ(Find("CommonCanvas/PreCrash/Image/Title")->GetComponent<TextLabel>()->text, c.title);
    }
}

} // namespace qf
