// One complete hint search pass on a full 9x9 board of six colours with no move: the worst case,
// since every colour, column, row and check is tried before the pass gives up.

#include "hints/AutomaticTechnology.h"
#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <benchmark/benchmark.h>
#include <string>

namespace qf {
namespace {

void BM_HintSearchNoMove(benchmark::State& state) {
    Log::SetStandardErrorEnabled(false);
    World world(Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    RegisterLevelBehaviours();
                    RegisterPiecesBehaviours();
                    RegisterHintsBehaviours();
                }));
    HeadlessFrontEnd frontEnd{world};
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 6\n";
    for (int r = 0; r < 9; ++r) {
        text += "10 10 10 10 10 10 10 10 10\n";
    }
    world.GetResources().OverrideText("Levels/201", text);
    world.LoadSceneNow("Quillfen_PlayScene");
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get();
    director->PackDataFromLocal(201);
    director->PrepareBoard();
    director->LevelInstantiate();
    frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, 2.0);
    // Neighbours in a row differ by one colour and in a column by three, so no swap makes a line.
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            director->ObtainDrum(c, r, false)->Piece()->SetColour((c + 3 * r) % 6);
        }
    }
    if (hints->SearchBoard(*director)) {
        state.SkipWithError("the board has a move");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(hints->SearchBoard(*director));
    }
    Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_HintSearchNoMove)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
