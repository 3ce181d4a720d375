/*
 * Times building the cut grid: each iteration fills a w x h cut map with 0xFFFFFFFF, sets a fresh
 * CUT_GRID up with the third argument and draws its lines into the map.
 */
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>
#include "GAME/board/PieceCutter.h"

using namespace GAME;

namespace {

// The cut grid with its lines drawn into a fresh cut map.
void BM_MakeCutGrid(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    std::vector<uint32_t> map(static_cast<size_t>(w) * h);
    for (auto _ : state) {
        // Refilled every pass so each Build starts from the same blank map; the fill is timed with
        // it.
        std::fill(map.begin(), map.end(), 0xFFFFFFFF);
        CUT_GRID grid;
        grid.Setup(w, h, n, 1.0f);
        grid.Build(map.data(), 0x00FFFFFF);
        benchmark::DoNotOptimize(map.data());
    }
}

} // namespace

BENCHMARK(BM_MakeCutGrid)
    ->Args({1024, 768, 3})
    ->Args({1024, 768, 12})
    ->Args({1024, 768, 22})
    ->Args({1920, 1080, 22})
    ->Unit(benchmark::kMillisecond);
