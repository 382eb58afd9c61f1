// The counters a player reads on the real play scene: the moves or time left with its warning, the
// limit icon, the score and best score, the target panel and description, lives and gems, and the
// rewarded-ad button that hides itself at its group's limit.

#include "level/AimIcon.h"
#include "level/AimType.h"
#include "map/PrefsMapProgressDirector.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "screens/RewardedButton.h"
#include "screens/TokenCounter.h"

#include <vector>

namespace qf {

// Checks what the HUD and cards show against the director's state, with level play driven by taps
// and drags on the headless front end. Most tests save progress first, load the scene, start a
// level from its card, then write straight into the director's fields and step a frame so the
// labels catch up. The director, the sound instance and the labels exist only once the play scene
// is loaded, so the helpers that use them must come after the load.
class HudCountersTest : public FlowFixture {
protected:
    static constexpr const char* kLimitLabel = "Level/Hud/MovesBadge/MoveAndTimeLimit";
    static constexpr const char* kLimitIcon = "Level/Hud/MovesBadge/Icon";
    static constexpr const char* kScoreLabel = "Level/Hud/ScoreBlock/GameResultScore";

    // Opens the map up to level `last` (one star saved for each level before it) and loads the scene.
    void LoadWithLevelsOpen(int last) {
        // Stops one short of `last`: 5 saves a star for levels 1 to 4 and none for 5. The stars go
        // in before the load, so the scene finds them when it starts.
        for (int level = 1; level < last; ++level) {
            world.Prefs().SetInt(PrefsMapProgressDirector::GetLevelKey(level), 1);
        }
        LoadPlayScene();
    }
    void StartLevel(int level) {
        PickLevelOnMap(level);
        PlayFromTheCard();
    }
    TextLabel* Label(const std::string& path) const {
        SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
    }
    // A missing object or label gives a marker holding the path, so a failed comparison names what
    // was not found instead of crashing on null.
    std::string Text(const std::string& path) const {
        TextLabel* label = Label(path);
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }
    std::string Picture(const std::string& path) const {
        SceneObject* object = Find(path);
        Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr;
        return sprite != nullptr ? sprite->picture : "<no picture at " + path + ">";
    }
    // Counts since the fixture was made and is never reset, so tests compare running totals: 1
    // after the first warning, 2 after the second.
    int PauseWarnings() const { return ClipsPlayed(AuralSound::auralInstance->pause[0]); }
    // Runs the level's clock past `seconds` of game time with plenty of seconds left to play.
    void RunClockPast(double seconds) {
        // On a timed level this field holds the seconds left; 500 keeps the level from running out
        // during the wait.
        Director()->moveLimitation = 500;
        ASSERT_TRUE(frontEnd.RunUntil([&] { return world.Clock().gameTime > seconds; }, seconds + 1.0));
    }
    // Sets the seconds left just after a tick of the level's clock, so none lands in the next frame.
    void ShowSecondsLeft(int seconds) {
        // Waits for the value to change, which marks a tick, and only then overwrites it. Setting
        // 30 at an arbitrary moment could let a tick turn it into 29 before the label is read.
        const int before = Director()->moveLimitation;
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->moveLimitation != before; }, 2.0));
        Director()->moveLimitation = seconds;
        frontEnd.Step();
    }
    // Exact comparison of all four channels with no tolerance, so expected colours must be written
    // with the same float values the game assigns.
    static bool SameColour(const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

TEST(TokenCounterTime, MinutesAndSecondsTakeAtLeastTwoDigitsEach) {
    // Covers the padding (6 gives 00:06), the carry at a minute (61 gives 01:01) and minutes past
    // two digits: 6000 seconds are 100 minutes, not rolled over into hours.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},  {6, "00:06"},   {59, "00:59"},    {61, "01:01"},
        {65, "01:05"}, {600, "10:00"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TokenCounter::TimeText(seconds), text) << seconds;
    }
}

