/*
 * Renders two looping music tracks from note and chord tables. For each track the render function
 * sizes a LoopBus to a whole number of beats, runs one function for each part, then applies the
 * echo and returns PCM. The pitched parts turn table entries into tone specs, fetch the rendered
 * voices from a VoiceCache and mix them in at the frame of their beat; the drums render their own
 * voices. Tails that run past the last bar wrap round to the first, which keeps the loop seamless.
 */
#include "platform/synth/MusicLoops.h"

#include "platform/synth/LoopBus.h"
#include "platform/synth/Recipes.h"
#include "platform/synth/Voices.h"

#include <array>
#include <map>
#include <tuple>

namespace qf::synth {

namespace {

// One note of a part: where it starts and how long it lasts in beats, and its MIDI pitch.
struct Note {
    // Counted from the top of the loop in kMapMelody, but from the start of the bar in the level
    // phrases.
    float beat;
    // Zero marks an unused slot, which the melody functions skip.
    float beats;
    float pitch;
};

struct Chord {
    std::array<float, 3> tones; // close voicing around middle C
    float bass;
};

// Loops repeat their notes many times over; each distinct note of a part is rendered once.
class VoiceCache {
public:
    const std::vector<float>& Get(int part, const ToneSpec& spec) {
        // Only the part, pitch and length tell voices apart. All other fields of a part's spec
        // must therefore stay the same within one cache; if a part varied its envelope, say, it
        // would get back the voice rendered first. Exact float keys work here because equal notes
        // go through the same arithmetic.
        auto key = std::make_tuple(part, spec.hz, spec.length);
        auto found = voices.find(key);
        if (found == voices.end()) {
            found = voices.emplace(key, RenderTone(spec)).first;
        }
        // Map nodes stay put when others are added, so the reference holds for as long as the
        // cache lives.
        return found->second;
    }

private:
    std::map<std::tuple<int, float, float>, std::vector<float>> voices;
};

int BeatFrame(float beat, int framesPerBeat) {
    // The cast drops any fraction. The tables use whole and half beats, and both frame counts are
    // even, so nothing is lost: beat 3.5 of the map is 3.5 * 29400 = 102900.
    return static_cast<int>(beat * static_cast<float>(framesPerBeat));
}

float BeatSeconds(float beats, int framesPerBeat) {
    return beats * static_cast<float>(framesPerBeat) / static_cast<float>(kSampleRate);
}

// ---- Map: 90 beats a minute, eight bars of C major, one chord a bar, soft and spacious.

constexpr int kMapFramesPerBeat = 29400;
// The number of chords sets the loop length, at four beats each. kMapMelody must keep to the same
// 32 beats, as later notes would wrap onto the opening.
constexpr std::array<Chord, 8> kMapChords = {{
    {{60, 64, 67}, 48}, // C
    {{59, 62, 67}, 47}, // G over B
    {{57, 60, 64}, 45}, // A minor
    {{59, 64, 67}, 40}, // E minor
    {{57, 60, 65}, 41}, // F
    {{60, 64, 67}, 48}, // C
    {{57, 62, 65}, 50}, // D minor
    {{59, 62, 67}, 43}, // G, leading back to the top
}};

constexpr std::array<Note, 27> kMapMelody = {{
    {0, 2, 79},     {2, 1, 76},        {3, 1, 72},                        // bar 1
    {4, 1.5f, 74},  {5.5f, 0.5f, 76},  {6, 1, 74},     {7, 1, 71},        // bar 2
    {8, 1.5f, 72},  {9.5f, 0.5f, 76},  {10, 2, 81},                       // bar 3
    {12, 1.5f, 79}, {13.5f, 0.5f, 76}, {14, 2, 71},                       // bar 4
    {16, 1.5f, 84}, {17.5f, 0.5f, 81}, {18, 2, 77},                       // bar 5
    {20, 1, 76},    {21, 1, 79},       {22, 2, 84},                       // bar 6
    {24, 1, 77},    {25, 1, 76},       {26, 1, 74},    {27, 1, 81},       // bar 7
    {28, 2, 79},    {30, 1, 74},       {31, 0.5f, 71}, {31.5f, 0.5f, 74}, // bar 8
}};

// Holds each chord for its bar plus 0.4 s, about 3.07 s, so that it overlaps the next one. The
// last chord runs past the end of the bus and wraps under bar 1. The three tones are panned left,
// centre and right.
void MapPad(LoopBus& bus, VoiceCache& cache) {
    constexpr std::array<float, 3> pans = {-0.5f, 0.0f, 0.5f};
    for (std::size_t bar = 0; bar < kMapChords.size(); ++bar) {
        for (std::size_t t = 0; t < 3; ++t) {
            // A triangle is soft enough below 400 Hz to need no filter.
            ToneSpec pad{.wave = Wave::Triangle,
                         .hz = MidiToHz(kMapChords[bar].tones[t]),
                         .length = BeatSeconds(4.0f, kMapFramesPerBeat) + 0.4f,
                         .envelope = {0.35f, 1.2f, 0.6f, 0.4f}};
            bus.Add(BeatFrame(4.0f * static_cast<float>(bar), kMapFramesPerBeat), cache.Get(0, pad), 0.06f,
                    pans[t], 0.2f);
        }
    }
}

// Plays the bass note on beats 0 and 2 of the bar, then a short pickup a fifth (7 semitones)
// higher on beat 3.5. Over the first chord that is 48, 48, 55.
void MapBass(LoopBus& bus, VoiceCache& cache) {
    for (std::size_t bar = 0; bar < kMapChords.size(); ++bar) {
        float root = kMapChords[bar].bass;
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            float length = beat < 3.0f ? 1.8f : 0.45f;
            float pitch = beat < 3.0f ? root : root + 7.0f;
            ToneSpec bass{.wave = Wave::Triangle,
                          .hz = MidiToHz(pitch),
                          .length = BeatSeconds(length, kMapFramesPerBeat),
                          .envelope = {0.01f, 0.5f, 0.5f, 0.08f},
                          .lowpassHz = 900.0f};
            bus.Add(BeatFrame(4.0f * static_cast<float>(bar) + beat, kMapFramesPerBeat), cache.Get(1, bass),
                    0.35f, 0.0f);
        }
    }
}

void MapArpeggio(LoopBus& bus, VoiceCache& cache) {
    constexpr std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 0, 1};
    for (std::size_t bar = 0; bar < kMapChords.size(); ++bar) {
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            int index = pattern[step];
            // Indexes 0 to 2 are the chord tones an octave up; 3 is the lowest tone two octaves
            // up, which tops the figure. For C major (60, 64, 67) the bar runs 72, 76, 79, 84, 79,
            // 76, 72, 76.
            float pitch = index == 3 ? kMapChords[bar].tones[0] + 24.0f
                                     : kMapChords[bar].tones[static_cast<std::size_t>(index)] + 12.0f;
            float beat = 4.0f * static_cast<float>(bar) + 0.5f * static_cast<float>(step);
            bus.Add(BeatFrame(beat, kMapFramesPerBeat),
                    cache.Get(2, Bell(MidiToHz(pitch), 0.35f, 0.2f, 4.0f, 0.3f)), 0.05f,
                    step % 2 == 0 ? -0.6f : 0.6f, 0.4f);
        }
    }
}

