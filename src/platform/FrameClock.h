#pragma once
// The world's time: frame time, game time (scaled), real time, the fixed step and the frame count.
// Written only by the world's frame loop; read by everyone.

#include <cstdint>

namespace qf {

struct FrameClock {
    double gameTime = 0.0;      // seconds of game time since the world started (scaled)
    double realTime = 0.0;      // seconds of real time since the world started
    double fixedTime = 0.0;     // game time at the last fixed tick
    float deltaTime = 0.0f;     // game seconds of this frame (the fixed step during a fixed tick)
    float realDeltaTime = 0.0f; // real seconds of this frame
    float timeScale = 1.0f;     // 0 freezes game time, fixed ticks and game-time waits
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a long stall never jumps the game more than this
    std::uint64_t frameCount = 0;
    bool inFixedTick = false;
};

} // namespace qf
