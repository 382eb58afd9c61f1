/*
 * Encodes a four-sample stereo clip and checks the resulting bytes against the RIFF/WAVE header
 * fields and the little-endian samples that follow.
 */
#include "platform/synth/WavFile.h"

#include <gtest/gtest.h>

namespace qf {

namespace {

// The top byte is widened before its shift: a uint8_t promotes to int, and 0x80 or more shifted by
// 24 would not fit a signed int.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8u) | (bytes[at + 2] << 16u) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24u);
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8u));
}

} // namespace

TEST(WavFile, HeaderDescribesTheClipAndSamplesFollowLittleEndian) {
    SynthClip clip{"test", 44100, 2, {0, -1, 32767, -32767}, true};
    std::vector<std::uint8_t> bytes = EncodeWav(clip);
    // 44 header bytes plus four 16-bit samples.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(ReadU32(bytes, 4), bytes.size() - 8u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(ReadU16(bytes, 20), 1u);          // PCM
    EXPECT_EQ(ReadU16(bytes, 22), 2u);          // channels
    EXPECT_EQ(ReadU32(bytes, 24), 44100u);      // frame rate
    EXPECT_EQ(ReadU32(bytes, 28), 44100u * 4u); // bytes per second
    EXPECT_EQ(ReadU16(bytes, 32), 4u);          // bytes per frame
    EXPECT_EQ(ReadU16(bytes, 34), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(ReadU32(bytes, 40), 8u);
    // Samples start at byte 44, two bytes each, so 46 holds the second and 50 the fourth.
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(bytes, 46)), -1);
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(bytes, 50)), -32767);
}

} // namespace qf
