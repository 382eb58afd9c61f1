/*
 * Renders every synthesised clip and checks names, repeatability, level, length, silent edges,
 * distinct effects and seamless music. The helpers split clips into float channels and build on
 * one another: loudness gives a contour, the contour selects the frames for brightness, and these
 * join waveform correlation to decide whether two sounds are alike. A separate measure compares
 * the step across a loop's seam with the steps inside it. Both verdicts are also tried on material
 * that must fail them, so a measure that accepts everything would be noticed.
 */
#include "platform/synth/Synth.h"

#include "platform/synth/Recipes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace qf {

namespace {

// Rendering everything takes a while under the sanitizers, so the suite shares one render.
const std::vector<SynthClip>& AllClips() {
    // Rendered on the first call and kept until the program ends, so pointers and iterators into
    // this vector stay valid across tests.
    static const std::vector<SynthClip> clips = SynthesizeAll();
    return clips;
}

// Takes the clips that do not loop as the effects; the rest is music. The pointers refer to the
// shared render and own nothing.
std::vector<const SynthClip*> Effects() {
    std::vector<const SynthClip*> effects;
    for (const SynthClip& clip : AllClips()) {
        if (!clip.loop) {
            effects.push_back(&clip);
        }
    }
    return effects;
}

// One channel of a clip as floats in [-1, 1].
std::vector<float> Channel(const SynthClip& clip, int channel) {
    std::vector<float> values;
    // Samples are interleaved, so the walk starts at the channel's own index and advances by one
    // whole frame.
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size();
         i += static_cast<std::size_t>(clip.channels)) {
        values.push_back(static_cast<float>(clip.samples[i]) / 32767.0f);
    }
    return values;
}

float Rms(const std::vector<float>& values) {
    // Summed in double, since a music channel has hundreds of thousands of small squares that a
    // float sum would round away.
    double sum = 0.0;
    for (float value : values) {
        sum += static_cast<double>(value) * value;
    }
    return values.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(values.size())));
}

// Waveform correlation over the common length: 1 for the same sound, near 0 for unrelated ones.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // Dividing by both energies removes the volume: {1, 0} against {2, 0} gives 2 / sqrt(1 * 4) =
    // 1. A silent input has no energy and yields 0, avoiding a division by zero.
    return aa > 0.0 && bb > 0.0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

// Loudness over time in 10 ms frames.
std::vector<float> Contour(const std::vector<float>& values) {
    std::vector<float> contour;
    // 441 samples are 10 ms at 44100 Hz. An incomplete last frame is dropped: 900 samples give two
    // frames and leave 18 unused, and fewer than 441 give an empty contour.
    for (std::size_t start = 0; start + 441 <= values.size(); start += 441) {
        contour.push_back(Rms(std::vector<float>(values.begin() + static_cast<long>(start),
                                                 values.begin() + static_cast<long>(start + 441))));
    }
    return contour;
}

// Brightness: sign changes per sample over the loud part of the sound (10 ms frames within 20 dB of
// the loudest), so quiet tails do not pull it towards their own colour.
float Brightness(const std::vector<float>& values) {
    std::vector<float> contour = Contour(values);
    float loudest = contour.empty() ? 0.0f : *std::max_element(contour.begin(), contour.end());
    int crossings = 0;
    int samples = 0;
    for (std::size_t frame = 0; frame < contour.size(); ++frame) {
        // A tenth of the loudest frame's amplitude is the 20 dB limit.
        if (contour[frame] < 0.1f * loudest) {
            continue;
        }
        // Starts at the second sample of the frame, so each pair lies within it and a skipped
        // neighbour contributes nothing. A full frame gives 440 pairs, and zero counts as
        // positive.
        for (std::size_t i = frame * 441 + 1; i < (frame + 1) * 441; ++i) {
            crossings += (values[i - 1] < 0.0f) != (values[i] < 0.0f) ? 1 : 0;
            ++samples;
        }
    }
    return samples > 0 ? static_cast<float>(crossings) / static_cast<float>(samples) : 0.0f;
}

// Two effects sound alike when they last as long and either share their waveform, or share their
// loudness contour and brightness (the same recipe with only its noise seed changed).
bool Alike(const std::vector<float>& a, const std::vector<float>& b) {
    // Shorter over longer, so the order of the arguments does not matter. Lengths of 970 and 1000
    // give 0.97 and count as different before the costlier measures run.
    float lengthRatio =
        static_cast<float>(std::min(a.size(), b.size())) / static_cast<float>(std::max(a.size(), b.size()));
    if (lengthRatio < 0.98f) {
        return false;
    }
    if (Correlation(a, b) > 0.9f) {
        return true;
    }
    float rateA = Brightness(a);
    float rateB = Brightness(b);
    // The tolerance is relative to the brighter sound: rates of 0.100 and 0.093 differ by less
    // than 0.008 and match, while 0.100 and 0.091 do not.
    bool sameBrightness = std::fabs(rateA - rateB) < 0.08f * std::max(rateA, rateB);
    // Contours are never negative, so even unrelated ones correlate fairly well. That calls for a
    // stricter limit than the 0.9 used for waveforms.
    return sameBrightness && Correlation(Contour(a), Contour(b)) > 0.98f;
}

