// Boosters on a real board: presses and drags go through the pointer path, and every turn must leave
// a sound board behind.

#include "level/RaiseBoostEbilityAnimation.h"
#include "level/TurnFixture.h"
#include "platform/PrefStore.h"

#include <utility>

namespace qf {
namespace {

using T = RaiseBoostType;

// Fixture that stocks the eight boosters used here with three units apiece before a test, so a
// later count of 2 means one unit was spent and 3 means none was. It also notes the director's
// calls to lock and unlock the booster buttons.
class BoostersTest : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        for (T type : {T::MoreMoves, T::Packages, T::VegetablesStripes, T::MoreTime, T::Bomb,
                       T::Colorful_Choco_Bomb, T::Hand, T::Random_Color}) {
            world.Prefs().SetInt(RaiseBoostKey(type), 3);
        }
        director->sealBoosterButtons = [this](bool sealed, T active) { seals.emplace_back(sealed, active); };
    }

    int Count(T type) { return world.Prefs().GetInt(RaiseBoostKey(type), 0); }

    // A board without lines and without a move that makes one on its own.
    static std::vector<std::string> Quiet(const std::string& centre = "B") {
        return {
            "0 1 3 4 0", "1 2 4 0 1", "3 4 " + centre + " 1 3", "4 0 2 3 4", "0 3 1 2 0",
        };
    }

    std::vector<std::pair<bool, T>> seals;
};

TEST_F(BoostersTest, ExtraMovesOrSecondsFollowTheLevelsLimitNotTheBoosterKind) {
    struct Case {
        MoveAndTimeLimit limit;
        T booster;
        int added;
    };
    // The limit alone picks the amount, 5 moves or 30 seconds, so MoreTime on a MOVES level gives
    // 7 + 5 = 12 and MoreMoves on a TIME level gives 7 + 30 = 37.
    for (Case c :
         {Case{MoveAndTimeLimit::MOVES, T::MoreMoves, 5}, Case{MoveAndTimeLimit::MOVES, T::MoreTime, 5},
          Case{MoveAndTimeLimit::TIME, T::MoreMoves, 30}, Case{MoveAndTimeLimit::TIME, T::MoreTime, 30}}) {
        SCOPED_TRACE(RaiseBoostKey(c.booster));
        StartPlay(Quiet());
        director->moveLimitationType = c.limit;
        director->moveLimitation = 7;
        // Each booster comes up in two cases and the stock carries over between them, so the count
        // is compared with this reading and not with 3.
        int before = Count(c.booster);
        seals.clear();
        director->ActivatedRaiseBooster(c.booster);
        EXPECT_EQ(director->moveLimitation, 7 + c.added);
        // Called without an argument, this reads the booster still waiting. None right after the
        // activation shows that these two are spent at once, with no tap.
        EXPECT_EQ(director->ActivatedRaiseBooster(), T::None);
        EXPECT_EQ(Count(c.booster), before - 1);
        // Locked while it applied, unlocked once it was used up.
        ASSERT_EQ(seals.size(), 2u);
        EXPECT_EQ(seals[0], std::make_pair(true, c.booster));
        EXPECT_FALSE(seals[1].first);
        EXPECT_FALSE(director->boostersSealed);
    }
}

TEST_F(BoostersTest, BombTapClearsAStripedPieceWithoutScoringItButItsStripeScores) {
    StartPlay(Quiet("2h"));
    std::vector<Vec3> scored;
    // The director's own hook is kept and called from the new one, so scoring goes on as usual
    // while the places are noted.
    auto scoring = director->hooks.resultPopup;
    director->hooks.resultPopup = [&](int score, Vec3 place, int colour) {
        scored.push_back(place);
        scoring(score, place, colour);
    };
    Vec3 tapped = CellPoint(2, 2);
    // Taken before the tap so that it follows this very piece. It turns false once the piece is
    // destroyed, which tells a waiting piece from a cleared one.
    auto striped = RefAt(2, 2);
    director->ActivatedRaiseBooster(T::Bomb);
    EXPECT_TRUE(director->boostersSealed);
    EXPECT_EQ(Count(T::Bomb), 3); // taken at the tap, not at activation

    frontEnd.Tap(tapped);
    EXPECT_TRUE(director->TrawlChunked());
    EXPECT_EQ(director->ActivatedRaiseBooster(), T::None);
    EXPECT_EQ(Count(T::Bomb), 2);
    SceneObject* effect = world.FindObject("CandyDestroy_bomb");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponent<RaiseBoostEbilityAnimation>()->drums.Get(),
              director->ObtainDrum(2, 2, false));
    EXPECT_TRUE(striped); // the piece waits for the effect to end

    SettleTurn();
    EXPECT_FALSE(striped);
    EXPECT_EQ(world.FindObject("CandyDestroy_bomb"), nullptr);
    // The row has five cells. With the tapped one silent, the stripe must score the other four;
    // more are accepted, since pieces falling in later can score in the same row.
    int rowScores = 0;
    for (Vec3 place : scored) {
        EXPECT_FALSE(place.x == tapped.x && place.y == tapped.y) << "the tapped piece scored";
        rowScores += place.y == tapped.y ? 1 : 0;
    }
    EXPECT_GE(rowScores, 4); // the rest of the row, cleared by the stripe
    EXPECT_FALSE(director->boostersSealed);
}

