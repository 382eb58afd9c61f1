#pragma once
// The seam between the simulator and the game: a runner plays one level with a bot from a seed, or
// replays the swaps of a recorded run, and hands back the record. The game side fills the factory;
// until it does, the factory gives nothing and `quillfen-sim play` says so instead of inventing
// results. A runner belongs to the caller and is used by one process at a time.

#include "app/sim/RunRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qf {

class LevelRunner {
public:
    virtual ~LevelRunner() = default;

    // Plays level `level` to its end with `bot`, every random draw seeded from `seed`. After every
    // settled turn the runner checks the invariants (see SettledTurnGuard) and stops at the first
    // violation, which it puts into the record.
    virtual RunRecord Play(int level, std::uint64_t seed, BotKind bot) = 0;

    // Plays `recorded.moves` on `recorded.level` from `recorded.seed` and gives the record it ends
    // with; a sound game gives back the recorded outcome.
    virtual RunRecord Replay(const RunRecord& recorded) = 0;
};

// Makes a runner over the assets in `assets`; the simulator makes one per worker process.
using LevelRunnerFactory = std::function<std::unique_ptr<LevelRunner>(const std::filesystem::path& assets)>;

// The game's runner. Gives nothing while level play is not part of the build.
std::unique_ptr<LevelRunner> MakeGameLevelRunner(const std::filesystem::path& assets);

// Texts laid over the asset folder by resource path ("Levels/900", "Quillfen_Targets/Level900"),
// for levels that are not shipped, such as the benchmark's.
using ResourceOverrides = std::vector<std::pair<std::string, std::string>>;

// The game's runner over `assets` with `overrides` shadowing its files.
std::unique_ptr<LevelRunner> MakeGameLevelRunnerWith(const std::filesystem::path& assets,
                                                     ResourceOverrides overrides);

} // namespace qf