// The sample-to-sample jump across the seam (last frame into first) and the median jump inside. Only
// the jump is compared: notes start on the first beat, so the slope may rightly change there.
struct SeamSteps {
    float seamJump;
    float typicalJump;
};

// Needs at least two values, since it reads the first, the last and the median of the jumps
// between neighbours.
SeamSteps MeasureSeam(const std::vector<float>& values) {
    std::vector<float> jumps;
    for (std::size_t i = 1; i < values.size(); ++i) {
        jumps.push_back(std::fabs(values[i] - values[i - 1]));
    }
    auto middle = jumps.begin() + static_cast<std::ptrdiff_t>(jumps.size() / 2);
    // Puts the median in its place without a full sort; the other jumps end up in no useful order.
    // A median is hardly moved by the few large jumps where notes begin.
    std::nth_element(jumps.begin(), middle, jumps.end());
    return {std::fabs(values.front() - values.back()), *middle};
}

bool Seamless(const std::vector<float>& values) {
    SeamSteps steps = MeasureSeam(values);
    // Allows the seam twice the typical jump, so the limit adapts to how loud and bright the loop
    // is.
    return steps.seamJump <= 2.0f * steps.typicalJump;
}

} // namespace

TEST(Synth, EverySoundSlotAndBothMusicTracksHaveClips) {
    // Slot name and the entries it needs: indexed lists need one per index played, random-entry lists
    // need a few variants so repeats do not sound mechanical.
    const std::map<std::string, std::size_t> slots = {{"touch", 1},
                                                      {"sizzle", 2},
                                                      {"fallingDrop", 3},
                                                      {"notify", 1},
                                                      {"pause", 1},
                                                      {"starSymbol", 3},
                                                      {"gameFinish", 2},
                                                      {"coins", 1},
                                                      {"breakDown", 3},
                                                      {"raiseBoostGrenade", 1},
                                                      {"raiseBoostColourReplace", 1},
                                                      {"blast", 1},
                                                      {"getIngrediants", 1},
                                                      {"strippedBlast", 1},
                                                      {"done", 2},
                                                      {"chunkBreakDown", 1},
                                                      {"falseContest", 1},
                                                      {"noMoreContest", 1},
                                                      {"showStrippedColourBomb", 1},
                                                      {"showPackage", 1},
                                                      {"breakDownPackage", 1},
                                                      {"blastColourBomb", 1},
                                                      {"music", 2}};
    // These slots must have exactly this many entries; the others may have more variants than the
    // minimum above.
    const std::map<std::string, std::size_t> exact = {
        {"sizzle", 2}, {"starSymbol", 3}, {"gameFinish", 2}, {"done", 2}, {"music", 2}};
    std::vector<std::string> names = SynthClipNames();
    std::size_t entries = 0;
    for (const auto& [slot, needed] : slots) {
        std::vector<std::string> slotNames = SynthSlotEntries(slot);
        EXPECT_GE(slotNames.size(), needed) << slot;
        if (exact.count(slot) != 0) {
            EXPECT_EQ(slotNames.size(), exact.at(slot)) << slot;
        }
        for (const std::string& name : slotNames) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
        entries += slotNames.size();
    }
    // Each slot entry was found among the names above, so the totals match only if no name is left
    // over.
    EXPECT_EQ(entries, names.size()) << "a clip name belongs to no slot";
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(AllClips().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(AllClips()[i].name, names[i]);
    }
    EXPECT_EQ(SynthSlotEntries("music"), (std::vector<std::string>{"music/map", "music/level"}));
    // A slot with a single sound uses its bare name as the entry, while one with several adds a
    // part after a slash.
    EXPECT_EQ(SynthSlotEntries("touch"), (std::vector<std::string>{"touch"}));
}

TEST(Synth, UnknownNamesGiveNothing) {
    // Near misses of real names: wrong case, an index on a single-entry slot, a list slot without
    // its index, an index past the end or below zero, and an unknown track.
    for (const char* name : {"", "Touch", "touch/0", "breakDown", "breakDown/5", "starSymbol/3", "music",
                             "music/title", "sizzle/-1"}) {
        EXPECT_FALSE(SynthesizeClip(name).has_value()) << name;
    }
    EXPECT_TRUE(SynthSlotEntries("nonsense").empty());
}

TEST(Synth, RenderingIsDeterministic) {
    for (const SynthClip& clip : AllClips()) {
        // Renders the clip alone and compares it sample for sample with the one from the full
        // render, so a result that depended on the clips rendered before it would also fail.
        std::optional<SynthClip> again = SynthesizeClip(clip.name);
        ASSERT_TRUE(again.has_value()) << clip.name;
        EXPECT_TRUE(again->samples == clip.samples) << clip.name;
    }
}

