#pragma once
// Waveform generators for the synthesiser. Phases are in cycles, [0, 1). The square and saw are
// band-limited with polynomial steps so high notes do not alias into harsh whistles.

#include "platform/Random.h"

#include <cstdint>

namespace qf::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kSampleSeconds = 1.0f / static_cast<float>(kSampleRate);

enum class Wave { Sine, Triangle, Square, Saw };

inline constexpr int kSineTableSize = 4096;

// kSineTableSize + 1 values of one sine cycle, the last equal to the first; built on first use.
const float* SineTable();

// Cheaper than std::floor, which is a library call without SSE4.1.
inline float WrapPhase(float phase) {
    float fraction = phase - static_cast<float>(static_cast<int>(phase));
    return fraction < 0.0f ? fraction + 1.0f : fraction;
}

// Table sine of a phase in cycles; any phase is accepted and wrapped.
inline float FastSine(float phase) {
    const float* table = SineTable();
    float position = WrapPhase(phase) * static_cast<float>(kSineTableSize);
    auto index = static_cast<int>(position);
    index = index >= kSineTableSize ? kSineTableSize - 1 : index;
    float fraction = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// The polynomial correction that rounds a unit step spread over one sample either side.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of `wave` at `phase` (cycles) for a phase step of `increment` cycles per sample.
inline float WaveSample(Wave wave, float phase, float increment) {
    phase = WrapPhase(phase);
    float dt = increment < 1e-6f ? 1e-6f : (increment > 0.5f ? 0.5f : increment);
    switch (wave) {
    case Wave::Sine:
        return FastSine(phase);
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Square: {
        float value = phase < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase, dt);
        value -= PolyBlep(WrapPhase(phase + 0.5f), dt);
        return value;
    }
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    }
    return 0.0f;
}

// White noise in [-1, 1] from the game's generator, seeded per clip so every render is identical.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : random(seed) {}
    float Next() { return static_cast<float>(random.NextUInt() >> 8u) * (2.0f / 16777215.0f) - 1.0f; }

private:
    Random random;
};

// Stable 64-bit hash of a clip name, used as its noise seed.
std::uint64_t NameSeed(const char* text);

float MidiToHz(float note);

} // namespace qf::synth
