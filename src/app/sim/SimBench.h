#pragma once
// `quillfen-sim bench`: how fast the simulator plays. Moves and complete levels per CPU second on one
// core for one level and bot, and optionally the total rate with 1 to N worker processes.

#include "app/sim/LevelRunner.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qf {

// Makes a runner over `assets` with the bench level laid over them.
using BenchRunnerFactory =
    std::function<std::unique_ptr<LevelRunner>(const std::filesystem::path& assets, ResourceOverrides)>;

// Runs the bench command; `args` excludes the command word. Gives the exit code (0, 1 a run failed,
// 2 bad usage).
int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const BenchRunnerFactory& factory = MakeGameLevelRunnerWith);

} // namespace qf
