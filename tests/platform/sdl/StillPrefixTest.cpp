/*
 * Pins down how many leading items of a draw list may be kept in a layer, and in which frames that
 * layer must be redrawn. Frame() changes the breathing pieces, builds the list, hashes it with the
 * camera and passes the hashes to one StillPrefix, which carries its knowledge from frame to
 * frame. The tests therefore depend on the order and number of Frame() calls: two warm-up frames
 * bring the plan to four kept cells before something is changed.
 */
#include "platform/sdl/StillPrefix.h"

#include "platform/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

// A row of cells drawn first and pieces drawn over them, as on the board.
class StillPrefixTest : public ::testing::Test {
protected:
    // Four cells at depth 0 and three pieces at -0.2, so a kept count of 4 covers the cells and
    // stops at the first breathing piece.
    StillPrefixTest() {
        for (int i = 0; i < 4; ++i) {
            cells.push_back(Add("Cell" + std::to_string(i), "cell_light", 0.0f, i));
        }
        for (int i = 0; i < 3; ++i) {
            pieces.push_back(Add("Piece" + std::to_string(i), "piece_0", -0.2f, i));
        }
    }
    Sprite* Add(const std::string& name, const char* picture, float z, int column) {
        SceneObject* object = world.CreateObject(name);
        object->localPosition = {static_cast<float>(column), 0.0f, z};
        auto* sprite = object->AddComponent<Sprite>();
        sprite->picture = picture;
        return sprite;
    }
    // One frame: every piece breathes (its scale changes), then the plan for the picture.
    StillPrefix::Plan Frame() {
        // The tick grows with every frame, so a breathing piece's scale does not repeat: 1.01,
        // then 1.02, and so on.
        ++tick;
        for (Sprite* piece : pieces) {
            piece->Object().localScale.y = 1.0f + 0.01f * static_cast<float>(tick);
        }
        list.Build(world);
        StillPrefix::Hash(list, world.GetCamera(), hashes);
        return still.Next(hashes);
    }
    World world;
    DrawList list;
    StillPrefix still;
    std::vector<std::uint64_t> hashes;
    std::vector<Sprite*> cells;
    std::vector<Sprite*> pieces;
    int tick = 0;
};

void ExpectPlan(const StillPrefix::Plan& plan, std::size_t kept, bool rebuild, const char* when) {
    EXPECT_EQ(plan.kept, kept) << when;
    EXPECT_EQ(plan.rebuild, rebuild) << when;
}

TEST_F(StillPrefixTest, KeepsTheStillCellsDrawnOnceWhileThePiecesBreathe) {
    ExpectPlan(Frame(), 0, false, "first frame: nothing is known to be still");
    ExpectPlan(Frame(), 4, true, "second frame: the cells did not change");
    for (int i = 0; i < 5; ++i) {
        ExpectPlan(Frame(), 4, false, "later frames reuse the layer");
    }
}

TEST_F(StillPrefixTest, AChangedItemRedrawsTheLayerWithOnlyTheItemsBeforeIt) {
    struct Case {
        const char* what;
        void (*change)(Sprite& cell);
    };
    const Case cases[] = {
        {"tint", [](Sprite& cell) { cell.color.a = 0.5f; }},
        {"picture", [](Sprite& cell) { cell.picture = "cell_dark"; }},
        {"mirroring", [](Sprite& cell) { cell.flipX = true; }},
        {"position", [](Sprite& cell) { cell.Object().localPosition.y = 0.25f; }},
        {"hidden", [](Sprite& cell) { cell.Object().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tracker makes each case start from a first frame. Earlier changes to cells[2]
        // stay in place, so a new case has to alter something the previous ones left alone.
        still = StillPrefix();
        cells[2]->Object().SetActive(true);
        Frame();
        ASSERT_EQ(Frame().kept, 4u);
        c.change(*cells[2]);
        // Cells 0 and 1 come before the changed cell, hence 2. Hiding gives the same count because
        // cell 3 moves up to index 2, where the hash then differs.
        ExpectPlan(Frame(), 2, true, "the frame of the change");
        ExpectPlan(Frame(), 2, false, "the changed cell is not known to stay");
    }
}

TEST_F(StillPrefixTest, AMovedOrResizedViewKeepsNothing) {
    Frame();
    ASSERT_EQ(Frame().kept, 4u);
    world.GetCamera().screenWidth += 10;
    ExpectPlan(Frame(), 0, false, "every item's pixels moved");
    ExpectPlan(Frame(), 4, true, "the new view is still");
    world.GetCamera().position.x += 0.5f;
    ExpectPlan(Frame(), 0, false, "the camera moved");
}

TEST_F(StillPrefixTest, GrowsTheLayerOnlyWhenEnoughMoreItemsSettled) {
    for (int i = 0; i < static_cast<int>(StillPrefix::kGrowBy); ++i) {
        pieces.push_back(Add("Late" + std::to_string(i), "piece_1", -0.2f, 10 + i));
    }
    Frame();
    ASSERT_EQ(Frame().kept, 4u);
    // The first three pieces stop breathing: too few to redraw the layer for.
    const std::size_t all = pieces.size();
    // Erasing from the vector stops the breathing, but the objects stay in the world and are still
    // drawn. That is why the size was read first: it is kGrowBy + 3, and the final plan keeps
    // kGrowBy + 7 items.
    pieces.erase(pieces.begin(), pieces.begin() + 3);
    Frame();
    ExpectPlan(Frame(), 4, false, "three more still items");
    pieces.clear();
    ExpectPlan(Frame(), all + 4, true, "every item settled");
    ExpectPlan(Frame(), all + 4, false, "a still screen is one copy");
}

} // namespace
} // namespace qf
