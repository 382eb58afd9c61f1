// Boosters the way a player meets them on the real scenes: the store opened from an empty button, a
// pack bought with gems (or the gem store when they are too few), a booster armed, shown on the
// board and used with a tap, and a pre-level pick on the level card placed when the level starts.

#include "level/RaiseBoostEbilityAnimation.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "screens/RaiseBoostAim.h"
#include "screens/RaiseBoostIcon.h"

namespace qf {
namespace {

using T = RaiseBoostType;

constexpr const char* kStore = "CommonCanvas/RaiseEbilityBoostStore";
constexpr const char* kBomb = "Level/Hud/InTaskBoostBomb";
constexpr const char* kHand = "Level/Hud/InTaskBoostHand";
constexpr const char* kColour = "Level/Hud/InTaskBoostColour";
// The third booster on the level card is the colour bomb, counted under Colorful_Choco_Bomb and
// apart from the Bomb of the HUD button.
constexpr const char* kCardBomb = "CommonCanvas/PlayCard/Image/CandyBooster3";

class BoosterJourneyTest : public FlowFixture {
protected:
    // Reads the saved count, with 0 for a key not yet written, so the tests check what is stored
    // and not merely what a label shows.
    int Count(T type) { return world.Prefs().GetInt(RaiseBoostKey(type), 0); }
    RaiseBoostIcon& Icon(const std::string& path) {
        SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<RaiseBoostIcon>();
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<TextLabel>()->text; }
    int BombsOnBoard() {
        int bombs = 0;
        // The list may hold null entries for places without a piece, which are passed over.
        for (const VegetablesCandyItems* piece : Director()->ObtainCandies()) {
            bombs += piece != nullptr && piece->atAMomentType == VegetablesItem::BOMB ? 1 : 0;
        }
        return bombs;
    }
    // A plain piece the bomb may blow up, away from the board's edges.
    Drums* PlainCell() {
        // Leaves out two rows and columns on every side; on a board nine wide that means columns 2
        // to 6. Cells that are missing, empty or hold a special piece are skipped, and nullptr
        // comes back if none is left, so callers must check.
        for (int row = 2; row < Director()->mostRows - 2; ++row) {
            for (int col = 2; col < Director()->mostColumns - 2; ++col) {
                Drums* cell = Director()->ObtainDrum(col, row, false);
                if (cell != nullptr && cell->Piece() != nullptr &&
                    cell->Piece()->atAMomentType == VegetablesItem::NONE) {
                    return cell;
                }
            }
        }
        return nullptr;
    }
    void StartLevelOne() {
        LoadPlayScene();
        PickLevelOnMap(1);
        PlayFromTheCard();
    }
};

TEST_F(BoosterJourneyTest, AnEmptyBombOpensTheStoreThePackIsBoughtArmedShownAndBlowsUpATappedPiece) {
    StartLevelOne();
    BeginScript::beginInstance->SetDimonds(100);
    Settle(0.1);
    // The count has to be 0 at this point: the same tap opens the store for an empty booster and
    // arms one that is in stock.
    ASSERT_EQ(Count(T::Bomb), 0);
    EXPECT_TRUE(Shown(std::string(kBomb) + "/Indicator/Plus"));

    TapButton(kBomb);
    Settle();
    ASSERT_TRUE(Shown(kStore));
    EXPECT_EQ(Director()->ActivatedRaiseBooster(), T::None);
    EXPECT_EQ(Text(std::string(kStore) + "/Image/Text"), "Blast any piece you tap");
    EXPECT_EQ(Find(std::string(kStore) + "/Image/Booster")->GetComponent<Image>()->picture, "booster_Bomb");
    EXPECT_EQ(Text(std::string(kStore) + "/Image/BuyBoost2/Count"), "x5");
    EXPECT_EQ(Text(std::string(kStore) + "/Image/BuyBoost2/Price"), "45");

    // The second pack gives 5 bombs for 45 gems, so 100 becomes 55 both in the running wallet and
    // in the saved value.
    TapButton(std::string(kStore) + "/Image/BuyBoost2");
    Settle(0.1);
    EXPECT_FALSE(Shown(kStore));
    EXPECT_EQ(BeginScript::dimonds, 55);
    EXPECT_EQ(world.Prefs().GetInt("Quillfen_Gems_Count", 0), 55);
    EXPECT_EQ(Count(T::Bomb), 5);
    EXPECT_EQ(Text(std::string(kBomb) + "/Indicator/Image/Count/Label"), "5");
    EXPECT_FALSE(Shown(std::string(kBomb) + "/Indicator/Plus"));

    // Armed: the button stands out, the others lock, the board shows its frame and what a tap does.
    TapButton(kBomb);
    Settle(0.1);
    ASSERT_EQ(Director()->ActivatedRaiseBooster(), T::Bomb);
    EXPECT_TRUE(Icon(kBomb).Raised());
    for (const char* other : {kHand, kColour}) {
        EXPECT_TRUE(Icon(other).boostLocked()) << other;
        EXPECT_FALSE(Shown(std::string(other) + "/Indicator")) << other;
    }
    EXPECT_TRUE(Shown("Level/BoosterAim/Top"));
    EXPECT_TRUE(Shown("Level/Hud/BoosterTip"));
    EXPECT_EQ(Text("Level/Hud/BoosterTip"), "Tap a piece to blast it");
    // The locked buttons ignore a tap; the armed one disarms without using the booster.
    TapButton(kHand);
    EXPECT_EQ(Director()->ActivatedRaiseBooster(), T::Bomb);
    TapButton(kBomb);
    Settle(0.1);
    EXPECT_EQ(Director()->ActivatedRaiseBooster(), T::None);
    // The count drops when the booster is used, not when it is armed, so disarming leaves all
    // five.
    EXPECT_EQ(Count(T::Bomb), 5);
    EXPECT_FALSE(Icon(kBomb).Raised());
    EXPECT_FALSE(Icon(kHand).boostLocked());
    EXPECT_FALSE(Shown("Level/BoosterAim/Top"));
    EXPECT_FALSE(Shown("Level/Hud/BoosterTip"));

    TapButton(kBomb);
    Drums* cell = PlainCell();
    ASSERT_NE(cell, nullptr);
    // A handle and not a plain pointer, so that it can be asked after the blast whether the piece
    // still exists.
    Ref<VegetablesCandyItems> target(cell->Piece());
    int moves = Director()->moveLimitation;
    frontEnd.Tap(cell->Object().WorldPosition());
    // The effect and the lower count are checked right after the tap, before any waiting: the
    // booster is spent at the tap and not when the board has settled.
    EXPECT_NE(world.FindObject("CandyDestroy_bomb"), nullptr);
    EXPECT_EQ(Count(T::Bomb), 4);
    // Clearing and falling take many frames. The piece, the move count and the buttons are checked
    // once the board has come to rest, with 20 seconds as the limit.
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return !Director()->TrawlChunked() && Director()->IsAllCandiesDropDown(); }, 20.0));
    EXPECT_FALSE(target);
    EXPECT_EQ(Director()->moveLimitation, moves); // the booster costs no move
    EXPECT_FALSE(Icon(kBomb).Raised());
    EXPECT_FALSE(Icon(kHand).boostLocked());
    EXPECT_FALSE(Shown("Level/BoosterAim/Top"));
    EXPECT_EQ(Text(std::string(kBomb) + "/Indicator/Image/Count/Label"), "4");
}

