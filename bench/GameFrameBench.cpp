// The real game on the generated data set, driven in this process by its own loop: start-up
// to the menu, menu frames, play frames at 12, 192 and 858 pieces, the pointer resting with
// the cursor's trail running, a drag, the whole table moving, and the choice of a puzzle to
// its first frame. Each iteration is one pass of the loop as the game runs it (the update,
// the frame when it is due, the window's events, the wait for the next pass), and the
// pointer moves through the X server as a player's does. Beside the wall time: the CPU time
// per pass of the whole process (every thread, the rasteriser's too) as cpu_ms, of the X
// server as x_ms, and of both as total_ms. Start-up, memory and boards in a row are taken in
// processes of their own. The game's log goes to a file.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "GAME/board/Piece.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/Profile.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/LoadingScreen.h"
#include "GAME/shell/LoadingThread.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/Tables.h"
#include "ST/Game.h"
#include "ST/PackPasswords.h"
#include "ST/SharedSprites.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"
#include "ST/Window.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/GLDevice.h"
#include "ST/platform/Messages.h"

namespace fs = std::filesystem;
using namespace GAME;

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS").
double StatusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0.0;
}

// The data set: KV_BENCH_DATA when set, else built into the build folder (again whenever
// the builder is newer than it).
std::string DataSet() {
    if (const char* d = std::getenv("KV_BENCH_DATA")) return d;
    const fs::path dir = fs::path(KV_BUILD_DIR) / "bench-data-set";
    const fs::path builder = fs::path(KV_BUILD_DIR) / "tools" / "mkdata" / "mkdata";
    std::error_code ec;
    const std::string stamp = std::to_string(fs::last_write_time(builder, ec).time_since_epoch().count());
    std::stringstream old;
    old << std::ifstream(dir / "stamp").rdbuf();
    if (old.str() == stamp) return dir.string();
    fs::remove_all(dir, ec);
    const std::string cmd = "'" + builder.string() + "' '" + dir.string() + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    std::ofstream(dir / "stamp") << stamp;
    return dir.string();
}

// The game, started once per process and kept for every benchmark below.
class SESSION {
public:
    static SESSION& Get() {
        static SESSION s;
        return s;
    }

    std::string error;
    double startupMs = 0.0;
    fs::path root;
    std::string log;
    int boards = 0; // boards started in this process

    int xServer = XServerPid();

    // One pass of the game's loop, its wait for the next pass included.
    void Frame() { ZGAMENAME->Pass(pacer); }

    // The pointer moved to (x, y) in the window through the X server; the game hears of it
    // from the server's event, as it hears of a player's hand.
    void Pointer(int x, int y) {
        ZIN::ST_GAME* game = ZGAMENAME;
        SDL_WarpMouseInWindow(static_cast<SDL_Window*>(game->window.hwnd), x, y);
        pointerX = x;
        pointerY = y;
    }
    int pointerX = 0, pointerY = 0;

    // Back to the menu, then a board of the book's picture cut with side pieces on the
    // short side, as the shell starts one, its pieces scattered at their places on the table
    // (settle) or just cut, at the start of their flight in. With help, the start help opens
    // in the same frame as the shell opens it for a player who has not turned helps off.
    bool StartBoard(int side, const char* picture, bool settle = true, bool help = false) {
        ++boards;
        puzzle->faq.reset();
        puzzle->board.reset();
        puzzle->state = PUZZLE::SCREEN_MENU;
        auto board = std::make_unique<PUZZLE_PIECES_SYSTEM>();
        board->host = puzzle;
        board->whitePlate = whiteSplain;
        puzzle->board = std::move(board);
        PUZZLE_PIECES_SYSTEM* b = puzzle->board.get();
        iSys.packPath = chLowPack;
        iSys.packPass = PackPassword();
        PUZZLE_PLAYER_PROFILE* settings = puzzle->profile->GetSettings();
        b->Init(picture, side, static_cast<int>(0.7f * puzzle->screenWidth), settings, 1, 1.0f, 0);
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        b->state = PUZZLE_PIECES_SYSTEM::STATE_CUT;
        if (b->background) b->background->quad.colour = static_cast<uint32_t>(settings->backgroundColor);
        puzzle->state = PUZZLE::SCREEN_PLAY;
        puzzle->CreatePlayPanel();
        if (help) puzzle->ShowFAQ(PUZZLE::HELP_AT_START);
        for (int i = 0; i < 60 && b->state != PUZZLE_PIECES_SYSTEM::STATE_PLAY; i++)
            Frame();
        if (b->state != PUZZLE_PIECES_SYSTEM::STATE_PLAY) return false;
        if (!settle) return true;
        for (PIECE* p : b->grid) {
            p->sprite->x = static_cast<float>(p->targetX);
            p->sprite->y = static_cast<float>(p->targetY);
            p->velX = p->velY = 0;
        }
        for (int i = 0; i < 5; i++)
            Frame();
        return true;
    }

private:
    FRAME_PACER pacer;

