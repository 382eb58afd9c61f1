#include "platform/DrawList.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <benchmark/benchmark.h>
#include <string>

namespace qf {
namespace {

// The desktop front end builds the draw list every frame to decide whether to draw at all, so its
// cost is what an idle screen pays per frame: here a 9 x 9 board with a cell, a piece and a blocker
// per place, plus a few labels.
void BM_DrawListOfFullBoard(benchmark::State& state) {
    World world;
    SceneObject* board = world.CreateObject("Board");
    for (int i = 0; i < 81; ++i) {
        for (const char* layer : {"cell_light", "piece_2", "blocker_wire"}) {
            SceneObject* object = world.CreateObject(layer, board);
            object->localPosition = {(i % 9) * 0.82f, (i / 9) * 0.82f, 0.0f};
            object->AddComponent<Sprite>()->picture = layer;
        }
    }
    for (int i = 0; i < 5; ++i) {
        world.CreateObject("Label")->AddComponent<TextLabel>()->text = "Score " + std::to_string(i);
    }
    DrawList list;
    for (auto _ : state) {
        list.Build(world);
        benchmark::DoNotOptimize(list.Signature());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.Items().size()));
}
BENCHMARK(BM_DrawListOfFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
