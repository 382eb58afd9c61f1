/*
 * Checks that a looping mix wraps round: whatever runs past the last frame, a voice's tail or an
 * echo, is added at the start. Each test mixes into a bus of fixed length and reads the
 * interleaved stereo result, where frame n has its left sample at index 2n.
 */
#include "platform/synth/LoopBus.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qf::synth {

namespace {

std::vector<float> Left(const std::vector<std::int16_t>& pcm) {
    std::vector<float> left;
    for (std::size_t i = 0; i < pcm.size(); i += 2) {
        left.push_back(static_cast<float>(pcm[i]) / 32767.0f);
    }
    return left;
}

} // namespace

TEST(LoopBus, VoicesRunningPastTheEndContinueAtTheStart) {
    constexpr int frames = 1000;
    LoopBus bus(frames);
    std::vector<float> ramp(300);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = 0.5f * std::sin(0.01f * static_cast<float>(i));
    }
    bus.Add(frames - 100, ramp, 1.0f, -1.0f); // hard left: the right channel stays silent
    // The start 2950 wraps to frame 950, which the ramp reaches at its sample 50, so the two add
    // up there.
    bus.Add(-50 + 3 * frames, {0.25f}, 1.0f, -1.0f);
    std::vector<std::int16_t> pcm = bus.Finish(0.5f);
    ASSERT_EQ(pcm.size(), 2u * frames);
    std::vector<float> left = Left(pcm);
    // Finish changes the overall level, so one known sample supplies the factor for all the
    // others.
    float scale = left[frames - 100 + 20] / ramp[20];
    EXPECT_NEAR(left[0], ramp[100] * scale, 1e-3f);
    EXPECT_NEAR(left[199], ramp[299] * scale, 1e-3f);
    EXPECT_NEAR(left[frames - 1], ramp[99] * scale, 1e-3f);
    EXPECT_NEAR(left[frames - 50], (ramp[50] + 0.25f) * scale, 1e-3f);
    EXPECT_EQ(left[200], 0.0f);
    EXPECT_EQ(pcm[1], 0);
}

TEST(LoopBus, EchoesOfTheEndSoundAtTheStart) {
    constexpr int frames = 2000;
    LoopBus bus(frames);
    bus.Add(frames - 10, std::vector<float>(5, 1.0f), 1.0f, 0.0f, 1.0f);
    bus.PingPongEcho(500, 0.5f, 1.0f, 20000.0f);
    std::vector<std::int16_t> pcm = bus.Finish(0.5f);
    // The first repeat lands 500 frames after the dry sound, which is past the end and round again.
    float dry = std::fabs(static_cast<float>(pcm[2u * (frames - 8)]));
    // The dry sound fills frames 1990 to 1994. Frame 1992 repeats at 2492, which wraps to 492.
    float repeat = std::fabs(static_cast<float>(pcm[2u * (500 - 8)]));
    EXPECT_GT(dry, 0.0f);
    EXPECT_GT(repeat, 0.2f * dry);
    EXPECT_EQ(pcm[2u * 200], 0);
}

} // namespace qf::synth
