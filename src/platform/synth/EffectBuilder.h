#pragma once
// Assembles one mono sound effect from tones and noise bursts placed in time, then adds an optional
// echo or small room, brings the peak to the recipe's level through a soft limiter and fades both
// ends. Each builder seeds its noise and its random choices from the clip name.

#include "platform/Random.h"
#include "platform/synth/Voices.h"

#include <cstdint>
#include <vector>

namespace qf::synth {

class EffectBuilder {
public:
    explicit EffectBuilder(const char* clipName);

    void Tone(float at, const ToneSpec& spec);
    void Burst(float at, const NoiseSpec& spec);

    // A repeating echo: `delay` seconds apart, each `feedback` times the last, mixed in at `mix`.
    void Echo(float delay, float feedback, float mix);
    // A short, bright room around the sound, mixed in at `mix`.
    void Room(float mix);
    // Peak level of the finished clip, in full scale (at most 0.9 after limiting).
    void Peak(float level) { peak = level; }

    // Draws for recipes that vary details, such as the pitch of a jingle's sparkles.
    float Draw(float min, float max) { return random.Range(min, max); }

    // The finished samples in [-1, 1]; call once.
    std::vector<float> Finish();

private:
    void MixAt(float at, const std::vector<float>& samples);

    std::vector<float> mix;
    Noise noise;
    Random random;
    float echoDelay = 0.0f;
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
    float roomMix = 0.0f;
    float peak = 0.7f;
};

// Soft knee limiter shared by effects and music: unity below 0.6, never above 0.9.
float SoftLimit(float value);

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples);

} // namespace qf::synth
