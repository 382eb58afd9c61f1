/*
 * Checks what a single piece settles for itself: the colour it draws, whether it becomes an
 * ingredient or carries a time token, how it takes on a pending or edited kind, and how it
 * breathes once shown. SetBoard, Build or a packed level supplies the cells; a test then sets up
 * the director, a cell or the piece, and calls the piece directly or runs frames so that it acts.
 * Where chance decides, the draw is repeated and the whole set of outcomes or their total is
 * checked.
 */
#include "level/BoardFixture.h"
#include "platform/Animator.h"

#include <set>

namespace qf {
namespace {

using VegetablesCandyItemsTest = BoardFixture;

// One draw to test: the piece at col, row is recoloured with except as the forbidden colour, and
// allowed is the exact set of colours that must turn up, out of 0 to colours - 1.
struct ColourCase {
    const char* name;
    int colours;
    std::vector<std::string> board;
    int col, row, except;
    std::vector<std::pair<int, int>> wired;  // cells made wire cells (pieces may not leave)
    std::vector<std::pair<int, int>> closed; // cells made blocks (pieces may not enter)
    std::set<int> allowed;
};

TEST_F(VegetablesCandyItemsTest, ColourAvoidsTheNeighboursTheRulesName) {
    // In the first case the left, right and lower neighbours hold 1, 2 and 3 and except is 0, so
    // only 4 of the five colours remains. The piece above does not count: in the second case it is
    // 0, and 0 is still allowed. In the last case four colours are all excluded, so the limits
    // give way and even except may be drawn.
    const std::vector<ColourCase> cases = {
        {"left, right and lower", 5, {"0 0 0 0", "0 1 0 2", "0 0 3 0"}, 2, 1, 0, {}, {}, {4}},
        {"column 1 ignores its left", 5, {"0 0 0 0", "4 0 1 0", "0 2 0 0"}, 1, 1, 3, {}, {}, {0, 4}},
        {"last column has no right", 5, {"0 0 0 0", "0 0 1 0", "0 0 0 2"}, 3, 1, 3, {}, {}, {0, 4}},
        {"bottom row has no lower", 5, {"0 0 0 0", "0 0 0 0", "0 1 0 2"}, 2, 2, 3, {}, {}, {0, 4}},
        {"empty neighbours do not restrict",
         5,
         {"0 0 0 0", "0 . 0 .", "0 0 . 0"},
         2,
         1,
         0,
         {},
         {},
         {1, 2, 3, 4}},
        {"caged right and lower do not restrict",
         5,
         {"0 0 0 0", "0 1 0 2", "0 0 3 0"},
         2,
         1,
         0,
         {{3, 1}, {2, 2}},
         {},
         {2, 3, 4}},
        {"a closed left does not restrict",
         5,
         {"0 0 0 0", "0 1 0 2", "0 0 3 0"},
         2,
         1,
         0,
         {},
         {{1, 1}},
         {1, 4}},
        {"everything excluded: any colour",
         4,
         {"0 0 0 0", "0 1 0 2", "0 0 3 0"},
         2,
         1,
         0,
         {},
         {},
         {0, 1, 2, 3}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetBoard(test.board);
        director->colourLimitetion = test.colours;
        // Only the cell type changes here; the pieces keep their colours. That is why 2 and 3
        // become allowed again when the right and lower cells are wired, and 1 when the left one
        // is closed.
        for (auto [c, r] : test.wired) {
            director->ObtainDrum(c, r, false)->typeOrder = DrumTypeOrder::WIRECHUNK;
        }
        for (auto [c, r] : test.closed) {
            director->ObtainDrum(c, r, false)->typeOrder = DrumTypeOrder::STIFFCHUNK;
        }
        VegetablesCandyItems* piece = PieceAt(test.col, test.row);
        std::set<int> seen;
        // The sets must match exactly, so each allowed colour has to show up at least once. If
        // four colours are equally likely, 60 draws miss one of them with a chance of about 4 x
        // 0.75^60, or one in eight million.
        for (int i = 0; i < 60; ++i) {
            piece->GenerateVegetablesColour(test.except, false);
            seen.insert(piece->COLOR);
            EXPECT_EQ(piece->ShownPicture(), "piece_" + std::to_string(piece->COLOR));
        }
        EXPECT_EQ(seen, test.allowed);
    }
}

TEST_F(VegetablesCandyItemsTest, PendingKindKeepsTheGivenColourAndShowsTheSpecialPicture) {
    struct KindCase {
        VegetablesItem kind;
        const char* picture;
    };
    const std::vector<KindCase> cases = {{VegetablesItem::VERTICAL_STRIPPED, "piece_3_vstripe"},
                                         {VegetablesItem::HORIZONTAL_STRIPPED, "piece_3_hstripe"},
                                         {VegetablesItem::PACKAGE, "piece_3_package"},
                                         {VegetablesItem::BOMB, "bomb"}};
    Build(80, "MODE 2\nSIZE 3/3\nLIMIT 1/1\nCOLOR LIMIT 5\nSTARS 1/2/3\n10 10 10\n10 10 10\n10 10 10\n");
    ASSERT_TRUE(Settle());
    // An ingredient target with nine wanted and none collected is left open, so the checks below
    // also show that a pending kind wins over becoming an ingredient.
    director->aimObject = {{Aim::INGREDIENT, "ingredient_1", 0, 9, 0, 0}};
    int falls = 0;
    director->hooks.startFall = [&](VegetablesCandyItems&) { ++falls; };
    for (const auto& test : cases) {
        Drums* cell = director->ObtainDrum(1, 1, false);
        // The old piece is destroyed and the cell's reference to it cleared, so that
        // GetCandyVegItem(true) has an empty cell to fill.
        world.Destroy(&cell->Piece()->Object());
        cell->candyVegItem.Reset();
        VegetablesCandyItems* piece = cell->GetCandyVegItem(true);
        ASSERT_NE(piece, nullptr);
        // Kind and colour must both be set before the first frame, because that is when the piece
        // takes them on and puts nextType back to NONE. A bomb keeps colour 3 as well, though its
        // picture does not show it.
        piece->nextType = test.kind;
        piece->SetColour(3);
        frontEnd.Step();
        EXPECT_EQ(piece->COLOR, 3);
        EXPECT_EQ(piece->atAMomentType, test.kind);
        EXPECT_EQ(piece->DebugType(), test.kind);
        EXPECT_EQ(piece->nextType, VegetablesItem::NONE);
        EXPECT_EQ(piece->ShownPicture(), test.picture);
        EXPECT_FALSE(piece->dropDown);
        EXPECT_EQ(piece->Object().localPosition, (cell->Object().localPosition + Vec3{0, 0, -0.2f}));
        EXPECT_EQ(piece->Object().Find("Quillfen_5sec"), nullptr);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(piece->Object().Name().rfind("item ", 0), 0u);
    }
    EXPECT_EQ(falls, 0);
}

TEST_F(VegetablesCandyItemsTest, NewPiecesBecomeIngredientsOfTheFirstOpenTargetUpToItsCount) {
    Build(81, "MODE 2\nSIZE 4/4\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 1/2/3\n10 10 10 10\n10 10 10 10\n10 10 10 "
              "10\n10 10 10 10\n");
    ASSERT_TRUE(Settle());
    // Counts the ingredients showing one icon, but checks colour, name and place for all of them.
    // The bottom row is ruled out: with four rows, row + 1 < 4 leaves rows 0 to 2.
    auto ingredients = [&](const char* icon) {
        int count = 0;
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece != nullptr && piece->atAMomentType == VegetablesItem::INGREDIENT) {
                EXPECT_EQ(piece->COLOR, kIngredientColour);
                EXPECT_EQ(piece->Object().Name(), "ingredient_1000");
                EXPECT_LT(piece->drum->row + 1, director->mostRows);
                count += piece->ShownPicture() == icon ? 1 : 0;
            }
        }
        return count;
    };
    // Redraws plain pieces only, so ingredients made by an earlier pass stay on the board and
    // count towards the target in the next one.
    auto recolourAll = [&](bool onlyNONEType) {
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece != nullptr && piece->atAMomentType == VegetablesItem::NONE) {
                piece->GenerateVegetablesColour(-1, onlyNONEType);
            }
        }
    };
    // The level's own fill already made them (one move left: every draw is 0); drop those first.
    for (VegetablesCandyItems* piece : director->ObtainCandies()) {
        ApplyToken(*piece, "1");
    }
    // The first target wants two and has two; the second wants three and has none. Twelve cells
    // lie above the bottom row, so it is the count of three that stops the second target, not a
    // lack of room.
    director->aimObject = {{Aim::INGREDIENT, "ingredient_1", 0, 2, 2, 0},
                           {Aim::INGREDIENT, "ingredient_2", 0, 3, 0, 0}};
    recolourAll(true);
    EXPECT_EQ(ingredients("ingredient_1") + ingredients("ingredient_2"), 0);
    recolourAll(false);
    EXPECT_EQ(ingredients("ingredient_1"), 0); // that target is done
    EXPECT_EQ(ingredients("ingredient_2"), 3);
    recolourAll(false);
    EXPECT_EQ(ingredients("ingredient_2"), 3); // its count is on the board
    for (int c = 0; c < 4; ++c) {
        EXPECT_NE(PieceAt(c, 3)->atAMomentType, VegetablesItem::INGREDIENT);
    }
}

