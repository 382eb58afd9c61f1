#include "app/sim/LevelRunner.h"

namespace qf {

// Level play (board, swaps, turn cycle, results) is not in the build yet; this is where its runner
// will be made once it is.
std::unique_ptr<LevelRunner> MakeGameLevelRunner(const std::filesystem::path&) {
    return nullptr;
}

} // namespace qf
