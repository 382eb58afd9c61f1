#include "platform/World.h"

#include <benchmark/benchmark.h>

namespace qf {
namespace {

class Ticker : public Behaviour {
public:
    int frames = 0;
    int ticks = 0;
    void OnFrame() override { ++frames; }
    void OnFirstFrame() override { StartRoutine(TickForever()); }
    Routine TickForever() {
        for (;;) {
            co_await NextFixedTick();
            ++ticks;
        }
    }
};

// One frame of a world with 500 objects, each with an every-frame callback and a routine waiting
// for the next fixed tick, at 60 frames a second (so a fixed tick runs in most frames).
void BM_FrameWith500Objects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 500; ++i) {
        world.CreateObject("piece")->AddComponent<Ticker>();
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith500Objects)->Unit(benchmark::kMicrosecond);

Routine Yielder() {
    for (;;) {
        co_await NextFrame();
    }
}

// The cost of resuming one routine: a frame that resumes 1,000 routines waiting for the next frame
// (nothing else runs in it), per routine.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    SceneObject* object = world.CreateObject("holder");
    auto* owner = object->AddComponent<Ticker>();
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) {
        owner->StartRoutine(Yielder());
    }
    world.Frame(0.0f);
    for (auto _ : state) {
        world.Frame(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qf
