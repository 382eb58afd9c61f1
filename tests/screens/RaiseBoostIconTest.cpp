// The click rules of the booster buttons, on the real level screen and level card: what a tap does
// with the button armed, picked, locked, empty, in the wrong game situation or on a busy board.

#include "screens/RaiseBoostIcon.h"

#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "screens/RaiseBoostStore.h"

#include <functional>
#include <optional>
#include <utility>

namespace qf {
namespace {

using T = RaiseBoostType;

// Scene path of the booster store popup. The tests use it to ask whether the popup is open, to
// reach its RaiseBoostStore component and to build the path of its close button.
constexpr const char* kStore = "CommonCanvas/RaiseEbilityBoostStore";

// Starts every test in the play scene with two of each booster listed in SetUp. Two leaves one
// over after a booster is spent, and it makes zero a state that a test has to set itself.
class RaiseBoostIconTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        LoadPlayScene();
        for (T type : {T::MoreMoves, T::Packages, T::VegetablesStripes, T::Bomb, T::Colorful_Choco_Bomb,
                       T::Hand, T::Random_Color}) {
            world.Prefs().SetInt(RaiseBoostKey(type), 2);
        }
    }
    // Reads the stored number and not the label on the button, so a label that lags or is written
    // over can't hide a wrong count.
    int Count(T type) { return world.Prefs().GetInt(RaiseBoostKey(type), 0); }
    // Dereferences both look-ups unchecked: the path must exist and its object must carry a
    // RaiseBoostIcon.
    RaiseBoostIcon& Icon(const std::string& path) { return *Find(path)->GetComponent<RaiseBoostIcon>(); }
};

