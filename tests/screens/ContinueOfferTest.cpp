// Losing and going on: the continue offer that waits for the player, buying a continue or giving up,
// the failed card's retry that reloads the play scene and starts the level again, and the life and
// rewarded-ad purchases of the stores, on the real scenes with real taps.

#include "ads/adsManager.h"
#include "platform/Animator.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "screens/PreCrash.h"
#include "wallet/SavedKeys.h"

#include <array>

namespace qf {

class ContinueOfferTest : public FlowFixture {
protected:
    static constexpr const char* kOffer = "CommonCanvas/PreCrash";

    // Plays the level's last move or second (the developer key leaves one) so that it ends short of
    // its target.
    void LoseTheLevel() {
        frontEnd.PressKey(Key::L);
        if (Director()->moveLimitationType == MoveAndTimeLimit::MOVES) {
            ASSERT_NO_FATAL_FAILURE(PlayUntilPlayEnds(1));
        }
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown(kOffer); }, 20.0));
        ASSERT_EQ(Director()->gameSituation, S::alreadyBreakDown);
    }
    Animator* OfferAnimator() const { return Find(kOffer)->GetComponent<Animator>(); }
    bool OfferWaiting() const { return Shown(kOffer) && OfferAnimator()->speed == 0.0f; }
    // Opens level `n` from the map and plays into it.
    void StartLevel(int n) {
        ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(n));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    }
    void SetGems(int gems) { BeginScript::beginInstance->SetDimonds(gems); }
    // The retry reloads the play scene at the end of the frame; the new level controller starts the
    // level once it exists.
    void RetryFrom(const std::string& card) {
        // A handle, not the address: the new controller may be made where the old one was.
        Ref<Level_Director> before = Director();
        TapButton(card + "/Image/RetryButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return before.Get() == nullptr && Director() != nullptr; }, 1.0));
    }
};

TEST_F(ContinueOfferTest, FromTheTitleALostLevelIsContinuedWithGemsThenGivenUpAndRetried) {
    ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
    TapButton("PlayButton");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return world.SceneName() == "Quillfen_PlayScene"; }, 10.0));
    Settle(1.0);
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ASSERT_EQ(BeginScript::Lifes, 4);
    ASSERT_EQ(BeginScript::dimonds, 20);
    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());

    // The offer waits for the player, however long that takes.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    frontEnd.RunFor(60.0);
    EXPECT_TRUE(OfferWaiting());
    EXPECT_EQ(Director()->gameSituation, S::alreadyBreakDown);
    EXPECT_EQ(Find(kOffer)->GetComponent<PreCrash>()->FailedCost, Director()->crashedFetch);

    LogCapture log;
    TapButton(std::string(kOffer) + "/Image/BuyButton");
    EXPECT_TRUE(log.Contains("Enter on Go on failed "));
    EXPECT_EQ(BeginScript::dimonds, 20 - Director()->crashedFetch);
    EXPECT_EQ(Director()->moveLimitation, Director()->moreBreakedMove);
    EXPECT_EQ(Director()->gameSituation, S::play);
    // The offer closes by itself and the level goes on.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return !Shown(kOffer); }, 2.0));
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard"));
    const int movesBefore = Director()->moveLimitation;
    ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
    EXPECT_EQ(Director()->moveLimitation, movesBefore - 1);

    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    // The continue bought last time does not leave the button pressed for this offer.
    EXPECT_TRUE(Find(std::string(kOffer) + "/Image/BuyButton")->GetComponent<Button>()->interactable);
    TapButton(std::string(kOffer) + "/Image/GiveUp");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 2.0));
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_EQ(Director()->gameSituation, S::GameFinish);
    EXPECT_EQ(BeginScript::dimonds, 8);
    Settle();

    ASSERT_NO_FATAL_FAILURE(RetryFrom("CommonCanvas/CrashCard"));
    EXPECT_TRUE(log.Contains("restart"));
    EXPECT_EQ(BeginScript::Lifes, 3);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::play; }, 6.0));
    EXPECT_EQ(Director()->aliveLevel, 1);
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard"));
    EXPECT_FALSE(Shown("CommonCanvas/CrashCard"));
    EXPECT_FALSE(Shown("LevelsMap"));
    // The restarter is gone once it has started the level.
    EXPECT_EQ(world.FindObject("Restart_Level"), nullptr);
}

