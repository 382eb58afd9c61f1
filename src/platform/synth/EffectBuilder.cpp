/*
 * Mixes a sound effect in memory and converts samples to 16 bits. Tone and Burst render a layer
 * and add it to one shared buffer at once, while Room and Echo only store settings, so their place
 * among the layers makes no difference. Finish applies the room, then the echo, then gain, limiter
 * and fades. It moves the buffer out, so it comes last and once per builder.
 */
#include "platform/synth/EffectBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qf::synth {

namespace {

constexpr float kFadeInSeconds = 0.0015f;
constexpr float kFadeOutSeconds = 0.03f;

// A Schroeder room: four parallel combs into two all-passes, sized for a small hall of tiles.
std::vector<float> RoomTail(const std::vector<float>& dry, int extraFrames) {
    constexpr std::array<float, 4> combSeconds = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    constexpr std::array<float, 2> allpassSeconds = {0.005f, 0.0017f};
    const std::size_t frames = dry.size() + static_cast<std::size_t>(extraFrames);
    std::vector<float> wet(frames, 0.0f);
    for (float seconds : combSeconds) {
        auto delay = static_cast<std::size_t>(seconds * kSampleRate);
        std::vector<float> line(delay, 0.0f);
        float damped = 0.0f;
        for (std::size_t i = 0; i < frames; ++i) {
            float input = i < dry.size() ? dry[i] : 0.0f;
            // Reading the slot before overwriting it makes the ring exactly `delay` samples long.
            // `damped` is a low-pass in the feedback path, so treble dies sooner, and the factor
            // 0.65 makes each round weaker than the last.
            float delayed = line[i % delay];
            damped += 0.4f * (delayed - damped);
            line[i % delay] = input + damped * 0.65f;
            wet[i] += delayed * 0.25f;
        }
    }
    for (float seconds : allpassSeconds) {
        auto delay = static_cast<std::size_t>(seconds * kSampleRate);
        std::vector<float> line(delay, 0.0f);
        for (std::size_t i = 0; i < frames; ++i) {
            float delayed = line[i % delay];
            float input = wet[i];
            line[i % delay] = input + delayed * 0.5f;
            // An impulse of 1 leaves as -0.5 at once, 1 after one delay and 0.5 after two, which
            // smears the combs' repeats into denser ones.
            wet[i] = delayed - input * 0.5f;
        }
    }
    return wet;
}

} // namespace

// Both seeds derive from the clip name; the XOR keeps the two generators from starting with the
// same seed.
EffectBuilder::EffectBuilder(const char* clipName)
    : noise(NameSeed(clipName)), random(NameSeed(clipName) ^ 0x9e3779b97f4a7c15ULL) {}

void EffectBuilder::MixAt(float at, const std::vector<float>& samples) {
    // A negative start is moved to 0. The buffer only grows, and overlapping layers add up.
    auto start = static_cast<std::size_t>(std::max(0.0f, at) * kSampleRate);
    if (mix.size() < start + samples.size()) {
        mix.resize(start + samples.size(), 0.0f);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        mix[start + i] += samples[i];
    }
}

void EffectBuilder::Tone(float at, const ToneSpec& spec) {
    MixAt(at, RenderTone(spec));
}

void EffectBuilder::Burst(float at, const NoiseSpec& spec) {
    MixAt(at, RenderNoise(spec, noise));
}

void EffectBuilder::Echo(float delay, float feedback, float mixLevel) {
    echoDelay = delay;
    echoFeedback = feedback;
    echoMix = mixLevel;
}

void EffectBuilder::Room(float mixLevel) {
    roomMix = mixLevel;
}

std::vector<float> EffectBuilder::Finish() {
    if (roomMix > 0.0f) {
        std::vector<float> wet = RoomTail(mix, static_cast<int>(0.35f * kSampleRate));
        mix.resize(wet.size(), 0.0f);
        for (std::size_t i = 0; i < mix.size(); ++i) {
            mix[i] += wet[i] * roomMix;
        }
    }
    if (echoDelay > 0.0f && echoFeedback > 0.0f) {
        // Enough repeats for the echo to fall 40 dB, but never more than half a second of tail.
        int repeats = static_cast<int>(std::ceil(std::log(0.01f) / std::log(echoFeedback)));
        auto delay = static_cast<std::size_t>(echoDelay * kSampleRate);
        auto tail =
            std::min(static_cast<std::size_t>(repeats) * delay, static_cast<std::size_t>(kSampleRate / 2));
        std::vector<float> out(mix.size() + tail, 0.0f);
        std::vector<float> line(out.size(), 0.0f); // the signal fed back into the delay
        for (std::size_t i = 0; i < out.size(); ++i) {
            float dry = i < mix.size() ? mix[i] : 0.0f;
            float echoed = i >= delay ? line[i - delay] : 0.0f;
            line[i] = dry + echoed * echoFeedback;
            out[i] = dry + echoed * echoMix;
        }
        mix = std::move(out);
    }
    float loudest = 0.0f;
    for (float value : mix) {
        loudest = std::max(loudest, std::fabs(value));
    }
    // A silent mix gets gain 0 instead of a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    const auto fadeIn = static_cast<std::size_t>(kFadeInSeconds * kSampleRate);
    const auto fadeOut = static_cast<std::size_t>(kFadeOutSeconds * kSampleRate);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float shape = 1.0f;
        if (i < fadeIn) {
            shape = static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        // This is 0 for the last sample, so the clip ends at zero, as it starts through the
        // fade-in, and does not click. In a clip shorter than both fades together the two
        // multiply.
        std::size_t fromEnd = mix.size() - 1 - i;
        if (fromEnd < fadeOut) {
            shape *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        }
        mix[i] = SoftLimit(mix[i] * gain) * shape;
    }
    return std::move(mix);
}

float SoftLimit(float value) {
    constexpr float knee = 0.6f;
    constexpr float room = 0.3f;
    float magnitude = std::fabs(value);
    if (magnitude <= knee) {
        return value;
    }
    // Leaves the knee with the same slope, so there is no corner, and levels off at 0.9: an input
    // of 0.85 comes out near 0.805.
    float limited = knee + room * std::tanh((magnitude - knee) / room);
    return value < 0.0f ? -limited : limited;
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps the cast within 16 bits. Scaling by 32767 treats both signs alike,
        // so -1 becomes -32767.
        float scaled = std::round(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = static_cast<std::int16_t>(scaled);
    }
    return pcm;
}

} // namespace qf::synth
