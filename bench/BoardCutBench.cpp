#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>
#include "GAME/board/PieceCutter.h"

using namespace GAME;

namespace {

std::vector<uint32_t> Picture(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p[static_cast<size_t>(y) * w + x] =
                0xFF000000 | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF);
    return p;
}

// The cut grid with its lines drawn into a fresh cut map.
void BM_MakeCutGrid(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    std::vector<uint32_t> map(static_cast<size_t>(w) * h);
    for (auto _ : state) {
        std::fill(map.begin(), map.end(), 0xFFFFFFFF);
        CUT_GRID grid;
        grid.Setup(w, h, n, 1.0f);
        grid.Build(map.data(), 0x00FFFFFF);
        benchmark::DoNotOptimize(map.data());
    }
}

// The whole processor side of a cut: grid, cut map, picture copy and every piece
// texture flooded, bevelled and feathered, without the upload.
void BM_CutPieces(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    const std::vector<uint32_t> picture = Picture(w, h);
    std::vector<uint32_t> map(static_cast<size_t>(w) * h);
    std::vector<std::vector<uint32_t>> textures;
    double bytes = 0, pieces = 0;
    for (auto _ : state) {
        std::fill(map.begin(), map.end(), 0xFFFFFFFF);
        CUT_GRID grid;
        grid.Setup(w, h, n, 1.0f);
        grid.Build(map.data(), 0x00FFFFFF);
        PIECE_CUTTER cutter(grid, picture.data(), map.data());
        const size_t size = static_cast<size_t>(cutter.TextureWidth()) * cutter.TextureHeight();
        textures.assign(static_cast<size_t>(grid.cols) * grid.rows, {});
        for (int r = 0; r < grid.rows; r++)
            for (int c = 0; c < grid.cols; c++) {
                std::vector<uint32_t>& t = textures[static_cast<size_t>(r) * grid.cols + c];
                t.assign(size, 0);
                CUT_POINT s = grid.Seed(c, r);
                cutter.MakePieceTexture(s.x, s.y, t.data(), c, r);
            }
        benchmark::DoNotOptimize(textures.data());
        pieces = static_cast<double>(textures.size());
        bytes = pieces * size * 4;
    }
    state.counters["pieces"] = pieces;
    state.counters["texture_bytes"] = bytes;
}

} // namespace

BENCHMARK(BM_MakeCutGrid)
    ->Args({1024, 768, 3})
    ->Args({1024, 768, 12})
    ->Args({1024, 768, 22})
    ->Args({1920, 1080, 22})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutPieces)
    ->Args({1024, 768, 3})
    ->Args({1024, 768, 12})
    ->Args({1024, 768, 22})
    ->Args({1920, 1080, 22})
    ->Unit(benchmark::kMillisecond);
