#pragma once
// The one seeded generator every random draw of the game goes through.
// Draw rules: Range(int min, int max) is uniform in [min, max) and gives min when max <= min;
// Range(float min, float max) is uniform in [min, max], both ends included.
// The sequence depends only on the seed (no standard-library distributions), so a run replays
// identically on every compiler and standard library.

#include <cstdint>

namespace qf {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return seed; }

    int Range(int min, int max);
    float Range(float min, float max);

    // Raw 32 bits, for callers that build their own draws.
    std::uint32_t NextUInt();

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    std::uint64_t seed = 0;
};

} // namespace qf
