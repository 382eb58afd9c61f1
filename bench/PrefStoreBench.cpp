// Cost of one Save of ten changed keys: a file store (one transaction, fsync'd) and an in-memory
// store for the bookkeeping alone.

#include "platform/PrefStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void ChangeTenKeys(qf::PrefStore& store, int round) {
    for (int k = 0; k < 4; ++k) {
        store.SetInt("Level.00" + std::to_string(k) + ".StarsCount", round + k);
    }
    for (int k = 0; k < 3; ++k) {
        store.SetFloat("Timer" + std::to_string(k), static_cast<float>(round) * 0.5f);
    }
    for (int k = 0; k < 3; ++k) {
        store.SetString("Moment" + std::to_string(k), "2026-12-23 14:05:" + std::to_string(round % 60));
    }
}

void BM_PrefStoreSaveTenKeysToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        qf::PrefStore store = qf::PrefStore::Open(std::filesystem::path(pattern) / "prefs.sqlite");
        // A store of a realistic size: a few hundred levels of stars and scores.
        for (int level = 1; level <= 300; ++level) {
            store.SetInt("Score" + std::to_string(level), level * 1000);
        }
        store.Save();
        int round = 0;
        for (auto _ : state) {
            ChangeTenKeys(store, ++round);
            if (!store.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefStoreSaveTenKeysToFile)->Unit(benchmark::kMicrosecond);

void BM_PrefStoreSaveTenKeysInMemory(benchmark::State& state) {
    qf::PrefStore store = qf::PrefStore::InMemory();
    int round = 0;
    for (auto _ : state) {
        ChangeTenKeys(store, ++round);
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_PrefStoreSaveTenKeysInMemory)->Unit(benchmark::kMicrosecond);

} // namespace