TEST_F(BoostersTest, RandomColorRecoloursOnlyPlainPiecesAndTheTurnClearsWhatItLinesUp) {
    // Around the tapped striped piece only the cell below it is plain; with two colours and both its
    // sides and the cell below it of colour 0, it can only become 1, lining up with the two above.
    StartPlay({
        "0 1 3 4 0",
        "1 3p 1p 4v 1",
        "3 I 1h 3v 3",
        "4 0v 2 0p 4",
        "0 3 0 2 0",
    });
    director->colourLimitetion = 2;
    auto plain = RefAt(2, 3);
    std::vector<std::pair<Ref<VegetablesCandyItems>, VegetablesItem>> others;
    // The 3 by 3 block around the tap, tapped cell included, without the plain piece. The order
    // matters: the second entry, column 2 row 1, is the one whose colour is read below.
    for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {3, 3}}) {
        others.emplace_back(RefAt(col, row), PieceAt(col, row)->atAMomentType);
    }
    int passes = director->playStats.cascadePasses;
    director->ActivatedRaiseBooster(T::Random_Color);
    frontEnd.Tap(CellPoint(2, 2));
    EXPECT_EQ(director->ActivatedRaiseBooster(), T::None);
    EXPECT_EQ(Count(T::Random_Color), 2);
    ASSERT_NE(world.FindObject("CandyColor_random_color_item"), nullptr);
    // The recolouring takes time: the item object appears with the tap, the circle effect follows
    // within a second, and the item goes within another. The colours are checked right then,
    // before the turn is settled, as the new line would be cleared.
    ASSERT_TRUE(
        frontEnd.RunUntil([&] { return world.FindObject("CandyEffect_CircleExpl") != nullptr; }, 1.0));
    ASSERT_TRUE(
        frontEnd.RunUntil([&] { return world.FindObject("CandyColor_random_color_item") == nullptr; }, 1.0));
    for (auto& [piece, kind] : others) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->atAMomentType, kind);
    }
    EXPECT_EQ(others[1].first->COLOR, 1); // the ingredient and specials keep their colours
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->COLOR, 1);
    SettleTurn();
    EXPECT_GT(director->playStats.cascadePasses, passes);
    EXPECT_EQ(world.FindObject("CandyEffect_CircleExpl"), nullptr);
}

TEST_F(BoostersTest, TapBoostersLeaveColourBombsAndBombLeavesIngredientsAsOrdinaryPresses) {
    for (auto [booster, centre] : {std::pair{T::Bomb, "B"}, {T::Random_Color, "B"}, {T::Bomb, "I"}}) {
        SCOPED_TRACE(RaiseBoostKey(booster) + std::string(" on ") + centre);
        StartPlay(Quiet(centre));
        auto piece = RefAt(2, 2);
        VegetablesItem kind = piece->atAMomentType;
        director->ActivatedRaiseBooster(booster);
        frontEnd.Tap(CellPoint(2, 2));
        // A second passes so that an effect or a clear that began late would still be seen by the
        // checks below.
        frontEnd.RunFor(1.0);
        EXPECT_EQ(director->ActivatedRaiseBooster(), booster);
        EXPECT_EQ(Count(booster), 3);
        EXPECT_FALSE(director->TrawlChunked());
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->atAMomentType, kind);
        EXPECT_EQ(FirstBoardViolation(*director), "");
    }
}

TEST_F(BoostersTest, HandMakesAFreeSwapWithoutALineButAnIngredientStillNeedsOne) {
    StartPlay(Quiet("2"));
    // Both values are noted because the free swap must leave them as they are, although the pieces
    // stay exchanged with no line made.
    int moves = director->moveLimitation;
    int made = director->moveIdentyID;
    auto left = RefAt(0, 0);
    auto right = RefAt(1, 0);
    director->ActivatedRaiseBooster(T::Hand);
    Swipe(0, 0, 1, 0);
    SettleTurn();
    EXPECT_EQ(PieceAt(1, 0), left.Get());
    EXPECT_EQ(PieceAt(0, 0), right.Get());
    EXPECT_EQ(director->moveLimitation, moves);
    EXPECT_EQ(director->moveIdentyID, made);
    EXPECT_EQ(director->ActivatedRaiseBooster(), T::None);
    EXPECT_EQ(Count(T::Hand), 2);

    // The stock is not refilled for the second board, so the count stays at the 2 left by the
    // first swap: sending the ingredient back costs nothing and leaves the booster waiting.
    StartPlay(Quiet("I"));
    auto ingredient = RefAt(2, 2);
    director->ActivatedRaiseBooster(T::Hand);
    Swipe(2, 2, 3, 2);
    SettleTurn();
    EXPECT_EQ(PieceAt(2, 2), ingredient.Get());
    EXPECT_EQ(director->ActivatedRaiseBooster(), T::Hand);
    EXPECT_EQ(Count(T::Hand), 2);
}

