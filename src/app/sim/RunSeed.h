#pragma once
// The seed of one run, derived from the command's seed, the level and the run's index so that a run
// gives the same game whatever other runs are made and in whichever worker it runs.

#include <cstdint>

namespace qf {

// The SplitMix64 finaliser of x + 0x9e3779b97f4a7c15.
std::uint64_t SplitMix64(std::uint64_t x);

// SplitMix64(SplitMix64(SplitMix64(seed) ^ level) ^ run), level and run taken as unsigned.
std::uint64_t DeriveRunSeed(std::uint64_t seed, int level, int run);

} // namespace qf
