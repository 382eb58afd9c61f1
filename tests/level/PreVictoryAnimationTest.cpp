#include "level/TargetsFixture.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The bonus phase on a real board with the real turn cycle: conversions, the firing of every special
// and the entry into Victory.
class PreVictoryAnimationTest : public TargetsFixture {
protected:
    void SetUp() override {
        TargetsFixture::SetUp();
        NewBoard();
        director->hooks.situationEntered = [this](GameSituationManager state) { entered.push_back(state); };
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

    int Specials() const { return static_cast<int>(director->ObtainMoreCandies().size()); }

    std::vector<GameSituationManager> entered;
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

    ASSERT_TRUE(Won());
    EXPECT_EQ(director->moveLimitation, 5);
    EXPECT_EQ(Specials(), 0); // every special fired, cascades' specials included
    EXPECT_GT(Level_Director::resultScore, 0);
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
                ApplyToken(*piece, std::to_string(piece->COLOR) + "p"); // own colour: still no line
                --plain;
            }
        }
        director->moveLimitationType = c.kind;
        director->moveLimitation = c.left;
        Start();
        // Conversions take 1 s of banner and 0.5 s each; the firing starts 0.3 s after the last.
        frontEnd.RunFor(1.0 + 0.5 * c.converted + 0.1);
        EXPECT_EQ(Striped(), c.converted);
        ASSERT_TRUE(Won());
        EXPECT_EQ(director->moveLimitation, c.leftAfter);
        EXPECT_EQ(Specials(), 0);
    }
}

TEST_F(PreVictoryAnimationTest, VictoryReachedByOtherMeansEndsTheFiringAndIsNotEnteredAgain) {
    // No plain piece is left to convert: the random pick itself enters Victory.
    for (VegetablesCandyItems* piece : director->ObtainCandies()) {
        if (piece != nullptr) {
            ApplyToken(*piece, std::to_string(piece->COLOR) + "p"); // own colour: still no line
        }
    }
    director->moveLimitation = 2;
    Start();
    frontEnd.RunFor(10.0);
    EXPECT_EQ(Specials(), 25); // nothing fired
    EXPECT_EQ(entered, (std::vector<GameSituationManager>{GameSituationManager::Victory}));
    EXPECT_FALSE(Shown(Level_Director::kPreCompleteBanner));
    EXPECT_FALSE(director->IsRoutineRunning("PreVictoryAnimation"));
}

} // namespace
} // namespace qf
