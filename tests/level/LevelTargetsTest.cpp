/*
 * Checks which cleared objects count towards which level target, and how ingredients leave the
 * board. Boards come from the fixture, either built from a level text or set directly from tokens,
 * and the tests then adjust pieces and targets by hand. A single object goes to a target's
 * SetOff_GTLC, or to the director's ScanReceivedAim, which offers it to the open targets.
 * Ingredients are told apart by the picture name on their sprite, so tests set that name before
 * counting or scanning.
 */
#include "level/TargetsFixture.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class LevelTargetsTest : public TargetsFixture {};

TEST_F(LevelTargetsTest, EachKindCountsOnlyWhatItAsksFor) {
    Build(91, LevelText({"0 1 2", "20 3 4"}));
    ASSERT_TRUE(Settle());
    VegetablesCandyItems* corn = PieceAt(0, 0);
    ApplyToken(*corn, "2");
    // Same colour as the plain corn but striped; a colour target has to count both.
    VegetablesCandyItems* stripedCorn = PieceAt(1, 0);
    ApplyToken(*stripedCorn, "2h");
    VegetablesCandyItems* broccoli = PieceAt(2, 0);
    ApplyToken(*broccoli, "3");
    VegetablesCandyItems* ingredient = PieceAt(1, 1);
    ApplyToken(*ingredient, "I");
    ingredient->spriteDisplay->picture = "ingredient_1";
    Drums* chunkCell = director->ObtainDrum(0, 1, false);
    // The token 20 at column 0, row 1 gives a cell with one chunk layer, whose object stands for a
    // cleared chunk below.
    ASSERT_EQ(chunkCell->chunk.size(), 1u);
    SceneObject& layer = *chunkCell->chunk[0];

    struct Case {
        TargetObject_GTLC target;
        std::vector<SceneObject*> counted;
        std::vector<SceneObject*> ignored;
    };
    const Case cases[] = {
        {Target(Aim::RECEIVEVEGETABLES, 9, 2),
         {&corn->Object(), &stripedCorn->Object()},
         {&broccoli->Object(), &ingredient->Object(), &layer}},
        {Target(Aim::INGREDIENT, 9, 0, "ingredient_1"), {&ingredient->Object()}, {&corn->Object(), &layer}},
        {Target(Aim::INGREDIENT, 9, 0, "ingredient_2"), {}, {&ingredient->Object()}},
        {Target(Aim::CHUNKS, 9), {&layer}, {&corn->Object(), &ingredient->Object()}},
    };
    for (const Case& c : cases) {
        // Works on a copy because SetOff_GTLC changes the count and the table is const.
        TargetObject_GTLC target = c.target;
        for (SceneObject* item : c.counted) {
            // The result tells whether the item was counted. Two counted pieces out of 9 leave
            // GetCount_GTLC at 7.
            EXPECT_TRUE(target.SetOff_GTLC(*item, 1)) << item->Name();
        }
        for (SceneObject* item : c.ignored) {
            EXPECT_FALSE(target.SetOff_GTLC(*item, 1)) << item->Name();
        }
        EXPECT_EQ(target.countCollected_GTLC, static_cast<int>(c.counted.size()));
        EXPECT_EQ(target.GetCount_GTLC(), 9 - static_cast<int>(c.counted.size()));
    }

    TargetObject_GTLC score = Target(Aim::SCORE, 500);
    Level_Director::resultScore = 730;
    // A score target takes no item and returns false, yet the call copies the current resultScore
    // into its count. What remains is 500 - 730 = -230: it is not cut off at zero, so code that
    // shows it must expect negative values.
    EXPECT_FALSE(score.SetOff_GTLC(corn->Object(), 1));
    EXPECT_EQ(score.countCollected_GTLC, 730);
    EXPECT_TRUE(score.Done_GTLC());
    EXPECT_EQ(score.GetCount_GTLC(), -230);
}

TEST_F(LevelTargetsTest, DoneTargetsAreSkippedAndEveryOpenTargetIsOffered) {
    SetBoard({"2 2 2h 2", "3 3 3 4"});
    director->aimObject = {Target(Aim::RECEIVEVEGETABLES, 2, 2), Target(Aim::RECEIVEVEGETABLES, 5, 2),
                           Target(Aim::RECEIVEVEGETABLES, 3, 3)};
    // The first two pieces complete the first target, so the striped one and the last one pass it
    // by. The second target is still open at 4 of 5 and gets all four, which shows that a piece is
    // not used up by the first match.
    for (int col = 0; col < 4; ++col) {
        director->ScanReceivedAim(PieceAt(col, 0)->Object());
    }
    EXPECT_EQ(director->aimObject[0].countCollected_GTLC, 2); // done after two, later ones skipped
    EXPECT_TRUE(director->aimObject[0].Done_GTLC());
    EXPECT_EQ(director->aimObject[1].countCollected_GTLC, 4);
    EXPECT_EQ(director->aimObject[2].countCollected_GTLC, 0);
}

