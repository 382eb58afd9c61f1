#pragma once
// Running many (level, run) pairs, in this process or spread over forked worker processes. Worker w
// of J takes the pairs whose position in the list is w modulo J, makes its own runner and sends one
// JSON line per run back through a pipe; the lines come back in list order, so the output is the
// same bytes for any number of workers. The returned lines are the caller's.

#include "app/sim/LevelRunner.h"

#include <functional>
#include <string>
#include <vector>

namespace qf {

struct RunJob {
    int level = 0;
    int run = 0;
    std::uint64_t seed = 0;
};

struct FanOutResult {
    // One JSON line per job in job order, up to and including the first run that broke an invariant.
    std::vector<std::string> lines;
    // Position of that run in the job list, or -1.
    int firstViolation = -1;
    // Why the runs could not all be made (a worker failed or its runner could not be made); empty
    // when they were.
    std::string error;
};

// Called in the parent each time a run's line arrives: runs done so far, out of all.
using RunProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs `jobs` with `workers` processes (1 runs in this process, more than the jobs are not used).
// A worker stops at its first broken invariant.
FanOutResult RunJobs(const std::vector<RunJob>& jobs, int workers, BotKind bot,
                     const LevelRunnerFactory& factory, const std::filesystem::path& assets,
                     const RunProgress& progress = {});

} // namespace qf
