#pragma once
// The recipe tables behind the clip names: each named entry builds one effect into a builder. The
// interface sounds (buttons, popups, cards, coins) and the board sounds (pieces, specials, boosters)
// live in two files; the tables are static and owned here.

#include "platform/synth/EffectBuilder.h"

#include <vector>

namespace qf::synth {

struct NamedRecipe {
    const char* name;
    void (*build)(EffectBuilder& builder, int variant);
    int variant;
};

const std::vector<NamedRecipe>& InterfaceSounds();
const std::vector<NamedRecipe>& BoardSounds();

// A struck bell or chime: a sine carrier with a decaying modulator, so the attack is bright and the
// tail pure. Ratios away from whole numbers sound glassy or metallic.
inline ToneSpec Bell(float hz, float length, float decay, float ratio = 3.5f, float index = 0.45f) {
    ToneSpec spec;
    spec.hz = hz;
    spec.length = length;
    spec.envelope = {0.001f, decay, 0.0f, 0.02f};
    spec.fmRatio = ratio;
    spec.fmIndex = index;
    spec.fmDecay = decay * 0.4f;
    return spec;
}

// A short plucked note on any wave, optionally darkened by a low-pass.
inline ToneSpec Pluck(Wave wave, float hz, float length, float decay, float lowpassHz = 0.0f) {
    ToneSpec spec;
    spec.wave = wave;
    spec.hz = hz;
    spec.length = length;
    spec.envelope = {0.003f, decay, 0.0f, 0.02f};
    spec.lowpassHz = lowpassHz;
    spec.lowpassEndHz = lowpassHz;
    return spec;
}

} // namespace qf::synth