TEST_F(HudCountersTest, EachLabelNameShowsItsOwnValueAndOtherNamesAreLeftAlone) {
    LoadPlayScene();
    Level_Director* director = Director();
    // The values differ from one another, so a label wired to the wrong one fails. Lives is not
    // set here: its 5 comes from loading the scene.
    director->aimChunks = 9;
    director->aimIngrediantCount = {3, 4};
    director->levelStar1 = 2500;
    Level_Director::resultScore = -5;
    BeginScript::dimonds = 123456789;
    const std::pair<const char*, const char*> cases[] = {
        {"TargetBlocks", "9"},     {"TargetIngr1", "3"},     {"TargetIngr2", "4"}, {"TargetScore", "2500"},
        {"GameResultScore", "-5"}, {"Dimonds", "123456789"}, {"Lives", "5"},       {"Score", "keep"},
    };
    std::vector<TextLabel*> labels;
    for (const auto& [name, shown] : cases) {
        SceneObject* object = world.CreateObject(name);
        TextLabel* label = object->AddComponent<TextLabel>();
        // The starting text shows whether the counter wrote at all: "Score" is not a name it
        // handles, so that label must still read "keep".
        label->text = "keep";
        object->AddComponent<TokenCounter>();
        labels.push_back(label);
    }
    frontEnd.Step();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text, cases[i].second) << cases[i].first;
    }
}

