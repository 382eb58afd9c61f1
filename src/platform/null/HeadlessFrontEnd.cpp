/*
 * Drives the world one fixed-length frame at a time, with scripted input on top. Every path ends
 * in Step, which advances the virtual time and then runs one world frame. The input calls queue an
 * event first and step afterwards, so the event is waiting when that frame reaches its input step.
 */
#include "platform/null/HeadlessFrontEnd.h"

namespace qf {

HeadlessFrontEnd::HeadlessFrontEnd(World& targetWorld, float frame)
    : world(targetWorld), frameSeconds(frame) {}

void HeadlessFrontEnd::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        now += frameSeconds;
        world.Frame(frameSeconds);
    }
}

void HeadlessFrontEnd::RunFor(double seconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    // Zero seconds runs none.
    double end = now + seconds - 1e-9;
    while (now < end) {
        Step();
    }
}

bool HeadlessFrontEnd::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double end = now + maxSeconds;
    while (now < end) {
        Step();
        if (condition()) {
            return true;
        }
    }
    // Reached on timeout, or at once when maxSeconds is zero or less. After a timeout the
    // condition is asked twice about the same last frame, so it should bear repeated calls.
    return condition();
}

void HeadlessFrontEnd::PressScreen(Vec2 screen) {
    world.GetInput().QueuePointer(PointerAction::Press, screen);
    Step();
}

void HeadlessFrontEnd::MoveScreen(Vec2 screen) {
    world.GetInput().QueuePointer(PointerAction::Move, screen);
    Step();
}

void HeadlessFrontEnd::ReleaseScreen(Vec2 screen) {
    world.GetInput().QueuePointer(PointerAction::Release, screen);
    Step();
}

void HeadlessFrontEnd::Press(Vec3 point) {
    PressScreen(world.GetCamera().WorldToScreen(point));
}
void HeadlessFrontEnd::Move(Vec3 point) {
    MoveScreen(world.GetCamera().WorldToScreen(point));
}
void HeadlessFrontEnd::Release(Vec3 point) {
    ReleaseScreen(world.GetCamera().WorldToScreen(point));
}

void HeadlessFrontEnd::Drag(Vec3 from, Vec3 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1 because the press already covered `from`. Four steps give 0.25, 0.5, 0.75
        // and 1, so the last move lands on `to` before the release: six frames in all.
        Move(Lerp(from, to, static_cast<float>(i) / steps));
    }
    Release(to);
}

void HeadlessFrontEnd::Tap(Vec3 point) {
    Press(point);
    Release(point);
}

void HeadlessFrontEnd::PressKey(Key key) {
    world.GetInput().QueueKey(key, true);
    Step();
    world.GetInput().QueueKey(key, false);
    Step();
}

} // namespace qf
