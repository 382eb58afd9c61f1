// The board's hot paths on a full 9x9 board with six colours: the line scan, the combine grouping,
// and building and filling a level until it holds no line.

#include "BenchBoards.h"
#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace qf {
namespace {

struct BoardWorld {
    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    RegisterLevelBehaviours();
                    RegisterPiecesBehaviours();
                })};
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;

    BoardWorld() {
        Log::SetStandardErrorEnabled(false);
        world.GetResources().OverrideText("Levels/200", FullBoardText());
        world.LoadSceneNow("Quillfen_PlayScene");
        director = Level_Director::thisScriptAccess.Get();
        director->PackDataFromLocal(200);
    }
    void BuildAndFill() {
        director->PrepareBoard();
        director->LevelInstantiate();
        frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 2.0);
    }
    // A settled board with two lines of three and a line of four laid in it.
    void LayLines() {
        auto colour = [&](int c, int r, int value) {
            director->ObtainDrum(c, r, false)->Piece()->SetColour(value);
        };
        for (int c = 0; c < 3; ++c) {
            colour(c, 0, 0);
            colour(4, c + 3, 1);
        }
        for (int c = 4; c < 8; ++c) {
            colour(c, 8, 2);
        }
    }
};

void BM_ObtainCompare(benchmark::State& state) {
    BoardWorld board;
    board.BuildAndFill();
    board.LayLines();
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.director->ObtainCompare(DetectIndividual::NONE, 3).size());
    }
}
BENCHMARK(BM_ObtainCompare)->Unit(benchmark::kMicrosecond);

void BM_GetCombine(benchmark::State& state) {
    BoardWorld board;
    board.BuildAndFill();
    board.LayLines();
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.director->collaborateDirector->GetCombine().size());
    }
}
BENCHMARK(BM_GetCombine)->Unit(benchmark::kMicrosecond);

void BM_BuildAndFillLevel(benchmark::State& state) {
    BoardWorld board;
    for (auto _ : state) {
        board.BuildAndFill();
        state.PauseTiming();
        board.world.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndFillLevel)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf

namespace qf {
namespace {

// One frame of a settled, idle 9x9 board: every piece's every-frame step, animator and breathing.
void BM_IdleBoardFrame(benchmark::State& state) {
    BoardWorld board;
    board.BuildAndFill();
    board.frontEnd.RunFor(2.0);
    for (auto _ : state) {
        board.world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
