#include "level/TargetsFixture.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Stands in for the turn cycle through the hooks the bonus phase uses: a random pick that takes the
// first eligible pieces, a kind change that applies at once, and a cleared special that simply
// leaves the board.
class PreVictoryAnimationTest : public TargetsFixture {
protected:
    void SetUp() override {
        TargetsFixture::SetUp();
        NewBoard();
        LevelHooks& hooks = director->hooks;
        hooks.situationEntered = [this](GameSituationManager state) { entered.push_back(state); };
        hooks.changeType = [this](VegetablesCandyItems& piece) {
            ++converted;
            piece.atAMomentType = piece.nextType;
            piece.debugType = piece.nextType;
            piece.nextType = VegetablesItem::NONE;
        };
        hooks.obtainRandomCandy = [this](int count) {
            std::vector<Ref<VegetablesCandyItems>> picked;
            for (VegetablesCandyItems* piece : director->ObtainCandies()) {
                if (piece != nullptr && static_cast<int>(picked.size()) < count &&
                    piece->atAMomentType == VegetablesItem::NONE && piece->nextType == VegetablesItem::NONE &&
                    !piece->breakable) {
                    picked.emplace_back(piece);
                }
            }
            return picked;
        };
        hooks.obtainMoreCandies = [this] {
            std::vector<Ref<VegetablesCandyItems>> specials;
            for (VegetablesCandyItems* piece : director->ObtainCandies()) {
                if (piece != nullptr && piece->atAMomentType != VegetablesItem::NONE) {
                    specials.emplace_back(piece);
                }
            }
            return specials;
        };
        hooks.breakDownUnscored = [this](VegetablesCandyItems& piece) {
            ++fired;
            piece.drum->candyVegItem.Reset();
            world.Destroy(&piece.Object());
        };
        hooks.dropDown = [this] {
            ++turnCycles;
            director->TrawlChunked(false);
        };
    }

    // A board without lines, in play once its appear animation has ended.
    void NewBoard() {
        SetBoard({"0 1 2 3 4", "1 2 3 4 0", "2 3 4 0 1", "3 4 0 1 2", "4 0 1 2 3"});
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return director->GameSituationUpdate() == GameSituationManager::play; }, 3.0));
        director->gameSituation = GameSituationManager::VictoryAnimation;
    }

    int Striped() const {
        int count = 0;
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            count += piece != nullptr && (piece->atAMomentType == VegetablesItem::VERTICAL_STRIPPED ||
                                          piece->atAMomentType == VegetablesItem::HORIZONTAL_STRIPPED)
                         ? 1
                         : 0;
        }
        return count;
    }
    bool Shown(const char* path) const { return world.FindPath(path)->ActiveSelf(); }
    void Start() { director->StartRoutine(director->PreVictoryAnimation(), "PreVictoryAnimation"); }
    bool Won(double seconds = 60.0) {
        return frontEnd.RunUntil(
            [&] { return director->GameSituationUpdate() == GameSituationManager::Victory; }, seconds);
    }

    std::vector<GameSituationManager> entered;
    int fired = 0;
    int converted = 0;
    int turnCycles = 0;
};

TEST_F(PreVictoryAnimationTest, TwentyMovesLeftConvertFifteenPiecesAndLeaveFive) {
    director->moveLimitationType = MoveAndTimeLimit::MOVES;
    director->moveLimitation = 20;
    Start();
    EXPECT_TRUE(Shown(Level_Director::kCompleteLabel));
    frontEnd.RunFor(1.05);
    EXPECT_EQ(Striped(), 1); // the first piece turns once the banner has stood for a second
    EXPECT_EQ(director->moveLimitation, 19);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Striped() == 15; }, 10.0));
    EXPECT_EQ(director->moveLimitation, 5);
    EXPECT_EQ(fired, 0);

    ASSERT_TRUE(Won());
    EXPECT_EQ(director->moveLimitation, 5);
    EXPECT_EQ(fired, 15); // every special fired, one turn cycle each
    EXPECT_EQ(turnCycles, 15);
    EXPECT_EQ(Striped(), 0);
    EXPECT_FALSE(Shown(Level_Director::kCompleteLabel));
    EXPECT_FALSE(Shown(Level_Director::kPreCompleteBanner));
    EXPECT_EQ(Played(&AuralSound::done, 0), 1);
    EXPECT_EQ(entered, (std::vector<GameSituationManager>{GameSituationManager::Victory}));
}

TEST_F(PreVictoryAnimationTest, ConvertedCountFollowsTheLimitKindAndThePiecesAvailable) {
    struct Case {
        MoveAndTimeLimit kind;
        int left;
        int plainPieces;
        int converted;
        int leftAfter;
    };
    const Case cases[] = {
        {MoveAndTimeLimit::MOVES, 3, 25, 3, 0},  {MoveAndTimeLimit::MOVES, 0, 25, 0, 0},
        {MoveAndTimeLimit::TIME, 45, 25, 8, 45}, {MoveAndTimeLimit::TIME, 2, 25, 8, 2},
        {MoveAndTimeLimit::MOVES, 12, 4, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        NewBoard();
        entered.clear();
        int plain = 25;
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece != nullptr && plain > c.plainPieces) {
                ApplyToken(*piece, "0p");
                --plain;
            }
        }
        director->moveLimitationType = c.kind;
        director->moveLimitation = c.left;
        int packages = 25 - c.plainPieces;
        fired = 0;
        converted = 0;
        Start();
        ASSERT_TRUE(Won());
        EXPECT_EQ(converted, c.converted);
        EXPECT_EQ(director->moveLimitation, c.leftAfter);
        EXPECT_EQ(fired, c.converted + packages);
    }
}

TEST_F(PreVictoryAnimationTest, VictoryReachedByOtherMeansEndsTheFiringAndIsNotEnteredAgain) {
    director->moveLimitation = 2;
    director->hooks.obtainRandomCandy = [this](int) {
        director->gameSituation = GameSituationManager::Victory;
        return std::vector<Ref<VegetablesCandyItems>>{};
    };
    ApplyToken(*PieceAt(0, 0), "0p");
    Start();
    frontEnd.RunFor(10.0);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(entered.empty());
    EXPECT_FALSE(Shown(Level_Director::kPreCompleteBanner));
    EXPECT_FALSE(director->IsRoutineRunning("PreVictoryAnimation"));
}

} // namespace
} // namespace qf
