/*
 * Derives run seeds by chaining three mixes, so the level and the run enter at separate stages.
 */
#include "app/sim/RunSeed.h"

namespace qf {

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27u)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31u);
}

std::uint64_t DeriveRunSeed(std::uint64_t seed, int level, int run) {
    std::uint64_t mixed = SplitMix64(seed);
    // The cast stops sign extension: -1 enters as 0xffffffff, leaving the upper half alone.
    mixed = SplitMix64(mixed ^ static_cast<std::uint32_t>(level));
    return SplitMix64(mixed ^ static_cast<std::uint32_t>(run));
}

} // namespace qf
