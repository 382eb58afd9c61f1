#pragma once
// Small recursive filters for shaping tones and noise: a one-pole smoother and a biquad section with
// the usual low-pass, band-pass and high-pass responses. Each instance keeps its own state.

namespace qf::synth {

enum class FilterKind { Lowpass, Bandpass, Highpass };

class OnePole {
public:
    void SetCutoff(float hz);
    float LowPass(float input) {
        state += coefficient * (input - state);
        return state;
    }
    float HighPass(float input) { return input - LowPass(input); }

private:
    float coefficient = 1.0f;
    float state = 0.0f;
};

class Biquad {
public:
    // `q` sets the resonance (0.707 is flat for low and high pass; higher is narrower for band pass).
    void Set(FilterKind kind, float hz, float q);
    float Process(float input) {
        float output = b0 * input + z1;
        z1 = b1 * input - a1 * output + z2;
        z2 = b2 * input - a2 * output;
        return output;
    }

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;
};

} // namespace qf::synth