    ~SESSION() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    SESSION() {
        const std::string data = DataSet();
        if (data.empty()) {
            error = "no data set (build tools/mkdata or set KV_BENCH_DATA)";
            return;
        }
        root = fs::temp_directory_path() / ("kv-bench-" + std::to_string(getpid()));
        fs::create_directories(root / "home" / "Tarnhill" / "Kolvaro 2");
        std::ofstream(root / "home" / "Tarnhill" / "Kolvaro 2" / "game.xml")
            << "<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1024\" resY=\"768\" support1024=\"true\" "
               "FullScreen=\"false\" Log=\"false\" />\n</Config>\n";
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log = (root / "game.log").string();
        if (chdir(data.c_str()) != 0) {
            error = "data set folder not entered";
            return;
        }
        // Peak memory counts from here, not from the benchmarks that ran before.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";

        QUIET quiet(log);
        ZIN::ST_GAME* game = ZGAMENAME;
        const double t0 = NowMs();
        std::strcpy(game->title, "Kolvaro 2");
        game->loadingRoutine = LoadingThread;
        game->onUpdate = UpdateCallback;
        game->onDrawScene = DrawSceneCallback;
        game->onDrawInterface = DrawInterfaceCallback;
        game->onDeviceReset = OnDeviceReset;
        game->render.clearColor = 0xFF000000;
        game->canPause = false;
        game->running = 1; // as Run sets it: a pass waits for the next only while running
        LoadResources();
        if (game->Init() != 0) {
            error = "the game did not start";
            return;
        }
        while (game->state > 0) {
            {
                // Skip the logos at once, as a player's clicks would, so no logo time is counted.
                std::lock_guard<std::recursive_mutex> lock(loadingLock);
                auto* screen = static_cast<GAME::LOADING_SCREEN*>(game->loadingScreen);
                if (screen && screen->seconds > 0.0f) screen->seconds = -1.0f;
            }
            game->LoadingFrame();
            PumpMessages(game->window.hwnd, WndProc);
            if (NowMs() - t0 > 120000.0) {
                error = "loading did not end";
                return;
            }
        }
        Frame(); // the first frame applies the player's settings and shows the menu
        startupMs = NowMs() - t0;
        for (int i = 0; i < 30; i++)
            Frame();
    }
};

// The cost of the passes from its making to Report: the process's CPU, the X server's and
// the frames drawn, each per pass.
class COST {
public:
    explicit COST(const SESSION& s)
        : xServer(s.xServer), cpu0(ProcessCpuMs()), x0(OtherProcessCpuMs(s.xServer)),
          frames0(ZGAMENAME->framesDrawn) {}
    void Report(benchmark::State& state) const {
        const double cpu = ProcessCpuMs() - cpu0, x = OtherProcessCpuMs(xServer) - x0;
        auto perPass = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
        state.counters["cpu_ms"] = perPass(cpu);
        state.counters["x_ms"] = perPass(x);
        state.counters["total_ms"] = perPass(cpu + x);
        state.counters["frames"] = perPass(ZGAMENAME->framesDrawn - frames0);
    }

private:
    int xServer;
    double cpu0, x0;
    int frames0;
};

// Figures that earlier work in the same process would change (start-up, peak memory) are
// taken in a process of their own: the bench runs itself again with KV_BENCH_CHILD naming
// the measurement, and the child writes its figures, one a line, to KV_BENCH_RESULT.
std::vector<double> InChild(const std::string& what) {
    char file[] = "/tmp/kv_bench_result_XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0) return {};
    close(fd);
    const std::string cmd = "KV_BENCH_CHILD='" + what + "' KV_BENCH_RESULT='" + file + "' /proc/" +
                            std::to_string(getpid()) + "/exe --benchmark_filter=^child/ > /dev/null 2>&1";
    std::vector<double> out;
    if (std::system(cmd.c_str()) == 0) {
        std::ifstream in(file);
        for (double v; in >> v;)
            out.push_back(v);
    }
    std::remove(file);
    return out;
}

void Child(benchmark::State& state);

// Registered only in a child run.
[[maybe_unused]] const bool childRegistered = [] {
    if (std::getenv("KV_BENCH_CHILD")) benchmark::RegisterBenchmark("child", Child)->Iterations(1);
    return true;
}();

