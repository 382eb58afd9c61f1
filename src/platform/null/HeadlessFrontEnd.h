#pragma once
// The headless front end: drives a world with a virtual clock stepped by a fixed frame time and
// scripted pointer and key input, drawing nothing. Tests, fuzzers, bots and the simulator run the
// real game through it; a run is the same on every machine for the same (scene, seed, input).

#include "platform/World.h"

#include <functional>

namespace qf {

class HeadlessFrontEnd {
public:
    // Borrows the world; it must outlive the front end.
    explicit HeadlessFrontEnd(World& world, float frameSeconds = 1.0f / 60.0f);

    World& GetWorld() { return world; }
    float FrameSeconds() const { return frameSeconds; }
    void SetFrameSeconds(float seconds) { frameSeconds = seconds; }

    // Runs frames.
    void Step(int frames = 1);
    // Runs frames until `seconds` of real (virtual) time have passed.
    void RunFor(double seconds);
    // Runs frames until the condition holds (checked after each frame) or `maxSeconds` pass.
    // Returns whether the condition held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // Scripted input, in screen pixels or world units. Each call queues the event and runs one
    // frame, the way a finger's events arrive in separate frames.
    void PressScreen(Vec2 screen);
    void MoveScreen(Vec2 screen);
    void ReleaseScreen(Vec2 screen);
    void Press(Vec3 world);
    void Move(Vec3 world);
    void Release(Vec3 world);
    // Press at `from`, move to `to` in `steps` moves, release: a player's drag.
    void Drag(Vec3 from, Vec3 to, int steps = 4);
    void Tap(Vec3 world);
    void PressKey(Key key);

    double Now() const { return now; }

private:
    World& world;
    float frameSeconds;
    double now = 0.0;
};

} // namespace qf
