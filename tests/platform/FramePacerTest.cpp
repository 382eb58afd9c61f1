#include "platform/FramePacer.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// A front end's loop on a simulated clock: each frame works `work` seconds, then sleeps to the due
// moment and wakes `lateWake` after it (or at once when the moment has passed).
double RunFrames(FramePacer& pacer, int frames, double work, double lateWake, double& now) {
    const double start = now;
    for (int i = 0; i < frames; ++i) {
        const double due = pacer.NextDue(now);
        now += work;
        now = now < due ? due + lateWake : now;
    }
    return now - start;
}

TEST(FramePacerTest, LateWakeUpsDoNotSlowTheRateAndAStallRestartsTheGridWithoutABurst) {
    FramePacer pacer(60.0);
    double now = 100.0;
    // Waking 1 ms late every frame still gives 60 frames a second, not 1000 / 17.67.
    const double took = RunFrames(pacer, 600, 0.004, 0.001, now);
    EXPECT_NEAR(took, 10.0, 0.002);

    // A 0.5 s stall: the next frame is due a whole period later, not at once to catch up.
    now += 0.5;
    const double afterStall = pacer.NextDue(now);
    EXPECT_NEAR(afterStall - now, pacer.Period(), 1e-9);

    // A frame a little late (within a period) is caught up by the next one on the grid.
    const double onGrid = afterStall + pacer.Period();
    now = afterStall + 0.01;
    EXPECT_NEAR(pacer.NextDue(now), onGrid, 1e-9);
}

} // namespace
} // namespace qf
