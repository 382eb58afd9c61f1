#pragma once
// When the next frame is due, on a fixed grid of frame times: a frame that wakes a little late or
// early moves no later frame, so the rate holds its target on average instead of drifting with each
// wake-up. A stall longer than a frame starts the grid again from now rather than rushing frames out
// to catch up.

namespace qf {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) : period(1.0 / framesPerSecond) {}

    // The moment the frame after the one starting at `now` is due.
    double NextDue(double now) {
        if (!started || now - due > period) {
            due = now;
            started = true;
        }
        due += period;
        return due;
    }
    double Period() const { return period; }

private:
    double period;
    double due = 0.0;
    bool started = false;
};

} // namespace qf