TEST_F(HudCountersTest, TheTimeLabelIsRedWithAWarningEveryThirtySecondsInTheLastThirtyAndWhiteAbove) {
    LoadWithLevelsOpen(5);
    StartLevel(5);
    SceneObject* object = Find(kLimitLabel);
    TextLabel* label = Label(kLimitLabel);
    ASSERT_NE(label, nullptr);
    // Beyond thirty seconds of game time, a thirty-second spacing counted from zero cannot hold
    // back the first warning.
    RunClockPast(31.0);
    // Set to full size first, so the 0.68 checked below must come from the counter.
    object->localScale = {1.0f, 1.0f, 1.0f};

    // Exactly 30 already belongs to the warning zone, so this pins the inclusive edge.
    ShowSecondsLeft(30);
    EXPECT_EQ(label->text, "00:30");
    EXPECT_TRUE(SameColour(label->color, Color{0.84705883f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(SameColour(label->outlineColor, Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(object->localScale.x, 0.68f);
    EXPECT_EQ(object->localScale.y, 0.68f);
    EXPECT_EQ(object->localScale.z, 0.68f);
    EXPECT_EQ(PauseWarnings(), 1);

    ShowSecondsLeft(61);
    EXPECT_EQ(label->text, "01:01");
    EXPECT_TRUE(SameColour(label->color, Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(SameColour(label->outlineColor, Color{0.5803922f, 0.23921569f, 0.37254903f, 1.0f}));

    // Back in the zone within 30 seconds of game time: red again, but no second warning yet.
    ShowSecondsLeft(30);
    // With the ticks waited for above, about 20 seconds have passed since the first warning, still
    // short of thirty. The level has about 12 seconds left.
    frontEnd.RunFor(18.0);
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_LT(Director()->moveLimitation, 30);
    EXPECT_EQ(label->text, TokenCounter::TimeText(Director()->moveLimitation));
    EXPECT_TRUE(SameColour(label->color, Color{0.84705883f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(PauseWarnings(), 1);
    // Thirty seconds after the first, still in the zone, the warning sounds again.
    ShowSecondsLeft(30);
    frontEnd.RunFor(12.0);
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_EQ(PauseWarnings(), 2);
}

TEST_F(HudCountersTest, APausedLevelInTheLastSecondsStaysWhiteAndSilentAndTheFailedCardShowsTheScore) {
    LoadWithLevelsOpen(5);
    StartLevel(5);
    // Puts the thirty-second spacing out of the way, so the silence checked below is due to the
    // pause.
    RunClockPast(31.0);
    TapButton("Level/Hud/PauseButton");
    Settle();
    ASSERT_EQ(Director()->gameSituation, S::Rest);
    // In play, 25 would turn the label red. While paused the text still follows the value, but
    // colour and sound do not react.
    Director()->moveLimitation = 25;
    frontEnd.Step(3);
    TextLabel* label = Label(kLimitLabel);
    EXPECT_EQ(label->text, "00:25");
    EXPECT_TRUE(SameColour(label->color, Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(PauseWarnings(), 0);

    // Both values are written before the card opens, and they differ so that swapped labels would
    // show. "Score5" is the saved best for level 5.
    Level_Director::resultScore = 1234;
    world.Prefs().SetInt("Score5", 4321);
    TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
    frontEnd.Step();
    EXPECT_EQ(Text("CommonCanvas/CrashCard/Image/GameResultScore"), "1234");
    EXPECT_EQ(Text("CommonCanvas/CrashCard/Image/LevelHightResultScore"), "BEST Score:4321");
}

TEST_F(HudCountersTest, AMovesLabelShowsTheBareNumberAndTheIconFollowsEachPackedLevel) {
    LoadWithLevelsOpen(5);
    StartLevel(5);
    EXPECT_EQ(Picture(kLimitIcon), "ui_clock");
    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());

    StartLevel(1);
    EXPECT_EQ(Picture(kLimitIcon), "ui_count_badge");
    SceneObject* object = Find(kLimitLabel);
    TextLabel* label = Label(kLimitLabel);
    // Whatever the label carries, a moves level leaves its colours and scale alone.
    const Color own{0.2f, 0.9f, 0.4f, 1.0f};
    label->color = own;
    label->outlineColor = own;
    object->localScale = {1.0f, 1.0f, 1.0f};
    // Below 30 on purpose: on a timed level 7 would read 00:07 in red, so this shows that the kind
    // of limit decides, not the number alone.
    Director()->moveLimitation = 7;
    frontEnd.Step();
    EXPECT_EQ(label->text, "7");
    EXPECT_TRUE(SameColour(label->color, own));
    EXPECT_TRUE(SameColour(label->outlineColor, own));
    EXPECT_EQ(object->localScale.x, 1.0f);
}

TEST_F(HudCountersTest, EveryPlaceholderOfTheScoreDescriptionTakesTheFirstStarScore) {
    LoadWithLevelsOpen(11);
    Director()->aimMessages = {"Score %n, then %n again", "chunks", "ingredients", "vegetables"};
    PickLevelOnMap(11);
    ASSERT_EQ(Director()->levelStar1, 2500);
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/TargetDescription1"), "Score 2500, then 2500 again");
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/LevelBadge/Candy_Level"), "11");

    // Too few messages for the kind: the text stays as it was.
    TapButton("CommonCanvas/PlayCard/Image/CloseButton");
    // Level 2 has a different kind of target from level 11, so its message lies outside this
    // one-entry list. The badge still changes to 2, which proves the card did open for the new
    // level.
    Director()->aimMessages = {"only the score"};
    PickLevelOnMap(2);
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/TargetDescription1"), "Score 2500, then 2500 again");
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/LevelBadge/Candy_Level"), "2");
}

TEST_F(HudCountersTest, TheFourthOpeningOfTheLifeStoreInADayHidesItsRewardedButton) {
    // Every world of the game's registry has the rewarded-ad button wired into the popups (the
    // fixture took the link out once its world was made).
    GameComponents()->ResetStatics();
    using Ensure = void (*)(SceneObject&, ReawardedAdsGroup);
    // std::function::target returns null unless the stored callable has exactly this type, so a
    // non-null result means a plain function pointer, which can then be compared with Ensure.
    const Ensure* wired = AnimationDirector::links.ensureRewardedButton.target<Ensure>();
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(*wired, &RewardedButton::Ensure);

    LoadPlayScene();
    BeginScript::beginInstance->dailyRewardedFrequency = 3;
    BeginScript::beginInstance->dailyRewardedFrequencyTime = RewardedAdsTime::Day;
    BeginScript::Lifes = 2;
    const std::string video = "CommonCanvas/LifeStore/Image/Video";
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(Level_Director::ShowPopupIn(world, "CommonCanvas", "LifeStore"));
        Settle();
        // With a limit of 3, openings 1 to 3 show the button and the fourth hides it. The object
        // is still found by path then, so its component can be read on each pass.
        EXPECT_EQ(Shown(video), opening <= 3);
        RewardedButton* button = Find(video)->GetComponent<RewardedButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, ReawardedAdsGroup::GetLifes);
        // Closing the store makes the next pass a fresh opening.
        TapButton("CommonCanvas/LifeStore/Image/CloseButton");
        EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    }
    EXPECT_TRUE(world.Prefs().HasKey("GetLifes"));
    // The default of -1 tells an absent key from a stored zero: the gems group must be untouched
    // by openings of the life store.
    EXPECT_EQ(world.Prefs().GetInt("GetGems", -1), -1);
}

// One player's way through two levels, read off the screen: the map's wallet bar, the level card,
// the moves and score of level 1 played with real drags, the best score on the complete card, and the
// collection targets of level 2 counting down to their ticks.
TEST_F(HudCountersTest, AJourneyThroughTwoLevelsReadsTheCountersAPlayerSees) {
    LoadPlayScene();
    frontEnd.Step();
    EXPECT_EQ(Text("LevelsMap/WalletBar/Lives"), "5");
    EXPECT_EQ(Text("LevelsMap/WalletBar/Dimonds"), "20");
    EXPECT_FALSE(Shown("Game_Canvas/TargetPanel"));

    PickLevelOnMap(1);
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/LevelBadge/Candy_Level"), "1");
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/TargetDescription1"), "Reach 1500 points");
    PlayFromTheCard();
    Level_Director* director = Director();
    EXPECT_EQ(Text(kLimitLabel), "32");
    EXPECT_EQ(Text(kScoreLabel), "0");
    ASSERT_TRUE(Shown("Game_Canvas/TargetPanel"));
    auto* panel = Find("Game_Canvas/TargetPanel")->GetComponent<AimType>();
    ASSERT_EQ(panel->TargetIcons_GTGC.size(), 1u);

    int moves = 0;
    // The cap of 40 lies above the level's 32 moves and only guards against an endless loop.
    for (; moves < 40 && director->gameSituation == S::play; ++moves) {
        const int before = director->moveLimitation;
        // A fatal assertion inside a helper returns from that helper alone; this wrapper is what
        // ends the test.
        ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
        frontEnd.Step();
        // The move that ends play is left out of the counter checks, and the break skips the
        // increment, so `moves` counts only moves that were checked.
        if (director->gameSituation != S::play) {
            break;
        }
        EXPECT_EQ(director->moveLimitation, before - 1);
        EXPECT_EQ(Text(kLimitLabel), std::to_string(director->moveLimitation));
        EXPECT_EQ(Text(kScoreLabel), std::to_string(Level_Director::resultScore));
    }
    EXPECT_GT(moves, 1);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return director->gameSituation == S::Victory; }, 120.0));
    Settle(2.0);
    // No best score was saved beforehand, so the best must equal the score just made.
    EXPECT_EQ(Text("CommonCanvas/FinishCard/Image/LevelHightResultScore"),
              "BEST Score:" + std::to_string(Level_Director::resultScore));
    EXPECT_EQ(Text("CommonCanvas/FinishCard/Image/GameResultScore"),
              std::to_string(Level_Director::resultScore));

    TapButton("CommonCanvas/FinishCard/Image/NextButton");
    Settle();
    EXPECT_FALSE(Shown("Game_Canvas/TargetPanel"));
    EXPECT_EQ(Text("LevelsMap/WalletBar/Lives"), std::to_string(BeginScript::Lifes));
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/LevelBadge/Candy_Level"), "2");
    EXPECT_EQ(Text("CommonCanvas/PlayCard/Image/TargetDescription1"), "Collect the vegetables");
    // Next has already opened level 2's card, so no pick on the map is needed.
    PlayFromTheCard();
    ASSERT_EQ(panel->TargetIcons_GTGC.size(), 2u);
    std::vector<AimIcon*> widgets;
    // The same panel now holds level 2's icons. Their order must match the director's aimObject,
    // because the loop below pairs them by index.
    for (const auto& widget : panel->TargetIcons_GTGC) {
        widgets.push_back(widget->GetComponent<AimIcon>());
        EXPECT_EQ(widgets.back()->textObj_GTIC->text, "20");
    }

    bool sawCountDown = false;
    bool sawTick = false;
    for (int i = 0; i < 40 && director->gameSituation == S::play; ++i) {
        ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
        frontEnd.Step();
        for (std::size_t t = 0; t < widgets.size(); ++t) {
            const TargetObject_GTLC& target = director->aimObject[t];
            SceneObject* tick = widgets[t]->checkObject_GTIC.Get();
            TextLabel* count = widgets[t]->textObj_GTIC.Get();
            if (target.Done_GTLC()) {
                EXPECT_TRUE(tick->ActiveSelf()) << t;
                EXPECT_FALSE(count->Object().ActiveSelf()) << t;
                sawTick = true;
            } else if (director->gameSituation == S::play) {
                EXPECT_FALSE(tick->ActiveSelf()) << t;
                EXPECT_EQ(count->text, std::to_string(target.GetCount_GTLC())) << t;
                sawCountDown |= target.GetCount_GTLC() < 20;
            }
        }
    }
    // Without these two flags the loop could pass although no count ever fell and no tick ever
    // appeared.
    EXPECT_TRUE(sawCountDown);
    EXPECT_TRUE(sawTick);
}

} // namespace qf
