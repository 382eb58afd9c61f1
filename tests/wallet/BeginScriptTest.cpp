/*
 * Checks the player's wallet, which is the lives, gems, boosts and refill countdown that
 * BeginScript holds in static values and writes to a preference store. The tests seed the store,
 * start the player state, act on it and then read a reopened store to see what truly reached the
 * disk. Because the values are static they outlive the object, so a test that starts a second run
 * first destroys the old object and clears them. The later tests cover start-up, picking a level
 * through the map event, level keys and a keyboard shortcut that hands out stars.
 */
#include "WalletFixture.h"
#include "level/Level_Director.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "screens/GameBehaviours.h"
#include "wallet/DateTimeManager.h"

#include <functional>

namespace qf {
namespace {

TEST_F(WalletTest, FirstLaunchGivesFiveLivesAndTwentyGemsOnceAndSavesThem) {
    BeginScript* state = StartPlayerState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(BeginScript::beginInstance.Get(), state);
    EXPECT_EQ(BeginScript::Lifes, 5);
    EXPECT_EQ(BeginScript::dimonds, 20);
    // The gift must already be on disk when start-up ends; otherwise a game killed straight away
    // would hand it out again.
    EXPECT_FALSE(store.HasPendingWrites());
    {
        PrefStore next = Reopened();
        EXPECT_EQ(next.GetInt("Lauched"), 1);
        EXPECT_EQ(next.GetInt("Quillfen_Lifes"), 5);
        EXPECT_EQ(next.GetInt("Quillfen_Gems_Count"), 20);
    }

    state->InvestLife(1);
    state->InvestDimonds(12);
    // Destroy only marks the object and FlushDestroyed removes it. The shared values are cleared
    // after that, so the old object goes while they still stand and the next run can get its
    // numbers only from the store.
    world.Destroy(&state->Object());
    world.FlushDestroyed();
    BeginScript::ClearSharedValues();

    // The next run reads what is saved and gives nothing again.
    StartPlayerState();
    // 5 - 1 lives and 20 - 12 gems; a repeated gift would show 5 and 20 again.
    EXPECT_EQ(BeginScript::Lifes, 4);
    EXPECT_EQ(BeginScript::dimonds, 8);
}

TEST_F(WalletTest, SettingsFromSceneDataDecideTheFirstGiftAndThePeriod) {
    BeginScript* shipped = StartPlayerState();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->CapOfLife, 5);
    // A life comes back after 960 seconds, which is 16 minutes.
    EXPECT_FLOAT_EQ(shipped->RefillSeconds(), 960.0f);
    EXPECT_EQ(shipped->rewardedGems, 5);
    EXPECT_FALSE(shipped->decreaseLifeEveryGame);
    EXPECT_EQ(shipped->dailyRewardedFrequencyTime, RewardedAdsTime::Day);
    world.Destroy(&shipped->Object());
    world.FlushDestroyed();

    // An emptied store makes the next start a first launch again, the only time when the cap and
    // firstDimond decide the starting values.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    BeginScript* custom = StartPlayerState(R"({"name": "PlayerState", "components": [{"type": "BeginScript",
        "CapOfLife": 3, "firstDimond": 7, "TotalTimeForRestLifeHours": 1, "TotalTimeForRestLifeMinute": 2,
        "TotalTimeForRestLifeSecond": 5, "dailyRewardedFrequencyTime": 1, "decreaseLifeEveryGame": true}]})");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(BeginScript::Lifes, 3);
    EXPECT_EQ(BeginScript::dimonds, 7);
    // 1 * 3600 + 2 * 60 + 5 seconds.
    EXPECT_FLOAT_EQ(custom->RefillSeconds(), 3725.0f);
    EXPECT_EQ(custom->dailyRewardedFrequencyTime, RewardedAdsTime::Hour);
    // The rewarded limits test the period this setting names: two hours ago has no minutes part.
    store.SetString("GetLifes", clock.Now().AddSeconds(-7200).ToText());
    EXPECT_TRUE(DateTimeManager::IsPeriodPassed(store, "GetLifes"));
    EXPECT_TRUE(custom->decreaseLifeEveryGame);
}

