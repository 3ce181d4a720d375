#include "ST/platform/WindowLoss.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

// Xlib's handlers take no user data: what they need lives here, set once on the main thread.
volatile std::sig_atomic_t windowLost = 0, lossReported = 0;
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
XErrorHandler previousErrorHandler = nullptr;
void (*connectionLost)() = nullptr;

int OnXError(Display* display, XErrorEvent* e) {
    if (e->resourceid == watchedWindow && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        if (!windowLost) std::printf("window lost: X error %d\n", e->error_code);
        windowLost = 1; // for good: later errors about it are expected
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, e) : 0;
}

// Xlib ends the process when this returns: the save happens here or never.
int OnXIOError(Display*) {
    std::printf("window lost: the X connection is gone\n");
    windowLost = 1;
    if (connectionLost) connectionLost();
    std::fflush(stdout);
    _exit(1);
}

} // namespace

void WatchWindowLoss(void* window, void (*onConnectionLost)()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    connectionLost = onConnectionLost;
    XErrorHandler previous = XSetErrorHandler(OnXError);
    // Watching a second time must not make the handler its own fallback.
    if (previous != OnXError) previousErrorHandler = previous;
    XSetIOErrorHandler(OnXIOError);
}

bool TakeWindowLost() {
    if (!windowLost || lossReported) return false;
    lossReported = 1;
    return true;
}

void CheckWindowExists() {
    if (!watchedDisplay || !watchedWindow || windowLost) return;
    XWindowAttributes a;
    if (XGetWindowAttributes(watchedDisplay, watchedWindow, &a) == 0) {
        if (!windowLost) std::printf("window lost: it no longer exists\n");
        windowLost = 1;
    }
}