TEST_F(ContinueOfferTest, TooFewGemsOpenTheGemStoreOnTopAndSpendNothing) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    SetGems(Director()->crashedFetch - 1);
    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    // A press while the offer is still opening is not a purchase.
    TapButton(std::string(kOffer) + "/Image/BuyButton");
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    TapButton(std::string(kOffer) + "/Image/BuyButton");
    EXPECT_TRUE(Shown("CommonCanvas/DimondStore"));
    EXPECT_TRUE(OfferWaiting());
    EXPECT_EQ(BeginScript::dimonds, Director()->crashedFetch - 1);
    EXPECT_EQ(Director()->moveLimitation, 0);
    // The store is on top: it takes the touches and the offer is still there behind it.
    Settle();
    TapButton("CommonCanvas/DimondStore/Image/CloseButton");
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
    EXPECT_TRUE(OfferWaiting());
    EXPECT_EQ(Director()->gameSituation, S::alreadyBreakDown);
}

TEST_F(ContinueOfferTest, ARetryWithTheLastLifeStartsAtOnceAndWithNoneLeftOpensTheLifeStore) {
    LoadPlayScene();
    BeginScript::beginInstance->InvestLife(3);
    ASSERT_EQ(BeginScript::Lifes, 2);
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ASSERT_EQ(BeginScript::Lifes, 1);
    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    TapButton(std::string(kOffer) + "/Image/GiveUp");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 2.0));
    Settle();

    ASSERT_NO_FATAL_FAILURE(RetryFrom("CommonCanvas/CrashCard"));
    EXPECT_EQ(BeginScript::Lifes, 0);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::play; }, 6.0));

    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    TapButton(std::string(kOffer) + "/Image/GiveUp");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 2.0));
    Settle();
    ASSERT_NO_FATAL_FAILURE(RetryFrom("CommonCanvas/CrashCard"));
    // No life: nothing is spent, the level does not start and the life store opens on the map.
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/LifeStore"); }, 1.0));
    EXPECT_EQ(BeginScript::Lifes, 0);
    EXPECT_EQ(Director()->gameSituation, S::plan);
    EXPECT_TRUE(Shown("LevelsMap"));
    EXPECT_EQ(world.FindObject("Restart_Level"), nullptr);
}

TEST_F(ContinueOfferTest, TheCompleteCardsRetryPlaysTheSameLevelAgain) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    frontEnd.PressKey(Key::W);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/FinishCard"); }, 30.0));
    Settle(3.0);
    const int lives = BeginScript::Lifes;
    ASSERT_NO_FATAL_FAILURE(RetryFrom("CommonCanvas/FinishCard"));
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::play; }, 6.0));
    EXPECT_EQ(Director()->aliveLevel, 1);
    EXPECT_EQ(BeginScript::Lifes, lives - 1);
    EXPECT_FALSE(Shown("CommonCanvas/FinishCard"));
}