TEST_F(BoosterJourneyTest, WithTooFewGemsTheGemStoreOpensOverTheBoosterStoreAndNothingChanges) {
    StartLevelOne();
    // With 30 gems the second pack at 36 is out of reach while the first is not, so one amount
    // covers both the refusal and the purchase.
    BeginScript::beginInstance->SetDimonds(30);
    TapButton(kHand);
    Settle();
    ASSERT_TRUE(Shown(kStore));
    ASSERT_EQ(Text(std::string(kStore) + "/Image/BuyBoost2/Price"), "36");
    TapButton(std::string(kStore) + "/Image/BuyBoost2");
    Settle();
    EXPECT_TRUE(Shown("CommonCanvas/DimondStore"));
    EXPECT_TRUE(Shown(kStore));
    EXPECT_EQ(BeginScript::dimonds, 30);
    // The saved value is checked too, so a refused purchase must not have touched the stored gems
    // either.
    EXPECT_EQ(world.Prefs().GetInt("Quillfen_Gems_Count", 0), 30);
    EXPECT_EQ(Count(T::Hand), 0);
    // The cheapest pack is within reach: exactly the price is enough.
    TapButton("CommonCanvas/DimondStore/Image/CloseButton");
    Settle(0.1);
    TapButton(std::string(kStore) + "/Image/BuyBoost1");
    Settle(0.1);
    // The first pack gives 3 for 24 gems: 30 - 24 = 6.
    EXPECT_EQ(BeginScript::dimonds, 6);
    EXPECT_EQ(Count(T::Hand), 3);
}

