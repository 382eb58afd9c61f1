#include "platform/synth/LoopBus.h"

#include "platform/synth/EffectBuilder.h"
#include "platform/synth/Filters.h"

#include <algorithm>
#include <cmath>

namespace qf::synth {

LoopBus::LoopBus(int frameCount)
    : frames(std::max(1, frameCount)), left(static_cast<std::size_t>(frames), 0.0f),
      right(static_cast<std::size_t>(frames), 0.0f), send(static_cast<std::size_t>(frames), 0.0f) {}

void LoopBus::Add(int startFrame, const std::vector<float>& voice, float gain, float pan, float sendLevel) {
    // Equal-power pan keeps a voice as loud in the middle as at either side.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.7853982f;
    float gainLeft = std::cos(angle) * gain;
    float gainRight = std::sin(angle) * gain;
    float gainSend = sendLevel * gain;
    int start = ((startFrame % frames) + frames) % frames;
    auto index = static_cast<std::size_t>(start);
    const auto size = static_cast<std::size_t>(frames);
    for (float value : voice) {
        left[index] += value * gainLeft;
        right[index] += value * gainRight;
        send[index] += value * gainSend;
        if (++index == size) {
            index = 0;
        }
    }
}

void LoopBus::PingPongEcho(int delayFrames, float feedback, float level, float dampHz) {
    if (delayFrames <= 0 || delayFrames >= frames) {
        return;
    }
    const auto size = static_cast<std::size_t>(frames);
    const auto delay = static_cast<std::size_t>(delayFrames);
    std::vector<float> lineLeft(size, 0.0f);
    std::vector<float> lineRight(size, 0.0f);
    OnePole dampLeft;
    OnePole dampRight;
    dampLeft.SetCutoff(dampHz);
    dampRight.SetCutoff(dampHz);
    // The first lap fills the lines; on the second every read that wraps sees settled values, and
    // what is left of the first lap's start-up has fallen below hearing after a loop's worth of repeats.
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t from = (i + size - delay) % size;
            lineLeft[i] = dampLeft.LowPass(send[from] + lineRight[from] * feedback);
            lineRight[i] = dampRight.LowPass(lineLeft[from] * feedback);
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        left[i] += lineLeft[i] * level;
        right[i] += lineRight[i] * level;
    }
}

std::vector<std::int16_t> LoopBus::Finish(float peak) const {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < left.size(); ++i) {
        loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
    }
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<float> interleaved(left.size() * 2u);
    for (std::size_t i = 0; i < left.size(); ++i) {
        interleaved[2u * i] = SoftLimit(left[i] * gain);
        interleaved[2u * i + 1u] = SoftLimit(right[i] * gain);
    }
    return ToPcm(interleaved);
}

} // namespace qf::synth