// Start-up to the first menu frame with the logos skipped, the loading thread's last 100 ms
// hold counted; each repetition a fresh process.
void BM_GameStartup(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> got = InChild("startup");
        if (got.empty()) {
            state.SkipWithError("the game did not start in a child process");
            return;
        }
        state.SetIterationTime(got[0] / 1e3);
    }
}

// One frame of the main menu with the book.
void BM_GameMenuFrame(benchmark::State& state) {
    SESSION& s = SESSION::Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    QUIET quiet(s.log);
    puzzle->board.reset();
    puzzle->state = PUZZLE::SCREEN_MENU;
    for (int i = 0; i < 5; i++)
        s.Frame();
    const COST cost(s);
    for (auto _ : state)
        s.Frame();
    cost.Report(state);
}

// One pass with the pointer resting over the window, so that the cursor's snow trail runs:
// the menu (0) or an 858-piece board at rest (858), with a joined group of the second
// argument's size. Only the trail's few pixels change from frame to frame.
void BM_GameTrailFrame(benchmark::State& state);

struct CUT {
    int side;
    const char* picture;
};

// The book's own pictures: a 4:3 one for about 12 and 192 pieces, a 16:9 one cut 22 on
// its short side for the largest cut.
CUT CutFor(int pieces) {
    if (pieces <= 12) return {3, "landscape_1.jpg"};
    if (pieces <= 192) return {12, "landscape_1.jpg"};
    return {22, "landscape_2.jpg"};
}

// The session with a board of about that many pieces in play; null when the benchmark
// was skipped.
SESSION* WithBoard(benchmark::State& state, int pieces) {
    SESSION& s = SESSION::Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return nullptr;
    }
    QUIET quiet(s.log);
    const CUT cut = CutFor(pieces);
    if (!s.StartBoard(cut.side, cut.picture)) {
        state.SkipWithError("the board was not cut");
        return nullptr;
    }
    return &s;
}

// One frame of play, every piece at rest somewhere on the table, the mouse on the table.
void BM_GamePlayFrame(benchmark::State& state) {
    SESSION* board = WithBoard(state, static_cast<int>(state.range(0)));
    if (!board) return;
    SESSION& s = *board;
    QUIET quiet(s.log);
    const COST cost(s);
    for (auto _ : state)
        s.Frame();
    cost.Report(state);
    state.counters["pieces"] = static_cast<double>(puzzle->board->grid.size());
    // Memory as a player's game holds it: started, this one board cut and played, nothing else.
    const std::vector<double> mem = InChild("play " + std::to_string(state.range(0)));
    if (mem.size() == 2) {
        state.counters["peak_MiB"] = mem[0];
        state.counters["rss_MiB"] = mem[1];
    }
}

// Joins a block of the grid, `count` pieces about twice as wide as high, into one group lying
// upright in place from (x, y) on, on top of the table, as joins leave them: the block's top
// left piece; for one piece (or a board too small) the table's top piece, alone.
PIECE* JoinBlock(PUZZLE_PIECES_SYSTEM& b, int count, float x, float y) {
    int rows = 1;
    while (rows * rows * 2 < count)
        ++rows;
    const int cols = (count + rows - 1) / rows;
    if (count <= 1 || cols > b.cols || rows > b.rows) return b.drawOrder.front();
    const int g = ++b.groupCounter;
    int joined = 0;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols && joined < count; c++, joined++) {
            PIECE* p = b.grid[static_cast<size_t>(r * b.cols + c)];
            while (p->turns != 0 && !p->locked) { // whole quarter turns about its own place
                p->StartTurn(p->sprite->x, p->sprite->y);
                p->turnProgress = 1.0f;
                p->StepTurn();
            }
            p->group = g;
            p->sprite->x = x + static_cast<float>(c * p->cellW);
            p->sprite->y = y + static_cast<float>(r * p->cellH);
            p->velX = p->velY = 0;
        }
    std::stable_partition(b.drawOrder.begin(), b.drawOrder.end(),
                          [g](const PIECE* p) { return p->group == g; });
    return b.grid[0];
}

