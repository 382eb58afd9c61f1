#pragma once
// Waveform generators for the synthesiser. Phases are in cycles, [0, 1). The square and saw are
// band-limited with polynomial steps so high notes do not alias into harsh whistles.

#include "platform/Random.h"

#include <cstdint>

namespace qf::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kSampleSeconds = 1.0f / static_cast<float>(kSampleRate);

enum class Wave { Sine, Triangle, Square, Saw };

// Table sine of a phase in cycles; any phase is accepted and wrapped.
float FastSine(float phase);

// One sample of `wave` at `phase` (cycles) for a phase step of `increment` cycles per sample.
float WaveSample(Wave wave, float phase, float increment);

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