TEST(Synth, EveryClipIsAudibleAndBelowFullScale) {
    for (const SynthClip& clip : AllClips()) {
        EXPECT_EQ(clip.sampleRate, 44100) << clip.name;
        // Music loops are stereo and effects are mono, which lets the effect tests read channel 0
        // alone.
        EXPECT_EQ(clip.channels, clip.loop ? 2 : 1) << clip.name;
        ASSERT_EQ(clip.samples.size() % static_cast<std::size_t>(clip.channels), 0u) << clip.name;
        for (int channel = 0; channel < clip.channels; ++channel) {
            std::vector<float> values = Channel(clip, channel);
            float peak = 0.0f;
            for (float value : values) {
                peak = std::max(peak, std::fabs(value));
            }
            EXPECT_LT(peak, 0.95f) << clip.name;
            EXPECT_GT(peak, 0.2f) << clip.name;
            EXPECT_GT(Rms(values), 0.03f) << clip.name;
        }
    }
}

TEST(Synth, EffectsAreShortAndStartAndEndInSilence) {
    for (const SynthClip* clip : Effects()) {
        EXPECT_GE(clip->Seconds(), 0.05) << clip->name;
        EXPECT_LE(clip->Seconds(), 2.5) << clip->name;
        std::vector<float> values = Channel(*clip, 0);
        ASSERT_FALSE(values.empty());
        // A clip that starts or stops on a loud sample clicks when it is played.
        EXPECT_LT(std::fabs(values.front()), 0.01f) << clip->name;
        EXPECT_LT(std::fabs(values.back()), 0.01f) << clip->name;
    }
}

TEST(Synth, NoTwoEffectsSoundAlike) {
    std::vector<const SynthClip*> effects = Effects();
    std::vector<std::vector<float>> values;
    for (const SynthClip* clip : effects) {
        values.push_back(Channel(*clip, 0));
    }
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Starts after i, so each pair is compared once and no effect is compared with itself.
        for (std::size_t j = i + 1; j < effects.size(); ++j) {
            EXPECT_FALSE(Alike(values[i], values[j])) << effects[i]->name << " and " << effects[j]->name;
        }
    }
    // The measure must catch two slots sharing one recipe, even when their noise is seeded apart.
    for (const auto* table : {&synth::InterfaceSounds(), &synth::BoardSounds()}) {
        for (const synth::NamedRecipe& recipe : *table) {
            synth::EffectBuilder copy("another slot");
            recipe.build(copy, recipe.variant);
            std::vector<std::int16_t> pcm = synth::ToPcm(copy.Finish());
            // Wraps the samples as a mono clip that does not loop, so Channel reads them just as
            // it reads the original.
            SynthClip copied{"copy", 44100, 1, pcm, false};
            auto original = std::find_if(effects.begin(), effects.end(),
                                         [&](const SynthClip* c) { return c->name == recipe.name; });
            // Must stop the test here, since the next line dereferences the iterator.
            ASSERT_NE(original, effects.end()) << recipe.name;
            EXPECT_TRUE(Alike(Channel(**original, 0), Channel(copied, 0))) << recipe.name;
        }
    }
}

TEST(Synth, MusicLoopsAreLongAndJoinWithoutAClick) {
    for (const char* name : {"music/map", "music/level"}) {
        auto clip = std::find_if(AllClips().begin(), AllClips().end(),
                                 [&](const SynthClip& c) { return c.name == name; });
        ASSERT_NE(clip, AllClips().end()) << name;
        EXPECT_TRUE(clip->loop);
        EXPECT_GE(clip->Seconds(), 16.0) << name;
        EXPECT_LE(clip->Seconds(), 32.0) << name;
        for (int channel = 0; channel < 2; ++channel) {
            std::vector<float> values = Channel(*clip, channel);
            SeamSteps steps = MeasureSeam(values);
            EXPECT_TRUE(Seamless(values)) << name << " channel " << channel << ": seam jump "
                                          << steps.seamJump << " vs " << steps.typicalJump;
            // The same loop cut short at most places has a hard edge, and the measure must say so.
            int flagged = 0;
            for (std::size_t cut : {1234u, 5000u, 10000u, 20000u, 33333u, 77777u}) {
                // Moves the end of the loop to an arbitrary point of the music, so its last value
                // no longer leads into the first. The loop lasts at least 16 s, over 700,000
                // frames, far more than the longest cut.
                std::vector<float> shortened(values.begin(), values.end() - static_cast<long>(cut));
                flagged += Seamless(shortened) ? 0 : 1;
            }
            // One of the six cuts may land by chance on a value close to the first, so five hard
            // edges are enough.
            EXPECT_GE(flagged, 5) << name << " channel " << channel;
        }
    }
}

} // namespace qf