// One row of the table below: the lives and gems saved before start-up, the operation to run, and
// what both must be afterwards, in memory and on disk.
struct WalletCase {
    const char* name;
    int lives;
    int gems;
    std::function<void(BeginScript&)> operation;
    int expectedLives;
    int expectedGems;
};

TEST_F(WalletTest, EveryOperationChangesTheSharedValueAndSavesAtOnce) {
    // The rows pin down which limits are enforced. Adding lives stops at the cap of 5, while
    // spending tests only that there is a life at all: with 1 life, spending 2 leaves -1. Gems
    // have no lower limit, so 20 - 25 gives -5.
    const WalletCase cases[] = {
        {"IncreaseLife stops at the cap", 4, 20, [](BeginScript& s) { s.IncreaseLife(3); }, 5, 20},
        {"InvestLife with no lives does nothing", 0, 20, [](BeginScript& s) { s.InvestLife(1); }, 0, 20},
        {"InvestLife does not check the amount", 1, 20, [](BeginScript& s) { s.InvestLife(2); }, -1, 20},
        {"RestoreLifes fills to the cap", 2, 20, [](BeginScript& s) { s.RestoreLifes(); }, 5, 20},
        {"ObtainLife cuts a direct excess", 0, 20,
         [](BeginScript& s) {
             // The static setter takes 8 although the cap is 5; the excess goes when the lives are
             // next read through ObtainLife.
             BeginScript::lives(8);
             EXPECT_EQ(s.ObtainLife(), 5);
         },
         5, 20},
        {"SetDimonds", 5, 20, [](BeginScript& s) { s.SetDimonds(3); }, 5, 3},
        {"IncreaseDimonds", 5, 20, [](BeginScript& s) { s.IncreaseDimonds(7); }, 5, 27},
        {"InvestDimonds may go below zero", 5, 20, [](BeginScript& s) { s.InvestDimonds(25); }, 5, -5},
        {"BuyingSuccessed credits the waiting purchase", 5, 20,
         [](BeginScript& s) {
             BeginScript::standbyBuyDimonds = 50;
             s.BuyingSuccessed();
             // The waiting amount must be zeroed once it is credited, or a second success call
             // would pay the same purchase twice.
             EXPECT_EQ(BeginScript::standbyBuyDimonds, 0);
         },
         5, 70},
    };
    for (const WalletCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeedLaunched(c.lives, c.gems);
        BeginScript* state = StartPlayerState();
        ASSERT_NE(state, nullptr);
        c.operation(*state);
        EXPECT_EQ(BeginScript::Lifes, c.expectedLives);
        EXPECT_EQ(BeginScript::dimonds, c.expectedGems);
        {
            // Read before the object is destroyed, so that a save on its way out cannot stand in
            // for the operation's own.
            PrefStore next = Reopened();
            EXPECT_EQ(next.GetInt("Quillfen_Lifes"), c.expectedLives);
            EXPECT_EQ(next.GetInt("Quillfen_Gems_Count"), c.expectedGems);
        }
        world.Destroy(&state->Object());
        world.FlushDestroyed();
        // Without this the next row would start with this row's values still in the statics.
        BeginScript::ClearSharedValues();
    }
}

TEST_F(WalletTest, ABoughtPackReplacesTheCountUsingOneMayGoBelowZeroAndBothSaveAtOnce) {
    SeedLaunched(5, 20);
    BeginScript* state = StartPlayerState();
    ASSERT_NE(state, nullptr);
    state->PurchaseBoost(RaiseBoostType::Bomb, 30, 3);
    // The default of -1 tells a key that was never written from a stored count. The check on Hand
    // below uses 0 for the same reason, as -1 is the value it expects.
    EXPECT_EQ(Reopened().GetInt("Bomb", -1), 3);
    state->PurchaseBoost(RaiseBoostType::Bomb, 30, 5); // replaced, not added
    EXPECT_EQ(Reopened().GetInt("Bomb", -1), 5);
    EXPECT_EQ(BeginScript::dimonds, 20); // the price is the buyer's to spend
    state->InvestBoost(RaiseBoostType::Hand);
    EXPECT_EQ(Reopened().GetInt("Hand", 0), -1);
    EXPECT_EQ(state->BoostCount(RaiseBoostType::Hand), -1);
}