TEST_F(BoosterJourneyTest, AColourBombPickedOnTheCardIsPlacedAtTheStartAndTakesOneUnPickedItTakesNone) {
    LoadPlayScene();
    world.Prefs().SetInt(RaiseBoostKey(T::Colorful_Choco_Bomb), 2);
    // The un-picked pass goes first because it uses nothing up, so both passes find the label at
    // 2. The other way round, the second pass would start with 1.
    for (bool keepIt : {false, true}) {
        SCOPED_TRACE(keepIt ? "picked" : "picked, then un-picked");
        PickLevelOnMap(1);
        EXPECT_EQ(Text(std::string(kCardBomb) + "/Indicator/Image/Count/Label"), "2");
        TapButton(kCardBomb);
        EXPECT_EQ(Director()->raiseColourFullBomb, 1);
        EXPECT_TRUE(Shown(std::string(kCardBomb) + "/Indicator/Image/Check"));
        EXPECT_FALSE(Shown(std::string(kCardBomb) + "/Indicator/Image/Count"));
        if (!keepIt) {
            // A second tap takes the pick back: the field returns to 0 and the count replaces the
            // tick again.
            TapButton(kCardBomb);
            EXPECT_EQ(Director()->raiseColourFullBomb, 0);
            EXPECT_FALSE(Shown(std::string(kCardBomb) + "/Indicator/Image/Check"));
            EXPECT_TRUE(Shown(std::string(kCardBomb) + "/Indicator/Image/Count"));
        }
        PlayFromTheCard();
        EXPECT_EQ(BombsOnBoard(), keepIt ? 1 : 0);
        // The stock shrinks when the level starts with the pick, from 2 to 1; picking on the card
        // alone costs nothing.
        EXPECT_EQ(Count(T::Colorful_Choco_Bomb), keepIt ? 1 : 2);
        // The pick must be cleared once it has been placed, or the next level would start with
        // another bomb.
        EXPECT_EQ(Director()->raiseColourFullBomb, 0);
        // Back to the map through the pause card.
        TapButton("Level/Hud/PauseButton");
        Settle();
        TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
        TapButton("CommonCanvas/CrashCard/Image/CloseButton");
        // The next pass picks a level on the map, so the game has to be back in the plan state
        // first.
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::plan; }, 5.0));
        Settle();
    }
}

TEST_F(BoosterJourneyTest, APickLeftOnAClosedCardIsClearedWhenTheCardOpensAgain) {
    LoadPlayScene();
    world.Prefs().SetInt(RaiseBoostKey(T::Packages), 1);
    PickLevelOnMap(1);
    TapButton("CommonCanvas/PlayCard/Image/CandyBooster1");
    // One Packages booster sets the field to 5, while the stock holds just 1; the field is not the
    // number of boosters taken.
    EXPECT_EQ(Director()->raiseBundlePackages, 5);
    TapButton("CommonCanvas/PlayCard/Image/CloseButton");
    Settle(0.1);
    PickLevelOnMap(1);
    // Checked after reopening, because it is the opening that clears the old pick. Without that,
    // the level would start with a booster the card no longer shows as picked, and the stock at
    // the end would not still be 1.
    EXPECT_EQ(Director()->raiseBundlePackages, 0);
    EXPECT_FALSE(Shown("CommonCanvas/PlayCard/Image/CandyBooster1/Indicator/Image/Check"));
    PlayFromTheCard();
    EXPECT_EQ(Count(T::Packages), 1);
}

TEST_F(BoosterJourneyTest, TheCardsHelpButtonOpensTheBoosterHelp) {
    LoadPlayScene();
    PickLevelOnMap(1);
    // The help button is a child of the booster button, so a tap on it could also reach its
    // parent. With none in stock, the booster's own tap would show up as a pick or as the opened
    // store, and both are ruled out below.
    TapButton(std::string(kCardBomb) + "/Info");
    Settle();
    EXPECT_TRUE(Shown("CommonCanvas/RaiseEbilityBoostInformation"));
    EXPECT_EQ(Director()->raiseColourFullBomb, 0); // the help button is not the booster's own tap
    EXPECT_FALSE(Shown(kStore));
}

} // namespace
} // namespace qf
