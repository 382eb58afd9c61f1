// One whole turn on a 9x9 board with six colours under the headless front end: a valid swap, its
// clearing, falling, refill and cascades until the board is still. Arguments: presentation routines
// on (1) or off (0), and the frame time in milliseconds (16 for a phone's frame, 100 for bots; the
// fixed step stays 0.02 s either way).

#include "BenchBoards.h"
#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <benchmark/benchmark.h>
#include <string>

namespace qf {
namespace {

struct TurnWorld {
    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    RegisterLevelBehaviours();
                    RegisterPiecesBehaviours();
                })};
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;

    TurnWorld(bool presentation, float frameSeconds) {
        Log::SetStandardErrorEnabled(false);
        frontEnd.SetFrameSeconds(frameSeconds);
        world.GetResources().OverrideText("Levels/201", FullBoardText());
        // A score target out of reach keeps the level in play for as many turns as are measured.
        world.GetResources().OverrideJson(
            "Quillfen_Targets/Level201",
            R"({"targets_GTLC": [{"type_GTLC": 0, "targetCount_GTLC": 1000000000}]})");
        world.LoadSceneNow("Quillfen_PlayScene");
        director = Level_Director::thisScriptAccess.Get();
        director->presentationRoutines = presentation;
        Rebuild();
    }
    void Rebuild() {
        director->aliveLevel = 201; // the target list follows the level being played
        director->PackDataFromLocal(201);
        director->PrepareBoard();
        director->LevelInstantiate();
        frontEnd.RunUntil(
            [&] {
                return director->gameSituation == GameSituationManager::play && !director->TrawlChunked();
            },
            5.0);
    }
    // Starts the first valid swap found, as a drag would; false when the board has none. The
    // search reads the board once (LineProbe), so that the turn, not the search, is measured.
    bool StartSwap() {
        const LineProbe probe(*director);
        auto makesLine = [&](int col, int row, int toCol, int toRow) {
            auto [here, there] = probe.LinesAfterSwap(col, row, toCol, toRow);
            return here + there > 0;
        };
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                Drums* cell = director->ObtainDrum(col, row, false);
                Drums* right = director->ObtainDrum(col + 1, row, false);
                Drums* below = director->ObtainDrum(col, row + 1, false);
                if (right != nullptr && makesLine(col, row, col + 1, row)) {
                    cell->Piece()->SwitchDirection({-0.5f, 0.0f, 0.0f});
                    return true;
                }
                if (below != nullptr && makesLine(col, row, col, row + 1)) {
                    cell->Piece()->SwitchDirection({0.0f, 0.5f, 0.0f});
                    return true;
                }
            }
        }
        return false;
    }
};

void Turn(benchmark::State& state) {
    TurnWorld game(state.range(0) != 0, static_cast<float>(state.range(1)) / 1000.0f);
    std::int64_t turns = 0;
    for (auto _ : state) {
        game.director->moveLimitation = 1000;
        if (!game.StartSwap()) {
            game.Rebuild();
            continue;
        }
        game.frontEnd.RunUntil([&] { return !game.director->TrawlChunked(); }, 60.0);
        ++turns;
    }
    state.SetItemsProcessed(turns);
    state.counters["game_s_per_turn"] =
        benchmark::Counter(game.world.Clock().gameTime, benchmark::Counter::kAvgIterations);
}

BENCHMARK(Turn)
    ->ArgNames({"presentation", "frame_ms"})
    ->Args({1, 16})
    ->Args({0, 16})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
