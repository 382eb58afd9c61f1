#include "level/BoardFixture.h"

#include <array>

namespace qf {
namespace {

class ColourBalanceTest : public BoardFixture {};

// Pieces of one fill choose their colours one after another; a piece that has not chosen yet must
// not count as colour 0 for its neighbours, or colour 0 all but disappears from a fresh board.
TEST_F(ColourBalanceTest, AFreshBoardHoldsEveryColourInPlayInFairShare) {
    std::array<int, 5> counts{};
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        world.Rng().Seed(seed);
        Build(91, LevelText(std::vector<std::string>(9, ". . . . . . . . ."), 5));
        ASSERT_TRUE(Settle());
        for (VegetablesCandyItems* piece : director->ObtainCandies()) {
            ASSERT_NE(piece, nullptr);
            ASSERT_GE(piece->COLOR, 0);
            ASSERT_LT(piece->COLOR, 5);
            ++counts[static_cast<std::size_t>(piece->COLOR)];
        }
    }
    // 243 pieces over five colours: about 49 each. Each colour gets at least half its share.
    for (std::size_t colour = 0; colour < counts.size(); ++colour) {
        EXPECT_GE(counts[colour], 24) << "colour " << colour;
    }
}

} // namespace
} // namespace qf