TEST_F(LevelTargetsTest, ADoubleChunkCellCountsTwo) {
    Build(92, LevelText({"50 10", "10 20"}));
    ASSERT_TRUE(Settle());
    director->aimObject = {Target(Aim::CHUNKS, 3)};
    Drums* doubled = director->ObtainDrum(0, 0, false);
    ASSERT_EQ(doubled->chunk.size(), 2u);
    // The token 50 creates two layer objects, and each is reported on its own. With 3 asked for,
    // one remains, which is the single layer of the 20 cell.
    for (const auto& layer : doubled->chunk) {
        director->ScanReceivedAim(*layer);
    }
    EXPECT_EQ(director->aimObject[0].countCollected_GTLC, 2);
    EXPECT_EQ(director->aimObject[0].GetCount_GTLC(), 1);
}

TEST_F(LevelTargetsTest, IngredientsLeaveFromTheLowestNonHoleCellOfTheirColumnOnce) {
    SetBoard({"0 1 2 I", "3 I 4 5", "I # 5 1"});
    director->aimObject = {Target(Aim::INGREDIENT, 3, 0, "ingredient_1")};
    // In column a the ingredient is on the last row. In column b it is on row 1, above a hole, so
    // it is the lowest real cell. In column d it is on the top row with pieces below and must
    // stay.
    for (auto [col, row] : {std::pair{0, 2}, {1, 1}, {3, 0}}) {
        PieceAt(col, row)->spriteDisplay->picture = "ingredient_1";
    }
    director->ScanIngrediants();
    director->ScanIngrediants(); // a second pass before clearing lists nothing twice
    std::vector<Ref<VegetablesCandyItems>> leaving = director->breakDownInAnyCase;
    EXPECT_EQ(Names(leaving), "a2 b1");
    // The turn cycle clears them and reports each to the targets.
    for (const auto& piece : leaving) {
        director->hooks.scanReceivedAim(*piece);
    }
    // Two of the three ingredients asked for have left, so one remains.
    EXPECT_EQ(director->aimObject[0].GetCount_GTLC(), 1);
}

TEST_F(LevelTargetsTest, TheExitMarkerHangsUnderEveryBottomCellOfAnIngredientLevelOnly) {
    auto markers = [&] {
        std::vector<std::string> cells;
        for (int row = 0; row < director->mostRows; ++row) {
            // Goes row by row, so the names come out from left to right within a row. The lambda
            // asks the director afresh on each call and thus sees the board built last.
            for (int col = 0; col < director->mostColumns; ++col) {
                SceneObject* marker =
                    director->ObtainDrum(col, row, false)->Object().Find("Quillfen_arrow_ingredients");
                if (marker != nullptr) {
                    EXPECT_NEAR(marker->localPosition.y, -0.8f, 1e-6f);
                    cells.push_back(CellName(col, row));
                }
            }
        }
        return cells;
    };
    std::string text = LevelText({"0 1 2", "3 4 5", "0 # 2"});
    std::string ingredientLevel = text;
    // Overwrites the first six characters, so it relies on the text from LevelText starting with a
    // MODE line of that length. MODE has to come before COLLECT ITEMS, which files its ids by the
    // kind in force.
    ingredientLevel.replace(0, 6, "MODE 2");
    Build(93, ingredientLevel + "COLLECT ITEMS 0/2\n");
    // Every column gets a marker on the last row, b2 included although its token is #. One
    // ingredient in the second slot is enough.
    EXPECT_EQ(markers(), (std::vector<std::string>{"a2", "b2", "c2"}));

    // An ingredient level that asks for no ingredient gets no markers, and neither does the
    // unchanged text built next.
    Build(94, ingredientLevel + "COLLECT ITEMS 0/0\n");
    EXPECT_TRUE(markers().empty());
    Build(95, text);
    EXPECT_TRUE(markers().empty());
}

TEST_F(LevelTargetsTest, IngredientCountSeesActivePicturesOnly) {
    SetBoard({"0 1 I", "I 4 5"});
    PieceAt(2, 0)->spriteDisplay->picture = "ingredient_2";
    PieceAt(0, 1)->spriteDisplay->picture = "ingredient_2";
    EXPECT_EQ(director->ObtainIngrCount("ingredient_2"), 2);
    // Hides only the sprite's object; the piece stays on the board but drops out of the count.
    PieceAt(0, 1)->spriteDisplay->Object().SetActive(false);
    EXPECT_EQ(director->ObtainIngrCount("ingredient_2"), 1);
    EXPECT_EQ(director->ObtainIngrCount("ingredient_1"), 0);
}

} // namespace
} // namespace qf