void MapMelody(LoopBus& bus, VoiceCache& cache) {
    for (const Note& note : kMapMelody) {
        if (note.beats <= 0.0f) {
            continue;
        }
        // The 0.95 makes each note a little shorter than its slot: a one-beat note gets about
        // 0.633 s of 0.667 s.
        ToneSpec lead{.hz = MidiToHz(note.pitch),
                      .length = BeatSeconds(note.beats, kMapFramesPerBeat) * 0.95f,
                      .envelope = {0.02f, 0.8f, 0.5f, 0.12f},
                      .fmRatio = 1.0f,
                      .fmIndex = 0.15f,
                      .vibratoHz = 5.0f,
                      .vibratoCents = 10.0f};
        bus.Add(BeatFrame(note.beat, kMapFramesPerBeat), cache.Get(3, lead), 0.22f, 0.1f, 0.35f);
    }
}

// ---- Level: 126 beats a minute, sixteen bars of G major, a driving bass, off-beat stabs and drums.

constexpr int kLevelFramesPerBeat = 21000;
constexpr Chord kG = {{55, 59, 62}, 43};
constexpr Chord kD = {{54, 57, 62}, 38};
constexpr Chord kEm = {{55, 59, 64}, 40};
constexpr Chord kC = {{55, 60, 64}, 36};
// The first three rounds use the same four chords. The last ends C, D, and D is the dominant of G,
// so it pulls back to bar 1.
constexpr std::array<Chord, 16> kLevelChords = {kG, kD, kEm, kC, kG, kD, kEm, kC,
                                                kG, kD, kEm, kC, kG, kD, kC,  kD};

