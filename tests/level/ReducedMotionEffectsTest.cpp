// The flashing effects of special pieces on a real board, with reduced motion off and on: the stripe
// beam and the colour bomb's flash are made only while it is off (a soft sweep stands in for both
// while it is on), the screen shakes only while it is off, and the colour bomb's sparkles are gone
// sooner while it is on.

#include "level/TurnFixture.h"
#include "media/ComfortOptions.h"
#include "platform/Camera.h"
#include "platform/PrefStore.h"

#include <cmath>

namespace qf {
namespace {

int CountShown(const SceneObject& object, std::string_view name) {
    int count = object.ActiveInHierarchy() && object.Name() == name ? 1 : 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        count += CountShown(*object.Child(i), name);
    }
    return count;
}

struct Seen {
    int beams = 0;
    int sweeps = 0;
    int bombFlashes = 0;
    int sparklesAfterHalfASecond = 0;
    float largestShake = 0.0f;
};

class ReducedMotionEffectsTest : public TurnFixture, public ::testing::WithParamInterface<bool> {
protected:
    int Shown(std::string_view name) const {
        int count = 0;
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            count += CountShown(*world.Root(i), name);
        }
        return count;
    }

    // A colour bomb swapped with a plain 2: every 2 clears, the striped 2 fires its row, the package
    // of colour 2 goes off a tenth of a second later.
    Seen FireBombStripeAndPackage() {
        Seen seen;
        StartPlay({
            "0 1 3 4 0",
            "1 2h 4 0 1",
            "3 4 B 1 3",
            "4 0 2 3 4",
            "0 3 1 2p 0",
        });
        const Vec3 rest = world.GetCamera().position;
        const int moves = director->moveIdentyID;
        Swipe(2, 2, 2, 3);
        EXPECT_TRUE(frontEnd.RunUntil([&] { return director->moveIdentyID > moves; }, 1.0));
        for (double t = 0.0; t < 0.45; t += frontEnd.FrameSeconds()) {
            seen.beams = std::max(seen.beams, Shown("Candy_Stripe"));
            seen.sweeps = std::max(seen.sweeps, Shown("Candy_SoftSweep"));
            seen.bombFlashes = std::max(seen.bombFlashes, Shown("Candy_ColourBombFlash"));
            const Vec3 at = world.GetCamera().position;
            seen.largestShake = std::max(seen.largestShake, std::hypot(at.x - rest.x, at.y - rest.y));
            frontEnd.Step();
        }
        seen.sparklesAfterHalfASecond = Shown("Candy_Replace");
        SettleTurn();
        EXPECT_EQ(world.GetCamera().position, rest) << "the shake puts the camera back";
        return seen;
    }
};

TEST_P(ReducedMotionEffectsTest, FlashingEffectsAndTheShakeOnlyWithoutReducedMotion) {
    const bool reduced = GetParam();
    ComfortOptions::Set(world.Prefs(), ComfortOptions::kReducedMotionKey, reduced);
    const Seen seen = FireBombStripeAndPackage();
    if (reduced) {
        EXPECT_EQ(seen.beams, 0);
        EXPECT_EQ(seen.bombFlashes, 0);
        EXPECT_GE(seen.sweeps, 2) << "the stripe and the colour bomb drawn as soft sweeps";
        EXPECT_EQ(seen.largestShake, 0.0f);
        EXPECT_EQ(seen.sparklesAfterHalfASecond, 0);
    } else {
        EXPECT_GE(seen.beams, 1);
        EXPECT_EQ(seen.bombFlashes, 1);
        EXPECT_EQ(seen.sweeps, 0);
        EXPECT_GT(seen.largestShake, 0.02f);
        EXPECT_GT(seen.sparklesAfterHalfASecond, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionEffectsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

} // namespace
} // namespace qf
