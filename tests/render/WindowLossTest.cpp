// The window taken away by another X client while the game draws to it: what the drawing
// then brings back from the server must end in the save, never in Xlib's default handler.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would clash with its names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdlib>
#include <vector>
#include "ST/platform/Messages.h"
#include "ST/platform/Video.h"
#include "ST/platform/WindowLoss.h"

namespace {

bool lostSeen = false;

void Handler(void*, const MESSAGE& m) {
    if (m.message == WM_DESTROY && m.wParam == DESTROY_WINDOW_LOST) lostSeen = true;
}

// In a process of its own (Xlib's default handler ends it): a watched game window, then
// `afterwards` (what happens to the window), a put of pixels to it, the server's answers
// read, and one pass of the pump. Ends with 0 when the pump reported the window lost, 2
// when it did not.
void DrawAfter(void (*afterwards)(Display* own, Window window)) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!VideoStart()) std::_Exit(3);
    SDL_Window* window = static_cast<SDL_Window*>(VideoCreateWindow("window loss", 64, 64));
    if (!window) std::_Exit(3);
    VideoShowWindow(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) std::_Exit(3);
    Display* display = info.info.x11.display;
    XSync(display, False);
    if (!VideoCanPutPixels()) std::_Exit(4);
    WatchWindowLoss(window, nullptr);

    afterwards(display, info.info.x11.window);
    // The frame's put: a graphics context made on the window, the image, the context freed.
    const std::vector<uint32_t> pixels(16 * 16, 0xFF336699u);
    VideoPutPixels(0, 0, 16, 16, pixels.data());
    XSync(display, False);
    PumpMessages(window, Handler);
    std::_Exit(lostSeen ? 0 : 2);
}

// Destroyed by another client, as `xdotool windowclose` does: every request of the put
// fails, the context's own with BadGC, which names no window.
void DestroyedByAnotherClient(Display*, Window window) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) std::_Exit(3);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

// The game's connection closed by the server, as `xdotool windowkill` has it done: Xlib
// ends the process from the handler, which must first say why on stderr.
void ConnectionKilled(Display*, Window window) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) std::_Exit(3);
    XKillClient(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

// The window stays; a fault of the game's own (a context made on a drawable that does not
// exist) must still end it as Xlib would, not pass for a lost window.
void AnErrorOfTheGamesOwn(Display* own, Window) {
    XFreeGC(own, XCreateGC(own, XAllocID(own), 0, nullptr));
}

TEST(WindowLoss, ErrorsAfterTheWindowWentReachThePumpAsTheLoss) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its own X connection
    EXPECT_EXIT(DrawAfter(DestroyedByAnotherClient), ::testing::ExitedWithCode(0),
                "^kolvaro2: the window was destroyed by another program\n$");
}

TEST(WindowLoss, AConnectionKilledEndsWithStatus1AndOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawAfter(ConnectionKilled), ::testing::ExitedWithCode(1),
                "^kolvaro2: the connection to the X server is gone: the window was taken away\n$");
}

TEST(WindowLoss, AnErrorWhileTheWindowStaysIsLeftToXlib) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DrawAfter(AnErrorOfTheGamesOwn), ::testing::ExitedWithCode(1), "BadDrawable");
}

} // namespace