TEST_F(WalletTest, WritesHeldTogetherReachTheDiskInOneSaveWhenTheLastHolderEnds) {
    SeedLaunched(5, 50);
    BeginScript* state = StartPlayerState();
    ASSERT_NE(state, nullptr);
    {
        // While a holder lives, changes go to the store but not to disk. Holders nest and only the
        // end of the outermost one saves, so a purchase's price and its goods arrive together or
        // not at all.
        BeginScript::SaveTogether outer(*state);
        state->InvestDimonds(30);
        {
            BeginScript::SaveTogether inner(*state);
            state->PurchaseBoost(RaiseBoostType::Packages, 30, 3);
        }
        EXPECT_TRUE(store.HasPendingWrites()); // the outer holder still holds them
        // The disk still has the old 50 gems and no packages, although the inner holder has ended.
        EXPECT_EQ(Reopened().GetInt("Quillfen_Gems_Count"), 50);
        EXPECT_EQ(Reopened().GetInt("Packages"), 0);
    }
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(Reopened().GetInt("Quillfen_Gems_Count"), 20);
    EXPECT_EQ(Reopened().GetInt("Packages"), 3);
    state->InvestBoost(RaiseBoostType::Packages); // saved at once again
    EXPECT_EQ(Reopened().GetInt("Packages"), 2);
}

TEST_F(WalletTest, SpendingGemsPlaysTheCoinsSlot) {
    std::vector<std::string> played;
    // The hook records the slot names in a local vector. One entry at the end shows that spending
    // plays the sound and that receiving gems is silent.
    BeginScript::links.playSound = [&](std::string_view slot) { played.emplace_back(slot); };
    BeginScript* state = StartPlayerState();
    state->InvestDimonds(12);
    state->IncreaseDimonds(12);
    EXPECT_EQ(played, std::vector<std::string>{"coins"});
}

TEST_F(WalletTest, PauseKeepsAStoredCountdownWhenNoneRunsButDisablingWritesIt) {
    SeedLaunched(3, 20);
    store.SetFloat("Quillfen_ResetLifeTimer", 420.0f);
    ASSERT_TRUE(store.Save());
    BeginScript* state = StartPlayerState();
    EXPECT_FLOAT_EQ(BeginScript::rectified, 420.0f);

    // Zero means that no countdown is running. The pause below must then leave the stored 420
    // alone, while still writing the lives and the moment of leaving.
    BeginScript::rectified = 0.0f;
    BeginScript::lives(2);
    clock.Advance(90);
    world.ApplicationPaused(true);
    {
        PrefStore next = Reopened();
        EXPECT_FLOAT_EQ(next.GetFloat("Quillfen_ResetLifeTimer"), 420.0f);
        EXPECT_EQ(next.GetInt("Quillfen_Lifes"), 2);
        EXPECT_EQ(next.GetString("GameExitDateAndTime"), clock.Now().ToText());
    }
    world.ApplicationPaused(false);

    // A countdown above zero is running, so quitting writes it over the stored 420.
    BeginScript::rectified = 250.5f;
    clock.Advance(30);
    world.ApplicationQuit();
    {
        PrefStore next = Reopened();
        EXPECT_FLOAT_EQ(next.GetFloat("Quillfen_ResetLifeTimer"), 250.5f);
        EXPECT_EQ(next.GetString("GameExitDateAndTime"), clock.Now().ToText());
    }

    // Disabling the object writes the countdown whatever its value, even below zero, unlike the
    // pause above.
    BeginScript::rectified = -3.0f;
    state->Object().SetActive(false);
    PrefStore next = Reopened();
    EXPECT_FLOAT_EQ(next.GetFloat("Quillfen_ResetLifeTimer"), -3.0f);
    EXPECT_EQ(next.GetInt("Quillfen_Gems_Count"), 20); // gems are only written when they change
}