// Each phrase covers one bar. All have eight slots so that kLevelMelody can point to them through
// one type; {0, 0, 0} fills the spare ones, and its zero length keeps it from sounding.
constexpr std::array<Note, 8> kPhraseA1 = {{{0, .5f, 71},
                                            {.5f, .5f, 74},
                                            {1, 1, 79},
                                            {2, .5f, 78},
                                            {2.5f, .5f, 79},
                                            {3, 1, 74},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseA2 = {{{0, .5f, 69},
                                            {.5f, .5f, 74},
                                            {1, 1, 78},
                                            {2, .5f, 76},
                                            {2.5f, .5f, 74},
                                            {3, 1, 69},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseA3 = {{{0, .5f, 79},
                                            {.5f, .5f, 78},
                                            {1, 1, 76},
                                            {2, .5f, 71},
                                            {2.5f, .5f, 76},
                                            {3, 1, 79},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseA4 = {{{0, 1.5f, 76},
                                            {1.5f, .5f, 74},
                                            {2, .5f, 72},
                                            {2.5f, .5f, 71},
                                            {3, 1, 72},
                                            {0, 0, 0},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseB1 = {{{0, .5f, 74},
                                            {.5f, .5f, 79},
                                            {1, 1, 83},
                                            {2, .5f, 81},
                                            {2.5f, .5f, 79},
                                            {3, 1, 74},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseB2 = {{{0, .5f, 81},
                                            {.5f, .5f, 78},
                                            {1, 1, 74},
                                            {2, .5f, 76},
                                            {2.5f, .5f, 78},
                                            {3, 1, 81},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseB3 = {{{0, 1, 79},
                                            {1, .5f, 76},
                                            {1.5f, .5f, 79},
                                            {2, 1, 83},
                                            {3, .5f, 81},
                                            {3.5f, .5f, 79},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
// Ends on beat 3, leaving a beat of rest halfway through the loop.
constexpr std::array<Note, 8> kPhraseB4 = {
    {{0, 2, 76}, {2, 1, 79}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
// The C phrases belong to the last four bars, whose chords run G, D, C, D; C3 opens with the notes
// of a C chord to match.
constexpr std::array<Note, 8> kPhraseC1 = {
    {{0, 1, 83}, {1, .5f, 81}, {1.5f, .5f, 79}, {2, 1, 74}, {3, 1, 79}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseC2 = {
    {{0, 1, 78}, {1, .5f, 76}, {1.5f, .5f, 74}, {2, 1, 69}, {3, 1, 74}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseC3 = {{{0, .5f, 76},
                                            {.5f, .5f, 79},
                                            {1, 1, 84},
                                            {2, .5f, 83},
                                            {2.5f, .5f, 81},
                                            {3, 1, 79},
                                            {0, 0, 0},
                                            {0, 0, 0}}};
constexpr std::array<Note, 8> kPhraseC4 = {
    {{0, 1.5f, 78}, {1.5f, .5f, 81}, {2, 1, 74}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};

// The bar-by-bar melody: a statement, its answer, the statement again, and a closing turn.
constexpr std::array<const std::array<Note, 8>*, 16> kLevelMelody = {
    &kPhraseA1, &kPhraseA2, &kPhraseA3, &kPhraseA4, &kPhraseB1, &kPhraseB2, &kPhraseB3, &kPhraseB4,
    &kPhraseA1, &kPhraseA2, &kPhraseA3, &kPhraseA4, &kPhraseC1, &kPhraseC2, &kPhraseC3, &kPhraseC4};

// Plays half-beat notes as semitone offsets from the chord's bass: 12 is the octave, 7 the fifth.
// Over G (43) the bar runs 43, 43, 55, 43, 50, 43, 55, 50.
void LevelBass(LoopBus& bus, VoiceCache& cache) {
    constexpr std::array<float, 8> pattern = {0, 0, 12, 0, 7, 0, 12, 7};
    for (std::size_t bar = 0; bar < kLevelChords.size(); ++bar) {
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            ToneSpec bass = Pluck(Wave::Square, MidiToHz(kLevelChords[bar].bass + pattern[step]),
                                  BeatSeconds(0.45f, kLevelFramesPerBeat), 0.12f, 700.0f);
            float beat = 4.0f * static_cast<float>(bar) + 0.5f * static_cast<float>(step);
            bus.Add(BeatFrame(beat, kLevelFramesPerBeat), cache.Get(1, bass), 0.3f, 0.0f);
        }
    }
}

// Plays three chord tones, an octave up, halfway between beats, on alternating sides. The 16 * 4 *
// 3 = 192 placements draw on just 7 rendered voices, since the four chords share tones.
void LevelStabs(LoopBus& bus, VoiceCache& cache) {
    for (std::size_t bar = 0; bar < kLevelChords.size(); ++bar) {
        for (int offbeat = 0; offbeat < 4; ++offbeat) {
            float beat = 4.0f * static_cast<float>(bar) + static_cast<float>(offbeat) + 0.5f;
            for (std::size_t t = 0; t < 3; ++t) {
                ToneSpec stab =
                    Pluck(Wave::Square, MidiToHz(kLevelChords[bar].tones[t] + 12.0f), 0.18f, 0.07f, 2500.0f);
                bus.Add(BeatFrame(beat, kLevelFramesPerBeat), cache.Get(4, stab), 0.05f,
                        offbeat % 2 == 0 ? -0.4f : 0.4f, 0.25f);
            }
        }
    }
}

// Adds four beats for each bar to a phrase's own beats. kLevelMelody must have no more bars than
// kLevelChords, which sets the length of the bus.
void LevelMelody(LoopBus& bus, VoiceCache& cache) {
    for (std::size_t bar = 0; bar < kLevelMelody.size(); ++bar) {
        for (const Note& note : *kLevelMelody[bar]) {
            if (note.beats <= 0.0f) {
                continue;
            }
            ToneSpec lead{.wave = Wave::Square,
                          .hz = MidiToHz(note.pitch),
                          .length = BeatSeconds(note.beats, kLevelFramesPerBeat) * 0.9f,
                          .envelope = {0.01f, 0.3f, 0.6f, 0.05f},
                          .vibratoHz = 5.5f,
                          .vibratoCents = 12.0f,
                          .lowpassHz = 3000.0f};
            bus.Add(BeatFrame(4.0f * static_cast<float>(bar) + note.beat, kLevelFramesPerBeat),
                    cache.Get(3, lead), 0.12f, 0.15f, 0.35f);
        }
    }
}

// The kick has no noise in it and is rendered once, while claps and hats are rendered afresh for
// each hit, all from one noise source seeded by a fixed name.
void LevelDrums(LoopBus& bus) {
    Noise noise(NameSeed("music/level"));
    ToneSpec kick{.hz = 150.0f,
                  .endHz = 48.0f,
                  .glide = 0.08f,
                  .length = 0.25f,
                  .envelope = {0.001f, 0.08f, 0.0f, 0.05f}};
    NoiseSpec clap{.length = 0.15f,
                   .envelope = {0.001f, 0.04f, 0.0f, 0.04f},
                   .filter = FilterKind::Bandpass,
                   .hz = 1500.0f,
                   .q = 0.8f};
    NoiseSpec hat{.length = 0.04f,
                  .envelope = {0.0005f, 0.012f, 0.0f, 0.015f},
                  .filter = FilterKind::Highpass,
                  .hz = 7000.0f};
    const std::vector<float> kickVoice = RenderTone(kick);
    const int beats = 4 * static_cast<int>(kLevelChords.size());
    for (int beat = 0; beat < beats; ++beat) {
        int frame = beat * kLevelFramesPerBeat;
        if (beat % 2 == 0) {
            bus.Add(frame, kickVoice, 0.55f, 0.0f);
        } else {
            bus.Add(frame, RenderNoise(clap, noise), 0.5f, 0.1f, 0.15f);
        }
        bus.Add(frame, RenderNoise(hat, noise), 0.1f, 0.3f);
        bus.Add(frame + kLevelFramesPerBeat / 2, RenderNoise(hat, noise), 0.16f, 0.3f);
    }
}

} // namespace

std::vector<std::int16_t> RenderMapMusic() {
    LoopBus bus(BeatFrame(4.0f * static_cast<float>(kMapChords.size()), kMapFramesPerBeat));
    VoiceCache cache;
    MapPad(bus, cache);
    MapBass(bus, cache);
    MapArpeggio(bus, cache);
    MapMelody(bus, cache);
    // The echo reads the send as it stands, so a part added after this line would get none.
    // Multiplying first matters: 29400 * 3 / 4 is 22050, three quarters of a beat, whereas 3 / 4
    // on its own is 0 in integers and PingPongEcho returns early for a zero delay.
    bus.PingPongEcho(kMapFramesPerBeat * 3 / 4, 0.35f, 0.5f, 3000.0f);
    // Finish scales by the loudest sample, so the gains in the part functions count only relative
    // to each other.
    return bus.Finish(0.75f);
}

std::vector<std::int16_t> RenderLevelMusic() {
    LoopBus bus(BeatFrame(4.0f * static_cast<float>(kLevelChords.size()), kLevelFramesPerBeat));
    VoiceCache cache;
    LevelBass(bus, cache);
    LevelStabs(bus, cache);
    LevelMelody(bus, cache);
    LevelDrums(bus);
    // The delay is 15750 frames, again three quarters of a beat. The bass, kick and hats send
    // nothing, so only stabs, melody and claps echo.
    bus.PingPongEcho(kLevelFramesPerBeat * 3 / 4, 0.3f, 0.45f, 3500.0f);
    return bus.Finish(0.8f);
}

} // namespace qf::synth