// Runs all cases on one level in one sitting. Each case arranges a state, taps one button and
// compares the director, the store popup and the counts; the end of the loop then undoes the
// arrangement so the next case starts clean.
TEST_F(RaiseBoostIconTest, InLevelButtonsArmOnlyWhenUnlockedOwnedIdleAndInPlay) {
    PickLevelOnMap(1);
    PlayFromTheCard();
    Level_Director* director = Director();
    struct Case {
        const char* rule;
        const char* button;
        std::function<void()> arrange;
        // The booster the director reports after the tap, which need not be the tapped one: with
        // the bomb armed, a tap on the locked hand must leave Bomb here.
        T armedAfter;
        bool storeOpens;
    };
    const std::string hud = "Level/Hud/";
    const Case cases[] = {
        {"an idle board arms it", "InTaskBoostBomb", [] {}, T::Bomb, false},
        {"the armed button again disarms it", "InTaskBoostBomb", [&] { TapButton(hud + "InTaskBoostBomb"); },
         T::None, false},
        {"a locked button does nothing", "InTaskBoostHand", [&] { TapButton(hud + "InTaskBoostBomb"); },
         T::Bomb, false},
        {"outside play and the map nothing happens", "InTaskBoostColour",
         [&] { director->gameSituation = S::Rest; }, T::None, false},
        {"outside play even an empty one opens no store", "InTaskBoostColour",
         [&] {
             // Sets two conditions at once. An empty booster opens the store during play, so this
             // case shows that the game situation is decided first and keeps the store shut.
             world.Prefs().SetInt("Random_Color", 0);
             director->gameSituation = S::VictoryAnimation;
         },
         T::None, false},
        {"an empty one opens the store", "InTaskBoostHand", [&] { world.Prefs().SetInt("Hand", 0); }, T::None,
         true},
        {"a busy board does nothing", "InTaskBoostHand", [&] { director->TrawlChunked(true); }, T::None,
         false},
        {"more moves apply at once", "InTaskBoostMoves", [] {}, T::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Read before the arranging step, so a move lost by arming a booster there would also fail
        // the check on the limit.
        int moves = director->moveLimitation;
        c.arrange();
        // Gives the buttons a few frames to take up the arranged state before the tap.
        Settle(0.05);
        std::vector<int> counts;
        // The order fixes the indexes used below: 0 more moves, 1 bomb, 2 hand, 3 random colour.
        // The counts are read after arranging because a case may have just emptied one.
        for (T type : {T::MoreMoves, T::Bomb, T::Hand, T::Random_Color}) {
            counts.push_back(Count(type));
        }
        TapButton(hud + c.button);
        EXPECT_EQ(director->ActivatedRaiseBooster(), c.armedAfter);
        EXPECT_EQ(Shown(kStore), c.storeOpens);
        if (c.storeOpens) {
            // The store must open for the booster that was tapped, not merely open.
            EXPECT_EQ(Find(kStore)->GetComponent<RaiseBoostStore>()->raiseBoostType,
                      Icon(hud + c.button).type);
        }
        // Only the extra moves are used by the tap itself; arming and disarming cost nothing.
        bool movesUsed = std::string(c.button) == "InTaskBoostMoves";
        // With two owned, the tap on more moves leaves 1 and raises the limit by 5; in the other
        // cases both differences are zero.
        EXPECT_EQ(Count(T::MoreMoves), counts[0] - (movesUsed ? 1 : 0));
        EXPECT_EQ(Count(T::Bomb), counts[1]);
        EXPECT_EQ(Count(T::Hand), counts[2]);
        EXPECT_EQ(Count(T::Random_Color), counts[3]);
        EXPECT_EQ(director->moveLimitation, moves + (movesUsed ? 5 : 0));
        // Back to an idle board in play with nothing armed or open.
        Icon(hud + "InTaskBoostBomb").UnCheckBoost();
        // Two cases leave the play situation and one marks the board busy; either would make the
        // following taps do nothing.
        director->gameSituation = S::play;
        director->TrawlChunked(false);
        // Only these two are refilled because only they are emptied by a case. More moves stays
        // one lower after its tap, which matters to no later case as it comes last.
        for (T type : {T::Hand, T::Random_Color}) {
            world.Prefs().SetInt(RaiseBoostKey(type), 2);
        }
        if (Shown(kStore)) {
            TapButton(std::string(kStore) + "/Image/CloseButton");
        }
        Settle(0.05);
        // Proves that the reset worked. If the bomb were still armed, the hand would stay locked
        // and the next case could pass or fail for the wrong reason.
        EXPECT_FALSE(Icon(hud + "InTaskBoostHand").boostLocked());
    }
}

// Stays on the level card without starting the level. Picking only sets an amount on the director
// and un-picking sets it back to zero, so the stored count must not move.
TEST_F(RaiseBoostIconTest, CardButtonsPickAndUnPickTheirAmountAndAnEmptyOneOpensTheStore) {
    PickLevelOnMap(1);
    Level_Director* director = Director();
    const std::string card = "CommonCanvas/PlayCard/Image/";
    struct Case {
        const char* button;
        // Points at the director's own field, so each check after a tap reads the live value.
        int* amount;
        int picked;
    };
    for (const Case& c : {Case{"CandyBooster1", &director->raiseBundlePackages, 5},
                          Case{"CandyBooster2", &director->raiseStripped, 5},
                          Case{"CandyBooster3", &director->raiseColourFullBomb, 1}}) {
        SCOPED_TRACE(c.button);
        RaiseBoostIcon& icon = Icon(card + c.button);
        int owned = Count(icon.type);
        TapButton(card + c.button);
        EXPECT_EQ(*c.amount, c.picked);
        EXPECT_TRUE(icon.scan);
        TapButton(card + c.button); // picked: the tap un-picks
        EXPECT_EQ(*c.amount, 0);
        EXPECT_FALSE(icon.scan);
        // Still the two owned at the start: neither the pick nor the un-pick spends a booster.
        EXPECT_EQ(Count(icon.type), owned);
        EXPECT_FALSE(Shown(kStore));
    }
    world.Prefs().SetInt("VegetablesStripes", 0);
    Settle(0.05);
    EXPECT_TRUE(Shown(card + "CandyBooster2/Indicator/Plus"));
    TapButton(card + "CandyBooster2");
    // The tap on an empty booster goes to the store instead of picking, so no amount may be left
    // behind.
    EXPECT_EQ(director->raiseStripped, 0);
    ASSERT_TRUE(Shown(kStore));
    EXPECT_EQ(Find(kStore)->GetComponent<RaiseBoostStore>()->raiseBoostType, T::VegetablesStripes);
}

// Each case uses its own button, so emptying one booster doesn't disturb the next case. The count
// goes from 2 to 0 after the badge was changed, which shows whether the button still looks after
// that badge.
TEST_F(RaiseBoostIconTest, TheCountShowsTheStoreOnTheButtonsOwnBadges) {
    PickLevelOnMap(1);
    PlayFromTheCard();
    const std::string hud = "Level/Hud/";
    struct Case {
        const char* rule;
        const char* button;
        // Moves or marks what the case is about; returns the badge the count should show on or hide.
        std::function<SceneObject*(SceneObject& button)> arrange;
        // Whether the count badge is still visible once the booster is empty. The button hides its
        // own badge then, so this is true only for the badge moved out from under it.
        bool badgeShownAtNone;
    };
    const Case cases[] = {
        {"a label written over is put back", "InTaskBoostBomb",
         [](SceneObject& button) {
             // Same length as the count, so only the digits tell them apart.
             button.GetComponent<RaiseBoostIcon>()->raiseBoostCount.Get()->text = "7";
             return button.Find("Indicator/Image/Count");
         },
         false},
        {"a badge moved out is the button's no more", "InTaskBoostHand",
         [&](SceneObject& button) {
             // The badge is looked up before the move, since this path no longer leads to it from
             // the button afterwards.
             SceneObject* badge = button.Find("Indicator/Image/Count");
             badge->SetParent(Find("Level/Hud"));
             return badge;
         },
         true},
        {"a badge moved within the button is still its own", "InTaskBoostColour",
         [](SceneObject& button) {
             SceneObject* badge = button.Find("Indicator/Image/Count");
             badge->SetParent(button.Find("Indicator"));
             return badge;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        SceneObject* button = Find(hud + c.button);
        ASSERT_NE(button, nullptr);
        RaiseBoostIcon& icon = *button->GetComponent<RaiseBoostIcon>();
        // Lets the icon run with its badges in place first, so the change hits a button that is
        // already showing its count.
        Settle(0.05);
        SceneObject* badge = c.arrange(*button);
        ASSERT_NE(badge, nullptr);
        Settle(0.05);
        EXPECT_EQ(icon.raiseBoostCount.Get()->text, "2");
        EXPECT_TRUE(badge->ActiveSelf());
        world.Prefs().SetInt(RaiseBoostKey(icon.type), 0);
        Settle(0.05);
        // The label text follows the store even at zero, in the case where its badge is hidden as
        // well as in the one where it was moved away.
        EXPECT_EQ(icon.raiseBoostCount.Get()->text, "0");
        EXPECT_EQ(badge->ActiveSelf(), c.badgeShownAtNone);
        EXPECT_TRUE(button->Find("Indicator/Plus")->ActiveSelf());
    }
}

// The counts stay at 2 throughout, so a correct button shows its count and hides its plus. Every
// change goes against that, and one short settle must put it right.
TEST_F(RaiseBoostIconTest, TheButtonPutsItsBadgesBackWhateverChangedThem) {
    PickLevelOnMap(1);
    PlayFromTheCard();
    const std::string hud = "Level/Hud/";
    // A second badge behind the first at the same path, showing the wrong thing: it is the button's
    // once the first is no longer.
    struct Spare {
        const char* under;
        const char* name;
        // Starts as the opposite of what the button wants: a hidden count or a shown plus. Only a
        // button that has taken the spare over will flip it.
        bool shown;
    };
    struct Case {
        const char* rule;
        const char* button;
        std::optional<Spare> spare;
        // Changes the badges after a settled frame; returns the one to check and what it must show.
        std::function<std::pair<SceneObject*, bool>(SceneObject& button, SceneObject* spare)> change;
    };
    const Case cases[] = {
        {"a badge hidden from outside", "InTaskBoostBomb", std::nullopt,
         [](SceneObject& button, SceneObject*) {
             SceneObject* badge = button.Find("Indicator/Image/Count");
             badge->SetActive(false);
             return std::pair{badge, true};
         }},
        {"a plus shown from outside", "InTaskBoostHand", std::nullopt,
         [](SceneObject& button, SceneObject*) {
             SceneObject* plus = button.Find("Indicator/Plus");
             plus->SetActive(true);
             return std::pair{plus, false};
         }},
        {"a badge moved out", "InTaskBoostColour", Spare{"Indicator/Image", "Count", false},
         [&](SceneObject& button, SceneObject* spare) {
             // With the first badge gone from this path, the spare is the one found there and must
             // be switched on.
             button.Find("Indicator/Image/Count")->SetParent(Find("Level/Hud"));
             return std::pair{spare, true};
         }},
        {"a plus destroyed", "InTaskBoostMoves", Spare{"Indicator", "Plus", true},
         [&](SceneObject& button, SceneObject* spare) {
             world.Destroy(button.Find("Indicator/Plus"));
             return std::pair{spare, false};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        SceneObject* button = Find(hud + c.button);
        ASSERT_NE(button, nullptr);
        SceneObject* spare = nullptr;
        if (c.spare) {
            spare = world.CreateObject(c.spare->name, button->Find(c.spare->under));
            spare->SetActive(c.spare->shown);
        }
        Settle(0.05);
        if (spare != nullptr) {
            // Without this check the case could pass because the button drives both badges from
            // the start, and no handover would be shown.
            ASSERT_EQ(spare->ActiveSelf(), c.spare->shown); // not the button's yet
        }
        auto [badge, shown] = c.change(*button, spare);
        Settle(0.05);
        EXPECT_EQ(badge->ActiveSelf(), shown);
    }
}

} // namespace
} // namespace qf