// Dragging across the table at 858 pieces: one piece, or a joined group of that many
// pieces, follows the mouse.
void BM_GameDragFrame858(benchmark::State& state) {
    SESSION* board = WithBoard(state, 858);
    if (!board) return;
    SESSION& s = *board;
    QUIET quiet(s.log);
    ZIN::ST_GAME* game = ZGAMENAME;
    PUZZLE_PIECES_SYSTEM& b = *puzzle->board;
    PIECE* p = JoinBlock(b, static_cast<int>(state.range(0)), 150.0f, 200.0f);
    s.Frame(); // the group's pieces aligned on one another
    int x = static_cast<int>(p->sprite->x), y = static_cast<int>(p->sprite->y);
    s.Pointer(x, y);
    s.Frame();
    s.Frame();
    INPUT::ButtonDown(game->input.buttonLeft);
    s.Frame();
    // Held and moved as the player holds it, once lifted: the lift's own frames are few.
    int step = 0;
    for (int f = 0; f < 600 && p->lift < 1.0f; ++f) {
        s.Pointer(s.pointerX + ((f / 40) % 2 ? -3 : 3), s.pointerY);
        s.Frame();
    }
    const COST cost(s);
    for (auto _ : state) {
        const int dx = (step++ / 40) % 2 ? -3 : 3;
        s.Pointer(s.pointerX + dx, s.pointerY + 1 - (step % 3));
        s.Frame();
    }
    cost.Report(state);
    INPUT::ButtonUp(game->input.buttonLeft);
    s.Frame();
    state.counters["lifted"] = p->lift;
    state.counters["held"] =
        static_cast<double>(std::count_if(b.grid.begin(), b.grid.end(), [&](const PIECE* q) {
            return q == p || (p->group && q->group == p->group);
        }));
    state.counters["moved_px"] = static_cast<double>(static_cast<int>(p->sprite->x) - x);
}

// Frames in which every piece of the board moves a pixel back and forth: the whole table is
// painted each frame.
void ScatterFrames(benchmark::State& state, SESSION& s) {
    float step = 1.0f;
    const COST cost(s);
    for (auto _ : state) {
        for (PIECE* p : puzzle->board->grid)
            p->sprite->x += step;
        step = -step;
        s.Frame();
    }
    cost.Report(state);
}

// Every piece moving at 858 pieces (as when the board is shuffled): the whole table is
// painted each frame.
void BM_GameScatterFrame858(benchmark::State& state) {
    SESSION* board = WithBoard(state, 858);
    if (!board) return;
    QUIET quiet(board->log);
    ScatterFrames(state, *board);
}

void BM_GameTrailFrame(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0)), joined = static_cast<int>(state.range(1));
    SESSION* s = pieces ? WithBoard(state, pieces) : &SESSION::Get();
    if (!s) return;
    if (!s->error.empty()) {
        state.SkipWithError(s->error.c_str());
        return;
    }
    QUIET quiet(s->log);
    if (!pieces) {
        puzzle->board.reset();
        puzzle->state = PUZZLE::SCREEN_MENU;
    } else if (joined > 1) {
        JoinBlock(*puzzle->board, joined, 150.0f, 200.0f);
    }
    s->Pointer(600, 420);
    for (int i = 0; i < 90; i++) // the trail fills up, the group settles
        s->Frame();
    const COST cost(*s);
    for (auto _ : state)
        s->Frame();
    cost.Report(state);
}

// From the player's choice of an 858-piece puzzle (the data set's own 896 x 504 picture)
// to the end of the first frame that draws its pieces, as the shell starts it: loading the
// picture, the start help, the cut, every piece's texture reaching the device. Beside it
// the longest frame of the fly-in, every frame until the last piece has landed.
void BM_GameCutToFirstFrame858(benchmark::State& state) {
    SESSION& s = SESSION::Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    QUIET quiet(s.log);
    double longest = 0.0;
    int flyinFrames = 0;
    for (auto _ : state) {
        const double t0 = NowMs();
        if (!s.StartBoard(CutFor(858).side, CutFor(858).picture, false, true)) {
            state.SkipWithError("the board was not cut");
            return;
        }
        state.SetIterationTime((NowMs() - t0) / 1e3);
        const std::vector<PIECE*>& pieces = puzzle->board->grid;
        const auto landed = [&] {
            return std::all_of(pieces.begin(), pieces.end(), [](const PIECE* p) {
                return p->velX == 0 && p->velY == 0 && p->lift == 0.0f;
            });
        };
        for (int i = 0; i < 2000 && !landed(); i++, flyinFrames++) {
            const double f0 = NowMs();
            s.Frame();
            longest = std::max(longest, NowMs() - f0);
        }
    }
    puzzle->faq.reset();
    state.counters["flyin_frame_max_ms"] = longest;
    state.counters["flyin_frames"] = benchmark::Counter(flyinFrames, benchmark::Counter::kAvgIterations);
}

