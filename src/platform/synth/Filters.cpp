/*
 * Turns a cutoff in hertz into the coefficients the header's per-sample methods run on, leaving
 * the filter state untouched so that a sweep can retune in mid-sound.
 */
#include "platform/synth/Filters.h"

#include "platform/synth/Oscillators.h"

#include <cmath>

namespace qf::synth {

namespace {

float ClampCutoff(float hz) {
    // Staying under half the sample rate keeps omega below pi, where sin(omega) and so alpha are
    // positive.
    const float highest = 0.45f * static_cast<float>(kSampleRate);
    return hz < 10.0f ? 10.0f : (hz > highest ? highest : hz);
}

} // namespace

void OnePole::SetCutoff(float hz) {
    coefficient = 1.0f - std::exp(-6.2831853f * ClampCutoff(hz) * kSampleSeconds);
}

void Biquad::Set(FilterKind kind, float hz, float q) {
    float omega = 6.2831853f * ClampCutoff(hz) * kSampleSeconds;
    float cosine = std::cos(omega);
    float alpha = std::sin(omega) / (2.0f * (q < 0.1f ? 0.1f : q));
    float a0 = 1.0f + alpha;
    switch (kind) {
    case FilterKind::Lowpass:
        b0 = (1.0f - cosine) * 0.5f;
        b1 = 1.0f - cosine;
        b2 = b0;
        break;
    case FilterKind::Bandpass:
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    case FilterKind::Highpass:
        b0 = (1.0f + cosine) * 0.5f;
        b1 = -(1.0f + cosine);
        b2 = b0;
        break;
    }
    // Process has no a0 term, so all five coefficients are divided by it here.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0f * cosine / a0;
    a2 = (1.0f - alpha) / a0;
}

} // namespace qf::synth
