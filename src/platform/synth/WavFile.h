#pragma once
// Encodes a synthesised clip as a RIFF/WAVE file image (PCM, 16-bit), for players that load clips from
// memory and for the export tool. The returned bytes are owned by the caller.

#include "platform/synth/Synth.h"

#include <cstdint>
#include <vector>

namespace qf {

std::vector<std::uint8_t> EncodeWav(const SynthClip& clip);

} // namespace qf