TEST_F(WalletTest, EveryValueSurvivesReopeningTheStore) {
    BeginScript* state = StartPlayerState();
    state->InvestLife(2);
    state->IncreaseDimonds(9);
    BeginScript::rectified = 512.0f;
    clock.Advance(3600);
    std::string leftAt = clock.Now().ToText();
    world.ApplicationPaused(true);
    world.Destroy(&state->Object());
    world.FlushDestroyed();
    BeginScript::ClearSharedValues();

    // A new run on a new world over the reopened file.
    PrefStore next = Reopened();
    World nextWorld(Resources(), 0x5eed, world.SharedComponents());
    nextWorld.SetPrefs(&next);
    ASSERT_NE(nextWorld.Instantiate("templates/PlayerState"), nullptr);
    EXPECT_EQ(BeginScript::Lifes, 3);
    EXPECT_EQ(BeginScript::dimonds, 29);
    // The clock has not moved since the pause, so the countdown comes back whole, with no time
    // away to take off.
    EXPECT_FLOAT_EQ(BeginScript::rectified, 512.0f);
    EXPECT_EQ(BeginScript::DateOfExit, leftAt);
    BeginScript::ClearSharedValues();
}

TEST_F(WalletTest, StartUpReadsTheRewardedCountsAndMomentsAndClosesEveryPopup) {
    SeedLaunched(5, 20);
    DateTime limitReached{2026, 3, 9, 18, 30, 0};
    // The same key can hold either a moment or a count. Here GetLifes holds text, which reads as a
    // count of 0, and GetGems holds the number 2; the third is left unset.
    store.SetString("GetLifes", limitReached.ToText());
    store.SetInt("GetGems", 2);
    ASSERT_TRUE(store.Save());
    // The canvas and its popups must exist before start-up, which closes the children but leaves
    // the canvas itself active.
    SceneObject* canvas = world.CreateObject("CommonCanvas");
    SceneObject* card = world.CreateObject("PlayCard", canvas);
    SceneObject* lifeStore = world.CreateObject("LifeStore", canvas);

    BeginScript* state = StartPlayerState();
    EXPECT_EQ(state->dailyRewardedShown, (std::vector<int>{0, 2, 0}));
    ASSERT_EQ(state->dailyRewardedShownDate.size(), 3u);
    EXPECT_EQ(state->dailyRewardedShownDate[0], limitReached);
    EXPECT_EQ(state->dailyRewardedShownDate[1], clock.Now()); // a count is no moment: now
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_FALSE(lifeStore->ActiveSelf());
    EXPECT_TRUE(canvas->ActiveSelf());
}

// Sets up a level director, a canvas with two popups and an event in place of the map's, with the
// player state started last. Tests raise levelSelected to act as a click on the map.
class LevelClickTest : public WalletTest {
protected:
    // The game's set-up, as the controller's hooks expect it.
    LevelClickTest() : WalletTest(GameComponents()) {
        canvas = world.CreateObject("CommonCanvas");
        playCard = world.CreateObject("PlayCard", canvas);
        lifeStore = world.CreateObject("LifeStore", canvas);
        director = world.CreateObject("Level")->AddComponent<Level_Director>();
        // The hook has to be in place before the player state starts, as that is when it
        // subscribes. It returns a function that removes the handler by its id, which the player
        // state calls to stop listening.
        BeginScript::links.subscribeLevelSelected = [this](PlayerStateLinks::LevelHandler handler) {
            int id = levelSelected.Add(std::move(handler));
            return [this, id] { levelSelected.Remove(id); };
        };
        SeedLaunched(5, 20);
        state = StartPlayerState();
    }
    // The stand-in map event dies before the world; the player state lets go of it first.
    ~LevelClickTest() override { world.Destroy(&state->Object()); }
    Event<int> levelSelected;
    SceneObject* canvas = nullptr;
    SceneObject* playCard = nullptr;
    SceneObject* lifeStore = nullptr;
    Level_Director* director = nullptr;
    BeginScript* state = nullptr;
};

