/*
 * Renders tone and noise specs into sample buffers, one frame at a time. Lengths in seconds become
 * frame counts, and sweeps become constant factors that are multiplied in as the loop runs. Each
 * loop calls EnvelopeCursor::Next exactly once per frame, which keeps the envelope in step with
 * the output. Oscillator and filter state starts afresh in each call, but the Noise object belongs
 * to the caller and carries on from one burst to the next.
 */
#include "platform/synth/Voices.h"

#include <algorithm>
#include <cmath>

namespace qf::synth {

namespace {

// Swept filters are recomputed once per this many frames, about 0.7 ms. The step counts given to
// StepRatio divide by the same number, so both must change together.
constexpr int kFilterUpdateFrames = 32;

int FramesOf(float seconds) {
    return seconds > 0.0f ? static_cast<int>(seconds * kSampleRate + 0.5f) : 0;
}

// Per-sample factor that takes `from` to `to` exponentially over `frames` samples.
float StepRatio(float from, float to, int frames) {
    // A factor of 1 means no sweep, which is how an end frequency of 0 keeps the starting one.
    // Otherwise 400 to 800 over two steps gives about 1.414 per step.
    if (to <= 0.0f || from <= 0.0f || frames <= 0) {
        return 1.0f;
    }
    return std::pow(to / from, 1.0f / static_cast<float>(frames));
}

} // namespace

float Envelope::Level(float time, float length) const {
    float level = 1.0f;
    if (attack > 0.0f && time < attack) {
        level = time / attack;
    } else if (decay > 0.0f) {
        level = sustain + (1.0f - sustain) * std::exp(-(time - attack) / decay);
    }
    float untilEnd = length - time;
    // The release scales whatever level the note has reached, so it can begin during the attack or
    // decay without a jump.
    if (release > 0.0f && untilEnd < release) {
        level *= untilEnd > 0.0f ? untilEnd / release : 0.0f;
    }
    return level;
}

// The release is capped at the note's length, so releaseStart cannot go negative. A 100-frame note
// with a 441-frame release fades from its first frame.
EnvelopeCursor::EnvelopeCursor(const Envelope& envelope, int frames)
    : shape(envelope), attackFrames(FramesOf(envelope.attack)),
      releaseFrames(std::min(FramesOf(envelope.release), frames)) {
    releaseStart = frames - releaseFrames;
    fallStep = envelope.decay > 0.0f ? std::exp(-kSampleSeconds / envelope.decay) : 1.0f;
}

float EnvelopeCursor::Next() {
    float level = 1.0f;
    if (frame < attackFrames) {
        level = static_cast<float>(frame) / static_cast<float>(attackFrames);
    } else if (shape.decay > 0.0f) {
        // The level is read before the fall is stepped, so the first frame after the attack stands
        // at the full peak.
        level = shape.sustain + (1.0f - shape.sustain) * fall;
        fall *= fallStep;
    }
    if (frame >= releaseStart && releaseFrames > 0) {
        // Dividing by one more than the release length places silence just after the last frame:
        // 441 release frames run from 441/442 down to 1/442.
        level *=
            static_cast<float>(releaseStart + releaseFrames - frame) / static_cast<float>(releaseFrames + 1);
    }
    ++frame;
    return level;
}

std::vector<float> RenderTone(const ToneSpec& spec) {
    const int frames = FramesOf(spec.length);
    std::vector<float> out(static_cast<std::size_t>(frames), 0.0f);
    const int glideFrames = spec.glide > 0.0f ? FramesOf(spec.glide) : frames;
    const float glideStep = StepRatio(spec.hz, spec.endHz, glideFrames);
    const float lowpassStep = StepRatio(spec.lowpassHz, spec.lowpassEndHz, frames / kFilterUpdateFrames + 1);
    const float fmFall = spec.fmDecay > 0.0f ? std::exp(-kSampleSeconds / spec.fmDecay) : 1.0f;
    // Cents become a relative frequency change through ln 2, a close fit for small depths: 100
    // cents gives 0.0578, against an exact 0.0595.
    const float vibratoDepth = spec.vibratoCents / 1200.0f * 0.6931472f;

    float hz = spec.hz;
    float lowpassHz = spec.lowpassHz;
    float fmIndex = spec.fmIndex;
    float phase = 0.0f;
    float modPhase = 0.0f;
    float vibratoPhase = 0.0f;
    Biquad lowpass;
    EnvelopeCursor envelope(spec.envelope, frames);
    const bool sweeping = lowpassStep != 1.0f;
    for (int i = 0; i < frames; ++i) {
        if (spec.lowpassHz > 0.0f && (i == 0 || (sweeping && i % kFilterUpdateFrames == 0))) {
            lowpass.Set(FilterKind::Lowpass, lowpassHz, spec.lowpassQ);
            lowpassHz *= lowpassStep;
        }
        float nowHz = hz;
        if (vibratoDepth > 0.0f) {
            // Vibrato eases in over the first tenth of a second, as a player's would.
            float depth = i < kSampleRate / 10 ? vibratoDepth * static_cast<float>(i) / (kSampleRate / 10.0f)
                                               : vibratoDepth;
            nowHz *= 1.0f + depth * FastSine(vibratoPhase);
            vibratoPhase += spec.vibratoHz * kSampleSeconds;
        }
        float increment = nowHz * kSampleSeconds;
        float shifted = phase;
        if (spec.fmRatio > 0.0f) {
            // The modulator shifts only the phase being read, not the running phase, so the
            // carrier keeps its pitch. WaveSample wraps a negative result.
            shifted += fmIndex * FastSine(modPhase);
            modPhase += increment * spec.fmRatio;
            // A high ratio can advance the modulator by more than one cycle per sample, hence a
            // loop.
            while (modPhase >= 1.0f) {
                modPhase -= 1.0f;
            }
            fmIndex *= fmFall;
        }
        float value = WaveSample(spec.wave, shifted, increment);
        if (spec.lowpassHz > 0.0f) {
            value = lowpass.Process(value);
        }
        out[static_cast<std::size_t>(i)] = value * envelope.Next() * spec.gain;
        phase += increment;
        if (phase >= 1.0f) {
            phase -= 1.0f;
        }
        // Once the glide is over the pitch holds. A glide longer than the note is cut off before
        // its target.
        if (i < glideFrames) {
            hz *= glideStep;
        }
    }
    return out;
}

std::vector<float> RenderNoise(const NoiseSpec& spec, Noise& noise) {
    const int frames = FramesOf(spec.length);
    std::vector<float> out(static_cast<std::size_t>(frames), 0.0f);
    const float sweepStep = StepRatio(spec.hz, spec.endHz, frames / kFilterUpdateFrames + 1);
    float hz = spec.hz;
    Biquad filter;
    EnvelopeCursor envelope(spec.envelope, frames);
    const bool sweeping = sweepStep != 1.0f;
    for (int i = 0; i < frames; ++i) {
        if (i == 0 || (sweeping && i % kFilterUpdateFrames == 0)) {
            filter.Set(spec.filter, hz, spec.q);
            hz *= sweepStep;
        }
        out[static_cast<std::size_t>(i)] = filter.Process(noise.Next()) * envelope.Next() * spec.gain;
    }
    return out;
}

} // namespace qf::synth