TEST_F(BoostersTest, DroppingAWaitingBoosterOutsidePlayTakesNoUnit) {
    StartPlay(Quiet());
    director->ActivatedRaiseBooster(T::Bomb);
    // The field is written directly, so the director is outside play without running what a real
    // change of state would do.
    director->gameSituation = GameSituationManager::arrange;
    director->hooks.dropWaitingBooster();
    EXPECT_EQ(director->ActivatedRaiseBooster(), T::None);
    EXPECT_EQ(Count(T::Bomb), 3);
    EXPECT_FALSE(director->boostersSealed);
}

// Builds boards with the three start-screen boosters requested and tallies the kinds of the placed
// pieces. It inherits the stock of three units, against which the charges are checked.
class PreBoostsTest : public BoostersTest {
protected:
    struct Kinds {
        int packages = 0, bombs = 0, stripes = 0, plain = 0;
    };
    Kinds Tally() const {
        Kinds kinds;
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            VegetablesItem kind = piece->atAMomentType;
            kinds.packages += kind == VegetablesItem::PACKAGE ? 1 : 0;
            kinds.bombs += kind == VegetablesItem::BOMB ? 1 : 0;
            kinds.stripes +=
                kind == VegetablesItem::VERTICAL_STRIPPED || kind == VegetablesItem::HORIZONTAL_STRIPPED ? 1
                                                                                                         : 0;
            kinds.plain += kind == VegetablesItem::NONE ? 1 : 0;
        }
        return kinds;
    }
    // Start-screen pieces take their kind once they have appeared.
    bool KindsApplied() const {
        // A piece with a nextType has yet to change. With no pieces at all the answer is true too,
        // so ask only after the board has settled.
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece->nextType != VegetablesItem::NONE) {
                return false;
            }
        }
        return true;
    }
    void BuildWithAllThree(int columns, int rows) {
        // The requests, 5 + 1 + 5 = 11 pieces, are set before the build because the pieces are
        // placed while the board is prepared.
        director->raiseBundlePackages = 5;
        director->raiseColourFullBomb = 1;
        director->raiseStripped = 5;
        std::vector<std::string> grid(static_cast<std::size_t>(rows));
        for (auto& line : grid) {
            for (int c = 0; c < columns; ++c) {
                line += c == 0 ? "10" : " 10";
            }
        }
        Build(90, LevelText(grid));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(frontEnd.RunUntil([&] { return KindsApplied(); }, 3.0));
    }
};

TEST_F(PreBoostsTest, AllThreeStartScreenBoostersPlaceTheirPiecesOnce) {
    BuildWithAllThree(9, 9);
    Kinds kinds = Tally();
    EXPECT_EQ(kinds.packages, 5);
    EXPECT_EQ(kinds.bombs, 1);
    EXPECT_EQ(kinds.stripes, 5);
    EXPECT_EQ(kinds.plain, 81 - 11);
    EXPECT_EQ(director->raiseBundlePackages + director->raiseColourFullBomb + director->raiseStripped, 0);
    // The charge is one unit for a booster and not one for a piece: five packages still take the
    // stock from 3 to 2.
    for (T type : {T::Packages, T::Colorful_Choco_Bomb, T::VegetablesStripes}) {
        EXPECT_EQ(Count(type), 2) << RaiseBoostKey(type);
    }
    // A later board preparation places nothing more.
    director->SetPreBoosts_LD();
    EXPECT_EQ(Tally().packages, 5);
    EXPECT_EQ(Count(T::Packages), 2);
    EXPECT_EQ(FirstBoardViolation(*director), "");
}

TEST_F(PreBoostsTest, ABoardWithFewerPlainPiecesChangesAllOfThem) {
    BuildWithAllThree(3, 3);
    Kinds kinds = Tally();
    // Nine pieces meet eleven requests. Packages take 5, the bomb 1, and the stripes get the 3
    // left, so none stays plain.
    EXPECT_EQ(kinds.plain, 0);
    EXPECT_EQ(kinds.packages, 5);
    EXPECT_EQ(kinds.bombs, 1);
    EXPECT_EQ(kinds.stripes, 3);
    EXPECT_NE(director->gameSituation, GameSituationManager::Victory);
}

TEST_F(PreBoostsTest, BoostersLeftWithoutAPlainPieceAreNotChargedAndDoNotWinTheLevel) {
    BuildWithAllThree(2, 2);
    // Packages fill all four cells, though five were asked for, and are charged one unit. Nothing
    // is left for the bomb and the stripes, so their stock stays at 3 while their requests are
    // still cleared.
    EXPECT_EQ(Tally().packages, 4);
    EXPECT_NE(director->gameSituation, GameSituationManager::Victory);
    EXPECT_EQ(Count(T::Packages), 2);
    EXPECT_EQ(Count(T::Colorful_Choco_Bomb), 3);
    EXPECT_EQ(Count(T::VegetablesStripes), 3);
    EXPECT_EQ(director->raiseColourFullBomb + director->raiseStripped, 0);
}

} // namespace
} // namespace qf
