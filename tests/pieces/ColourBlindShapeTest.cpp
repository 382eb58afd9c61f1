/*
 * Checks when a piece's colour-blind shape comes into being: not while the setting is off, then
 * for coloured pieces but not for a colour bomb or an ingredient, and kept but hidden once the
 * setting is off again. The one test changes the preference and runs a frame before each look, so
 * that the pieces have had a step in which to act on it.
 */
#include "pieces/ColourBlindShape.h"

#include "level/BoardFixture.h"
#include "media/ComfortOptions.h"

namespace qf {
namespace {

using ColourBlindShapeTest = BoardFixture;

int ShapesBuilt(World& world) {
    int built = 0;
    // A hidden shape counts as well, because Find also returns inactive objects.
    for (SceneObject* object : world.FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
        built += object->Find("Sprite/Shape") != nullptr ? 1 : 0;
    }
    return built;
}

// The shape object is built on a piece's first need of it, where the template used to carry it, and
// then shows and hides with the setting and the piece's kind as it did.
TEST_F(ColourBlindShapeTest, TheShapeIsBuiltOnlyOnceAPieceHasOneToShow) {
    SetBoard({"0 1 2", "3 4 B", "1 I 0"});
    frontEnd.Step();
    EXPECT_EQ(ShapesBuilt(world), 0) << "no piece builds a shape while the setting is off";

    ComfortOptions::Set(world.Prefs(), ComfortOptions::kColourBlindKey, true);
    frontEnd.Step();
    for (const auto& [col, row, shown] :
         std::vector<std::tuple<int, int, bool>>{{0, 0, true}, {1, 1, true}, {2, 1, false}, {1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
        VegetablesCandyItems* piece = director->ObtainDrum(col, row, false)->Piece();
        ASSERT_NE(piece, nullptr);
        auto* marker = piece->Object().GetComponent<ColourBlindShape>();
        SceneObject* shape = piece->Object().Find("Sprite/Shape");
        if (!shown) {
            EXPECT_EQ(shape, nullptr) << "a colour bomb or an ingredient has no shape to show";
            EXPECT_EQ(marker->ShownShape(), -1);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(marker->shape.Get(), shape);
        EXPECT_TRUE(shape->ActiveInHierarchy());
        EXPECT_EQ(shape->localPosition, (Vec3{0.36f, -0.36f, -0.01f}));
        EXPECT_EQ(shape->GetComponent<Sprite>()->picture, "shape_colour_" + std::to_string(piece->COLOR));
    }

    ComfortOptions::Set(world.Prefs(), ComfortOptions::kColourBlindKey, false);
    frontEnd.Step();
    VegetablesCandyItems* piece = director->ObtainDrum(0, 0, false)->Piece();
    SceneObject* shape = piece->Object().Find("Sprite/Shape");
    ASSERT_NE(shape, nullptr) << "a built shape stays with its piece";
    EXPECT_FALSE(shape->ActiveInHierarchy());
    // Switching the setting off must leave the one built shape under Sprite, with no second object
    // beside it.
    EXPECT_EQ(piece->Object().Find("Sprite")->ChildCount(), 1u);
}

} // namespace
} // namespace qf