TEST_F(LevelClickTest, PickingALevelSavesItLoadsItAndShowsTheLevelCard) {
    int startMenus = 0;
    EventSubscription<> startMenu(Level_Director::OnGameStartMenu, [&] { ++startMenus; });
    // Stops here if nobody listens, as raising the event would then do nothing and the checks
    // below would fail for the wrong reason.
    ASSERT_EQ(levelSelected.HandlerCount(), 1u);
    levelSelected.Raise(3);
    EXPECT_EQ(startMenus, 1);
    EXPECT_EQ(director->aliveLevel, 3);
    EXPECT_EQ(BeginScript::openLevel, 3);
    EXPECT_TRUE(playCard->ActiveSelf());
    EXPECT_EQ(Reopened().GetInt("QuillfenOpenLevel"), 3);
    EXPECT_EQ(BeginScript::Lifes, 5); // the card's play button spends the life, not the click
}

TEST_F(LevelClickTest, AClickWhileAStoreIsOpenIsIgnored) {
    // Saved after start-up and different from the level clicked, so finding 2 on disk afterwards
    // shows that the click wrote nothing.
    store.SetInt("QuillfenOpenLevel", 2);
    ASSERT_TRUE(store.Save());
    lifeStore->SetActive(true);
    levelSelected.Raise(4);
    EXPECT_EQ(Reopened().GetInt("QuillfenOpenLevel"), 2);
    EXPECT_FALSE(playCard->ActiveSelf());
    EXPECT_EQ(BeginScript::openLevel, 0);
}

TEST_F(LevelClickTest, TheMapEventIsHeardOnlyWhileEnabled) {
    state->Object().SetActive(false);
    EXPECT_EQ(levelSelected.HandlerCount(), 0u);
    state->Object().SetActive(true);
    // Exactly one: enabling again subscribes anew, and a handler left over from before would load
    // each picked level twice.
    EXPECT_EQ(levelSelected.HandlerCount(), 1u);
}

TEST_F(WalletTest, LevelKeysKeepThreeDigitsAtLeast) {
    EXPECT_EQ(BeginScript::ObtainLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(BeginScript::ObtainLevelKey(123), "Level.123.StarsCount");
    // The padding is a minimum width and not a fixed one, so a fourth digit is kept and the key
    // stays unique.
    EXPECT_EQ(BeginScript::ObtainLevelKey(1000), "Level.1000.StarsCount");
}

TEST_F(WalletTest, ReleasingUGivesOneStarToEveryLevelButTheLast) {
    // Four child objects stand for four levels, so levels 1 to 3 get a star and level 4 must not
    // even get a key.
    SceneObject* levels = world.CreateObject("Levels");
    for (int i = 1; i <= 4; ++i) {
        world.CreateObject("Level" + std::to_string(i), levels);
    }
    // A better result already saved; the shortcut overwrites these 3 stars with 1 instead of
    // keeping the higher count.
    store.SetInt("Level.003.StarsCount", 3);
    BeginScript* state = StartPlayerState();
    LogCapture log;

    // Queued keys take effect on the next step, so control is pressed and stepped first and let go
    // only after U has been pressed and released.
    world.GetInput().QueueKey(Key::LeftControl, true);
    frontEnd.Step();
    EXPECT_TRUE(state->leftControl);
    frontEnd.PressKey(Key::U);
    world.GetInput().QueueKey(Key::LeftControl, false);
    frontEnd.Step();
    EXPECT_FALSE(state->leftControl);

    EXPECT_EQ(log.Count("11"), 1);
    EXPECT_TRUE(log.Contains("Stars count 1 of level 3 saved."));
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(store.GetInt(BeginScript::ObtainLevelKey(level)), 1) << level;
    }
    EXPECT_FALSE(store.HasKey(BeginScript::ObtainLevelKey(4)));
}

} // namespace
} // namespace qf
