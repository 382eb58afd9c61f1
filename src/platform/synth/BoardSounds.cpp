/*
 * Synthesizes the board's sound effects by layering short tones, bells and filtered noise bursts.
 * A recipe function places its layers at times in seconds on an EffectBuilder, may ask for a room
 * or an echo, and names a peak. EffectBuilder::Finish later applies these to the whole mix and
 * scales it by its loudest sample, so gains within a recipe matter only relative to each other.
 * BoardSounds lists each recipe by name with the variant number it takes.
 */
#include "platform/synth/Recipes.h"

#include <array>
#include <cmath>

namespace qf::synth {

namespace {

// A boom: a falling low-passed noise rush over a sub-bass drop.
void AddBoom(EffectBuilder& b, float at, float noiseHz, float subHz, float length) {
    // Both layers scale with `length`: at 0.7 the noise runs 0.7 s and the tone 0.63 s. The tone's
    // glide stays 0.3 s whatever the length. Room and peak are left to the caller.
    b.Burst(at, {.length = length,
                 .envelope = {0.002f, length * 0.25f, 0.0f, 0.1f},
                 .filter = FilterKind::Lowpass,
                 .hz = noiseHz,
                 .endHz = 100.0f});
    b.Tone(at, {.hz = subHz,
                .endHz = subHz * 0.4f,
                .glide = 0.3f,
                .length = length * 0.9f,
                .envelope = {0.002f, length * 0.3f, 0.0f, 0.1f},
                .gain = 1.2f});
}

// A piece lands: a soft low plop, a little different each time.
void FallingDrop(EffectBuilder& b, int variant) {
    constexpr std::array<float, 4> pitches = {190.0f, 215.0f, 240.0f, 170.0f};
    // The index is not checked, so `variant` must be 0 to 3. Variant 3 starts at 170 Hz, falls to
    // 93.5 Hz and lasts 0.15 s, the longest of the four.
    float hz = pitches[static_cast<std::size_t>(variant)];
    b.Tone(0.0f, {.hz = hz,
                  .endHz = hz * 0.55f,
                  .glide = 0.06f,
                  .length = 0.12f + 0.01f * variant,
                  .envelope = {0.002f, 0.045f, 0.0f, 0.03f}});
    b.Burst(0.0f, {.length = 0.02f,
                   .envelope = {0.0005f, 0.006f, 0.0f, 0.005f},
                   .gain = 0.5f,
                   .filter = FilterKind::Lowpass,
                   .hz = 900.0f});
    b.Peak(0.42f);
}

// A cleared piece: a glassy clink with an inharmonic second partial and a crisp tick.
void BreakDown(EffectBuilder& b, int variant) {
    // A minor third apart, so no two variants blur into one.
    constexpr std::array<float, 5> pitches = {1975.5f, 2349.3f, 2793.8f, 3322.4f, 3951.1f};
    constexpr std::array<float, 5> ratios = {2.76f, 2.93f, 3.17f, 3.41f, 3.7f};
    auto v = static_cast<std::size_t>(variant);
    b.Tone(0.0f, Bell(pitches[v], 0.22f, 0.09f, ratios[v], 0.5f));
    // A second, weaker bell 1.53 times higher and 4 ms late: variant 0 pairs 1975.5 Hz with about
    // 3022.5 Hz. The factor is far from a whole number, so the two do not fuse into one plain
    // note.
    ToneSpec partial = Bell(pitches[v] * 1.53f, 0.15f, 0.05f, ratios[v], 0.5f);
    partial.gain = 0.35f;
    b.Tone(0.004f, partial);
    b.Burst(0.0f, {.length = 0.01f,
                   .envelope = {0.0005f, 0.003f, 0.0f, 0.003f},
                   .gain = 0.5f,
                   .filter = FilterKind::Highpass,
                   .hz = 5000.0f});
    b.Room(0.3f);
    b.Peak(0.5f);
}

// A blocker breaks: a sharp triple crack over a short wooden thunk.
void ChunkBreakDown(EffectBuilder& b, int) {
    // The cracks start at 0, 18 and 40 ms and last 50, 60 and 50 ms, so they overlap and read as
    // one splintering hit. The last ends at 90 ms, together with the thunk.
    b.Burst(0.0f, {.length = 0.05f,
                   .envelope = {0.0005f, 0.012f, 0.0f, 0.01f},
                   .filter = FilterKind::Highpass,
                   .hz = 1200.0f});
    b.Burst(0.018f, {.length = 0.06f,
                     .envelope = {0.0005f, 0.015f, 0.0f, 0.01f},
                     .gain = 0.8f,
                     .filter = FilterKind::Bandpass,
                     .hz = 2800.0f,
                     .q = 2.0f});
    b.Burst(0.04f, {.length = 0.05f,
                    .envelope = {0.0005f, 0.012f, 0.0f, 0.01f},
                    .gain = 0.6f,
                    .filter = FilterKind::Bandpass,
                    .hz = 1800.0f,
                    .q = 2.0f});
    b.Tone(0.0f, {.wave = Wave::Triangle,
                  .hz = 260.0f,
                  .endHz = 120.0f,
                  .length = 0.09f,
                  .envelope = {0.001f, 0.03f, 0.0f, 0.02f},
                  .gain = 0.6f});
    b.Room(0.2f);
    b.Peak(0.7f);
}

// A striped piece fires: a laser zap diving from high to low with a fizz.
void StrippedBlast(EffectBuilder& b, int) {
    // This saw and the square below start and end an octave apart, 2600 against 1300 Hz and 180
    // against 90 Hz, so they blend into one thick zap.
    b.Tone(0.0f, {.wave = Wave::Saw,
                  .hz = 2600.0f,
                  .endHz = 180.0f,
                  .glide = 0.22f,
                  .length = 0.3f,
                  .envelope = {0.002f, 0.12f, 0.0f, 0.05f},
                  .lowpassHz = 6000.0f,
                  .lowpassEndHz = 800.0f});
    b.Tone(0.0f, {.wave = Wave::Square,
                  .hz = 1300.0f,
                  .endHz = 90.0f,
                  .glide = 0.25f,
                  .length = 0.3f,
                  .envelope = {0.002f, 0.1f, 0.0f, 0.05f},
                  .gain = 0.4f,
                  .lowpassHz = 4000.0f});
    b.Burst(0.0f, {.length = 0.2f,
                   .envelope = {0.001f, 0.06f, 0.0f, 0.05f},
                   .gain = 0.5f,
                   .filter = FilterKind::Highpass,
                   .hz = 4000.0f});
    // Feedback 0.35 takes 5 repeats to fall 40 dB, so Finish adds 0.35 s of tail. The first repeat
    // comes back at 0.3 of the dry level, the second at 0.105.
    b.Echo(0.07f, 0.35f, 0.3f);
    b.Peak(0.6f);
}

void Blast(EffectBuilder& b, int) {
    AddBoom(b, 0.0f, 2400.0f, 110.0f, 0.7f);
    b.Room(0.15f);
    b.Peak(0.85f);
}

// A package fires: a tight pop, then a crunchy mid boom that echoes away.
void BreakDownPackage(EffectBuilder& b, int) {
    b.Tone(0.0f, {.hz = 600.0f, .endHz = 150.0f, .length = 0.05f, .envelope = {0.001f, 0.015f, 0.0f, 0.01f}});
    // The boom starts at 30 ms, while the 50 ms pop still sounds, so the pop serves as its attack
    // and no gap splits them.
    b.Burst(0.03f, {.length = 0.55f,
                    .envelope = {0.002f, 0.12f, 0.0f, 0.1f},
                    .gain = 1.6f,
                    .filter = FilterKind::Bandpass,
                    .hz = 900.0f,
                    .endHz = 200.0f,
                    .q = 1.2f});
    b.Tone(0.03f, {.hz = 75.0f, .endHz = 38.0f, .length = 0.5f, .envelope = {0.002f, 0.16f, 0.0f, 0.1f}});
    b.Echo(0.11f, 0.3f, 0.35f);
    b.Peak(0.85f);
}

// The bomb booster: a fuse hiss and falling whistle, then the biggest boom.
void RaiseBoostGrenade(EffectBuilder& b, int) {
    b.Burst(0.0f, {.length = 0.3f,
                   .envelope = {0.02f, 0.0f, 0.0f, 0.05f},
                   .gain = 0.2f,
                   .filter = FilterKind::Highpass,
                   .hz = 5000.0f});
    b.Tone(0.0f, {.hz = 1900.0f,
                  .endHz = 700.0f,
                  .length = 0.35f,
                  .envelope = {0.02f, 0.0f, 0.0f, 0.03f},
                  .gain = 0.25f});
    // Placed just after the 0.35 s whistle, so a change to the whistle's length has to move this
    // start too. The sub-bass falls from 90 to 36 Hz, lower than the 110 to 44 Hz in Blast.
    AddBoom(b, 0.36f, 3000.0f, 90.0f, 0.85f);
    b.Room(0.2f);
    b.Peak(0.88f);
}

// The random-colour booster: a magic shimmer climbing a pentatonic scale over a swelling hiss.
void RaiseBoostColourReplace(EffectBuilder& b, int) {
    constexpr std::array<float, 8> notes = {79.0f, 81.0f, 84.0f, 86.0f, 88.0f, 91.0f, 93.0f, 96.0f};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Notes start 45 ms apart but last 0.4 s, so they ring over each other; the last begins at
        // 0.315 s. This scale has no semitone steps, which keeps the overlap free of harsh
        // clashes.
        b.Tone(0.045f * static_cast<float>(i), Bell(MidiToHz(notes[i]), 0.4f, 0.18f, 2.0f, 0.3f));
    }
    b.Burst(0.0f, {.length = 0.6f,
                   .envelope = {0.25f, 0.15f, 0.0f, 0.1f},
                   .gain = 0.3f,
                   .filter = FilterKind::Bandpass,
                   .hz = 1500.0f,
                   .endHz = 7000.0f,
                   .q = 3.0f});
    b.Tone(0.0f, {.hz = 400.0f,
                  .endHz = 1600.0f,
                  .length = 0.5f,
                  .envelope = {0.05f, 0.2f, 0.0f, 0.1f},
                  .gain = 0.2f,
                  .vibratoHz = 7.0f,
                  .vibratoCents = 40.0f});
    b.Room(0.3f);
    b.Peak(0.6f);
}

// An ingredient is collected: a bouncy upward blip and a bell.
void GetIngrediants(EffectBuilder& b, int) {
    b.Tone(0.0f, {.wave = Wave::Triangle,
                  .hz = 523.3f,
                  .endHz = 1046.5f,
                  .glide = 0.06f,
                  .length = 0.12f,
                  .envelope = {0.003f, 0.06f, 0.0f, 0.02f}});
    // A fifth above the 1046.5 Hz where the blip ends, and starting 20 ms before the blip is over,
    // so the two join.
    b.Tone(0.1f, Bell(1568.0f, 0.35f, 0.12f, 2.0f, 0.4f));
    b.Peak(0.55f);
}

// A striped piece or colour bomb appears: a quick upward run of tiny sparkles.
void ShowStrippedColourBomb(EffectBuilder& b, int) {
    for (int i = 0; i < 7; ++i) {
        // Steps of a seventh of an octave, from 2000 Hz to about 3623 Hz before the random nudge.
        // A step is about 10 percent and two nudges differ by little more than 6, so the run still
        // climbs at each sparkle.
        float hz = 2000.0f * std::pow(2.0f, static_cast<float>(i) / 7.0f) * b.Draw(0.97f, 1.03f);
        b.Tone(0.035f * static_cast<float>(i), Bell(hz, 0.18f, 0.07f, 1.5f, 0.4f));
    }
    b.Burst(0.0f, {.length = 0.35f,
                   .envelope = {0.1f, 0.1f, 0.0f, 0.05f},
                   .gain = 0.15f,
                   .filter = FilterKind::Highpass,
                   .hz = 7000.0f});
    b.Room(0.3f);
    b.Peak(0.5f);
}

// A package appears: a wobbly rising bloop, as if wrapped, tied with a small bell.
void ShowPackage(EffectBuilder& b, int) {
    b.Tone(0.0f, {.wave = Wave::Triangle,
                  .hz = 300.0f,
                  .endHz = 620.0f,
                  .glide = 0.12f,
                  .length = 0.18f,
                  .envelope = {0.01f, 0.1f, 0.0f, 0.03f},
                  .vibratoHz = 18.0f,
                  .vibratoCents = 60.0f});
    // Takes over at 620 Hz, the pitch the bloop ends on, 40 ms before the bloop stops, and climbs
    // a fifth to 930 Hz. The bell below sits an octave above that.
    b.Tone(0.14f, {.hz = 620.0f, .endHz = 930.0f, .length = 0.2f, .envelope = {0.005f, 0.08f, 0.0f, 0.03f}});
    b.Tone(0.2f, Bell(1860.0f, 0.25f, 0.08f, 2.0f, 0.3f));
    b.Peak(0.55f);
}

// A colour bomb fires: a rising swirl, a bright burst over a boom, and sparkles raining down.
void BlastColourBomb(EffectBuilder& b, int) {
    b.Tone(0.0f, {.wave = Wave::Saw,
                  .hz = 180.0f,
                  .endHz = 1400.0f,
                  .glide = 0.35f,
                  .length = 0.4f,
                  .envelope = {0.05f, 0.0f, 0.0f, 0.05f},
                  .gain = 0.6f,
                  .lowpassHz = 800.0f,
                  .lowpassEndHz = 5000.0f});
    // The burst, the boom and the first sparkle share the 0.35 s start, which is also the swirl's
    // glide time. Move them together, or the climb no longer lands on the bang.
    b.Burst(0.35f, {.length = 0.7f,
                    .envelope = {0.002f, 0.2f, 0.0f, 0.1f},
                    .gain = 1.5f,
                    .filter = FilterKind::Bandpass,
                    .hz = 6000.0f,
                    .endHz = 1500.0f,
                    .q = 0.9f});
    b.Tone(0.35f, {.hz = 140.0f,
                   .endHz = 45.0f,
                   .glide = 0.3f,
                   .length = 0.6f,
                   .envelope = {0.002f, 0.2f, 0.0f, 0.1f}});
    for (int i = 0; i < 10; ++i) {
        // Each sparkle is a tenth lower, from 4000 Hz down to about 1550 Hz for the last. A nudge
        // of up to 5 percent cannot turn the fall around: 0.9 * 1.05 is 0.945, still under 0.95.
        float hz = 4000.0f * std::pow(0.9f, static_cast<float>(i)) * b.Draw(0.95f, 1.05f);
        b.Tone(0.35f + 0.05f * static_cast<float>(i), Bell(hz, 0.2f, 0.07f, 3.1f, 0.5f));
    }
    b.Room(0.3f);
    b.Peak(0.85f);
}

} // namespace

