#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "GAME/board/Piece.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Game.h"
#include "ST/Sprite.h"

using namespace GAME;

namespace {

// A 16:9 picture of the data set's size for the 1024 x 768 table, cut into 858 pieces
// (22 rows of 39), spread over the table.
std::unique_ptr<PUZZLE_PIECES_SYSTEM> MakeBoard(const std::string& dir) {
    const int w = 900, h = 506;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[static_cast<size_t>(y) * w + x] =
                0xFF000000 | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF);
    const std::string file = dir + "/bench.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto board = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    board->Init(file.c_str(), 22, 0, nullptr, 0, 1.0f, 0);
    if (board->CutPieces() != 0) {
        std::fprintf(stderr, "bench: the board was not cut\n");
        std::exit(EXIT_FAILURE);
    }
    board->state = PUZZLE_PIECES_SYSTEM::STATE_PLAY;
    board->Reset(0);
    for (PIECE* p : board->grid) {
        p->sprite->x = static_cast<float>(p->targetX);
        p->sprite->y = static_cast<float>(p->targetY);
        p->velX = p->velY = 0;
    }
    return board;
}

std::string TempDir() {
    char tmpl[] = "/tmp/kv_bench_XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
}

// One frame of play with the mouse resting on empty table, with a group of the argument's
// size joined in place (work at rest must not grow with the joins).
void BM_UpdateIdle858(benchmark::State& state) {
    QUIET quiet;
    ZIN::ST_GAME* game = ZGAMENAME;
    game->render.InitNull(1024, 768);
    game->render.ChangeMiddleScreen(1024, 768);
    game->centerX = 512;
    game->centerY = 384;
    const std::string dir = TempDir();
    auto board = MakeBoard(dir);
    const int joined = static_cast<int>(state.range(0));
    if (joined > 1) {
        board->groupCounter = 1;
        for (int i = 0; i < joined; i++) {
            PIECE* p = board->grid[static_cast<size_t>(i)];
            p->group = 1;
            p->sprite->x = 70.0f + static_cast<float>(p->col * p->cellW);
            p->sprite->y = 150.0f + static_cast<float>(p->row * p->cellH);
        }
    }
    game->input = INPUT();
    game->input.OnMouseMove(5, 5);
    game->timer.delta = 0.011f;
    for (int i = 0; i < 10; i++)
        board->Update(0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(board->Update(0, 0));
    state.counters["pieces"] = static_cast<double>(board->drawOrder.size());
    board.reset();
    std::filesystem::remove_all(dir);
}

// A drop that tests every piece and finds many candidates at join distance: the whole
// table stacked on a few spots one cell apart.
void BM_DropManyCandidates(benchmark::State& state) {
    QUIET quiet;
    ZIN::ST_GAME* game = ZGAMENAME;
    game->render.InitNull(1024, 768);
    game->render.ChangeMiddleScreen(1024, 768);
    const std::string dir = TempDir();
    auto board = MakeBoard(dir);
    const int cw = board->grid[0]->cellW;
    int n = 0;
    for (PIECE* p : board->drawOrder) {
        p->sprite->x = 300.0f + (n % 3) * cw;
        p->sprite->y = 300.0f + (n / 3 % 3) * cw;
        n++;
    }
    int candidates = 0;
    for (int k = 1; k < static_cast<int>(board->drawOrder.size()); k++)
        candidates += board->IsAtJoinDistance(0, k);
    // Nothing may join, so every iteration walks the same table: turn the dropped piece.
    board->drawOrder[0]->turns = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(board->TryJoin(0));
    state.counters["candidates"] = candidates;
    board.reset();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_UpdateIdle858)->Arg(0)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropManyCandidates)->Unit(benchmark::kMicrosecond);