// The GL draw calls of a frame that paints the whole 858-piece table, after batching, beside
// the draws the frame recorded: batching lost shows as more GL draws.
void BM_DrawCalls858(benchmark::State& state) {
    SESSION* board = WithBoard(state, 858);
    if (!board) return;
    SESSION& s = *board;
    QUIET quiet(s.log);
    const auto* gl = dynamic_cast<const GL_DEVICE*>(ZGAMENAME->render.Device());
    if (!gl) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    float step = 1.0f;
    unsigned draws = 0;
    int frames = 0;
    for (auto _ : state) {
        for (PIECE* p : puzzle->board->grid)
            p->sprite->x += step;
        step = -step;
        const unsigned d0 = gl->DrawCalls();
        const int f0 = ZGAMENAME->framesDrawn;
        s.Frame();
        if (ZGAMENAME->framesDrawn == f0) continue;
        draws += gl->DrawCalls() - d0;
        ++frames;
    }
    state.counters["gl_draws"] = frames ? static_cast<double>(draws) / frames : 0.0;
    state.counters["pieces"] = static_cast<double>(puzzle->board->grid.size());
}

// The whole-table frame on the Nth 858-piece board of a fresh process, each board started
// after the last was played: what an earlier board leaves behind must not make a later
// board's frames dearer. Each N runs in a process of its own, so /1 is the first board.
void BM_GameScatterFrame858InARow(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<double> got = InChild("row " + std::to_string(state.range(0)));
        if (got.size() != 4) {
            state.SkipWithError("the boards were not played in a child process");
            return;
        }
        state.SetIterationTime(got[0] / 1e3);
        state.counters["total_ms"] = got[1];
        state.counters["board"] = got[2];
        state.counters["rss_MiB"] = got[3];
    }
}

void Child(benchmark::State& state) {
    const std::string what = std::getenv("KV_BENCH_CHILD");
    std::ofstream out(std::getenv("KV_BENCH_RESULT"));
    for (auto _ : state) {
        SESSION& s = SESSION::Get();
        if (!s.error.empty()) {
            state.SkipWithError(s.error.c_str());
            return;
        }
        if (what == "startup") {
            out << s.startupMs << "\n";
        } else if (what.rfind("play ", 0) == 0) {
            const CUT cut = CutFor(std::atoi(what.c_str() + 5));
            QUIET quiet(s.log);
            if (!s.StartBoard(cut.side, cut.picture)) {
                state.SkipWithError("the board was not cut");
                return;
            }
            for (int i = 0; i < 60; i++)
                s.Frame();
            out << StatusMiB("VmHWM") << "\n" << StatusMiB("VmRSS") << "\n";
        } else if (what.rfind("row ", 0) == 0) {
            const int nth = std::atoi(what.c_str() + 4);
            QUIET quiet(s.log);
            for (int b = 1; b <= nth; b++) {
                if (!s.StartBoard(CutFor(858).side, CutFor(858).picture)) {
                    state.SkipWithError("the board was not cut");
                    return;
                }
                if (b == nth) break;
                for (int i = 0; i < 10; i++) {
                    for (PIECE* p : puzzle->board->grid)
                        p->sprite->x += i % 2 ? -1.0f : 1.0f;
                    s.Frame();
                }
            }
            // The whole table moved each pass, 30 passes.
            const double t0 = NowMs(), cpu0 = ProcessCpuMs(), x0 = OtherProcessCpuMs(s.xServer);
            for (int i = 0; i < 30; i++) {
                for (PIECE* p : puzzle->board->grid)
                    p->sprite->x += i % 2 ? -1.0f : 1.0f;
                s.Frame();
            }
            const double cost = ProcessCpuMs() - cpu0 + OtherProcessCpuMs(s.xServer) - x0;
            out << (NowMs() - t0) / 30 << "\n"
                << cost / 30 << "\n"
                << s.boards << "\n"
                << StatusMiB("VmRSS") << "\n";
        }
    }
}

} // namespace

BENCHMARK(BM_GameStartup)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameMenuFrame)->UseRealTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlayFrame)
    ->Arg(12)
    ->Arg(192)
    ->Arg(858)
    ->UseRealTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDragFrame858)
    ->Arg(1)
    ->Arg(200)
    ->UseRealTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScatterFrame858)->UseRealTime()->Iterations(30)->Unit(benchmark::kMillisecond);
// The pointer resting, 10 s of passes: the menu, an 858-piece board as cut, and the same
// with 200 of its pieces joined (work at rest must not grow with the joins).
BENCHMARK(BM_GameTrailFrame)
    ->Args({0, 0})
    ->Args({858, 0})
    ->Args({858, 200})
    ->UseRealTime()
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameCutToFirstFrame858)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCalls858)->UseRealTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScatterFrame858InARow)
    ->Arg(1)
    ->Arg(5)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
