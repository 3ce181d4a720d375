/*
 * Times loading a saved 858-piece board and restoring its stacking order on its own. A SAVE_SETUP,
 * built once per benchmark function on its first run, renders at 1920 x 1080, makes a private
 * folder the working directory, writes a generated picture there, cuts it, joins most pieces into
 * one group, saves, loads the save back and checks that the group survived. The benchmarks then
 * only read that save file.
 */
#include <benchmark/benchmark.h>
#include <algorithm>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "GAME/board/Piece.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/tables/ConfigTable.h"
#include "ST/Sprite.h"
#include "ST/Game.h"

using namespace GAME;

namespace {

// Ends the process: without the save there is nothing to measure.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench: %s\n", what);
    std::exit(EXIT_FAILURE);
}

// A 16:9 picture of the data set's size cut 22 along its short side (858 pieces), saved with all but a
// few pieces in one large group joined in place (checked to load whole), in a private folder that
// is the working directory.
struct SAVE_SETUP {
    std::string folder, save;
    SAVE_SETUP() {
        ZIN::ST_GAME* game = ZGAMENAME;
        game->render.InitNull(1920, 1080);
        game->render.ChangeMiddleScreen(1920, 1080);
        game->centerX = 960;
        game->centerY = 540;
        cfgMaxSave = 150;
        folder = (std::filesystem::temp_directory_path() / "kv_bench_save").string();
        std::filesystem::create_directories(folder);
        // The picture is written and cut by its bare name, so the folder must already be the
        // working directory here.
        chdir(folder.c_str());
        const int w = 900, h = 506;
        std::vector<uint32_t> px(w * h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                px[y * w + x] = 0xFF000000 | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, "picture.png");
        SDL_FreeSurface(s);
        PUZZLE_PIECES_SYSTEM board;
        board.Init("picture.png", 22, 0, nullptr, 1, 1.0f, 0);
        if (board.CutPieces() != 0) Fail("the board was not cut");
        // Joined in place, upright, as joins leave a group: the load keeps it whole.
        int joined = 0;
        // All but the last 20 pieces join: with 858 pieces, i runs 0 to 837, so 838 are joined.
        for (size_t i = 0; i + 20 < board.grid.size(); i++, joined++) {
            PIECE* p = board.grid[i];
            // Each pending turn is finished at once (progress set to 1 before the step) until the
            // piece stands upright.
            while (p->turns != 0) {
                p->StartTurn(p->sprite->x, p->sprite->y);
                p->turnProgress = 1.0f;
                p->StepTurn();
            }
            p->group = 1;
            // Each piece sits at its grid offset from (100, 100), so neighbours lie exactly where
            // a join would put them.
            p->sprite->x = 100.0f + static_cast<float>(p->col * p->cellW);
            p->sprite->y = 100.0f + static_cast<float>(p->row * p->cellH);
        }
        board.groupCounter = 1;
        // A group of 838 pieces takes 837 joins.
        board.joins = joined - 1;
        // The save is then looked for as 1.pzl, so an old one is removed first.
        std::filesystem::remove(folder + "/1.pzl");
        // The same 2073600 (1920 x 1080) goes to every save and load here.
        if (board.SaveGame((folder + "/").c_str(), 2073600) != 0) Fail("the save was not written");
        save = folder + "/1.pzl";
        PUZZLE_PIECES_SYSTEM loaded;
        if (loaded.LoadSave(save.c_str(), nullptr, 2073600) != 0) Fail("the save did not load");
        grouped = static_cast<int>(std::count_if(loaded.grid.begin(), loaded.grid.end(),
                                                 [](const PIECE* p) { return p->group != 0; }));
        if (grouped != joined) Fail("the group did not hold together through the load");
    }
    int grouped = 0;
};

void BM_LoadSave858(benchmark::State& state) {
    QUIET quiet;
    // Static: the costly setup runs once, before any timed iteration.
    static SAVE_SETUP setup;
    for (auto _ : state) {
        // Only LoadSave is timed; making, counting and destroying the board happen with the clock
        // paused.
        state.PauseTiming();
        auto board = std::make_unique<PUZZLE_PIECES_SYSTEM>();
        state.ResumeTiming();
        int r = board->LoadSave(setup.save.c_str(), nullptr, 2073600);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        state.counters["pieces"] = static_cast<double>(board->grid.size());
        state.counters["grouped"] = static_cast<double>(std::count_if(
            board->grid.begin(), board->grid.end(), [](const PIECE* p) { return p->group != 0; }));
        board.reset();
        state.ResumeTiming();
    }
}

// Restoring the stacking order alone, at growing piece counts with one large group.
void BM_RestoreGroupOrder(benchmark::State& state) {
    QUIET quiet;
    static SAVE_SETUP setup;
    PUZZLE_PIECES_SYSTEM board;
    if (board.LoadSave(setup.save.c_str(), nullptr, 2073600) != 0) {
        state.SkipWithError("the save did not load");
        return;
    }
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<PIECE*> all(board.drawOrder.begin(), board.drawOrder.end());
    std::vector<PIECE*> grid = board.grid;
    // Only the first n grid pieces are kept, with the stacking order reset to grid order; Range
    // with multiplier 2 gives n = 100, 128, 256, 512 and 858.
    board.grid.assign(grid.begin(), grid.begin() + std::min(n, grid.size()));
    board.drawOrder.assign(board.grid.begin(), board.grid.end());
    for (auto _ : state)
        board.RestoreGroupOrder();
    state.SetComplexityN(static_cast<int64_t>(board.grid.size()));
    // The full grid and stacking order are put back before the board goes out of scope.
    board.grid = grid;
    board.drawOrder.assign(all.begin(), all.end());
}

} // namespace

BENCHMARK(BM_LoadSave858)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RestoreGroupOrder)
    ->RangeMultiplier(2)
    ->Range(100, 858)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
