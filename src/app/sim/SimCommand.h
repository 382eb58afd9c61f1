#pragma once
// The simulator's command line: "validate" and "play". Kept out of main so the tests can run the
// commands with their own streams and runner.

#include "app/sim/LevelRunner.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qf {

// Runs one command; `args` excludes the program name. Gives the process exit code: 0 success,
// 1 faults found or a run failed, 2 bad usage or nothing to run with, 3 an invariant was broken.
// `play` makes its runners with `factory` (the game's own by default).
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const LevelRunnerFactory& factory = MakeGameLevelRunner);

} // namespace qf
