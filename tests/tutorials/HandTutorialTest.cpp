// The first level's hand tutorial on the real play scene: it shows the hint engine's move with the
// rest of the board dimmed, the hand slides again and again until the first touch, and it never
// comes back in that scene; other levels never show it.

#include "hints/AutomaticTechnology.h"
#include "level/Drums.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"
#include "tutorials/LessonTutorialDirector.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qf {

class HandTutorialTest : public FlowFixture {
protected:
    static constexpr const char* kOverlay = "Level/AnimationLesson";
    static constexpr const char* kHand = "Level/AnimationLesson/Hand";
    static constexpr int kDimOrder = 3;

    LessonTutorialDirector* Tutorial() const { return LessonTutorialDirector::tutorialInstance.Get(); }
    AutomaticTechnology* Hints() const { return AutomaticTechnology::THISAI.Get(); }
    static int PieceOrder(const VegetablesCandyItems& piece) { return piece.spriteDisplay->sortingOrder; }
    static int CellOrder(const VegetablesCandyItems& piece) {
        return piece.drum->Object().Find("Picture")->GetComponent<Sprite>()->sortingOrder;
    }
    std::vector<VegetablesCandyItems*> AllPieces() const {
        std::vector<VegetablesCandyItems*> pieces;
        for (int row = 0; row < Director()->mostRows; ++row) {
            for (int col = 0; col < Director()->mostColumns; ++col) {
                Drums* cell = Director()->ObtainDrum(col, row, false);
                if (cell != nullptr && cell->Piece() != nullptr) {
                    pieces.push_back(cell->Piece());
                }
            }
        }
        return pieces;
    }
    void StartLevel(int n) {
        ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(n));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    }
    bool WaitForTutorial(double seconds = 4.0) {
        return frontEnd.RunUntil([&] { return Shown(kOverlay); }, seconds);
    }
};

TEST_F(HandTutorialTest, OnLevelOneItShowsTheHintMoveOverADimmedBoardUntilTheFirstTouchAndNeverAgain) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_FALSE(Shown(kOverlay));
    ASSERT_TRUE(WaitForTutorial());

    // Exactly the hint engine's move, its three pieces and cells above the dimming layer.
    ASSERT_EQ(Hints()->nextMoveVegItem.size(), 3u);
    ASSERT_EQ(Tutorial()->items, Hints()->nextMoveVegItem);
    std::set<const VegetablesCandyItems*> move;
    for (const auto& piece : Tutorial()->items) {
        move.insert(piece.Get());
    }
    int restingPiece = -100;
    for (VegetablesCandyItems* piece : AllPieces()) {
        if (move.count(piece) != 0) {
            EXPECT_EQ(PieceOrder(*piece), 6);
            EXPECT_EQ(CellOrder(*piece), 4);
        } else {
            restingPiece = PieceOrder(*piece);
            EXPECT_LT(PieceOrder(*piece), kDimOrder);
            EXPECT_LT(CellOrder(*piece), kDimOrder);
        }
    }
    // The dimming layer covers every cell of the board.
    const SceneObject* dim = Find("Level/AnimationLesson/Dim");
    const Sprite* dimPicture = dim->GetComponent<Sprite>();
    EXPECT_EQ(dimPicture->sortingOrder, kDimOrder);
    for (VegetablesCandyItems* piece : AllPieces()) {
        const Vec3 at = piece->drum->Object().WorldPosition();
        EXPECT_LE(std::abs(at.x - dim->WorldPosition().x), dimPicture->size.x * 0.5f);
        EXPECT_LE(std::abs(at.y - dim->WorldPosition().y), dimPicture->size.y * 0.5f);
    }

    // The hand slides along the swap's direction from beside the piece to move, and starts over.
    const Vec3 tip = Hints()->tipVegItem->Object().WorldPosition();
    const Vec3 direction = Hints()->vDirection;
    auto along = [&] {
        const Vec3 hand = Find(kHand)->WorldPosition() - tip;
        return hand.x * direction.x + hand.y * direction.y;
    };
    int restarts = 0;
    float previous = along();
    float furthest = previous;
    float nearest = previous;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        frontEnd.RunFor(1.0 / 60.0);
        const float now = along();
        restarts += now < previous - 0.3f ? 1 : 0;
        furthest = std::max(furthest, now);
        nearest = std::min(nearest, now);
        previous = now;
    }
    EXPECT_GE(restarts, 3);
    EXPECT_NEAR(furthest - nearest, 0.82f, 0.05f); // one cell
    EXPECT_TRUE(Shown(kOverlay));

    // The first touch on the board dismisses it and puts the pieces back under the board's order.
    const std::vector<Ref<VegetablesCandyItems>> shown = Tutorial()->items;
    ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
    EXPECT_FALSE(Shown(kOverlay));
    EXPECT_TRUE(Tutorial()->showed_GTMC);
    for (const auto& piece : shown) {
        if (piece) {
            EXPECT_EQ(PieceOrder(*piece), restingPiece);
            EXPECT_LT(CellOrder(*piece), kDimOrder);
        }
    }
    Settle(4.0);
    EXPECT_FALSE(Shown(kOverlay));

    // Level 1 again in the same scene: no tutorial.
    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    EXPECT_FALSE(WaitForTutorial(4.0));
}

TEST_F(HandTutorialTest, ATouchBeforeTheMoveIsFoundMeansNoTutorialAndOtherLevelsNeverShowIt) {
    world.Prefs().SetInt(BeginScript::ObtainLevelKey(1), 1);
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(StartLevel(2));
    EXPECT_FALSE(WaitForTutorial(4.0));
    EXPECT_FALSE(Tutorial()->showed_GTMC);
    EXPECT_FALSE(Hints()->nextMoveVegItem.empty()); // the hint engine did find a move to show

    // Leaving level 2 for level 1: a tap on a piece in its first second keeps the tutorial away.
    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    frontEnd.Tap(AllPieces().front()->Object().WorldPosition());
    EXPECT_TRUE(Tutorial()->showed_GTMC);
    EXPECT_FALSE(WaitForTutorial(4.0));
}

TEST_F(HandTutorialTest, AFreshPlaySceneShowsItAgain) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    ASSERT_TRUE(WaitForTutorial());
    ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
    ASSERT_TRUE(Tutorial()->showed_GTMC);
    // Nothing of the dismissal is kept: the reloaded scene shows it again.
    ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    EXPECT_TRUE(WaitForTutorial());
    EXPECT_EQ(Tutorial()->items, Hints()->nextMoveVegItem);
}

} // namespace qf
