#pragma once
// The game's sounds, synthesised in code at start-up: one clip per entry of every sound-effect slot and
// the two music loops. Every clip is 44,100 Hz signed 16-bit PCM; effects are mono, the music loops
// are interleaved stereo. Output depends only on the clip name, so a run sounds the same every time.
// Every returned clip is owned by the caller; nothing is cached here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// One finished clip. `samples` holds frames × `channels` values, interleaved left/right when stereo.
// A clip with `loop` set is meant for the looping music player and joins its end to its start.
struct SynthClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    bool loop = false;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// Every clip name, effects first, in a fixed order. List slots have one name per entry, "slot/index"
// ("breakDown/0", "starSymbol/2"); plain slots use the slot name ("touch"); the music tracks are
// "music/map" (entry 0 of the music list) and "music/level" (entry 1).
std::vector<std::string> SynthClipNames();

// The clip names that fill one slot, in entry order: {"touch"} for a plain slot, {"sizzle/0",
// "sizzle/1"} for a list slot, {"music/map", "music/level"} for "music". Empty for an unknown slot.
std::vector<std::string> SynthSlotEntries(std::string_view slot);

// Renders one clip by name; an unknown name gives nothing.
std::optional<SynthClip> SynthesizeClip(std::string_view name);

// Renders every clip of SynthClipNames(), in that order.
std::vector<SynthClip> SynthesizeAll();

} // namespace qf
