#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>
#include "ST/Game.h"
#include "ST/Window.h"
#include "ST/platform/FramePacer.h"
#include "ST/platform/Messages.h"
#include "ST/platform/NullDevice.h"
#include "ST/platform/QuitSignals.h"
#include "ST/platform/Video.h"
#include "engine/HeadlessGame.h"

// The real event path: events go into SDL's own queue and reach the input through the
// message pump and the window procedure, one pass of the main loop at a time.
namespace {

int closes = 0;

class EventPump : public ::testing::Test, public fixture::HEADLESS_GAME {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(VideoStart());
        ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TakeQuitSignal();
        closes = 0;
        oldClose = game->onClose;
        oldState = game->state;
        oldRunning = game->running;
        game->onClose = [] { ++closes; };
        game->state = 0;
        game->running = 1;
        game->stopLoading = false;
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        game->onClose = oldClose;
        game->state = oldState;
        game->running = oldRunning;
        game->stopLoading = false;
        game->render.InitNull(1024, 768);
        game->render.ChangeMiddleScreen(1024, 768);
    }

    static void PushButton(bool down, int button = SDL_BUTTON_LEFT, int x = 500, int y = 400) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushKey(bool down, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushType(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // One pass of the loop: the pump, then what the frame's readers see, then the ageing.
    struct SEEN {
        int left, right, keyA, keyQ, mouseX;
    };
    SEEN Pass() {
        PumpMessages(nullptr, WndProc);
        SEEN s{In().buttonLeft, In().buttonRight, In().Key('A'), In().Key('Q'), In().mouseX};
        NextFrame();
        return s;
    }

    void (*oldClose)() = nullptr;
    int32_t oldState = 0, oldRunning = 0;
};

// Each script is queued at once, as a fast click or a touchpad tap arrives between two
// passes; every press and every release must be seen by a frame of its own.
TEST_F(EventPump, PressAndReleaseInOnePassReachTwoFrames) {
    enum EV { L_DOWN, L_UP, R_DOWN, R_UP, A_DOWN, A_REPEAT, A_UP };
    struct CASE {
        const char* name;
        std::vector<EV> script;
        std::vector<int> left, right, keyA; // per pass
    };
    const CASE cases[] = {
        {"click", {L_DOWN, L_UP}, {1, -1, 0}, {0, 0, 0}, {0, 0, 0}},
        {"double click", {L_DOWN, L_UP, L_DOWN, L_UP}, {1, -1, 1, -1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"two buttons together", {L_DOWN, R_DOWN, L_UP, R_UP}, {1, -1, 0}, {1, -1, 0}, {0, 0, 0}},
        {"key tap", {A_DOWN, A_UP}, {0, 0, 0}, {0, 0, 0}, {1, 0xFF, 0}},
        {"key held with repeats", {A_DOWN, A_REPEAT, A_REPEAT, A_UP}, {0, 0, 0}, {0, 0, 0}, {3, 0xFF, 0}},
        {"click during a key tap", {A_DOWN, L_DOWN, L_UP, A_UP}, {1, -1, 0}, {0, 0, 0}, {1, 0xFF, 0}},
    };
    for (const CASE& c : cases) {
        for (EV ev : c.script) {
            switch (ev) {
            case L_DOWN:
            case L_UP:
                PushButton(ev == L_DOWN);
                break;
            case R_DOWN:
            case R_UP:
                PushButton(ev == R_DOWN, SDL_BUTTON_RIGHT);
                break;
            case A_DOWN:
            case A_REPEAT:
            case A_UP:
                PushKey(ev != A_UP, SDLK_a, SDL_SCANCODE_A, ev == A_REPEAT);
                break;
            }
        }
        for (size_t pass = 0; pass < c.left.size(); ++pass) {
            const SEEN s = Pass();
            EXPECT_EQ(s.left, c.left[pass]) << c.name << " pass " << pass;
            EXPECT_EQ(s.right, c.right[pass]) << c.name << " pass " << pass;
            EXPECT_EQ(s.keyA, c.keyA[pass]) << c.name << " pass " << pass;
        }
    }
}

TEST_F(EventPump, FiveInstantClicksAreFiveClicks) {
    for (int i = 0; i < 5; ++i) {
        PushButton(true);
        PushButton(false);
    }
    int presses = 0, releases = 0;
    for (int pass = 0; pass < 12; ++pass) {
        const SEEN s = Pass();
        presses += s.left == 1;
        releases += s.left == -1;
    }
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(releases, 5);
}

// A whole drag queued between two passes, as a busy machine delivers it: the press is seen
// where it happened, the moves with the button held, and the release where the last move
// ended (a release seen with the last move would drop a piece short of the pointer).
TEST_F(EventPump, APressOrReleaseSeesThePointerWhereItHappened) {
    PushMotion(100, 100);
    PushButton(true, SDL_BUTTON_LEFT, 100, 100);
    PushMotion(200, 200);
    PushMotion(300, 300);
    PushButton(false, SDL_BUTTON_LEFT, 300, 300);
    PushMotion(400, 400);
    const struct { int left, mouseX; } passes[] = {{1, 100}, {2, 300}, {-1, 300}, {0, 400}};
    for (size_t i = 0; i < std::size(passes); ++i) {
        const SEEN s = Pass();
        EXPECT_EQ(s.left, passes[i].left) << "pass " << i;
        EXPECT_EQ(s.mouseX, passes[i].mouseX) << "pass " << i;
    }
}

// While a button is held the pointer may leave the window: left of or above it SDL reports
// negative pixels, which stay negative through the letterbox mapping.
TEST_F(EventPump, DragPastTheWindowEdgeKeepsSignedCoordinates) {
    struct CASE {
        int backW, backH, pixelX, pixelY, x, y;
    } cases[] = {
        {1024, 768, -68, -5, -68, -5},
        {1024, 768, 1100, 900, 1100, 900},
        // 1024 x 768 in a 1920 x 1080 screen: scaled 1440 x 1080 at offset 240.
        {1920, 1080, 100, 0, -99, 0},
        {1920, 1080, -68, -30, -219, -21},
    };
    for (const CASE& c : cases) {
        ASSERT_EQ(game->render.InitNull(c.backW, c.backH), 0);
        game->render.ChangeMiddleScreen(1024, 768);
        PushButton(true, SDL_BUTTON_LEFT, 10, 10);
        PushMotion(c.pixelX, c.pixelY);
        Pass();
        Pass(); // the move after the press comes a pass later
        EXPECT_EQ(In().mouseX, c.x) << c.pixelX;
        EXPECT_EQ(In().mouseY, c.y) << c.pixelY;
        EXPECT_GE(In().buttonLeft, 2); // still held
        PushButton(false, SDL_BUTTON_LEFT, c.pixelX, c.pixelY);
        EXPECT_EQ(Pass().left, -1);
    }
}

// Letters follow the layout as Windows' virtual keys do; digits and other keys stay
// physical; non-Latin letters keep the physical key's Latin letter.
// The pointer leaving the window hides the game cursor until it comes back, whether the
// return is an enter or a move.
TEST_F(EventPump, ThePointerLeavingIsSeenUntilItComesBack) {
    for (bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "enter" : "move");
        PushMotion(300, 300);
        PushType(SDL_WINDOWEVENT, SDL_WINDOWEVENT_LEAVE);
        Pass();
        EXPECT_FALSE(In().mouseInside);
        EXPECT_EQ(In().mouseX, 300); // where it left
        if (byEnter)
            PushType(SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER);
        else
            PushMotion(310, 300);
        Pass();
        EXPECT_TRUE(In().mouseInside);
    }
}

TEST_F(EventPump, LetterKeysFollowTheLayout) {
    struct CASE {
        const char* layout;
        SDL_Keycode sym;
        SDL_Scancode sc;
        int vk;
    } cases[] = {
        {"QWERTY Q", SDLK_q, SDL_SCANCODE_Q, 'Q'},
        {"AZERTY Q", SDLK_q, SDL_SCANCODE_A, 'Q'},
        {"AZERTY A", SDLK_a, SDL_SCANCODE_Q, 'A'},
        {"AZERTY M", SDLK_m, SDL_SCANCODE_SEMICOLON, 'M'},
        {"AZERTY comma", SDLK_COMMA, SDL_SCANCODE_M, 188},
        {"AZERTY 1 types &", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        {"AZERTY 6 types -", SDLK_MINUS, SDL_SCANCODE_6, '6'},
        {"AZERTY 2 types e acute", 0xE9, SDL_SCANCODE_2, '2'},
        {"Dvorak Q", SDLK_q, SDL_SCANCODE_X, 'Q'},
        {"Dvorak apostrophe where QWERTY has Q", SDLK_QUOTE, SDL_SCANCODE_Q, 222},
        {"Russian Й", 0x439, SDL_SCANCODE_Q, 'Q'},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
        {"numpad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(KeyToVirtualKey(c.sym, c.sc), c.vk) << c.layout;
}

TEST_F(EventPump, CtrlQOnAzertyReachesTheInputAsQ) {
    PushKey(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    PushKey(true, SDLK_q, SDL_SCANCODE_A);
    const SEEN s = Pass();
    EXPECT_EQ(In().Key(VK_CONTROL), 2); // aged once after the pass
    EXPECT_EQ(s.keyQ, 1);
    EXPECT_EQ(s.keyA, 0);
}

// Idle (a second of frames that showed nothing new), the loop records a frame only once an
// event came or the update declared a change on the game's clock; the update runs on every
// pass all the same, so that the game's clock goes on.
TEST_F(EventPump, AnIdleLoopRecordsAFrameOnlyForAnEventOrATimedChange) {
    static int updates = 0, drawnX = -1;
    static bool timed = false;
    const auto oldUpdate = game->onUpdate;
    const auto oldDraw = game->onDrawScene;
    game->paused = 0;
    game->onUpdate = [] {
        ++updates;
        if (timed) ZGAMENAME->TimedChange();
        timed = false;
    };
    game->onDrawScene = [] { drawnX = gInput->mouseX; };
    const struct {
        const char* what;
        bool event, timed;
        int firstFramePass; // -1: none in three passes
    } cases[] = {
        {"nothing", false, false, -1},
        // Come during the wait that ended the idle pass before: the next pass shows it.
        {"a pointer move", true, false, 0},
        {"a timed change", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A drawing pass takes what an earlier case or test left: events, a declared change.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        FRAME_PACER drawing;
        game->Pass(drawing);
        FRAME_PACER pacer;
        for (int i = 0; i < 90; ++i)
            pacer.Shown(false, 90);
        ASSERT_TRUE(pacer.Idle());
        Mouse(0, 0);
        int presents = game->render.Recorder()->presents;
        game->Pass(pacer); // idle with nothing to show: no frame, then the idle wait
        ASSERT_EQ(game->render.Recorder()->presents, presents);
        updates = 0;
        drawnX = -1;
        if (c.event) PushMotion(300, 200);
        timed = c.timed;
        int first = -1;
        for (int pass = 0; pass < 3 && first < 0; ++pass) {
            presents = game->render.Recorder()->presents;
            game->Pass(pacer);
            if (game->render.Recorder()->presents != presents) first = pass;
            EXPECT_EQ(updates, pass + 1);
        }
        EXPECT_EQ(first, c.firstFramePass);
        if (c.event) {
            EXPECT_EQ(drawnX, 300) << "the frame does not show the move";
        }
    }
    game->onUpdate = oldUpdate;
    game->onDrawScene = oldDraw;
}

// Every way the desktop asks the game to close ends the loop once, and during play runs
// the game's close routine exactly once (it saves as the quit key does).
TEST_F(EventPump, CloseRequestsRunTheCloseRoutineOnce) {
    struct sigaction saved[3];
    const int sigs[3] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i) {
        sigaction(sigs[i], nullptr, &saved[i]);
        signal(sigs[i], SIG_DFL); // as a game started from a desktop finds them
    }
    struct CASE {
        const char* name;
        int signal;
        Uint32 type;
        Uint8 windowEvent;
    } cases[] = {
        {"close button", 0, SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE},
        {"quit event", 0, SDL_QUIT, 0},
        {"SIGTERM", SIGTERM, 0, 0},
        {"SIGINT", SIGINT, 0, 0},
        {"SIGHUP", SIGHUP, 0, 0},
    };
    for (const CASE& c : cases) {
        for (int state : {0, 2}) {
            closes = 0;
            game->running = 1;
            game->state = state;
            game->stopLoading = false;
            if (c.signal) {
                InstallQuitSignals();
                raise(c.signal);
            } else {
                PushType(c.type, c.windowEvent);
            }
            PushType(SDL_QUIT); // a second request in the same pass
            Pass();
            EXPECT_EQ(game->running, 0) << c.name;
            EXPECT_EQ(closes, state == 0 ? 1 : 0) << c.name << " state " << state;
            EXPECT_EQ(game->stopLoading.load(), state != 0) << c.name << " state " << state;
        }
    }
    // Started under nohup: hanging up the terminal leaves the game running.
    signal(SIGHUP, SIG_IGN);
    InstallQuitSignals();
    game->running = 1;
    game->state = 0;
    closes = 0;
    raise(SIGHUP);
    Pass();
    EXPECT_EQ(game->running, 1);
    EXPECT_EQ(closes, 0);
    for (int i = 0; i < 3; ++i)
        sigaction(sigs[i], &saved[i], nullptr);
}

// The X server closing the game's connection (its window killed) shows up as a failed write;
// it must reach Xlib's error handler, which saves the puzzle, not end the game by SIGPIPE.
TEST(QuitSignals, AWriteToAClosedConnectionFailsInsteadOfEndingTheGame) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        InstallQuitSignals();
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(3);
        close(ends[1]);
        const char byte = 1;
        const bool epipe = write(ends[0], &byte, 1) == -1 && errno == EPIPE;
        _exit(epipe ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
