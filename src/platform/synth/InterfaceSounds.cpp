/*
 * Holds the recipes for the interface sounds and the table that names them. Each recipe places
 * tones and noise bursts on the builder's timeline, may add a room or an echo, and sets the peak
 * level. Some recipes serve several clips, and the int argument picks the variant; the others
 * ignore it. No recipe calls Finish, so that is left to whoever runs the table.
 */
#include "platform/synth/Recipes.h"

#include <array>

namespace qf::synth {

namespace {

// A soft pop: a quick downward blip with a muted click on top.
void Touch(EffectBuilder& b, int) {
    b.Tone(0.0f, {.hz = 780.0f,
                  .endHz = 330.0f,
                  .glide = 0.035f,
                  .length = 0.08f,
                  .envelope = {0.002f, 0.022f, 0.0f, 0.01f}});
    b.Burst(0.0f, {.length = 0.012f,
                   .envelope = {0.0005f, 0.003f, 0.0f, 0.002f},
                   .gain = 0.4f,
                   .filter = FilterKind::Lowpass,
                   .hz = 4000.0f});
    b.Peak(0.5f);
}

// Popups whoosh in rising and out falling.
void Sizzle(EffectBuilder& b, int entry) {
    // Any entry other than 0 gives the closing sound. The filter sweep and the quiet tone under it
    // move the same way: 350 to 3200 Hz over 260 to 620 Hz on opening, 3000 to 300 Hz over 640 to
    // 240 Hz on closing.
    bool opening = entry == 0;
    b.Burst(0.0f, {.length = opening ? 0.34f : 0.3f,
                   .envelope = {opening ? 0.18f : 0.03f, opening ? 0.06f : 0.1f, 0.0f, 0.1f},
                   .filter = FilterKind::Bandpass,
                   .hz = opening ? 350.0f : 3000.0f,
                   .endHz = opening ? 3200.0f : 300.0f,
                   .q = 1.8f});
    b.Tone(0.02f, {.hz = opening ? 260.0f : 640.0f,
                   .endHz = opening ? 620.0f : 240.0f,
                   .length = 0.28f,
                   .envelope = {opening ? 0.12f : 0.02f, 0.08f, 0.0f, 0.08f},
                   .gain = 0.15f});
    b.Peak(0.5f);
}

// A two-note chime.
void Notify(EffectBuilder& b, int) {
    b.Tone(0.0f, Bell(1046.5f, 0.6f, 0.25f, 2.0f, 0.6f));
    b.Tone(0.12f, Bell(1568.0f, 0.6f, 0.25f, 2.0f, 0.6f));
    b.Room(0.25f);
    b.Peak(0.55f);
}

// The clock of the last seconds: a dry wooden tick.
void Pause(EffectBuilder& b, int) {
    b.Tone(0.0f, {.hz = 2200.0f, .length = 0.05f, .envelope = {0.0005f, 0.008f, 0.0f, 0.01f}});
    // This layer starts an octave below the first and sinks a little; all three layers start at 0,
    // so they fuse into one tick.
    b.Tone(0.0f, {.hz = 1100.0f,
                  .endHz = 900.0f,
                  .length = 0.08f,
                  .envelope = {0.001f, 0.02f, 0.0f, 0.02f},
                  .gain = 0.7f});
    b.Burst(0.0f, {.length = 0.03f,
                   .envelope = {0.0005f, 0.006f, 0.0f, 0.01f},
                   .gain = 0.6f,
                   .filter = FilterKind::Bandpass,
                   .hz = 3000.0f,
                   .q = 4.0f});
    b.Peak(0.55f);
}

// Star chimes: a rising arpeggio that starts higher for each star, the third topped by a sparkle.
void StarSymbol(EffectBuilder& b, int star) {
    constexpr std::array<float, 3> offsets = {0.0f, 4.0f, 7.0f};
    // The star indexes the array unchecked, so it must be 0, 1 or 2. The roots come out at 84, 88
    // and 91: star 0 plays 84, 88, 91 and star 2 plays 91, 95, 98.
    float root = 84.0f + offsets[static_cast<std::size_t>(star)];
    constexpr std::array<float, 3> steps = {0.0f, 4.0f, 7.0f};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        b.Tone(0.06f * static_cast<float>(i), Bell(MidiToHz(root + steps[i]), 0.7f, 0.3f));
    }
    if (star == 2) {
        // Starts after the last arpeggio note at 0.12 s and sounds an octave above the root, at
        // 103.
        b.Tone(0.2f, Bell(MidiToHz(root + 12.0f), 0.6f, 0.25f, 2.0f, 0.3f));
    }
    b.Room(0.3f);
    b.Peak(0.5f + 0.05f * static_cast<float>(star));
}

// Entry 0 asks "continue?" with a falling pair and a lifting glide; entry 1 is the sad descending
// close of a lost game.
void GameFinish(EffectBuilder& b, int entry) {
    if (entry == 0) {
        b.Tone(0.0f, {.wave = Wave::Triangle,
                      .hz = 392.0f,
                      .length = 0.18f,
                      .envelope = {0.01f, 0.2f, 0.5f, 0.03f},
                      .lowpassHz = 2500.0f});
        b.Tone(0.2f, {.wave = Wave::Triangle,
                      .hz = 329.6f,
                      .length = 0.18f,
                      .envelope = {0.01f, 0.2f, 0.5f, 0.03f},
                      .lowpassHz = 2500.0f});
        b.Tone(0.42f, {.wave = Wave::Triangle,
                       .hz = 440.0f,
                       .endHz = 523.3f,
                       .glide = 0.25f,
                       .length = 0.45f,
                       .envelope = {0.02f, 0.3f, 0.6f, 0.1f},
                       .vibratoHz = 5.5f,
                       .vibratoCents = 25.0f,
                       .lowpassHz = 2500.0f});
        b.Echo(0.15f, 0.3f, 0.3f);
        b.Peak(0.6f);
        return;
    }
    // Each pitch is a semitone below the one before, and the long last note carries on at 329.6 Hz
    // and slides one more semitone. With starts 0.36 s apart it falls due at 3 * 0.36 = 1.08 s, so
    // a change of spacing must move it as well.
    constexpr std::array<float, 3> falling = {392.0f, 370.0f, 349.2f};
    for (std::size_t i = 0; i < falling.size(); ++i) {
        b.Tone(0.36f * static_cast<float>(i), {.wave = Wave::Saw,
                                               .hz = falling[i],
                                               .length = 0.32f,
                                               .envelope = {0.03f, 0.4f, 0.6f, 0.08f},
                                               .lowpassHz = 1500.0f});
    }
    b.Tone(1.08f, {.wave = Wave::Saw,
                   .hz = 329.6f,
                   .endHz = 311.1f,
                   .length = 0.8f,
                   .envelope = {0.03f, 0.6f, 0.6f, 0.25f},
                   .vibratoHz = 5.0f,
                   .vibratoCents = 30.0f,
                   .lowpassHz = 1800.0f,
                   .lowpassEndHz = 600.0f});
    b.Room(0.2f);
    b.Peak(0.6f);
}

// "Ka-ching": a bright two-step ping with a scatter of small metallic jingles.
void Coins(EffectBuilder& b, int) {
    b.Tone(0.0f, Pluck(Wave::Square, 987.8f, 0.08f, 0.05f, 5000.0f));
    b.Tone(0.07f, Pluck(Wave::Square, 1318.5f, 0.35f, 0.12f, 5000.0f));
    for (int i = 0; i < 6; ++i) {
        // The jitter stays below the 0.04 s spacing, so the jingles keep their order, the last
        // starting by about 0.245 s. Drawing it in its own statement fixes it ahead of the pitch
        // draw; as arguments of one call, the two could be evaluated in either order.
        float at = 0.03f + 0.04f * static_cast<float>(i) + b.Draw(0.0f, 0.015f);
        b.Tone(at, Bell(b.Draw(2500.0f, 4500.0f), 0.12f, 0.04f, 2.76f, 0.8f));
    }
    b.Room(0.2f);
    b.Peak(0.5f);
}

// Entry 0: the bonus banner's quick rising arpeggio; entry 1: the winning fanfare.
void Done(EffectBuilder& b, int entry) {
    if (entry == 0) {
        constexpr std::array<float, 4> notes = {72.0f, 76.0f, 79.0f, 84.0f};
        for (std::size_t i = 0; i < notes.size(); ++i) {
            b.Tone(0.07f * static_cast<float>(i), Pluck(Wave::Triangle, MidiToHz(notes[i]), 0.25f, 0.09f));
        }
        for (float note : {84.0f, 88.0f, 91.0f}) {
            // All three bells land together on what would be the arpeggio's fifth step, 4 * 0.07 =
            // 0.28 s.
            b.Tone(0.28f, Bell(MidiToHz(note), 0.6f, 0.25f, 2.0f, 0.35f));
        }
        b.Room(0.25f);
        b.Peak(0.6f);
        return;
    }
    // One spec serves the whole fanfare: three short repeats, then the held chord. Fields set
    // later stay set, so the order of these edits matters.
    ToneSpec brass{
        .wave = Wave::Saw, .length = 0.11f, .envelope = {0.015f, 0.2f, 0.7f, 0.03f}, .lowpassHz = 2400.0f};
    for (int i = 0; i < 3; ++i) {
        brass.hz = 392.0f;
        b.Tone(0.13f * static_cast<float>(i), brass);
    }
    brass.length = 1.0f;
    brass.envelope = {0.02f, 0.5f, 0.6f, 0.3f};
    brass.vibratoHz = 5.5f;
    brass.vibratoCents = 12.0f;
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
        brass.hz = MidiToHz(note);
        b.Tone(0.42f, brass);
    }
    for (float note : {96.0f, 100.0f, 103.0f}) {
        // Spreads the bells by pitch: 96 starts at 0.42 s, 100 at about 0.477 s and 103 at 0.52 s.
        b.Tone(0.42f + 0.05f * (note - 96.0f) / 3.5f, Bell(MidiToHz(note), 0.5f, 0.2f));
    }
    b.Room(0.3f);
    b.Peak(0.75f);
}

