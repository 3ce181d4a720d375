#include <SDL.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "GAME/shell/Frame.h"
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/tables/StringTable.h"
#include "PuzzleFixture.h"
#include "ST/Window.h"
#include "ST/platform/Messages.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/Video.h"

namespace fs = std::filesystem;

namespace {

// Closing the window, a quit signal or a logout during play ends the game exactly as the
// quit key Ctrl+Q does: the same save, byte for byte.
class WindowClose : public PuzzleFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(VideoStart());
        PuzzleFixture::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TakeQuitSignal();
        oldClose = game->onClose;
        oldState = game->state;
        game->onClose = CloseCallback;
        game->state = 0;
        game->timer.delta = 0.02f;
        for (int i = 0; i < 3; ++i) {
            sigaction(signals[i], nullptr, &saved[i]);
            signal(signals[i], SIG_DFL);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            sigaction(signals[i], &saved[i], nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        game->onClose = oldClose;
        game->state = oldState;
        PuzzleFixture::TearDown();
    }

    // A fresh shell with a puzzle in play for a few frames.
    void StartPuzzle() {
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
        shell->profile->GetSettings()->showHelp = 0;
        game->running = 1;
        game->exitStatus = 0;
        game->input = INPUT();
        Frame();
        // The count a thumbnail offers depends on its texture's size, which earlier tests in
        // the same process can change: every start here cuts the same grid.
        FRAMES_LIST* book = shell->PageBook();
        ASSERT_NE(book, nullptr);
        ASSERT_NE(book->Selected(), nullptr);
        book->Selected()->sideCount = 2;
        shell->StartNow();
        ASSERT_NE(shell->board, nullptr);
        for (int i = 0; i < 5; ++i)
            Frame();
    }

    // The one save in the player folder, read and removed.
    std::string TakeSave() {
        std::string text;
        int saves = 0;
        for (const auto& e : fs::directory_iterator(PlayerFolder())) {
            if (e.path().extension() != ".pzl") continue;
            ++saves;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            fs::remove(e.path());
        }
        EXPECT_EQ(saves, 1);
        return text;
    }

    // The close button (SDL_WINDOWEVENT) comes as SDL sends it for its last window: the
    // window's close event followed by a quit event of SDL's own. A logout is the quit event.
    static void PushClose(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
        if (type != SDL_WINDOWEVENT) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    // The player's folder becomes a file: no write there succeeds, not even as root.
    void BlockPlayerFolder() {
        const fs::path folder = fs::path(PlayerFolder()).parent_path();
        fs::remove_all(folder);
        std::ofstream(folder) << "not a folder";
    }
    void UnblockPlayerFolder() {
        const fs::path folder = fs::path(PlayerFolder()).parent_path();
        fs::remove(folder);
        fs::create_directories(folder);
    }
    static int SaveCount(const std::string& folder) {
        std::error_code ec;
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder, ec))
            n += e.path().extension() == ".pzl";
        return n;
    }

    void (*oldClose)() = nullptr;
    int32_t oldState = 0;
    const int signals[3] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction saved[3];
};

TEST_F(WindowClose, EveryCloseSavesWhatCtrlQSaves) {
    ASSERT_NO_FATAL_FAILURE(StartPuzzle());
    game->input.OnKeyDown(VK_CONTROL);
    game->input.OnKeyDown('Q');
    Frame();
    ASSERT_EQ(game->running, 0);
    const std::string quitKeySave = TakeSave();
    ASSERT_NE(quitKeySave.find("<"), std::string::npos);

    struct CASE {
        const char* name;
        int signal;
        Uint32 type;
    } cases[] = {
        {"close button", 0, SDL_WINDOWEVENT},
        {"quit event (logout)", 0, SDL_QUIT},
        {"SIGTERM", SIGTERM, 0},
        {"SIGINT", SIGINT, 0},
        {"SIGHUP", SIGHUP, 0},
    };
    for (const CASE& c : cases) {
        ASSERT_NO_FATAL_FAILURE(StartPuzzle());
        if (c.signal) {
            InstallQuitSignals();
            raise(c.signal);
        } else {
            PushClose(c.type);
        }
        PumpMessages(nullptr, WndProc);
        EXPECT_EQ(game->running, 0) << c.name;
        EXPECT_EQ(game->exitStatus, 0) << c.name;
        EXPECT_EQ(TakeSave(), quitKeySave) << c.name;
    }
}

TEST_F(WindowClose, APuzzleThatCannotBeSavedStaysUntilTheQuitIsAskedAgain) {
    enum WAY { CTRL_Q, CLOSE_BUTTON, QUIT_EVENT };
    auto ask = [this](WAY way) {
        if (way == CTRL_Q) {
            game->input.OnKeyDown(VK_CONTROL);
            game->input.OnKeyDown('Q');
            Frame();
            Frame(); // still held: asks nothing more
            game->input.OnKeyUp(VK_CONTROL);
            game->input.OnKeyUp('Q');
            Frame();
            return;
        }
        PushClose(way == CLOSE_BUTTON ? SDL_WINDOWEVENT : SDL_QUIT);
        PumpMessages(nullptr, WndProc);
    };
    for (WAY way : {CTRL_Q, CLOSE_BUTTON, QUIT_EVENT}) {
        SCOPED_TRACE(way);
        ASSERT_NO_FATAL_FAILURE(StartPuzzle());
        GAME::PUZZLE_PIECES_SYSTEM* board = shell->board.get();
        BlockPlayerFolder();
        ask(way);
        EXPECT_EQ(game->running, 1);
        EXPECT_EQ(shell->board.get(), board);
        EXPECT_EQ(shell->state, 6);
        ASSERT_NE(shell->notice, nullptr);
        EXPECT_EQ(shell->notice->text, strSaveNotWrittenGone); // a file stands in the folder's place

        // Asked again while the notice shows: the player chose to go without the puzzle.
        UnblockPlayerFolder();
        testing::internal::CaptureStdout();
        ask(way);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Quit without saving"), std::string::npos);
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(game->exitStatus, 0);
        EXPECT_EQ(SaveCount(PlayerFolder()), 0);
    }
}

TEST_F(WindowClose, ASignalThatCannotSaveEndsTheGameWithStatus1) {
    for (int sig : signals) {
        SCOPED_TRACE(sig);
        ASSERT_NO_FATAL_FAILURE(StartPuzzle());
        BlockPlayerFolder();
        InstallQuitSignals();
        raise(sig);
        testing::internal::CaptureStdout();
        PumpMessages(nullptr, WndProc);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Quit: the puzzle was not saved"), std::string::npos) << log;
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(game->exitStatus, 1);
        UnblockPlayerFolder();
    }
}

} // namespace
