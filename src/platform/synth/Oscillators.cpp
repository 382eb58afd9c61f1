/*
 * Builds a shared sine table on first use and turns names into seeds and note numbers into
 * frequencies.
 */
#include "platform/synth/Oscillators.h"

#include <array>
#include <cmath>

namespace qf::synth {

const float* SineTable() {
    // The extra last entry lets FastSine read index + 1 even at index 4095.
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kSineTableSize));
        }
        return values;
    }();
    return table.data();
}

std::uint64_t NameSeed(const char* text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char* c = text; *c != '\0'; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

float MidiToHz(float note) {
    // Note 69 gives 440 Hz and note 81, twelve higher, gives 880 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace qf::synth
