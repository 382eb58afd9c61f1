#include "level/BoardFixture.h"
#include "platform/DrawList.h"

namespace qf {
namespace {

using BoardMaskTest = BoardFixture;

constexpr float kHalfCell = 0.41f;
constexpr float kFrame = 0.08f;

enum class Kind { Piece, Cell, Outline, Other };

Kind KindOf(const DrawItem& item) {
    if (item.sprite == nullptr) {
        return Kind::Other;
    }
    const SceneObject& object = item.sprite->Object();
    if (object.Parent() != nullptr && object.Parent()->Tag() == VegetablesCandyItems::kGroupTag) {
        return Kind::Piece;
    }
    if (object.Name() == "Picture") {
        return Kind::Cell;
    }
    return object.Name() == "outline" ? Kind::Outline : Kind::Other;
}

struct MaskCase {
    const char* name;
    std::vector<std::string> rows;
    // The cells whose edges bound the mask: top, left, right, bottom (column, row).
    int topRow, leftCol, rightCol, bottomRow;
};

// The pieces draw only inside the board: the mask's top is the top row's edge, its other sides the
// outer cells' edges with the frame. Cells and the frame itself are never cut.
TEST_F(BoardMaskTest, PiecesAreClippedToTheBoardAndTheCellsAndFrameAreNot) {
    const std::vector<MaskCase> cases = {
        {"a full board", {"0 1 2 3", "1 2 3 0", "2 3 0 1"}, 0, 0, 3, 2},
        {"the top corners cut", {"# 1 2 #", "1 2 3 0", "2 3 0 1"}, 0, 0, 3, 2},
        {"the whole top row and a side cut", {"# # # #", "# 2 3 0", "# 3 0 1"}, 1, 1, 3, 2},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(c.rows);
        const float top =
            director->ObtainDrum(c.rightCol, c.topRow, false)->Object().WorldPosition().y + kHalfCell;
        const float left = director->ObtainDrum(c.leftCol, c.bottomRow, false)->Object().WorldPosition().x -
                           kHalfCell - kFrame;
        const float right = director->ObtainDrum(c.rightCol, c.bottomRow, false)->Object().WorldPosition().x +
                            kHalfCell + kFrame;
        const float bottom =
            director->ObtainDrum(c.rightCol, c.bottomRow, false)->Object().WorldPosition().y - kHalfCell -
            kFrame;

        DrawList list;
        list.Build(world);
        int pieces = 0;
        int cells = 0;
        int outlines = 0;
        for (const DrawItem& item : list.Items()) {
            switch (KindOf(item)) {
            case Kind::Piece:
                ++pieces;
                ASSERT_TRUE(item.clipped);
                EXPECT_NEAR(item.clipMax.y, top, 1e-4f);
                EXPECT_NEAR(item.clipMin.x, left, 1e-4f);
                EXPECT_NEAR(item.clipMax.x, right, 1e-4f);
                EXPECT_NEAR(item.clipMin.y, bottom, 1e-4f);
                break;
            case Kind::Cell:
                ++cells;
                EXPECT_FALSE(item.clipped);
                break;
            case Kind::Outline:
                ++outlines;
                EXPECT_FALSE(item.clipped);
                break;
            case Kind::Other:
                break;
            }
        }
        EXPECT_GT(pieces, 5);
        EXPECT_GT(cells, 5);
        EXPECT_GT(outlines, 5);
    }
}

// A refill's piece starts three units above its cell, wholly above the mask, and is seen only once it
// crosses the top edge; a striped piece's beam is cut to the same box.
TEST_F(BoardMaskTest, ARefillPieceAboveTheBoardAndABeamAreCutByTheMask) {
    SetBoard({"0 1 2 3", "1 2 3 0", "2 3 0 1"});
    Drums* cell = director->ObtainDrum(1, 0, false);
    ASSERT_NE(cell, nullptr);
    world.Destroy(&cell->Piece()->Object());
    cell->candyVegItem.Reset();
    VegetablesCandyItems* fresh = cell->GetCandyVegItem(true);
    ASSERT_NE(fresh, nullptr);
    director->StrippdDisplay(director->ObtainDrum(2, 1, false)->Piece()->Object(), false);

    DrawList list;
    list.Build(world);
    bool sawFresh = false;
    bool sawBeam = false;
    for (const DrawItem& item : list.Items()) {
        if (item.sprite == nullptr) {
            continue;
        }
        const SceneObject& object = item.sprite->Object();
        if (object.Parent() == &fresh->Object()) {
            sawFresh = true;
            ASSERT_TRUE(item.clipped);
            EXPECT_GT(item.position.y - std::fabs(item.size.y) * 0.5f, item.clipMax.y);
        }
        if (item.sprite->picture == "fx_stripe_beam") {
            sawBeam = true;
            ASSERT_TRUE(item.clipped);
            // A column beam, turned upright, reaches past the board both ways and is cut to it.
            EXPECT_NEAR(item.clipMax.y, cell->Object().WorldPosition().y + kHalfCell, 1e-4f);
            EXPECT_LT(item.clipMin.y, item.position.y - 0.82f);
        }
    }
    EXPECT_TRUE(sawFresh);
    EXPECT_TRUE(sawBeam);
}

} // namespace
} // namespace qf
