// The title screen: its play button, the loading bar that leads into the play scene, and settings.

#include "platform/Widgets.h"
#include "screens/FillUpSlider.h"
#include "screens/FlowFixture.h"

namespace qf {

// Every test here begins on the title scene, and a Step count can be read as time: at 0.02 seconds
// a frame, 100 steps are two seconds.
class TitleSceneTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test looks for widgets
        // in a scene that did not load.
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
        // One fixed tick per frame, so frames count ticks.
        frontEnd.SetFrameSeconds(0.02f);
    }
    // Looks the slider up again at each call and dereferences what it finds, so call it only while
    // the title scene is loaded.
    Slider* LoadingBar() const { return Find("PlayButton/Quillfen_LoadingImage")->GetComponent<Slider>(); }
};

TEST_F(TitleSceneTest, PlayShowsTheLoadingBarWhichLoadsThePlaySceneOnTheTickItIsFull) {
    ASSERT_FALSE(Shown("PlayButton/Quillfen_LoadingImage"));
    TapButton("PlayButton");
    ASSERT_TRUE(Shown("PlayButton/Quillfen_LoadingImage"));
    EXPECT_EQ(LoadingBar()->minValue, 0.0f);
    EXPECT_EQ(LoadingBar()->maxValue, 1.0f);
    // After 100 ticks the bar must still be just short of full; the single step further down is
    // the tick that fills it and changes the scene.
    frontEnd.Step(100);
    EXPECT_EQ(world.SceneName(), "Quillfen_TitleScene");
    EXPECT_LT(LoadingBar()->Value(), 1.0f);
    EXPECT_GT(LoadingBar()->Value(), 0.99f);
    EXPECT_NEAR(Find("PlayButton/Quillfen_LoadingImage/Fill")->GetComponent<Image>()->fillAmount, 0.99f,
                0.01f);
    frontEnd.Step(1);
    EXPECT_EQ(world.SceneName(), "Quillfen_PlayScene");
    ASSERT_NE(Director(), nullptr);
    EXPECT_EQ(Director()->gameSituation, S::plan);
}

TEST_F(TitleSceneTest, OfflinePlayOnlyStartsTheNetworkCheck) {
    bool online = false;
    int checks = 0;
    // Both links capture locals by reference, so they are valid only while this test body runs.
    UIEventDirector::links.networkOnline = [&] { return online; };
    UIEventDirector::links.checkInternetAds = [&] { ++checks; };
    TapButton("PlayButton");
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(Shown("PlayButton/Quillfen_LoadingImage"));
    // A bar that had started would fill in 101 ticks, so 200 would expose one running unseen.
    frontEnd.Step(200);
    EXPECT_EQ(world.SceneName(), "Quillfen_TitleScene");
    online = true;
    TapButton("PlayButton");
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(Shown("PlayButton/Quillfen_LoadingImage"));
}

TEST_F(TitleSceneTest, SettingsOpensTheSettingsCardAndTheBackKeyClosesIt) {
    TapButton("SettingsButton");
    ASSERT_TRUE(Shown("CommonCanvas/SettingCard"));
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->touch[0]), 1);
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->sizzle[0]), 1);
    frontEnd.PressKey(Key::Escape);
    EXPECT_FALSE(Shown("CommonCanvas/SettingCard"));
    EXPECT_EQ(ClipsPlayed(AuralSound::auralInstance->sizzle[1]), 1);
}

} // namespace qf
