#include "level/TurnFixture.h"
#include "pieces/PieceCell.h"

#include <vector>

namespace qf {
namespace {

using PieceFallTest = TurnFixture;

// A lifted piece falls back into its cell, closing in faster every frame, and lands exactly in it;
// one whose cell goes on the way stops where it was and no longer counts as falling.
TEST_F(PieceFallTest, AFallLandsInItsCellOrStopsWhereItIsWhenItsCellGoes) {
    for (bool cellGoes : {false, true}) {
        SCOPED_TRACE(cellGoes ? "the cell goes" : "the cell stays");
        StartPlay({"1 2 4", "2 3 5", "4 5 1"});
        Ref<VegetablesCandyItems> piece = RefAt(1, 2);
        Ref<Drums> cell(director->ObtainDrum(1, 2, false));
        const Vec3 rest = cell->RestingPlace();
        piece->Object().localPosition.y += 6.0f;
        piece->StartDropDown();
        ASSERT_TRUE(piece->dropDown);
        std::vector<float> left{Distance(piece->Object().localPosition, rest)};
        for (int frame = 0; frame < 3; ++frame) {
            frontEnd.RunFor(0.1);
            left.push_back(Distance(piece->Object().localPosition, rest));
        }
        ASSERT_TRUE(piece->dropDown) << "a fall of six units outlasts three frames";
        for (std::size_t i = 1; i < left.size(); ++i) {
            EXPECT_LT(left[i], left[i - 1]);
            if (i >= 2) {
                EXPECT_GT(left[i - 1] - left[i], left[i - 2] - left[i - 1]) << "frame " << i;
            }
        }
        if (cellGoes) {
            world.Destroy(&cell->Object());
            const Vec3 stopped = piece->Object().localPosition;
            frontEnd.RunFor(1.0);
            ASSERT_TRUE(piece);
            EXPECT_FALSE(piece->dropDown);
            EXPECT_EQ(piece->Object().localPosition, stopped);
        } else {
            ASSERT_TRUE(frontEnd.RunUntil([&] { return !piece->dropDown; }, 2.0));
            EXPECT_EQ(piece->Object().localPosition, rest);
        }
    }
}

} // namespace
} // namespace qf
