// Lives on the real play scene: a level given up costs a life, the map's lives counter shows the
// countdown under it, the life comes back when the countdown runs out on the virtual clock, and the
// life store opened from the map's heart shows the same countdown without crediting the time twice.

#include "platform/CalendarClock.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "wallet/LifesAddToken.h"

namespace qf {

class LivesJourneyTest : public FlowFixture {
protected:
    static constexpr const char* kLives = "LevelsMap/WalletBar/Lives";
    static constexpr const char* kMapTimer = "LevelsMap/WalletBar/Lives/LifeTimerBadge/LifeTimer";
    static constexpr const char* kStoreTimer = "CommonCanvas/LifeStore/Image/Heart/LifeTimer";

    std::string Text(const std::string& path) const {
        SceneObject* object = Find(path);
        TextLabel* label = object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }
    // Seconds left as the label reads them ("15:59" is 959).
    int SecondsShown(const std::string& path) const {
        int minutes = 0;
        int seconds = 0;
        std::string text = Text(path);
        if (std::sscanf(text.c_str(), "%d:%d", &minutes, &seconds) != 2) {
            ADD_FAILURE() << path << " reads \"" << text << "\", not a countdown";
            return -1;
        }
        return minutes * 60 + seconds;
    }
    // Starts level 1 from the map and gives it up through the pause card, back to the map.
    void LoseALevel() {
        ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
        ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    }

    ManualCalendarClock clock{DateTime{2026, 5, 4, 18, 0, 0}};
    ScopedCalendarClock installed{clock};
};

TEST_F(LivesJourneyTest, ALostLifeComesBackOnTheMapCountdownAndFullLivesSayFull) {
    LoadPlayScene();
    frontEnd.Step();
    EXPECT_EQ(Text(kLives), "5");
    EXPECT_EQ(Text(kMapTimer), LifesAddToken::kFullText);

    ASSERT_NO_FATAL_FAILURE(LoseALevel());
    ASSERT_EQ(BeginScript::Lifes, 4);
    EXPECT_EQ(Text(kLives), "4");
    const int start = SecondsShown(kMapTimer);
    EXPECT_GE(start, 950);
    EXPECT_LE(start, 960);

    // Long frames (the engine's longest) walk the virtual clock through the period quickly.
    frontEnd.SetFrameSeconds(1.0f / 3.0f);
    const double countdownFrom = frontEnd.Now();
    frontEnd.RunFor(300.0);
    EXPECT_EQ(Text(kLives), "4");
    EXPECT_NEAR(SecondsShown(kMapTimer), start - 300, 1);

    ASSERT_TRUE(frontEnd.RunUntil([&] { return BeginScript::Lifes == 5; }, 700.0));
    EXPECT_NEAR(frontEnd.Now() - countdownFrom, start, 2.0);
    frontEnd.Step();
    EXPECT_EQ(Text(kLives), "5");
    EXPECT_EQ(Text(kMapTimer), LifesAddToken::kFullText);
    EXPECT_EQ(world.Prefs().GetInt("Quillfen_Lifes"), 5);
}

TEST_F(LivesJourneyTest, TheLifeStoreFromTheMapsHeartShowsTheSameCountdownAndCreditsNothingTwice) {
    LoadPlayScene();
    frontEnd.Step();
    // With every life there, the heart opens nothing.
    TapButton("LevelsMap/WalletBar/Heart");
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));

    ASSERT_NO_FATAL_FAILURE(LoseALevel());
    // Ten minutes on the map: the countdown is counted frame by frame.
    clock.Advance(600);
    frontEnd.SetFrameSeconds(1.0f / 3.0f);
    frontEnd.RunFor(600.0);
    frontEnd.SetFrameSeconds(1.0f / 60.0f);
    const int left = SecondsShown(kMapTimer);
    EXPECT_GT(left, 300);
    EXPECT_LT(left, 400);

    TapButton("LevelsMap/WalletBar/Heart");
    ASSERT_TRUE(Shown("CommonCanvas/LifeStore"));
    Settle();
    EXPECT_EQ(BeginScript::Lifes, 4);
    EXPECT_EQ(Text("CommonCanvas/LifeStore/Image/BuyLife/Price"), "12");
    // Both labels count the one countdown, so they read the same time.
    EXPECT_NEAR(SecondsShown(kStoreTimer), left, 2);
    EXPECT_EQ(Text(kStoreTimer), Text(kMapTimer));
    // Two labels on screen count the time once.
    frontEnd.RunFor(60.0);
    EXPECT_NEAR(SecondsShown(kStoreTimer), left - 60, 2);
    EXPECT_EQ(Text(kStoreTimer), Text(kMapTimer));

    TapButton("CommonCanvas/LifeStore/Image/CloseButton");
    Settle();
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    EXPECT_EQ(BeginScript::Lifes, 4);
}

} // namespace qf