TEST_F(ContinueOfferTest, WhatAContinueAddsAndWhatItCosts) {
    struct Case {
        const char* name;
        int level;
        int gems;
        const char* priceLabel; // nullptr: the price the offer writes
        bool continued;
        int gemsAfter;
        bool gemStore;
    };
    for (int level = 1; level < 5; ++level) {
        world.Prefs().SetInt(BeginScript::ObtainLevelKey(level), 1);
    }
    const Case cases[] = {
        {"a move level adds moves", 1, 30, nullptr, true, 18, false},
        {"a timed level adds seconds", 5, 30, nullptr, true, 18, false},
        {"the exact price leaves no gem", 1, 12, nullptr, true, 0, false},
        {"one gem short opens the gem store", 1, 11, nullptr, false, 11, true},
        {"spaces around the price are read", 1, 30, " 7 ", true, 23, false},
        {"a label that is not a number buys nothing", 1, 30, "12 gems", false, 30, false},
        {"a signed price buys nothing", 1, 30, "-12", false, 30, false},
        {"an empty label buys nothing", 1, 30, "", false, 30, false},
        {"a price past any count buys nothing", 1, 30, "99999999999", false, 30, false},
    };
    LoadPlayScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartLevel(c.level));
        ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
        ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
        EXPECT_EQ(Find(std::string(kOffer) + "/Image/BuyButton/Price")->GetComponent<TextLabel>()->text,
                  "12");
        if (c.priceLabel != nullptr) {
            Find(std::string(kOffer) + "/Image/BuyButton/Price")->GetComponent<TextLabel>()->text =
                c.priceLabel;
        }
        SetGems(c.gems);
        TapButton(std::string(kOffer) + "/Image/BuyButton");
        const bool timed = Director()->moveLimitationType == MoveAndTimeLimit::TIME;
        EXPECT_EQ(timed, c.level == 5);
        EXPECT_EQ(Director()->moveLimitation,
                  c.continued ? (timed ? Director()->moreBreakedSecond : Director()->moreBreakedMove) : 0);
        EXPECT_EQ(Director()->gameSituation, c.continued ? S::play : S::alreadyBreakDown);
        EXPECT_EQ(BeginScript::dimonds, c.gemsAfter);
        EXPECT_EQ(Shown("CommonCanvas/DimondStore"), c.gemStore);
        EXPECT_EQ(OfferWaiting(), !c.continued);
        // Back to the map for the next case.
        Find("CommonCanvas/DimondStore")->SetActive(false);
        if (!c.continued) {
            TapButton(std::string(kOffer) + "/Image/GiveUp");
        }
        ASSERT_TRUE(frontEnd.RunUntil([&] { return !Shown(kOffer); }, 2.0));
        Director()->GameSituationUpdate(S::plan);
        Find("CommonCanvas/CrashCard")->SetActive(false);
        BeginScript::beginInstance->RestoreLifes();
        Settle();
    }
}

TEST_F(ContinueOfferTest, TheOffersMarksSayWhetherTheTargetAndTheFirstStarWereReached) {
    struct Case {
        const char* name;
        Aim aim;
        int score;
        std::array<int, 2> ingredientsLeft;
        int chunksLeft;
        bool targetMet;
        bool starMet;
    };
    const Case cases[] = {
        {"score short", Aim::SCORE, 999, {0, 0}, 0, false, false},
        {"score reached", Aim::SCORE, 1000, {0, 0}, 0, true, true},
        {"vegetables left", Aim::RECEIVEVEGETABLES, 5000, {0, 2}, 0, false, true},
        {"vegetables all in", Aim::RECEIVEVEGETABLES, 10, {0, -1}, 0, true, false},
        {"ingredients left", Aim::INGREDIENT, 10, {1, 0}, 0, false, false},
        {"chunks left", Aim::CHUNKS, 10, {0, 0}, 3, false, false},
        {"chunks cleared", Aim::CHUNKS, 1000, {5, 5}, 0, true, true},
    };
    LoadPlayScene();
    auto* offer = Find(kOffer)->GetComponent<PreCrash>();
    const std::string marks = std::string(kOffer) + "/Banner_Quillfen/QuillfenTargetsBlogs/QuillfenTarget";
    Find(kOffer)->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director()->aim = c.aim;
        Director()->levelStar1 = 1000;
        Level_Director::resultScore = c.score;
        Director()->aimIngrediantCount = c.ingredientsLeft;
        Director()->aimChunks = c.chunksLeft;
        offer->PlanAimTarget();
        EXPECT_EQ(Shown(marks + "Check1"), c.targetMet);
        EXPECT_EQ(Shown(marks + "UnCheck1"), !c.targetMet);
        EXPECT_EQ(Shown(marks + "Check2"), c.starMet);
        EXPECT_EQ(Shown(marks + "UnCheck2"), !c.starMet);
    }
}

