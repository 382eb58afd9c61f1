#pragma once
// The headless front end's clock: a virtual clock stepped by a fixed frame time, so a run is the
// same on every machine. Real time advances with it (there is no wall clock in a headless run).

namespace qf {

class HeadlessClock {
public:
    explicit HeadlessClock(float frameSeconds = 1.0f / 60.0f) : frameSeconds(frameSeconds) {}

    float FrameSeconds() const { return frameSeconds; }
    void SetFrameSeconds(float seconds) { frameSeconds = seconds; }

    // Advances by one frame and returns the delta to hand to the core.
    float Tick() {
        now += frameSeconds;
        return frameSeconds;
    }
    double Now() const { return now; }

private:
    float frameSeconds;
    double now = 0.0;
};

} // namespace qf
