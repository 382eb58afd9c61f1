#pragma once
// The options of `quillfen-sim play`, read from its arguments. A plain value owned by the caller.

#include "app/sim/RunRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qf {

struct PlayOptions {
    std::filesystem::path assets;
    // "1", "1-30", "2,5,7-9" or "all" (every level text found in the assets).
    std::string levels = "all";
    int runs = 100;
    std::uint64_t seed = 1;
    BotKind bot = BotKind::Greedy;
    int jobs = 1;
    std::string out;
    std::string summary;
    std::string chart;
    std::string replay;
    // The line of the replay file to replay, from 1.
    int replayLine = 1;
};

// Reads `args` (after the command word). On a bad argument gives false with the reason in `error`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& error);

// The level numbers `spec` names, ascending without repeats; "all" lists the level texts in
// `assets`/Levels. Gives false with the reason on a spec that is not one.
bool ResolveLevels(const std::string& spec, const std::filesystem::path& assets, std::vector<int>& levels,
                   std::string& error);

} // namespace qf