TEST_F(ContinueOfferTest, TheStoresBuyWithGemsOrGiveTheirSmallRewardAtTheRewardedButton) {
    LoadPlayScene();
    BeginScript* wallet = BeginScript::beginInstance.Get();
    LogCapture log;
    // Four of five lives: the rewarded button gives one at the press, asks for an ad and closes.
    wallet->InvestLife(1);
    Find("CommonCanvas/LifeStore")->SetActive(true);
    Settle();
    TapButton("CommonCanvas/LifeStore/Image/Video");
    EXPECT_EQ(BeginScript::Lifes, 5);
    EXPECT_EQ(wallet->presentReward, ReawardedAdsGroup::GetLifes);
    EXPECT_TRUE(log.Contains("Enter on show rewarded ads "));
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));

    // The refill: too few gems open the gem store on top; enough refill every life and close.
    wallet->InvestLife(3);
    SetGems(1);
    Find("CommonCanvas/LifeStore")->SetActive(true);
    Settle();
    TapButton("CommonCanvas/LifeStore/Image/BuyLife");
    EXPECT_TRUE(Shown("CommonCanvas/DimondStore"));
    EXPECT_TRUE(Shown("CommonCanvas/LifeStore"));
    EXPECT_EQ(BeginScript::Lifes, 2);
    EXPECT_EQ(BeginScript::dimonds, 1);
    Find("CommonCanvas/DimondStore")->SetActive(false);
    auto price =
        std::stoi(Find("CommonCanvas/LifeStore/Image/BuyLife/Price")->GetComponent<TextLabel>()->text);
    SetGems(price + 3);
    TapButton("CommonCanvas/LifeStore/Image/BuyLife");
    EXPECT_EQ(BeginScript::Lifes, wallet->CapOfLife);
    EXPECT_EQ(BeginScript::dimonds, 3);
    EXPECT_FALSE(Shown("CommonCanvas/LifeStore"));
    EXPECT_EQ(world.Prefs().GetInt(SavedKeys::kLifes), wallet->CapOfLife);

    // The gem store's rewarded button: five gems at the press, whatever the ad then does.
    int cleared = 0;
    adsManager::AdsManager->AdmobGetRewarded.Add([&] { ++cleared; });
    Find("CommonCanvas/DimondStore")->SetActive(true);
    Settle();
    TapButton("CommonCanvas/DimondStore/Image/Video");
    EXPECT_EQ(BeginScript::dimonds, 8);
    EXPECT_FALSE(Shown("CommonCanvas/DimondStore"));
    adsManager::AdsManager->AdmobGetRewarded.Raise();
    EXPECT_EQ(cleared, 0);
}

TEST_F(ContinueOfferTest, TheOffersRewardedButtonContinuesTheLevelAndOfflineOnlyStartsTheCheck) {
    LoadPlayScene();
    bool online = false;
    int checks = 0;
    UIEventDirector::links.networkOnline = [&] { return online; };
    UIEventDirector::links.checkInternetAds = [&] { ++checks; };
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    ASSERT_TRUE(frontEnd.RunUntil([&] { return OfferWaiting(); }, 2.0));
    TapButton(std::string(kOffer) + "/Image/Video");
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(OfferWaiting());
    online = true;
    TapButton(std::string(kOffer) + "/Image/Video");
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_EQ(Director()->gameSituation, S::play);
    EXPECT_EQ(Director()->moveLimitation, Director()->moreBreakedMove);
    EXPECT_EQ(BeginScript::dimonds, 20);
}

} // namespace qf