const std::vector<NamedRecipe>& BoardSounds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The third value must fit the arrays of its recipe, 0 to 3 for FallingDrop and 0 to 4
    // for BreakDown; the other recipes ignore it.
    static const std::vector<NamedRecipe> recipes = {
        {"fallingDrop/0", FallingDrop, 0},
        {"fallingDrop/1", FallingDrop, 1},
        {"fallingDrop/2", FallingDrop, 2},
        {"fallingDrop/3", FallingDrop, 3},
        {"breakDown/0", BreakDown, 0},
        {"breakDown/1", BreakDown, 1},
        {"breakDown/2", BreakDown, 2},
        {"breakDown/3", BreakDown, 3},
        {"breakDown/4", BreakDown, 4},
        {"raiseBoostGrenade", RaiseBoostGrenade, 0},
        {"raiseBoostColourReplace", RaiseBoostColourReplace, 0},
        {"blast", Blast, 0},
        {"getIngrediants", GetIngrediants, 0},
        {"strippedBlast", StrippedBlast, 0},
        {"chunkBreakDown", ChunkBreakDown, 0},
        {"showStrippedColourBomb", ShowStrippedColourBomb, 0},
        {"showPackage", ShowPackage, 0},
        {"breakDownPackage", BreakDownPackage, 0},
        {"blastColourBomb", BlastColourBomb, 0},
    };
    return recipes;
}

} // namespace qf::synth
