#pragma once
// A stereo mix bus for music that loops: everything written past the end wraps round to the start,
// and the echo runs round the loop until it settles, so the last frame flows into the first exactly
// as any frame flows into the next. The bus owns its buffers; Finish hands out the PCM.

#include <cstdint>
#include <vector>

namespace qf::synth {

class LoopBus {
public:
    explicit LoopBus(int frames);

    int Frames() const { return frames; }

    // Mixes a mono voice in at `startFrame` (any value; wrapped), placed at `pan` in [-1, 1], with
    // `send` of it also going to the echo.
    void Add(int startFrame, const std::vector<float>& voice, float gain, float pan, float send = 0.0f);

    // A ping-pong echo of the send, `delayFrames` apart, each repeat `feedback` times the last and
    // darkened by a low-pass at `dampHz`.
    void PingPongEcho(int delayFrames, float feedback, float level, float dampHz);

    // Interleaved left/right PCM with the peak brought to `peak` through the soft limiter.
    std::vector<std::int16_t> Finish(float peak) const;

private:
    int frames;
    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> send;
};

} // namespace qf::synth
