/*
 * Writes a 44-byte header followed by the samples, low byte first whatever the host's byte order.
 */
#include "platform/synth/WavFile.h"

namespace qf {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xffu));
    out.push_back(static_cast<std::uint8_t>((value >> 8u) & 0xffu));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xffffu);
    PutU16(out, value >> 16u);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const SynthClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2u);
    std::vector<std::uint8_t> out;
    out.reserve(44u + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: 100 mono samples make 200 data bytes and
    // a value of 236.
    PutU32(out, 36u + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16u);
    PutU16(out, 1u); // integer PCM
    PutU16(out, channels);
    PutU32(out, rate);
    // Bytes per second, then bytes per frame: 44,100 Hz stereo gives 176,400 and 4.
    PutU32(out, rate * channels * 2u);
    PutU16(out, channels * 2u);
    PutU16(out, 16u);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t sample : clip.samples) {
        // The unsigned cast keeps the bit pattern, so -2 is written as FE FF.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace qf
