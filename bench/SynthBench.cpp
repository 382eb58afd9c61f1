// Start-up cost of the synthesised sounds: the game renders every clip once when it starts.

#include "platform/synth/Synth.h"

#include <benchmark/benchmark.h>

namespace {

// Each pass times both building the vector of clips and freeing it, because clips goes out of
// scope inside the loop.
void BM_SynthesizeAll(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<qf::SynthClip> clips = qf::SynthesizeAll();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

// BENCHMARK_CAPTURE passes its third argument as name, while its second only labels the result, as
// in BM_SynthesizeClip/MapMusic. The name must be one that yields a clip, since the result is
// dereferenced directly.
void BM_SynthesizeClip(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        std::optional<qf::SynthClip> clip = qf::SynthesizeClip(name);
        benchmark::DoNotOptimize(clip->samples.data());
    }
}
BENCHMARK_CAPTURE(BM_SynthesizeClip, MapMusic, "music/map")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, LevelMusic, "music/level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeClip, BlastColourBomb, "blastColourBomb")->Unit(benchmark::kMillisecond);

} // namespace
