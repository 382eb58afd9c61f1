#include "platform/synth/Oscillators.h"

#include <array>
#include <cmath>

namespace qf::synth {

namespace {

constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kTableSize));
        }
        return values;
    }();
    return table;
}

// The polynomial correction that rounds a unit step spread over one sample either side.
float PolyBlep(float t, float dt) {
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

float Wrap(float phase) {
    return phase - std::floor(phase);
}

} // namespace

float FastSine(float phase) {
    const auto& table = SineTable();
    float position = Wrap(phase) * static_cast<float>(kTableSize);
    auto index = static_cast<int>(position);
    if (index >= kTableSize) {
        index = kTableSize - 1;
    }
    float fraction = position - static_cast<float>(index);
    float a = table[static_cast<std::size_t>(index)];
    float b = table[static_cast<std::size_t>(index + 1)];
    return a + (b - a) * fraction;
}

float WaveSample(Wave wave, float phase, float increment) {
    phase = Wrap(phase);
    float dt = increment < 1e-6f ? 1e-6f : (increment > 0.5f ? 0.5f : increment);
    switch (wave) {
    case Wave::Sine:
        return FastSine(phase);
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Square: {
        float value = phase < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase, dt);
        value -= PolyBlep(Wrap(phase + 0.5f), dt);
        return value;
    }
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    }
    return 0.0f;
}

std::uint64_t NameSeed(const char* text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char* c = text; *c != '\0'; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace qf::synth