TEST_F(VegetablesCandyItemsTest, TimeTokensAppearOnlyInTimeLevels) {
    auto tokens = [&] {
        int count = 0;
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            if (piece != nullptr) {
                if (SceneObject* token = piece->Object().Find("Quillfen_5sec")) {
                    ++count;
                    EXPECT_FLOAT_EQ(token->localScale.x, 2.0f);
                }
            }
        }
        return count;
    };
    int timed = 0;
    // Tokens come by chance, so one load may have none; only the total over four seeds has to be
    // above zero. Level 1 is loaded into the same world after each timed level, so a token left
    // over from it would be counted too.
    for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
        world.Rng().Seed(seed);
        ASSERT_TRUE(director->PackDataFromLocal(5));
        ASSERT_EQ(director->moveLimitationType, MoveAndTimeLimit::TIME);
        director->PrepareBoard();
        director->LevelInstantiate();
        ASSERT_TRUE(Settle());
        timed += tokens();
        ASSERT_TRUE(director->PackDataFromLocal(1));
        director->PrepareBoard();
        director->LevelInstantiate();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(tokens(), 0);
    }
    EXPECT_GT(timed, 0);
}

TEST_F(VegetablesCandyItemsTest, AppearCallbackStartsTheBreathingAndPackagesRaiseTheirIdleFlag) {
    SetBoard({"0 1 2", "1 2 0", "2 0 1"});
    VegetablesCandyItems* piece = PieceAt(1, 1);
    EXPECT_FALSE(piece->showed);
    frontEnd.RunFor(0.3); // the appear clip
    EXPECT_TRUE(piece->showed);
    const float startX = 0.6f; // the scale the piece was made with
    EXPECT_LE(piece->xScale, startX);
    float lowest = startX;
    // The breathing may shrink the piece from 0.6 to about 0.55 but never enlarge it. The lowest
    // width is kept because a piece that stood still would pass both range checks; it has to drop
    // below 0.59.
    for (int i = 0; i < 240; ++i) {
        frontEnd.Step();
        lowest = std::min(lowest, piece->Object().localScale.x);
        EXPECT_GE(piece->Object().localScale.x, startX - 0.05f - 0.01f);
        EXPECT_LE(piece->Object().localScale.x, startX + 1e-4f);
    }
    EXPECT_LT(lowest, startX - 0.01f);
    // The kind and its debug copy are set together so that they agree, and the callback is then
    // called by hand, since the appear clip has already played. The flag must be up at once,
    // without another frame.
    piece->atAMomentType = VegetablesItem::PACKAGE;
    piece->DebugType(VegetablesItem::PACKAGE);
    piece->SetShowedAppeared();
    EXPECT_TRUE(piece->animator->GetBool("Candy_Animation_package_idle"));
}

TEST_F(VegetablesCandyItemsTest, EditingTheDebugKindChangesThePieceButNotAnIngredient) {
    SetBoard({"0 1 2", "1 I 0", "2 0 1"});
    PieceAt(0, 0)->DebugType(VegetablesItem::PACKAGE);
    PieceAt(1, 1)->DebugType(VegetablesItem::BOMB);
    // Gives the edits half a second of frames to take effect, so the ingredient is shown to hold
    // its kind and colour over time and not just at the moment of the edit.
    frontEnd.RunFor(0.5);
    EXPECT_EQ(PieceAt(0, 0)->atAMomentType, VegetablesItem::PACKAGE);
    EXPECT_EQ(PieceAt(0, 0)->ShownPicture(), "piece_0_package");
    EXPECT_EQ(PieceAt(1, 1)->atAMomentType, VegetablesItem::INGREDIENT);
    EXPECT_EQ(PieceAt(1, 1)->COLOR, kIngredientColour);
}

} // namespace
} // namespace qf
