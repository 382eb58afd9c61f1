#pragma once
// The two sound sources every recipe is made of: a pitched tone (oscillator with glide, vibrato,
// optional frequency modulation and a sweeping low-pass) and a filtered noise burst. Both take an
// envelope and render into a new buffer of mono samples that the caller owns and mixes.

#include "platform/synth/Filters.h"
#include "platform/synth/Oscillators.h"

#include <vector>

namespace qf::synth {

// Attack, decay towards a sustain level, and a release that ends exactly at the note's end, so a
// note never stops on a non-zero sample.
struct Envelope {
    float attack = 0.005f; // seconds of linear rise
    float decay = 0.0f;    // seconds per e-fold of the fall towards `sustain`; 0 holds the peak
    float sustain = 0.0f;  // level the decay settles at
    float release = 0.01f; // seconds of fall to silence before the end

    float Level(float time, float length) const;
};

// Walks an envelope one sample at a time with multiplications only; gives the same shape as
// Envelope::Level without an exponential per sample.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& envelope, int frames);
    float Next();

private:
    Envelope shape;
    int attackFrames;
    int releaseStart;
    int releaseFrames;
    int frame = 0;
    float fall = 1.0f;
    float fallStep = 1.0f;
};

struct ToneSpec {
    Wave wave = Wave::Sine;
    float hz = 440.0f;
    float endHz = 0.0f; // exponential glide target; 0 keeps the pitch
    float glide = 0.0f; // seconds the glide takes; 0 spreads it over the whole note
    float length = 0.2f;
    Envelope envelope;
    float gain = 1.0f;
    float fmRatio = 0.0f; // modulator frequency over carrier frequency; 0 switches modulation off
    float fmIndex = 0.0f; // modulation depth in cycles
    float fmDecay = 0.0f; // seconds per e-fold of the depth; 0 keeps it
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float lowpassHz = 0.0f; // 0 leaves the oscillator unfiltered
    float lowpassEndHz = 0.0f;
    float lowpassQ = 0.707f;
};

struct NoiseSpec {
    float length = 0.2f;
    Envelope envelope;
    float gain = 1.0f;
    FilterKind filter = FilterKind::Lowpass;
    float hz = 2000.0f;
    float endHz = 0.0f; // exponential sweep target of the filter; 0 keeps it
    float q = 0.707f;
};

std::vector<float> RenderTone(const ToneSpec& spec);
std::vector<float> RenderNoise(const NoiseSpec& spec, Noise& noise);

} // namespace qf::synth