// "Uh-uh": two dull square bonks, the second lower.
void FalseContest(EffectBuilder& b, int) {
    b.Tone(0.0f, {.wave = Wave::Square,
                  .hz = 185.0f,
                  .length = 0.1f,
                  .envelope = {0.004f, 0.08f, 0.5f, 0.02f},
                  .lowpassHz = 1100.0f});
    b.Tone(0.12f, {.wave = Wave::Square,
                   .hz = 140.0f,
                   .length = 0.14f,
                   .envelope = {0.004f, 0.08f, 0.5f, 0.03f},
                   .lowpassHz = 1100.0f});
    b.Peak(0.5f);
}

// The board reshuffles: quick card-like flicks that speed up over a rising whirl, then a settling chime.
void NoMoreContest(EffectBuilder& b, int) {
    float at = 0.0f;
    for (int i = 0; i < 12; ++i) {
        b.Burst(at, {.length = 0.03f,
                     .envelope = {0.001f, 0.008f, 0.0f, 0.01f},
                     .filter = FilterKind::Bandpass,
                     .hz = b.Draw(2500.0f, 4500.0f),
                     .q = 3.0f});
        // The gap shrinks from 0.07 s to 0.03 s, which puts the twelfth flick at 0.55 s, ahead of
        // the chime at 0.7 s. The step turns negative once i reaches 18, so a much longer run
        // needs a smaller decrement.
        at += 0.07f - 0.004f * static_cast<float>(i);
    }
    b.Tone(0.0f, {.wave = Wave::Triangle,
                  .hz = 300.0f,
                  .endHz = 900.0f,
                  .length = 0.6f,
                  .envelope = {0.1f, 0.3f, 0.4f, 0.1f},
                  .gain = 0.25f,
                  .vibratoHz = 9.0f,
                  .vibratoCents = 60.0f});
    b.Tone(0.7f, Bell(784.0f, 0.45f, 0.2f, 2.0f, 0.4f));
    b.Peak(0.55f);
}

} // namespace

const std::vector<NamedRecipe>& InterfaceSounds() {
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. In names with a slash, the number after it equals the entry passed to the
    // recipe; StarSymbol accepts only 0 to 2.
    static const std::vector<NamedRecipe> recipes = {
        {"touch", Touch, 0},
        {"sizzle/0", Sizzle, 0},
        {"sizzle/1", Sizzle, 1},
        {"notify", Notify, 0},
        {"pause", Pause, 0},
        {"starSymbol/0", StarSymbol, 0},
        {"starSymbol/1", StarSymbol, 1},
        {"starSymbol/2", StarSymbol, 2},
        {"gameFinish/0", GameFinish, 0},
        {"gameFinish/1", GameFinish, 1},
        {"coins", Coins, 0},
        {"done/0", Done, 0},
        {"done/1", Done, 1},
        {"falseContest", FalseContest, 0},
        {"noMoreContest", NoMoreContest, 0},
    };
    return recipes;
}

} // namespace qf::synth
