#pragma once
// The two music loops: a calm one for the map and a livelier one for the level. Each returns
// interleaved stereo PCM (owned by the caller) whose last frame joins its first without a seam.

#include <cstdint>
#include <vector>

namespace qf::synth {

std::vector<std::int16_t> RenderMapMusic();
std::vector<std::int16_t> RenderLevelMusic();

} // namespace qf::synth
